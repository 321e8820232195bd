// Fills of the dark modules beyond one colour and the vertical gradient: a linear
// gradient at any angle and a radial one, each through two or more colours evenly spaced.
// A fill is a colour for every pixel, laid over the symbol's rectangle of pixels.
#pragma once

#include <algorithm>
#include <array>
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
    // 色标颜色 at 色表长 places evenly from 0 to 1, which pixels take their colours from;
    // few enough that a filled picture keeps a palette.
    std::vector<int> 色表;
    // 阈[k - 1]: the least 填充量 of a point at place k or beyond (k = 1 .. 色表长 - 1),
    // rising; a point takes the place nearest to its position along the fill.
    std::vector<double> 阈;
};

// Places of the colour table: with the background, a transparent key and the parts'
// own colours a filled picture has at most 256 colours. A two-stop fill from black to
// white steps by one or two levels from place to place.
inline constexpr int 色表长 = 240;

// The geometry of 填充 over 区域 (the symbol's pixels). A plain fill has none to speak of.
填充几何 取填充几何(const 填充& 填充, const 像素矩形& 区域);

// How far the point (x, y) lies along a linear or radial fill, growing with its place: for
// a linear fill its offset from the start along the fill's line times the line's length,
// for a radial one its squared distance from the centre. 行项 is the part of row y:
// 填充量(几何, x, 填充行项(几何, y)).
inline double 填充行项(const 填充几何& 几何, double y) {
    const double dy = y - 几何.y1;
    return 几何.种类 == 填充种类::线性 ? dy * (几何.y2 - 几何.y1) : dy * dy;
}
inline double 填充量(const 填充几何& 几何, double x, double 行项) {
    const double dx = x - 几何.x1;
    return 几何.种类 == 填充种类::线性 ? dx * (几何.x2 - 几何.x1) + 行项 : dx * dx + 行项;
}

// The table place (0 .. 色表长 - 1) of a point whose 填充量 is 量.
inline int 填充位次(const 填充几何& 几何, double 量) {
    return static_cast<int>(std::upper_bound(几何.阈.begin(), 几何.阈.end(), 量) - 几何.阈.begin());
}

// The colour word at place t (0..1, clamped) of colours evenly spaced: each component
// linear between its two neighbours, rounded.
int 色标颜色(const std::vector<int>& 色标, double t);

// The table place of pixel (x, y) (its centre at x + 0.5, y + 0.5) of a linear or radial
// fill, and its colour.
inline int 填充像素位次(const 填充几何& 几何, int x, int y) {
    return 填充位次(几何, 填充量(几何, x + 0.5, 填充行项(几何, y + 0.5)));
}
inline int 填充像素色(const 填充几何& 几何, int x, int y) {
    if (几何.色表.empty()) return 几何.色标.empty() ? 0 : 几何.色标.front();  // a plain fill
    return 几何.色表[static_cast<std::size_t>(填充像素位次(几何, x, y))];
}

// The first x in (自, 至] at which 到了(x) holds (至 when none does), where 到了 is false at
// 自 and, once true, stays true up to 至: from 估计, a guess at it, checked and moved a
// pixel at a time, so that only 到了 decides. 到了 is asked only within [自, 至].
template <class 谓词>
int 首个满足(int 自, int 至, double 估计, 谓词&& 到了) {
    // The guess rounded up, without a call to ceil: it lies between two ints here.
    const int 截 = !(估计 < 至) ? 至 : !(估计 > 自 + 1) ? 自 + 1 : static_cast<int>(估计);
    int x = 截 + static_cast<int>(截 < 估计 && 截 < 至);
    // The guess is nearly always right: both sides of it are asked at once (neither answer
    // waits for the other), and the loops run only when it is not.
    const bool 此 = 到了(x), 前 = 到了(x - 1);
    if (!前 && (此 || x == 至)) return x;
    while (x > 自 + 1 && 到了(x - 1)) --x;
    while (x < 至 && !到了(x)) ++x;
    return x;
}

