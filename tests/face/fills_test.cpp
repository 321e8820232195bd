// Fills, finder colours and transparent backgrounds through the face, read back by
// independent readers: every fill kind on a transparent or an opaque background, written
// as PNG (read with libpng, placed on its colour) and as SVG (rendered by librsvg), decoded
// by zxing-cpp and zbar, the transparent PNG's alpha held against the modules.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "lumetta/check.h"
#include "lumetta/encode.h"
#include "lumetta/render.h"
#include "lumetta/write.h"
#include "picture/picture.h"
#include "support/zbarimg.h"

namespace {

namespace fs = std::filesystem;
using lumetta::Colour;
using lumetta::Fill;
using lumetta::RenderOptions;

// A picture read back with its alpha: R, G, B, A a pixel, rows top first.
struct Rgba {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

std::optional<Rgba> readRgba(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Rgba picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

// The picture placed on a colour (its alpha over that colour).
lumetta::Image placedOn(const Rgba& picture, Colour under) {
    lumetta::Image image{picture.width, picture.height, {}};
    const std::uint8_t base[3] = {under.red, under.green, under.blue};
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        const int alpha = picture.pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            image.pixels.push_back(
                static_cast<std::uint8_t>((picture.pixels[i + c] * alpha + base[c] * (255 - alpha) + 127) / 255));
    }
    return image;
}

std::optional<std::string> zxing(const lumetta::Image& image) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::RGB), hints);
    if (!result.isValid()) return std::nullopt;
    return std::string(result.bytes().begin(), result.bytes().end());
}

class Fills : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lumetta_fills_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // What zbar reads of a picture, written as an opaque PNG.
    std::optional<std::string> zbar(const lumetta::Image& image, const std::string& name) const {
#ifdef LUMETTA_ZBARIMG
        lumetta::write(image, path(name), lumetta::Format::Png);
        return lumetta::test::zbarimg读文件(LUMETTA_ZBARIMG, path(name));
#else
        (void)image;
        (void)name;
        return "zbar not installed";
#endif
    }

    fs::path dir_;
};

struct Case {
    const char* name;
    Fill fill;
    bool gradient = false;
    Colour dark{0, 0, 0};
    std::optional<Colour> finder{}, centre{};
};

const Case kCases[] = {
    {"plain", {}, false, {0x20, 0x30, 0x60}},
    {"vertical", {}, true, {0x30, 0x60, 0xA0}},
    {"linear0", {Fill::Kind::Linear, 0, {{0x80, 0, 0}, {0, 0, 0x80}}}},
    {"linear45", {Fill::Kind::Linear, 45, {{0, 0x40, 0}, {0x90, 0, 0}, {0, 0, 0x90}}}},
    {"linear-120", {Fill::Kind::Linear, -120, {{0x50, 0, 0x50}, {0, 0x30, 0x30}}}},
    {"radial", {Fill::Kind::Radial, 0, {{0, 0, 0}, {0x30, 0x50, 0xA0}}}},
    {"finders",
     {Fill::Kind::Radial, 0, {{0, 0, 0}, {0x30, 0x50, 0xA0}}},
     false,
     {},
     Colour{0xB0, 0, 0},
     Colour{0, 0, 0xB0}},
};

constexpr char kText[] = "https://example.com/fills?at=every&angle=1";

