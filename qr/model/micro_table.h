// The Micro QR symbols M1-M4: per version its side, mode indicator, terminator and
// character-count widths, and per version and level its codewords. One row per line.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace lumetta::qr {

// Mode order of the Micro QR mode indicators (numeric 0, alphanumeric 1, byte 2, Kanji 3).
inline constexpr int 微型模式数 = 4;

struct 微型版本行 {
    int 版本号;                            // 1..4 for M1..M4
    int 边长;                              // modules per side, 2 x version + 9
    int 模式位数;                          // width of the mode indicator
    int 终止位数;                          // zeros of the terminator
    std::array<int, 微型模式数> 计数位数;  // count width of numeric, alphanumeric, byte, Kanji; 0 = mode absent
};

inline constexpr std::array<微型版本行, 4> 微型版本表{{
    {1, 11, 0, 3, {3, 0, 0, 0}},
    {2, 13, 1, 5, {4, 3, 0, 0}},
    {3, 15, 2, 7, {5, 4, 4, 3}},
    {4, 17, 3, 9, {6, 5, 5, 4}},
}};

// Error protection of a Micro QR symbol: M1 detects errors only; the others take the QR
// levels' ordinals (1 L, 2 M, 3 Q). H has no Micro QR symbol.
inline constexpr int 微型仅检错 = 0;

struct 微型符号行 {
    int 符号编号;    // 0..7, as the format information carries it
    int 版本号;      // 1..4
    int 级别序号;    // 微型仅检错, or 1..3 for L, M, Q
    int 总字节数;    // codewords of the symbol
    int 数据位数;    // data capacity in bits; in M1 and M3 the last data codeword has 4 bits
    int 容错字节数;  // error-correction codewords (M1: error detection)
};

inline constexpr std::array<微型符号行, 8> 微型符号表{{
    {0, 1, 微型仅检错, 5, 20, 2},
    {1, 2, 1, 10, 40, 5},
    {2, 2, 2, 10, 32, 6},
    {3, 3, 1, 17, 84, 6},
    {4, 3, 2, 17, 68, 8},
    {5, 4, 1, 24, 128, 8},
    {6, 4, 2, 24, 112, 10},
    {7, 4, 3, 24, 80, 14},
}};

// Data codewords, a last 4-bit one counted whole.
constexpr int 微型数据字节数(const 微型符号行& 行) { return (行.数据位数 + 7) / 8; }

// The version row of M1..M4.
constexpr const 微型版本行& 微型版本(int 版本号) { return 微型版本表.at(static_cast<std::size_t>(版本号 - 1)); }

// The row of version 版本号 at level 级别序号, or empty when that version has no such level.
constexpr std::optional<微型符号行> 微型符号(int 版本号, int 级别序号) {
    for (const 微型符号行& 行 : 微型符号表)
        if (行.版本号 == 版本号 && 行.级别序号 == 级别序号) return 行;
    return std::nullopt;
}

// The Micro QR mode order index of a QR mode indicator (1, 2, 4, 8), -1 for others.
constexpr int 微型模式序号(int 模式位) {
    switch (模式位) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        default: return -1;
    }
}

}  // namespace lumetta::qr
