#include "qr/rs/reed_solomon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "rs/field_fixture.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

using 测试::二维码域;
using 测试::域;

using 码字 = std::vector<int>;

RS编码器类 编码器() {
    RS编码器类 e;
    e.RS编码器(二维码域());
    return e;
}

// Data followed by n zero entries, encoded; returns the whole block.
码字 编码(const 码字& 数据, int n) {
    码字 块 = 数据;
    块.resize(数据.size() + static_cast<std::size_t>(n), 0);
    编码器().编码(块, n);
    return 块;
}

码字 尾部(const 码字& 块, int n) { return 码字(块.end() - n, 块.end()); }

TEST(ReedSolomon, Version1MExampleOfTheStandard) {
    const 码字 数据 = {16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    const 码字 块 = 编码(数据, 10);
    EXPECT_EQ(尾部(块, 10), (码字{165, 36, 212, 193, 237, 54, 199, 135, 44, 85}));
    EXPECT_EQ(码字(块.begin(), 块.begin() + 16), 数据);  // data entries unchanged
}

TEST(ReedSolomon, GeneratorsAsTheStandardListsThem) {
    struct 用例 {
        int n;
        码字 指数;  // coefficients as powers of alpha, highest degree first
    };
    const 用例 用例表[] = {
        {7, {0, 87, 229, 146, 149, 238, 102, 21}},
        {10, {0, 251, 67, 46, 61, 118, 70, 64, 94, 32, 45}},
    };
    const RS编码器类 e = 编码器();
    for (const auto& c : 用例表) {
        码字 期望;
        for (int k : c.指数) 期望.push_back(二维码域().取幂(k));
        EXPECT_EQ(e.取生成多项式(c.n).取系数(), 期望) << c.n;
    }
    EXPECT_EQ(e.取生成多项式(0).取系数(), 码字{1});
    EXPECT_EQ(e.取生成多项式(2).取系数(), (码字{1, 3, 2}));
}

// Every generator up to degree 68 is monic of degree n and vanishes exactly at
// alpha^0 .. alpha^(n-1), the roots the standard prescribes.
TEST(ReedSolomon, GeneratorRoots) {
    const RS编码器类 e = 编码器();
    for (int n = 68; n >= 1; n -= 3) {
        const 多项式类 g = e.取生成多项式(n);
        ASSERT_EQ(g.取次数(), n);
        EXPECT_EQ(g.取项系数(n), 1);
        for (int i = 0; i < 255; ++i) EXPECT_EQ(g.求值(二维码域().取幂(i)) == 0, i < n) << n << " at " << i;
    }
}

TEST(ReedSolomon, SmallBlocks) {
    EXPECT_EQ(编码({1}, 2), (码字{1, 3, 2}));
    EXPECT_EQ(编码({0, 0, 0}, 4), (码字{0, 0, 0, 0, 0, 0, 0}));
    // Stale values in the EC entries are overwritten, not mixed in.
    码字 块 = {1, 99, 98};
    编码器().编码(块, 2);
    EXPECT_EQ(块, (码字{1, 3, 2}));
}

// The codeword polynomial (data then EC codewords) vanishes at alpha^0 ..
// alpha^(n-1); evaluated with the bitwise multiply, independent of the tables.
TEST(ReedSolomon, CodewordsHaveZeroSyndromes) {
    std::mt19937 随机(7);
    for (int n : {7, 10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30}) {
        for (int 次 = 0; 次 < 20; ++次) {
            码字 数据(1 + 随机() % 150);
            for (int& x : 数据) x = static_cast<int>(随机() % 256);
            const 码字 块 = 编码(数据, n);
            int 根 = 1;
            for (int i = 0; i < n; ++i) {
                int 值 = 0;
                for (int c : 块) 值 = 测试::慢乘(值, 根, 285) ^ c;
                EXPECT_EQ(值, 0) << "n " << n << " root alpha^" << i;
                根 = 测试::慢乘(根, 2, 285);
            }
        }
    }
}

// The shift-register encoder against the long division of the polynomial
// classes, with generators built here as products of (x + alpha^i).
TEST(ReedSolomon, MatchesPolynomialDivisionOnRandomBlocks) {
    std::mt19937 随机(12345);
    多项式类 g;
    g.建立(二维码域(), {1});
    for (int n = 1; n <= 30; ++n) {
        多项式类 因子;
        因子.建立(二维码域(), {1, 二维码域().取幂(n - 1)});
        GFP 乘;
        乘.置运算多项式(g);
        g = 乘.乘多项式(因子);
        if (n < 7) continue;
        for (int 次 = 0; 次 < 40; ++次) {
            码字 数据(1 + 随机() % 160);
            for (int& x : 数据) x = static_cast<int>(随机() % 256);
            if (次 % 5 == 0) 数据[0] = 0;  // leading zero codewords
            if (次 % 10 == 0) std::fill(数据.begin(), 数据.end() - 1, 0);

            多项式类 信息;
            信息.建立(二维码域(), 数据);
            GFP 移位;
            移位.置运算多项式(信息);
            GFP 被除;
            被除.置运算多项式(移位.叠加单项式(n, 1));
            GFPP 除法;
            除法.置运算器(被除);
            std::vector<多项式类> 结果;
            除法.分离(g, 结果);
            码字 期望(static_cast<std::size_t>(n), 0);
            const 码字 余 = 结果[1].取系数();
            std::copy(余.begin(), 余.end(), 期望.end() - static_cast<std::ptrdiff_t>(余.size()));

            ASSERT_EQ(尾部(编码(数据, n), n), 期望) << "n " << n << " length " << 数据.size();
        }
    }
}

TEST(ReedSolomon, EncoderCanBeReusedAcrossDegrees) {
    RS编码器类 e = 编码器();
    const 码字 数据 = {16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    for (int n : {30, 10, 7, 10}) {
        码字 块 = 数据;
        块.resize(数据.size() + static_cast<std::size_t>(n), 0);
        e.编码(块, n);
        EXPECT_EQ(尾部(块, n), 尾部(编码(数据, n), n)) << n;
        if (n == 10) {
            EXPECT_EQ(块[16], 165);
        }
    }
}

// The byte form gives the codewords of the int form for every degree a version uses and
// for some beyond (built with their generators). A version's degree multiplies through
// the logarithms until it has encoded a few hundred codewords and through its product
// table after: the blocks of each degree add up past that point, so both ways are checked.
TEST(ReedSolomon, BytesMatchTheIntFormOnRandomBlocks) {
    std::mt19937 随机(20240614);
    std::vector<int> 次数(30);
    std::iota(次数.begin(), 次数.end(), 1);
    次数.insert(次数.end(), {31, 45, 68});
    for (const int n : 次数) {
        for (int k : {1, 2, 15, 47, 118, 200, 1, 15}) {
            码字 数据(static_cast<std::size_t>(k));
            for (int& b : 数据) b = static_cast<int>(随机() % 256);
            std::vector<std::uint8_t> 字节(数据.begin(), 数据.end());
            std::vector<std::uint8_t> 容错(static_cast<std::size_t>(n), 0xA5);
            编码器().编码字节(字节.data(), k, 容错.data(), n);
            EXPECT_EQ(码字(容错.begin(), 容错.end()), 尾部(编码(数据, n), n)) << "n " << n << " k " << k;
        }
    }
    std::uint8_t 一 = 1;
    测试::检查故障表({
        {"bytes, no EC codewords", [&] { 编码器().编码字节(&一, 1, &一, 0); }, "RS编码器类", "编码", "没有容错字节"},
        {"bytes, no data codewords", [&] { 编码器().编码字节(&一, 0, &一, 1); }, "RS编码器类", "编码",
         "未提供数据字节"},
    });
}

// Blocks stepped together give each block's codewords of the integer form, for every
// degree up to the largest a version uses and a few beyond: one block or many (more than
// the registers that advance side by side), with and without longer blocks, short data.
// The first layouts of a degree multiply through the logarithms, the later ones through
// its product rows, so both ways are checked.
TEST(ReedSolomon, BlocksSteppedTogetherEqualOneBlockAtATime) {
    struct 布局 {
        int 块数, 短块数, k;
    };
    const 布局 布局表[] = {{1, 1, 1},    {2, 0, 3},    {3, 1, 13},   {1, 0, 20}, {17, 5, 2},
                           {35, 35, 15}, {49, 18, 47}, {81, 61, 15}, {4, 2, 118}};
    std::mt19937 随机(20240630);
    std::vector<int> 次数(30);
    std::iota(次数.begin(), 次数.end(), 1);
    次数.insert(次数.end(), {31, 45});
    for (const int n : 次数) {
        for (const 布局& c : 布局表) {
            SCOPED_TRACE("n " + std::to_string(n) + " blocks " + std::to_string(c.块数) + " short " +
                         std::to_string(c.短块数) + " k " + std::to_string(c.k));
            const int 总数 = c.块数 * c.k + c.块数 - c.短块数;
            std::vector<std::uint8_t> 数据(static_cast<std::size_t>(总数));
            for (std::uint8_t& b : 数据) b = static_cast<std::uint8_t>(随机() % 256);
            std::vector<std::uint8_t> 容错(static_cast<std::size_t>(c.块数 * n), 0xA5);
            编码器().编码多块(数据.data(), c.块数, c.短块数, c.k, 容错.data(), n);
            std::size_t 起点 = 0;
            for (int b = 0; b < c.块数; ++b) {
                const std::size_t k = static_cast<std::size_t>(c.k + (b < c.短块数 ? 0 : 1));
                const 码字 块(数据.begin() + static_cast<std::ptrdiff_t>(起点),
                              数据.begin() + static_cast<std::ptrdiff_t>(起点 + k));
                const auto 出 = 容错.begin() + static_cast<std::ptrdiff_t>(b) * n;
                ASSERT_EQ(码字(出, 出 + n), 尾部(编码(块, n), n)) << "block " << b;
                起点 += k;
            }
        }
    }
    std::uint8_t 一 = 1;
    测试::检查故障表({
        {"blocks, no EC codewords", [&] { 编码器().编码多块(&一, 1, 1, 1, &一, 0); }, "RS编码器类", "编码",
         "没有容错字节"},
        {"blocks, no data codewords", [&] { 编码器().编码多块(&一, 1, 1, 0, &一, 1); }, "RS编码器类", "编码",
         "未提供数据字节"},
    });
    EXPECT_THROW(编码器().编码多块(&一, 1, 2, 1, &一, 1), std::out_of_range);
}

TEST(ReedSolomon, FaultsNameClassMethodAndMessage) {
    const GF256 第二域 = 域(301);
    码字 块 = {1, 2, 3};
    测试::检查故障表({
        {"second field",
         [&] {
             RS编码器类 e;
             e.RS编码器(第二域);
         },
         "RS编码器类", "RS编码器", "GF标识不相同"},
        {"uninitialised field",
         [] {
             RS编码器类 e;
             e.RS编码器(GF256{});
         },
         "RS编码器类", "RS编码器", "GF标识不相同"},
        {"no EC codewords", [&] { 编码器().编码(块, 0); }, "RS编码器类", "编码", "没有容错字节"},
        {"no data codewords", [&] { 编码器().编码(块, 3); }, "RS编码器类", "编码", "未提供数据字节"},
        {"fewer entries than n", [&] { 编码器().编码(块, 5); }, "RS编码器类", "编码", "未提供数据字节"},
    });
    EXPECT_EQ(块, (码字{1, 2, 3}));  // left as it was
}

TEST(ReedSolomon, IndexFaults) {
    码字 块 = {1, 2, 3};
    EXPECT_THROW(编码器().编码(块, -1), std::out_of_range);
    码字 越界 = {1, 256, 0, 0};
    EXPECT_THROW(编码器().编码(越界, 2), std::out_of_range);
    EXPECT_EQ(越界, (码字{1, 256, 0, 0}));
    码字 负 = {-1, 0, 0};
    EXPECT_THROW(编码器().编码(负, 2), std::out_of_range);
    RS编码器类 未初始化;
    EXPECT_THROW((void)未初始化.取生成多项式(1), std::out_of_range);
    EXPECT_THROW(未初始化.编码(块, 1), std::out_of_range);
    EXPECT_EQ(未初始化.类名(), "RS编码器类");
}

}  // namespace
}  // namespace lumetta::qr
