// Scaling with the quiet border, painting the bitmap, and the generation entry.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "qr/core/bitmap_file.h"
#include "qr/core/error.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"
#include "qr/pipeline/row_painter.h"
#include "support/fault_table.h"
#include "support/qr_reader.h"

namespace lumetta::qr {
namespace {

字节矩阵类 全黑符号(int 边) {
    字节矩阵类 m;
    m.置尺寸(边, 边);
    m.填充(1);
    return m;
}

TEST(渲染, ScaleAndOffsetsTable) {
    struct 例 {
        int 边, 宽, 高, 输出宽, 输出高, 比例, 左, 上;
    } 例表[] = {
        {21, 250, 250, 250, 250, 10, 20, 20},  // version 1 at 250
        {21, 100, 100, 100, 100, 4, 8, 8},     // version 1 at 100
        {177, 100, 100, 181, 181, 1, 2, 2},    // version 40 does not fit 100
        {21, 300, 200, 300, 200, 8, 66, 16},   // the smaller ratio wins
        {21, 1, 1, 25, 25, 1, 2, 2},           // at least the bordered symbol
    };
    for (const 例& c : 例表) {
        const 字节矩阵类 s = 缩放矩阵(全黑符号(c.边), c.宽, c.高);
        EXPECT_EQ(s.取宽度(), c.输出宽);
        EXPECT_EQ(s.取高度(), c.输出高);
        // The dark block starts at (左, 上) and spans 边 x 比例 pixels.
        EXPECT_EQ(s.取格值(c.左, c.上), 1) << c.边 << "@" << c.宽;
        EXPECT_EQ(s.取格值(c.左 - 1, c.上), 0) << c.边 << "@" << c.宽;
        EXPECT_EQ(s.取格值(c.左, c.上 - 1), 0) << c.边 << "@" << c.宽;
        EXPECT_EQ(s.取格值(c.左 + c.边 * c.比例 - 1, c.上 + c.边 * c.比例 - 1), 1);
        if (c.左 + c.边 * c.比例 < c.输出宽) {
            EXPECT_EQ(s.取格值(c.左 + c.边 * c.比例, c.上), 0);
        }
        // The plan the painters and readers take the symbol's place from is the one the grid used.
        const 图片计划 计划(c.边, c.边, {.宽度 = c.宽, .高度 = c.高});
        EXPECT_EQ(计划.网格宽(), c.输出宽);
        EXPECT_EQ(计划.网格高(), c.输出高);
        EXPECT_EQ(计划.模块像素(), c.比例);
        EXPECT_EQ(计划.符号矩形(), (像素矩形{c.左, c.上, c.边 * c.比例, c.边 * c.比例}));
    }
}

TEST(渲染, UnsetAndLightModulesAreLight) {
    字节矩阵类 m;
    m.置尺寸(21, 21);
    m.填充(255);
    m.置格值(0, 0, 1);
    m.置格值(1, 0, 0);
    const 字节矩阵类 s = 缩放矩阵(m, 25, 25);
    EXPECT_EQ(s.取格值(2, 2), 1);
    EXPECT_EQ(s.取格值(3, 2), 0);
    EXPECT_EQ(s.取格值(4, 2), 0);
}

// A symbol of 边 x 边 modules holding 0, 1 and unset (255) cells.
字节矩阵类 混合符号(int 边) {
    字节矩阵类 符号;
    符号.置尺寸(边, 边);
    for (int y = 0; y < 边; ++y)
        for (int x = 0; x < 边; ++x) 符号.置格值(x, y, (x * 7 + y * 3 + x * y) % 5 == 0 ? 255 : (x ^ y) & 1);
    return 符号;
}

// Painting straight from the symbol gives the bitmap of painting its scaled grid, for
// symbols holding 0, 1 and unset cells, at sizes that fit, clip, and leave remainders.
TEST(渲染, PaintingFromTheSymbolMatchesPaintingTheScaledGrid) {
    for (const int 边 : {21, 25, 57}) {
        const 字节矩阵类 符号 = 混合符号(边);
        for (const auto& [宽, 高] :
             {std::pair{250, 250}, {100, 100}, {1, 1}, {37, 300}, {301, 61}, {61, 61}, {200, 120}, {90, 90}}) {
            for (const bool 渐变 : {false, true}) {
                SCOPED_TRACE(std::to_string(边) + " modules at " + std::to_string(宽) + " x " + std::to_string(高));
                EXPECT_EQ(绘制符号位图(符号, 宽, 高, 渐变, 200, 90, 255, 0x102030),
                          绘制位图(缩放矩阵(符号, 宽, 高).数组(), 宽, 高, 渐变, 200, 90, 255, 0x102030));
            }
        }
    }
}

// The row painter's palette indexes of every row, top first, as one packed picture.
struct 索引图 {
    int 宽度 = 0, 高度 = 0, 位深 = 0;
    std::vector<int> 调色板;
    std::size_t 行字节 = 0;
    std::vector<std::uint8_t> 行;
};
索引图 画索引图(const 字节矩阵类& 符号, const 图片计划& 计划) {
    索引图 图{计划.宽度(), 计划.高度(), 计划.位深(), 计划.调色板(), 0, {}};
    行画家 画家(计划, 符号, 行格式::索引);
    图.行字节 = 画家.行字节();
    for (int y = 0; y < 计划.高度(); ++y) {
        const std::uint8_t* 行 = 画家.画行(y);
        图.行.insert(图.行.end(), 行, 行 + 图.行字节);
    }
    return 图;
}

// Each pixel of the indexed picture against the bitmap's, and how many colours it has.
void 比较索引位图(const 索引图& 图, const std::vector<std::uint8_t>& 位图) {
    ASSERT_EQ(图.行.size(), 图.行字节 * static_cast<std::size_t>(图.高度));
    ASSERT_EQ(图.行字节, (static_cast<std::size_t>(图.宽度) * static_cast<std::size_t>(图.位深) + 7) / 8);
    const std::size_t 行宽 = 位图行宽(图.宽度);
    for (int g = 0; g < 图.高度; ++g) {
        const std::uint8_t* 行 = 图.行.data() + static_cast<std::size_t>(g) * 图.行字节;
        const std::uint8_t* 像素 = 位图.data() + 位图头长度 + static_cast<std::size_t>(图.高度 - 1 - g) * 行宽;
        for (int x = 0; x < 图.宽度; ++x, 像素 += 3) {
            const int 位 = x * 图.位深;
            const unsigned 索引 = (行[位 >> 3] >> (8 - 图.位深 - (位 & 7))) & ((1u << 图.位深) - 1);
            ASSERT_LT(索引, 图.调色板.size());
            const int 颜色 = 图.调色板[索引];
            const int 位图颜色 = 像素[0] << 16 | 像素[1] << 8 | 像素[2];
            ASSERT_EQ(颜色, 位图颜色) << "pixel " << x << ", " << g;
        }
    }
}

// The row painter's palette rows are the bitmap pixel for pixel, at every depth; its RGB
// rows are the bitmap's rows red first.
TEST(渲染, IndexedPictureMatchesTheBitmapPixelForPixel) {
    for (const int 边 : {21, 25, 57}) {
        const 字节矩阵类 符号 = 混合符号(边);
        struct 颜色组 {
            bool 渐变;
            int 红, 绿, 蓝, 背景;
            std::size_t 色数;  // colours in the palette: 2 unless a gradient darkens row by row
        };
        for (const auto& [宽, 高] :
             {std::pair{250, 250}, {100, 100}, {1, 1}, {37, 300}, {301, 61}, {61, 61}, {90, 90}}) {
            for (const 颜色组& c : {颜色组{false, 0, 0, 0, 0xFFFFFF, 2}, 颜色组{true, 0, 0, 0, 0xFFFFFF, 2},
                                    颜色组{false, 200, 90, 255, 0x102030, 2}, 颜色组{true, 200, 90, 255, 0x102030, 0},
                                    颜色组{false, 0x30, 0x20, 0x10, 0x102030, 1}}) {
                SCOPED_TRACE(std::to_string(边) + " modules at " + std::to_string(宽) + " x " + std::to_string(高) +
                             (c.渐变 ? ", gradient" : ""));
                const 图片计划 计划(边, 边, {宽, 高, 默认边距, c.渐变, c.红, c.绿, c.蓝, c.背景});
                const std::vector<std::uint8_t> 位图 = 绘制符号位图(符号, 宽, 高, c.渐变, c.红, c.绿, c.蓝, c.背景);
                ASSERT_FALSE(计划.调色板().empty());
                const 索引图 图 = 画索引图(符号, 计划);
                // The bitmap's 1 x 1 pixel is border: one colour whatever the others.
                if (c.色数 != 0 && 宽 > 1) {
                    EXPECT_EQ(图.调色板.size(), c.色数);
                }
                EXPECT_EQ(图.位深, 调色板位深(图.调色板.size()));
                比较索引位图(图, 位图);

                行画家 画家(计划, 符号, 行格式::RGB);
                const std::size_t 行宽 = 位图行宽(宽);
                for (int y = 0; y < 高; ++y) {
                    const std::uint8_t* 行 = 画家.画行(y);
                    const std::uint8_t* 位图行 = 位图.data() + 位图头长度 + static_cast<std::size_t>(高 - 1 - y) * 行宽;
                    for (int i = 0; i < 3 * 宽; i += 3)
                        ASSERT_TRUE(行[i] == 位图行[i + 2] && 行[i + 1] == 位图行[i + 1] && 行[i + 2] == 位图行[i])
                            << "RGB row " << y << ", pixel " << i / 3;
                }
            }
        }
    }
    // A gradient down a tall picture changes colour on nearly every row: beyond 256
    // colours there is no palette, and no indexed painting.
    const 图片计划 渐变计划(21, 21, {2000, 2000, 默认边距, true, 255, 255, 255, 0xFFFFFF});
    EXPECT_TRUE(渐变计划.调色板().empty());
    EXPECT_THROW(行画家(渐变计划, 全黑符号(21), 行格式::索引), std::invalid_argument);
}

// Rows asked out of order, or again, are the rows asked in order: the painter's memory
// of the row it holds never leaks into another.
TEST(渲染, RowsInAnyOrderAreTheSameRows) {
    const 字节矩阵类 符号 = 混合符号(25);
    for (const bool 渐变 : {false, true}) {
        const 图片计划 计划(25, 25, {120, 90, 3, 渐变, 200, 90, 255, 0x102030});
        for (const 行格式 格式 : {行格式::BGR, 行格式::索引}) {
            行画家 顺序(计划, 符号, 格式);
            std::vector<std::vector<std::uint8_t>> 行表;
            for (int y = 0; y < 计划.高度(); ++y) {
                const std::uint8_t* 行 = 顺序.画行(y);
                行表.emplace_back(行, 行 + 顺序.行字节());
            }
            行画家 乱序(计划, 符号, 格式);
            for (const int y : {89, 0, 45, 46, 45, 3, 88, 12, 12, 50}) {
                const std::uint8_t* 行 = 乱序.画行(y);
                EXPECT_EQ(std::vector<std::uint8_t>(行, 行 + 乱序.行字节()), 行表[static_cast<std::size_t>(y)])
                    << "row " << y << (渐变 ? ", gradient" : "");
            }
        }
    }
}

// What 取绘制符号信息 says of a painted picture is what the painter drew: an all-dark
// symbol's corner pixels sit at the place it gives, in its first and last dark colours.
TEST(渲染, DrawnSymbolInfoMatchesThePaintedPixels) {
    struct 例 {
        int 边, 宽, 边距;
        bool 渐变;
        int 红, 绿, 蓝;
    } 例表[] = {
        {21, 250, 2, true, 0x40, 0x80, 0xC0},   // a gradient: two ends
        {25, 333, 4, false, 0x12, 0x34, 0x56},  // one colour
        {21, 300, 0, true, 0, 0, 0},            // black stays black
    };
    for (const 例& c : 例表) {
        SCOPED_TRACE(c.宽);
        const 绘制符号信息 信息 = 取绘制符号信息(c.边, c.宽, c.宽, c.边距, c.渐变, c.红, c.绿, c.蓝);
        const std::vector<std::uint8_t> 位图 =
            绘制符号位图(全黑符号(c.边), c.宽, c.宽, c.渐变, c.红, c.绿, c.蓝, 0xFFFFFF, c.边距);
        const std::size_t 行宽 = 位图行宽(c.宽);
        // Pixel (x, y) from the top as a colour word (the file's rows run bottom-up, BGR).
        const auto 像素 = [&](int x, int y) {
            const std::uint8_t* p = 位图.data() + 位图头长度 + static_cast<std::size_t>(c.宽 - 1 - y) * 行宽 + 3 * x;
            return p[2] | p[1] << 8 | p[0] << 16;
        };
        ASSERT_GT(信息.模块像素, 0);
        EXPECT_EQ(信息.边长, c.边 * 信息.模块像素);
        ASSERT_FALSE(信息.深色.empty());
        EXPECT_EQ(像素(信息.左, 信息.上), 信息.深色.front());
        EXPECT_EQ(像素(信息.左 + 信息.边长 - 1, 信息.上 + 信息.边长 - 1), 信息.深色.back());
        EXPECT_EQ(像素(信息.左 - 1, 信息.上), 0xFFFFFF);
        EXPECT_EQ(像素(信息.左 + 信息.边长, 信息.上 + 信息.边长 - 1), 0xFFFFFF);
        EXPECT_EQ(信息.深色.size(), c.渐变 && c.红 + c.绿 + c.蓝 > 0 ? 2u : 1u);
    }
}

TEST(渲染, IndexRunsMatchPixelByPixel) {
    // Every depth, runs inside one byte, across byte edges, on whole bytes and empty.
    for (const int depth : {1, 2, 4, 8}) {
        const unsigned index = (1u << depth) - 2u + (depth == 1 ? 1u : 0u);  // not all ones
        for (const auto& [from, to] : std::vector<std::pair<int, int>>{
                 {0, 1}, {3, 5}, {0, 8}, {7, 17}, {8, 16}, {5, 40}, {13, 13}, {20, 12}, {1, 39}}) {
            std::vector<std::uint8_t> row(40, 0);
            qr::置索引段(row.data(), depth, from, to, index);
            std::vector<std::uint8_t> expected(40, 0);
            for (int x = from; x < to; ++x) {
                const int bit = x * depth;
                expected[static_cast<std::size_t>(bit >> 3)] |=
                    static_cast<std::uint8_t>(index << (8 - depth - (bit & 7)));
            }
            EXPECT_EQ(row, expected) << "depth " << depth << " [" << from << ", " << to << ")";
        }
    }
}

TEST(渲染, ColourPackingClamps) {
    EXPECT_EQ(合成颜色(300, -4, 0), 255);
    EXPECT_EQ(合成颜色(0, 0, 1), 65536);
    EXPECT_EQ(合成颜色(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
}

TEST(渲染, BitmapHeaderStrideAndSize) {
    struct 例 {
        int 宽, 高;
        std::size_t 文件大小;
    } 例表[] = {{250, 250, 188054}, {100, 100, 30054}, {1, 1, 58}, {3, 2, 54 + 2 * 12}};
    for (const 例& c : 例表) {
        const auto 文件 = 绘制位图(字节网格(c.高, c.宽, 0), c.宽, c.高, false, 0, 0, 0, 0xFFFFFF);
        ASSERT_EQ(文件.size(), c.文件大小);
        EXPECT_EQ(文件[0], 'B');
        EXPECT_EQ(文件[1], 'M');
        const auto u32 = [&](std::size_t o) {
            return 文件[o] | 文件[o + 1] << 8 | 文件[o + 2] << 16 | 文件[o + 3] << 24;
        };
        EXPECT_EQ(static_cast<std::size_t>(u32(2)), c.文件大小);
        EXPECT_EQ(u32(10), 54);
        EXPECT_EQ(u32(14), 40);
        EXPECT_EQ(u32(18), c.宽);
        EXPECT_EQ(u32(22), c.高);
        EXPECT_EQ(文件[26] | 文件[27] << 8, 1);
        EXPECT_EQ(文件[28] | 文件[29] << 8, 24);
        EXPECT_EQ(u32(30), 0);
    }
}

TEST(渲染, SolidBlackAndGradientRows) {
    字节网格 网格(300, 2, 1);
    网格(0, 1) = 0;
    const test::位图 黑 = test::解析位图(绘制位图(网格, 2, 300, true, 0, 0, 0, 0x123456));
    EXPECT_EQ(黑.颜色[0], 0x000000u);
    EXPECT_EQ(黑.颜色[1], 0x563412u);  // background colour word 0x123456: red 0x56, blue 0x12

    const test::位图 渐 = test::解析位图(绘制位图(网格, 2, 300, true, 255, 255, 255, 0xFFFFFF));
    auto 像素 = [&](int 行) { return 渐.颜色[static_cast<std::size_t>(行 - 1) * 2]; };
    EXPECT_EQ(像素(1), 0xFEFEFEu);  // 255 - 0.25, 255 - 0.5, 255 - 1
    EXPECT_EQ(像素(4), (254u << 16) | (253u << 8) | 251u);
    EXPECT_EQ(像素(255) & 0xFF, 0u);  // blue reaches 0 at row 255
    EXPECT_EQ(像素(300) & 0xFF, 0u);  // and stays there
    EXPECT_EQ(像素(300) >> 16, static_cast<unsigned>(255 - 75));
    // The row colour the window hands to the check is the painted one.
    for (int 行 : {1, 4, 255, 300}) {
        const auto 字 = static_cast<unsigned>(深色行颜色(true, 255, 255, 255, 行, 300));  // 0xBBGGRR
        EXPECT_EQ((字 & 0xFF) << 16 | (字 & 0xFF00) | 字 >> 16, 像素(行)) << 行;
    }
}

TEST(渲染, GradientFromExtremeComponentsPaintsTheClampedColour) {
    // Components far outside 0..255 paint as their nearest bound on every row; the row
    // arithmetic must not overflow on the way (INT_MIN - row used to wrap to bright).
    const 字节网格 网格(300, 1, 1);
    struct 例 {
        int 红, 绿, 蓝;
        std::uint32_t 颜色;  // as read back: red << 16 | green << 8 | blue
    } 例表[] = {
        {INT_MIN, INT_MAX, INT_MIN, 0x00FF00u},
        {INT_MAX, INT_MIN, INT_MAX, 0xFF00FFu},
        {INT_MIN, INT_MIN, INT_MIN, 0x000000u},
    };
    for (const 例& c : 例表) {
        const test::位图 图 = test::解析位图(绘制位图(网格, 1, 300, true, c.红, c.绿, c.蓝, 0x123456));
        for (int 行 = 0; 行 < 300; ++行) ASSERT_EQ(图.颜色[static_cast<std::size_t>(行)], c.颜色) << "row " << 行 + 1;
    }
    // 300 is past 255 but within reach of the rows: row 1 still reads 299.75 -> 255.
    const test::位图 图 = test::解析位图(绘制位图(网格, 1, 300, true, 300, 300, 300, 0));
    EXPECT_EQ(图.颜色[0], 0xFFFFFFu);
    EXPECT_EQ(图.颜色[299], (225u << 16) | (150u << 8) | 0u);  // 300 - 75, 300 - 150, 300 - 300
}

class 入口测试 : public ::testing::Test {
protected:
    模块作用域 模块_;
};

TEST_F(入口测试, DefaultsAndSizesBelowOneGive100) {
    for (auto 尺寸 : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-5}}) {
        const test::位图 图 = test::解析位图(生成二维码图片("abc", std::nullopt, 尺寸, 尺寸));
        EXPECT_EQ(图.宽, 100);
        EXPECT_EQ(图.高, 100);
        // Omitted colours paint white on white: nothing to see.
        for (std::uint32_t c : 图.颜色) ASSERT_EQ(c, 0xFFFFFFu);
    }
    EXPECT_EQ(模块().共享二维码.取容错级别().取名称(), "L");
    生成二维码图片("abc", "m");
    EXPECT_EQ(模块().共享二维码.取容错级别().取名称(), "M");
}

TEST_F(入口测试, HelloAtQIs250SquareScaledByTenFrom20) {
    const auto 文件 = 生成二维码图片("HELLO", "Q", 250, 250, false, 0, 0, 0, 0xFFFFFF);
    EXPECT_EQ(文件.size(), 188054u);
    EXPECT_EQ(模块().共享二维码.取版本号(), 1);
    const test::位图 图 = test::解析位图(文件);
    auto 像素 = [&](int x, int y) { return 图.颜色[static_cast<std::size_t>(y) * 250 + x]; };
    EXPECT_EQ(像素(20, 20), 0u);          // finder corner
    EXPECT_EQ(像素(229, 229 - 200), 0u);  // top-right finder's right edge, row 29
    EXPECT_EQ(像素(19, 20), 0xFFFFFFu);
    EXPECT_EQ(像素(20, 19), 0xFFFFFFu);
    EXPECT_EQ(像素(230, 20), 0xFFFFFFu);
    EXPECT_EQ(test::解码(图.灰度, 图.宽, 图.高), "HELLO");
}

TEST_F(入口测试, GradientWithBlueAtIntMinPaintsBlueZero) {
    const test::位图 图 = test::解析位图(生成二维码图片("hi", "L", 100, 100, true, 255, 255, INT_MIN, 0xFFFFFF));
    // Version 1 at 100: the top-left finder's corner module is dark at pixel (8, 8), row 9.
    EXPECT_EQ(图.颜色[8 * 100 + 8], (252u << 16) | (250u << 8) | 0u);  // 255 - 9/4, 255 - 9/2, blue 0
}

TEST_F(入口测试, LevelLetterOutsideLmqhIsAFault) {
    for (const char* 字母 : {"X", "", "LM"}) {
        SCOPED_TRACE(字母);
        测试::期望模块异常([&] { 生成二维码图片("abc", 字母); }, "二维码模块", "生成二维码图片",
                           std::string("容错级别无效：") + 字母);
    }
}

TEST(入口未启动, EncodingBeforeStartUpIsAFault) {
    测试::期望模块异常([] { 生成二维码图片("abc"); }, "二维码模块", "取模块", "模块未初始化");
}

}  // namespace
}  // namespace lumetta::qr
