#include "app/settings_binding.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "app/color_picker.h"

namespace lumetta::app {

设置绑定 绑定(bool 保存的设置::*成员, QCheckBox& 框) {
    return {[成员, &框](保存的设置& 设置) { 设置.*成员 = 框.isChecked(); },
            [成员, &框](const 保存的设置& 设置) { 框.setChecked(设置.*成员); }};
}

设置绑定 绑定(bool 保存的设置::*成员, QAction& 项) {
    return {[成员, &项](保存的设置& 设置) { 设置.*成员 = 项.isChecked(); },
            [成员, &项](const 保存的设置& 设置) { 项.setChecked(设置.*成员); }};
}

设置绑定 绑定(QString 保存的设置::*成员, QLineEdit& 框) {
    return {[成员, &框](保存的设置& 设置) { 设置.*成员 = 框.text(); },
            [成员, &框](const 保存的设置& 设置) { 框.setText(设置.*成员); }};
}

设置绑定 绑定(QString 保存的设置::*成员, QComboBox& 框) {
    return {[成员, &框](保存的设置& 设置) { 设置.*成员 = 框.currentText(); },
            [成员, &框](const 保存的设置& 设置) { 框.setEditText(设置.*成员); }};
}

设置绑定 绑定(int 保存的设置::*成员, 颜色选择器类& 选择器) {
    return {[成员, &选择器](保存的设置& 设置) { 设置.*成员 = 选择器.颜色值(); },
            [成员, &选择器](const 保存的设置& 设置) { 选择器.置颜色(颜色(设置.*成员)); }};
}

设置绑定 绑定序号(int 保存的设置::*成员, QComboBox& 框) {
    return {[成员, &框](保存的设置& 设置) { 设置.*成员 = 框.currentIndex(); },
            [成员, &框](const 保存的设置& 设置) { 框.setCurrentIndex(std::clamp(设置.*成员, 0, 框.count() - 1)); }};
}

设置绑定 绑定所选文本(QString 保存的设置::*成员, QComboBox& 框) {
    return {[成员, &框](保存的设置& 设置) { 设置.*成员 = 框.currentText(); },
            [成员, &框](const 保存的设置& 设置) {
                if (const int 序号 = 框.findText(设置.*成员); 序号 >= 0) {
                    框.setCurrentIndex(序号);
                }
            }};
}

}  // namespace lumetta::app
