// Styled pictures: the row painter (every row format) against the pixel-by-pixel grid of
// the plan's shapes, and what the shapes mean (dots leave gaps, connected modules join,
// finders are whole rings), with the plain style's shapes held against the plain grid.
#include <gtest/gtest.h>

#include <vector>

#include "encoder/fixture.h"
#include "qr/core/bitmap_file.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/module_shapes.h"
#include "qr/pipeline/picture_plan.h"
#include "qr/pipeline/render.h"
#include "qr/pipeline/row_painter.h"

namespace lumetta::qr {
namespace {

constexpr 绘制样式 样式表[] = {
    {模块形状::方形, 70, 定位框形状::方形, 定位心形状::方形, true},
    {模块形状::圆点, 100, 定位框形状::圆形, 定位心形状::圆点, true},
    {模块形状::圆点, 50, 定位框形状::圆角, 定位心形状::方形, false},
    {模块形状::圆角, 85, 定位框形状::圆角, 定位心形状::圆角, true},
    {模块形状::连接, 100, 定位框形状::方形, 定位心形状::圆点, false},
    {模块形状::横条, 80, 定位框形状::圆形, 定位心形状::圆角, true},
    {模块形状::竖条, 65, 定位框形状::圆角, 定位心形状::圆点, false},
    {模块形状::方形, 100, 定位框形状::圆形, 定位心形状::方形, true},
};

struct 画面 {
    int 宽, 高, 边距;
    bool 渐变;
};
// Fits, leaves remainders, crops (30 x 30 for 25 modules), not square, gradient, big modules.
constexpr 画面 画面表[] = {{250, 250, 2, false}, {101, 101, 2, true},  {30, 30, 2, false},
                           {37, 300, 2, true},   {333, 333, 4, false}, {61, 61, 0, true}};

// The palette colour of each pixel of an index row.
std::vector<int> 索引行颜色(const std::uint8_t* 行, int 宽度, const 图片计划& 计划) {
    std::vector<int> 颜色;
    const int d = 计划.位深();
    for (int x = 0; x < 宽度; ++x) {
        const int 位 = x * d;
        const unsigned 索引 = (行[位 >> 3] >> (8 - d - (位 & 7))) & ((1u << d) - 1);
        颜色.push_back(计划.调色板()[索引]);
    }
    return 颜色;
}

class 样式绘制测试 : public test::模块测试 {};

TEST_F(样式绘制测试, RowPainterPaintsThePixelsWhoseCentresTheShapesHold) {
    const 字节矩阵类 真符号 = 生成符号矩阵("https://example.com/styled", "M");  // 25 modules
    for (const 绘制样式& 样 : 样式表) {
        for (const 画面& c : 画面表) {
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(样.模块) << " at " << 样.模块比例
                                            << "%, finder " << static_cast<int>(样.定位框) << "/"
                                            << static_cast<int>(样.定位心) << ", " << c.宽 << " x " << c.高);
            const 图片计划 计划(真符号.取宽度(), 真符号.取高度(),
                                {c.宽, c.高, c.边距, c.渐变, 40, 90, 200, 0xEEDDCC, 样});
            const 字节矩阵类 网格 = 缩放矩阵(真符号, 计划);
            const std::vector<std::uint8_t> 逐像素 = 绘制位图(网格.数组(), c.宽, c.高, c.渐变, 40, 90, 200, 0xEEDDCC);
            EXPECT_EQ(绘制符号位图(真符号, 计划), 逐像素);
            ASSERT_FALSE(计划.调色板().empty());
            行画家 索引画家(计划, 真符号, 行格式::索引);
            行画家 三字节画家(计划, 真符号, 行格式::RGB);
            int 不符行 = 0;
            for (int y = 0; y < c.高; ++y) {
                const std::vector<int> 索引色 = 索引行颜色(索引画家.画行(y), c.宽, 计划);
                const std::uint8_t* rgb = 三字节画家.画行(y);
                const std::uint8_t* 位图行 = 逐像素.data() + 位图头长度 + (c.高 - 1 - y) * 位图行宽(c.宽);
                for (int x = 0; x < c.宽; ++x) {
                    const int 色 = 位图行[3 * x + 2] | 位图行[3 * x + 1] << 8 | 位图行[3 * x] << 16;
                    const int rgb色 = rgb[3 * x] | rgb[3 * x + 1] << 8 | rgb[3 * x + 2] << 16;
                    if (索引色[static_cast<std::size_t>(x)] != 色 || rgb色 != 色) {
                        ++不符行;
                        break;
                    }
                }
            }
            EXPECT_EQ(不符行, 0);
        }
    }
}

TEST_F(样式绘制测试, FinderColoursColourEveryShapeInEveryRowFormat) {
    // Every module shape and finder shape, in one colour or a radial fill, under a ring and
    // a centre colour of their own: each painter against the colours pixel by pixel, and the
    // ring's, centre's and data's pixels in their colours.
    const 字节矩阵类 符号 = 生成符号矩阵("https://example.com/finder-colours", "M");  // 29 modules
    const int n = 符号.取宽度();
    const 符号部位 部位(n, false);
    constexpr int 框色 = 0x2828C6, 心色 = 0x8B1A00, 数据色 = 0x401810;
    int 例数 = 0;
    for (const 模块形状 模块 :
         {模块形状::方形, 模块形状::圆点, 模块形状::圆角, 模块形状::连接, 模块形状::横条, 模块形状::竖条})
        for (const 定位框形状 框 : {定位框形状::方形, 定位框形状::圆角, 定位框形状::圆形})
            for (const bool 径向 : {false, true}) {
                SCOPED_TRACE(testing::Message() << "module " << static_cast<int>(模块) << ", finder "
                                                << static_cast<int>(框) << (径向 ? ", radial" : ""));
                绘制选项 o{.宽度 = 330, .高度 = 330, .红 = 0x10, .绿 = 0x18, .蓝 = 0x40, .背景色 = 0xF8F8F0};
                o.样式.模块 = 模块;
                o.样式.模块比例 = 模块 == 模块形状::方形 ? 100 : 80;
                o.样式.定位框 = 框;
                o.样式.定位心 = 框 == 定位框形状::方形 ? 定位心形状::方形 : 定位心形状::圆点;
                o.样式.对齐随定位 = 例数 % 2 == 0;
                o.样式.定位框色 = 框色;
                o.样式.定位心色 = 心色;
                if (径向) o.样式.深色填充 = {填充种类::径向, 0, {0x000000, 0x603020}};
                ++例数;
                const 图片计划 计划(n, n, o);
                const std::vector<int> 期望 = 逐像素颜色(符号, 计划);
                const auto 色 = [&](int x, int y) { return 期望[static_cast<std::size_t>(y) * 330 + x]; };
                // The middle of a finder's ring side and of its centre; a dark data module.
                const int k = 计划.模块像素();
                const 像素矩形 环 = 计划.模块矩形(3, 0), 心 = 计划.模块矩形(3, 3);
                EXPECT_EQ(色(环.左 + k / 2, 环.上 + k / 2), 框色);
                EXPECT_EQ(色(心.左 + k / 2, 心.上 + k / 2), 心色);
                for (int y = 0, 数 = 0; y < n && 数 < 20; ++y)
                    for (int x = 0; x < n && 数 < 20; ++x) {
                        if (部位.部位(x, y) != 模块部位::数据 || 符号.取格值(x, y) != 1) continue;
                        const 像素矩形 块 = 计划.模块矩形(x, y);
                        const int cx = 块.左 + k / 2, cy = 块.上 + k / 2;
                        EXPECT_EQ(色(cx, cy), 径向 ? 计划.像素深色(cx, cy) : 数据色);
                        ++数;
                    }
                // Alignment patterns as small finders take the finder's colours.
                const 模块点 对齐 = 部位.对齐图().front();
                const 像素矩形 对心 = 计划.模块矩形(对齐.x, 对齐.y);
                EXPECT_EQ(色(对心.左 + k / 2, 对心.上 + k / 2) == 心色, o.样式.对齐随定位);
                // The painters: RGB, BGR and palette indexes where there is a palette.
                for (const 行格式 格式 : {行格式::RGB, 行格式::BGR, 行格式::索引}) {
                    if (格式 == 行格式::索引 && 计划.调色板().empty()) continue;
                    行画家 画家(计划, 符号, 格式);
                    int 不符行 = 0;
                    for (int y = 0; y < 330; ++y) {
                        const std::uint8_t* 行 = 画家.画行(y);
                        const std::vector<int> 索引色 =
                            格式 == 行格式::索引 ? 索引行颜色(行, 330, 计划) : std::vector<int>{};
                        for (int x = 0; x < 330; ++x) {
                            int 有 = 0;
                            if (格式 == 行格式::索引)
                                有 = 索引色[static_cast<std::size_t>(x)];
                            else if (格式 == 行格式::RGB)
                                有 = 行[3 * x] | 行[3 * x + 1] << 8 | 行[3 * x + 2] << 16;
                            else
                                有 = 行[3 * x + 2] | 行[3 * x + 1] << 8 | 行[3 * x] << 16;
                            if (有 != 色(x, y)) {
                                ++不符行;
                                break;
                            }
                        }
                    }
                    EXPECT_EQ(不符行, 0) << "format " << static_cast<int>(格式);
                }
            }
}

TEST_F(样式绘制测试, PlainShapesAreThePlainGrid) {
    const 字节矩阵类 符号 = 生成符号矩阵("plain", "L");
    const 图片计划 计划(符号.取宽度(), 符号.取高度(), {.宽度 = 203, .高度 = 203, .边距 = 3});
    EXPECT_EQ(缩放矩阵(符号, 计划).数组().格, 缩放矩阵(符号, 203, 203, 3).数组().格);
    EXPECT_TRUE((绘制样式{模块形状::方形, 100, 定位框形状::方形, 定位心形状::方形, false}.方块()));
    EXPECT_FALSE((绘制样式{模块形状::连接, 100, 定位框形状::方形, 定位心形状::方形, true}.方块()));
}

// Module (x, y)'s pixel at (dx, dy) within it in the grid of 网格.
bool 暗(const 字节矩阵类& 网格, const 图片计划& 计划, int x, int y, int dx, int dy) {
    const 像素矩形 块 = 计划.模块矩形(x, y);
    return 网格.取格值(块.左 + dx, 块.上 + dy) == 1;
}

TEST_F(样式绘制测试, ShapesMeanWhatTheyAreCalled) {
    const 字节矩阵类 符号 = 生成符号矩阵("https://example.com/shapes", "Q");
    const int n = 符号.取宽度();
    const int k = 10;
    const auto 网格 = [&](const 绘制样式& 样, 图片计划& 计划) {
        计划 = 图片计划(n, n, {.宽度 = (n + 4) * k, .高度 = (n + 4) * k, .样式 = 样});
        return 缩放矩阵(符号, 计划);
    };
    图片计划 计划(n, n, {});
    const 字节矩阵类 点 = 网格({模块形状::圆点, 60}, 计划);
    const 字节矩阵类 连 = 网格({模块形状::连接}, 计划);
    const 字节矩阵类 横 = 网格({模块形状::横条, 80}, 计划);
    const 符号部位 部位(n, false);
    int 相邻 = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            if (部位.部位(x, y) != 模块部位::数据 || 部位.部位(x + 1, y) != 模块部位::数据) continue;
            if (符号.取格值(x, y) != 1) {
                // A light module stays light in every shape.
                EXPECT_FALSE(暗(点, 计划, x, y, k / 2, k / 2) || 暗(连, 计划, x, y, k / 2, k / 2));
                continue;
            }
            // A dot of 6 pixels is dark at its centre, light at the module's corner.
            EXPECT_TRUE(暗(点, 计划, x, y, k / 2, k / 2));
            EXPECT_FALSE(暗(点, 计划, x, y, 0, 0));
            if (符号.取格值(x + 1, y) != 1) continue;
            ++相邻;
            // Two dots leave a gap; connected modules and a bar join across the edge.
            EXPECT_FALSE(暗(点, 计划, x, y, k - 1, k / 2));
            for (int dy = 0; dy < k; ++dy) {
                EXPECT_TRUE(暗(连, 计划, x, y, k - 1, dy) && 暗(连, 计划, x + 1, y, 0, dy));
            }
            EXPECT_TRUE(暗(横, 计划, x, y, k - 1, k / 2) && 暗(横, 计划, x + 1, y, 0, k / 2));
            EXPECT_FALSE(暗(横, 计划, x, y, k - 1, 0));  // 80 %: one pixel of gap above
        }
    EXPECT_GT(相邻, 20);
    // A lone dark module's outer corners are rounded in connected style.
    for (int y = 1; y + 1 < n; ++y)
        for (int x = 1; x + 1 < n; ++x) {
            if (部位.部位(x, y) != 模块部位::数据 || 符号.取格值(x, y) != 1) continue;
            if (符号.取格值(x - 1, y) == 1 || 符号.取格值(x, y - 1) == 1) continue;
            EXPECT_FALSE(暗(连, 计划, x, y, 0, 0)) << x << "," << y;
            EXPECT_TRUE(暗(连, 计划, x, y, k / 2, 0));
        }
    // A circle finder: its ring is dark at the middle of each side and light at the 7 x 7
    // square's corners; the dot centre is dark at its middle, light at the 3 x 3 corners.
    const 字节矩阵类 圆 = 网格({模块形状::方形, 100, 定位框形状::圆形, 定位心形状::圆点}, 计划);
    for (const 模块点& f : 部位.定位图()) {
        EXPECT_TRUE(暗(圆, 计划, f.x + 3, f.y, k / 2, 1));
        EXPECT_FALSE(暗(圆, 计划, f.x, f.y, 1, 1));
        EXPECT_FALSE(暗(圆, 计划, f.x + 1, f.y + 3, k / 2, k / 2));  // the light ring
        EXPECT_TRUE(暗(圆, 计划, f.x + 3, f.y + 3, k / 2, k / 2));
        EXPECT_FALSE(暗(圆, 计划, f.x + 2, f.y + 2, 1, 1));
    }
}

