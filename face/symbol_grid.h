// Shared by the face's renderer, writer and check: a Symbol as the encoder's painter
// takes it, and the picture plan render draws it by.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "lumetta/render.h"
#include "qr/core/byte_matrix.h"
#include "qr/pipeline/picture_plan.h"
#include "qr/pipeline/row_painter.h"

namespace lumetta::text {
struct SetCaption;
}

namespace lumetta::face {

// The symbol's cells as the painter reads them (1 dark, 0 light), without a border.
qr::字节矩阵类 symbolCells(const Symbol& symbol);

// The plan's style for the face's (its colours and fill; the background's transparency is
// drawingOptions' to decide).
qr::绘制样式 drawingStyle(const Style& style);

// Where a picture goes, which decides its background when options ask for a transparent
// one: pixels without alpha show it placed on the style's placedOn (render, the check); a
// PNG or a vector picture keeps it transparent; JPEG and BMP paint options.light.
enum class Surface { Pixels, Alpha, Opaque };

// The painter's drawing options for a code picture of side × side pixels drawn as options
// say: the margin, the colours, the gradient or fill, the style with the frame (without the
// caption's letters, which only plan sets) and the logo (whose pixels it borrows), and the background for surface. The
// one place the face's options become the plan's.
qr::绘制选项 drawingOptions(const RenderOptions& options, int side, Surface surface = Surface::Pixels);

// The plan of the picture render paints for symbol and options (checked as place checks
// them): its size, the margin, the colours, the gradient or fill and the frame with its
// caption set in its box (also put in *caption when given, outlines and all; not set at
// all without setCaption, for a plan that only places things).
qr::图片计划 plan(const Symbol& symbol, const RenderOptions& options, Surface surface = Surface::Pixels,
                  text::SetCaption* caption = nullptr, bool setCaption = true);

// A styled plan's dark shapes, each ring as its outline and then its hole: the ones in the
// dark colour (or the fill), and the parts in colours of their own, one group a colour.
struct StyledShapes {
    std::vector<RoundedRect> dark;
    std::vector<std::pair<Colour, std::vector<RoundedRect>>> parts;
};
StyledShapes roundedShapes(const qr::图片计划& plan, const Symbol& symbol);

// Where plan puts the symbol, as the face says it.
Placement placement(const qr::图片计划& plan);

// The picture plan paints of symbol, the row painter's rows top first in format (RGB or
// BGR, 3 bytes a pixel). Throws OutOfMemory when its pixels cannot be had.
std::vector<std::uint8_t> paintRows(const Symbol& symbol, const qr::图片计划& plan, qr::行格式 format);

// The same as an Image (RGB rows).
Image paint(const Symbol& symbol, const qr::图片计划& plan);

}  // namespace lumetta::face
