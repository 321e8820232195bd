// The eight data mask conditions of ISO/IEC 18004. The matrix builder applies them and
// the encoder's penalty scoring builds on the symbols they produce, so they live here,
// below both.
#pragma once

#include <array>
#include <cstdint>

namespace lumetta::qr {

// The mask condition's value at column x, row y; the module is inverted when it is 0.
constexpr long long 掩码条件值(int 掩图, long long x, long long y) {
    const long long xy = x * y;
    switch (掩图) {
        case 0: return (x + y) & 1;
        case 1: return y & 1;
        case 2: return x % 3;
        case 3: return (x + y) % 3;
        case 4: return ((y >> 1) + (x / 3)) & 1;
        case 5: return (xy & 1) + (xy % 3);
        case 6: return ((xy & 1) + (xy % 3)) & 1;
        default: return ((xy % 3) + ((x + y) & 1)) & 1;
    }
}

// Every mask condition repeats every 12 rows and every 6 columns. Bit m of
// 掩码周期表[y % 12][x % 6] is set when mask m inverts the data module at (x, y), x, y >= 0.
using 掩码周期表类型 = std::array<std::array<std::uint8_t, 6>, 12>;
const 掩码周期表类型& 掩码周期表();

// True when mask 掩图 (0..7) inverts the data module at column x, row y. Any other mask
// is reported as class "掩码辅助类", method "取数据掩码位", message "掩图无效。" (the
// helper whose question this answers).
bool 数据掩码位(int 掩图, int x, int y);

}  // namespace lumetta::qr
