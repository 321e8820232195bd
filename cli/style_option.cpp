#include "cli/style_option.h"

#include <cmath>

#include "lumetta/error.h"
#include "picture/picture.h"

namespace lumetta::cli {

Look lookOf(const Options& options) {
    Look look;
    look.dark = options.foreground;
    look.light = options.background;
    look.gradient = options.gradient;
    look.style = options.style;
    look.style.fill = options.fill;
    look.style.transparent = options.transparent;
    look.style.placedOn = options.placedOn;
    look.style.finderColour = options.finderColour;
    look.style.finderCenterColour = options.finderCenterColour;
    look.style.frame = options.frame;
    look.style.logo = {};
    if (!options.logoPath.empty() || options.knockout) {
        look.style.logo.size = options.logoSize / 100.0;
        look.style.logo.knockout = options.knockout;
    }
    return look;
}

void applyLook(const Look& look, Options& options) {
    options.foreground = look.dark;
    options.background = look.light;
    options.gradient = look.gradient;
    options.style.moduleShape = look.style.moduleShape;
    options.style.moduleScale = look.style.moduleScale;
    options.style.finderShape = look.style.finderShape;
    options.style.finderCenter = look.style.finderCenter;
    options.style.alignmentFollowsFinder = look.style.alignmentFollowsFinder;
    options.fill = look.style.fill;
    options.transparent = look.style.transparent;
    options.placedOn = look.style.placedOn;
    options.finderColour = look.style.finderColour;
    options.finderCenterColour = look.style.finderCenterColour;
    options.frame = look.style.frame;
    options.knockout = look.style.logo.knockout;
    if (look.style.logo.size > 0)
        options.logoSize =
            std::clamp(static_cast<int>(std::lround(look.style.logo.size * 100)), 最小标志大小, 最大标志大小);
}

std::string applyStyle(const std::string& value, Options& options) {
    if (const Preset* preset = findPreset(value)) {
        applyLook(preset->look, options);
        return {};
    }
    if (value.empty()) return "empty style for --style (expected " + presetNames() + " or a JSON file)";
    std::string reason;
    const std::optional<std::string> text = picture::readFile(value, reason);
    if (!text)
        return "--style '" + printable(value) + "' is no built-in style (" + presetNames() +
               ") and cannot be read: " + reason;
    try {
        applyLook(lookFromJson(*text), options);
    } catch (const InvalidArgument& error) {
        return "--style '" + printable(value) + "': " + printable(error.what());
    }
    return {};
}

std::string presetNames() {
    std::string names;
    for (const Preset& preset : builtInPresets()) names += (names.empty() ? "" : "|") + std::string(preset.name);
    return names;
}

std::string exportStyle(const Options& options, const std::string& path) {
    const std::string json = lookToJson(lookOf(options));
    const picture::Result written =
        picture::writeBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
    return written.error;
}

}  // namespace lumetta::cli
