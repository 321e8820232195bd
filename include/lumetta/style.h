// How a picture's modules and finder patterns are shaped and filled, and its background.
// The default Style is the plain look: square modules and square finder patterns in the
// dark colour on the light one, pixel for pixel as without a style.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lumetta/logo.h"
#include "lumetta/values.h"

namespace lumetta {

// A dark module's shape. Connected joins neighbouring dark modules and rounds the outer
// corners; the bars join the runs of dark modules along a row or a column into pills.
enum class ModuleShape { Square, Dot, Rounded, Connected, HorizontalBars, VerticalBars };
// A finder pattern's 7 x 7 ring and its 3 x 3 centre, each drawn as one shape.
enum class FinderShape { Square, Rounded, Circle };
enum class FinderCenter { Square, Rounded, Dot };

// The bounds of Style::moduleScale.
inline constexpr int kMinModuleScale = 50;
inline constexpr int kMaxModuleScale = 100;

// How the dark modules are filled beyond one colour: a linear gradient at an angle in
// degrees (0 runs left to right, 90 top to bottom, 45 from the top-left corner to the
// bottom-right one) or a radial one from the symbol's centre, through two or more colours
// evenly spaced (the first at the start, or the centre). It spans the symbol's modules:
// their corners reach the first and last colours. Plain: dark (and gradient) as they say.
struct Fill {
    enum class Kind { Plain, Linear, Radial };
    Kind kind = Kind::Plain;
    double angle = 0;
    std::vector<Colour> stops;
    friend bool operator==(const Fill&, const Fill&) = default;
};

// A frame around the picture: a line in the dark colour with a gap of the light colour
// inside it, and on one side a band in the dark colour that carries a caption in the light
// colour. The code keeps its size; the frame makes the picture larger. With u =
// max(1, side / 40), side the picture's side without the frame: the line and the gap are
// u wide, a caption's letters max(8, side / 9) pixels high in a band of that plus 2u. The
// picture is side + 4u wide and side + 4u high, or side + 5u + max(8, side / 9) high with a
// caption. A rounded frame's outer corners have a radius of 3u. A caption wider than the
// band is set smaller, down to half its size, and past that cut with "…".
enum class FrameShape { None, Square, Rounded };
enum class CaptionSide { Below, Above };
struct Frame {
    FrameShape shape = FrameShape::None;
    std::string caption{};  // UTF-8, one line; empty: the frame alone. Needs a shape.
    CaptionSide captionSide = CaptionSide::Below;
    friend bool operator==(const Frame&, const Frame&) = default;
};

struct Style {
    ModuleShape moduleShape = ModuleShape::Square;
    // A module's side, a dot's diameter or a bar's thickness in percent of the module,
    // kMinModuleScale..kMaxModuleScale. Connected modules are whole and ignore it.
    int moduleScale = 100;
    FinderShape finderShape = FinderShape::Square;
    FinderCenter finderCenter = FinderCenter::Square;
    // Alignment patterns drawn as small finders (in the finder's shapes), or module by
    // module in the module shape.
    bool alignmentFollowsFinder = true;
    // A linear or radial fill of the dark modules, in place of RenderOptions::dark and
    // gradient.
    Fill fill{};
    // A transparent background: a PNG holds it as alpha (0 on every background pixel), an
    // SVG draws no background; JPEG and BMP cannot (holdsTransparency) and use
    // RenderOptions::light. A picture of pixels (render, RowPainter, the check) shows it
    // placed on placedOn.
    bool transparent = false;
    Colour placedOn{255, 255, 255};
    // The finder patterns' rings and centres in colours of their own (and the alignment
    // patterns' when they follow the finder); none: as the other dark modules.
    std::optional<Colour> finderColour{};
    std::optional<Colour> finderCenterColour{};
    // No frame unless asked for; RenderOptions::size is then the code's side, inside it.
    Frame frame{};
    // A logo in the middle, the modules cleared around it and its plate (none by default).
    LogoStyle logo{};

    friend bool operator==(const Style&, const Style&) = default;
};

}  // namespace lumetta
