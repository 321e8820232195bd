// Shared by the face's renderer, writer and check: a Symbol as the encoder's painter
// takes it.
#pragma once

#include "lumetta/render.h"
#include "qr/core/byte_matrix.h"

namespace lumetta::face {

// The symbol with margin - 2 light modules added on every side (margin >= 2): painted
// with the painter's own two-module border it has the margin asked for.
qr::字节矩阵类 paddedSymbol(const Symbol& symbol, int margin);

}  // namespace lumetta::face
