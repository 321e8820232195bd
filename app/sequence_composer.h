// A Structured Append sequence as the window shows, saves and prints it: each symbol
// composed as a picture of its own, and the pictures side by side on one canvas.
#pragma once

#include <QString>

#include "app/composer.h"

namespace lumetta::app {

// Parts in a row on the canvas before the next row starts.
inline constexpr int 序列每行个数 = 4;

// The sequence for 输入's text and symbol settings (输入.符号.为序列()): every part composed
// with 输入's size, colours, logo and caption; the result's canvas holds the parts' canvases
// side by side, 序列每行个数 to a row, and its 部分 the parts' own results (symbol, vector
// scene, the check's settings). A text that 自动分割 fits in one symbol gives that picture
// alone, without 部分. Faults end up in 异常, as with 合成图片.
构图结果 合成序列(const 构图输入& 输入);

// The file a part is saved to: 文件名 with "-2-of-3" (序号 from 0) before its extension.
QString 序列文件名(const QString& 文件名, int 序号, int 总数);

}  // namespace lumetta::app
