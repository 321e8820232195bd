// Fills of the dark modules beyond one colour and the vertical gradient: a linear
// gradient at any angle and a radial one, each through two or more colours evenly spaced.
// A fill is a colour for every pixel, laid over the symbol's rectangle of pixels.
#pragma once

#include <vector>

namespace lumetta::qr {

struct 像素矩形;

enum class 填充种类 {
    纯色,  // the dark colour (or the vertical gradient) as the drawing options say
    线性,  // along a line at 角度 across the symbol
    径向,  // from the symbol's centre outwards
};

// A fill: its kind, for a linear one the angle in degrees (0 runs left to right, 90 top
// to bottom, 45 from the top-left corner to the bottom-right one), and its colours
// (colour words), the first at the start (the centre of a radial fill), the last at the
// end, the others evenly between.
struct 填充 {
    填充种类 种类 = 填充种类::纯色;
    double 角度 = 0;
    std::vector<int> 色标;
    friend bool operator==(const 填充&, const 填充&) = default;
};

// Where a fill lies in a picture's pixels: a linear fill runs from (x1, y1), its first
// colour, to (x2, y2), its last, across the rectangle so that its corners reach the ends;
// a radial fill runs from the centre (x1, y1) to the radius 半径, the rectangle's half
// diagonal. Beyond the ends the end colours go on. Vector pictures draw the same geometry.
struct 填充几何 {
    填充种类 种类 = 填充种类::纯色;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double 半径 = 0;
    std::vector<int> 色标;
};

// The geometry of 填充 over 区域 (the symbol's pixels). A plain fill has none to speak of.
填充几何 取填充几何(const 填充& 填充, const 像素矩形& 区域);

// The place 0..1 of the point (x, y) along the fill.
double 填充位置(const 填充几何& 几何, double x, double y);

// The colour word at place t (0..1, clamped) of colours evenly spaced: each component
// linear between its two neighbours, rounded.
int 色标颜色(const std::vector<int>& 色标, double t);

// The colour of pixel (x, y) (its centre at x + 0.5, y + 0.5).
inline int 填充像素色(const 填充几何& 几何, int x, int y) {
    return 色标颜色(几何.色标, 填充位置(几何, x + 0.5, y + 0.5));
}

// Whether 色标颜色 can give 颜色 at some place.
bool 色标可得(const std::vector<int>& 色标, int 颜色);

}  // namespace lumetta::qr
