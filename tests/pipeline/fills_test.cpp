// Linear and radial fills of the dark modules, and the colour a transparent background is
// painted in: where the colours land, the painter's rows against the fill pixel by pixel,
// and the background's colour kept apart from every dark one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "qr/pipeline/fills.h"
#include "qr/pipeline/picture_plan.h"
#include "qr/pipeline/row_painter.h"

namespace lumetta::qr {
namespace {

constexpr int 红 = 0x0000FF, 绿 = 0x00FF00, 蓝 = 0xFF0000;

int 分量(int 颜色, int 位) { return (颜色 >> 位) & 0xFF; }

// The largest difference of one component between two colour words.
int 色差(int 甲, int 乙) {
    int 差 = 0;
    for (const int 位 : {0, 8, 16}) 差 = std::max(差, std::abs(分量(甲, 位) - 分量(乙, 位)));
    return 差;
}

// A symbol whose every module is dark, so that every symbol pixel shows the fill.
字节矩阵类 全暗(int 边) {
    字节矩阵类 符号;
    符号.置尺寸(边, 边);
    for (int y = 0; y < 边; ++y)
        for (int x = 0; x < 边; ++x) 符号.置格值(x, y, 1);
    return 符号;
}

// Pixel (x, y) of a painted RGB row as a colour word.
int 像素(const std::uint8_t* 行, int x) { return 行[3 * x] | 行[3 * x + 1] << 8 | 行[3 * x + 2] << 16; }

// 21 modules of 10 pixels, margin 2: the symbol covers pixels 20..229 of a 250 picture.
绘制选项 选项(填充 填充, int 背景 = 0xFFFFFF) {
    绘制选项 o{.宽度 = 250, .高度 = 250, .边距 = 2};
    o.背景色 = 背景;
    o.样式.深色填充 = std::move(填充);
    return o;
}

TEST(填充测试, LinearStopsLandWhereTheAngleSays) {
    struct 例 {
        double 角度;
        int 左上, 右上, 左下, 右下;  // the expected corner colours of the symbol
    };
    // Red to blue: at 0 degrees left to right, at 90 top to bottom, at 45 from the top-left
    // corner to the bottom-right one (the other two corners halfway), at 180 right to left.
    const int 中 = 色标颜色({红, 蓝}, 0.5);
    for (const 例 c : {例{0, 红, 蓝, 红, 蓝}, 例{90, 红, 红, 蓝, 蓝}, 例{45, 红, 中, 中, 蓝}, 例{180, 蓝, 红, 蓝, 红},
                       例{-90, 蓝, 蓝, 红, 红}}) {
        SCOPED_TRACE(c.角度);
        const 图片计划 计划(21, 21, 选项({填充种类::线性, c.角度, {红, 蓝}}));
        ASSERT_TRUE(计划.行内变色());
        ASSERT_FALSE(计划.调色板().empty());
        const 字节矩阵类 符号 = 全暗(21);
        行画家 画家(计划, 符号, 行格式::RGB);
        // One pixel in from each corner: within a few steps of the end colours.
        const auto 看 = [&](int x, int y) { return 像素(画家.画行(y), x); };
        EXPECT_LE(色差(看(20, 20), c.左上), 4);
        EXPECT_LE(色差(看(229, 20), c.右上), 4);
        EXPECT_LE(色差(看(20, 229), c.左下), 4);
        EXPECT_LE(色差(看(229, 229), c.右下), 4);
        // The border stays the background.
        EXPECT_EQ(看(5, 120), 0xFFFFFF);
    }
}

TEST(填充测试, ThreeStopsAndRadialFromTheCentre) {
    const 字节矩阵类 符号 = 全暗(21);
    {
        // Red, green, blue left to right: green in the middle column.
        const 图片计划 计划(21, 21, 选项({填充种类::线性, 0, {红, 绿, 蓝}}));
        行画家 画家(计划, 符号, 行格式::RGB);
        const std::uint8_t* 行 = 画家.画行(100);
        EXPECT_LE(色差(像素(行, 124), 绿), 3);
        EXPECT_LE(色差(像素(行, 20), 红), 3);
        EXPECT_LE(色差(像素(行, 229), 蓝), 3);
    }
    // Radial: the first colour at the centre, the last at the corners, the same at equal
    // distances.
    const 图片计划 计划(21, 21, 选项({填充种类::径向, 0, {0x000000, 0xC08040}}));
    行画家 画家(计划, 符号, 行格式::RGB);
    EXPECT_LE(色差(像素(画家.画行(124), 124), 0x000000), 2);
    EXPECT_LE(色差(像素(画家.画行(20), 20), 0xC08040), 2);
    EXPECT_EQ(像素(画家.画行(124), 60), 像素(画家.画行(60), 124));
    EXPECT_EQ(像素(画家.画行(124), 60), 像素(画家.画行(189), 124));
}

TEST(填充测试, PainterPaintsTheFillOnDarkPixelsAndTheBackgroundElsewhere) {
    // A checkerboard of modules, small modules (the eight-module path) and large ones, a
    // linear and a radial fill, and both channel orders.
    for (const int 边长 : {50, 250, 333}) {
        字节矩阵类 符号;
        符号.置尺寸(21, 21);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) 符号.置格值(x, y, (x + y) % 2);
        for (const 填充& 填 : {填充{填充种类::线性, 30, {红, 绿, 蓝}}, 填充{填充种类::径向, 0, {红, 0x102080}}}) {
            绘制选项 o = 选项(填, 0x102030);
            o.宽度 = o.高度 = 边长;
            const 图片计划 计划(21, 21, o);
            for (const 行格式 格式 : {行格式::RGB, 行格式::BGR}) {
                行画家 画家(计划, 符号, 格式);
                for (int y = 0; y < 边长; ++y) {
                    const std::uint8_t* 行 = 画家.画行(y);
                    for (int x = 0; x < 边长; ++x) {
                        const int 行号 = 计划.模块行(y), 列号 = 计划.模块列(x);
                        const bool 暗 = 行号 >= 0 && 列号 >= 0 && 符号.取格值(列号, 行号) == 1;
                        int 期望 = 暗 ? 计划.像素深色(x, y) : 0x102030;
                        if (格式 == 行格式::BGR) 期望 = 分量(期望, 16) | 分量(期望, 8) << 8 | 分量(期望, 0) << 16;
                        ASSERT_EQ(像素(行, x), 期望) << 边长 << " pixel " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(填充测试, ColoursAGradientCanGiveAreFound) {
    const std::vector<int> 色标{0x000000, 0xFF8040, 0x10F0F0};
    // Every colour the fill gives is found; colours off its segments are not.
    for (int i = 0; i <= 20000; ++i) {
        const int c = 色标颜色(色标, i / 20000.0);
        ASSERT_TRUE(色标可得(色标, c)) << std::hex << c;
    }
    for (const int c : {0xFFFFFF, 0x0000FF, 0x808080, 0xFF8041}) EXPECT_FALSE(色标可得(色标, c)) << std::hex << c;
    int 找到 = 0;
    for (int c = 0; c < (1 << 24); c += 997) 找到 += 色标可得(色标, c) ? 1 : 0;
    EXPECT_LT(找到, 40);  // a path through the cube, not a region of it
}

TEST(填充测试, TransparentBackgroundTakesAColourNoDarkPixelHas) {
    // Backgrounds that a dark pixel may have: a fill through white, the dark colour itself,
    // a vertical gradient's row colour. Opaque, the background stays as given.
    std::vector<绘制选项> 例表;
    例表.push_back(选项({填充种类::径向, 0, {0x000000, 0xFFFFFF}}));
    例表.push_back(选项({填充种类::线性, 45, {0xFFFFFF, 0x000000}}));
    绘制选项 纯色{.宽度 = 250, .高度 = 250, .红 = 255, .绿 = 255, .蓝 = 255, .背景色 = 0xFFFFFF};
    例表.push_back(纯色);
    绘制选项 渐变 = 纯色;
    渐变.渐变 = true;
    渐变.背景色 = 深色行颜色(true, 255, 255, 255, 100, 250);
    例表.push_back(渐变);
    const 字节矩阵类 符号 = 全暗(21);
    for (绘制选项& o : 例表) {
        const int 给定 = o.背景色;
        EXPECT_EQ(图片计划(21, 21, o).背景色(), 给定);
        o.样式.透明 = true;
        const 图片计划 计划(21, 21, o);
        EXPECT_NE(计划.背景色(), 给定);
        ASSERT_TRUE(计划.透明());
        // No dark pixel has the colour the background is painted in.
        行画家 画家(计划, 符号, 行格式::RGB);
        for (int y = 20; y < 230; y += 3) {
            const std::uint8_t* 行 = 画家.画行(y);
            for (int x = 20; x < 230; ++x) ASSERT_NE(像素(行, x), 计划.背景色()) << x << ", " << y;
        }
        if (!计划.调色板().empty()) {
            EXPECT_EQ(std::count(计划.调色板().begin(), 计划.调色板().end(), 计划.背景色()), 1);
        }
    }
    // A background no dark pixel has stays as it is.
    绘制选项 o = 选项({填充种类::线性, 0, {红, 蓝}}, 0x00FF00);
    o.样式.透明 = true;
    EXPECT_EQ(图片计划(21, 21, o).背景色(), 0x00FF00);
}

TEST(填充测试, FinderColoursKeepThePaletteAndItsRowsPaintAsTheRgbRows) {
    // A real symbol's finders and alignment pattern (version 2, 25 modules), plain and
    // under the vertical gradient, at small (the eight-module path) and large modules.
    字节矩阵类 符号;
    符号.置尺寸(25, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) 符号.置格值(x, y, (x * 3 + y * 5) % 7 < 4 ? 1 : 0);
    for (const bool 渐变 : {false, true})
        for (const int 边长 : {60, 290}) {
            SCOPED_TRACE(testing::Message() << 边长 << (渐变 ? " gradient" : ""));
            绘制选项 o{.宽度 = 边长, .高度 = 边长, .渐变 = 渐变, .红 = 40, .绿 = 90, .蓝 = 200, .背景色 = 0xF0F0F0};
            o.样式.定位框色 = 0x0000C0;
            o.样式.定位心色 = 0xC00000;
            const 图片计划 计划(25, 25, o);
            ASSERT_TRUE(计划.有部位色());
            ASSERT_FALSE(计划.调色板().empty());
            // The top-left finder's ring on row 0 (modules 0..6), its centre on row 3
            // (modules 2..4), and the alignment pattern at (18, 18) with its own centre.
            EXPECT_EQ(计划.部位色(0).front(), (部位色段{0, 7, 0x0000C0, 计划.部位色(0).front().索引}));
            EXPECT_EQ(计划.部位色(3)[1].起列, 2);
            EXPECT_EQ(计划.部位色(3)[1].颜色, 0xC00000);
            EXPECT_EQ(计划.部位色(18).back(), (部位色段{19, 21, 0x0000C0, 计划.部位色(18).back().索引}));
            const auto 有 = [&](int 行, int 列, int 颜色) {
                for (const 部位色段& 段 : 计划.部位色(行))
                    if (段.起列 <= 列 && 列 < 段.止列) return 段.颜色 == 颜色;
                return false;
            };
            EXPECT_TRUE(有(18, 18, 0xC00000));
            EXPECT_TRUE(有(16, 18, 0x0000C0));
            EXPECT_FALSE(有(10, 10, 0x0000C0));
            行画家 三字节(计划, 符号, 行格式::RGB);
            行画家 索引(计划, 符号, 行格式::索引);
            const int 位深 = 计划.位深();
            for (int y = 0; y < 边长; ++y) {
                const std::vector<std::uint8_t> 行(三字节.画行(y), 三字节.画行(y) + 3 * 边长);
                const std::uint8_t* 索引行 = 索引.画行(y);
                for (int x = 0; x < 边长; ++x) {
                    const int 位 = x * 位深;
                    const unsigned i = (索引行[位 / 8] >> (8 - 位深 - 位 % 8)) & ((1u << 位深) - 1);
                    ASSERT_EQ(计划.调色板()[i], 像素(行.data(), x)) << x << ", " << y;
                }
            }
        }
}

// Palette index x of a packed row of 位深 bits a pixel.
unsigned 索引像素(const std::uint8_t* 行, int 位深, int x) {
    const int 位 = x * 位深;
    return (行[位 / 8] >> (8 - 位深 - 位 % 8)) & ((1u << 位深) - 1);
}

TEST(填充测试, FilledPicturesKeepAPaletteAndItsRowsPaintAsTheRgbRows) {
    // Fills of many colours (black to white: the whole table) and of a few (a 4-bit
    // palette), with and without finder colours of their own (one among the fill's),
    // transparent or not, at small modules and large ones.
    字节矩阵类 符号;
    符号.置尺寸(25, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) 符号.置格值(x, y, (x * 3 + y * 5) % 7 < 4 ? 1 : 0);
    const 填充 填充表[] = {{填充种类::线性, 30, {0x000000, 0xFFFFFF}},
                           {填充种类::线性, -135, {红, 绿, 蓝}},
                           {填充种类::径向, 0, {0x000000, 0xFFFFFF}},
                           {填充种类::径向, 0, {0x101010, 0x141810}}};
    for (const 填充& 填 : 填充表)
        for (const bool 部位 : {false, true})
            for (const int 边长 : {60, 290}) {
                SCOPED_TRACE(testing::Message() << 填.色标.size() << " stops, " << 边长 << (部位 ? ", parts" : ""));
                绘制选项 o = 选项(填, 0xF0E0D0);
                o.宽度 = o.高度 = 边长;
                o.样式.透明 = 部位;
                if (部位) o.样式.定位框色 = 0x0000C0, o.样式.定位心色 = 填.色标.front();
                const 图片计划 计划(25, 25, o);
                ASSERT_FALSE(计划.调色板().empty());
                EXPECT_LE(计划.调色板().size(), static_cast<std::size_t>(色表长 + 3));
                EXPECT_EQ(计划.调色板().front(), 计划.背景色());
                EXPECT_EQ(计划.位深(), 填.色标.back() == 0x141810 ? 4 : 8);
                行画家 三字节(计划, 符号, 行格式::RGB);
                行画家 索引(计划, 符号, 行格式::索引);
                for (int y = 0; y < 边长; ++y) {
                    const std::vector<std::uint8_t> 行(三字节.画行(y), 三字节.画行(y) + 3 * 边长);
                    const std::uint8_t* 索引行 = 索引.画行(y);
                    for (int x = 0; x < 边长; ++x)
                        ASSERT_EQ(计划.调色板()[索引像素(索引行, 计划.位深(), x)], 像素(行.data(), x))
                            << x << ", " << y;
                }
            }
}

TEST(填充测试, TheTableStepsByAtMostTwoLevelsAndRowsWalkItExactly) {
    // Black to white over the table: neighbouring places differ by one or two levels.
    const 填充几何 几何 = 取填充几何({填充种类::线性, 0, {0x000000, 0xFFFFFF}}, {0, 0, 10000, 10000});
    ASSERT_EQ(几何.色表.size(), static_cast<std::size_t>(色表长));
    int 最大 = 0;
    for (std::size_t i = 1; i < 几何.色表.size(); ++i) 最大 = std::max(最大, 色差(几何.色表[i], 几何.色表[i - 1]));
    EXPECT_EQ(最大, 2);
    EXPECT_EQ(几何.色表.front(), 0x000000);
    EXPECT_EQ(几何.色表.back(), 0xFFFFFF);
    // A row's runs give every pixel the place 填充像素位次 gives it, each run as long as it
    // goes: at angles where 填充量 rises, falls or stays along the row, across a radial
    // centre, and on a rectangle too small to have a length.
    const 像素矩形 大{3, 5, 997, 990};
    const struct {
        填充 填;
        像素矩形 区域;
    } 例[] = {
        {{填充种类::线性, 17, {红, 蓝}}, 大},
        {{填充种类::线性, 0, {红, 绿, 蓝}}, 大},
        {{填充种类::线性, 90, {红, 蓝}}, 大},
        {{填充种类::线性, 135, {红, 蓝}}, 大},
        {{填充种类::线性, 200, {红, 绿, 蓝}}, 大},
        {{填充种类::线性, 270, {红, 蓝}}, 大},
        {{填充种类::线性, 359.9, {红, 蓝}}, 大},
        {{填充种类::径向, 0, {红, 蓝}}, 大},
        {{填充种类::径向, 0, {红, 绿, 蓝}}, {0, 0, 7, 1000}},
        {{填充种类::径向, 0, {红, 蓝}}, {2, 0, 1000, 1000}},
        {{填充种类::线性, 45, {红, 蓝}}, {4, 4, 0, 0}},
    };
    for (const auto& [填, 区域] : 例) {
        const 填充几何 g = 取填充几何(填, 区域);
        for (const int y : {0, 5, 400, 500, 994, 1200}) {
            int 下一个 = -7, 上位 = -1;
            填充行段(g, y, -7, 1010, [&](int 起, int 止, int 位次) {
                ASSERT_EQ(起, 下一个);
                ASSERT_LT(起, 止);
                ASSERT_NE(位次, 上位) << 起 << ", " << y;
                for (int x = 起; x < 止; ++x) ASSERT_EQ(填充像素位次(g, x, y), 位次) << x << ", " << y;
                下一个 = 止;
                上位 = 位次;
            });
            EXPECT_EQ(下一个, 1010);
        }
    }
}

TEST(填充测试, VectorStopsAreTheFillsColoursEvenlySpaced) {
    const 图片计划 计划(21, 21, 选项({填充种类::线性, 90, {红, 绿, 蓝}}));
    const std::vector<渐变节点> 节点 = 计划.取渐变节点();
    ASSERT_EQ(节点.size(), 3u);
    EXPECT_DOUBLE_EQ(节点[1].位置, 0.5);
    EXPECT_EQ(节点[2].颜色, 蓝);
    // At 90 degrees the line runs down the symbol's middle column, from its top to its bottom.
    const 填充几何& g = 计划.深色几何();
    EXPECT_NEAR(g.x1, 125, 1e-9);
    EXPECT_NEAR(g.y1, 20, 1e-9);
    EXPECT_NEAR(g.x2, 125, 1e-9);
    EXPECT_NEAR(g.y2, 230, 1e-9);
    // The check is told every colour of the fill.
    EXPECT_EQ(取绘制符号信息(计划).深色, (std::vector<int>{红, 绿, 蓝}));
}

}  // namespace
}  // namespace lumetta::qr
