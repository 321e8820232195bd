// The picture sizes the size box accepts for a text: from the smallest picture its symbol
// paints in (one pixel a module, with the quiet border) to the largest picture.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "lumetta/values.h"

namespace lumetta::app {

struct 大小范围 {
    int 最小 = 0;
    int 最大 = 0;
};

// The range for 文本 (UTF-8) at 级别 with the UTF-8 designator (ECI) or without and 边距
// quiet modules a side. A text that makes no symbol (too long, or a character the encoder
// cannot carry) gets the range of the smallest symbol: the generation reports why.
大小范围 图片大小范围(std::string_view 文本, lumetta::Level 级别, bool ECI, int 边距);

// The size box's text as a picture size within 范围: 250 for an empty box, otherwise a
// number with blanks around it allowed and a fraction truncated. nullopt for anything else
// ("abc", "12px", "-5") and for a size outside 范围.
std::optional<int> 有效图片大小(const QString& 文本, 大小范围 范围);

}  // namespace lumetta::app
