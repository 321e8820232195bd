/*
 * Checks the table-driven arithmetic of GF(256) against a bitwise multiply for the primitive
 * polynomials 285 and 301, then against fixed values. The later tests pin down the edges: products
 * with 0 or 1, arguments outside the tables, the logarithm and inverse of zero, and copying. Each
 * test builds its own field, so no state passes from one to the next.
 */
#include "qr/rs/gf256.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rs/field_fixture.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

using 测试::二维码域;
using 测试::域;

TEST(GF256, ProductsMatchBitwiseMultiplyForAllPairs) {
    for (int 本原 : {285, 301}) {
        SCOPED_TRACE(本原);
        const GF256 f = 域(本原);
        int 不符 = 0;
        // Counting the mismatches gives at most one failure per field instead of up to 65536.
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b)
                if (f.相乘(a, b) != 测试::慢乘(a, b, 本原)) ++不符;
        EXPECT_EQ(不符, 0);
        // Starts at 1 because 0 has neither a logarithm nor an inverse.
        for (int a = 1; a < 256; ++a) {
            EXPECT_EQ(测试::慢乘(a, f.取逆元(a), 本原), 1) << a;
            EXPECT_EQ(f.取幂(f.取对数(a)), a) << a;
        }
    }
}

TEST(GF256, KnownValuesOfBothFields) {
    const GF256 qr = 域(285);
    const int 幂[] = {1, 2, 4, 8, 16, 32, 64, 128, 29, 58};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(qr.取幂(i), 幂[i]) << i;
    EXPECT_EQ(qr.取幂(255), 1);
    EXPECT_EQ(qr.取对数(1), 0);
    EXPECT_EQ(qr.取对数(2), 1);
    // The plain product 256 overflows eight bits and reduces to 256 ^ 285 = 29; under 301 the same
    // product gives 45.
    EXPECT_EQ(qr.相乘(2, 128), 29);
    EXPECT_EQ(qr.相乘(3, 7), 9);
    // 2 * 142 = 284, and 284 ^ 285 = 1.
    EXPECT_EQ(qr.取逆元(2), 142);
    EXPECT_EQ(qr.取逆元(1), 1);
    EXPECT_EQ(qr.取标识(), "GF256:285");
    EXPECT_EQ(qr.类名(), "GF256");

    const GF256 第二 = 域(301);
    EXPECT_EQ(第二.取幂(8), 45);
    EXPECT_EQ(第二.相乘(2, 128), 45);
    EXPECT_EQ(第二.取逆元(2), 150);
    EXPECT_EQ(第二.取标识(), "GF256:301");
}

TEST(GF256, TablesAsDescribed) {
    const GF256 f = 域(285);
    const auto 指数 = f.取指数表();
    const auto 对数 = f.取对数表();
    ASSERT_EQ(指数.size(), 256u);
    ASSERT_EQ(对数.size(), 256u);
    EXPECT_EQ(指数[255], 1);
    EXPECT_EQ(对数[0], 0);
    EXPECT_EQ(对数[1], 0);  // log 1 is 0, not 255
    EXPECT_TRUE(GF256{}.取指数表().empty());
    EXPECT_TRUE(GF256{}.取标识().empty());
}

TEST(GF256, ShortcutsComeBeforeAnyLookUp) {
    const GF256 f = 域(285);
    EXPECT_EQ(f.相乘(0, 200), 0);
    EXPECT_EQ(f.相乘(200, 0), 0);
    // 300 has no table entry, so it can only come back unchanged if a factor of 1 is handled
    // before the look-up.
    EXPECT_EQ(f.相乘(1, 300), 300);
    EXPECT_EQ(f.相乘(300, 1), 300);
    EXPECT_EQ(f.相乘(0, 999), 0);
    for (int a = 0; a < 300; ++a) EXPECT_EQ(GF256::元素加减(a, a), 0);
    EXPECT_EQ(GF256::元素加减(0x53, 0xCA), 0x99);
}

TEST(GF256, ArgumentsOutsideTheTablesAreIndexFaults) {
    const GF256 f = 域(285);
    EXPECT_THROW((void)f.取幂(256), std::out_of_range);
    EXPECT_THROW((void)f.取幂(-1), std::out_of_range);
    EXPECT_THROW((void)f.取对数(256), std::out_of_range);
    EXPECT_THROW((void)f.取逆元(-3), std::out_of_range);
    EXPECT_THROW((void)f.相乘(2, 256), std::out_of_range);
    EXPECT_THROW((void)GF256{}.取幂(0), std::out_of_range);  // tables not built yet
    // A polynomial that is not of degree 8 would push powers past 255.
    for (int p : {0, 100, 255, 512, 1000}) {
        // Reducing 256 by 255 leaves 511 and by 512 leaves 768, neither of which is a field
        // element.
        GF256 g;
        EXPECT_THROW(g.初始化域(p), std::out_of_range) << p;
    }
}

TEST(GF256, LogAndInverseOfZeroAreTheGenericFault) {
    // The logarithm table holds 0 for both 0 and 1, so without a fault of its own zero would pass
    // for 1.
    const GF256 f = 域(285);
    测试::检查故障表({
        {"log 0", [&] { (void)f.取对数(0); }, "无", "无", "无"},
        {"inverse 0", [&] { (void)f.取逆元(0); }, "无", "无", "无"},
    });
}

TEST(GF256, CopiesAreIndependentValues) {
    GF256 f = 域(285);
    auto 零 = f.取零系数();
    ASSERT_EQ(零, std::vector<int>{0});
    零[0] = 7;
    EXPECT_EQ(f.取零系数(), std::vector<int>{0});

    const GF256 副本 = f;
    f.初始化域(301);  // reinitialising the original leaves the copy as it was
    EXPECT_EQ(副本.取标识(), "GF256:285");
    EXPECT_EQ(副本.相乘(2, 128), 29);
    EXPECT_EQ(f.相乘(2, 128), 45);
}

}  // namespace
}  // namespace lumetta::qr
