#include "app/bmp_image.h"

#include <cstdlib>

#include "qr/core/bitmap_file.h"

namespace lumetta::app {
namespace {

constexpr auto 头长度 = static_cast<qsizetype>(qr::位图头长度);

// Bytes of one padded row, as a Qt size.
qsizetype 行字节数(int 宽度) { return static_cast<qsizetype>(qr::位图行宽(宽度)); }

std::uint32_t 读32(std::span<const std::uint8_t> 字节, std::size_t 位置) {
    return std::uint32_t{字节[位置]} | std::uint32_t{字节[位置 + 1]} << 8 | std::uint32_t{字节[位置 + 2]} << 16 |
           std::uint32_t{字节[位置 + 3]} << 24;
}

std::uint16_t 读16(std::span<const std::uint8_t> 字节, std::size_t 位置) {
    return static_cast<std::uint16_t>(字节[位置] | 字节[位置 + 1] << 8);
}

}  // namespace

QImage 位图转图像(std::span<const std::uint8_t> 字节) {
    if (字节.size() < static_cast<std::size_t>(头长度) || 字节[0] != 'B' || 字节[1] != 'M') {
        return {};
    }
    const std::uint32_t 数据位置 = 读32(字节, 10);
    const std::uint32_t 信息头长度 = 读32(字节, 14);
    const auto 宽度 = static_cast<std::int32_t>(读32(字节, 18));
    const auto 高度值 = static_cast<std::int32_t>(读32(字节, 22));
    if (信息头长度 < 40 || 读16(字节, 28) != 24 || 读32(字节, 30) != 0 || 宽度 <= 0 || 高度值 == 0 ||
        高度值 == INT32_MIN) {
        return {};
    }
    const bool 自下而上 = 高度值 > 0;
    const int 高度 = std::abs(高度值);
    const qsizetype 行宽 = 行字节数(宽度);
    if (数据位置 < 头长度 || 数据位置 > 字节.size() ||
        (字节.size() - 数据位置) / static_cast<std::size_t>(行宽) < static_cast<std::size_t>(高度)) {
        return {};
    }
    QImage 图像(宽度, 高度, QImage::Format_RGB32);
    if (图像.isNull()) {
        return {};
    }
    for (int y = 0; y < 高度; ++y) {
        const int 存储行 = 自下而上 ? 高度 - 1 - y : y;
        const std::uint8_t* 源 = 字节.data() + 数据位置 + 存储行 * 行宽;
        auto* 目标 = reinterpret_cast<QRgb*>(图像.scanLine(y));
        for (int x = 0; x < 宽度; ++x) {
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
    std::vector<std::uint8_t> 字节(static_cast<std::size_t>(文件长度), 0);
    qr::写位图头(字节.data(), 宽度, 高度);
    for (int y = 0; y < 高度; ++y) {
        const auto* 行 = reinterpret_cast<const QRgb*>(源.constScanLine(y));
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
