// The caption placement dialog: left and top distances, or centring on the surface.
#pragma once

#include <QDialog>
#include <functional>

#include "app/layout_math.h"

class QCheckBox;
class QLineEdit;

namespace lumetta::app {

class 文字位置对话框类 : public QDialog {
    // No Q_OBJECT: moc cannot read a Chinese class name. The class declares no signals or
    // slots (connections go to member functions and lambdas); find it with dynamic_cast.
public:
    struct 环境 {
        文字位置 当前位置;                   // shown in the two boxes
        QSize 画板大小;                      // the drawing surface
        std::function<QSize()> 文字大小;     // the caption measured with the surface's font
        std::function<void(文字位置)> 应用;  // stores the new position
    };

    // A non-modal window owned by 父 that destroys itself when closed.
    文字位置对话框类(环境 环境值, QWidget* 父);

private:
    void 确定();

    环境 环境_;
    QLineEdit* 编辑框1_;
    QLineEdit* 编辑框2_;
    QCheckBox* 选择框1_;
    QCheckBox* 选择框2_;
};

}  // namespace lumetta::app
