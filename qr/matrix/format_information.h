// The type (format) and version information words: BCH codes over GF(2) of the level and
// mask bits and of the version number, made while compiling where they are constants.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace lumetta::qr {

inline constexpr int 类型信息生成多项式 = 1335;  // 0x537: x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
inline constexpr int 类型信息掩码 = 21522;       // 0x5412: 101010000010010
inline constexpr int 版本信息生成多项式 = 7973;  // 0x1F25: x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1

// The remainder of 值 * 2^(m-1) divided by 生成多项式 (m bits long) over GF(2), in
// unsigned 32-bit arithmetic: what 计算BCH码 computes, usable while compiling.
constexpr std::uint32_t BCH余数(std::uint32_t 值, std::uint32_t 生成多项式) {
    const int m = std::bit_width(生成多项式);
    if (m == 0) return 值;  // no division by the zero polynomial
    std::uint32_t 余数 = 值 << (m - 1);
    for (int 最高 = std::bit_width(余数); 最高 >= m; 最高 = std::bit_width(余数)) 余数 ^= 生成多项式 << (最高 - m);
    return 余数;
}

// Type information words of the four levels' format bits (0..3) and the eight masks, as
// 标记类型信息位 lays them out (five data bits, ten BCH bits, then the mask), made while
// compiling.
inline constexpr std::array<std::array<int, 8>, 4> 类型信息字表 = [] {
    std::array<std::array<int, 8>, 4> 表{};
    for (std::uint32_t 格式位 = 0; 格式位 < 4; ++格式位) {
        for (std::uint32_t 掩图 = 0; 掩图 < 8; ++掩图) {
            const std::uint32_t t = 格式位 << 3 | 掩图;
            表[格式位][掩图] = static_cast<int>((t << 10 | BCH余数(t, 类型信息生成多项式)) ^ 类型信息掩码);
        }
    }
    return 表;
}();

}  // namespace lumetta::qr
