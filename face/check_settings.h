// What the check is told about a picture the face or a program painted: one function from
// the picture's plan, so that the symbol's place, its module size, the dark colours, the
// background and the quiet border reach the check as they were painted.
#pragma once

#include "check/scan_check.h"
#include "lumetta/render.h"

namespace lumetta::face {

// The symbol a picture shows, as the check needs it beside the plan.
struct PaintedSymbol {
    int side = 21;  // modules, without the quiet border
    int version = 1;
    Level level = Level::L;
    bool eci = false;
};

// The check's settings for the picture painted of symbol with options: the plan's place
// and module size of the symbol, the dark colour of its first and last pixel rows (a
// gradient's two ends), its background and its quiet border. options are taken as given
// (a size too small leaves no module: the check says so).
check::生成设置 checkSettings(const PaintedSymbol& symbol, const RenderOptions& options);

}  // namespace lumetta::face
