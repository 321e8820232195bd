// A logo in the middle of the code: its size, the modules cleared around it, the plate
// behind it, and its pixels. Part of Lumetta::qr (lumetta/render.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace lumetta {

// A logo's pixels: rows top first, four bytes a pixel (red, green, blue, alpha), not
// premultiplied. readLogo (lumetta/write.h) reads one from a PNG or JPEG file.
struct LogoImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba{};  // width x height x 4 bytes
    friend bool operator==(const LogoImage&, const LogoImage&) = default;
};

// The plate behind a logo, in the background colour, over the logo's rectangle grown by
// the knock-out margin.
enum class Plate { None, Square, Rounded };

// The logo's share of the symbol's side (size), from kMinLogoSize to kMaxLogoSize.
inline constexpr double kMinLogoSize = 0.01;
inline constexpr double kMaxLogoSize = 0.4;
// The widest knock-out margin, in modules.
inline constexpr int kMaxKnockoutMargin = 10;

struct LogoStyle {
    // The logo's side as a share of the symbol's side (without the margin), centred on the
    // symbol; 0: no logo (the rest is ignored).
    double size = 0;
    // Clear every module whose square meets the logo's rectangle grown by margin modules.
    bool knockout = false;
    int margin = 1;  // 0..kMaxKnockoutMargin
    Plate plate = Plate::None;
    // The logo drawn over the picture, scaled to its rectangle by area averaging and
    // blended by its alpha; null: only the clearing and the plate are painted (a caller
    // that draws the logo itself).
    std::shared_ptr<const LogoImage> image{};
    friend bool operator==(const LogoStyle&, const LogoStyle&) = default;
};

}  // namespace lumetta
