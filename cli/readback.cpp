#include "cli/readback.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "cli/check_plugin.h"
#include "cli/one_picture.h"
#include "cli/plugin_path.h"

namespace lumetta::cli {
namespace {

struct Plugin {
    LumettaCheckFunction function = nullptr;
    LumettaCheckFixFunction fix = nullptr;
    LumettaCheckSequenceFunction sequence = nullptr;
    std::string error;
};

// Beside the program (the build tree), then where the installation puts it; never a path
// relative to the current folder.
const Plugin& plugin() {
    static const Plugin loaded = [] {
        Plugin result;
        const std::optional<std::string> program = programFile();
        std::string reasons;
        for (const std::string& path :
             checkPluginCandidates(program.value_or(""), LUMETTA_CHECK_PLUGIN_NAME, LUMETTA_CHECK_PLUGIN_RELATIVE,
                                   LUMETTA_CHECK_PLUGIN_INSTALLED)) {
            std::string reason;
            if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                result.function = reinterpret_cast<LumettaCheckFunction>(::dlsym(handle, LUMETTA_CHECK_FUNCTION_NAME));
                result.fix =
                    reinterpret_cast<LumettaCheckFixFunction>(::dlsym(handle, LUMETTA_CHECK_FIX_FUNCTION_NAME));
                result.sequence = reinterpret_cast<LumettaCheckSequenceFunction>(
                    ::dlsym(handle, LUMETTA_CHECK_SEQUENCE_FUNCTION_NAME));
                if (result.function && result.fix && result.sequence) return result;
                result.function = nullptr;
                result.fix = nullptr;
                result.sequence = nullptr;
                reason = "it is not the check";
                ::dlclose(handle);
            } else if (const char* error = ::dlerror()) {
                reason = error;
            }
            // dlopen's reason names the path; say it where it does not.
            if (reason.find(path) == std::string::npos) reason = path + ": " + reason;
            reasons += (reasons.empty() ? "" : "; ") + reason;
        }
        if (!program) reasons += "; the program's own folder is unknown (no /proc, started by a relative path)";
        result.error = "the scannability check is not installed (" + reasons + ")";
        return result;
    }();
    return loaded;
}

}  // namespace

DrawnSymbol drawnSymbol(const Symbol& symbol, const RenderOptions& options) {
    return {symbol.side(), symbol.version(), symbol.level(), symbol.eci(), options, symbol.micro()};
}

DrawnSymbol withSmallerVersion(DrawnSymbol drawn, std::string_view utf8Text, const Options& options) {
    drawn.smallerVersion = 0;
    if (drawn.micro || options.micro || options.split || options.symbolVersion || options.optimize || options.kanji)
        return drawn;
    Options optimised = options;
    optimised.optimize = true;
    try {
        const int version = encodeSymbol(utf8Text, optimised).version();
        if (version < drawn.version) drawn.smallerVersion = version;
    } catch (const std::exception&) {
        // What the optimiser cannot make, the picture's own symbol stands for.
    }
    return drawn;
}

picture::RgbPicture rgbPicture(Image image) { return {image.width, image.height, std::move(image.pixels)}; }

