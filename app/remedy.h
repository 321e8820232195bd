// 修复: the picture the generate command composed, kept so that the scannability check can
// compose it again with a change (its remedies are tried on the real placement of symbol,
// logo and caption), and the change as the controls show it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/layout_math.h"
#include "check/scan_check.h"

namespace lumetta::app {

// Everything the generate command composes a picture from.
struct 构图输入 {
    std::string 文本;  // GB18030, as the encoder takes it
    lumetta::Level 级别 = lumetta::Level::L;
    int 大小 = 0;                       // the size box
    int 前景色 = 0, 背景色 = 0xFFFFFF;  // colour words
    bool 渐变 = false;
    bool ECI = false;
    int 边距 = 2;      // quiet modules on every side
    QImage 标志;       // null: no logo
    int LOGO边长 = 0;  // the LOGO大小 box
    QString 文字;      // empty: no caption
    int 文字大小 = 9;
    QString 字体名;
    bool 加粗 = false;
    QColor 文本颜色;
    文字位置 位置;
    QSize 画板大小{300, 300};
};

// The inputs with a change applied, as the controls will show it after 修复. A caption
// moved off the code goes just below the symbol, at its left distance.
构图输入 应用改动(构图输入 输入, const check::改动& 改);

// Composes the picture exactly as the generate command does (symbol painted by the entry's
// painter, logo stretched into its place, caption in its font) and tells what the check
// needs about it. Safe on any thread (reentrant encoding, painting on a QImage); nullopt
// when the text does not fit the level or the size is beyond the largest picture.
std::optional<check::重绘图片> 构图重绘(const 构图输入& 输入);

// What the check is told of a symbol picture of 图片大小 pixels the painter drew (版本,
// 边距 quiet modules, the background as a colour word), placed at 符号位置 on the canvas: the
// symbol's place and module size by the painter's own layout rule, the dark colours of
// its first and last rows, the background. The logo and caption are the caller's to add.
check::生成设置 绘制检查设置(int 版本, check::容错级别 级别, bool ECI, QSize 图片大小, QPoint 符号位置, int 边距,
                             bool 渐变, int 红, int 绿, int 蓝, int 背景色);

// A caption drawn on a canvas: the font as chosen (its size at least 1 point) and as
// drawn (scaled), and the part of the canvas the text covers (empty: none).
struct 绘制的文字 {
    QFont 字体;
    QFont 所用字体;
    QRect 所占;
};

// Draws 文字 on 画布 with its top-left at 位置, in the font 字体名 of 字号 points (Qt
// refuses sizes below 1: the smallest stands in), bold with 加粗, scaled by 比例, in 颜色:
// as the generate command draws its caption.
绘制的文字 绘制文字(QImage& 画布, const QString& 文字, const QString& 字体名, int 字号, bool 加粗, const QColor& 颜色,
                    QPoint 位置, double 比例);

// The picture with a change, as 修复 would compose it: nullopt when 构图重绘 refuses it,
// and when the change moves the caption below the symbol where the surface has no room
// for it (a picture larger than the surface fills it, so the caption would be lost).
std::optional<check::重绘图片> 补救构图(const 构图输入& 输入, const check::改动& 改);

// The settings as the check's 当前控件.
check::当前控件 当前控件值(const 构图输入& 输入);

// A change in the window's words, in the interface's language: "建议容错级别选Q，图片尺寸改为400"
// (English: "try: level Q, size 400").
QString 补救说法(const check::改动& 改);

// The changes tried, each part once in the order first tried (they combine a few parts,
// so a list of whole changes would name the same part again and again), and of the sizes
// the largest: "容错级别选Q、图片尺寸最大改为600".
QString 试过说法(const std::vector<check::改动>& 试过);

// The check's summary as the window shows it: the verdict and its first reason, then the
// remedy, or what was tried when none reads well; in the interface's language.
QString 检查摘要(const check::检查结果& 结果);

}  // namespace lumetta::app
