// The face's row painter and vector shapes against render: the same pixels a row at a
// time, and shapes that cover exactly render's dark pixels in render's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumetta/encode.h"
#include "lumetta/render.h"

namespace {

using lumetta::Level;

struct Case {
    const char* name;
    const char* text;
    Level level;
    lumetta::RenderOptions options;
};

// Sizes that divide evenly and not, both margins the programs draw, none, the module-pixels
// form, a gradient in a colour and the light colour not white.
const Case kCases[] = {
    {"250 px, margin 2", "https://example.com/", Level::M, {.size = 250}},
    {"uneven 101 px, margin 4", "HELLO WORLD", Level::Q, {.size = 101, .margin = 4}},
    {"no margin", "0123456789", Level::L, {.size = 64, .margin = 0}},
    {"3 px a module", "Lumetta", Level::H, {.size = 0, .modulePixels = 3}},
    {"gradient",
     "渐变的二维码",
     Level::M,
     {.size = 300, .dark = {200, 120, 90}, .light = {250, 240, 220}, .gradient = true}},
};

TEST(FacePainting, RowPainterPaintsRendersRows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const lumetta::Symbol symbol = lumetta::encode(c.text, c.level);
        const lumetta::Image image = lumetta::render(symbol, c.options);
        const lumetta::Placement placed = lumetta::place(symbol, c.options);
        lumetta::RowPainter painter(symbol, c.options);
        EXPECT_EQ(painter.placement().pictureSide, placed.pictureSide);
        EXPECT_EQ(painter.placement().left, placed.left);
        EXPECT_EQ(painter.placement().modulePixels, placed.modulePixels);
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
        for (int y = 0; y < image.height; ++y) {
            const std::span<const std::uint8_t> row = painter.row(y);
            ASSERT_EQ(row.size(), rowBytes);
            ASSERT_EQ(std::memcmp(row.data(), image.pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes),
                      0)
                << "row " << y;
        }
        EXPECT_THROW((void)painter.row(image.height), std::out_of_range);
        EXPECT_THROW((void)painter.row(-1), std::out_of_range);
    }
}

TEST(FacePainting, RowPainterRefusesWhatPlaceRefuses) {
    const lumetta::Symbol symbol = lumetta::encode("x", Level::L);
    EXPECT_THROW(lumetta::RowPainter(symbol, {.size = 20}), lumetta::InvalidArgument);
    EXPECT_THROW(lumetta::RowPainter(symbol, {.size = 250, .margin = 101}), lumetta::InvalidArgument);
}

// The dark colour of picture row y (0 at the top) as the stops give it at the row's centre.
lumetta::Colour stopColour(const std::vector<lumetta::GradientStop>& stops, int y, int height) {
    const double at = (y + 0.5) / height;
    if (stops.size() == 1 || at <= stops.front().position) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (at > stops[i].position) continue;
        const lumetta::GradientStop& a = stops[i - 1];
        const lumetta::GradientStop& b = stops[i];
        const double t = (at - a.position) / (b.position - a.position);
        const auto mix = [t](std::uint8_t p, std::uint8_t q) {
            return static_cast<std::uint8_t>(std::lround(p + (q - p) * t));
        };
        return {mix(a.colour.red, b.colour.red), mix(a.colour.green, b.colour.green),
                mix(a.colour.blue, b.colour.blue)};
    }
    return stops.back().colour;
}

TEST(FacePainting, VectorShapesCoverRendersDarkPixelsInItsColours) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const lumetta::Symbol symbol = lumetta::encode(c.text, c.level);
        const lumetta::Image image = lumetta::render(symbol, c.options);
        const lumetta::Placement placed = lumetta::place(symbol, c.options);
        const lumetta::VectorShapes shapes = lumetta::vectorShapes(symbol, c.options);

        std::vector<char> covered(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
        for (const lumetta::PixelRect& r : shapes.dark) {
            for (int y = r.top; y < r.top + r.height; ++y)
                for (int x = r.left; x < r.left + r.width; ++x) {
                    ASSERT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height) << x << "," << y;
                    covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)] = 1;
                }
        }
        int wrong = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const bool dark = covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                          static_cast<std::size_t>(x)] != 0;
                const lumetta::Colour want = dark ? stopColour(shapes.stops, y, image.height) : c.options.light;
                const lumetta::Colour got = image.pixel(x, y);
                if (std::abs(got.red - want.red) > 1 || std::abs(got.green - want.green) > 1 ||
                    std::abs(got.blue - want.blue) > 1)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(shapes.stops.size() > 1, c.options.gradient);

        const int band = c.options.margin * placed.modulePixels;
        EXPECT_EQ(shapes.border, (lumetta::PixelRect{placed.left - band, placed.top - band, placed.side + 2 * band,
                                                     placed.side + 2 * band}));
    }
}

}  // namespace
