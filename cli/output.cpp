#include "cli/output.h"

#include <algorithm>

#include "qr/model/module.h"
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

std::string tooLongMessage(char level) {
    // The bytes version 40 holds at the level: its data codewords less the three the
    // encoder keeps for the mode and count.
    const qr::模块共享数据& tables = qr::只读模块表();
    const qr::容错级别容器& levels = tables.容错级别;
    const qr::容错级别类& chosen = level == 'M'   ? levels.M
                                   : level == 'Q' ? levels.Q
                                   : level == 'H' ? levels.H
                                                  : levels.L;
    const qr::版本类& largest = tables.版本表.back();
    const int capacity = largest.取总字节数() - largest.取容错块组(chosen).取容错字节总数() - 3;
    return "the text is too long for a QR code at level " + std::string(1, level) + ": version 40 holds at most " +
           std::to_string(capacity) + " bytes";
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
                         int dpi) {
    const std::optional<picture::Rows> rows = picture::bitmapRows(bitmap);
    if (!rows) return "cannot read the encoder's bitmap for '" + path + "'";
    picture::SaveOptions save;
    save.dpi = dpi;
    return picture::writeRaster(path, format, *rows, save).error;
}

std::string writeSymbolPng(const qr::字节矩阵类& symbol, const Options& options, const std::string& path,
                           picture::SaveOptions save) {
    save.dpi = options.dpi;
    const Colour& fg = options.foreground;
    const int background = colourValue(options.background);
    std::optional<qr::索引位图> indexed = qr::绘制索引位图(symbol, options.size, options.size, options.gradient, fg.red,
                                                           fg.green, fg.blue, background, options.margin);
    if (!indexed) {
        const std::vector<std::uint8_t> bitmap =
            qr::绘制符号位图(symbol, options.size, options.size, options.gradient, fg.red, fg.green, fg.blue,
                             background, options.margin);
        const std::optional<picture::Rows> rows = picture::bitmapRows(bitmap);
        if (!rows) return "cannot read the encoder's bitmap for '" + path + "'";
        return picture::writeRaster(path, picture::Format::Png, *rows, save).error;
    }
    picture::IndexedRows png;
    png.width = indexed->宽度;
    png.height = indexed->高度;
    png.depth = indexed->位深;
    for (const int colour : indexed->调色板)
        png.palette.push_back(picture::Rgb{static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                                           static_cast<std::uint8_t>(colour >> 16)});
    png.stride = indexed->行字节;
    png.packed = std::move(indexed->行);
    return picture::writeIndexedPng(path, png, save).error;
}

picture::SvgPicture svgPicture(const qr::字节网格& grid, const Options& options) {
    const auto unpack = [](int value) {
        return picture::Rgb{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                            static_cast<std::uint8_t>(value >> 16)};
    };
    picture::SvgPicture svg;
    svg.width = options.size;
    svg.height = options.size;
    svg.gridColumns = grid.列数;
    svg.cells = std::span(grid.格);
    svg.light = unpack(colourValue(options.background));
    const Colour& fg = options.foreground;
    const bool black = fg.red == 0 && fg.green == 0 && fg.blue == 0;
    if (!options.gradient || black) {
        svg.dark = {{0, unpack(colourValue(fg))}};
        return svg;
    }
    // The painter darkens pixel row r (from 1 at the top) to red - r/4, green - r/2,
    // blue - r, each stopping at 0: linear between the rows where a component reaches 0.
    // Row r's pixels are centred at r - 0.5 down the picture.
    const auto at = [&](double r) {
        return unpack(qr::合成颜色(static_cast<int>(fg.red - r / 4), static_cast<int>(fg.green - r / 2),
                                   static_cast<int>(fg.blue - r)));
    };
    std::vector<double> bends{1.0, static_cast<double>(options.size)};
    for (const double r : {4.0 * fg.red, 2.0 * fg.green, 1.0 * fg.blue})
        if (r > 1 && r < options.size) bends.push_back(r);
    std::sort(bends.begin(), bends.end());
    svg.dark.clear();
    for (const double r : bends) svg.dark.push_back({(r - 0.5) / options.size, at(r)});
    return svg;
}

}  // namespace lumetta::cli