// Finders in colours of their own keep them on styled rows, in every row format: the ring's
// and the centre's pixels (by the shapes' parts) take their colours, the other dark ones the
// dark colour.
TEST_F(样式绘制测试, StyledFindersTakeTheirOwnColours) {
    const 字节矩阵类 符号 = 生成符号矩阵("https://example.com/styled", "M");
    绘制样式 样{模块形状::圆点, 80, 定位框形状::圆形, 定位心形状::圆点, true};
    样.定位框色 = 0x0000B0;
    样.定位心色 = 0xB00000;
    const 图片计划 计划(符号.取宽度(), 符号.取高度(), {250, 250, 2, false, 0, 0, 0, 0xFFFFFF, 样});
    ASSERT_FALSE(计划.调色板().empty());
    const std::vector<深色形状> 形状 = 样式形状表(计划, 符号);
    行画家 索引画家(计划, 符号, 行格式::索引);
    行画家 三字节画家(计划, 符号, 行格式::RGB);
    int 框像素 = 0, 心像素 = 0;
    for (int y = 0; y < 250; ++y) {
        const std::vector<int> 索引色 = 索引行颜色(索引画家.画行(y), 250, 计划);
        const std::uint8_t* rgb = 三字节画家.画行(y);
        for (int x = 0; x < 250; ++x) {
            int 应 = 0xFFFFFF;
            for (const 深色形状& 形 : 形状)
                if (含点(形, x + 0.5, y + 0.5))
                    应 = 形.部位 == 模块部位::定位框 ? 样.定位框色 : 形.部位 == 模块部位::定位心 ? 样.定位心色 : 0;
            框像素 += 应 == 样.定位框色;
            心像素 += 应 == 样.定位心色;
            ASSERT_EQ(rgb[3 * x] | rgb[3 * x + 1] << 8 | rgb[3 * x + 2] << 16, 应) << x << ", " << y;
            ASSERT_EQ(索引色[static_cast<std::size_t>(x)], 应) << x << ", " << y;
        }
    }
    EXPECT_GT(框像素, 0);
    EXPECT_GT(心像素, 0);
}

}  // namespace
}  // namespace lumetta::qr
