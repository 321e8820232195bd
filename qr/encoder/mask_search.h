// The mask search: the symbol is laid once without a mask, then each of the eight masks
// is a few word operations on its packed rows, scored by the penalty rules.
#pragma once

#include "qr/bits/bit_vector.h"
#include "qr/core/byte_matrix.h"
#include "qr/model/level_mode.h"

namespace lumetta::qr {

// Lays the data bits 位 of version 版本号 at level 级别 under each mask and scores it.
// Returns the chosen mask: the lowest penalty, ties going to the lower mask number. The
// matrix (sized for the version) receives the symbol under mask 留存掩图, or under the
// chosen mask when that is -1.
int 掩码搜索(const 位向量类& 位, const 容错级别类& 级别, int 版本号, int 留存掩图, 字节矩阵类& 矩阵);

}  // namespace lumetta::qr
