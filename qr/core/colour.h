// Colour values: red in bits 0-7, green in bits 8-15, blue in bits 16-23, as the window
// system's colour words hold them.
#pragma once

#include <cstddef>

namespace lumetta::qr {

// The one packer of colour values: each component is clamped to 0..255 (255 and above
// give 255, below 1 gives 0), then red + green * 256 + blue * 65536.
int 合成颜色(int 红, int 绿, int 蓝);

// The bits a palette index of 色数 colours (1..256) takes in an indexed picture: 1, 2, 4
// or 8, the fewest that hold them.
constexpr int 调色板位深(std::size_t 色数) { return 色数 <= 2 ? 1 : 色数 <= 4 ? 2 : 色数 <= 16 ? 4 : 8; }

}  // namespace lumetta::qr
