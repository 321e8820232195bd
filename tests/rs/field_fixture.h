// Fields for the Reed-Solomon tests, and a slow multiply to check them against.
#pragma once

#include "qr/rs/gf256.h"

namespace lumetta::qr::测试 {

inline GF256 域(int 本原) {
    GF256 f;
    f.初始化域(本原);
    return f;
}

inline const GF256& 二维码域() {
    static const GF256 f = 域(285);
    return f;
}

// Carry-less product reduced by the primitive polynomial, bit by bit: an
// oracle that shares nothing with the table-driven field.
inline int 慢乘(int a, int b, int 本原) {
    int 积 = 0;
    for (int i = 0; i < 8; ++i)
        if ((b >> i) & 1) 积 ^= a << i;
    for (int i = 15; i >= 8; --i)
        if ((积 >> i) & 1) 积 ^= 本原 << (i - 8);
    return 积;
}

}  // namespace lumetta::qr::测试
