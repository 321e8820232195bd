// The composer: the one place the window's picture is made, for generating, the check's
// remedies, copying, printing and saving. From the settings it encodes the symbol, paints
// the canvas a row at a time and takes the vector scene, all through the English face and
// so from one picture plan, draws the logo and the caption on top and says what the check
// is told. Touches nothing of the window, so it runs on any thread.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/layout_math.h"
#include "app/symbol_settings.h"
#include "app/vector_export.h"
#include "check/scan_check.h"
#include "lumetta/encode.h"
#include "lumetta/style.h"

namespace lumetta::app {

class LOGO缓存类;

// Everything a picture is made from, read from the window before the work starts.
struct 构图输入 {
    std::string 文本;  // UTF-8
    lumetta::Level 级别 = lumetta::Level::L;
    int 大小 = 250;                     // the size box: the symbol picture's side in pixels
    int 前景色 = 0, 背景色 = 0xFFFFFF;  // colour words
    bool 渐变 = false;
    bool ECI = false;
    符号设置 符号;  // the symbol options beyond the level (their start values: the usual symbol)
    int 边距 = 2;   // quiet modules on every side
    // The logo: 标志 when it is set (a logo already read, as the check's remedies draw it
    // again), else the file 使用LOGO asks for (ticked with no path is asked for too, and
    // said to be missing), read through 缓存 when there is one.
    QImage 标志;
    bool 使用LOGO = false;
    QString LOGO路径;
    std::shared_ptr<LOGO缓存类> LOGO缓存;
    int LOGO边长 = 0;  // the LOGO大小 box
    // The style panel's look: module and finder shapes, colours by part, the fill, a
    // transparent background, the frame and, of its logo part, the knock-out (the modules
    // under the logo and its margin cleared) and the plate; the logo's size and pixels come
    // from the logo settings above, and the window draws the logo itself. The default is
    // the plain look, painted as the module's entry paints it.
    lumetta::Style 样式;
    QString 文字;  // empty: no caption
    int 文字大小 = 9;
    QString 字体名;
    bool 加粗 = false;
    QColor 文本颜色;
    文字位置 位置;
    QSize 画板大小{300, 300};
    double 字号比例 = 1.0;  // the caption's size is multiplied by this (a preview at a higher density)
    // Device pixels per pixel of the screen a canvas larger than the surface is shown on,
    // scaled down for it; 0: no such preview.
    double 预览比例 = 0;
};

// The symbol a picture shows, and the bitmap the module's generation entry painted of it by
// the same plan when the window's thread encoded it on the shared record (its rows are the
// canvas's symbol rows); empty when the composer paints them with the face's row painter.
struct 构图符号 {
    lumetta::Symbol 符号;
    std::vector<std::uint8_t> 位图;
};
using 符号函数 = std::function<构图符号(const 构图输入&)>;

// A face colour as Qt's.
QColor 颜色(lumetta::Colour 色);

// 画布 as it shows on the colour 衬底: a transparent canvas drawn over it, any other as it is.
QImage 放在衬底上(const QImage& 画布, const QColor& 衬底);

// The face's encoding, safe on any thread; faults are thrown.
构图符号 重入编码(const 构图输入& 输入);

// A picture made from the settings: the canvas, the symbol's cells, its vector form, what
// the check is told and why the logo could not be drawn; or the fault that stopped it.
struct 构图结果 {
    QImage 画布;
    QImage 预览;  // a canvas larger than the surface, scaled down to it; null otherwise
    std::optional<lumetta::Symbol> 符号;
    矢量场景 场景;
    check::生成设置 设置;
    QString LOGO问题;
    std::optional<QFont> 字体;  // the caption's font, when there is a caption
    std::exception_ptr 异常;
    // A Structured Append sequence: each symbol's own picture, in order (the canvas shows
    // them side by side); empty for a single symbol.
    std::vector<构图结果> 部分;

    // QFont has no move constructor, so the implicit one would not be noexcept and QFuture
    // (which moves a result only when that cannot throw) would copy the result on the way
    // to the window, canvas and all. Copying a QFont only takes a reference, so moving
    // cannot throw.
    构图结果() = default;
    构图结果(构图结果&&) noexcept = default;
    构图结果& operator=(构图结果&&) noexcept = default;
    构图结果(const 构图结果&) = default;
    构图结果& operator=(const 构图结果&) = default;
    ~构图结果() = default;
};
static_assert(std::is_nothrow_move_constructible_v<构图结果>);

// Makes the whole picture from 输入, the symbol from 符号 (the reentrant encoding unless
// told otherwise). A picture larger than the surface is composed at its own size. Faults
// (a text too long, a size beyond the largest picture, a failed allocation) end up in the
// result's 异常, which then holds nothing else.
构图结果 合成图片(const 构图输入& 输入, const 符号函数& 符号 = 重入编码);

// The same picture for a screen of 比例 device pixels per pixel: every size and place
// multiplied, so that the painter gives whole, even modules at the screen's own density.
构图输入 放大(构图输入 输入, double 比例);

// A caption drawn on a canvas: the font as chosen (its size at least 1 point) and as
// drawn (scaled), and the part of the canvas the text covers (empty: none).
struct 绘制的文字 {
    QFont 字体;
    QFont 所用字体;
    QRect 所占;
};

// The caption's font as chosen: Qt refuses sizes below 1 point, so the smallest stands in.
QFont 文字所选字体(const QString& 字体名, int 字号, bool 加粗);

// Draws 文字 on 画布 with its top-left at 位置, in the font 字体名 of 字号 points, bold with
// 加粗, scaled by 比例, in 颜色: as the generate command draws its caption.
绘制的文字 绘制文字(QImage& 画布, const QString& 文字, const QString& 字体名, int 字号, bool 加粗, const QColor& 颜色,
                    QPoint 位置, double 比例);

}  // namespace lumetta::app
