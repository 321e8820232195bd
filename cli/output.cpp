#include "cli/output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <new>
#include <optional>

#include "qr/core/error.h"

#include "qr/pipeline/render.h"

namespace lumetta::cli {

namespace {

// The symbol's quiet border, in modules, as the encoder's own pictures have it.
constexpr int kQuietBorder = 2;

bool darkWithBorder(const qr::字节矩阵类& symbol, int x, int y) {
    const int sx = x - kQuietBorder;
    const int sy = y - kQuietBorder;
    if (sx < 0 || sy < 0 || sx >= symbol.取宽度() || sy >= symbol.取高度()) return false;
    return symbol.取格值(sx, sy) == 1;
}

}  // namespace

std::string tooLongMessage(const TextTooLong& error) {
    return "the text is too long for a QR code at level " + std::string(1, levelLetter(error.level())) +
           ": version 40 holds at most " + std::to_string(error.capacity()) + " bytes";
}

std::string encoderFaultMessage(const std::exception& error, std::string_view utf8Text, const Options& options) {
    if (const auto* fault = dynamic_cast<const qr::模块异常*>(&error)) {
        // The encoder reports a text beyond its largest version without a reason: the
        // library tells that case from the others, with the capacity.
        std::optional<TextTooLong> tooLong;
        try {
            tooLong = textTooLong(utf8Text, options.level, {.eci = options.eci});
        } catch (const Error&) {
            // A text the library cannot take is no text too long.
        }
        if (tooLong) return tooLongMessage(*tooLong);
        if (fault->记录().异常信息.find("内存不足") != std::string::npos) return "out of memory";
        return "encoder fault (--verbose shows the module's report)";
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "out of memory";
    return std::string("encoder fault: ") + error.what();
}

std::string matrixText(const qr::字节矩阵类& symbol) {
    std::string text;
    text.reserve(static_cast<std::size_t>(symbol.取高度()) * (symbol.取宽度() + 1));
    for (int y = 0; y < symbol.取高度(); ++y) {
        for (int x = 0; x < symbol.取宽度(); ++x) text += symbol.取格值(x, y) == 1 ? '1' : '0';
        text += '\n';
    }
    return text;
}

std::string terminalText(const qr::字节矩阵类& symbol) {
    static constexpr const char* kBlank = " ";
    static constexpr const char* kUpper = "\u2580";  // ▀
    static constexpr const char* kLower = "\u2584";  // ▄
    static constexpr const char* kFull = "\u2588";   // █
    const int width = symbol.取宽度() + 2 * kQuietBorder;
    const int height = symbol.取高度() + 2 * kQuietBorder;
    std::string text;
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; ++x) {
            const bool topInk = !darkWithBorder(symbol, x, y);
            // Below an odd last row there is nothing to draw.
            const bool bottomInk = y + 1 < height && !darkWithBorder(symbol, x, y + 1);
            text += topInk ? (bottomInk ? kFull : kUpper) : (bottomInk ? kLower : kBlank);
        }
        text += '\n';
    }
    return text;
}

std::string writePicture(const std::vector<std::uint8_t>& bitmap, const std::string& path, ImageFormat format,
                         picture::SaveOptions save) {
    const std::optional<picture::Rows> rows = picture::bitmapRows(bitmap);
    if (!rows) return "cannot read the encoder's bitmap for '" + path + "'";
    return picture::writeRaster(path, format, *rows, save).error;
}