// Pixels [起, 止) of pixel row y of a linear or radial fill as runs of one place, left to
// right, each as long as it goes: 段(from, to, place) for each. Every pixel gets
// 填充像素位次's place. Along a row 填充量 only rises or only falls (a radial fill's falls
// up to the centre and rises after it), so a run ends where 填充量 first reaches the next
// threshold: found from the fill's geometry and checked against 填充量 itself, not by
// looking at every pixel.
template <class 段函数>
void 填充行段(const 填充几何& 几何, int y, int 起, int 止, 段函数&& 段) {
    if (起 >= 止) return;
    const double 行项 = 填充行项(几何, y + 0.5);
    const double* 阈 = 几何.阈.data();
    const int 末位 = static_cast<int>(几何.阈.size());
    const bool 线性 = 几何.种类 == 填充种类::线性;
    const double 斜率 = 几何.x2 - 几何.x1;  // of a linear fill's 填充量 along the row
    const double 逆斜率 = 1 / 斜率;
    const auto 量 = [&](int x) { return 填充量(几何, x + 0.5, 行项); };
    // Where a monotone stretch's 填充量 meets 阈值, near enough to start from.
    const auto 估计 = [&](double 阈值, bool 升) {
        if (线性) return (阈值 - 行项) * 逆斜率 + 几何.x1 - 0.5;
        const double 距 = std::sqrt(std::max(0.0, 阈值 - 行项));
        return 几何.x1 - 0.5 + (升 ? 距 : -距);
    };
    // The run being gathered: runs of one place on both sides of a radial centre join.
    int 段起 = 起, 段止 = 起, 段位 = -1;
    std::vector<std::array<int, 3>> 左段;  // a radial fill's runs left of its centre, when kept
    bool 记下 = false;
    const auto 交出 = [&](int 自, int 至, int k) {
        if (记下) 左段.push_back({自, 至, k});
        if (k == 段位 && 自 == 段止) {
            段止 = 至;
            return;
        }
        if (段位 >= 0) 段(段起, 段止, 段位);
        段起 = 自, 段止 = 至, 段位 = k;
    };
    // Pixels [自, 至), over which 填充量 rises (升) or falls.
    const auto 走 = [&](int 自, int 至, bool 升) {
        if (自 >= 至) return;
        int x = 自;
        int k = 填充位次(几何, 量(x));
        for (;;) {
            int 下 = 至;
            if (升 && k < 末位) {
                const double 阈值 = 阈[k];
                下 = 首个满足(x, 至, 估计(阈值, true), [&](int i) { return 量(i) >= 阈值; });
            } else if (!升 && k > 0) {
                const double 阈值 = 阈[k - 1];
                下 = 首个满足(x, 至, 估计(阈值, false), [&](int i) { return 量(i) < 阈值; });
            }
            交出(x, 下, k);
            if (下 >= 至) return;
            x = 下;
            const double q = 量(x);
            if (升)
                while (k < 末位 && q >= 阈[k]) ++k;
            else
                while (k > 0 && q < 阈[k - 1]) --k;
        }
    };
    if (线性) {
        走(起, 止, 斜率 >= 0);
    } else {
        // The first pixel whose centre is not left of the fill's centre.
        const double 中 = 几何.x1 - 0.5;
        const auto 右侧 = [&](int x) { return (x + 0.5) - 几何.x1 >= 0; };
        const int 中列 = 右侧(起) ? 起 : 首个满足(起, 止, 中, 右侧);
        // The centre lies on a pixel's middle or edge, so pixel x lies exactly as far from
        // it as pixel 镜 - x: right of the centre, pixels whose mirror was walked take its
        // place; the rest are walked.
        const double 镜值 = 2 * 几何.x1 - 1;
        const bool 可镜 = 镜值 == std::floor(镜值) && std::abs(镜值) < 1e9;
        const int 镜 = 可镜 ? static_cast<int>(镜值) : 0;
        const int 镜起 = std::max(中列, 镜 - 中列 + 1), 镜止 = std::min(止, 镜 - 起 + 1);
        记下 = 可镜 && 镜起 < 镜止;
        走(起, 中列, false);
        记下 = false;
        if (左段.empty()) {
            走(中列, 止, true);
        } else {
            走(中列, 镜起, true);
            for (auto 段 = 左段.rbegin(); 段 != 左段.rend(); ++段) {
                const int 自 = std::max(镜 - (*段)[1] + 1, 镜起), 至 = std::min(镜 - (*段)[0] + 1, 镜止);
                if (自 < 至) 交出(自, 至, (*段)[2]);
            }
            走(镜止, 止, true);
        }
    }
    段(段起, 段止, 段位);
}

// Pixels [起, 止) of pixel row y in 填充像素色's colours, three bytes a pixel at 行 (red
// first when 红先, else blue first).
void 填充行像素(const 填充几何& 几何, int y, int 起, int 止, std::uint8_t* 行, bool 红先);

// Whether 色标颜色 can give 颜色 at some place.
bool 色标可得(const std::vector<int>& 色标, int 颜色);

}  // namespace lumetta::qr
