// The looks Lumetta ships, one row each. Each reads well at its default size with both
// readers (a test runs the whole check on each): finder rings and centres that agree along
// the diagonals, modules no smaller than 80 %, and fills whose lightest stop keeps well
// over 3 : 1 against the background.
#include <algorithm>

#include "lumetta/presets.h"

namespace lumetta {
namespace {

constexpr Colour kNavy{0x0D, 0x2B, 0x6B};
constexpr Colour kPlum{0x6A, 0x1B, 0x4D};
constexpr Colour kForest{0x1B, 0x4D, 0x2E};
constexpr Colour kInk{0x1C, 0x1C, 0x3A};

Look look(ModuleShape shape, int scale, FinderShape ring, FinderCenter center, Fill fill = {},
          std::optional<Colour> ringColour = {}, Colour dark = {0, 0, 0}) {
    Look result;
    result.style.moduleShape = shape;
    result.style.moduleScale = scale;
    result.style.finderShape = ring;
    result.style.finderCenter = center;
    result.style.fill = std::move(fill);
    result.style.finderColour = ringColour;
    result.dark = dark;
    return result;
}

Fill linear(double angle, Colour from, Colour to) { return {Fill::Kind::Linear, angle, {from, to}}; }
Fill radial(Colour centre, Colour edge) { return {Fill::Kind::Radial, 0, {centre, edge}}; }

const std::vector<Preset>& table() {
    using M = ModuleShape;
    using F = FinderShape;
    using C = FinderCenter;
    static const std::vector<Preset> presets = {
        {"classic", "Classic", "经典", Look{}},
        {"dots", "Dots", "圆点", look(M::Dot, 85, F::Rounded, C::Rounded, {}, {}, kInk)},
        {"rounded", "Rounded", "圆角", look(M::Rounded, 90, F::Rounded, C::Rounded, {}, {}, kNavy)},
        {"soft", "Soft", "柔和", look(M::Connected, 100, F::Rounded, C::Dot, {}, {}, kForest)},
        {"bars", "Bars", "条纹", look(M::VerticalBars, 85, F::Rounded, C::Rounded, {}, {}, kInk)},
        {"dusk", "Dusk", "暮色", look(M::Rounded, 90, F::Rounded, C::Rounded, linear(45, kNavy, kPlum))},
        {"bloom", "Bloom", "绽放", look(M::Dot, 90, F::Circle, C::Dot, radial(kPlum, kNavy), Colour{0x0D, 0x2B, 0x6B})},
    };
    return presets;
}

}  // namespace

std::span<const Preset> builtInPresets() { return table(); }

const Preset* findPreset(std::string_view name) {
    const std::vector<Preset>& presets = table();
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const Preset& p) { return p.name == name; });
    return found == presets.end() ? nullptr : &*found;
}

}  // namespace lumetta
