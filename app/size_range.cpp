#include "app/size_range.h"

#include <QRegularExpression>
#include <cmath>
#include <exception>

#include "app/numbers.h"
#include "lumetta/encode.h"
#include "lumetta/render.h"

namespace lumetta::app {

大小范围 图片大小范围(std::string_view 文本, lumetta::Level 级别, bool ECI, int 边距) {
    // The picture at one pixel a module is the smallest the painter fills with the symbol.
    lumetta::RenderOptions 最小选项;
    最小选项.size = 0;
    最小选项.modulePixels = 1;
    最小选项.margin = 边距;
    try {
        const lumetta::Symbol 符号 = lumetta::encode(文本, 级别, {.eci = ECI});
        return {lumetta::place(符号, 最小选项).pictureSide, lumetta::kMaxPictureSide};
    } catch (const std::exception&) {
        const lumetta::Symbol 最小符号 = lumetta::encode({}, 级别, {.eci = ECI});
        return {lumetta::place(最小符号, 最小选项).pictureSide, lumetta::kMaxPictureSide};
    }
}

std::optional<int> 有效图片大小(const QString& 文本, 大小范围 范围) {
    const QString 去空白 = 文本.trimmed();
    static const QRegularExpression 数(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!去空白.isEmpty() && !数.match(去空白).hasMatch()) {
        return std::nullopt;
    }
    const double 值 = 去空白.isEmpty() ? 250 : std::trunc(读数值(去空白));
    if (值 < 范围.最小 || 值 > 范围.最大) {
        return std::nullopt;
    }
    return static_cast<int>(值);
}

}  // namespace lumetta::app
