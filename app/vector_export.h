// The composed picture as vector drawing: the same scene the canvas holds (background,
// symbol, logo, caption) drawn onto SVG or PDF at the canvas size, so that it scales
// without loss. The dark modules are one path, filled with the dark colour or a gradient
// (top to bottom, along a line or radial), with parts in colours of their own over it; the logo is embedded as an
// image, the caption is text in its font.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGradientStops>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

namespace lumetta::app {

struct 矢量场景 {
    QSize 画布{300, 300};
    QColor 背景{Qt::white};

    // The symbol picture as painted, 符号宽 x 符号高 pixels at 符号位置 on the canvas, and
    // its dark modules as rectangles of its pixels (the plan's vector path).
    QPoint 符号位置;
    int 符号宽 = 0;
    int 符号高 = 0;
    std::vector<QRect> 深色块;
    // A styled symbol's dark shapes instead (rounded, rings with their holes), filled by
    // the nonzero rule.
    QPainterPath 深色形状;
    QColor 深色{Qt::black};
    QGradientStops 渐变;  // empty: one dark colour; else stops from the symbol's top to bottom
    // Or stops along a line (渐变起 to 渐变止) or from the centre 渐变起 to 渐变半径, in the
    // symbol picture's pixels, as the face's fill geometry says.
    enum class 渐变形 { 竖直, 线性, 径向 };
    渐变形 渐变种类 = 渐变形::竖直;
    QPointF 渐变起, 渐变止;
    double 渐变半径 = 0;
    // Dark modules in colours of their own (the finders' rings and centres), drawn over the
    // dark path in order, in the symbol picture's pixels.
    std::vector<std::pair<QColor, std::vector<QRect>>> 部位;
    // A styled symbol's parts in colours of their own as shapes (not in 深色形状), one path
    // a colour filled by the nonzero rule.
    std::vector<std::pair<QColor, QPainterPath>> 部位形状;
    // The code as painted: the symbol with its quiet border (modules of 模块像素 pixels),
    // in canvas pixels; empty before a generation.
    QRect 代码区域;
    int 模块像素 = 0;

    // No background (a transparent picture): nothing is drawn where the canvas is clear.
    bool 透明 = false;
    // A frame: the dark colour (or the fill's first colour) over 画框 less its window, with
    // the caption's outlines 框文字 in the background colour over it (cut out of it when
    // the picture is transparent); in the symbol picture's pixels. 图片区域 is the whole
    // picture with its frame, in canvas pixels (empty without a frame).
    QPainterPath 画框;
    QPainterPath 框文字;
    QRect 图片区域;
    // The plate behind the logo, in the background colour (cut out of the modules when the
    // picture is transparent), in the symbol picture's pixels; empty: none.
    QPainterPath 底板;

    QImage LOGO;  // null: none
    QRect LOGO区域;

    QString 文字;  // empty: no caption
    QFont 字体;    // point sizes at 96 dots per inch, as on the canvas
    QColor 文本颜色{Qt::black};
    QPoint 文字位置;
    QRect 文字区域;  // what the caption covers on the canvas
};

// The dark rectangles and shapes as one path, in the symbol picture's own coordinates.
QPainterPath 深色路径(const 矢量场景& 场景);

// Draws the scene with its top-left at the painter's origin, one unit per canvas pixel.
void 绘制场景(QPainter& 画笔, const 矢量场景& 场景);

// The scene as an SVG document of the canvas size (96 dots per inch), and as a one-page PDF
// whose page is the canvas at 每英寸点数 (300 pixels at 300 dpi: a page of 72 points).
QByteArray 场景转SVG(const 矢量场景& 场景);
QByteArray 场景转PDF(const 矢量场景& 场景, int 每英寸点数 = 96);

}  // namespace lumetta::app
