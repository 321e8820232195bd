// The window's controls bound to the settings kept between runs: one binding per setting
// reads its control into its member of 保存的设置 and shows the member in the control, so
// that the window's table of them is the one place a setting meets its control.
#pragma once

#include <QString>
#include <functional>

#include "app/saved_settings.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace lumetta::app {

class 颜色选择器类;

struct 设置绑定 {
    std::function<void(保存的设置&)> 取;        // the control into the setting
    std::function<void(const 保存的设置&)> 置;  // the setting into the control
};

// A check box or a checkable menu item: checked or not.
设置绑定 绑定(bool 保存的设置::*成员, QCheckBox& 框);
设置绑定 绑定(bool 保存的设置::*成员, QAction& 项);
// A line edit's text.
设置绑定 绑定(QString 保存的设置::*成员, QLineEdit& 框);
// An editable combo box's text, as typed.
设置绑定 绑定(QString 保存的设置::*成员, QComboBox& 框);
// A colour picker's colour as a colour word.
设置绑定 绑定(int 保存的设置::*成员, 颜色选择器类& 选择器);
// A drop-down list's chosen item, by its place (one outside the list is its nearest end).
设置绑定 绑定序号(int 保存的设置::*成员, QComboBox& 框);
// A drop-down list's chosen item, by its text (one the list does not hold leaves it).
设置绑定 绑定所选文本(QString 保存的设置::*成员, QComboBox& 框);

}  // namespace lumetta::app
