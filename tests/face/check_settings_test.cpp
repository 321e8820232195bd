// The check's settings from a picture's plan, for a picture placed on a canvas larger than
// itself with a logo and a caption drawn over it, as the window composes one.
#include "face/check_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumetta/render.h"

namespace {

// A picture placed on a larger canvas with a caption over it, as the window composes one:
// the check is told the symbol where it lies on the canvas, and the caption, which it
// then finds over the symbol.
TEST(Face, CheckSettingsPlaceThePictureOnItsCanvas) {
    const std::string text = "on a canvas";
    const lumetta::Symbol symbol = lumetta::encode(text, lumetta::Level::M);
    lumetta::RenderOptions options;
    options.size = 200;
    const lumetta::Image image = lumetta::render(symbol, options);
    constexpr int canvasSide = 320, left = 40, top = 70;
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(canvasSide) * canvasSide * 3, 255);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 3, image.width * 3,
                    canvas.begin() + (static_cast<std::ptrdiff_t>(top + y) * canvasSide + left) * 3);
    }
    const lumetta::check::RGB图片 picture{canvasSide, canvasSide, static_cast<std::size_t>(canvasSide) * 3,
                                          std::span(canvas)};
    const lumetta::face::PaintedSymbol painted{symbol.side(), symbol.version(), symbol.level(), symbol.eci()};

    const lumetta::check::生成设置 alone = lumetta::face::checkSettings(painted, options);
    const lumetta::check::生成设置 placed =
        lumetta::face::checkSettings(painted, options, {.left = left, .top = top, .logo = {}, .caption = {}});
    EXPECT_EQ(placed.符号.左, alone.符号.左 + left);
    EXPECT_EQ(placed.符号.上, alone.符号.上 + top);
    EXPECT_EQ(placed.符号.宽, alone.符号.宽);
    EXPECT_EQ(placed.模块像素, alone.模块像素);
    EXPECT_FALSE(placed.标志 || placed.文字);
    EXPECT_EQ(lumetta::check::检查扫描性(picture, text, placed).判定, lumetta::check::结论::良好);

    // A caption drawn across the middle of the symbol, too wide for the level to restore.
    const lumetta::check::矩形 caption{placed.符号.左 + 10, placed.符号.上 + placed.符号.高 / 2 - 20, 160, 40};
    for (int y = caption.上; y < caption.上 + caption.高; ++y) {
        std::fill_n(canvas.begin() + (static_cast<std::ptrdiff_t>(y) * canvasSide + caption.左) * 3, caption.宽 * 3, 0);
    }
    const lumetta::check::矩形 logo{placed.符号.左 + 60, placed.符号.上 + 60, 20, 20};
    const lumetta::check::生成设置 covered =
        lumetta::face::checkSettings(painted, options, {.left = left, .top = top, .logo = logo, .caption = caption});
    ASSERT_TRUE(covered.标志 && covered.文字);
    EXPECT_EQ(covered.标志->左, logo.左);
    EXPECT_EQ(covered.文字->上, caption.上);
    const lumetta::check::检查结果 found = lumetta::check::检查扫描性(picture, text, covered);
    EXPECT_EQ(found.判定, lumetta::check::结论::无法识别);
    std::vector<lumetta::check::原因码> reasons;
    for (const lumetta::check::原因& reason : found.原因列表) reasons.push_back(reason.码);
    EXPECT_NE(std::find(reasons.begin(), reasons.end(), lumetta::check::原因码::文字遮挡), reasons.end());
}

}  // namespace
