#include "qr/pipeline/module_shapes.h"

#include <algorithm>
#include <cmath>

namespace lumetta::qr {
namespace {

double 平方(double v) { return v * v; }

// The left and right edges of 形 along the line at height y, which lies within its rows.
std::pair<double, double> 行边(const 圆角矩形& 形, double y) {
    const auto 缩进 = [&](double r) {
        double 距 = 0;  // how far the corner's circle lies above or below the line
        if (y < 形.上 + r)
            距 = 形.上 + r - y;
        else if (y >= 形.下 - r)
            距 = y - (形.下 - r);
        else
            return 0.0;
        return r - std::sqrt(std::max(0.0, 平方(r) - 平方(距)));
    };
    const bool 上半 = y < (形.上 + 形.下) / 2;
    return {形.左 + 缩进(上半 ? 形.半径[0] : 形.半径[3]), 形.右 - 缩进(上半 ? 形.半径[1] : 形.半径[2])};
}

// The pixels [起, 止) of pixel row y whose centres 形 holds, by the edges and then made
// exact by 含点 at the ends (a row of a rounded rectangle holds one run).
std::pair<int, int> 像素段(const 圆角矩形& 形, int y) {
    const double 中 = y + 0.5;
    if (中 < 形.上 || 中 >= 形.下) return {0, 0};
    const auto [左, 右] = 行边(形, 中);
    // A pixel wider on each side than the edges say: the square root may put an edge a
    // hair past a centre that lies on the circle, and 含点 decides.
    int 起 = static_cast<int>(std::ceil(左 - 0.5)) - 1;
    int 止 = static_cast<int>(std::ceil(右 - 0.5)) + 1;
    const auto 含 = [&](int x) { return 含点(形, x + 0.5, 中); };
    while (起 < 止 && !含(起)) ++起;
    while (起 < 止 && !含(止 - 1)) --止;
    if (起 >= 止) return {0, 0};
    while (含(起 - 1)) --起;
    while (含(止)) ++止;
    return {起, 止};
}

// A square ring of 边 modules at module (x, y) and its centre of 心边 modules, in the
// finder's shapes: the ring's hole follows its outline one module in.
void 加定位图(std::vector<深色形状>& 表, const 绘制样式& 样, int k, int 原左, int 原上, int x, int y, int 边,
              int 心边) {
    const auto 方框 = [&](int mx, int my, int n, double 内缩) {
        return 圆角矩形{
            原左 + mx * k + 内缩, 原上 + my * k + 内缩, 原左 + (mx + n) * k - 内缩, 原上 + (my + n) * k - 内缩, {}};
    };
    深色形状 环{方框(x, y, 边, 0), true, 方框(x, y, 边, k), 模块部位::定位框};
    double 外径 = 0;
    if (样.定位框 == 定位框形状::圆角) 外径 = (边 + 1) / 4.0 * k;
    if (样.定位框 == 定位框形状::圆形) 外径 = 边 / 2.0 * k;
    环.外.半径.fill(外径);
    环.孔.半径.fill(std::max(外径 - k, 0.0));
    表.push_back(环);
    const int 心距 = (边 - 心边) / 2;
    深色形状 心{方框(x + 心距, y + 心距, 心边, 0), false, {}, 模块部位::定位心};
    if (样.定位心 == 定位心形状::圆角) 心.外.半径.fill(心边 / 4.0 * k);
    if (样.定位心 == 定位心形状::圆点) 心.外.半径.fill(心边 / 2.0 * k);
    表.push_back(心);
}

}  // namespace

bool 含点(const 圆角矩形& 形, double x, double y) {
    if (x < 形.左 || x >= 形.右 || y < 形.上 || y >= 形.下) return false;
    const auto 角内 = [&](double cx, double cy, double r) { return 平方(x - cx) + 平方(y - cy) <= 平方(r); };
    const auto& r = 形.半径;
    if (x < 形.左 + r[0] && y < 形.上 + r[0]) return 角内(形.左 + r[0], 形.上 + r[0], r[0]);
    if (x >= 形.右 - r[1] && y < 形.上 + r[1]) return 角内(形.右 - r[1], 形.上 + r[1], r[1]);
    if (x >= 形.右 - r[2] && y >= 形.下 - r[2]) return 角内(形.右 - r[2], 形.下 - r[2], r[2]);
    if (x < 形.左 + r[3] && y >= 形.下 - r[3]) return 角内(形.左 + r[3], 形.下 - r[3], r[3]);
    return true;
}

bool 含点(const 深色形状& 形, double x, double y) { return 含点(形.外, x, y) && !(形.有孔 && 含点(形.孔, x, y)); }

void 形状行段(const 深色形状& 形, int y, int 宽度, std::vector<深色段>& 段) {
    const auto 加 = [&](int 起, int 止) {
        起 = std::max(起, 0);
        止 = std::min(止, 宽度);
        if (起 < 止) 段.push_back({起, 止, 形.部位});
    };
    const auto [起, 止] = 像素段(形.外, y);
    if (起 >= 止) return;
    if (形.有孔) {
        const auto [孔起, 孔止] = 像素段(形.孔, y);
        if (孔起 < 孔止) {
            加(起, 孔起);
            加(孔止, 止);
            return;
        }
    }
    加(起, 止);
}

std::vector<深色形状> 样式形状表(const 图片计划& 计划, const 字节矩阵类& 符号) {
    const 绘制样式& 样 = 计划.选项().样式;
    const int k = 计划.模块像素();
    const int 原左 = 计划.符号矩形().左;
    const int 原上 = 计划.符号矩形().上;
    const int iw = std::min(计划.符号宽(), 符号.取宽度());
    const int ih = std::min(计划.符号高(), 符号.取高度());
    const 字节网格& 格 = 符号.数组();
    // A square symbol of a QR code's or a Micro QR symbol's side has function patterns.
    const 符号部位 部位(iw == ih ? iw : 0, 微型边长(iw));
    const auto 整形 = [&](int x, int y) {
        const 模块部位 p = 部位.部位(x, y);
        return p == 模块部位::定位框 || p == 模块部位::定位心 || (样.对齐随定位 && p == 模块部位::对齐);
    };
    // Dark modules drawn in the module shape; anything outside the symbol, and what the
    // plan clears around a logo, is light.
    const auto 模块 = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < iw && y < ih && 格(y, x) == 1 && !计划.清除(x, y) && !整形(x, y);
    };

