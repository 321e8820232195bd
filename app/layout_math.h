// Placement arithmetic of the main window, the drawing surface and the caption dialog.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace lumetta::app {

// Offset that centres a length 内 in a length 外, truncated toward zero:
// 300 and 250 give 25; 300 and 0 give 150; 300 and 301 give 0.
int 居中偏移(int 外, int 内);

// Top-left corner of an item of 大小 centred on a surface of 画板大小.
QPoint 居中位置(QSize 画板大小, QSize 大小);

// The window sizes of the design (575 or 810 by 386 for the main window, 190 by 155 for
// the caption dialog) are outer sizes that include a frame drawn by the window itself.
// On Linux the window manager draws the frame outside the window, so the window is
// given the design size less that frame: 8 pixels across, 24 down (title bar and
// borders). Collapsed, the main window then ends before the right-hand group boxes.
inline constexpr int 窗框宽 = 8;
inline constexpr int 窗框高 = 24;
constexpr QSize 去掉窗框(QSize 外部大小) { return {外部大小.width() - 窗框宽, 外部大小.height() - 窗框高}; }

// Where a window of outer size 窗口 goes to be centred on the screen area 屏幕.
QPoint 窗口居中位置(const QRect& 屏幕, QSize 窗口);

// The caption position the caption dialog stores.
struct 文字位置 {
    int 左边距离 = 0;
    int 顶边距离 = 0;
    friend bool operator==(const 文字位置&, const 文字位置&) = default;
};

// Reads the two distance boxes (text that is no number reads 0), then centres the caption
// horizontally and/or vertically on the surface when asked, using the caption's size.
文字位置 计算文字位置(const QString& 左边文本, const QString& 顶边文本, bool 水平居中, bool 垂直居中, QSize 画板大小,
                      QSize 文字大小);

}  // namespace lumetta::app
