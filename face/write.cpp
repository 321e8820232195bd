// The English face over picture/: raster formats from an Image's rows, vector formats
// from the vector path over the picture's plan, each as the picture's table of formats
// says.
#include "lumetta/write.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "face/symbol_grid.h"
#include "picture/formats.h"
#include "picture/logo.h"
#include "picture/picture.h"
#include "qr/pipeline/row_painter.h"
#include "qr/pipeline/vector_path.h"

namespace lumetta {
namespace {

// The installed Format and the picture table's are converted by value: the same formats
// under the same values.
static_assert(static_cast<int>(Format::Png) == static_cast<int>(picture::Format::Png));
static_assert(static_cast<int>(Format::Jpeg) == static_cast<int>(picture::Format::Jpeg));
static_assert(static_cast<int>(Format::Bmp) == static_cast<int>(picture::Format::Bmp));
static_assert(static_cast<int>(Format::Svg) == static_cast<int>(picture::Format::Svg));

picture::Format pictureFormat(Format format) { return static_cast<picture::Format>(static_cast<int>(format)); }

const picture::FormatRow& formatRow(Format format) { return picture::formatRow(pictureFormat(format)); }

// Every extension the table knows, in the order of Format's values: ".png, .jpg, .jpeg, ...".
std::string extensionList() {
    std::string list;
    for (std::size_t value = 0; value < picture::formats().size(); ++value)
        for (const std::string_view extension : formatRow(static_cast<Format>(value)).extensions)
            if (!extension.empty()) list += (list.empty() ? "." : ", .") + std::string(extension);
    return list;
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

// Premultiplied logo pixels back to straight alpha, as a PNG holds them.
std::vector<std::uint8_t> unpremultiplied(const qr::标志图& logo) {
    std::vector<std::uint8_t> rgba(logo.像素);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] =
                alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (rgba[i + c] * 255u + alpha / 2) / alpha));
    }
    return rgba;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// A rectangle with corners of radius r as SVG path data, clockwise from the top-left.
std::string roundedRectangle(const PixelRect& rect, double r) {
    const std::string x = number(rect.left), y = number(rect.top);
    if (r <= 0)
        return "M" + x + " " + y + "h" + number(rect.width) + "v" + number(rect.height) + "h" + number(-rect.width) +
               "z";
    const std::string arc = "a" + number(r) + " " + number(r) + " 0 0 1 ";
    return "M" + number(rect.left + r) + " " + y + "h" + number(rect.width - 2 * r) + arc + number(r) + " " +
           number(r) + "v" + number(rect.height - 2 * r) + arc + number(-r) + " " + number(r) + "h" +
           number(-(rect.width - 2 * r)) + arc + number(-r) + " " + number(-r) + "v" + number(-(rect.height - 2 * r)) +
           arc + number(r) + " " + number(-r) + "z";
}

// Outline steps as SVG path data.
std::string outlinePath(const std::vector<OutlineStep>& steps) {
    std::string d;
    const auto point = [&](const OutlineStep& step, int i) { return number(step.x[i]) + " " + number(step.y[i]); };
    for (const OutlineStep& step : steps) {
        switch (step.kind) {
            case OutlineStep::Kind::Move: d += "M" + point(step, 0); break;
            case OutlineStep::Kind::Line: d += "L" + point(step, 0); break;
            case OutlineStep::Kind::Quad: d += "Q" + point(step, 0) + " " + point(step, 1); break;
            case OutlineStep::Kind::Cubic:
                d += "C" + point(step, 0) + " " + point(step, 1) + " " + point(step, 2);
                break;
            case OutlineStep::Kind::Close: d += "Z"; break;
        }
    }
    return d;
}

// A vector format from the face's shapes over the picture's plan: the modules, the frame
// and the caption's glyph outlines.
void writeShapes(const Symbol& symbol, const RenderOptions& options, const std::string& path, Format format,
                 const WriteOptions& saving) {
    const qr::图片计划 plan = face::plan(symbol, options, face::Surface::Alpha, nullptr, false);
    picture::SvgPicture svg;
    svg.width = plan.宽度();
    svg.height = plan.高度();
    if (!plan.选项().样式.方块()) {
        const auto shape = [](const RoundedRect& s) {
            return picture::RoundedShape{s.left, s.top, s.right, s.bottom, s.radii, s.hole};
        };
        const face::StyledShapes styled = face::roundedShapes(plan, symbol);
        for (const RoundedRect& s : styled.dark) svg.rounded.push_back(shape(s));
        for (const auto& [colour, rounded] : styled.parts) {
            svg.parts.push_back({colour, {}, {}});
            for (const RoundedRect& s : rounded) svg.parts.back().rounded.push_back(shape(s));
        }
    } else {
        const qr::分色矩形 shapes = qr::分色矩形表(plan, face::symbolCells(symbol));
        for (const qr::像素矩形& shape : shapes.其余) svg.shapes.push_back({shape.左, shape.上, shape.宽, shape.高});
        for (const qr::着色矩形组& part : shapes.部位) {
            svg.parts.push_back({colourFromWord(static_cast<std::uint32_t>(part.颜色)), {}});
            for (const qr::像素矩形& shape : part.矩形)
                svg.parts.back().shapes.push_back({shape.左, shape.上, shape.宽, shape.高});
        }
    }
    svg.light = options.light;
    svg.transparent = plan.透明();
    svg.dark.clear();
    for (const qr::渐变节点& stop : plan.取渐变节点()) svg.dark.push_back({stop.位置, colourFromWord(stop.颜色)});
    if (plan.行内变色()) {
        const qr::填充几何& g = plan.深色几何();
        svg.geometry = picture::GradientGeometry{g.种类 == qr::填充种类::径向, g.x1, g.y1, g.x2, g.y2, g.半径};
    }
    if (options.style.frame.shape != FrameShape::None) {
        const FrameShapes frame = *vectorShapes(symbol, options).frame;
        svg.frame =
            roundedRectangle(frame.outer, frame.outerRadius) + roundedRectangle(frame.window, frame.windowRadius);
        svg.caption = outlinePath(frame.caption);
    }
    const auto rectangle = [](const qr::像素矩形& r) { return picture::DarkRectangle{r.左, r.上, r.宽, r.高}; };
    if (plan.底板() != qr::底板形状::无) {
        svg.plate = rectangle(plan.留边矩形());
        if (plan.底板() == qr::底板形状::圆角) svg.plateRadius = qr::底板圆角(svg.plate->width, svg.plate->height);
    }
    if (const qr::标志图* logo = plan.标志像素()) {
        // The painter's own scaled pixels, so that the SVG shows what the raster formats do.
        svg.logo = rectangle(plan.标志矩形());
        svg.logoPng = picture::rgbaPng(logo->宽, logo->高, unpremultiplied(*logo));
        if (svg.logoPng.empty()) throw WriteError("cannot write '" + path + "': the logo could not be encoded");
    }
    throwIfFailed(picture::writeVector(path, pictureFormat(format), svg, saveOptions(saving)));
}

