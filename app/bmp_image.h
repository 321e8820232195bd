// The one adapter between 24-bit bitmap file bytes and QImage.
//
// Layout: a 14-byte file header starting "BM", a 40-byte information header, 24 bits per
// pixel, no colour table, rows stored bottom-up and padded to a multiple of 4 bytes,
// each pixel as blue, green, red.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

namespace lumetta::app {

// Bytes of one padded 24-bit row: ((24 * width + 31) / 32) * 4.
qsizetype 位图行宽(int 宽度);

// Reads the bitmap the encoder paints. A null image for anything else (wrong signature,
// not 24 bits, compressed, truncated). A negative height (top-down rows) is accepted.
QImage 位图转图像(std::span<const std::uint8_t> 字节);

// The image as a bitmap file in the layout above; resolution and image-size fields 0.
std::vector<std::uint8_t> 图像转位图(const QImage& 图像);

}  // namespace lumetta::app
