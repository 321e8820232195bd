// The window's settings kept between runs in ~/.config/Lumetta/Lumetta.conf. Reading checks
// every entry on its own: a missing, damaged or out-of-range entry gives that setting's
// start value, so a hand-edited file never stops the program.
#pragma once

#include <QList>
#include <QString>

#include "lumetta/style.h"

class QSettings;

namespace lumetta::app {

// Each member starts at the value the window has on its very first start.
struct 保存的设置 {
    int 容错索引 = 0;  // 0..3: L, M, Q, H
    QString 大小 = QStringLiteral("250");
    int 前景色 = 0;  // colour words, 0..0xFFFFFF
    int 背景色 = 0xFFFFFF;
    bool 渐变 = false;
    QString LOGO路径;
    bool LOGO可用 = false;
    bool LOGO大小选中 = false;
    QString LOGO大小 = QStringLiteral("50");
    QString 文字;
    QString 文字字体;
    QString 文字大小 = QStringLiteral("10");
    bool 加粗 = false;
    int 文本颜色 = 0;
    int 文字左边距离 = 0;
    int 文字顶边距离 = 0;
    QString 保存到;
    QString 文件格式 = QStringLiteral("JPG");
    bool 自定义文件名 = false;
    bool 展开 = false;
    bool 置顶 = false;
    bool ECI = false;
    bool 实时预览 = false;
    bool 四模块边距 = false;
    // Dots per inch recorded in saved PNG and JPEG files: the canvas's own 96, at which the
    // caption's points are drawn and the saved PDF and SVG are laid out.
    int 保存分辨率 = 96;
    // Chosen in the menu at some time: then BMP files record it too. Until then a saved
    // bitmap says no resolution, as the encoder's bitmap does.
    bool 分辨率已选 = false;
    // The 样式 panel's look (the logo's size and pixels are not part of it).
    lumetta::Style 样式;
    // The user's own looks: a JSON array of the face's looks (lookToJson), each with its
    // "name"; the 样式 panel's presets box reads and writes it.
    QString 用户样式;
    // 设置 › 符号选项: at these values the symbol is the one the window always made.
    bool 最小符号 = false;
    bool 汉字模式 = false;
    bool 微型 = false;
    int 版本 = 0;   // 0: automatic, else 1..40
    int 掩模 = -1;  // -1: automatic, else 0..7
    bool 提升级别 = false;
    int 分割 = 1;  // 1: one symbol; 2..16 symbols; 0: as few as the text needs
    bool 序列每页一个 = false;

    friend bool operator==(const 保存的设置&, const 保存的设置&) = default;
};

// The store the program uses: organisation "Lumetta", application "Lumetta".
inline const QString 设置组织名 = QStringLiteral("Lumetta");
inline const QString 设置程序名 = QStringLiteral("Lumetta");

// The file formats the save box offers, in its order.
const QStringList& 文件格式列表();
// The resolutions 设置 › 保存分辨率 offers, in dots per inch.
const QList<int>& 保存分辨率列表();

保存的设置 读取设置(const QSettings& 存储);
void 写入设置(QSettings& 存储, const 保存的设置& 设置);

}  // namespace lumetta::app
