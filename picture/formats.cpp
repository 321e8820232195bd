#include "picture/formats.h"

#include <string>

#include "picture/format_files.h"

namespace lumetta::picture {
namespace {

using detail::jpegRoundTrip, detail::writeBmp, detail::writeJpeg, detail::writePng, detail::writeSvg;
using enum Drawing;

// clang-format off
constexpr std::array kFormats{
    //        format        name    extensions       label  drawing  alpha  rows       shapes    round trip
    FormatRow{Format::Jpeg, "JPEG", {"jpg", "jpeg"}, "JPG", Raster,  false, writeJpeg, nullptr,  jpegRoundTrip},
    FormatRow{Format::Png,  "PNG",  {"png", ""},     "PNG", Raster,  true,  writePng,  nullptr,  nullptr},
    FormatRow{Format::Bmp,  "BMP",  {"bmp", ""},     "BMP", Raster,  false, writeBmp,  nullptr,  nullptr},
    FormatRow{Format::Svg,  "SVG",  {"svg", ""},     "SVG", Vector,  true,  nullptr,   writeSvg, nullptr},
};
// clang-format on

bool sameLetters(std::string_view a, std::string_view b) {
    // ASCII letters only: the names compared are ASCII, whatever the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

std::span<const FormatRow> formats() { return kFormats; }

const FormatRow& formatRow(Format format) {
    for (const FormatRow& row : kFormats)
        if (row.format == format) return row;
    return kFormats.front();  // not reached: every Format has a row (tests/picture)
}

std::optional<Format> formatForExtension(std::string_view extension) {
    if (extension.empty()) return std::nullopt;
    for (const FormatRow& row : kFormats)
        for (const std::string_view known : row.extensions)
            if (sameLetters(extension, known)) return row.format;
    return std::nullopt;
}

std::optional<Format> formatForPath(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    return formatForExtension(name.substr(dot + 1));
}

}  // namespace lumetta::picture
