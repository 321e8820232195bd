/*
 * Sets up a sample by operating the window's controls, so the window's own handlers do the work.
 * It generates once, places the caption through its dialog, then generates again to draw the
 * caption at the new position.
 */
#include "app/demo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/color_picker.h"
#include "app/main_window.h"

namespace lumetta::app {
namespace {

template <typename 类型>
类型* 控件(QObject& 窗口, const char16_t* 名称) {
    // The lookup goes by object name as a plain QObject, then dynamic_cast checks the type, which
    // also works for classes without Q_OBJECT. A missing name or wrong type gives null, and the
    // callers use the result unchecked, so renaming a control means changing it here too.
    return dynamic_cast<类型*>(窗口.findChild<QObject*>(QString::fromUtf16(名称)));
}

}  // namespace

void 准备演示(主窗口类& 窗口, const QString& 标志路径, bool 遮挡) {
    // The same steps a user takes, through the named controls.
    控件<QPushButton>(窗口, u"按钮_展开")->click();
    控件<QPlainTextEdit>(窗口, u"编辑框_Text")->setPlainText(QStringLiteral("Lumetta 二维码 https://example.org/"));
    控件<QComboBox>(窗口, u"组合框_容错")->setCurrentIndex(遮挡 ? 0 : 3);
    控件<颜色选择器类>(窗口, u"颜色选择器_前景色")->置颜色(QColor(0x50, 0xa0, 0xff));
    控件<QCheckBox>(窗口, u"选择框_渐变")->setChecked(true);
    if (!标志路径.isEmpty()) {
        控件<QCheckBox>(窗口, u"选择框_LOGO可用")->setChecked(true);
        控件<QLineEdit>(窗口, u"编辑框_LOGO")->setText(标志路径);
        if (遮挡) {
            控件<QCheckBox>(窗口, u"选择框_LOGO大小")->setChecked(true);
            控件<QComboBox>(窗口, u"组合框_LOGO大小")->setEditText(QStringLiteral("120"));
        }
    }
    控件<QLineEdit>(窗口, u"编辑框_文字")->setText(QStringLiteral("Lumetta"));
    控件<QComboBox>(窗口, u"组合框_文字大小")->setEditText(QStringLiteral("12"));
    控件<QCheckBox>(窗口, u"选择框_加粗")->setChecked(true);
    控件<颜色选择器类>(窗口, u"颜色选择器_文本颜色")->置颜色(QColor(0xb0, 0x30, 0x30));

    // Place the caption centred just below the code through the caption dialog; its
    // measurement uses the surface's font, which the first generation sets.
    控件<QPushButton>(窗口, u"按钮7")->click();
    控件<QPushButton>(窗口, u"按钮3")->click();
    // The dialog is found by the object name its constructor sets; if it did not open, the caption
    // keeps its earlier position.
    if (auto* 对话框 = 窗口.findChild<QDialog*>(QStringLiteral("文字位置对话框"))) {
        对话框->findChild<QLineEdit*>(QStringLiteral("编辑框2"))->setText(QStringLiteral("278"));
        对话框->findChild<QCheckBox*>(QStringLiteral("选择框1"))->setChecked(true);
        对话框->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    }
    控件<QPushButton>(窗口, u"按钮7")->click();
}

}  // namespace lumetta::app
