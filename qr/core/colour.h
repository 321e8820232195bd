// Colour values: red in bits 0-7, green in bits 8-15, blue in bits 16-23, as the window
// system's colour words hold them.
#pragma once

namespace lumetta::qr {

// The one packer of colour values: each component is clamped to 0..255 (255 and above
// give 255, below 1 gives 0), then red + green * 256 + blue * 65536.
int 合成颜色(int 红, int 绿, int 蓝);

}  // namespace lumetta::qr
