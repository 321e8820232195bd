// The one adapter between 24-bit bitmap file bytes and QImage. The file layout (headers,
// row width) is the encoder module's, in qr/core/bitmap_file.h; reading it is the picture
// library's (picture::bitmapRows).
#pragma once

#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

namespace lumetta::app {

// Reads the bitmap the encoder paints. A null image for anything else (wrong signature,
// not 24 bits, compressed, truncated). A negative height (top-down rows) is accepted.
QImage 位图转图像(std::span<const std::uint8_t> 字节);

// The image as a bitmap file in the layout above; resolution and image-size fields 0.
std::vector<std::uint8_t> 图像转位图(const QImage& 图像);

}  // namespace lumetta::app
