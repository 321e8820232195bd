// The classification of a symbol's modules into parts against the matrix builder's own
// layout: the data modules are exactly the ones it places data in, and the finder and
// alignment parts lie where its patterns are dark and light as the patterns say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "qr/matrix/version_template.h"
#include "qr/pipeline/symbol_parts.h"

namespace lumetta::qr {
namespace {

TEST(符号部位测试, DataModulesAreTheBuildersDataModulesForEveryVersion) {
    for (int 版本 = 1; 版本 <= 40; ++版本) {
        SCOPED_TRACE(版本);
        const 版本模板& 模板 = 取版本模板(版本);
        const int n = 模板.宽度;
        const 符号部位 部位(n, false);
        std::vector<bool> 数据(static_cast<std::size_t>(n) * n, false);
        for (const std::uint16_t i : 模板.数据顺序) 数据[i] = true;
        int 不符 = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                不符 += (部位.部位(x, y) == 模块部位::数据) != 数据[static_cast<std::size_t>(y) * n + x];
        EXPECT_EQ(不符, 0);
        EXPECT_EQ(部位.定位图().size(), 3u);
        const std::size_t 对齐数 = 版本 == 1   ? 0
                                   : 版本 < 7  ? 1
                                   : 版本 < 14 ? 6
                                   : 版本 < 21 ? 13
                                   : 版本 < 28 ? 22
                                   : 版本 < 35 ? 33
                                               : 46;
        EXPECT_EQ(部位.对齐图().size(), 对齐数);
    }
}

TEST(符号部位测试, FinderAndAlignmentPartsCoverTheirPatterns) {
    for (const int 版本 : {1, 2, 7, 22, 40}) {
        SCOPED_TRACE(版本);
        const 版本模板& 模板 = 取版本模板(版本);
        const int n = 模板.宽度;
        const 符号部位 部位(n, false);
        const auto 暗 = [&](int x, int y) { return 模板.基础层[static_cast<std::size_t>(y) * n + x] == 1; };
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                switch (部位.部位(x, y)) {
                    case 模块部位::定位心: EXPECT_TRUE(暗(x, y)) << x << "," << y; break;
                    case 模块部位::分隔: EXPECT_FALSE(暗(x, y)) << x << "," << y; break;
                    default: break;
                }
            }
        for (const 模块点& f : 部位.定位图())
            for (int dy = 0; dy < 7; ++dy)
                for (int dx = 0; dx < 7; ++dx) {
                    const bool 环 = dx == 0 || dy == 0 || dx == 6 || dy == 6;
                    const bool 心 = dx >= 2 && dx <= 4 && dy >= 2 && dy <= 4;
                    EXPECT_EQ(部位.部位(f.x + dx, f.y + dy), 心 ? 模块部位::定位心 : 模块部位::定位框);
                    EXPECT_EQ(暗(f.x + dx, f.y + dy), 环 || 心);
                }
        for (const 模块点& c : 部位.对齐图())
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    EXPECT_EQ(部位.部位(c.x + dx, c.y + dy), 模块部位::对齐);
                    const bool 亮 = std::max(std::abs(dx), std::abs(dy)) == 1;
                    EXPECT_EQ(暗(c.x + dx, c.y + dy), !亮) << c.x + dx << "," << c.y + dy;
                }
    }
}

TEST(符号部位测试, MicroSymbolsHaveOneFinderAndTimingOnTheEdges) {
    for (const int n : {11, 13, 15, 17}) {
        SCOPED_TRACE(n);
        const 符号部位 部位(n, true);
        ASSERT_EQ(部位.定位图().size(), 1u);
        EXPECT_EQ(部位.定位图().front(), (模块点{0, 0}));
        EXPECT_TRUE(部位.对齐图().empty());
        EXPECT_EQ(部位.部位(n - 1, 0), 模块部位::功能);
        EXPECT_EQ(部位.部位(0, n - 1), 模块部位::功能);
        EXPECT_EQ(部位.部位(8, 1), 模块部位::功能);
        EXPECT_EQ(部位.部位(1, 8), 模块部位::功能);
        EXPECT_EQ(部位.部位(7, 7), 模块部位::分隔);
        EXPECT_EQ(部位.部位(n - 1, n - 1), 模块部位::数据);
        // Data: all but the top row and left column (timing), the rest of the finder with
        // its separator (7 x 7) and the format information (15): M1 holds 36 data modules.
        int 数据 = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) 数据 += 部位.部位(x, y) == 模块部位::数据;
        EXPECT_EQ(数据, (n - 1) * (n - 1) - 49 - 15);
    }
    EXPECT_EQ(符号部位(11, true).部位(10, 10), 模块部位::数据);
}

TEST(符号部位测试, ASideThatIsNoSymbolIsAllData) {
    for (const auto& [n, 微型] :
         {std::pair{22, false}, std::pair{15, false}, std::pair{21, true}, std::pair{0, false}}) {
        const 符号部位 部位(n, 微型);
        EXPECT_TRUE(部位.定位图().empty());
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) EXPECT_EQ(部位.部位(x, y), 模块部位::数据);
    }
}

}  // namespace
}  // namespace lumetta::qr
