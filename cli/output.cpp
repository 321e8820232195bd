#include "cli/output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <new>
#include <optional>

#include "qr/core/error.h"

#include "qr/pipeline/row_painter.h"
#include "qr/pipeline/vector_path.h"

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

qr::绘制选项 drawingOptions(const Options& options) {
    const Colour& fg = options.foreground;
    return {.宽度 = options.size,
            .高度 = options.size,
            .边距 = options.margin,
            .渐变 = options.gradient,
            .红 = fg.red,
            .绿 = fg.green,
            .蓝 = fg.blue,
            .背景色 = colourValue(options.background)};
}

qr::图片计划 picturePlan(const qr::字节矩阵类& symbol, const Options& options) {
    return qr::图片计划(symbol.取宽度(), symbol.取高度(), drawingOptions(options));
}

std::string streamSymbolPng(const qr::字节矩阵类& symbol, const Options& options, const std::string& path,
                            picture::SaveOptions save) {
    const qr::图片计划 plan = picturePlan(symbol, options);
    // Palette indexes when the picture has at most 256 colours, else RGB rows.
    std::vector<picture::Rgb> palette;
    for (const int colour : plan.调色板()) palette.push_back(lumetta::colourFromWord(colour));
    qr::行画家 painter(plan, symbol, palette.empty() ? qr::行格式::BGR : qr::行格式::索引);
    const std::function<const std::uint8_t*(int)> rowAt = [&](int y) { return painter.画行(y); };
    return picture::writePngRows(path, plan.宽度(), plan.高度(), palette, plan.位深(), picture::ChannelOrder::Bgr,
                                 rowAt, save)
        .error;
}

std::string writeSymbolPng(const qr::字节矩阵类& symbol, const Options& options, const std::string& path,
                           picture::SaveOptions save) {
    save.dpi = options.dpi;
    return streamSymbolPng(symbol, options, path, save);
}

picture::SvgPicture svgPicture(const qr::字节矩阵类& symbol, const Options& options) {
    const qr::图片计划 plan = picturePlan(symbol, options);
    picture::SvgPicture svg;
    svg.width = plan.宽度();
    svg.height = plan.高度();
    for (const qr::像素矩形& shape : qr::深色矩形表(plan, symbol))
        svg.shapes.push_back({shape.左, shape.上, shape.宽, shape.高});
    svg.light = options.background;
    svg.dark.clear();
    for (const qr::渐变节点& stop : plan.取渐变节点())
        svg.dark.push_back({stop.位置, lumetta::colourFromWord(stop.颜色)});
    return svg;
}

}  // namespace lumetta::cli
