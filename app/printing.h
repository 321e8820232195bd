// Printing the picture at a physical size: the code picture (the symbol with its quiet
// border) at a side in millimetres, the caption and the logo around it at the same scale.
#pragma once

#include <QRect>

#include "app/vector_export.h"

class QPrinter;

namespace lumetta::app {

// Draws 场景 on one page of 打印机, centred, scaled so that 代码区域 (the code picture's
// place on the canvas) measures 边长毫米 on paper. False when the printer cannot start.
bool 打印场景(QPrinter& 打印机, const 矢量场景& 场景, const QRect& 代码区域, double 边长毫米);

}  // namespace lumetta::app
