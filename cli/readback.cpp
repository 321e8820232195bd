#include "cli/readback.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>

#include "cli/check_plugin.h"
#include "cli/one_picture.h"
#include "cli/output.h"
#include "cli/plugin_path.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

namespace lumetta::cli {
namespace {

struct Plugin {
    LumettaCheckFunction function = nullptr;
    LumettaCheckFixFunction fix = nullptr;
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
                if (result.function && result.fix) return result;
                result.function = nullptr;
                result.fix = nullptr;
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

picture::Rgb colourAt(const picture::Rows& rows, int x, int y) {
    const std::uint8_t* p = rows.row(y) + 3 * x;
    return rows.order == picture::ChannelOrder::Rgb ? picture::Rgb{p[0], p[1], p[2]} : picture::Rgb{p[2], p[1], p[0]};
}

}  // namespace

DrawnSymbol drawnSymbol(int modules, int version, const Options& options) {
    DrawnSymbol drawn;
    drawn.version = version;
    drawn.level = options.level;
    drawn.eci = options.eci;
    drawn.light = options.background;
    drawn.quietModules = options.margin;
    const qr::绘制符号信息 placed = qr::取绘制符号信息(qr::图片计划(modules, modules, drawingOptions(options)));
    if (placed.模块像素 == 0) {  // no module fits the picture: the check says so
        drawn.side = options.size;
        drawn.dark = {drawn.light};
        return drawn;
    }
    drawn.modulePixels = placed.模块像素;
    drawn.left = placed.左;
    drawn.top = placed.上;
    drawn.side = placed.边长;
    for (const int colour : placed.深色) drawn.dark.push_back(lumetta::colourFromWord(colour));
    return drawn;
}

picture::RgbPicture rgbPicture(const picture::Rows& rows) {
    picture::RgbPicture picture;
    picture.width = rows.width;
    picture.height = rows.height;
    picture.pixels.reserve(static_cast<std::size_t>(rows.width) * 3 * rows.height);
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x) {
            const picture::Rgb colour = colourAt(rows, x, y);
            picture.pixels.insert(picture.pixels.end(), {colour.red, colour.green, colour.blue});
        }
    return picture;
}

picture::RgbPicture renderSymbol(const qr::字节矩阵类& symbol, int modulePixels) {
    constexpr int border = kRenderedSymbolBorder;
    const int modules = symbol.取宽度();
    picture::RgbPicture picture;
    picture.width = picture.height = (modules + 2 * border) * modulePixels;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * 3 * picture.height, 255);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int mx = x / modulePixels - border;
            const int my = y / modulePixels - border;
            if (mx < 0 || my < 0 || mx >= modules || my >= symbol.取高度() || symbol.取格值(mx, my) != 1) continue;
            std::uint8_t* p = picture.pixels.data() + (static_cast<std::size_t>(y) * picture.width + x) * 3;
            p[0] = p[1] = p[2] = 0;
        }
    return picture;
}

