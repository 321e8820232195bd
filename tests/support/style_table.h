// The styled pictures the table tests draw, one row a picture: a module shape, a finder
// ring (with the centre that fits it), how the dark modules are coloured, a logo with
// knock-out or none, and a picture size. The face's tests read each back from the PNG and
// the SVG, the window's tests from its canvas and its PDF page.
//
// All 6 x 3 x 4 x 2 x 2 = 288 combinations, each drawn, written and read several times,
// would take minutes (twice in the CI, once under ASan), so the table is a covering array
// of strength 2: every pair of values of any two factors is in some row. Its 24 rows are
// the 6 x 4 pairs of shape s and colouring c, with ring (s + c) mod 3, logo (s + c) mod 2
// and size (s + c div 2) mod 2: the ring and the logo both follow s + c, and as s + c runs
// over 0..5 its residues mod 3 and mod 2 meet in every pair; styleTableCovers checks it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lumetta/encode.h"
#include "lumetta/render.h"

namespace lumetta::test {

// The dark modules: one colour, the default vertical gradient, a linear fill at 30
// degrees, a radial fill.
enum class Colouring { Plain, Vertical, Linear, Radial };

struct StyleRow {
    ModuleShape shape;
    FinderShape ring;
    Colouring colouring;
    bool logo;  // a logo of a fifth of the symbol's side, the modules under it knocked out
    int size;
};

using M = ModuleShape;
using F = FinderShape;
using C = Colouring;
// clang-format off
inline constexpr StyleRow kStyleTable[] = {
    {M::Square,         F::Square,  C::Plain,    false, 200},
    {M::Square,         F::Rounded, C::Vertical, true,  200},
    {M::Square,         F::Circle,  C::Linear,   false, 400},
    {M::Square,         F::Square,  C::Radial,   true,  400},
    {M::Dot,            F::Rounded, C::Plain,    true,  400},
    {M::Dot,            F::Circle,  C::Vertical, false, 400},
    {M::Dot,            F::Square,  C::Linear,   true,  200},
    {M::Dot,            F::Rounded, C::Radial,   false, 200},
    {M::Rounded,        F::Circle,  C::Plain,    false, 200},
    {M::Rounded,        F::Square,  C::Vertical, true,  200},
    {M::Rounded,        F::Rounded, C::Linear,   false, 400},
    {M::Rounded,        F::Circle,  C::Radial,   true,  400},
    {M::Connected,      F::Square,  C::Plain,    true,  400},
    {M::Connected,      F::Rounded, C::Vertical, false, 400},
    {M::Connected,      F::Circle,  C::Linear,   true,  200},
    {M::Connected,      F::Square,  C::Radial,   false, 200},
    {M::HorizontalBars, F::Rounded, C::Plain,    false, 200},
    {M::HorizontalBars, F::Circle,  C::Vertical, true,  200},
    {M::HorizontalBars, F::Square,  C::Linear,   false, 400},
    {M::HorizontalBars, F::Rounded, C::Radial,   true,  400},
    {M::VerticalBars,   F::Circle,  C::Plain,    true,  400},
    {M::VerticalBars,   F::Square,  C::Vertical, false, 400},
    {M::VerticalBars,   F::Rounded, C::Linear,   true,  200},
    {M::VerticalBars,   F::Circle,  C::Radial,   false, 200},
};
// clang-format on

// Whether every pair of values of any two factors is in some row of the table.
inline bool styleTableCovers() {
    const auto factors = [](const StyleRow& r) {
        return std::array<int, 5>{static_cast<int>(r.shape), static_cast<int>(r.ring), static_cast<int>(r.colouring),
                                  r.logo ? 1 : 0, r.size};
    };
    const std::array<std::set<int>, 5> values = {
        std::set<int>{0, 1, 2, 3, 4, 5}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1}, {200, 400}};
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t j = i + 1; j < 5; ++j) {
            std::set<std::pair<int, int>> seen;
            for (const StyleRow& r : kStyleTable) seen.emplace(factors(r)[i], factors(r)[j]);
            if (seen.size() != values[i].size() * values[j].size()) return false;
        }
    return true;
}

// Every combination of the factors' values: 288 rows.
inline std::vector<StyleRow> everyStyleRow() {
    std::vector<StyleRow> rows;
    for (const ModuleShape shape : {M::Square, M::Dot, M::Rounded, M::Connected, M::HorizontalBars, M::VerticalBars})
        for (const FinderShape ring : {F::Square, F::Rounded, F::Circle})
            for (const Colouring colouring : {C::Plain, C::Vertical, C::Linear, C::Radial})
                for (const bool logo : {false, true})
                    for (const int size : {200, 400}) rows.push_back({shape, ring, colouring, logo, size});
    return rows;
}

