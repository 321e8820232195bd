// The 样式 panel: the look of the code beside the main window's settings. Module shape and
// scale, finder ring and centre (each drawn as a small picture through the face's renderer),
// alignment patterns, colours by part, the fill, a transparent background, the logo's
// knock-out and plate, and the frame with its caption. Its value is the face's Style (the
// logo's size and pixels excepted: they come from the window's logo settings).
#pragma once

#include <QWidget>
#include <functional>

#include "app/color_picker.h"
#include "lumetta/style.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace lumetta::app {

class 预设框类;

class 样式面板类 : public QWidget {
    // No Q_OBJECT: moc cannot read a Chinese class name. Find it with dynamic_cast.
public:
    explicit 样式面板类(QWidget* 父 = nullptr);

    // The style the controls show. The fill's "竖直渐变" item is the window's 渐变 box and
    // reads as no fill here.
    lumetta::Style 样式() const;
    // Shows 样式 in the controls without announcing a change.
    void 置样式(const lumetta::Style& 样式);
    // The fill box's "竖直渐变" item follows the window's 渐变 box: shown while the box is
    // ticked and no other fill is chosen.
    void 置竖直渐变(bool 渐变);

    // Called after every change the user makes.
    void 置改变函数(std::function<void()> 函数) { 改变_ = std::move(函数); }
    // Called when the user chooses "竖直渐变" in the fill box (true) or leaves it (false).
    void 置竖直渐变函数(std::function<void(bool)> 函数) { 竖直渐变_ = std::move(函数); }
    // The colour chooser the panel's colour pickers open.
    void 置选择颜色函数(const 颜色选择器类::选择函数& 函数);

    // The presets at the panel's top: the window gives them its dialogs and its colours.
    预设框类& 预设框() { return *预设框_; }

    // The shapes' small pictures: a corner of a small symbol painted by the face in the
    // shape, as the code will show it.
    static QImage 模块图样(lumetta::ModuleShape 形状);
    static QImage 定位框图样(lumetta::FinderShape 形状);
    static QImage 定位心图样(lumetta::FinderCenter 形状);

private:
    void 已改变();
    void 更新可用();

    预设框类* 预设框_;
    QComboBox* 模块形状_;
    QSpinBox* 模块比例_;
    QComboBox* 定位框形状_;
    QComboBox* 定位心形状_;
    QCheckBox* 对齐随定位_;
    QCheckBox* 定位框着色_;
    颜色选择器类* 定位框色_;
    QCheckBox* 定位心着色_;
    颜色选择器类* 定位心色_;
    QComboBox* 填充_;
    QSpinBox* 角度_;
    QSpinBox* 色标数_;
    std::vector<颜色选择器类*> 色标_;
    QCheckBox* 透明_;
    颜色选择器类* 衬底_;
    QCheckBox* 挖空_;
    QSpinBox* 挖空边距_;
    QComboBox* 底板_;
    QComboBox* 边框_;
    QLineEdit* 边框文字_;
    QComboBox* 文字位置_;

    bool 正在设置_ = false;
    std::function<void()> 改变_;
    std::function<void(bool)> 竖直渐变_;
};

}  // namespace lumetta::app
