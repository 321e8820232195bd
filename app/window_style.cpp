// The main window's 样式 button and panel: the panel opens beside the window, and each change
// of the look makes the picture again shortly after, as a live preview does.
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/placing.h"
#include "app/style_panel.h"
#include "app/window_words.h"

namespace lumetta::app {

using 窗口词::译;

void 主窗口类::建立样式面板(QWidget* 分组框) {
    auto* 按钮 = 放置<QPushButton>(分组框, u"按钮_样式", {143, 42, 74, 23}, 译("样式…"));
    样式面板_ = new 样式面板类(this);
    connect(按钮, &QPushButton::clicked, this, [this] {
        if (!样式面板_->isVisible()) {
            // Beside the window, on the right of its settings.
            样式面板_->adjustSize();
            样式面板_->move(frameGeometry().topRight() + QPoint(8, 0));
        }
        样式面板_->show();
        样式面板_->raise();
        样式面板_->activateWindow();
    });
    样式面板_->置改变函数([this] {
        设置已改变();
        // The look is previewed: a picture on the surface follows the change once it pauses.
        if (已生成_ && !菜单_实时预览_->isChecked()) 预览计时器_->start();
    });
    样式面板_->置竖直渐变函数([this](bool 渐变) { 选择框_渐变_->setChecked(渐变); });
    connect(选择框_渐变_, &QCheckBox::toggled, 样式面板_, [this](bool 渐变) { 样式面板_->置竖直渐变(渐变); });
}

}  // namespace lumetta::app