std::string streamSymbolPng(const qr::字节矩阵类& symbol, const Options& options, const std::string& path,
                            picture::SaveOptions save) {
    // The painter's rules: the symbol placed by its layout rule, each pixel row's dark colour
    // by its row colour rule (a gradient darkens downwards), the rest the background.
    const int size = options.size;
    const Colour& fg = options.foreground;
    const qr::字节网格& grid = symbol.数组();
    // The cells the grid holds (the matrix's declared size never exceeds them).
    const int modules = std::min(symbol.取宽度(), grid.列数);
    const int symbolRows = std::min(symbol.取高度(), grid.行数);
    const qr::符号布局 layout = qr::计算符号布局(modules, symbolRows, size, size, options.margin);
    const auto moduleRowOf = [&](int y) {
        return y >= layout.上 && y < layout.上 + symbolRows * layout.模块像素 ? (y - layout.上) / layout.模块像素 : -1;
    };
    // Colours in order of first use, the background first; each pixel row's dark index.
    std::vector<int> colours{colourValue(options.background) & 0xFFFFFF};
    std::vector<std::uint16_t> darkIndex(static_cast<std::size_t>(size), 0);
    for (int y = 0; y < size; ++y) {
        if (moduleRowOf(y) < 0) continue;
        const int colour = qr::深色行颜色(options.gradient, fg.red, fg.green, fg.blue, y + 1, size) & 0xFFFFFF;
        if (colours.size() > 1 && colours.back() == colour) {
            darkIndex[static_cast<std::size_t>(y)] = static_cast<std::uint16_t>(colours.size() - 1);
            continue;
        }
        auto at = std::find(colours.begin(), colours.end(), colour);
        if (at == colours.end()) at = colours.insert(at, colour);
        darkIndex[static_cast<std::size_t>(y)] = static_cast<std::uint16_t>(at - colours.begin());
    }
    std::vector<picture::Rgb> palette;  // empty: RGB rows (more than 256 colours)
    int depth = 8;
    if (colours.size() <= 256) {
        for (const int colour : colours) palette.push_back(lumetta::colourFromWord(colour));
        const std::size_t count = colours.size();
        depth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    }
    const std::size_t rowBytes =
        palette.empty() ? static_cast<std::size_t>(size) * 3 : (static_cast<std::size_t>(size) * depth + 7) / 8;
    std::vector<std::uint8_t> row(rowBytes);
    int paintedModuleRow = -2;  // what row holds: a symbol row, -1 the border, -2 nothing
    int paintedIndex = -1;
    // Pixels [from, to) of the row take colour index.
    const auto paint = [&](int from, int to, int index) {
        from = std::clamp(from, 0, size);
        to = std::clamp(to, 0, size);
        if (palette.empty()) {
            const picture::Rgb colour = lumetta::colourFromWord(colours[static_cast<std::size_t>(index)]);
            for (int x = from; x < to; ++x) {
                std::uint8_t* p = &row[static_cast<std::size_t>(x) * 3];
                p[0] = colour.red;
                p[1] = colour.green;
                p[2] = colour.blue;
            }
            return;
        }
        qr::置索引段(row.data(), depth, from, to, static_cast<unsigned>(index));
    };
    const std::function<const std::uint8_t*(int)> rowAt = [&](int y) -> const std::uint8_t* {
        const int moduleRow = moduleRowOf(y);
        const int index = moduleRow >= 0 ? darkIndex[static_cast<std::size_t>(y)] : 0;
        if (moduleRow == paintedModuleRow && index == paintedIndex) return row.data();
        if (palette.empty())
            paint(0, size, 0);
        else
            std::fill(row.begin(), row.end(), 0);
        if (moduleRow >= 0) {
            // The symbol row's cells, read once: moduleRow and the columns are in range.
            const std::uint8_t* cells =
                grid.格.data() + static_cast<std::size_t>(moduleRow) * static_cast<std::size_t>(grid.列数);
            for (int mx = 0; mx < modules;) {
                if (cells[mx] != 1) {
                    ++mx;
                    continue;
                }
                const int first = mx;
                while (mx < modules && cells[mx] == 1) ++mx;
                paint(layout.左 + first * layout.模块像素, layout.左 + mx * layout.模块像素, index);
            }
        }
        paintedModuleRow = moduleRow;
        paintedIndex = index;
        return row.data();
    };
    return picture::writePngRows(path, size, size, palette, depth, rowAt, save).error;
}

std::string writeSymbolPng(const qr::字节矩阵类& symbol, const Options& options, const std::string& path,
                           picture::SaveOptions save) {
    save.dpi = options.dpi;
    return streamSymbolPng(symbol, options, path, save);
}

picture::SvgPicture svgPicture(const qr::字节网格& grid, const Options& options) {
    picture::SvgPicture svg;
    svg.width = options.size;
    svg.height = options.size;
    svg.gridColumns = grid.列数;
    svg.cells = std::span(grid.格);
    svg.light = options.background;
    const Colour& fg = options.foreground;
    svg.dark.clear();
    for (const qr::渐变节点& stop : qr::渐变节点表(options.gradient, fg.red, fg.green, fg.blue, options.size))
        svg.dark.push_back({stop.位置, lumetta::colourFromWord(stop.颜色)});
    return svg;
}

}  // namespace lumetta::cli
