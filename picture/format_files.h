// What the files of each format (bmp.cpp, png.cpp, jpeg.cpp, svg.cpp) give the library's
// entries (picture.cpp), and what they share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picture/picture.h"
#include "picture/safe_file.h"

namespace lumetta::picture::detail {

// Each writes a whole picture into file: false after a failure, whose reason file holds.
// dpi above 0 is recorded as the format records a resolution.
bool writeBmp(SafeFile& file, const Rows& rows, int dpi);
bool writePng(SafeFile& file, const Rows& rows, int dpi);
bool writeJpeg(SafeFile& file, const Rows& rows, int dpi);
bool writeSvg(SafeFile& file, const SvgPicture& picture);

// Whether bytes begin as a file of the format does.
bool isPng(std::span<const std::uint8_t> bytes);
bool isJpeg(std::span<const std::uint8_t> bytes);

// Each reads a picture of its format; nullopt with reason set.
std::optional<RgbPicture> readPng(std::span<const std::uint8_t> bytes, std::string& reason,
                                  std::optional<Colour> under = std::nullopt);
std::optional<RgbPicture> readJpeg(std::span<const std::uint8_t> bytes, std::string& reason);
// The pixels a JPEG file written from rows gives back (the same encoder and quality).
std::optional<RgbPicture> jpegRoundTrip(const Rows& rows, std::string& reason);
std::optional<RgbPicture> readBmp(const Rows& rows, std::string& reason);

// The largest picture read back: the largest that is written.
inline constexpr std::uint32_t kLargestSide = 10000;

// Dots per inch as the pixels per metre that PNG and BMP record: 300 dpi is 11811.
inline std::uint32_t pixelsPerMetre(int dpi) { return static_cast<std::uint32_t>(dpi / 0.0254 + 0.5); }

// The file a save writes: a path, or a name inside an open folder.
void openFile(std::optional<SafeFile>& file, const std::string& path, const SaveOptions& options);
// Commits a file written whole; the outcome of the save.
Result finish(SafeFile& file, bool written);

}  // namespace lumetta::picture::detail
