// The English face over picture/: raster formats from an Image's rows, SVG from the
// vector path over the picture's plan.
#include "lumetta/write.h"

#include <functional>
#include <string>
#include <vector>

#include "face/symbol_grid.h"
#include "picture/picture.h"
#include "qr/pipeline/row_painter.h"
#include "qr/pipeline/vector_path.h"

namespace lumetta {
namespace {

picture::Format pictureFormat(Format format) {
    switch (format) {
        case Format::Png: return picture::Format::Png;
        case Format::Jpeg: return picture::Format::Jpeg;
        case Format::Bmp: return picture::Format::Bmp;
        case Format::Svg: break;
    }
    return picture::Format::Svg;
}

void throwIfFailed(const picture::Result& result) {
    if (!result) throw WriteError(result.error);
}

picture::SaveOptions saveOptions(const WriteOptions& saving) {
    return {.sync = saving.sync,
            .replace = saving.replace,
            .replaceUnwritable = saving.replaceUnwritable,
            .followLinks = saving.followLinks,
            .folder = saving.folder,
            .dpi = saving.dpi};
}

void writeSvg(const Symbol& symbol, const RenderOptions& options, const std::string& path, const WriteOptions& saving) {
    const qr::图片计划 plan = face::plan(symbol, options);
    picture::SvgPicture svg;
    svg.width = plan.宽度();
    svg.height = plan.高度();
    for (const qr::像素矩形& shape : qr::深色矩形表(plan, face::symbolCells(symbol)))
        svg.shapes.push_back({shape.左, shape.上, shape.宽, shape.高});
    svg.light = options.light;
    svg.dark.clear();
    for (const qr::渐变节点& stop : plan.取渐变节点()) svg.dark.push_back({stop.位置, colourFromWord(stop.颜色)});
    throwIfFailed(picture::writeSvg(path, svg, saveOptions(saving)));
}

// A PNG painted a row at a time, never whole in memory: palette indexes when the picture
// has at most 256 colours, else BGR rows; pixel for pixel render's picture.
void writePng(const Symbol& symbol, const RenderOptions& options, const std::string& path, const WriteOptions& saving) {
    const qr::图片计划 plan = face::plan(symbol, options);
    std::vector<picture::Rgb> palette;
    for (const int colour : plan.调色板()) palette.push_back(colourFromWord(static_cast<std::uint32_t>(colour)));
    const qr::字节矩阵类 cells = face::symbolCells(symbol);
    qr::行画家 painter(plan, cells, palette.empty() ? qr::行格式::BGR : qr::行格式::索引);
    const std::function<const std::uint8_t*(int)> rowAt = [&](int y) { return painter.画行(y); };
    throwIfFailed(picture::writePngRows(path, plan.宽度(), plan.高度(), palette, plan.位深(),
                                        picture::ChannelOrder::Bgr, rowAt, saveOptions(saving)));
}

// A raster format other than PNG from the painter's BGR rows, the order a bitmap keeps,
// painted once.
void writePainted(const Symbol& symbol, const RenderOptions& options, const std::string& path, Format format,
                  const WriteOptions& saving) {
    const qr::图片计划 plan = face::plan(symbol, options);
    const std::vector<std::uint8_t> pixels = face::paintRows(symbol, plan, qr::行格式::BGR);
    const picture::Rows rows{plan.宽度(), plan.高度(), static_cast<std::ptrdiff_t>(plan.宽度()) * 3, pixels.data(),
                             picture::ChannelOrder::Bgr};
    throwIfFailed(picture::writeRaster(path, pictureFormat(format), rows, saveOptions(saving)));
}

}  // namespace

std::optional<Format> formatForPath(std::string_view path) {
    const std::optional<picture::Format> format = picture::formatForPath(path);
    if (!format) return std::nullopt;
    switch (*format) {
        case picture::Format::Png: return Format::Png;
        case picture::Format::Jpeg: return Format::Jpeg;
        case picture::Format::Bmp: return Format::Bmp;
        case picture::Format::Svg: break;
    }
    return Format::Svg;
}

void write(const Image& image, const std::string& path, Format format) { write(image, path, format, WriteOptions{}); }

void write(const Image& image, const std::string& path, Format format, const WriteOptions& saving) {
    if (format == Format::Svg) throw InvalidArgument("an SVG is drawn from the symbol, not from an Image");
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        throw InvalidArgument("the image's pixels do not match its size");
    const picture::Rows rows{image.width, image.height, static_cast<std::ptrdiff_t>(image.width) * 3,
                             image.pixels.data(), picture::ChannelOrder::Rgb};
    throwIfFailed(picture::writeRaster(path, pictureFormat(format), rows, saveOptions(saving)));
}

void write(const Symbol& symbol, const RenderOptions& options, const std::string& path, std::optional<Format> format) {
    write(symbol, options, path, format, WriteOptions{});
}

void write(const Symbol& symbol, const RenderOptions& options, const std::string& path, std::optional<Format> format,
           const WriteOptions& saving) {
    if (!format) format = formatForPath(path);
    if (!format) throw InvalidArgument("'" + path + "' has no picture extension (.png, .jpg, .jpeg, .bmp, .svg)");
    if (*format == Format::Svg) return writeSvg(symbol, options, path, saving);
    if (*format == Format::Png) return writePng(symbol, options, path, saving);
    writePainted(symbol, options, path, *format, saving);
}

}  // namespace lumetta
