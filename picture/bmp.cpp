// BMP: the encoder's 24-bit uncompressed layout, written from rows and read back.
#include <algorithm>
#include <cstring>
#include <limits>

#include "picture/format_files.h"
#include "qr/core/bitmap_file.h"

namespace lumetta::picture {
namespace {

std::uint32_t little32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// Bytes of one 24-bit bitmap row, padded to a multiple of four (the encoder's layout).
std::uint64_t bitmapStride(int width) { return qr::位图行宽(width); }

}  // namespace

namespace detail {

// 14-byte file header, 40-byte information header, rows bottom-up as blue,
// green, red, each padded to a multiple of four bytes.
bool writeBmp(SafeFile& file, const Rows& rows, int dpi) {
    const std::uint64_t stride = bitmapStride(rows.width);
    const std::uint64_t fileSize = qr::位图头长度 + stride * static_cast<std::uint64_t>(rows.height);
    if (fileSize > std::numeric_limits<std::uint32_t>::max()) {
        file.fail("the picture is too large for a bitmap file");
        return false;
    }
    std::uint8_t header[qr::位图头长度];
    qr::写位图头(header, rows.width, rows.height);
    if (dpi > 0) {
        // The horizontal and vertical resolution fields, little-endian at 38 and 42.
        const std::uint32_t perMetre = pixelsPerMetre(dpi);
        for (const std::size_t at : {std::size_t{38}, std::size_t{42}}) {
            for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<std::uint8_t>(perMetre >> (8 * i));
        }
    }
    if (!file.write(header, sizeof header)) return false;

    std::vector<std::uint8_t> line(stride, 0);
    for (int y = rows.height - 1; y >= 0; --y) {
        const std::uint8_t* source = rows.row(y);
        if (rows.order == ChannelOrder::Bgr) {
            std::copy(source, source + 3 * static_cast<std::size_t>(rows.width), line.begin());
        } else {
            for (int x = 0; x < rows.width; ++x) {
                line[3 * x] = source[3 * x + 2];
                line[3 * x + 1] = source[3 * x + 1];
                line[3 * x + 2] = source[3 * x];
            }
        }
        if (!file.write(line.data(), line.size())) return false;
    }
    return true;
}

std::optional<RgbPicture> readBmp(const Rows& rows, std::string& reason) {
    if (static_cast<std::uint32_t>(rows.width) > kLargestSide ||
        static_cast<std::uint32_t>(rows.height) > kLargestSide) {
        reason = "the picture is larger than " + std::to_string(kLargestSide) + " pixels a side";
        return std::nullopt;
    }
    RgbPicture picture;
    picture.width = rows.width;
    picture.height = rows.height;
    picture.pixels.reserve(static_cast<std::size_t>(rows.width) * 3 * rows.height);
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x) {
            const std::uint8_t* p = rows.row(y) + 3 * x;
            // Bitmap rows hold blue, green, red.
            picture.pixels.insert(picture.pixels.end(), {p[2], p[1], p[0]});
        }
    return picture;
}

}  // namespace detail

std::optional<Rows> bitmapRows(std::span<const std::uint8_t> bitmap) {
    if (bitmap.size() < 54 || bitmap[0] != 'B' || bitmap[1] != 'M') return std::nullopt;
    const std::uint32_t offset = little32(bitmap, 10);
    const auto width = static_cast<std::int32_t>(little32(bitmap, 18));
    const auto height = static_cast<std::int32_t>(little32(bitmap, 22));
    const unsigned bits = bitmap[28] | bitmap[29] << 8;
    if (little32(bitmap, 14) < 40 || bits != 24 || little32(bitmap, 30) != 0 || width <= 0 || height == 0 ||
        height == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    const int rowsCount = height < 0 ? -height : height;
    const std::uint64_t stride = bitmapStride(width);
    if (offset < 54 || offset > bitmap.size() ||
        (bitmap.size() - offset) / stride < static_cast<std::uint64_t>(rowsCount))
        return std::nullopt;
    Rows rows;
    rows.width = width;
    rows.height = rowsCount;
    rows.order = ChannelOrder::Bgr;
    const std::uint8_t* first = bitmap.data() + offset;
    if (height > 0) {  // stored bottom-up
        rows.top = first + (rowsCount - 1) * stride;
        rows.stride = -static_cast<std::ptrdiff_t>(stride);
    } else {
        rows.top = first;
        rows.stride = static_cast<std::ptrdiff_t>(stride);
    }
    return rows;
}

}  // namespace lumetta::picture
