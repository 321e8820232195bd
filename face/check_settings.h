// What the check is told about a picture the face or a program painted: one function from
// the picture's plan, so that the symbol's place, its module size, the dark colours, the
// background and the quiet border reach the check as they were painted.
#pragma once

#include <optional>

#include "check/scan_check.h"
#include "lumetta/render.h"

namespace lumetta::face {

// The symbol a picture shows, as the check needs it beside the plan.
struct PaintedSymbol {
    int side = 21;  // modules, without the quiet border
    int version = 1;
    Level level = Level::L;
    bool eci = false;
    bool micro = false;  // a Micro QR symbol (version 1..4)
    // The version the optimiser makes of the same text with the same options, when the
    // caller worked it out (the check offers it where it is smaller).
    std::optional<int> smallerVersion = std::nullopt;
};

// Where the painted picture lies on the canvas the check reads, and what was drawn over
// it there, in the canvas's pixels.
struct Canvas {
    int left = 0, top = 0;  // the painted picture's top-left corner
    std::optional<check::矩形> logo;
    std::optional<check::矩形> caption;
    // The logo the options place (RenderOptions::logo) was drawn by the caller, without
    // its image in the options: it hides what it would hide with one.
    bool logoDrawn = false;
};

// The check's settings for the picture painted of symbol with options and placed on
// canvas: the plan's place and module size of the symbol, the dark colour of its first
// and last pixel rows (a gradient's two ends), its background, its quiet border, and the
// logo and caption drawn over it (canvas.logo, else the logo options draw, with what their
// knock-out clears, codeword by codeword). options are taken as given (a size too small leaves no
// module: the check says so).
check::生成设置 checkSettings(const PaintedSymbol& symbol, const RenderOptions& options, const Canvas& canvas = {});

}  // namespace lumetta::face
