// Creating a named control at a fixed place: windows here are laid out in absolute
// coordinates, and every control carries its name so tests can find it.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

namespace lumetta::app {

// Creates a control of type 控件类型 in 父 (which owns it), names it and places it.
template <typename 控件类型, typename... 参数>
控件类型* 放置(QWidget* 父, const char16_t* 名称, QRect 区域, 参数&&... 参数值) {
    auto* 控件 = new 控件类型(std::forward<参数>(参数值)..., 父);
    控件->setObjectName(QString::fromUtf16(名称));
    控件->setGeometry(区域);
    return 控件;
}

}  // namespace lumetta::app
