// The module's painting steps: scaling a symbol into a pixel grid with its quiet border,
// painting such a grid into a bitmap file, and painting the symbol's bitmap straight from
// its picture plan.
#pragma once

#include <cstdint>
#include <vector>

#include "qr/core/byte_matrix.h"
#include "qr/core/colour.h"  // 合成颜色, the colour packer the painting uses
#include "qr/pipeline/picture_plan.h"
#include "qr/pipeline/row_painter.h"

namespace lumetta::qr {

// Places the symbol as 图片计划(符号, {宽度, 高度, 边距}) lays it out, k x k pixels per
// module, in its grid of at least 宽度 x 高度 cells (both >= 1). Cells: 1 dark pixel, 0
// otherwise.
字节矩阵类 缩放矩阵(const 字节矩阵类& 符号, int 宽度, int 高度, int 边距 = 默认边距);
// The same grid for a plan of any style, pixel by pixel: a cell is 1 when its centre lies
// inside one of the plan's shapes (样式形状表).
字节矩阵类 缩放矩阵(const 字节矩阵类& 符号, const 图片计划& 计划);
// The colours (colour words) of the plan's 宽度 x 高度 pixels, rows top first, pixel by
// pixel from the same shapes: a shape's own part colour (部位颜色) where it has one, else
// the fill's colour of the pixel or its row's dark colour; the rest the background. Frames
// and logos aside: what the painters are held against for the symbol's colours.
std::vector<int> 逐像素颜色(const 字节矩阵类& 符号, const 图片计划& 计划);

// Paints the top-left 宽度 x 高度 part of the scaled grid into a 24-bit bottom-up bitmap
// file of exactly that size, pixel by pixel (the literal painting the row painter is held
// against). A bitmap that cannot be allocated is a module fault.
std::vector<std::uint8_t> 绘制位图(const 字节网格& 网格, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                   int 背景色);

// The bitmap 绘制位图 paints from 缩放矩阵(符号, 宽度, 高度, 边距), painted by the row
// painter from the symbol and its plan: each row is computed once and repeated for the
// pixel rows of its module row.
std::vector<std::uint8_t> 绘制符号位图(const 字节矩阵类& 符号, const 图片计划& 计划);
std::vector<std::uint8_t> 绘制符号位图(const 字节矩阵类& 符号, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                       int 背景色, int 边距 = 默认边距);

}  // namespace lumetta::qr
