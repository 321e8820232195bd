// A symbol's modules packed 64 to a word, so the eight masks can be applied and scored
// with word operations: the matrix builder lays the symbol once without its mask, each
// mask is then one XOR per word plus the 30 type information modules.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "qr/core/byte_matrix.h"

namespace lumetta::qr {

// Widest packed row: three words, enough for version 40 (177 modules).
inline constexpr int 打包最大边长 = 192;

// One packed row of W words: bit x % 64 of word x / 64 is module x (1 dark).
template <int W>
struct 位行 {
    std::uint64_t 字[W];
};

// A packed square matrix of 宽 rows; bits at or beyond the width are 0.
template <int W>
struct 位平面 {
    int 宽 = 0;
    int 高 = 0;
    std::array<位行<W>, 打包最大边长> 行;
};

// One symbol laid without its data mask, rows of three words whatever the width.
struct 打包符号 {
    struct 位置 {
        std::uint8_t x, y;
    };
    int 宽 = 0;
    // Words a row needs: 1 up to 64 modules (version 11), 2 up to 128, 3 above.
    int 字数 = 0;
    // Row y at [3y, 3y + 3): function patterns, version information and the unmasked
    // data; the type information modules are 0.
    std::array<std::uint64_t, 3 * 打包最大边长> 行;
    // Per mask, rows laid out as 行: the data modules that mask inverts. Shared per version.
    std::array<const std::uint64_t*, 8> 掩码行{};
    // The two places of type information bit i (0 = least significant) at [2i], [2i + 1].
    const std::array<位置, 30>* 类型信息位置 = nullptr;
};

// The symbol under mask 掩图 (0..7) with its 15-bit type information word, into p.
template <int W>
inline void 施加掩码(const 打包符号& s, int 类型信息字, int 掩图, 位平面<W>& p) {
    p.宽 = s.宽;
    p.高 = s.宽;
    const std::uint64_t* 行 = s.行.data();
    const std::uint64_t* 掩码 = s.掩码行[static_cast<std::size_t>(掩图)];
    for (int y = 0; y < s.宽; ++y) {
        for (int i = 0; i < W; ++i) p.行[y].字[i] = 行[3 * y + i] ^ 掩码[3 * y + i];
    }
    // Only the dark bits of the type information need writing: their modules are 0.
    const auto& 位置表 = *s.类型信息位置;
    for (auto 余 = static_cast<unsigned>(类型信息字) & 0x7FFFu; 余 != 0; 余 &= 余 - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(余));
        for (const 打包符号::位置 处 : {位置表[2 * i], 位置表[2 * i + 1]})
            p.行[处.y].字[处.x >> 6] |= std::uint64_t{1} << (处.x & 63);
    }
}

// Byte i of 八格[b] is bit i of b: eight packed modules become eight 0/1 cells.
inline constexpr std::array<std::uint64_t, 256> 八格 = [] {
    std::array<std::uint64_t, 256> 表{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 8; ++i)
            表[static_cast<std::size_t>(b)] |= static_cast<std::uint64_t>((b >> i) & 1) << (8 * i);
    }
    return 表;
}();

// Writes the plane into a matrix of its size as 0/1 cells.
template <int W>
void 展开到矩阵(const 位平面<W>& p, 字节矩阵类& 矩阵) {
    static_assert(std::endian::native == std::endian::little);
    if (矩阵.取宽度() != p.宽 || 矩阵.取高度() != p.高 || 矩阵.数组().列数 != p.宽) 矩阵.置尺寸(p.宽, p.高);
    std::uint8_t* 格 = 矩阵.数据();
    for (int y = 0; y < p.高; ++y) {
        std::uint8_t* 目标 = 格 + static_cast<std::size_t>(y) * p.宽;
        int x = 0;
        for (; x + 8 <= p.宽; x += 8) {
            const auto b = static_cast<std::size_t>((p.行[y].字[x >> 6] >> (x & 63)) & 0xFF);
            std::memcpy(目标 + x, &八格[b], 8);
        }
        if (x < p.宽) {  // the last 1..7 modules
            std::uint64_t 尾 = 八格[static_cast<std::size_t>((p.行[y].字[x >> 6] >> (x & 63)) & 0xFF)];
            for (; x < p.宽; ++x, 尾 >>= 8) 目标[x] = static_cast<std::uint8_t>(尾);
        }
    }
}

}  // namespace lumetta::qr
