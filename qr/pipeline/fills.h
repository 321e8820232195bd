// Fills of the dark modules beyond one colour and the vertical gradient: a linear
// gradient at any angle and a radial one, each through two or more colours evenly spaced.
// A fill is a colour for every pixel, laid over the symbol's rectangle of pixels.
#pragma once

#include <cmath>
#include <cstdint>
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
    // 色标颜色 at 色表长 places evenly from 0 to 1, which pixels take their colours from:
    // a step of the table moves a component by less than one.
    std::vector<int> 色表;
};

inline constexpr int 色表长 = 4096;

// The geometry of 填充 over 区域 (the symbol's pixels). A plain fill has none to speak of.
填充几何 取填充几何(const 填充& 填充, const 像素矩形& 区域);

// The place 0..1 of the point (x, y) along the fill.
inline double 填充位置(const 填充几何& 几何, double x, double y) {
    double t = 0;
    if (几何.种类 == 填充种类::线性) {
        const double vx = 几何.x2 - 几何.x1, vy = 几何.y2 - 几何.y1;
        const double 长方 = vx * vx + vy * vy;
        t = 长方 > 0 ? ((x - 几何.x1) * vx + (y - 几何.y1) * vy) / 长方 : 0;
    } else if (几何.种类 == 填充种类::径向) {
        const double dx = x - 几何.x1, dy = y - 几何.y1;
        t = 几何.半径 > 0 ? std::sqrt(dx * dx + dy * dy) / 几何.半径 : 0;
    }
    return t < 0 ? 0 : t > 1 ? 1 : t;
}

// The colour word at place t (0..1, clamped) of colours evenly spaced: each component
// linear between its two neighbours, rounded.
int 色标颜色(const std::vector<int>& 色标, double t);

// The colour of pixel (x, y) (its centre at x + 0.5, y + 0.5), from the table.
inline int 填充像素色(const 填充几何& 几何, int x, int y) {
    const double t = 填充位置(几何, x + 0.5, y + 0.5);
    if (几何.色表.size() != static_cast<std::size_t>(色表长)) return 色标颜色(几何.色标, t);
    return 几何.色表[static_cast<std::size_t>(t * (色表长 - 1) + 0.5)];
}

// Pixels [起, 止) of pixel row y in 填充像素色's colours, three bytes a pixel at 行 (red
// first when 红先, else blue first): the same arithmetic with the row's terms worked out once.
void 填充行像素(const 填充几何& 几何, int y, int 起, int 止, std::uint8_t* 行, bool 红先);

// Whether 色标颜色 can give 颜色 at some place.
bool 色标可得(const std::vector<int>& 色标, int 颜色);

}  // namespace lumetta::qr