namespace {

// The picture and what it was drawn with as the plug-in's request.
LumettaCheckRequest requestFor(const picture::RgbPicture& picture, std::string_view utf8Text,
                               const DrawnSymbol& drawn) {
    const RenderOptions& painted = drawn.options;
    LumettaCheckRequest request{};
    request.width = picture.width;
    request.height = picture.height;
    request.stride = static_cast<size_t>(picture.width) * 3;
    request.pixels = picture.pixels.data();
    request.text = utf8Text.data();
    request.textSize = utf8Text.size();
    request.version = drawn.version;
    request.level = levelLetter(drawn.level);
    request.eci = drawn.eci ? 1 : 0;
    request.modules = drawn.modules;
    request.size = painted.size;
    request.modulePixels = painted.modulePixels;
    request.margin = painted.margin;
    request.dark[0] = painted.dark.red;
    request.dark[1] = painted.dark.green;
    request.dark[2] = painted.dark.blue;
    request.light[0] = painted.light.red;
    request.light[1] = painted.light.green;
    request.light[2] = painted.light.blue;
    request.gradient = painted.gradient ? 1 : 0;
    // The stops are borrowed from drawn, which outlives the request.
    static_assert(sizeof(Colour) == 3);
    request.fill = painted.style.fill.kind == Fill::Kind::Plain    ? 0
                   : painted.style.fill.kind == Fill::Kind::Linear ? 1
                                                                   : 2;
    request.angle = painted.style.fill.angle;
    request.stopCount = static_cast<int>(painted.style.fill.stops.size());
    request.stops = reinterpret_cast<const uint8_t*>(painted.style.fill.stops.data());
    request.transparent = painted.style.transparent ? 1 : 0;
    request.placedOn[0] = painted.style.placedOn.red;
    request.placedOn[1] = painted.style.placedOn.green;
    request.placedOn[2] = painted.style.placedOn.blue;
    request.micro = drawn.micro ? 1 : 0;
    const auto put = [](const std::optional<Colour>& colour, int& flag, uint8_t(&out)[3]) {
        flag = colour ? 1 : 0;
        if (colour) {
            out[0] = colour->red;
            out[1] = colour->green;
            out[2] = colour->blue;
        }
    };
    put(painted.style.finderColour, request.hasFinderColour, request.finderColour);
    put(painted.style.finderCenterColour, request.hasFinderCenterColour, request.finderCenterColour);
    request.frame = static_cast<int>(painted.style.frame.shape);
    request.caption = painted.style.frame.caption.data();
    request.captionSize = painted.style.frame.caption.size();
    request.captionAbove = painted.style.frame.captionSide == CaptionSide::Above ? 1 : 0;
    request.logoSize = static_cast<int>(std::lround(painted.style.logo.size * 100));
    request.logoDrawn = painted.style.logo.image ? 1 : 0;
    request.knockout = painted.style.logo.knockout ? 1 : 0;
    request.moduleShape = static_cast<int>(painted.style.moduleShape);
    request.moduleScale = painted.style.moduleScale;
    request.finderShape = static_cast<int>(painted.style.finderShape);
    request.finderCenter = static_cast<int>(painted.style.finderCenter);
    request.alignmentModules = painted.style.alignmentFollowsFinder ? 0 : 1;
    request.smallerVersion = drawn.smallerVersion;
    return request;
}

CheckVerdict verdictOf(int verdict, const char* reason) {
    switch (verdict) {
        case kLumettaCheckGood: return {CheckVerdict::Kind::Good, reason};
        case kLumettaCheckGoodWithNote: return {CheckVerdict::Kind::Good, reason, true};
        case kLumettaCheckFragile: return {CheckVerdict::Kind::Fragile, reason};
        case kLumettaCheckUnreadable: return {CheckVerdict::Kind::Unreadable, reason};
        default: return {CheckVerdict::Kind::Failed, std::string("the check failed: ") + reason};
    }
}

// What the render callback works with: the text, the options it changes, and the last
// picture it painted (kept alive until the next call, as the plug-in expects).
struct Redraw {
    std::string_view utf8Text;
    Options options;
    picture::RgbPicture picture;
    DrawnSymbol drawn;  // what picture was drawn with, which the request borrows from
};

Options changed(Options options, const LumettaChange& change) {
    if (change.level != 0) {
        options.level = levelForLetter(change.level).value_or(options.level);
        options.levelGiven = true;
    }
    if (change.size != 0) options.size = change.size;
    if (change.swapColours != 0) std::swap(options.foreground, options.background);
    if (change.noGradient != 0) options.gradient = false;
    if (change.eci != 0) options.eci = true;
    if (change.logoSize != 0) options.logoSize = change.logoSize;
    if (change.knockout != 0) options.knockout = true;
    if (change.optimize != 0) options.optimize = true;
    if (change.moduleScale != 0) options.style.moduleScale = change.moduleScale;
    if (change.squareModules != 0) {
        options.style.moduleShape = ModuleShape::Square;
        options.style.moduleScale = 100;
    }
    if (change.squareFinders != 0) {
        options.style.finderShape = FinderShape::Square;
        options.style.finderCenter = FinderCenter::Square;
    }
    const auto colourAt = [](const uint8_t* rgb) { return Colour{rgb[0], rgb[1], rgb[2]}; };
    if (change.hasFinderColour != 0) options.finderColour = colourAt(change.finderColour);
    if (change.hasFinderCenterColour != 0) options.finderCenterColour = colourAt(change.finderCenterColour);
    if (change.fillStopCount > 0) {
        options.fill.stops.clear();
        for (int i = 0; i < change.fillStopCount; ++i) options.fill.stops.push_back(colourAt(change.fillStops + 3 * i));
    }
    return options;
}

// The style changes of a remedy as lumetta-qr's options, with the values fixed has.
template <typename Add>
void addStyleRemedy(const LumettaChange& remedy, const Options& fixed, const Add& add) {
    const auto hex = [](Colour c) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X%02X", c.red, c.green, c.blue);
        return std::string(text);
    };
    if (remedy.squareModules != 0) add("--module-shape square");
    if (remedy.moduleScale != 0 || remedy.squareModules != 0)
        add("--module-scale " + std::to_string(fixed.style.moduleScale));
    if (remedy.squareFinders != 0) add("--finder-shape square --finder-center square");
    if (remedy.hasFinderColour != 0) add("--finder-fg " + hex(*fixed.finderColour));
    if (remedy.hasFinderCenterColour != 0) add("--finder-center-fg " + hex(*fixed.finderCenterColour));
    if (remedy.fillStopCount > 0) {
        char angle[32];
        std::snprintf(angle, sizeof angle, "%g", fixed.fill.angle);
        std::string fill =
            fixed.fill.kind == Fill::Kind::Linear ? "--fill linear:" + std::string(angle) + ":" : "--fill radial:";
        for (std::size_t i = 0; i < fixed.fill.stops.size(); ++i)
            fill += (i == 0 ? "" : ",") + hex(fixed.fill.stops[i]);
        add(fill);
    }
}

