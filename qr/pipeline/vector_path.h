// The vector path: a picture plan and its symbol as rectangles of dark pixels, for SVG and
// the other vector outputs.
#pragma once

#include <vector>

#include "qr/core/byte_matrix.h"
#include "qr/pipeline/module_shapes.h"
#include "qr/pipeline/picture_plan.h"

namespace lumetta::qr {

// The dark modules of 符号 (cells holding 1) in the picture 计划 describes, each drawn as
// its look (模块矩形) and cut to the picture, without the modules the plan clears: the dark runs of each module row,
// and over a band of rows with the same runs one rectangle per run, so the shapes are exactly the row painter's dark
// pixels. Band by band from the top, left to right within a band.
std::vector<像素矩形> 深色矩形表(const 图片计划& 计划, const 字节矩阵类& 符号);

// The dark modules of the parts in colours of their own (计划.部位色), one group a colour in
// order of first appearance, and the rest of the dark modules: with 深色矩形表's
// rectangles, the same pixels in one path per colour.
struct 着色矩形组 {
    int 颜色 = 0;
    std::vector<像素矩形> 矩形;
};
struct 分色矩形 {
    std::vector<像素矩形> 其余;  // in the row's dark colour (or the fill)
    std::vector<着色矩形组> 部位;
};
分色矩形 分色矩形表(const 图片计划& 计划, const 字节矩阵类& 符号);
// A styled plan's shapes (样式形状表) that reach into the picture, exact: the row
// painter's dark pixels are the pixels whose centres they hold.
std::vector<深色形状> 深色形状表(const 图片计划& 计划, const 字节矩阵类& 符号);
// 深色形状表's shapes split by colour: the parts in colours of their own (部位颜色), one
// group a colour in order of first appearance, and the rest in the dark colour (or the fill).
struct 着色形状组 {
    int 颜色 = 0;
    std::vector<深色形状> 形状;
};
struct 分色形状 {
    std::vector<深色形状> 其余;
    std::vector<着色形状组> 部位;
};
分色形状 分色形状表(const 图片计划& 计划, const 字节矩阵类& 符号);

}  // namespace lumetta::qr
