// The picture plan against the literal scaling (缩放矩阵): which module each pixel shows,
// where the border lies, and the vector path's shapes, at sizes that fit, clip and leave
// remainders.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "qr/pipeline/picture_plan.h"
#include "qr/pipeline/render.h"
#include "qr/pipeline/vector_path.h"

namespace lumetta::qr {
namespace {

// A symbol of 边 x 边 modules holding 0, 1 and unset (255) cells.
字节矩阵类 混合符号(int 边) {
    字节矩阵类 符号;
    符号.置尺寸(边, 边);
    for (int y = 0; y < 边; ++y)
        for (int x = 0; x < 边; ++x) 符号.置格值(x, y, (x * 7 + y * 3 + x * y) % 5 == 0 ? 255 : (x ^ y) & 1);
    return 符号;
}

struct 尺寸 {
    int 宽, 高, 边距;
};
constexpr 尺寸 尺寸表[] = {{250, 250, 2}, {100, 100, 2}, {1, 1, 2},     {37, 300, 2}, {301, 61, 2},
                           {61, 61, 0},   {90, 90, 7},   {333, 333, 4}, {200, 120, 1}};

TEST(图片计划测试, EveryPixelShowsTheModuleTheScaledGridPutsThere) {
    for (const int 边 : {21, 25, 57}) {
        const 字节矩阵类 符号 = 混合符号(边);
        for (const 尺寸& c : 尺寸表) {
            SCOPED_TRACE(testing::Message() << 边 << " modules at " << c.宽 << " x " << c.高 << ", margin " << c.边距);
            const 图片计划 计划(边, 边, {.宽度 = c.宽, .高度 = c.高, .边距 = c.边距});
            const 字节矩阵类 网格 = 缩放矩阵(符号, c.宽, c.高, c.边距);
            ASSERT_EQ(网格.取宽度(), 计划.网格宽());
            ASSERT_EQ(网格.取高度(), 计划.网格高());
            for (int y = 0; y < 计划.网格高(); ++y) {
                for (int x = 0; x < 计划.网格宽(); ++x) {
                    const int 行 = 计划.模块行(y);
                    const int 列 = 计划.模块列(x);
                    const bool 暗 = 行 >= 0 && 列 >= 0 && 符号.取格值(列, 行) == 1;
                    ASSERT_EQ(网格.取格值(x, y) == 1, 暗) << "pixel " << x << ", " << y;
                }
            }
            // The quiet border: 边距 modules of light pixels around the symbol, inside the grid.
            const 像素矩形 框 = 计划.边框矩形();
            const 像素矩形 符 = 计划.符号矩形();
            EXPECT_EQ(符.左 - 框.左, c.边距 * 计划.模块像素());
            EXPECT_EQ(框.宽, (边 + 2 * c.边距) * 计划.模块像素());
            EXPECT_GE(框.左, 0);
            EXPECT_LE(框.左 + 框.宽, 计划.网格宽());
        }
    }
}

// The shapes of the vector path cover exactly the dark pixels of the picture (the scaled
// grid's top-left part), each once, and a module is a whole rectangle where it fits.
TEST(图片计划测试, VectorShapesCoverExactlyTheDarkPixels) {
    for (const int 边 : {21, 57}) {
        const 字节矩阵类 符号 = 混合符号(边);
        for (const 尺寸& c : 尺寸表) {
            SCOPED_TRACE(testing::Message() << 边 << " modules at " << c.宽 << " x " << c.高 << ", margin " << c.边距);
            const 图片计划 计划(边, 边, {.宽度 = c.宽, .高度 = c.高, .边距 = c.边距});
            const 字节矩阵类 网格 = 缩放矩阵(符号, c.宽, c.高, c.边距);
            std::vector<int> 覆盖(static_cast<std::size_t>(c.宽) * static_cast<std::size_t>(c.高), 0);
            for (const 像素矩形& r : 深色矩形表(计划, 符号)) {
                ASSERT_TRUE(r.宽 > 0 && r.高 > 0 && r.左 >= 0 && r.上 >= 0 && r.左 + r.宽 <= c.宽 &&
                            r.上 + r.高 <= c.高);
                for (int y = r.上; y < r.上 + r.高; ++y)
                    for (int x = r.左; x < r.左 + r.宽; ++x) ++覆盖[static_cast<std::size_t>(y) * c.宽 + x];
            }
            for (int y = 0; y < c.高; ++y)
                for (int x = 0; x < c.宽; ++x)
                    ASSERT_EQ(覆盖[static_cast<std::size_t>(y) * c.宽 + x], 网格.取格值(x, y) == 1 ? 1 : 0)
                        << "pixel " << x << ", " << y;
        }
    }
}

// The rectangles the SVG was drawn from before it had a plan, made from the scaled grid's
// top-left 宽 x 高 pixels: the dark runs (cells of 1) of each row, and over a band of rows
// with the same runs one rectangle per run.
std::vector<像素矩形> 网格深色矩形(const 字节矩阵类& 网格, int 宽, int 高) {
    using 段表 = std::vector<std::pair<int, int>>;
    const auto 段 = [&](int y) {
        段表 表;
        for (int x = 0; x < 宽;) {
            if (网格.取格值(x, y) != 1) {
                ++x;
                continue;
            }
            const int 起 = x;
            while (x < 宽 && 网格.取格值(x, y) == 1) ++x;
            表.emplace_back(起, x - 起);
        }
        return 表;
    };
    std::vector<像素矩形> 矩形;
    段表 带;
    int 带上 = 0;
    const auto 收带 = [&](int 带下) {
        for (const auto& [起, 长] : 带) 矩形.push_back({起, 带上, 长, 带下 - 带上});
    };
    for (int y = 0; y < 高; ++y) {
        段表 本行 = 段(y);
        if (本行 != 带) {
            收带(y);
            带 = std::move(本行);
            带上 = y;
        }
    }
    收带(高);
    return 矩形;
}

// The vector path's shapes are the rectangles of the scaled grid's dark pixels, the
// rectangles the SVG was drawn from before it had a plan: the same file, byte for byte,
// at sizes that fit, clip the symbol and leave remainders.
TEST(图片计划测试, VectorShapesAreTheScaledGridsDarkRectangles) {
    const 字节矩阵类 符号 = 混合符号(25);
    for (const auto& [宽, 高, 边距] :
         {std::tuple{260, 260, 2}, {25, 25, 2}, {24, 31, 2}, {301, 180, 4}, {1, 1, 2}, {1000, 1000, 0}, {90, 90, 9}}) {
        SCOPED_TRACE(testing::Message() << 宽 << " x " << 高 << ", margin " << 边距);
        const 图片计划 计划(符号.取宽度(), 符号.取高度(), {.宽度 = 宽, .高度 = 高, .边距 = 边距});
        EXPECT_EQ(深色矩形表(计划, 符号), 网格深色矩形(缩放矩阵(符号, 宽, 高, 边距), 宽, 高));
    }
}

// Runs along rows, one rectangle per run over a band of rows with the same runs; cells
// other than 1 are light and modules beyond the picture are not drawn. One pixel a module
// with no border, then three.
TEST(图片计划测试, VectorShapesMergeRunsAndBandsOfEqualRows) {
    const std::vector<std::uint8_t> 格值 = {
        1, 1, 0, 1, 1,  //
        1, 1, 0, 1, 1,  //
        0, 2, 1, 1, 0,  //
        0, 0, 0, 0, 0,  //
        1, 0, 0, 1, 0,  //
    };
    字节矩阵类 符号;
    符号.置尺寸(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) 符号.置格值(x, y, 格值[static_cast<std::size_t>(y) * 5 + x]);
    const auto 形状 = [&](int 宽, int 高) {
        return 深色矩形表(图片计划(5, 5, {.宽度 = 宽, .高度 = 高, .边距 = 0}), 符号);
    };
    // 4 columns of the 5 drawn.
    EXPECT_EQ(形状(4, 5),
              (std::vector<像素矩形>{{0, 0, 2, 2}, {3, 0, 1, 2}, {2, 2, 2, 1}, {0, 4, 1, 1}, {3, 4, 1, 1}}));
    // Only the first two rows.
    EXPECT_EQ(形状(4, 2), (std::vector<像素矩形>{{0, 0, 2, 2}, {3, 0, 1, 2}}));
    // A module of 3 x 3 pixels is one rectangle, and equal rows one band.
    EXPECT_EQ(形状(15, 15),
              (std::vector<像素矩形>{{0, 0, 6, 6}, {9, 0, 6, 6}, {6, 6, 6, 3}, {0, 12, 3, 3}, {9, 12, 3, 3}}));
    符号.置尺寸(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) 符号.置格值(x, y, 0);
    EXPECT_TRUE(深色矩形表(图片计划(3, 2, {.宽度 = 3, .高度 = 2, .边距 = 0}), 符号).empty());
}

TEST(图片计划测试, PaletteHoldsTheBackgroundThenTheSymbolRowsColours) {
    // Black on white, one colour, then a gradient whose rows all differ.
    const 图片计划 黑(21, 21, {250, 250, 2, true, 0, 0, 0, 0xFFFFFF});
    EXPECT_EQ(黑.调色板(), (std::vector<int>{0xFFFFFF, 0}));
    EXPECT_EQ(黑.位深(), 1);
    const 图片计划 同色(21, 21, {250, 250, 2, false, 0x30, 0x20, 0x10, 0x102030});
    EXPECT_EQ(同色.调色板().size(), 1u) << "the dark colour is the background's";
    const 图片计划 渐变(21, 21, {100, 100, 2, true, 200, 90, 255, 0x102030});
    // Symbol rows 8..91 (4 pixels a module from 8) darken blue every row: 84 colours.
    EXPECT_EQ(渐变.调色板().size(), 85u);
    EXPECT_EQ(渐变.位深(), 8);
    EXPECT_EQ(渐变.行深色索引(7), 0u) << "a border row";
    EXPECT_EQ(渐变.调色板()[渐变.行深色索引(8)], 深色行颜色(true, 200, 90, 255, 9, 100));
    // Against a search of every earlier colour: each colour once, in order of first use,
    // including gradients that reach the background's colour or stop changing.
    for (const 绘制选项& 选项 :
         {绘制选项{300, 300, 2, true, 200, 90, 255, 0x102030}, 绘制选项{240, 240, 2, true, 0x40, 0x20, 0x40, 0x102030},
          绘制选项{120, 120, 2, true, 255, 255, 255, 0xFCFEFF}, 绘制选项{80, 80, 2, true, 3, 1, 2, 0}}) {
        const 图片计划 计划(21, 21, 选项);
        std::vector<int> 期望{选项.背景色 & 0xFFFFFF};
        for (int y = 0; y < 选项.高度; ++y) {
            if (计划.模块行(y) < 0) continue;
            const int 色 = 计划.行深色(y) & 0xFFFFFF;
            const auto 处 = std::find(期望.begin(), 期望.end(), 色);
            if (处 == 期望.end()) 期望.push_back(色);
            ASSERT_EQ(计划.调色板()[计划.行深色索引(y)], 色) << "row " << y;
        }
        EXPECT_EQ(计划.调色板(), 期望);
    }
    for (const auto& [色数, 位深] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}})
        EXPECT_EQ(调色板位深(static_cast<std::size_t>(色数)), 位深) << 色数;
}

}  // namespace
}  // namespace lumetta::qr
