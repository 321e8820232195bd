// How a picture's modules and finder patterns are shaped. The default Style is the plain
// look: square modules and square finder patterns, pixel for pixel as without a style.
#pragma once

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

    friend bool operator==(const Style&, const Style&) = default;
};

}  // namespace lumetta
