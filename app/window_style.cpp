// The main window's 样式 button and panel: the panel opens beside the window, and each change
// of the look makes the picture again shortly after, as a live preview does. A preset
// chosen there sets the panel and the window's colours.
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "app/color_picker.h"
#include "app/main_window.h"
#include "app/placing.h"
#include "app/preset_box.h"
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
    const auto 预览 = [this] {
        设置已改变();
        // The look is previewed: a picture on the surface follows the change once it pauses.
        if (已生成_ && !菜单_实时预览_->isChecked()) 预览计时器_->start();
    };
    样式面板_->置改变函数(预览);

    预设框类& 预设 = 样式面板_->预设框();
    预设.置交互(交互_);
    预设.置取样式函数([this] {
        Look 样子;
        样子.style = 样式面板_->样式();
        样子.dark = colourFromWord(static_cast<std::uint32_t>(颜色选择器_前景色_->颜色值()));
        样子.light = colourFromWord(static_cast<std::uint32_t>(颜色选择器_背景色_->颜色值()));
        样子.gradient = 选择框_渐变_->isChecked();
        return 样子;
    });
    预设.置应用函数([this, 预览](const Look& 样子) {
        颜色选择器_前景色_->置颜色(颜色(static_cast<int>(wordOfColour(样子.dark))));
        颜色选择器_背景色_->置颜色(颜色(static_cast<int>(wordOfColour(样子.light))));
        样式面板_->置样式(样子.style);
        选择框_渐变_->setChecked(样子.gradient);
        样式面板_->置竖直渐变(样子.gradient);
        预览();
    });
    预设.置用户样式改变函数([this] { 记住设置(); });
    样式面板_->置竖直渐变函数([this](bool 渐变) { 选择框_渐变_->setChecked(渐变); });
    connect(选择框_渐变_, &QCheckBox::toggled, 样式面板_, [this](bool 渐变) { 样式面板_->置竖直渐变(渐变); });
}

}  // namespace lumetta::app