int redraw(void* context, const LumettaChange* change, LumettaCheckRequest* out) {
    Redraw& state = *static_cast<Redraw*>(context);
    const Options options = changed(state.options, *change);
    try {
        const Symbol symbol = encodeSymbol(state.utf8Text, options);
        // A change the picture cannot hold (a higher level's larger symbol) is not made.
        if (!tooSmallReason(symbol, options).empty()) return 1;
        // The picture as its file will hold it (a JPEG's losses, the background of a format
        // without transparency), as the picture itself was read back from its file: a
        // remedy is tried on exactly what it makes.
        const RenderOptions rendered = writtenRenderOptions(options);
        std::string reason;
        std::optional<picture::RgbPicture> written =
            picture::asWritten(options.outputFormat, rgbPicture(render(symbol, rendered)), reason);
        if (!written) return 1;
        state.picture = std::move(*written);
        state.drawn = drawnSymbol(symbol, rendered);
        *out = requestFor(state.picture, state.utf8Text, state.drawn);
        return 0;
    } catch (const std::exception&) {
        return 1;  // the text does not fit that level, or the picture cannot be painted
    }
}

}  // namespace

CheckVerdict checkPicture(const picture::RgbPicture& picture, std::string_view utf8Text, const DrawnSymbol& drawn) {
    const Plugin& loaded = plugin();
    if (!loaded.function) return {CheckVerdict::Kind::Unavailable, loaded.error};
    const LumettaCheckRequest request = requestFor(picture, utf8Text, drawn);
    char reason[512];
    return verdictOf(loaded.function(&request, reason, sizeof reason), reason);
}

CheckVerdict checkSequence(const std::vector<SequencePicture>& parts, std::string_view utf8Text) {
    const Plugin& loaded = plugin();
    if (!loaded.sequence) return {CheckVerdict::Kind::Unavailable, loaded.error};
    std::vector<LumettaCheckRequest> requests;
    for (const SequencePicture& part : parts) requests.push_back(requestFor(part.picture, {}, part.drawn));
    char reason[512];
    return verdictOf(loaded.sequence(requests.data(), static_cast<int>(requests.size()), utf8Text.data(),
                                     utf8Text.size(), reason, sizeof reason),
                     reason);
}

CheckVerdict checkPictureAndRemedies(const picture::RgbPicture& picture, std::string_view utf8Text,
                                     const DrawnSymbol& drawn, const Options& options) {
    const Plugin& loaded = plugin();
    if (!loaded.fix) return {CheckVerdict::Kind::Unavailable, loaded.error};
    const DrawnSymbol drawnNow = withSmallerVersion(drawn, utf8Text, options);
    const LumettaCheckRequest request = requestFor(picture, utf8Text, drawnNow);
    const LumettaCheckControls controls{options.size, kMaxPictureSide, options.gradient ? 1 : 0,
                                        options.logoPath.empty() && !options.knockout ? 0 : options.logoSize,
                                        options.knockout ? 1 : 0};
    Redraw state{utf8Text, options, {}, {}};
    LumettaChange remedy{};
    int hasRemedy = 0;
    char reason[1024];
    CheckVerdict verdict =
        verdictOf(loaded.fix(&request, &controls, redraw, &state, reason, sizeof reason, &remedy, &hasRemedy), reason);
    if (hasRemedy != 0) {
        verdict.remedy = changed(options, remedy);
        std::string text;
        auto add = [&](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
        if (remedy.eci != 0) add("--eci");
        if (remedy.optimize != 0) {
            const int version = encodeSymbol(utf8Text, *verdict.remedy).version();
            add("--optimize (the same text in a smaller symbol: version " + std::to_string(drawn.version) + " → " +
                std::to_string(version) + ")");
        }
        if (remedy.swapColours != 0) {
            char colours[64];
            const Options& fixed = *verdict.remedy;
            std::snprintf(colours, sizeof colours, "--fg %02X%02X%02X --bg %02X%02X%02X", fixed.foreground.red,
                          fixed.foreground.green, fixed.foreground.blue, fixed.background.red, fixed.background.green,
                          fixed.background.blue);
            add(colours);
        }
        if (remedy.noGradient != 0) add("without --gradient");
        if (remedy.knockout != 0) add("--knockout");
        addStyleRemedy(remedy, *verdict.remedy, add);
        if (remedy.logoSize != 0) add("--logo-size " + std::to_string(remedy.logoSize));
        if (remedy.level != 0) add(std::string("-l ") + remedy.level);
        if (remedy.size != 0) add("-s " + std::to_string(remedy.size));
        verdict.remedyOptions = text;
        verdict.reason += "; try: " + text;
    }
    return verdict;
}

}  // namespace lumetta::cli
