/*
 * Tabulates at compile time which masks invert each module, while single queries evaluate the
 * condition directly.
 */
#include "qr/matrix/mask_condition.h"

#include "qr/core/error.h"

namespace lumetta::qr {
namespace {

constexpr 掩码周期表类型 建立掩码周期表() {
    掩码周期表类型 表{};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 6; ++x) {
            for (int m = 0; m < 8; ++m) {
                // At x = 1, y = 0, masks 1, 4, 5 and 6 give 114.
                if (掩码条件值(m, x, y) == 0) 表[y][x] |= static_cast<std::uint8_t>(1u << m);
            }
        }
    }
    return 表;
}

constexpr 掩码周期表类型 周期表 = 建立掩码周期表();

}  // namespace

const 掩码周期表类型& 掩码周期表() { return 周期表; }

bool 数据掩码位(int 掩图, int x, int y) {
    // Without this check, 8 would reach the condition's default case, mask 7.
    if (掩图 < 0 || 掩图 > 7) 报告异常("掩码辅助类", "取数据掩码位", "掩图无效。");
    return 掩码条件值(掩图, x, y) == 0;
}

}  // namespace lumetta::qr
