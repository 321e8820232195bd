// The 24-bit bitmap file layout shared by everything that writes one: a 14-byte file
// header starting "BM", a 40-byte information header, no colour table, rows stored
// bottom-up, each padded to a multiple of 4 bytes, each pixel as blue, green, red.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumetta::qr {

// Bytes before the first pixel row: both headers, no colour table.
inline constexpr std::size_t 位图头长度 = 54;

// Bytes of one padded row of 宽度 (>= 0) pixels: ((24 * 宽度 + 31) / 32) * 4.
std::size_t 位图行宽(int 宽度);

// Writes the two headers of a 宽度 x 高度 bitmap (positive height: rows bottom-up) into
// 头[0 .. 位图头长度): signature, file size 位图头长度 + stride x height, pixel data offset,
// header size 40, the size, one plane, 24 bits per pixel; every other field 0.
void 写位图头(std::uint8_t* 头, int 宽度, int 高度);

}  // namespace lumetta::qr