TEST_F(Fills, EveryFillOnEveryBackgroundReadsFromPngAndSvg) {
    const lumetta::Symbol symbol = lumetta::encode(kText, lumetta::Level::M);
    for (const Case& c : kCases) {
        for (const bool transparent : {false, true}) {
            for (const Colour under : {Colour{255, 255, 255}, Colour{0xFF, 0xF0, 0xC0}}) {
                if (!transparent && under.blue != 255) continue;  // placed on nothing
                SCOPED_TRACE(std::string(c.name) + (transparent ? " transparent" : " opaque") + " on " +
                             std::to_string(under.blue));
                RenderOptions options;
                options.size = 330;
                options.dark = c.dark;
                options.gradient = c.gradient;
                options.light = {0xF8, 0xF8, 0xF0};
                options.style.fill = c.fill;
                options.style.transparent = transparent;
                options.style.placedOn = under;
                options.style.finderColour = c.finder;
                options.style.finderCenterColour = c.centre;
                const lumetta::Picture shown = lumetta::renderPicture(symbol, options);
                // A transparent picture shows what lies under it; an opaque one its background.
                EXPECT_EQ(shown.image.pixel(1, 1), transparent ? under : options.light);

                // PNG: alpha 0 on exactly the background pixels, the colours as render's.
                lumetta::write(symbol, options, path("f.png"));
                const std::optional<Rgba> png = readRgba(path("f.png"));
                ASSERT_TRUE(png);
                ASSERT_EQ(png->width, 330);
                const lumetta::Placement& at = shown.placement;
                long wrong = 0;
                for (int y = 0; y < 330; ++y)
                    for (int x = 0; x < 330; ++x) {
                        const int mx = x - at.left, my = y - at.top;
                        const bool dark =
                            mx >= 0 && my >= 0 && mx < at.side && my < at.side &&
                            symbol.row(my / at.modulePixels)[static_cast<std::size_t>(mx / at.modulePixels)] == 1;
                        const int alpha = png->pixels[(static_cast<std::size_t>(y) * 330 + x) * 4 + 3];
                        wrong += alpha != (transparent && !dark ? 0 : 255);
                    }
                EXPECT_EQ(wrong, 0) << "pixels whose alpha does not match their module";
                const lumetta::Image pngShown = placedOn(*png, under);
                EXPECT_EQ(pngShown.pixels, shown.image.pixels);
                EXPECT_EQ(zxing(pngShown), kText);
                EXPECT_EQ(zbar(pngShown, "f-shown.png"), kText);
                // The check reads the picture as it lies on its colour.
                EXPECT_EQ(lumetta::checkScan(shown, kText).verdict, lumetta::Verdict::Good);

                // SVG through librsvg: no background when transparent, the same pixels within a
                // step or two of a gradient's rounding.
                lumetta::write(symbol, options, path("f.svg"));
                const std::string command = "rsvg-convert -o '" + path("svg.png") + "' '" + path("f.svg") + "'";
                ASSERT_EQ(std::system(command.c_str()), 0) << command;
                const std::optional<Rgba> svg = readRgba(path("svg.png"));
                ASSERT_TRUE(svg);
                ASSERT_EQ(svg->width, 330);
                EXPECT_EQ(svg->pixels[3], transparent ? 0 : 255);
                const lumetta::Image svgShown = placedOn(*svg, under);
                int worst = 0;
                for (std::size_t i = 0; i < svgShown.pixels.size(); ++i)
                    worst = std::max(worst, std::abs(svgShown.pixels[i] - shown.image.pixels[i]));
                EXPECT_LE(worst, 2);
                EXPECT_EQ(zxing(svgShown), kText);
                EXPECT_EQ(zbar(svgShown, "svg-shown.png"), kText);
            }
        }
    }
}

