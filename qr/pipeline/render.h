// Scaling a symbol into a pixel grid with its quiet border, and painting the bitmap file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qr/core/byte_matrix.h"
#include "qr/core/colour.h"  // 合成颜色, the colour packer the painting uses

namespace lumetta::qr {

// The quiet border, in modules on every side, that the painting leaves unless told otherwise.
inline constexpr int 默认边距 = 2;

// The smallest picture side, in pixels, that holds a symbol of 模块数 modules a side with
// 边距 quiet modules on every side at one pixel a module: 模块数 + 2 x 边距. A smaller
// picture would show only a crop of the symbol.
int 最小图片边长(int 模块数, int 边距 = 默认边距);

// Where 缩放矩阵 puts a symbol of 符号宽 x 符号高 modules: the grid's size (at least
// 宽度 x 高度 and the symbol with its border of 边距 modules on every side), pixels per
// module and the symbol's top-left cell.
struct 符号布局 {
    int 网格宽 = 0, 网格高 = 0;
    int 模块像素 = 0;
    int 左 = 0, 上 = 0;
};
符号布局 计算符号布局(int 符号宽, int 符号高, int 宽度, int 高度, int 边距 = 默认边距);

// The dark colour (a colour word) 绘制位图 paints on row 行 (1 at the top) of a picture 高度
// rows high: black stays black, a gradient darkens row by row, otherwise the colour itself.
int 深色行颜色(bool 渐变, int 红, int 绿, int 蓝, int 行, int 高度);

// What a reader of a painted picture needs to know of the symbol in it: where the painter
// puts a symbol of 模块数 modules a side in a picture 宽度 x 高度 pixels with 边距 quiet
// modules (计算符号布局), its side in pixels, and the dark colours (colour words) of its
// first and last pixel rows by 深色行颜色 (rows past the picture's bottom count as its
// last): a gradient's two ends, one colour when they are the same. 模块像素 0: no module
// fits the picture.
struct 绘制符号信息 {
    int 模块像素 = 0;
    int 左 = 0, 上 = 0;
    int 边长 = 0;  // 模块数 x 模块像素
    std::vector<int> 深色;
};
绘制符号信息 取绘制符号信息(int 模块数, int 宽度, int 高度, int 边距, bool 渐变, int 红, int 绿, int 蓝);

// A colour where the dark colour changes down a picture 高度 rows high: 位置 0 is the top
// edge, 1 the bottom edge, 颜色 a colour word. Without a gradient (or in black) one stop.
struct 渐变节点 {
    double 位置 = 0;
    int 颜色 = 0;
};
// The stops a vector picture needs to draw 深色行颜色's rows: pixel row r (1 at the top,
// centred at r - 0.5) darkens linearly to red - r/4, green - r/2, blue - r until each
// component reaches 0, so the first and last rows and the rows where a component reaches
// 0 are enough. Components in 0..255.
std::vector<渐变节点> 渐变节点表(bool 渐变, int 红, int 绿, int 蓝, int 高度);

// Places the symbol, k x k pixels per module, centred with a quiet border of 边距 modules
// in a grid of at least 宽度 x 高度 cells (both >= 1). Cells: 1 dark pixel, 0 otherwise.
字节矩阵类 缩放矩阵(const 字节矩阵类& 符号, int 宽度, int 高度, int 边距 = 默认边距);

// Paints the top-left 宽度 x 高度 part of the scaled grid into a 24-bit bottom-up bitmap
// file of exactly that size. A bitmap that cannot be allocated is a module fault.
std::vector<std::uint8_t> 绘制位图(const 字节网格& 网格, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                   int 背景色);

// The bitmap 绘制位图 paints from 缩放矩阵(符号, 宽度, 高度), painted from the symbol
// itself without the scaled grid: each row is computed once and repeated for the pixel
// rows of its module row.
std::vector<std::uint8_t> 绘制符号位图(const 字节矩阵类& 符号, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                       int 背景色, int 边距 = 默认边距);

// The same picture as palette indexes, for writers of indexed formats: no pixel is ever
// held as three bytes. Rows top first, 位深 bits a pixel (1, 2, 4 or 8, the fewest that
// hold the palette), the first pixel in the high bits, 行字节 bytes a row.
struct 索引位图 {
    int 宽度 = 0;
    int 高度 = 0;
    int 位深 = 8;
    std::vector<int> 调色板;  // colour words; index 0 is the background
    std::size_t 行字节 = 0;
    std::vector<std::uint8_t> 行;
};

// Sets pixels [起, 止) of a packed row of 位深 bits a pixel (1, 2, 4 or 8, the first pixel in
// the high bits) to palette index 索引, on a row that holds 0 there: whole bytes at a time
// between the ends.
void 置索引段(std::uint8_t* 行, int 位深, int 起, int 止, unsigned 索引);

// 绘制符号位图's picture as an indexed one, pixel for pixel; std::nullopt when it has more
// than 256 colours (a gradient down a tall picture).
std::optional<索引位图> 绘制索引位图(const 字节矩阵类& 符号, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                     int 背景色, int 边距 = 默认边距);

}  // namespace lumetta::qr
