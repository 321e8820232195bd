// The picture formats written, each once (formats.cpp): its name, the extensions that name
// it, its label in dialogs, whether it is drawn from pixel rows or from the symbol's
// shapes, and its writer. Whatever lists or recognises formats reads this table.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumetta::picture {

struct Rows;
struct SvgPicture;
struct RgbPicture;
namespace detail {
class SafeFile;
}

// The values are those of the installed lumetta::Format (lumetta/write.h), which the
// library's face converts by value.
enum class Format { Png, Jpeg, Bmp, Svg };

enum class Drawing {
    Raster,  // written from pixel rows (writeRaster)
    Vector,  // written from the symbol's shapes (writeVector)
};

struct FormatRow {
    Format format;
    std::string_view name;                       // as messages and help name it: "JPEG"
    std::array<std::string_view, 2> extensions;  // lower case, the first the one written; "" for none
    std::string_view label;                      // as dialogs and the window's format box show it: "JPG"
    Drawing drawing;
    bool transparency;  // holds a transparent background (alpha, or no background drawn)
    // The writer of the whole picture: false after a failure, whose reason the file holds.
    // A raster format records dpi above 0 as the format records a resolution.
    bool (*writeRows)(detail::SafeFile& file, const Rows& rows, int dpi);    // raster formats
    bool (*writeShapes)(detail::SafeFile& file, const SvgPicture& picture);  // vector formats
    // A lossy raster format: the pixels its file of rows gives back; nullptr when they are
    // the rows' own.
    std::optional<RgbPicture> (*roundTrip)(const Rows& rows, std::string& reason);
};

// Every format, in the order the window offers them.
std::span<const FormatRow> formats();
const FormatRow& formatRow(Format format);

// The format a file name's extension names, case-insensitively (.png, .jpg or .jpeg, ...).
// nullopt for any other extension or none.
std::optional<Format> formatForExtension(std::string_view extension);
std::optional<Format> formatForPath(std::string_view path);

// The extension a file of the format is written with, without the dot: "jpg".
inline std::string_view writtenExtension(Format format) { return formatRow(format).extensions[0]; }

}  // namespace lumetta::picture
