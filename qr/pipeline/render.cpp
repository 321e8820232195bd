#include "qr/pipeline/render.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "qr/core/bitmap_file.h"
#include "qr/core/error.h"

namespace lumetta::qr {
namespace {

// A dark colour component for the gradient, clamped to [0, 255 + 高度] before the row
// arithmetic: beyond those bounds every row paints as at the nearest bound (0, or 255
// after 合成颜色 clamps), and inside them "component - row" cannot overflow.
int 渐变分量(int 分量, int 高度) {
    const long long 上限 = std::min<long long>(255LL + 高度, std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp<long long>(分量, 0, 上限));
}

}  // namespace

符号布局 计算符号布局(int 符号宽, int 符号高, int 宽度, int 高度) {
    const int qw = 符号宽 + 4;  // two quiet modules on every side
    const int qh = 符号高 + 4;
    const int ow = 宽度 > qw ? 宽度 : qw;
    const int oh = 高度 > qh ? 高度 : qh;
    const double rw = static_cast<double>(ow) / qw;
    const double rh = static_cast<double>(oh) / qh;
    // The smaller ratio; within 1e-7 of each other the height ratio wins.
    const int k = static_cast<int>(rw - rh < -1e-7 ? rw : rh);
    return {ow, oh, k, (ow - 符号宽 * k) / 2, (oh - 符号高 * k) / 2};
}

int 深色行颜色(bool 渐变, int 红, int 绿, int 蓝, int 行, int 高度) {
    if (红 == 0 && 绿 == 0 && 蓝 == 0) return 0;
    if (!渐变) return 合成颜色(红, 绿, 蓝);
    return 合成颜色(static_cast<int>(渐变分量(红, 高度) - 行 / 4.0), static_cast<int>(渐变分量(绿, 高度) - 行 / 2.0),
                    渐变分量(蓝, 高度) - 行);
}

字节矩阵类 缩放矩阵(const 字节矩阵类& 符号, int 宽度, int 高度) {
    const int iw = 符号.取宽度();
    const int ih = 符号.取高度();
    const 符号布局 布局 = 计算符号布局(iw, ih, 宽度, 高度);
    const int ow = 布局.网格宽;
    const int oh = 布局.网格高;
    const int k = 布局.模块像素;
    const int 左 = 布局.左;
    const int 上 = 布局.上;

    字节矩阵类 输出;
    try {
        输出.置尺寸(ow, oh);
    } catch (const std::bad_alloc&) {
        报告异常("二维码模块", "缩放矩阵",
                 "内存不足，无法分配" + std::to_string(ow) + "×" + std::to_string(oh) + "的矩阵");
    }
    const 字节网格& 源 = 符号.数组();
    std::uint8_t* 目标 = 输出.数据();
    for (int y = 0; y < ih; ++y) {
        for (int x = 0; x < iw; ++x) {
            if (源(y, x) != 1) continue;  // light and unset modules stay 0
            for (int dy = 0; dy < k; ++dy) {
                std::uint8_t* 行 = 目标 + static_cast<std::size_t>(上 + y * k + dy) * ow + 左 + x * k;
                std::memset(行, 1, static_cast<std::size_t>(k));
            }
        }
    }
    return 输出;
}

std::vector<std::uint8_t> 绘制位图(const 字节网格& 网格, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                   int 背景色) {
    const std::size_t 行宽 = 位图行宽(宽度);
    const std::size_t 文件大小 = 位图头长度 + 行宽 * static_cast<std::size_t>(高度);
    if (网格.行数 < 高度 || 网格.列数 < 宽度) throw std::out_of_range("绘制位图: 网格小于位图");

    std::vector<std::uint8_t> 文件;
    try {
        文件.assign(文件大小, 0);
    } catch (const std::bad_alloc&) {
        报告异常("二维码模块", "绘制位图",
                 "内存不足，无法分配" + std::to_string(宽度) + "×" + std::to_string(高度) + "的位图");
    } catch (const std::length_error&) {
        报告异常("二维码模块", "绘制位图",
                 "内存不足，无法分配" + std::to_string(宽度) + "×" + std::to_string(高度) + "的位图");
    }
    std::uint8_t* 头 = 文件.data();
    写位图头(头, 宽度, 高度);

    auto 写像素 = [](std::uint8_t* p, int 颜色) {
        p[0] = static_cast<std::uint8_t>(颜色 >> 16);  // blue
        p[1] = static_cast<std::uint8_t>(颜色 >> 8);   // green
        p[2] = static_cast<std::uint8_t>(颜色);        // red
    };
    for (int r = 1; r <= 高度; ++r) {
        const int 前景 = 深色行颜色(渐变, 红, 绿, 蓝, r, 高度);
        std::uint8_t* 行 = 头 + 位图头长度 + static_cast<std::size_t>(高度 - r) * 行宽;
        const std::uint8_t* 格 = &网格.格[static_cast<std::size_t>(r - 1) * 网格.列数];
        for (int c = 0; c < 宽度; ++c) 写像素(行 + 3 * c, 格[c] == 1 ? 前景 : 背景色);
    }
    return 文件;
}

}  // namespace lumetta::qr
