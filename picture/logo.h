// Logo pictures without Qt: a PNG (with its alpha) or a JPEG or BMP (opaque) read as RGBA,
// and RGBA pixels written as PNG bytes for a vector picture to embed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumetta::picture {

// Rows top first, four bytes a pixel: red, green, blue, alpha (not premultiplied).
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// A PNG (any colour type, transparency kept), JPEG or 24-bit BMP, chosen by the contents;
// nullopt with reason set otherwise. Never throws for any bytes (a picture larger than
// 10000 pixels a side is refused before it is decoded).
std::optional<RgbaPicture> decodeLogo(std::span<const std::uint8_t> bytes, std::string& reason);
// The same for a file: nullopt with error set ("cannot read logo 'path': reason").
std::optional<RgbaPicture> readLogo(const std::string& path, std::string& error);

// The PNG file of width x height RGBA pixels (8 bits a channel); empty when libpng fails.
std::string rgbaPng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace lumetta::picture
