// Test helpers: a picture as grey values, and where a rendering of the same shapes (an SVG
// by librsvg, a PDF page by poppler) differs from the painted picture.
#pragma once

#include <cstdint>
#include <vector>

namespace lumetta::test {

// Grey values of 3-byte RGB pixels (ITU-R BT.601 weights).
inline std::vector<std::uint8_t> greyOf(const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> values;
    values.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        values.push_back(static_cast<std::uint8_t>((rgb[i] * 299 + rgb[i + 1] * 587 + rgb[i + 2] * 114) / 1000));
    return values;
}

// Pixels where the rendering (a pixel dark below threshold grey: mid-grey for black on
// white, else halfway between the lightest dark colour and the light one, so that a pixel
// a shape covers by half is dark whatever the colours; a pixel within 8 of it is half
// covered, its centre on the edge, and agrees either way) and the painted picture differ,
// and those of them that lie off every edge of the painted picture (no pixel around them
// differs in darkness) or that the rendering covers wholly or not at all (grey below 16 or
// above 239): antialiasing may only decide pixels an edge crosses the other way.
struct Difference {
    int pixels = 0;
    int offEdge = 0;
    int notCrossed = 0;
};
inline Difference compareEdges(const std::vector<std::uint8_t>& painted, const std::vector<std::uint8_t>& rendered,
                               int width, int height, int threshold = 128) {
    Difference d;
    constexpr int kHalf = 8;
    const auto dark = [&](const std::vector<std::uint8_t>& g, int x, int y) {
        return g[static_cast<std::size_t>(y) * width + x] < threshold;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int value = rendered[static_cast<std::size_t>(y) * width + x];
            if (dark(painted, x, y) ? value < threshold + kHalf : value >= threshold - kHalf) continue;
            ++d.pixels;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height && dark(painted, nx, ny) != dark(painted, x, y))
                        edge = true;
                }
            if (!edge) ++d.offEdge;
            if (value < 16 || value > 239) ++d.notCrossed;
        }
    return d;
}

}  // namespace lumetta::test
