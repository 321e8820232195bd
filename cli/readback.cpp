#include "cli/readback.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <mutex>

#include "cli/check_plugin.h"

namespace lumetta::cli {
namespace {

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    std::string text(path, static_cast<std::size_t>(length));
    const auto slash = text.find_last_of('/');
    return slash == std::string::npos ? "." : text.substr(0, slash);
}

struct Plugin {
    LumettaCheckFunction function = nullptr;
    std::string error;
};

// Beside the program (the build tree), then where the installation puts it.
const Plugin& plugin() {
    static const Plugin loaded = [] {
        Plugin result;
        const std::string folder = programFolder();
        std::string reasons;
        for (const std::string& path :
             {folder + "/" LUMETTA_CHECK_PLUGIN_NAME, folder + "/" LUMETTA_CHECK_PLUGIN_RELATIVE}) {
            if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                result.function = reinterpret_cast<LumettaCheckFunction>(::dlsym(handle, LUMETTA_CHECK_FUNCTION_NAME));
                if (result.function) return result;
            }
            if (const char* reason = ::dlerror()) reasons = reason;
        }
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

DrawnSymbol measureSymbol(const qr::字节矩阵类& grid, const picture::Rows& painted, int modules, int version,
                          char level) {
    DrawnSymbol drawn;
    drawn.version = version;
    drawn.level = level;
    drawn.light = colourAt(painted, 0, 0);  // the corner lies in the quiet border
    const int width = std::min(grid.取宽度(), painted.width);
    const int height = std::min(grid.取高度(), painted.height);
    // The first dark cell in reading order is the top-left corner of the finder pattern,
    // whose top edge is seven modules of dark.
    for (int y = 0; y < height && drawn.side == 0; ++y)
        for (int x = 0; x < width; ++x) {
            if (grid.取格值(x, y) != 1) continue;
            int run = 0;
            while (x + run < width && grid.取格值(x + run, y) == 1) ++run;
            drawn.left = x;
            drawn.top = y;
            drawn.modulePixels = std::max(run / 7, 1);
            drawn.side = drawn.modulePixels * modules;
            break;
        }
    if (drawn.side == 0) {  // no module fits the picture: the check says so
        drawn.side = std::min(painted.width, painted.height);
        drawn.dark = {drawn.light};
        return drawn;
    }
    const int bottom = std::min(drawn.top + drawn.side - 1, painted.height - 1);
    drawn.dark = {colourAt(painted, drawn.left, drawn.top)};
    const picture::Rgb last = colourAt(painted, drawn.left, bottom);
    if (!(last == drawn.dark.front())) drawn.dark.push_back(last);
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
    constexpr int border = 4;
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

CheckVerdict checkPicture(const picture::RgbPicture& picture, std::string_view utf8Text, const DrawnSymbol& drawn) {
    const Plugin& loaded = plugin();
    if (!loaded.function) return {CheckVerdict::Kind::Failed, loaded.error};
    std::vector<std::uint8_t> darkBytes;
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
    request.level = drawn.level;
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
    char reason[512];
    const int verdict = loaded.function(&request, reason, sizeof reason);
    switch (verdict) {
        case kLumettaCheckGood: return {CheckVerdict::Kind::Good, reason};
        case kLumettaCheckFragile: return {CheckVerdict::Kind::Fragile, reason};
        case kLumettaCheckUnreadable: return {CheckVerdict::Kind::Unreadable, reason};
        default: return {CheckVerdict::Kind::Failed, std::string("the check failed: ") + reason};
    }
}

}  // namespace lumetta::cli
