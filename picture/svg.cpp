// SVG: the dark cells as rectangles (or a styled picture's rounded shapes), drawn as one
// path over a background rectangle (none when transparent), with a linear or radial
// gradient for several dark colours, then a logo's plate and the logo itself.
#include <cstdint>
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

// Coordinates to a ten-thousandth of a pixel, trailing zeros dropped: the shapes' edges
// and radii are multiples of 1/400 pixel, so they are written exactly.
std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string written = text;
    while (written.back() == '0') written.pop_back();
    if (written.back() == '.') written.pop_back();
    if (written == "-0") written = "0";
    return written;
}

// A rounded rectangle as a closed subpath: clockwise, or anticlockwise for a hole, so
// that the nonzero rule joins touching and overlapping shapes and cuts the holes.
std::string outline(const RoundedShape& s) {
    const auto& r = s.radii;
    const auto c = coordinate;
    const std::string sweep = s.hole ? "0" : "1";
    const auto arc = [&](double radius, double x, double y) {
        if (radius <= 0) return "L" + c(x) + " " + c(y);
        return "A" + c(radius) + " " + c(radius) + " 0 0 " + sweep + " " + c(x) + " " + c(y);
    };
    std::string d = "M" + c(s.left + r[0]) + " " + c(s.top);
    if (!s.hole) {
        d += "H" + c(s.right - r[1]) + arc(r[1], s.right, s.top + r[1]);
        d += "V" + c(s.bottom - r[2]) + arc(r[2], s.right - r[2], s.bottom);
        d += "H" + c(s.left + r[3]) + arc(r[3], s.left, s.bottom - r[3]);
        d += "V" + c(s.top + r[0]) + arc(r[0], s.left + r[0], s.top);
    } else {
        d += arc(r[0], s.left, s.top + r[0]) + "V" + c(s.bottom - r[3]);
        d += arc(r[3], s.left + r[3], s.bottom) + "H" + c(s.right - r[2]);
        d += arc(r[2], s.right, s.bottom - r[2]) + "V" + c(s.top + r[1]);
        d += arc(r[1], s.right - r[1], s.top);
    }
    return d + "z";
}

// Base64 of bytes, for a data: address.
std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        text += kDigits[group >> 18 & 63];
        text += kDigits[group >> 12 & 63];
        text += left > 1 ? kDigits[group >> 6 & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

std::string place(const DarkRectangle& r) {
    return "x=\"" + std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) + "\" width=\"" + std::to_string(r.width) +
           "\" height=\"" + std::to_string(r.height) + "\"";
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
    // Every shape with crisp edges, as the painter draws it (a pixel is dark when its centre
    // is inside): smoothed, round finders and dots read less surely. The caption is smooth.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    if (picture.logo) text += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    text += " width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
            "\" shape-rendering=\"crispEdges\">\n";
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
    // A styled picture's rounded shapes: one path of their own in the dark fill.
    if (!picture.rounded.empty()) {
        text += "<path fill=\"" + fill + "\" d=\"";
        for (const RoundedShape& shape : picture.rounded) text += outline(shape);
        text += "\"/>\n";
    }
    for (const SvgPicture::Part& part : picture.parts) {
        if (part.rounded.empty()) {
            path(hex(part.colour), part.shapes);
            continue;
        }
        text += "<path fill=\"" + hex(part.colour) + "\" d=\"";
        for (const RoundedShape& shape : part.rounded) text += outline(shape);
        text += "\"/>\n";
    }
    // The frame in the one colour a fill along a geometry starts with (as the painter has
    // it); over a transparent background the caption is cut out of the band.
    const std::string frameFill = picture.geometry ? hex(picture.dark.front().colour) : fill;
    if (!picture.frame.empty())
        text += "<path fill=\"" + frameFill + "\" fill-rule=\"evenodd\" d=\"" + picture.frame +
                (picture.transparent ? picture.caption : std::string()) + "\"/>\n";
    if (!picture.caption.empty() && !picture.transparent)
        text += "<path fill=\"" + hex(picture.light) + "\" shape-rendering=\"geometricPrecision\" d=\"" +
                picture.caption + "\"/>\n";
    if (picture.plate) {
        text += "<rect " + place(*picture.plate);
        if (picture.plateRadius > 0) text += " rx=\"" + std::to_string(picture.plateRadius) + "\"";
        text += " fill=\"" + hex(picture.light) + "\"/>\n";
    }
    if (picture.logo && !picture.logoPng.empty())
        text += "<image " + place(*picture.logo) + " preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
                base64(picture.logoPng) + "\"/>\n";
    text += "</svg>\n";
    return text;
}

Result writeSvg(const std::string& path, const SvgPicture& picture, SaveOptions options) {
    return writeVector(path, Format::Svg, picture, options);
}

}  // namespace lumetta::picture
