/*
 * Clamps each component before packing, so none spills into its neighbour's bits: (300, -5, 1)
 * gives 65791.
 */
#include "qr/core/colour.h"

namespace lumetta::qr {

int 合成颜色(int 红, int 绿, int 蓝) {
    auto 夹紧 = [](int c) {
        if (c >= 255) c = 255;
        if (c < 1) c = 0;
        return c;
    };
    return 夹紧(红) + 夹紧(绿) * 256 + 夹紧(蓝) * 65536;
}

}  // namespace lumetta::qr
