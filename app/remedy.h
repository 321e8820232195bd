// 修复: the picture the generate command composed, kept so that the scannability check can
// compose it again with a change (its remedies are tried on the real placement of symbol,
// logo and caption), and the change as the controls show it.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <string>

#include "app/layout_math.h"
#include "check/scan_check.h"

namespace lumetta::app {

// Everything the generate command composes a picture from.
struct 构图输入 {
    std::string 文本;                   // GB18030, as the encoder takes it
    int 级别 = 0;                       // 0..3: L, M, Q, H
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

// The settings as the check's 当前控件.
check::当前控件 当前控件值(const 构图输入& 输入);

}  // namespace lumetta::app
