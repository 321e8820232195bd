// Frames with a caption band: the picture's size follows the stated rule, the code inside
// reads back with zxing-cpp where the placement says, and the caption's glyphs are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumetta/encode.h"
#include "lumetta/render.h"
#include "support/qr_reader.h"

namespace {

using namespace lumetta;

std::vector<std::uint8_t> grey(const Image& image) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
        out.push_back(static_cast<std::uint8_t>((image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]) / 3));
    return out;
}

RenderOptions framed(FrameShape shape, std::string caption, CaptionSide side) {
    RenderOptions options;
    options.size = 250;
    options.style.frame = {shape, std::move(caption), side};
    return options;
}

// Light pixels inside the band's caption box: the letters in the background colour.
int lightInBand(const Image& image, int top, int height) {
    int light = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < image.width; ++x) light += image.pixel(x, y).red > 128 ? 1 : 0;
    return light;
}

TEST(Frame, EveryShapeSideAndCaptionReadsBackAtItsPlacement) {
    const Symbol symbol = encode("https://example.com/frame", Level::M);
    const int u = 250 / 40, letters = 250 / 9;
    for (const FrameShape shape : {FrameShape::Square, FrameShape::Rounded})
        for (const CaptionSide side : {CaptionSide::Below, CaptionSide::Above})
            for (const std::string caption : {"", "Scan me", "扫一扫 看菜单"}) {
                SCOPED_TRACE(caption + (side == CaptionSide::Above ? " above" : " below"));
                const RenderOptions options = framed(shape, caption, side);
                const Picture picture = renderPicture(symbol, options);
                const Image& image = picture.image;
                EXPECT_EQ(image.width, 250 + 4 * u);
                EXPECT_EQ(image.height, caption.empty() ? 250 + 4 * u : 250 + 5 * u + letters);
                EXPECT_EQ(picture.placement.width, image.width);
                EXPECT_EQ(picture.placement.height, image.height);
                // The code picture as without a frame, moved by the line and the gap (and the band).
                const Placement plain = place(symbol, RenderOptions{.size = 250});
                const int top = side == CaptionSide::Above && !caption.empty() ? letters + 2 * u + u : 2 * u;
                EXPECT_EQ(picture.placement.left, plain.left + 2 * u);
                EXPECT_EQ(picture.placement.top, plain.top + top);
                EXPECT_EQ(image.pixel(picture.placement.left, picture.placement.top), (Colour{0, 0, 0}));
                EXPECT_EQ(lumetta::test::解码(grey(image), image.width, image.height), "https://example.com/frame");
                if (caption.empty()) continue;
                const int bandTop = side == CaptionSide::Above ? u : image.height - letters - u;
                EXPECT_GT(lightInBand(image, bandTop, letters), 50) << "the caption's glyphs are drawn";
            }
}

TEST(Frame, DifferentCaptionsGiveDifferentPixelsAndNoneIsThePlainPicture) {
    const Symbol symbol = encode("hello", Level::L);
    const Image a = render(symbol, framed(FrameShape::Square, "Scan me", CaptionSide::Below));
    const Image b = render(symbol, framed(FrameShape::Square, "Scan us", CaptionSide::Below));
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    EXPECT_NE(a.pixels, b.pixels);
    const Image plain = render(symbol, RenderOptions{.size = 250});
    EXPECT_EQ(render(symbol, framed(FrameShape::None, "", CaptionSide::Below)).pixels, plain.pixels);
    EXPECT_THROW(render(symbol, framed(FrameShape::None, "text", CaptionSide::Below)), InvalidArgument);
}

}  // namespace
