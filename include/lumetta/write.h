// Writing pictures to files: PNG, JPEG, BMP and SVG. Link Lumetta::picture (pkg-config:
// lumetta-picture).
//
// Every write is safe: the bytes go to a temporary file beside the target, every write,
// the flush, fsync and close are checked, and only then is the file renamed over the
// target. A failure leaves no partial file and keeps an existing target as it was. A
// target that exists and is not a regular file (nor a link to one) is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lumetta/render.h"

namespace lumetta {

// The values keep their meaning from release to release (a program may store them); a
// new format takes the next value.
enum class Format {
    Png,   // palette PNG when the picture has at most 256 colours, else 24-bit
    Jpeg,  // quality 95, so that module edges stay sharp
    Bmp,   // 24-bit uncompressed, rows bottom-up
    Svg,   // vector: one path of the dark modules, a gradient as a linear gradient
};

// The format a path's extension names, case-insensitively: .png, .jpg or .jpeg, .bmp,
// .svg. Empty for any other extension or none.
std::optional<Format> formatForPath(std::string_view path);

// Whether a file of the format holds a transparent background (PNG and SVG); the others
// are written with RenderOptions::light where it would be.
bool holdsTransparency(Format format);
// Reads a logo for Style::logo from a PNG file (its transparency kept), a JPEG or a
// 24-bit BMP (opaque), at most 10000 pixels a side. Throws InvalidArgument naming the file
// and the reason ("cannot read logo 'a.png': No such file or directory").
LogoImage readLogo(const std::string& path);

// How write saves a file, beyond what every write does (above). The defaults are what the
// overloads without it do.
struct WriteOptions {
    // true: the file is synced before the rename and its folder after it. false: only a
    // file that replaces an older one is synced (the older file is never lost); a new one
    // is left to the system, as when many files are synced once at the end.
    bool sync = true;
    bool replace = true;            // false: an existing target is a WriteError ("it exists")
    bool replaceUnwritable = true;  // false: a target the user could not write is a WriteError, and kept
    bool followLinks = true;        // false: a target that is a symbolic link is refused
    // An open folder's descriptor: path is then a plain name inside it, and every step is
    // taken relative to the descriptor. -1: path is an ordinary path.
    int folder = -1;
    // The printing resolution recorded in a PNG, JPEG or BMP, in dots per inch; 0 none.
    int dpi = 0;
};

// Writes a picture as a raster format (Png, Jpeg or Bmp). Throws InvalidArgument for Svg
// (an SVG is drawn from the symbol: use the overload below) or an image whose pixels do
// not match its size, WriteError when the file cannot be written. Thread-safe for
// different paths. Cost: the picture's encoding plus one fsync.
void write(const Image& image, const std::string& path, Format format);
// The same, saved as saving says.
void write(const Image& image, const std::string& path, Format format, const WriteOptions& saving);

// Renders symbol with options and writes it to path in format, or in the format the
// path's extension names when format is empty. Raster formats hold exactly
// render(symbol, options); SVG draws the same modules as one path at the same pixel size,
// the logo's plate as a rectangle and the logo as the PNG of render's logo pixels.
// Throws InvalidArgument as render does or for a path without a known extension,
// WriteError when the file cannot be written. Thread-safe for different paths.
void write(const Symbol& symbol, const RenderOptions& options, const std::string& path,
           std::optional<Format> format = std::nullopt);
// The same, saved as saving says. A PNG is painted a row at a time, never whole in memory.
void write(const Symbol& symbol, const RenderOptions& options, const std::string& path, std::optional<Format> format,
           const WriteOptions& saving);

}  // namespace lumetta
