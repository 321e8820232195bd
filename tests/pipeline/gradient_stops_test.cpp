// The stops a vector picture draws the gradient with: linear between them, every pixel
// row comes out as the painter paints it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "qr/pipeline/render.h"

namespace lumetta::qr {
namespace {

int 分量(int 颜色, int 位) { return (颜色 >> 位) & 0xFF; }

TEST(渐变节点测试, LinearBetweenStopsGivesEveryPaintedRow) {
    struct 例 {
        int 红, 绿, 蓝, 高度;
    };
    // Components that reach 0 inside the picture, beyond it, and exactly at its last row.
    for (const 例 c :
         {例{48, 96, 160, 300}, 例{255, 255, 255, 2000}, 例{10, 200, 7, 100}, 例{25, 50, 100, 100}, 例{255, 0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.红 << " " << c.绿 << " " << c.蓝 << " " << c.高度);
        const std::vector<渐变节点> 节点 = 渐变节点表(true, c.红, c.绿, c.蓝, c.高度);
        ASSERT_GE(节点.size(), 2u);
        for (int r = 1; r <= c.高度; ++r) {
            const double 位置 = (r - 0.5) / c.高度;
            std::size_t i = 1;
            while (i + 1 < 节点.size() && 节点[i].位置 < 位置) ++i;
            const 渐变节点& 甲 = 节点[i - 1];
            const 渐变节点& 乙 = 节点[i];
            const double t = 乙.位置 > 甲.位置 ? (位置 - 甲.位置) / (乙.位置 - 甲.位置) : 0;
            const int 画 = 深色行颜色(true, c.红, c.绿, c.蓝, r, c.高度);
            for (const int 位 : {0, 8, 16}) {
                const double 插值 = 分量(甲.颜色, 位) + t * (分量(乙.颜色, 位) - 分量(甲.颜色, 位));
                ASSERT_LE(std::abs(插值 - 分量(画, 位)), 1.0) << "row " << r << " bits " << 位;
            }
        }
    }
}

TEST(渐变节点测试, SolidAndBlackAreOneStop) {
    for (const bool 渐变 : {false, true}) {
        const std::vector<渐变节点> 黑 = 渐变节点表(渐变, 0, 0, 0, 300);
        ASSERT_EQ(黑.size(), 1u);
        EXPECT_EQ(黑[0].颜色, 0);
    }
    const std::vector<渐变节点> 纯色 = 渐变节点表(false, 48, 96, 160, 300);
    ASSERT_EQ(纯色.size(), 1u);
    EXPECT_EQ(纯色[0].颜色, 48 | 96 << 8 | 160 << 16);
}

}  // namespace
}  // namespace lumetta::qr
