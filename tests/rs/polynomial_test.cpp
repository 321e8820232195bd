/*
 * Checks polynomials over GF(256), held as coefficients with the highest degree first, and the
 * operation classes that work on them. A GFP holds the left operand of add, multiply and shift; a
 * GFPP takes such a GFP as its dividend and appends quotient and remainder to a vector. Fixed
 * examples come first, then random divisions rebuilt through multiply and add, and last the faults
 * for mixed fields, negative degrees and zero divisors.
 */
#include "qr/rs/polynomial.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "rs/field_fixture.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

using 测试::二维码域;
using 测试::域;

using 系数表 = std::vector<int>;

多项式类 多项式(const 系数表& c, const GF256& f = 二维码域()) {
    多项式类 p;
    p.建立(f, c);
    return p;
}

// The argument becomes the left operand, so 运算(a).加或减(b) reads as a + b.
GFP 运算(const 多项式类& p) {
    GFP g;
    g.置运算多项式(p);
    return g;
}

TEST(Polynomial, BuildStripsLeadingZeros) {
    struct 用例 {
        系数表 输入;
        系数表 系数;
        int 次数;
        bool 为零;
    };
    // Only leading zeros go: {3, 0, 0} keeps its trailing ones and stays at degree 2, while an
    // all-zero input shrinks to the single coefficient 0 with degree 0.
    const 用例 用例表[] = {
        {{0, 0, 5, 1}, {5, 1}, 1, false}, {{0, 0, 0}, {0}, 0, true}, {{0}, {0}, 0, true}, {{7}, {7}, 0, false},
        {{3, 0, 0}, {3, 0, 0}, 2, false},
    };
    for (const auto& c : 用例表) {
        const 多项式类 p = 多项式(c.输入);
        EXPECT_EQ(p.取系数(), c.系数);
        EXPECT_EQ(p.取次数(), c.次数);
        EXPECT_EQ(p.是否为零(), c.为零);
        EXPECT_EQ(p.取域().取标识(), "GF256:285");
    }
    const 多项式类 p = 多项式({5, 1});
    // The argument is a degree, not a position in the list: in 5x + 1 degree 0 gives 1.
    EXPECT_EQ(p.取项系数(0), 1);
    EXPECT_EQ(p.取项系数(1), 5);
    EXPECT_THROW((void)p.取项系数(2), std::out_of_range);
    EXPECT_THROW((void)p.取项系数(-1), std::out_of_range);
    EXPECT_TRUE(p.类名().empty());
}

TEST(Polynomial, EvaluateAndText) {
    const 多项式类 p = 多项式({1, 3, 2});  // (x + 1)(x + 2)
    EXPECT_EQ(p.求值(0), 2);
    EXPECT_EQ(p.求值(1), 0);
    EXPECT_EQ(p.求值(2), 0);
    // 4 * 4 = 16 and 3 * 4 = 12, so the value is 16 ^ 12 ^ 2 = 30.
    EXPECT_EQ(p.求值(4), 30);
    // Coefficients are written as powers of a: 3 is a^25 and 2 is a. A coefficient of 1 shows only
    // in the constant term, and zero terms are left out.
    EXPECT_EQ(p.转文本(), "x^2 + a^25x + a");
    EXPECT_EQ(多项式({1}).转文本(), "1");
    EXPECT_EQ(多项式({0}).转文本(), "");
    EXPECT_EQ(多项式({2, 0, 1, 0}).转文本(), "ax^3 + x");
}

TEST(Polynomial, ArithmeticOverTheQrField) {
    // Addition is XOR, so the equal leading terms cancel and the result drops to degree 0.
    EXPECT_EQ(运算(多项式({1, 3})).加或减(多项式({1, 2})).取系数(), (系数表{1}));
    // Operands of different length line up at the constant term: {5, 0 ^ 1, 2 ^ 3} = {5, 1, 1}.
    EXPECT_EQ(运算(多项式({1, 3})).加或减(多项式({5, 0, 2})).取系数(), (系数表{5, 1, 1}));
    EXPECT_TRUE(运算(多项式({9, 4, 1})).加或减(多项式({9, 4, 1})).是否为零());
    EXPECT_EQ(运算(多项式({0})).加或减(多项式({4, 1})).取系数(), (系数表{4, 1}));
    EXPECT_EQ(运算(多项式({1, 1})).乘多项式(多项式({1, 2})).取系数(), (系数表{1, 3, 2}));
    EXPECT_TRUE(运算(多项式({1, 1})).乘多项式(多项式({0})).是否为零());
    EXPECT_EQ(运算(多项式({1, 2})).叠加单项式(2, 1).取系数(), (系数表{1, 2, 0, 0}));
    // Multiplies by 2x: each coefficient doubles and one zero is appended.
    EXPECT_EQ(运算(多项式({1, 2})).叠加单项式(1, 2).取系数(), (系数表{2, 4, 0}));
    EXPECT_TRUE(运算(多项式({1, 2})).叠加单项式(2, 0).是否为零());
    EXPECT_EQ(运算(多项式({1, 2})).构造单项式(3, 7).取系数(), (系数表{7, 0, 0, 0}));
    EXPECT_TRUE(运算(多项式({1, 2})).构造单项式(3, 0).是否为零());
    EXPECT_EQ(运算(多项式({3, 128})).乘常数(2).取系数(), (系数表{6, 29}));
    EXPECT_EQ(运算(多项式({3, 128})).乘常数(1).取系数(), (系数表{3, 128}));
    EXPECT_TRUE(运算(多项式({3, 128})).乘常数(0).是否为零());

    const GFP g = 运算(多项式({4, 5}));
    (void)g.乘多项式(多项式({6, 7}));
    EXPECT_EQ(g.取运算多项式().取系数(), (系数表{4, 5}));  // the operand never changes
    EXPECT_EQ(g.类名(), "GFP");
}