    std::vector<深色形状> 表;
    表.reserve(static_cast<std::size_t>(iw) * static_cast<std::size_t>(ih) / 2 + 16);  // about half are dark
    for (const 模块点& f : 部位.定位图()) 加定位图(表, 样, k, 原左, 原上, f.x, f.y, 7, 3);
    if (样.对齐随定位)
        for (const 模块点& c : 部位.对齐图())
            if (!计划.清除(c.x, c.y)) 加定位图(表, 样, k, 原左, 原上, c.x - 2, c.y - 2, 5, 1);  // not one a logo clears

    const int 比例 = 样.模块 == 模块形状::连接 ? 100 : 样.模块比例;
    // The side in 1/256 pixel: every place and radius is then a short binary fraction,
    // so 含点's arithmetic is exact and a shape moved by whole pixels holds the same
    // pixels (the row painter's tables of runs rely on it).
    const double 边 = std::round(k * 比例 * 256.0 / 100.0) / 256;
    const double 缩 = (k - 边) / 2;
    // Modules x0 .. x1 - 1 of rows y0 .. y1 - 1 less the inset, corners of radius r.
    const auto 框 = [&](int x0, int y0, int x1, int y1, double r) {
        表.push_back({{原左 + x0 * k + 缩, 原上 + y0 * k + 缩, 原左 + x1 * k - 缩, 原上 + y1 * k - 缩, {r, r, r, r}},
                      false,
                      {},
                      部位.部位(x0, y0)});
    };
    switch (样.模块) {
        case 模块形状::方形:
        case 模块形状::圆点:
        case 模块形状::圆角: {
            const double r = 样.模块 == 模块形状::方形 ? 0 : 样.模块 == 模块形状::圆点 ? 边 / 2 : 边 / 4;
            for (int y = 0; y < ih; ++y)
                for (int x = 0; x < iw; ++x)
                    if (模块(x, y)) 框(x, y, x + 1, y + 1, r);
            break;
        }
        case 模块形状::连接: {
            // A corner is rounded where neither module beside it on that corner is dark.
            const double r = k / 2.0;
            for (int y = 0; y < ih; ++y)
                for (int x = 0; x < iw; ++x) {
                    if (!模块(x, y)) continue;
                    const bool 上 = 模块(x, y - 1), 下 = 模块(x, y + 1), 左 = 模块(x - 1, y), 右 = 模块(x + 1, y);
                    框(x, y, x + 1, y + 1, 0);
                    表.back().外.半径 = {!上 && !左 ? r : 0, !上 && !右 ? r : 0, !下 && !右 ? r : 0,
                                         !下 && !左 ? r : 0};
                }
            break;
        }
        case 模块形状::横条:
            for (int y = 0; y < ih; ++y)
                for (int x = 0; x < iw;) {
                    if (!模块(x, y)) {
                        ++x;
                        continue;
                    }
                    const int 起 = x;
                    while (模块(x, y)) ++x;
                    框(起, y, x, y + 1, 边 / 2);
                }
            break;
        case 模块形状::竖条:
            for (int x = 0; x < iw; ++x)
                for (int y = 0; y < ih;) {
                    if (!模块(x, y)) {
                        ++y;
                        continue;
                    }
                    const int 起 = y;
                    while (模块(x, y)) ++y;
                    框(x, 起, x + 1, y, 边 / 2);
                }
            break;
    }
    return 表;
}

std::vector<std::vector<int>> 按模块行(const 图片计划& 计划, const std::vector<深色形状>& 形状) {
    const int k = 计划.模块像素();
    const int 原上 = 计划.符号矩形().上;
    const int 行数 = 计划.符号高();
    std::vector<std::vector<int>> 行表(static_cast<std::size_t>(std::max(行数, 0)));
    for (std::size_t i = 0; i < 形状.size(); ++i) {
        const 圆角矩形& 外 = 形状[i].外;
        const int 首 = std::max(static_cast<int>(std::floor((外.上 - 原上) / k)), 0);
        const int 末 = std::min(static_cast<int>(std::ceil((外.下 - 原上) / k)), 行数);
        for (int m = 首; m < 末; ++m) 行表[static_cast<std::size_t>(m)].push_back(static_cast<int>(i));
    }
    const auto 左先 = [&](int a, int b) {
        return 形状[static_cast<std::size_t>(a)].外.左 < 形状[static_cast<std::size_t>(b)].外.左;
    };
    for (std::vector<int>& 行 : 行表)  // most rows come in order already
        if (!std::is_sorted(行.begin(), 行.end(), 左先)) std::sort(行.begin(), 行.end(), 左先);
    return 行表;
}

}  // namespace lumetta::qr
