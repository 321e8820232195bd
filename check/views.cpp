// The grey views the readers are given, made from the picture: averaged down to a module
// size, resampled, moved.
#include <algorithm>
#include <cmath>
#include <thread>

#include "check/second_thread.h"
#include "check/views.h"

namespace lumetta::check::内部 {
namespace {

// The largest grey picture the check makes, whatever the settings claim.
constexpr long long 最大灰度边 = 4096;
// Pictures of at least this many pixels are averaged down on two threads.
constexpr std::uint64_t 并行像素下限 = 4'000'000;

// Every pixel of the picture at its 亮度.
灰度图 逐像素灰度(const RGB图片& 图) {
    灰度图 灰{图.宽, 图.高, {}};
    灰.像素.resize(static_cast<std::size_t>(灰.宽) * static_cast<std::size_t>(灰.高));
    std::uint8_t* 出 = 灰.像素.data();
    for (int y = 0; y < 图.高; ++y) {
        const std::uint8_t* p = 图.字节.data() + static_cast<std::size_t>(y) * 图.行跨度;
        for (int x = 0; x < 图.宽; ++x, p += 3) *出++ = 亮度(p);
    }
    return 灰;
}

// Grey picture, averaged over 倍数 x 倍数 blocks (1: every pixel). Edge pixels that do not
// fill a whole block are dropped. Sizes are computed in 64 bits. A big picture is averaged
// in two halves, the lower one on a second thread.
灰度图 转灰度(const RGB图片& 图, int 倍数) {
    if (倍数 == 1) return 逐像素灰度(图);
    灰度图 灰{图.宽 / 倍数, 图.高 / 倍数, {}};
    灰.像素.resize(static_cast<std::size_t>(灰.宽) * static_cast<std::size_t>(灰.高));
    const std::uint64_t 个数 = static_cast<std::uint64_t>(倍数) * static_cast<std::uint64_t>(倍数);
    auto 平均行 = [&](int 首行, int 尾行) {
        std::vector<std::uint64_t> 和(static_cast<std::size_t>(灰.宽));
        std::uint8_t* 出 = 灰.像素.data() + static_cast<std::size_t>(首行) * static_cast<std::size_t>(灰.宽);
        for (int oy = 首行; oy < 尾行; ++oy) {
            std::fill(和.begin(), 和.end(), 0u);
            for (long long y = static_cast<long long>(oy) * 倍数; y < static_cast<long long>(oy + 1) * 倍数; ++y) {
                const std::uint8_t* p = 图.字节.data() + static_cast<std::size_t>(y) * 图.行跨度;
                for (int ox = 0; ox < 灰.宽; ++ox)
                    for (int i = 0; i < 倍数; ++i, p += 3) 和[static_cast<std::size_t>(ox)] += 亮度(p);
            }
            for (int ox = 0; ox < 灰.宽; ++ox)
                *出++ = static_cast<std::uint8_t>((和[static_cast<std::size_t>(ox)] + 个数 / 2) / 个数);
        }
    };
    const bool 并行 = static_cast<std::uint64_t>(图.宽) * static_cast<std::uint64_t>(图.高) >= 并行像素下限 &&
                      灰.高 >= 2 && std::thread::hardware_concurrency() > 1;
    const int 中行 = 并行 ? 灰.高 / 2 : 灰.高;
    auto 下半 = 另线程(并行, [&] { 平均行(中行, 灰.高); });
    平均行(0, 中行);
    下半.get();
    return 灰;
}

}  // namespace

灰度图 按比重采样(const 灰度图& 图, double 比) {
    return 重采样(图, static_cast<int>(std::lround(图.宽 * 比)), static_cast<int>(std::lround(图.高 * 比)));
}

std::pair<灰度图, double> 读取底图(const RGB图片& 图片, int 模块像素, double 目标) {
    const long long k = std::max(1, 模块像素);
    long long 倍数 = std::max(1LL, static_cast<long long>(k / 目标));
    倍数 = std::max(倍数, (std::max(图片.宽, 图片.高) + 最大灰度边 - 1) / 最大灰度边);
    倍数 = std::min<long long>(倍数, std::min(图片.宽, 图片.高));
    double 每模块 = double(k) / 倍数;
    if (每模块 > 目标 + 0.25) {
        const double 比 = 目标 / 每模块;
        if (倍数 == 1)  // straight from the picture, without a grey copy of its full size
            return {重采样RGB(图片.字节.data(), 图片.行跨度, 图片.宽, 图片.高,
                              static_cast<int>(std::lround(图片.宽 * 比)), static_cast<int>(std::lround(图片.高 * 比))),
                    目标};
        灰度图 灰 = 转灰度(图片, static_cast<int>(倍数));
        灰 = 按比重采样(灰, 比);
        return {std::move(灰), 目标};
    }
    return {转灰度(图片, static_cast<int>(倍数)), 每模块};
}

灰度图 错位(const 灰度图& 图, int 移, bool 半像素) {
    // One pixel more each way with the half pixel: its mean reaches that far.
    const int 加 = 半像素 ? 1 : 0;
    灰度图 结果{
        图.宽 + 移 + 加, 图.高 + 移 + 加,
        std::vector<std::uint8_t>(static_cast<std::size_t>(图.宽 + 移 + 加) * static_cast<std::size_t>(图.高 + 移 + 加),
                                  图.像素.front())};
    if (!半像素) {
        for (int y = 0; y < 图.高; ++y)
            std::copy_n(图.像素.begin() + static_cast<std::ptrdiff_t>(y) * 图.宽, 图.宽,
                        结果.像素.begin() + static_cast<std::ptrdiff_t>(y + 移) * 结果.宽 + 移);
        return 结果;
    }
    // Each pixel the mean of the four it straddles, as a camera's pixel whose edges fall
    // between the view's.
    auto 源 = [&](int x, int y) -> unsigned {
        return x < 0 || y < 0 || x >= 图.宽 || y >= 图.高 ? 图.像素.front()
                                                          : 图.像素[static_cast<std::size_t>(y) * 图.宽 + x];
    };
    for (int y = 0; y <= 图.高; ++y)
        for (int x = 0; x <= 图.宽; ++x)
            结果.像素[static_cast<std::size_t>(y + 移) * 结果.宽 + x + 移] =
                static_cast<std::uint8_t>((源(x - 1, y - 1) + 源(x, y - 1) + 源(x - 1, y) + 源(x, y) + 2) / 4);
    return 结果;
}

}  // namespace lumetta::check::内部
