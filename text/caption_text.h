// One line of caption text set in a box of pixels, without Qt: the fonts come from
// fontconfig (for each character the first font of the system's sans-serif list that has
// it, so Latin and Chinese mix), the glyphs from FreeType, unhinted, so that the alpha mask
// and the outlines are the same shapes. Characters are set one after another by their
// advances, without shaping (scripts that join letters are not joined).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumetta::text {

// A step of a glyph outline, in the box's pixels (y down): move to, line to, a quadratic
// curve (one control point) or a cubic one (two) to the last point, or close the contour.
struct OutlineStep {
    enum class Kind { Move, Line, Quad, Cubic, Close };
    Kind kind = Kind::Move;
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
};

// A caption set in a box of width x height pixels.
struct SetCaption {
    int width = 0, height = 0;
    // Coverage of each pixel of the box by the glyphs, 0..255, rows top first.
    std::vector<std::uint8_t> alpha;
    // The same glyphs as outlines, to be filled by the nonzero rule.
    std::vector<OutlineStep> outline;
    std::string shown;         // the text as set: the caption, or its start and "…" when elided
    double pixelSize = 0;      // the em size the glyphs were set at
    bool fontMissing = false;  // a character no font has, drawn as the first font's missing glyph
};

// Sets utf8 (one line; invalid bytes are skipped) centred in a box of width x height
// pixels (both >= 1). The em is the box's height over 1.25, so that the font's ascent and
// descent fit; a line wider than the box is set smaller to fit, down to half that size,
// and beyond that at half size with as many characters from the start as fit followed by
// "…". The line's ascent and descent are centred vertically, its advance horizontally.
// Throws std::runtime_error when FreeType or fontconfig cannot be loaded or started or no
// font is found at all.
SetCaption setCaption(std::string_view utf8, int width, int height);

}  // namespace lumetta::text
