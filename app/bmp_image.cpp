/*
 * Converts in both directions between bitmap file bytes and 32-bit Qt images. Reading takes ready
 * row pointers from picture::bitmapRows and only reorders the colour bytes; writing places the
 * header, rows and padding itself.
 */
#include "app/bmp_image.h"

#include <optional>

#include "picture/picture.h"
#include "qr/core/bitmap_file.h"

namespace lumetta::app {
namespace {

constexpr auto 头长度 = static_cast<qsizetype>(qr::位图头长度);

// Bytes of one padded row, as a Qt size.
qsizetype 行字节数(int 宽度) { return static_cast<qsizetype>(qr::位图行宽(宽度)); }

}  // namespace

QImage 位图转图像(std::span<const std::uint8_t> 字节) {
    const std::optional<picture::Rows> 行 = picture::bitmapRows(字节);
    if (!行) {
        return {};
    }
    QImage 图像(行->width, 行->height, QImage::Format_RGB32);
    if (图像.isNull()) {
        return {};
    }
    for (int y = 0; y < 行->height; ++y) {
        const std::uint8_t* 源 = 行->row(y);
        auto* 目标 = reinterpret_cast<QRgb*>(图像.scanLine(y));
        for (int x = 0; x < 行->width; ++x) {
            // A file pixel is stored as blue, green, red, so red is the third byte.
            目标[x] = qRgb(源[3 * x + 2], 源[3 * x + 1], 源[3 * x]);
        }
    }
    return 图像;
}

std::vector<std::uint8_t> 图像转位图(const QImage& 图像) {
    const QImage 源 = 图像.convertToFormat(QImage::Format_RGB32);
    const int 宽度 = 源.width();
    const int 高度 = 源.height();
    const qsizetype 行宽 = 行字节数(宽度);
    const qsizetype 文件长度 = 头长度 + 行宽 * 高度;
    // The zero fill also sets the padding: 5 pixels take 15 bytes of a 16-byte row, and the loop
    // never writes the last one.
    std::vector<std::uint8_t> 字节(static_cast<std::size_t>(文件长度), 0);
    qr::写位图头(字节.data(), 宽度, 高度);
    for (int y = 0; y < 高度; ++y) {
        const auto* 行 = reinterpret_cast<const QRgb*>(源.constScanLine(y));
        // Rows are stored bottom up: with a height of 3, y = 0 goes to the last row slot, 2.
        std::uint8_t* 目标 = 字节.data() + 头长度 + (高度 - 1 - y) * 行宽;
        for (int x = 0; x < 宽度; ++x) {
            目标[3 * x] = static_cast<std::uint8_t>(qBlue(行[x]));
            目标[3 * x + 1] = static_cast<std::uint8_t>(qGreen(行[x]));
            目标[3 * x + 2] = static_cast<std::uint8_t>(qRed(行[x]));
        }
    }
    return 字节;
}

}  // namespace lumetta::app
