// Fuzzes 生成二维码图片 with any text, any level letter, sizes 1..600 (or omitted or
// non-positive, which mean 100), any colours and the gradient on or off.
// Input: the level (see 读级别), a 16-bit flag word, width and height (16 bits each),
// red, green, blue and background (32 bits each), then the text bytes.
// Properties: only 模块异常 and std::out_of_range may escape; an invalid letter is a
// fault; a text that must fit does encode; the file is a 24-bit bottom-up bitmap of
// exactly the requested size with its rows padded to 4 bytes by zeros; the top-left
// pixel lies in the quiet border and has the background colour; without the gradient
// at most two colours appear; the indexed painting of the same symbol (what PNGs are
// written from) has every pixel of the bitmap.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "qr/core/error.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

using namespace lumetta;
using namespace lumetta::fuzz;

namespace {

// Colour components are passed as any int: the painter clamps them before its gradient
// arithmetic (the seeds gradient-*-int-min once overflowed it).
int 颜色分量(std::int32_t 值) { return 值; }

// Flag bits 0..1 select how the width is given: 0 omitted, 1 or 2: 1..600, 3: <= 0.
// Bits 2..3 the same for the height.
std::optional<int> 读边长(int 方式, std::uint16_t 原值) {
    switch (方式) {
        case 0: return std::nullopt;
        case 3: return -static_cast<int>(原值);
        default: return 1 + 原值 % 600;
    }
}

std::uint32_t 读32位(const std::vector<std::uint8_t>& f, std::size_t i) {
    return f[i] | f[i + 1] << 8 | f[i + 2] << 16 | static_cast<std::uint32_t>(f[i + 3]) << 24;
}
std::uint16_t 读16位(const std::vector<std::uint8_t>& f, std::size_t i) {
    return static_cast<std::uint16_t>(f[i] | f[i + 1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qr::初始化模块();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* 数据, std::size_t 长度) {
    输入读取器 读(数据, 长度);
    const auto 级别 = 读级别(读);
    const std::uint16_t 标志 = 读.十六位();
    const std::uint16_t 原宽 = 读.十六位();
    const std::uint16_t 原高 = 读.十六位();
    const std::int32_t 原红 = 读.三十二位(), 原绿 = 读.三十二位(), 原蓝 = 读.三十二位(), 原背景 = 读.三十二位();
    const std::string_view 文本 = 读.其余();

    // Flag bits 4..9: gradient given, gradient value, red, green, blue, background given.
    const auto 宽度 = 读边长(标志 & 3, 原宽);
    const auto 高度 = 读边长(标志 >> 2 & 3, 原高);
    const auto 给出 = [&](int 位) { return (标志 >> 位 & 1) != 0; };
    const std::optional<bool> 渐变 = 给出(4) ? std::optional<bool>(给出(5)) : std::nullopt;
    const std::optional<int> 红 = 给出(6) ? std::optional<int>(颜色分量(原红)) : std::nullopt;
    const std::optional<int> 绿 = 给出(7) ? std::optional<int>(颜色分量(原绿)) : std::nullopt;
    const std::optional<int> 蓝 = 给出(8) ? std::optional<int>(颜色分量(原蓝)) : std::nullopt;
    const std::optional<int> 背景色 = 给出(9) ? std::optional<int>(原背景) : std::nullopt;

    std::vector<std::uint8_t> 文件;
    try {
        文件 = qr::生成二维码图片(文本, 级别, 宽度, 高度, 渐变, 红, 绿, 蓝, 背景色);
    } catch (const qr::模块异常&) {
        断言(!级别有效(级别) || !必能编码(文本), "a valid level and a short ASCII text were refused");
        return 0;
    } catch (const std::out_of_range&) {
        断言(!级别有效(级别) || !必能编码(文本), "a valid level and a short ASCII text were refused");
        return 0;
    }
    断言(级别有效(级别), "an invalid level letter was accepted");

    const int w = 宽度 && *宽度 > 0 ? *宽度 : 100;
    const int h = 高度 && *高度 > 0 ? *高度 : 100;
    const std::size_t 行宽 = (3 * static_cast<std::size_t>(w) + 3) / 4 * 4;
    断言(文件.size() == 54 + 行宽 * h, "the file length does not match the size");
    断言(文件[0] == 'B' && 文件[1] == 'M', "no BM signature");
    断言(读32位(文件, 2) == 文件.size(), "the header's file size is wrong");
    断言(读32位(文件, 6) == 0, "the reserved header words are not zero");
    断言(读32位(文件, 10) == 54, "the pixels do not start at byte 54");
    断言(读32位(文件, 14) == 40, "the info header is not 40 bytes");
    断言(static_cast<std::int32_t>(读32位(文件, 18)) == w, "the header's width is wrong");
    // A positive height means the rows run bottom-up.
    断言(static_cast<std::int32_t>(读32位(文件, 22)) == h, "the header's height is wrong");
    断言(读16位(文件, 26) == 1, "planes is not 1");
    断言(读16位(文件, 28) == 24, "not 24 bits per pixel");
    断言(读32位(文件, 30) == 0, "the pixels are compressed");

    const int 背景值 = 背景色.value_or(0xFFFFFF);
    const std::uint32_t 背景 = static_cast<std::uint32_t>(背景值) & 0xFFFFFF;
    const auto 像素 = [&](int 行, int 列) {  // 行 counted from the bottom row of the file
        const std::size_t i = 54 + static_cast<std::size_t>(行) * 行宽 + 3 * static_cast<std::size_t>(列);
        return static_cast<std::uint32_t>(文件[i + 2] | 文件[i + 1] << 8 | 文件[i] << 16);
    };
    断言(像素(h - 1, 0) == 背景, "the top-left pixel is not the background colour");

    std::optional<std::uint32_t> 前景;
    const bool 单色 = !渐变.value_or(false);
    for (int 行 = 0; 行 < h; ++行) {
        for (std::size_t i = 54 + 行 * 行宽 + 3 * w; i < 54 + (行 + 1) * 行宽; ++i)
            断言(文件[i] == 0, "a row's padding is not zero");
        if (!单色) continue;
        for (int 列 = 0; 列 < w; ++列) {
            const std::uint32_t c = 像素(行, 列);
            if (c == 背景) continue;
            if (!前景) 前景 = c;
            断言(c == *前景, "more than two colours without the gradient");
        }
    }

    const qr::图片计划 计划(
        qr::模块().共享二维码.矩阵().取宽度(), qr::模块().共享二维码.矩阵().取高度(),
        {w, h, qr::默认边距, 渐变.value_or(false), 红.value_or(255), 绿.value_or(255), 蓝.value_or(255), 背景值});
    if (计划.调色板().empty()) {
        断言(!单色, "a picture of two colours has no indexed form");
        return 0;
    }
    qr::行画家 画家(计划, qr::模块().共享二维码.矩阵(), qr::行格式::索引);
    for (int g = 0; g < h; ++g) {
        const std::uint8_t* 行 = 画家.画行(g);
        for (int 列 = 0; 列 < w; ++列) {
            const int 位 = 列 * 计划.位深();
            const unsigned 索引 = (行[位 >> 3] >> (8 - 计划.位深() - (位 & 7))) & ((1u << 计划.位深()) - 1);
            断言(索引 < 计划.调色板().size(), "an index beyond the palette");
            断言(static_cast<std::uint32_t>(计划.调色板()[索引]) == 像素(h - 1 - g, 列),
                 "the indexed picture differs from the bitmap");
        }
    }
    return 0;
}
