// How the generate command reads its numbers and names from the controls.
#pragma once

#include <QString>
#include <limits>

namespace lumetta::app {

// The smallest picture side the size box gives: a version 1 symbol (21 modules) with its
// two-module border at one pixel per module. The encoder paints nothing smaller.
inline constexpr int 最小图片边长 = 25;

// Picture size: 250 for an empty box, otherwise the number the text starts with, truncated,
// and never below 最小图片边长.
int 读图片大小(const QString& 文本);

// Logo side: the logo-size box's number while its check box is checked and it holds text;
// otherwise 50.
int 读LOGO边长(bool 选中, const QString& 文本);

// Caption font size: 10 for an empty box, otherwise its number, truncated.
int 读文字大小(const QString& 文本);

// Caption font face: "宋体" for an empty box, otherwise its text.
QString 读字体名(const QString& 文本);

// The "+" and "-" buttons: the box's number plus 增量, written back as a decimal number
// and kept within 最小..最大: "-" stops at 最小, "+" at 最大, and a number outside them
// comes in.
QString 调整大小文本(const QString& 文本, double 增量, int 最小 = 最小图片边长,
                     int 最大 = std::numeric_limits<int>::max());

// The level letter: the first character of the level box's text ("L（低 - 7%）" gives "L").
QString 级别字母(const QString& 文本);

}  // namespace lumetta::app