TEST(Polynomial, DivisionGivesQuotientThenRemainder) {
    struct 用例 {
        系数表 被除数, 除数, 商, 余式;
    };
    // In the second case 5 / 2 = 140, then 140 / 2 = 70 and 70 / 2 = 35, and the last 35 is left
    // as remainder.
    const 用例 用例表[] = {
        {{1, 0, 0}, {1, 3, 2}, {1}, {3, 2}}, {{5, 0, 0, 0}, {2, 1}, {140, 70, 35}, {35}},
        {{1, 2}, {1, 0, 0}, {0}, {1, 2}},  // dividend of lower degree
        {{1, 3, 2}, {1, 1}, {1, 2}, {0}},  // exact division
        {{6, 4}, {3}, {2, 247}, {0}},      // by a constant
    };
    for (const auto& c : 用例表) {
        GFPP 除法;
        除法.置运算器(运算(多项式(c.被除数)));
        std::vector<多项式类> 结果(1);  // the quotient and remainder go after what is there
        除法.分离(多项式(c.除数), 结果);
        ASSERT_EQ(结果.size(), 3u);
        EXPECT_EQ(结果[1].取系数(), c.商);
        EXPECT_EQ(结果[2].取系数(), c.余式);
    }
}

// a = q * b + r with deg r < deg b, checked with the multiply and add operations
// on random polynomials, some with leading zeros in the input.
TEST(Polynomial, DivisionIdentityOnRandomPolynomials) {
    std::mt19937 随机(42);
    for (int 次 = 0; 次 < 300; ++次) {
        系数表 a(1 + 随机() % 40), b(1 + 随机() % 12);
        for (int& x : a) x = static_cast<int>(随机() % 256);
        for (int& x : b) x = static_cast<int>(随机() % 256);
        // A nonzero leading coefficient rules out division by zero and fixes the divisor's degree
        // at its length minus one.
        b[0] = 1 + static_cast<int>(随机() % 255);
        const 多项式类 pa = 多项式(a), pb = 多项式(b);
        GFPP 除法;
        除法.置运算器(运算(pa));
        std::vector<多项式类> 结果;
        除法.分离(pb, 结果);
        ASSERT_EQ(结果.size(), 2u);
        const 多项式类& 商 = 结果[0];
        const 多项式类& 余 = 结果[1];
        // A zero remainder has degree 0, which is not below the degree of a constant divisor, so
        // it needs its own test.
        EXPECT_TRUE(余.是否为零() || 余.取次数() < pb.取次数());
        const 多项式类 重建 = 运算(运算(商).乘多项式(pb)).加或减(余);
        // Compared with pa rather than a, since building has already stripped any leading zeros of
        // a.
        EXPECT_EQ(重建.取系数(), pa.取系数());
    }
}

TEST(Polynomial, FaultsNameClassMethodAndMessage) {
    const GF256 第二域 = 域(301);
    const 多项式类 甲 = 多项式({1, 2});
    // Same coefficients as 甲, so the field is the only difference the checks can report.
    const 多项式类 乙 = 多项式({1, 2}, 第二域);
    测试::检查故障表({
        {"build from nothing",
         [] {
             多项式类 p;
             p.建立(二维码域(), {});
         },
         "无", "无", "无"},
        {"add across fields", [&] { (void)运算(甲).加或减(乙); }, "GFP", "加或减", "GF256信息不相同"},
        {"multiply across fields", [&] { (void)运算(甲).乘多项式(乙); }, "GFP", "乘多项式", "GF256信息不相同"},
        {"shift by -1", [&] { (void)运算(甲).叠加单项式(-1, 1); }, "GFP", "叠加单项式", "维度小于0"},
        {"monomial of degree -1", [&] { (void)运算(甲).构造单项式(-1, 5); }, "GFP", "构造单项式", "度小于0"},
        {"divide across fields",
         [&] {
             GFPP d;
             d.置运算器(运算(甲));
             std::vector<多项式类> r;
             d.分离(乙, r);
         },
         "GFPP", "分离", "GF256不同"},
        {"divide by zero",
         [&] {
             GFPP d;
             d.置运算器(运算(甲));
             std::vector<多项式类> r;
             // {0, 0} is stripped to the zero polynomial, so the divisor counts as zero despite
             // its two entries.
             d.分离(多项式({0, 0}), r);
         },
         "GFPP", "分离", "除数为0"},
    });
}

}  // namespace
}  // namespace lumetta::qr
