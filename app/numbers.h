// Reading numbers typed into the size, logo-size, font-size and position boxes.
#pragma once

#include <QString>

namespace lumetta::app {

// The numeric value at the start of 文本: leading blanks are skipped, then an optional
// sign, digits and an optional fraction are read as far as they go ("12px" reads 12,
// "-3.5" reads -3.5, " 7" reads 7). A text that does not start with a number reads 0.
double 读数值(const QString& 文本);

// 读数值 truncated toward zero and clamped to the 32-bit signed range.
int 读整数(const QString& 文本);

// Writes a value back as a decimal number: whole values without a fraction ("300"),
// others with up to six fraction digits and no trailing zeros ("300.5").
QString 数值文本(double 值);

}  // namespace lumetta::app