namespace {

// The picture and what it was drawn with as the plug-in's request; darkBytes holds the
// dark colours the request points at.
LumettaCheckRequest requestFor(const picture::RgbPicture& picture, std::string_view utf8Text, const DrawnSymbol& drawn,
                               std::vector<std::uint8_t>& darkBytes) {
    darkBytes.clear();
    for (const picture::Rgb& colour : drawn.dark)
        darkBytes.insert(darkBytes.end(), {colour.red, colour.green, colour.blue});
    LumettaCheckRequest request{};
    request.width = picture.width;
    request.height = picture.height;
    request.stride = static_cast<size_t>(picture.width) * 3;
    request.pixels = picture.pixels.data();
    request.text = utf8Text.data();
    request.textSize = utf8Text.size();
    request.version = drawn.version;
    request.level = levelLetter(drawn.level);
    request.modulePixels = drawn.modulePixels;
    request.symbolLeft = drawn.left;
    request.symbolTop = drawn.top;
    request.symbolSide = drawn.side;
    request.dark = darkBytes.data();
    request.darkCount = static_cast<int>(drawn.dark.size());
    request.light[0] = drawn.light.red;
    request.light[1] = drawn.light.green;
    request.light[2] = drawn.light.blue;
    request.eci = drawn.eci ? 1 : 0;
    request.quietModules = drawn.quietModules;
    return request;
}

CheckVerdict verdictOf(int verdict, const char* reason) {
    switch (verdict) {
        case kLumettaCheckGood: return {CheckVerdict::Kind::Good, reason};
        case kLumettaCheckFragile: return {CheckVerdict::Kind::Fragile, reason};
        case kLumettaCheckUnreadable: return {CheckVerdict::Kind::Unreadable, reason};
        default: return {CheckVerdict::Kind::Failed, std::string("the check failed: ") + reason};
    }
}

// What the render callback works with: the text, the options it changes, and the last
// picture it painted (kept alive until the next call, as the plug-in expects).
struct Redraw {
    std::string_view gb18030Text;
    std::string_view utf8Text;
    Options options;
    picture::RgbPicture picture;
    std::vector<std::uint8_t> darkBytes;
};

Options changed(Options options, const LumettaChange& change) {
    if (change.level != 0) options.level = levelForLetter(change.level).value_or(options.level);
    if (change.size != 0) options.size = change.size;
    if (change.swapColours != 0) std::swap(options.foreground, options.background);
    if (change.noGradient != 0) options.gradient = false;
    if (change.eci != 0) options.eci = true;
    return options;
}

int redraw(void* context, const LumettaChange* change, LumettaCheckRequest* out) {
    Redraw& state = *static_cast<Redraw*>(context);
    const Options options = changed(state.options, *change);
    try {
        const qr::符号结果 symbol = encodeSymbol(state.gb18030Text, options);
        // A change the picture cannot hold (a higher level's larger symbol) is not made.
        if (!tooSmallReason(symbol.矩阵.取宽度(), options).empty()) return 1;
        const std::vector<std::uint8_t> bitmap = qr::绘制符号位图(symbol.矩阵, picturePlan(symbol.矩阵, options));
        const std::optional<picture::Rows> rows = picture::bitmapRows(bitmap);
        if (!rows) return 1;
        state.picture = rgbPicture(*rows);
        const int modules = symbol.矩阵.取宽度();
        *out = requestFor(state.picture, state.utf8Text, drawnSymbol(modules, symbol.版本号, options), state.darkBytes);
        return 0;
    } catch (const std::exception&) {
        return 1;  // the text does not fit that level, or the picture cannot be painted
    }
}

}  // namespace

CheckVerdict checkPicture(const picture::RgbPicture& picture, std::string_view utf8Text, const DrawnSymbol& drawn) {
    const Plugin& loaded = plugin();
    if (!loaded.function) return {CheckVerdict::Kind::Unavailable, loaded.error};
    std::vector<std::uint8_t> darkBytes;
    const LumettaCheckRequest request = requestFor(picture, utf8Text, drawn, darkBytes);
    char reason[512];
    return verdictOf(loaded.function(&request, reason, sizeof reason), reason);
}

CheckVerdict checkPictureAndRemedies(const picture::RgbPicture& picture, std::string_view utf8Text,
                                     std::string_view gb18030Text, const DrawnSymbol& drawn, const Options& options) {
    const Plugin& loaded = plugin();
    if (!loaded.fix) return {CheckVerdict::Kind::Unavailable, loaded.error};
    std::vector<std::uint8_t> darkBytes;
    const LumettaCheckRequest request = requestFor(picture, utf8Text, drawn, darkBytes);
    const LumettaCheckControls controls{options.size, qr::最大图片边长, options.gradient ? 1 : 0};
    Redraw state{gb18030Text, utf8Text, options, {}, {}};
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
        if (remedy.swapColours != 0) {
            char colours[64];
            const Options& fixed = *verdict.remedy;
            std::snprintf(colours, sizeof colours, "--fg %02X%02X%02X --bg %02X%02X%02X", fixed.foreground.red,
                          fixed.foreground.green, fixed.foreground.blue, fixed.background.red, fixed.background.green,
                          fixed.background.blue);
            add(colours);
        }
        if (remedy.noGradient != 0) add("without --gradient");
        if (remedy.level != 0) add(std::string("-l ") + remedy.level);
        if (remedy.size != 0) add("-s " + std::to_string(remedy.size));
        verdict.remedyOptions = text;
        verdict.reason += "; try: " + text;
    }
    return verdict;
}

}  // namespace lumetta::cli
