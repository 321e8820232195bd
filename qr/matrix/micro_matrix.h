// Micro QR matrices: one finder in the top-left corner with its separator, timing along
// the top and left edges, 15 format bits beside the finder, and the data in two-column
// strips from the bottom right under one of four data masks.
#pragma once

#include <array>

#include "qr/bits/bit_vector.h"
#include "qr/core/byte_matrix.h"

namespace lumetta::qr {

// Micro QR masks 0..3 are the QR data masks 1, 4, 6 and 7.
inline constexpr std::array<int, 4> 微型掩码对应表{1, 4, 6, 7};
inline constexpr int 微型掩码数 = 4;
inline constexpr int 微型类型信息掩码 = 0x4445;  // 100010001000101

// The 15 format bits, most significant first: symbol number (3 bits), mask (2 bits), the
// BCH code of both (10 bits), XOR 0x4445.
int 微型类型信息字(int 符号编号, int 掩图);

// Clears the side x side matrix (11, 13, 15 or 17) and lays the whole symbol: finder,
// separator, timing, format information for 符号编号 and 掩图 (0..3), and 码字位 (the
// data bits then the error-correction codewords) under that mask; modules left after the
// bits are light before masking. Bits that do not fit are reported as 插入数据信息位 does.
void 构建微型矩阵(const 位向量类& 码字位, int 符号编号, int 掩图, 字节矩阵类& 矩阵);

// The mask choice's score of a finished matrix: the dark modules of the right edge (SUM1)
// and of the bottom edge (SUM2), timing modules not counted; SUM1 <= SUM2 ? SUM1 x 16 +
// SUM2 : SUM2 x 16 + SUM1. The highest score wins.
int 微型掩码评分(const 字节矩阵类& 矩阵);

}  // namespace lumetta::qr
