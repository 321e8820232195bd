#include "qr/pipeline/frame.h"

#include <algorithm>
#include <cmath>

namespace lumetta::qr {
namespace {

// The pixels of row y whose centres lie inside rectangle r with corners of radius 半径.
像素区段 圆角矩形行(const 像素矩形& r, int 半径, int y) {
    const double 中 = y + 0.5;
    if (中 < r.上 || 中 > r.上 + r.高) return {};
    double dy = 0;
    if (中 < r.上 + 半径)
        dy = r.上 + 半径 - 中;
    else if (中 > r.上 + r.高 - 半径)
        dy = 中 - (r.上 + r.高 - 半径);
    if (dy <= 0) return {r.左, r.左 + r.宽};
    const double dx = std::sqrt(std::max(0.0, 1.0 * 半径 * 半径 - dy * dy));
    // Centres x + 0.5 within [左 + 半径 - dx, 右 - 半径 + dx].
    const int 起 = static_cast<int>(std::ceil(r.左 + 半径 - dx - 0.5));
    const int 止 = static_cast<int>(std::floor(r.左 + r.宽 - 半径 + dx - 0.5)) + 1;
    return 起 < 止 ? 像素区段{起, 止} : 像素区段{};
}

}  // namespace

画框几何 计算画框几何(const 画框样式& 样式, int 代码宽, int 代码高) {
    画框几何 g;
    g.形状 = 样式.形状;
    if (样式.形状 == 画框形状::无) {
        g.宽 = 代码宽;
        g.高 = 代码高;
        g.代码 = g.窗口 = {0, 0, 代码宽, 代码高};
        return g;
    }
    const int u = std::max(1, std::min(代码宽, 代码高) / 40);
    g.单位 = g.线宽 = g.间隙 = u;
    const int 字高 = std::max(8, 代码宽 / 9);
    g.带高 = 样式.有文字 ? 字高 + 2 * u : u;
    if (样式.形状 == 画框形状::圆角) {
        g.外圆角 = 3 * u;
        g.内圆角 = 2 * u;
    }
    g.宽 = 代码宽 + 2 * (g.间隙 + g.线宽);
    g.高 = 代码高 + 2 * g.间隙 + g.线宽 + g.带高;
    const int 窗口上 = 样式.文字在上 ? g.带高 : g.线宽;
    g.窗口 = {g.线宽, 窗口上, 代码宽 + 2 * g.间隙, 代码高 + 2 * g.间隙};
    g.代码 = {g.线宽 + g.间隙, 窗口上 + g.间隙, 代码宽, 代码高};
    if (样式.有文字) {
        const int 左 = std::max(2 * u, g.外圆角);
        const int 带上 = 样式.文字在上 ? 0 : g.高 - g.带高;
        g.文字框 = {左, 带上 + u, std::max(1, g.宽 - 2 * 左), 字高};
    }
    return g;
}

int 画框行段(const 画框几何& 几何, int y, 像素区段 (&段)[2]) {
    if (几何.形状 == 画框形状::无) return 0;
    const 像素区段 外 = 圆角矩形行({0, 0, 几何.宽, 几何.高}, 几何.外圆角, y);
    if (外.起 >= 外.止) return 0;
    const 像素区段 内 = 圆角矩形行(几何.窗口, 几何.内圆角, y);
    if (内.起 >= 内.止) {
        段[0] = 外;
        return 1;
    }
    int n = 0;
    if (外.起 < 内.起) 段[n++] = {外.起, std::min(内.起, 外.止)};
    if (内.止 < 外.止) 段[n++] = {std::max(内.止, 外.起), 外.止};
    return n;
}

}  // namespace lumetta::qr
