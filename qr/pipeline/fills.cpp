#include "qr/pipeline/fills.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "qr/pipeline/picture_plan.h"

namespace lumetta::qr {
namespace {

int 分量(int 颜色, int 位) { return (颜色 >> 位) & 0xFF; }

}  // namespace

填充几何 取填充几何(const 填充& 填充, const 像素矩形& 区域) {
    填充几何 几何;
    几何.种类 = 填充.种类;
    几何.色标 = 填充.色标;
    const double 中x = 区域.左 + 区域.宽 / 2.0;
    const double 中y = 区域.上 + 区域.高 / 2.0;
    if (填充.种类 == 填充种类::线性) {
        // Screen coordinates run downwards, so the angle turns clockwise; the half length
        // takes the rectangle's corners to the two ends.
        const double 弧度 = 填充.角度 * std::numbers::pi / 180.0;
        const double dx = std::cos(弧度), dy = std::sin(弧度);
        const double 半长 = (区域.宽 * std::abs(dx) + 区域.高 * std::abs(dy)) / 2.0;
        几何.x1 = 中x - 半长 * dx;
        几何.y1 = 中y - 半长 * dy;
        几何.x2 = 中x + 半长 * dx;
        几何.y2 = 中y + 半长 * dy;
    } else if (填充.种类 == 填充种类::径向) {
        几何.x1 = 几何.x2 = 中x;
        几何.y1 = 几何.y2 = 中y;
        几何.半径 = std::hypot(区域.宽, 区域.高) / 2.0;
    }
    if (填充.种类 == 填充种类::纯色) return 几何;
    for (int i = 0; i < 色表长; ++i) 几何.色表.push_back(色标颜色(填充.色标, i / static_cast<double>(色表长 - 1)));
    // Place k begins halfway between places k - 1 and k, at position (k - 0.5) / (色表长 - 1):
    // along the line times its squared length, or the radius's share squared.
    const double vx = 几何.x2 - 几何.x1, vy = 几何.y2 - 几何.y1;
    const double 长方 = vx * vx + vy * vy;
    const bool 有长 = 填充.种类 == 填充种类::线性 ? 长方 > 0 : 几何.半径 > 0;
    for (int k = 1; k < 色表长; ++k) {
        const double 位置 = (k - 0.5) / (色表长 - 1);
        const double 半径 = 位置 * 几何.半径;
        几何.阈.push_back(!有长                         ? std::numeric_limits<double>::infinity()
                          : 填充.种类 == 填充种类::线性 ? 位置 * 长方
                                                        : 半径 * 半径);
    }
    return 几何;
}

int 色标颜色(const std::vector<int>& 色标, double t) {
    if (色标.empty()) return 0;
    if (色标.size() == 1) return 色标.front();
    const double 段长 = static_cast<double>(色标.size() - 1);
    const double s = std::clamp(t, 0.0, 1.0) * 段长;
    const std::size_t i = std::min(static_cast<std::size_t>(s), 色标.size() - 2);
    const double u = s - static_cast<double>(i);
    int 颜色 = 0;
    for (const int 位 : {0, 8, 16}) {
        const int a = 分量(色标[i], 位), b = 分量(色标[i + 1], 位);
        颜色 |= static_cast<int>(a + u * (b - a) + 0.5) << 位;  // rounded: the value is never negative
    }
    return 颜色;
}

void 填充行像素(const 填充几何& 几何, int y, int 起, int 止, std::uint8_t* 行, bool 红先) {
    填充行段(几何, y, 起, 止, [&](int 自, int 至, int 位次) {
        const int 颜色 = 几何.色表[static_cast<std::size_t>(位次)];
        const std::uint8_t 首 = static_cast<std::uint8_t>(红先 ? 颜色 : 颜色 >> 16);
        const std::uint8_t 中 = static_cast<std::uint8_t>(颜色 >> 8);
        const std::uint8_t 尾 = static_cast<std::uint8_t>(红先 ? 颜色 >> 16 : 颜色);
        for (std::uint8_t* p = 行 + 3 * static_cast<std::ptrdiff_t>(自 - 起); 自 < 至; ++自, p += 3) {
            p[0] = 首;
            p[1] = 中;
            p[2] = 尾;
        }
    });
}

bool 色标可得(const std::vector<int>& 色标, int 颜色) {
    if (色标.size() == 1) return (色标.front() & 0xFFFFFF) == (颜色 & 0xFFFFFF);
    // On each segment, the places where every component rounds to 颜色's must meet.
    for (std::size_t i = 0; i + 1 < 色标.size(); ++i) {
        double 起 = 0, 止 = 1;
        for (const int 位 : {0, 8, 16}) {
            const double a = 分量(色标[i], 位), b = 分量(色标[i + 1], 位), c = 分量(颜色, 位);
            if (a == b) {
                if (std::abs(a - c) > 0.5) 起 = 2;
                continue;
            }
            double p = (c - 0.5 - a) / (b - a), q = (c + 0.5 - a) / (b - a);
            if (p > q) std::swap(p, q);
            起 = std::max(起, p);
            止 = std::min(止, q);
        }
        if (起 <= 止) return true;
    }
    return false;
}

}  // namespace lumetta::qr
