// The shapes a styled picture's dark modules are drawn as: rectangles with rounded corners
// (a square, a dot, a pill, a finder's ring with its hole), in the picture plan's grid
// pixels. Every painter draws them by one rule: a pixel is dark when its centre lies
// inside a shape (and outside its hole), without antialiasing, so that the raster
// formats, their palettes and the vector outlines show the same shapes.
#pragma once

#include <array>
#include <vector>

#include "qr/core/byte_matrix.h"
#include "qr/pipeline/picture_plan.h"
#include "qr/pipeline/symbol_parts.h"

namespace lumetta::qr {

// A rectangle [左, 右) x [上, 下) whose corners are quarter circles of 半径 (top-left,
// top-right, bottom-right, bottom-left; 0 a sharp corner; each at most half the side).
struct 圆角矩形 {
    double 左 = 0, 上 = 0, 右 = 0, 下 = 0;
    std::array<double, 4> 半径{};
    friend bool operator==(const 圆角矩形&, const 圆角矩形&) = default;
};

// One dark shape: 外 less 孔 when 有孔 (a ring), of a part of the symbol.
struct 深色形状 {
    圆角矩形 外;
    bool 有孔 = false;
    圆角矩形 孔;
    模块部位 部位 = 模块部位::数据;
};

// Whether the point (x, y) lies inside: 左 <= x < 右, 上 <= y < 下, and within the
// quarter circle in a rounded corner.
bool 含点(const 圆角矩形& 形, double x, double y);
bool 含点(const 深色形状& 形, double x, double y);

// A run of dark pixels [起, 止) along a pixel row, of one part.
struct 深色段 {
    int 起 = 0, 止 = 0;
    模块部位 部位 = 模块部位::数据;
};

// Appends the pixels of pixel row y whose centres lie inside 形 to 段 (at most two runs:
// a ring's two sides), cut to [0, 宽度).
void 形状行段(const 深色形状& 形, int y, int 宽度, std::vector<深色段>& 段);

// The shapes of 符号's dark modules (cells holding 1) drawn in 计划's style: each module in
// the module shape (runs joined for bars, neighbours joined for 连接), the finders as whole
// rings and centres, the alignment patterns as small finders or as modules. A plain
// style gives one square per dark module. Grid pixels, as 模块矩形.
std::vector<深色形状> 样式形状表(const 图片计划& 计划, const 字节矩阵类& 符号);

// The shapes of each module row (0 .. 符号高 - 1), indexes into 形状 ordered by left edge:
// every shape is listed in every module row it reaches.
std::vector<std::vector<int>> 按模块行(const 图片计划& 计划, const std::vector<深色形状>& 形状);

}  // namespace lumetta::qr
