// The symbol options dialog (设置 › 符号选项…): the smallest symbol in mixed segments,
// Kanji mode, the symbol type (QR code or Micro QR), a chosen version and mask, the level
// boost, a Structured Append sequence and how a sequence is printed. Non-modal and kept for
// the window's life: a change takes effect at once, like the window's own settings.
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <vector>

#include "app/settings_binding.h"
#include "app/symbol_settings.h"

class QCheckBox;
class QComboBox;

namespace lumetta::app {

// Why the face refused a symbol with these options, in the window's words: a text too long
// for the version chosen (or for a sequence) with what the version holds, or for Micro QR
// with the levels that would hold it; empty for any other fault.
QString 符号错误说明(const std::exception& 异常);

// A window of its own (not a QDialog: without Q_OBJECT a search for the caption dialog's
// class by qobject_cast would find every QDialog).
class 符号选项对话框类 : public QWidget {
    // No Q_OBJECT: moc cannot read a Chinese class name.
public:
    explicit 符号选项对话框类(QWidget* 父);

    符号设置 设置() const;
    // Every part of a sequence on a page of its own, instead of all on one page.
    bool 每页一个() const;
    // Called whenever a control changes.
    void 置改变函数(std::function<void()> 改变);
    // The dialog's saved settings, one binding each, for the window's table.
    std::vector<设置绑定> 绑定表();

private:
    // The controls Micro QR does not use are greyed out while it is chosen.
    void 更新可用();

    QCheckBox* 最小符号_;
    QCheckBox* 汉字_;
    QComboBox* 类型_;
    QComboBox* 版本_;
    QComboBox* 掩模_;
    QCheckBox* 提升级别_;
    QComboBox* 分割_;
    QComboBox* 序列打印_;
    std::function<void()> 改变_;
};

}  // namespace lumetta::app
