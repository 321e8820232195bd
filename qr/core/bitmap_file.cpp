/*
 * Computes the padded row stride and fills the headers of a 24-bit bitmap, storing wider fields
 * byte by byte, low byte first, whatever the host's byte order.
 */
#include "qr/core/bitmap_file.h"

namespace lumetta::qr {
namespace {

void 写16位(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void 写32位(std::uint8_t* p, std::uint32_t v) {
    写16位(p, v);
    写16位(p + 2, v >> 16);
}

}  // namespace

// A width of 3 gives (72 + 31) / 32 * 4 = 12, so 9 pixel bytes get 3 of padding; long long keeps
// the product from overflowing int.
std::size_t 位图行宽(int 宽度) { return static_cast<std::size_t>((24 * static_cast<long long>(宽度) + 31) / 32 * 4); }

void 写位图头(std::uint8_t* 头, int 宽度, int 高度) {
    const std::size_t 文件大小 = 位图头长度 + 位图行宽(宽度) * static_cast<std::size_t>(高度);
    for (std::size_t i = 0; i < 位图头长度; ++i) 头[i] = 0;
    头[0] = 'B';
    头[1] = 'M';
    写32位(头 + 2, static_cast<std::uint32_t>(文件大小));
    写32位(头 + 10, static_cast<std::uint32_t>(位图头长度));
    写32位(头 + 14, 40);
    写32位(头 + 18, static_cast<std::uint32_t>(宽度));
    写32位(头 + 22, static_cast<std::uint32_t>(高度));
    写16位(头 + 26, 1);
    写16位(头 + 28, 24);
}

}  // namespace lumetta::qr