TEST_F(Fills, JpegAndBmpPaintTheBackgroundColour) {
    EXPECT_TRUE(lumetta::holdsTransparency(lumetta::Format::Png));
    EXPECT_TRUE(lumetta::holdsTransparency(lumetta::Format::Svg));
    EXPECT_FALSE(lumetta::holdsTransparency(lumetta::Format::Jpeg));
    EXPECT_FALSE(lumetta::holdsTransparency(lumetta::Format::Bmp));
    const lumetta::Symbol symbol = lumetta::encode("bmp", lumetta::Level::L);
    RenderOptions options;
    options.size = 100;
    options.light = {0x10, 0x80, 0x20};
    options.style.transparent = true;
    options.style.placedOn = {0xFF, 0xFF, 0xFF};
    // A BMP byte for byte as the opaque picture's; a JPEG's corner in the background colour.
    RenderOptions opaque = options;
    opaque.style.transparent = false;
    lumetta::write(symbol, options, path("t.bmp"));
    lumetta::write(lumetta::render(symbol, opaque), path("expected.bmp"), lumetta::Format::Bmp);
    std::ifstream a(path("t.bmp"), std::ios::binary), b(path("expected.bmp"), std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(a), {}}, expected{std::istreambuf_iterator<char>(b), {}};
    EXPECT_EQ(written, expected);
    lumetta::write(symbol, options, path("t.jpg"));
    std::string error;
    const std::optional<lumetta::picture::RgbPicture> jpeg = lumetta::picture::readPicture(path("t.jpg"), error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_NEAR(jpeg->pixels[0], 0x10, 12);
    EXPECT_NEAR(jpeg->pixels[1], 0x80, 12);
    EXPECT_NEAR(jpeg->pixels[2], 0x20, 12);
}

TEST_F(Fills, TheCheckReadsATransparentPictureOverWhatItIsPlacedOn) {
    // Black modules on a "black" background that is not painted: on white they read, on
    // black they are gone.
    const lumetta::Symbol symbol = lumetta::encode("placed", lumetta::Level::M);
    RenderOptions options;
    options.size = 300;
    options.light = {0, 0, 0};
    options.style.transparent = true;
    options.style.placedOn = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(lumetta::checkScan(lumetta::renderPicture(symbol, options), "placed").verdict, lumetta::Verdict::Good);
    options.style.placedOn = {0, 0, 0};
    EXPECT_EQ(lumetta::checkScan(lumetta::renderPicture(symbol, options), "placed").verdict,
              lumetta::Verdict::Unreadable);
}

TEST_F(Fills, FinderColoursColourEveryModuleAndFinderShapeInPngAndSvg) {
    // Every module shape x finder shape, in one colour or a radial fill: the middle of a
    // finder's ring side in the ring colour, of its centre in the centre colour, of dark data
    // modules in the data colour (or the fill), in the PNG and in the SVG as librsvg draws
    // it; zxing-cpp reads both.
    const lumetta::Symbol symbol = lumetta::encode(kText, lumetta::Level::M);
    const Colour ring{0xC6, 0x28, 0x28}, centre{0x00, 0x1A, 0x8B}, data{0x10, 0x30, 0x20};
    using lumetta::FinderCenter;
    using lumetta::FinderShape;
    using lumetta::ModuleShape;
    for (const ModuleShape module : {ModuleShape::Square, ModuleShape::Dot, ModuleShape::Rounded,
                                     ModuleShape::Connected, ModuleShape::HorizontalBars, ModuleShape::VerticalBars})
        for (const FinderShape finder : {FinderShape::Square, FinderShape::Rounded, FinderShape::Circle})
            for (const bool radial : {false, true}) {
                SCOPED_TRACE(testing::Message() << "module " << static_cast<int>(module) << ", finder "
                                                << static_cast<int>(finder) << (radial ? ", radial" : ""));
                RenderOptions options;
                options.size = 330;
                options.dark = data;
                options.style.moduleShape = module;
                options.style.moduleScale = module == ModuleShape::Dot ? 90 : 100;
                options.style.finderShape = finder;
                options.style.finderCenter = finder == FinderShape::Circle ? FinderCenter::Dot : FinderCenter::Rounded;
                options.style.finderColour = ring;
                options.style.finderCenterColour = centre;
                if (radial) options.style.fill = {Fill::Kind::Radial, 0, {{0, 0, 0}, {0x20, 0x40, 0x60}}};
                const lumetta::Picture shown = lumetta::renderPicture(symbol, options);
                const lumetta::Placement& at = shown.placement;
                const int k = at.modulePixels;
                const auto middle = [&](int x, int y) {
                    return std::pair{at.left + x * k + k / 2, at.top + y * k + k / 2};
                };
                // Module places to look at: each finder's ring side and centre, and dark
                // data modules away from the function patterns, with what they must show.
                const int n = symbol.side();
                struct Spot {
                    int x, y;
                    Colour colour;
                };
                std::vector<Spot> spots;
                for (const auto& [fx, fy] : {std::pair{0, 0}, std::pair{n - 7, 0}, std::pair{0, n - 7}}) {
                    spots.push_back({fx + 3, fy, ring});
                    spots.push_back({fx, fy + 3, ring});
                    spots.push_back({fx + 3, fy + 3, centre});
                }
                for (int y = 9; y < n - 9; ++y)
                    for (int x = 9; x < n - 9; ++x) {
                        if (symbol.row(y)[static_cast<std::size_t>(x)] != 1 || x == 6 || y == 6) continue;
                        if (x >= n - 10 && y >= n - 10) continue;  // the alignment pattern's corner
                        const auto [px, py] = middle(x, y);
                        spots.push_back({x, y, radial ? shown.image.pixel(px, py) : data});
                    }
                ASSERT_GT(spots.size(), 20u);
                const auto near = [](Colour a, Colour b, int tolerance) {
                    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
                           std::abs(a.blue - b.blue) <= tolerance;
                };
                lumetta::write(symbol, options, path("c.png"));
                lumetta::write(symbol, options, path("c.svg"));
                const std::string command = "rsvg-convert -o '" + path("c-svg.png") + "' '" + path("c.svg") + "'";
                ASSERT_EQ(std::system(command.c_str()), 0) << command;
                for (const char* name : {"c.png", "c-svg.png"}) {
                    const std::optional<Rgba> read = readRgba(path(name));
                    ASSERT_TRUE(read) << name;
                    ASSERT_EQ(read->width, 330);
                    const lumetta::Image image = placedOn(*read, {255, 255, 255});
                    const int tolerance = name == std::string("c.png") ? 0 : 2;
                    int wrong = 0;
                    for (const Spot& spot : spots) {
                        const auto [px, py] = middle(spot.x, spot.y);
                        wrong += near(image.pixel(px, py), spot.colour, tolerance) ? 0 : 1;
                    }
                    EXPECT_EQ(wrong, 0) << name << ": module middles not in their colours";
                    if (name == std::string("c.png")) {
                        EXPECT_EQ(image.pixels, shown.image.pixels);
                    }
                    EXPECT_EQ(zxing(image), kText) << name;
                }
            }
}

TEST(FillShapes, VectorShapesCarryTheFillAndTheColouredParts) {
    const lumetta::Symbol symbol = lumetta::encode("vector", lumetta::Level::L);
    RenderOptions options;
    options.size = 250;  // 21 modules of 10 pixels from 20 to 230
    options.style.fill = {Fill::Kind::Linear, 90, {{0, 0, 0}, {0x40, 0, 0}, {0, 0, 0x40}}};
    options.style.transparent = true;
    options.style.finderColour = Colour{0x80, 0, 0};
    const lumetta::VectorShapes shapes = lumetta::vectorShapes(symbol, options);
    EXPECT_EQ(shapes.geometry.kind, lumetta::FillGeometry::Kind::Linear);
    EXPECT_DOUBLE_EQ(shapes.geometry.y1, 20);
    EXPECT_DOUBLE_EQ(shapes.geometry.y2, 230);
    ASSERT_EQ(shapes.stops.size(), 3u);
    EXPECT_DOUBLE_EQ(shapes.stops[1].position, 0.5);
    EXPECT_TRUE(shapes.transparent);
    ASSERT_EQ(shapes.parts.size(), 1u);
    EXPECT_EQ(shapes.parts[0].colour, (Colour{0x80, 0, 0}));
    // The three rings' dark modules: 24 each, 100 pixels a module.
    long area = 0;
    for (const lumetta::PixelRect& r : shapes.parts[0].rects) area += static_cast<long>(r.width) * r.height;
    EXPECT_EQ(area, 3 * 24 * 100);
    // A styled picture's parts are rounded shapes of their own, not among the dark ones:
    // three rings of a colour, each an outline and its hole.
    options.style.finderShape = lumetta::FinderShape::Rounded;
    const lumetta::VectorShapes styled = lumetta::vectorShapes(symbol, options);
    ASSERT_EQ(styled.parts.size(), 1u);
    EXPECT_TRUE(styled.parts[0].rects.empty());
    EXPECT_EQ(styled.parts[0].rounded.size(), 6u);
    EXPECT_EQ(std::count_if(styled.rounded.begin(), styled.rounded.end(),
                            [](const lumetta::RoundedRect& r) { return r.hole; }),
              0);
    // A fill needs two colours; an angle must be a number.
    options.style.fill.stops.resize(1);
    EXPECT_THROW(lumetta::render(symbol, options), lumetta::InvalidArgument);
}

}  // namespace