// The text and level every row encodes: version 4 (33 modules), so the two sizes give 5
// and 10 pixels a module; level Q holds the knock-out of a fifth of the side.
inline constexpr char kStyleText[] = "https://lumetta.example/styled?id=12345";
inline constexpr Level kStyleLevel = Level::Q;
inline constexpr double kLogoShare = 0.15;

// Each shape at a scale it reads at from a distance; each ring with its fitting centre.
inline int scaleOf(ModuleShape shape) {
    switch (shape) {
        case ModuleShape::Dot: return 80;
        case ModuleShape::Rounded: return 85;
        case ModuleShape::HorizontalBars:
        case ModuleShape::VerticalBars: return 85;
        default: return 90;
    }
}
inline FinderCenter centreFor(FinderShape ring) {
    return ring == FinderShape::Square    ? FinderCenter::Square
           : ring == FinderShape::Rounded ? FinderCenter::Rounded
                                          : FinderCenter::Dot;
}

// The logo: a 48 x 48 orange square with a dark blue disc in it, its corners faded out.
inline std::shared_ptr<const LogoImage> tableLogo() {
    constexpr int kSide = 48;
    auto logo = std::make_shared<LogoImage>();
    logo->width = logo->height = kSide;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = 2 * x + 1 - kSide, dy = 2 * y + 1 - kSide;
            const int d2 = dx * dx + dy * dy;
            const bool disc = d2 < 26 * 26;
            const std::uint8_t alpha = d2 > 2 * 40 * 40 ? 60 : 255;
            if (disc)
                logo->rgba.insert(logo->rgba.end(), {0x10, 0x20, 0x70, alpha});
            else
                logo->rgba.insert(logo->rgba.end(), {0xF0, 0x8C, 0x14, alpha});
        }
    return logo;
}

// The row's drawing options. The colours keep every dark pixel below mid-grey.
inline RenderOptions styledOptions(const StyleRow& row, std::shared_ptr<const LogoImage> logo) {
    RenderOptions options;
    options.size = row.size;
    options.style.moduleShape = row.shape;
    options.style.moduleScale = scaleOf(row.shape);
    options.style.finderShape = row.ring;
    options.style.finderCenter = centreFor(row.ring);
    switch (row.colouring) {
        case Colouring::Plain: options.dark = {0x20, 0x30, 0x60}; break;
        case Colouring::Vertical:
            options.dark = {0x30, 0x60, 0xA0};
            options.gradient = true;
            break;
        case Colouring::Linear: options.style.fill = {Fill::Kind::Linear, 30, {{0x80, 0, 0}, {0, 0, 0x80}}}; break;
        case Colouring::Radial: options.style.fill = {Fill::Kind::Radial, 0, {{0, 0, 0}, {0x30, 0x50, 0xA0}}}; break;
    }
    if (row.logo) {
        options.style.logo.size = kLogoShare;
        options.style.logo.knockout = true;
        options.style.logo.plate = Plate::Rounded;
        options.style.logo.image = std::move(logo);
    }
    return options;
}

// The grey a rendering's pixel is told dark below (compareEdges): halfway between the
// light colour and the lightest dark one (a fill's lightest stop, the gradient's top row).
inline int edgeThreshold(const RenderOptions& options) {
    const auto grey = [](Colour c) { return (c.red * 299 + c.green * 587 + c.blue * 114) / 1000; };
    int lightestDark = grey(options.dark);
    if (options.style.fill.kind != Fill::Kind::Plain) {
        lightestDark = 0;
        for (const Colour c : options.style.fill.stops) lightestDark = std::max(lightestDark, grey(c));
    }
    return (lightestDark + grey(options.light)) / 2;
}

inline std::string rowName(const StyleRow& row) {
    static const char* const shapes[] = {"square", "dot", "rounded", "connected", "hbar", "vbar"};
    static const char* const rings[] = {"square", "rounded", "circle"};
    static const char* const colourings[] = {"plain", "vertical", "linear", "radial"};
    return std::string(shapes[static_cast<int>(row.shape)]) + "_" + rings[static_cast<int>(row.ring)] + "_" +
           colourings[static_cast<int>(row.colouring)] + (row.logo ? "_logo_" : "_") + std::to_string(row.size);
}

}  // namespace lumetta::test