// A PNG painted a row at a time, never whole in memory: palette indexes when the picture
// has at most 256 colours, else BGR rows; pixel for pixel render's picture.
void writePng(const Symbol& symbol, const RenderOptions& options, const std::string& path, const WriteOptions& saving) {
    const qr::图片计划 plan = face::plan(symbol, options, face::Surface::Alpha);
    std::vector<picture::Rgb> palette;
    for (const int colour : plan.调色板()) palette.push_back(colourFromWord(static_cast<std::uint32_t>(colour)));
    const qr::字节矩阵类 cells = face::symbolCells(symbol);
    const qr::行格式 form = palette.empty() ? qr::行格式::BGR : qr::行格式::索引;
    const std::optional<picture::Rgb> transparent =
        plan.透明() ? std::optional(colourFromWord(static_cast<std::uint32_t>(plan.背景色()))) : std::nullopt;
    qr::行画家 painter(plan, cells, form);
    if (plan.行内变色() || !plan.选项().样式.方块()) {
        // Rows that differ from one to the next: strips of rows on several threads, each
        // with a copy of the painter.
        const std::function<picture::RowReader()> newReader = [&] {
            auto copy = std::make_shared<qr::行画家>(painter);
            return picture::RowReader([copy](int y) { return copy->画行(y); });
        };
        throwIfFailed(picture::writePngRowsInStrips(path, plan.宽度(), plan.高度(), palette, plan.位深(),
                                                    picture::ChannelOrder::Bgr, newReader, saveOptions(saving),
                                                    transparent));
        return;
    }
    const std::function<const std::uint8_t*(int)> rowAt = [&](int y) { return painter.画行(y); };
    throwIfFailed(picture::writePngRows(path, plan.宽度(), plan.高度(), palette, plan.位深(),
                                        picture::ChannelOrder::Bgr, rowAt, saveOptions(saving), transparent));
}

// A raster format other than PNG from the painter's BGR rows, the order a bitmap keeps,
// painted once; the background in its colour, as these formats hold no transparency.
void writePainted(const Symbol& symbol, const RenderOptions& options, const std::string& path, Format format,
                  const WriteOptions& saving) {
    const qr::图片计划 plan = face::plan(symbol, options, face::Surface::Opaque);
    const std::vector<std::uint8_t> pixels = face::paintRows(symbol, plan, qr::行格式::BGR);
    const picture::Rows rows{plan.宽度(), plan.高度(), static_cast<std::ptrdiff_t>(plan.宽度()) * 3, pixels.data(),
                             picture::ChannelOrder::Bgr};
    throwIfFailed(picture::writeRaster(path, pictureFormat(format), rows, saveOptions(saving)));
}

}  // namespace

LogoImage readLogo(const std::string& path) {
    std::string error;
    std::optional<picture::RgbaPicture> read = picture::readLogo(path, error);
    if (!read) throw InvalidArgument(error);
    return {read->width, read->height, std::move(read->pixels)};
}

std::optional<Format> formatForPath(std::string_view path) {
    const std::optional<picture::Format> format = picture::formatForPath(path);
    if (!format) return std::nullopt;
    return static_cast<Format>(static_cast<int>(*format));
}

bool holdsTransparency(Format format) { return formatRow(format).transparency; }

void write(const Image& image, const std::string& path, Format format) { write(image, path, format, WriteOptions{}); }

void write(const Image& image, const std::string& path, Format format, const WriteOptions& saving) {
    if (const picture::FormatRow& row = formatRow(format); row.drawing == picture::Drawing::Vector)
        throw InvalidArgument("an " + std::string(row.name) + " is drawn from the symbol, not from an Image");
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
    if (!format) throw InvalidArgument("'" + path + "' has no picture extension (" + extensionList() + ")");
    if (formatRow(*format).drawing == picture::Drawing::Vector)
        return writeShapes(symbol, options, path, *format, saving);
    if (*format == Format::Png) return writePng(symbol, options, path, saving);
    writePainted(symbol, options, path, *format, saving);
}

}  // namespace lumetta
