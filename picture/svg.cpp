// SVG: the dark cells as rectangles, drawn as one path over a background rectangle (none
// when transparent), with a linear or radial gradient for several dark colours.
#include <cstdio>

#include "picture/format_files.h"

namespace lumetta::picture {
namespace {

std::string hex(const Rgb& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

namespace detail {

bool writeSvg(SafeFile& file, const SvgPicture& picture) {
    const std::string text = svgText(picture);
    return file.write(text.data(), text.size());
}

}  // namespace detail

std::string svgText(const SvgPicture& picture) {
    const std::string width = std::to_string(picture.width);
    const std::string height = std::to_string(picture.height);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
            "\" viewBox=\"0 0 " + width + " " + height + "\" shape-rendering=\"crispEdges\">\n";
    if (!picture.transparent)
        text += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + hex(picture.light) + "\"/>\n";
    std::string fill = hex(picture.dark.empty() ? Rgb{} : picture.dark.front().colour);
    if (picture.dark.size() > 1) {
        const GradientGeometry* g = picture.geometry ? &*picture.geometry : nullptr;
        const bool radial = g != nullptr && g->radial;
        const std::string kind = radial ? "radialGradient" : "linearGradient";
        text += "<defs><" + kind + " id=\"dark\" gradientUnits=\"userSpaceOnUse\" ";
        if (g == nullptr)  // top to bottom over the picture
            text += "x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + height + "\">\n";
        else if (radial)
            text += "cx=\"" + number(g->x1) + "\" cy=\"" + number(g->y1) + "\" r=\"" + number(g->radius) + "\">\n";
        else
            text += "x1=\"" + number(g->x1) + "\" y1=\"" + number(g->y1) + "\" x2=\"" + number(g->x2) + "\" y2=\"" +
                    number(g->y2) + "\">\n";
        for (const GradientStop& stop : picture.dark)
            text += "<stop offset=\"" + number(stop.offset) + "\" stop-color=\"" + hex(stop.colour) + "\"/>\n";
        text += "</" + kind + "></defs>\n";
        fill = "url(#dark)";
    }
    const auto path = [&](const std::string& colour, const std::vector<DarkRectangle>& shapes) {
        text += "<path fill=\"" + colour + "\" d=\"";
        for (const DarkRectangle& r : shapes)
            text += "M" + std::to_string(r.x) + " " + std::to_string(r.y) + "h" + std::to_string(r.width) + "v" +
                    std::to_string(r.height) + "h-" + std::to_string(r.width) + "z";
        text += "\"/>\n";
    };
    path(fill, picture.shapes);
    for (const SvgPicture::Part& part : picture.parts) path(hex(part.colour), part.shapes);
    text += "</svg>\n";
    return text;
}

Result writeSvg(const std::string& path, const SvgPicture& picture, SaveOptions options) {
    return writeVector(path, Format::Svg, picture, options);
}

}  // namespace lumetta::picture
