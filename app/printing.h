// Printing the picture at a physical size: the code (the symbol with its quiet border) at a
// side in millimetres, the caption and the logo around it at the same scale.
#pragma once

#include <vector>

#include "app/vector_export.h"

class QPrinter;

namespace lumetta::app {

// Draws 场景 on one page of 打印机, scaled so that its code (场景.代码区域) measures
// 边长毫米 on paper. Only the code and what is drawn beside it (a caption outside it) are
// printed, centred: the rest of the canvas is background. False when there is no code or
// the printer cannot start.
bool 打印场景(QPrinter& 打印机, const 矢量场景& 场景, double 边长毫米);

// The symbols of a Structured Append sequence, each code 边长毫米 on paper: with 每页一个
// one to a page, centred; otherwise side by side in rows across the page, 5 mm apart, in
// their order, a new page when one is full.
bool 打印序列(QPrinter& 打印机, const std::vector<矢量场景>& 场景表, double 边长毫米, bool 每页一个);

}  // namespace lumetta::app
