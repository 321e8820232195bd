// Looks: a style with the colours it is drawn in, the named looks Lumetta ships (each reads
// well at its default size) and a small JSON form of a look, so that both programs can
// keep, export and import the user's own. Part of Lumetta::qr (lumetta/render.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumetta/style.h"
#include "lumetta/values.h"

namespace lumetta {

// A style and the colours it is drawn in. A look never carries a logo's pixels: only its
// size, knock-out, margin and plate.
struct Look {
    Style style{};
    Colour dark{0, 0, 0};
    Colour light{255, 255, 255};
    bool gradient = false;  // the default vertical gradient of the dark colour
    friend bool operator==(const Look&, const Look&) = default;
};

// A named look Lumetta ships: its name on the command line (--style NAME) and in files,
// and what the window calls it in each language.
struct Preset {
    std::string_view name;
    std::string_view english;
    std::string_view chinese;
    Look look;
};

// The built-in looks, "classic" (the default look) first.
std::span<const Preset> builtInPresets();
// The built-in look of that name; none for any other.
const Preset* findPreset(std::string_view name);

// A look as JSON: one object, its keys those of lumetta-qr's options without the dashes,
// every field written:
//   {"lumetta-style": 1, "fg": "000000", "bg": "FFFFFF", "gradient": false,
//    "module-shape": "dot", "module-scale": 80, "finder-shape": "rounded",
//    "finder-center": "rounded", "alignment": "finder",
//    "fill": {"kind": "linear", "angle": 45, "stops": ["1A237E", "AD1457"]},
//    "finder-fg": null, "finder-center-fg": null, "transparent": false, "placed-on": "FFFFFF",
//    "frame": "none", "caption": "", "caption-side": "below",
//    "logo-size": 0, "knockout": false, "knockout-margin": 1, "plate": "none"}
// "lumetta-style" is the form's version (kLookVersion); "fill" kind is plain, linear or
// radial; colours are RRGGBB (null: as the other dark modules); the logo's size is in
// percent of the symbol's side (0: no logo).
inline constexpr int kLookVersion = 1;
std::string lookToJson(const Look& look);

// Reads a look from JSON. Every key is optional (what is absent stays as in the default
// look); unknown keys are ignored; a newer version than kLookVersion is refused. Throws
// InvalidArgument naming the key when a value is wrong ("module-scale: expected 50 to 100"),
// or saying where the text is not JSON.
Look lookFromJson(std::string_view json);

// The words the command line and the JSON form take for the style's choices, in the
// choices' order, one row each.
template <typename Value>
struct StyleWord {
    std::string_view word;
    Value value;
};
inline constexpr StyleWord<ModuleShape> kModuleShapeWords[] = {
    {"square", ModuleShape::Square},       {"dot", ModuleShape::Dot},
    {"rounded", ModuleShape::Rounded},     {"connected", ModuleShape::Connected},
    {"hbar", ModuleShape::HorizontalBars}, {"vbar", ModuleShape::VerticalBars},
};
inline constexpr StyleWord<FinderShape> kFinderShapeWords[] = {
    {"square", FinderShape::Square},
    {"rounded", FinderShape::Rounded},
    {"circle", FinderShape::Circle},
};
inline constexpr StyleWord<FinderCenter> kFinderCenterWords[] = {
    {"square", FinderCenter::Square},
    {"rounded", FinderCenter::Rounded},
    {"dot", FinderCenter::Dot},
};
inline constexpr StyleWord<bool> kAlignmentWords[] = {
    {"finder", true},
    {"modules", false},
};
inline constexpr StyleWord<FrameShape> kFrameWords[] = {
    {"none", FrameShape::None},
    {"square", FrameShape::Square},
    {"rounded", FrameShape::Rounded},
};
inline constexpr StyleWord<CaptionSide> kCaptionSideWords[] = {
    {"below", CaptionSide::Below},
    {"above", CaptionSide::Above},
};
inline constexpr StyleWord<Fill::Kind> kFillWords[] = {
    {"plain", Fill::Kind::Plain},
    {"linear", Fill::Kind::Linear},
    {"radial", Fill::Kind::Radial},
};
inline constexpr StyleWord<Plate> kPlateWords[] = {
    {"none", Plate::None},
    {"square", Plate::Square},
    {"rounded", Plate::Rounded},
};

}  // namespace lumetta
