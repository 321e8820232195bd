// Test helpers: an independent reader for what the encoder produces. Pictures are
// decoded with zxing-cpp; symbol matrices are read back into codewords with the
// standard's placement rules, written here from scratch rather than shared with the
// encoder.
#pragma once

#include <ZXing/ReadBarcode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qr/core/byte_matrix.h"
#include "support/mask_conditions.h"

namespace lumetta::test {

struct 位图 {
    int 宽 = 0;
    int 高 = 0;
    std::vector<std::uint8_t> 灰度;   // top-down, one byte per pixel
    std::vector<std::uint32_t> 颜色;  // top-down, 0xRRGGBB
};

// Parses a 24-bit bottom-up BMP file as the module writes it.
inline 位图 解析位图(const std::vector<std::uint8_t>& 文件) {
    auto u32 = [&](std::size_t o) {
        return static_cast<std::uint32_t>(文件.at(o)) | 文件.at(o + 1) << 8 | 文件.at(o + 2) << 16 |
               static_cast<std::uint32_t>(文件.at(o + 3)) << 24;
    };
    位图 图;
    图.宽 = static_cast<int>(u32(18));
    图.高 = static_cast<int>(u32(22));
    const std::size_t 行宽 = (static_cast<std::size_t>(图.宽) * 3 + 3) / 4 * 4;
    图.灰度.resize(static_cast<std::size_t>(图.宽) * 图.高);
    图.颜色.resize(图.灰度.size());
    for (int y = 0; y < 图.高; ++y) {
        const std::size_t 行 = 54 + static_cast<std::size_t>(图.高 - 1 - y) * 行宽;
        for (int x = 0; x < 图.宽; ++x) {
            const std::uint8_t b = 文件.at(行 + 3 * x), g = 文件.at(行 + 3 * x + 1), r = 文件.at(行 + 3 * x + 2);
            const std::size_t i = static_cast<std::size_t>(y) * 图.宽 + x;
            图.颜色[i] = static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
            图.灰度[i] = static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114) / 1000);
        }
    }
    return 图;
}

// Decodes a QR code from a grey picture; nullopt when zxing finds none.
inline std::optional<std::string> 解码(const std::vector<std::uint8_t>& 灰度, int 宽, int 高) {
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::QRCode);
    提示.setTryHarder(true);
    const ZXing::Result 结果 = ZXing::ReadBarcode(ZXing::ImageView(灰度.data(), 宽, 高, ZXing::ImageFormat::Lum), 提示);
    if (!结果.isValid()) return std::nullopt;
    const ZXing::ByteArray& 字节 = 结果.bytes();
    return std::string(字节.begin(), 字节.end());
}

// Decodes a Micro QR symbol from a grey picture; nullopt when zxing finds none.
inline std::optional<std::string> 解码微型(const std::vector<std::uint8_t>& 灰度, int 宽, int 高) {
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::MicroQRCode);
    提示.setTryHarder(true);
    const ZXing::Result 结果 = ZXing::ReadBarcode(ZXing::ImageView(灰度.data(), 宽, 高, ZXing::ImageFormat::Lum), 提示);
    if (!结果.isValid()) return std::nullopt;
    const ZXing::ByteArray& 字节 = 结果.bytes();
    return std::string(字节.begin(), 字节.end());
}

inline std::optional<std::string> 解码位图(const std::vector<std::uint8_t>& 文件) {
    const 位图 图 = 解析位图(文件);
    return 解码(图.灰度, 图.宽, 图.高);
}

// Reads a version 1 symbol back: format information (level bits, mask) and the 26
// codewords in placement order, unmasked.
struct 读出符号 {
    int 级别位 = -1;
    int 掩图 = -1;
    std::vector<int> 码字;
};

inline 读出符号 读取版本1(const qr::字节矩阵类& m) {
    const int n = 21;
    auto 取 = [&](int x, int y) { return m.取格值(x, y); };
    // Format bits, least significant first, along the first copy.
    const int 位置[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                             {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
    int 格式 = 0;
    for (int i = 0; i < 15; ++i) 格式 |= 取(位置[i][0], 位置[i][1]) << i;
    格式 ^= 0x5412;
    读出符号 符号;
    符号.级别位 = 格式 >> 13;
    符号.掩图 = (格式 >> 10) & 7;
    auto 功能模块 = [&](int x, int y) {
        return (x < 9 && y < 9) || (x >= n - 8 && y < 9) || (x < 9 && y >= n - 8) || x == 6 || y == 6;
    };
    std::vector<int> 位;
    bool 向上 = true;
    for (int 右 = n - 1; 右 > 0; 右 -= 2) {
        if (右 == 6) 右 = 5;
        for (int k = 0; k < n; ++k) {
            const int y = 向上 ? n - 1 - k : k;
            for (int x : {右, 右 - 1}) {
                if (功能模块(x, y)) continue;
                位.push_back(取(x, y) ^ (标准掩码条件(符号.掩图, y, x) ? 1 : 0));
            }
        }
        向上 = !向上;
    }
    for (std::size_t i = 0; i + 8 <= 位.size(); i += 8) {
        int c = 0;
        for (int b = 0; b < 8; ++b) c = c << 1 | 位[i + b];
        符号.码字.push_back(c);
    }
    return 符号;
}

}  // namespace lumetta::test
