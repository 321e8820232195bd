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

// Where the generate command draws the symbol, the logo and the caption. Up to the size of
// the (square) surface everything is drawn on the surface itself: the symbol and the logo
// centred, the caption at its stored place. A larger picture is composed on a canvas of
// its own size, with the logo side, the caption's place and its font size scaled by
// 大小 ÷ surface width; the surface shows that canvas scaled down and saving writes it
// whole, so the saved picture is the preview at the size asked for.
struct 构图 {
    QSize 画布;         // the canvas the picture is composed on
    double 比例 = 1.0;  // canvas pixels per surface pixel
    QPoint 符号位置;    // the symbol's top-left corner, drawn at its own size
    QRect LOGO区域;     // where the logo is stretched to
    QPoint 文字位置;    // the caption's top-left corner
};
构图 计算构图(QSize 画板大小, int 大小, int LOGO边长, 文字位置 文字);

}  // namespace lumetta::app
