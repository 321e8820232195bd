#include "qr/pipeline/knockout.h"

#include <algorithm>
#include <cmath>

namespace lumetta::qr {
namespace {

// Division rounding toward minus infinity and toward plus infinity (k > 0).
long long 向下除(long long a, long long k) { return a >= 0 ? a / k : -((-a + k - 1) / k); }
long long 向上除(long long a, long long k) { return -向下除(-a, k); }

}  // namespace

模块范围 所碰模块(int 左, int 上, int k, int 符号宽, int 符号高, int 区左, int 区上, int 区宽, int 区高) {
    if (k <= 0 || 区宽 <= 0 || 区高 <= 0) return {};
    // Module x covers [左 + x k, 左 + (x + 1) k): it meets [区左, 区左 + 区宽) when
    // x >= floor((区左 - 左) / k) and x < ceil((区左 + 区宽 - 左) / k).
    const auto 范围 = [k](long long 起, long long 长, long long 原点, int 数) {
        const long long 首 = std::clamp<long long>(向下除(起 - 原点, k), 0, 数);
        const long long 末 = std::clamp<long long>(向上除(起 + 长 - 原点, k), 0, 数);
        return std::pair<int, int>(static_cast<int>(首), static_cast<int>(末));
    };
    const auto [列起, 列止] = 范围(区左, 区宽, 左, 符号宽);
    const auto [行起, 行止] = 范围(区上, 区高, 上, 符号高);
    return {列起, 列止, 行起, 行止};
}

int 底板圆角(int 区宽, int 区高) { return std::min(区宽, 区高) / 6; }

像素区间 底板行段(底板形状 形状, int 区左, int 区上, int 区宽, int 区高, int y) {
    if (形状 == 底板形状::无 || y < 区上 || y >= 区上 + 区高 || 区宽 <= 0) return {0, 0};
    if (形状 == 底板形状::方形) return {区左, 区左 + 区宽};
    const int r = 底板圆角(区宽, 区高);
    // The distance of the pixel row's centre into the corner band, from its outer edge.
    const double 中 = y + 0.5;
    const double 入 = std::min(中 - 区上, 区上 + 区高 - 中);
    if (r == 0 || 入 >= r) return {区左, 区左 + 区宽};
    const double dy = r - 入;
    const double 内缩 = r - std::sqrt(std::max(0.0, double(r) * r - dy * dy));
    // A pixel is covered when its centre x + 0.5 lies at or past the cut.
    const int 缩 = static_cast<int>(std::ceil(内缩 - 0.5));
    return {区左 + 缩, 区左 + 区宽 - 缩};
}

标志图 缩放标志(const 标志源& 源, int 宽, int 高) {
    标志图 目标{宽, 高, std::vector<std::uint8_t>(static_cast<std::size_t>(宽) * 高 * 4, 0)};
    if (源.宽 <= 0 || 源.高 <= 0 || 源.像素 == nullptr || 宽 <= 0 || 高 <= 0) return 目标;
    // Each target pixel covers [x sw / 宽, (x + 1) sw / 宽) of the source's columns, and the
    // same for rows: every source pixel adds its colour (times alpha) and alpha, weighted by
    // how much of it lies inside. A target larger than the source thus repeats each source
    // pixel over the targets it covers, mixing two only where it ends inside one.
    const double 列比 = static_cast<double>(源.宽) / 宽;
    const double 行比 = static_cast<double>(源.高) / 高;
    struct 权 {
        int 起 = 0;
        std::vector<double> 重;
    };
    const auto 权表 = [](int 目数, int 源数, double 比) {
        std::vector<权> 表(static_cast<std::size_t>(目数));
        for (int i = 0; i < 目数; ++i) {
            const double a = i * 比, b = (i + 1) * 比;
            const int 起 = static_cast<int>(std::floor(a));
            const int 止 = std::min(源数, static_cast<int>(std::ceil(b)));
            权& w = 表[static_cast<std::size_t>(i)];
            w.起 = 起;
            for (int s = 起; s < 止; ++s) w.重.push_back(std::min<double>(b, s + 1) - std::max<double>(a, s));
        }
        return 表;
    };
    const std::vector<权> 列权 = 权表(宽, 源.宽, 列比);
    const std::vector<权> 行权 = 权表(高, 源.高, 行比);
    std::vector<double> 累(static_cast<std::size_t>(宽) * 4);
    for (int y = 0; y < 高; ++y) {
        std::fill(累.begin(), 累.end(), 0.0);
        double 行总 = 0;
        const 权& wy = 行权[static_cast<std::size_t>(y)];
        for (std::size_t j = 0; j < wy.重.size(); ++j) {
            const std::uint8_t* 源行 = 源.像素 + static_cast<std::size_t>(wy.起 + static_cast<int>(j)) * 源.宽 * 4;
            行总 += wy.重[j];
            for (int x = 0; x < 宽; ++x) {
                const 权& wx = 列权[static_cast<std::size_t>(x)];
                double* 和 = &累[static_cast<std::size_t>(x) * 4];
                for (std::size_t i = 0; i < wx.重.size(); ++i) {
                    const std::uint8_t* p = 源行 + static_cast<std::size_t>(wx.起 + static_cast<int>(i)) * 4;
                    const double w = wx.重[i] * wy.重[j];
                    const double a = p[3] * w;
                    和[0] += p[0] * a;
                    和[1] += p[1] * a;
                    和[2] += p[2] * a;
                    和[3] += a;
                }
            }
        }
        std::uint8_t* 目行 = 目标.像素.data() + static_cast<std::size_t>(y) * 宽 * 4;
        for (int x = 0; x < 宽; ++x) {
            double 列总 = 0;
            for (const double w : 列权[static_cast<std::size_t>(x)].重) 列总 += w;
            const double 面积 = 列总 * 行总;
            const double* 和 = &累[static_cast<std::size_t>(x) * 4];
            // Premultiplied: colour x alpha / 255 over the area, alpha over the area.
            for (int c = 0; c < 3; ++c)
                目行[4 * x + c] = static_cast<std::uint8_t>(std::lround(std::clamp(和[c] / 255.0 / 面积, 0.0, 255.0)));
            目行[4 * x + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(和[3] / 面积, 0.0, 255.0)));
        }
    }
    return 目标;
}

void 叠加标志行(const 标志图& 预乘, int 行, std::uint8_t* 目标, int 左, int 宽度, bool 蓝在前) {
    if (行 < 0 || 行 >= 预乘.高) return;
    const std::uint8_t* 源 = 预乘.像素.data() + static_cast<std::size_t>(行) * 预乘.宽 * 4;
    const int 起 = std::max(0, -左);
    const int 止 = std::min(预乘.宽, 宽度 - 左);
    const int 红 = 蓝在前 ? 2 : 0;
    const int 蓝 = 2 - 红;
    for (int x = 起; x < 止; ++x) {
        const std::uint8_t* p = 源 + 4 * x;
        const unsigned 透 = 255u - p[3];
        std::uint8_t* q = 目标 + 3 * static_cast<std::size_t>(左 + x);
        // source over: premultiplied colour + destination x (1 - alpha)
        q[红] = static_cast<std::uint8_t>(p[0] + (q[红] * 透 + 127) / 255);
        q[1] = static_cast<std::uint8_t>(p[1] + (q[1] * 透 + 127) / 255);
        q[蓝] = static_cast<std::uint8_t>(p[2] + (q[蓝] * 透 + 127) / 255);
    }
}

}  // namespace lumetta::qr
