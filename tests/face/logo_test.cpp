// A logo in the picture: the modules a knock-out clears are those whose squares meet the
// logo's rectangle grown by the margin, every painter leaves them light, and what the
// readers can restore reads back with zxing-cpp and zbar from the PNG and from the SVG
// rendered by librsvg.
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "face/check_settings.h"
#include "face/symbol_grid.h"
#include "lumetta/check.h"
#include "lumetta/lumetta.h"
#include "picture/logo.h"
#include "picture/picture.h"
#include "qr/pipeline/knockout_risk.h"
#include "qr/pipeline/picture_plan.h"
#include "support/zbarimg.h"

namespace {

namespace fs = std::filesystem;
using lumetta::Level;
namespace qr = lumetta::qr;

constexpr const char* kText = "https://example.com/lumetta/logo";

class LogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lumetta_logo_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// The fixture logo: a 40 x 40 orange square whose outer 5 pixels fade out to a blue of
// alpha 40, written as PNG and read back through the logo reader.
std::shared_ptr<const lumetta::LogoImage> fixtureLogo(const std::string& file) {
    constexpr int kSide = 40;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int edge = std::min(std::min(x, y), std::min(kSide - 1 - x, kSide - 1 - y));
            if (edge >= 5)
                rgba.insert(rgba.end(), {240, 140, 20, 255});
            else
                rgba.insert(rgba.end(), {20, 60, 220, static_cast<std::uint8_t>(40 + edge * 40)});
        }
    }
    const std::string png = lumetta::picture::rgbaPng(kSide, kSide, rgba);
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    EXPECT_TRUE(lumetta::picture::writeBytes(file, bytes).ok());
    auto logo = std::make_shared<const lumetta::LogoImage>(lumetta::readLogo(file));
    EXPECT_EQ(logo->width, kSide);
    EXPECT_EQ(logo->rgba, rgba) << "the reader keeps every pixel and its alpha";
    return logo;
}

lumetta::RenderOptions withLogo(double size, bool knockout, std::shared_ptr<const lumetta::LogoImage> image = {}) {
    lumetta::RenderOptions options;
    options.size = 400;
    options.style.logo.size = size;
    options.style.logo.knockout = knockout;
    options.style.logo.image = std::move(image);
    return options;
}

qr::图片计划 planOf(const lumetta::Symbol& symbol, const lumetta::RenderOptions& options) {
    return qr::图片计划(symbol.side(), symbol.side(), lumetta::face::drawingOptions(options, options.size));
}

// The modules whose k x k squares (the first at the symbol's corner) meet the logo's
// rectangle grown by margin modules, open rectangles: a shared edge is no meeting.
std::vector<std::pair<int, int>> meetingModules(const qr::图片计划& plan, int margin) {
    const qr::像素矩形 logo = plan.标志矩形();
    const qr::像素矩形 symbol = plan.符号矩形();
    const int k = plan.模块像素();
    const int left = logo.左 - margin * k, right = logo.左 + logo.宽 + margin * k;
    const int top = logo.上 - margin * k, bottom = logo.上 + logo.高 + margin * k;
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < plan.符号高(); ++y)
        for (int x = 0; x < plan.符号宽(); ++x) {
            const int l = symbol.左 + x * k, t = symbol.上 + y * k;
            if (l < right && l + k > left && t < bottom && t + k > top) cells.emplace_back(x, y);
        }
    return cells;
}

TEST(Logo, ClearedModulesAreThoseTheGrownRectangleMeets) {
    for (const std::string& text :
         {std::string("1"), std::string("https://example.com/lumetta"), std::string(300, 'a')}) {
        const lumetta::Symbol symbol = lumetta::encode(text, Level::M);
        for (const double size : {0.01, 0.15, 0.2, 0.25, 0.4}) {
            for (const int margin : {0, 1, 2}) {
                SCOPED_TRACE("version " + std::to_string(symbol.version()) + ", size " + std::to_string(size) +
                             ", margin " + std::to_string(margin));
                lumetta::RenderOptions options = withLogo(size, true);
                options.style.logo.margin = margin;
                const qr::图片计划 plan = planOf(symbol, options);
                const qr::像素矩形 logo = plan.标志矩形();
                const qr::像素矩形 placed = plan.符号矩形();
                // Centred on the symbol (within a pixel) at the share of its side.
                EXPECT_NEAR(logo.宽, size * placed.宽, 0.5 + 1e-9);
                EXPECT_LE(std::abs((logo.左 - placed.左) - (placed.左 + placed.宽 - logo.左 - logo.宽)), 1);
                EXPECT_LE(std::abs((logo.上 - placed.上) - (placed.上 + placed.高 - logo.上 - logo.高)), 1);
                std::vector<std::pair<int, int>> cleared;
                for (int y = 0; y < plan.符号高(); ++y)
                    for (int x = 0; x < plan.符号宽(); ++x)
                        if (plan.清除(x, y)) cleared.emplace_back(x, y);
                EXPECT_EQ(cleared, meetingModules(plan, margin));
            }
        }
    }
}

TEST(Logo, EveryPainterLeavesTheClearedModulesLightAndTheRestAsBefore) {
    const lumetta::Symbol symbol = lumetta::encode(kText, Level::Q);
    // Modules drawn one by one: clearing some changes no other module's pixels.
    for (const lumetta::ModuleShape shape :
         {lumetta::ModuleShape::Dot, lumetta::ModuleShape::Rounded, lumetta::ModuleShape::Square}) {
        SCOPED_TRACE(static_cast<int>(shape));
        lumetta::RenderOptions plain = withLogo(0, false);
        plain.style.moduleShape = shape;
        lumetta::RenderOptions knocked = withLogo(0.25, true);
        knocked.style.moduleShape = shape;
        const lumetta::Image before = lumetta::render(symbol, plain);
        const lumetta::Image after = lumetta::render(symbol, knocked);
        const qr::图片计划 plan = planOf(symbol, knocked);
        int changed = 0;
        for (int y = 0; y < after.height; ++y) {
            for (int x = 0; x < after.width; ++x) {
                const int mx = plan.模块列(x), my = plan.模块行(y);
                const bool cleared = mx >= 0 && my >= 0 && plan.清除(mx, my);
                if (cleared) {
                    ASSERT_EQ(after.pixel(x, y), plain.light) << x << ", " << y;
                } else {
                    ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << ", " << y;
                }
                changed += !(after.pixel(x, y) == before.pixel(x, y));
            }
        }
        EXPECT_GT(changed, plan.模块像素() * 2) << "some dark module was cleared";
    }
    const lumetta::RenderOptions knocked = withLogo(0.25, true);
    const lumetta::Image after = lumetta::render(symbol, knocked);
    const qr::图片计划 plan = planOf(symbol, knocked);
    // The row painter gives the same rows, and the vector shapes miss exactly those modules.
    lumetta::RowPainter painter(symbol, knocked);
    for (int y = 0; y < after.height; ++y) {
        const auto row = painter.row(y);
        ASSERT_TRUE(std::equal(row.begin(), row.end(),
                               after.pixels.begin() + static_cast<std::ptrdiff_t>(y) * after.width * 3));
    }
    const lumetta::VectorShapes shapes = lumetta::vectorShapes(symbol, knocked);
    std::vector<std::uint8_t> drawn(after.pixels.size() / 3, 0);
    for (const lumetta::PixelRect& r : shapes.dark)
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) drawn[static_cast<std::size_t>(y) * after.width + x] = 1;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            ASSERT_EQ(drawn[static_cast<std::size_t>(y) * after.width + x] == 1, after.pixel(x, y) == knocked.dark)
                << x << ", " << y;
    EXPECT_EQ(shapes.logo.width, plan.标志矩形().宽);
}

TEST(Logo, PlateCoversTheGrownRectangleInTheBackground) {
    const lumetta::Symbol symbol = lumetta::encode(kText, Level::H);
    for (const lumetta::Plate plate : {lumetta::Plate::Square, lumetta::Plate::Rounded}) {
        lumetta::RenderOptions options = withLogo(0.25, false);
        options.style.logo.plate = plate;
        options.dark = {10, 20, 30};
        options.light = {250, 240, 230};
        const lumetta::Image image = lumetta::render(symbol, options);
        const lumetta::VectorShapes shapes = lumetta::vectorShapes(symbol, options);
        ASSERT_EQ(shapes.plate, plate);
        const lumetta::PixelRect& r = shapes.plateRect;
        // Without knock-out the plate cuts modules; its pixels are all background, its
        // rounded corners' very corner pixels are not plate and may be dark.
        const int radius = shapes.plateRadius;
        EXPECT_EQ(radius > 0, plate == lumetta::Plate::Rounded);
        int dark = 0, cornerDark = 0;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) {
                // Within a rounded plate's corner squares only the pixels inside the circle are plate.
                // How far the pixel's centre lies beyond the corner circles' centres.
                const double cx = x + 0.5, cy = y + 0.5;
                const double ox = std::max({0.0, r.left + radius - cx, cx - (r.left + r.width - radius)});
                const double oy = std::max({0.0, r.top + radius - cy, cy - (r.top + r.height - radius)});
                const bool outside = ox > 0 && oy > 0 && ox * ox + oy * oy > double(radius) * radius;
                (outside ? cornerDark : dark) += image.pixel(x, y) == options.dark;
            }
        EXPECT_EQ(dark, 0);
        // A rounded plate leaves its corners to the modules under them.
        EXPECT_EQ(cornerDark > 0, plate == lumetta::Plate::Rounded);
    }
}

// Decodes an RGB picture with zxing-cpp.
std::optional<std::string> zxingRead(const lumetta::picture::RgbPicture& picture) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(picture.pixels.data(), picture.width, picture.height, ZXing::ImageFormat::RGB), hints);
    if (!result.isValid()) return std::nullopt;
    return std::string(result.bytes().begin(), result.bytes().end());
}

// Every level, logos of 15 to 25 % with and without knock-out, as PNG and as SVG drawn by
// librsvg: where what the logo hides or the knock-out clears stays within what each block
// corrects (counted codeword by codeword), both readers read the text from both pictures.
// A knock-out picture the check does not find good is explained by the knock-out exactly
// when it uses more than half of a block's correction.
TEST_F(LogoTest, LogosWithinTheCorrectionReadBackFromPngAndSvg) {
    const auto logo = fixtureLogo(path("logo.png"));
    int readCases = 0;
    int explained = 0;  // pictures the check says the knock-out spoils
    for (const Level level : {Level::L, Level::M, Level::Q, Level::H}) {
        const lumetta::Symbol symbol = lumetta::encode(kText, level);
        for (const int percent : {15, 20, 25}) {
            for (const bool knockout : {false, true}) {
                const std::string name =
                    std::string(1, lumetta::levelLetter(level)) + std::to_string(percent) + (knockout ? "k" : "");
                SCOPED_TRACE(name);
                const lumetta::RenderOptions options = withLogo(percent / 100.0, knockout, logo);
                const qr::图片计划 plan = planOf(symbol, options);
                // What the logo hides: the modules its rectangle meets, or those cleared.
                const qr::像素矩形 rect = plan.标志矩形();
                const qr::模块范围 hidden =
                    knockout ? plan.清除范围()
                             : qr::所碰模块(plan.符号矩形().左, plan.符号矩形().上, plan.模块像素(), symbol.side(),
                                            symbol.side(), rect.左, rect.上, rect.宽, rect.高);
                const qr::码字风险 risk = qr::计算码字风险(symbol.version(), static_cast<int>(level), hidden);
                ASSERT_GT(risk.风险码字, 0);

                lumetta::write(symbol, options, path(name + ".png"));
                lumetta::write(symbol, options, path(name + ".svg"));
                const std::string svgPng = path(name + ".svg.png");
                const std::string command = "rsvg-convert -o '" + svgPng + "' '" + path(name + ".svg") + "'";
                ASSERT_EQ(std::system(command.c_str()), 0) << command;
                std::string error;
                const auto png = lumetta::picture::readPicture(path(name + ".png"), error);
                const auto svg = lumetta::picture::readPicture(svgPng, error);
                ASSERT_TRUE(png && svg) << error;
                // The PNG is render's picture, logo and all.
                EXPECT_EQ(png->pixels, lumetta::render(symbol, options).pixels);

                if (knockout) {
                    const lumetta::ScanCheck check = lumetta::checkScan(lumetta::renderPicture(symbol, options), kText);
                    const bool any = std::any_of(check.reasons.begin(), check.reasons.end(), [](const std::string& r) {
                        return r.find("knock-out clears") != std::string::npos;
                    });
                    // Settings explain a verdict that is not good; a green picture needs none.
                    if (check.verdict != lumetta::Verdict::Good) {
                        EXPECT_EQ(any, risk.最差块比例 > 0.5) << check.summary;
                        explained += any;
                    }
                }
                if (risk.最差块比例 > 1.0) continue;
                ++readCases;
                EXPECT_EQ(zxingRead(*png), kText) << "zxing, PNG";
                EXPECT_EQ(zxingRead(*svg), kText) << "zxing, SVG";
#ifdef LUMETTA_ZBARIMG
                EXPECT_EQ(lumetta::test::zbarimg读文件(LUMETTA_ZBARIMG, path(name + ".png")), kText) << "zbar, PNG";
                EXPECT_EQ(lumetta::test::zbarimg读文件(LUMETTA_ZBARIMG, svgPng), kText) << "zbar, SVG";
#endif
            }
        }
    }
    // The higher levels hold every one of these logos; the lowest do not hold the larger
    // knock-outs, and the check says why.
    EXPECT_GE(readCases, 12);
    EXPECT_GE(explained, 2);
}

TEST_F(LogoTest, MissingOrBrokenLogoNamesTheFileAndWhy) {
    try {
        lumetta::readLogo(path("none.png"));
        FAIL() << "a missing logo was read";
    } catch (const lumetta::InvalidArgument& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read logo '" + path("none.png") + "': No such file or directory");
    }
    const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    ASSERT_TRUE(lumetta::picture::writeBytes(path("text.png"), text).ok());
    try {
        lumetta::readLogo(path("text.png"));
        FAIL() << "a text was read as a logo";
    } catch (const lumetta::InvalidArgument& error) {
        EXPECT_NE(std::string(error.what()).find("cannot read logo '" + path("text.png") + "': not a PNG"),
                  std::string::npos)
            << error.what();
    }
    // A PNG cut short.
    const auto logo = fixtureLogo(path("whole.png"));
    std::string reason;
    const auto whole = lumetta::picture::readFile(path("whole.png"), reason);
    ASSERT_TRUE(whole);
    const std::vector<std::uint8_t> cut(whole->begin(),
                                        whole->begin() + static_cast<std::ptrdiff_t>(whole->size() / 2));
    ASSERT_TRUE(lumetta::picture::writeBytes(path("cut.png"), cut).ok());
    EXPECT_THROW(lumetta::readLogo(path("cut.png")), lumetta::InvalidArgument);
}

TEST(Logo, CheckSettingsCountWhatTheKnockOutClears) {
    const lumetta::Symbol symbol = lumetta::encode(kText, Level::M);
    const lumetta::RenderOptions options = withLogo(0.2, true);
    const lumetta::check::生成设置 settings =
        lumetta::face::checkSettings({symbol.side(), symbol.version(), Level::M, false}, options);
    ASSERT_TRUE(settings.挖空);
    const qr::图片计划 plan = planOf(symbol, options);
    EXPECT_EQ(settings.挖空->清除模块, static_cast<int>(meetingModules(plan, 1).size()));
    EXPECT_EQ(settings.挖空->模块总数, symbol.side() * symbol.side());
    // Every codeword holds eight modules: at least an eighth of the cleared data modules'
    // count are hit, and no more codewords than modules.
    EXPECT_GE(settings.挖空->风险码字 * 8, settings.挖空->清除模块 / 2);
    EXPECT_LE(settings.挖空->风险码字, settings.挖空->清除模块);
    EXPECT_FALSE(settings.标志) << "no logo drawn: only its place is cleared";
    // Clearing the whole symbol puts every codeword at risk.
    const qr::码字风险 all = qr::计算码字风险(symbol.version(), 1, {0, symbol.side(), 0, symbol.side()});
    ASSERT_EQ(symbol.version(), 3);
    EXPECT_EQ(all.风险码字, 70) << "version 3 holds 70 codewords";
    EXPECT_EQ(all.可纠码字, 13) << "3-M: one block of 26 EC codewords";
    EXPECT_DOUBLE_EQ(all.最差块比例, 70.0 / 13);
    // 3-Q has two blocks of 18 EC codewords: clearing all corrects 2 x 9 and each block
    // holds 35 codewords.
    const qr::码字风险 q = qr::计算码字风险(3, 2, {0, symbol.side(), 0, symbol.side()});
    EXPECT_EQ(q.可纠码字, 18);
    EXPECT_DOUBLE_EQ(q.最差块比例, 35.0 / 9);
    // No logo: no knock-out, nothing counted.
    EXPECT_FALSE(
        lumetta::face::checkSettings({symbol.side(), symbol.version(), Level::M, false}, withLogo(0, false)).挖空);
}

TEST(Logo, DefaultPicturesAreUnchanged) {
    // The logo options left alone paint what no logo options paint, and a palette PNG
    // stays possible.
    const lumetta::Symbol symbol = lumetta::encode(kText, Level::L);
    lumetta::RenderOptions options;
    options.size = 333;
    const qr::图片计划 plan = planOf(symbol, options);
    EXPECT_FALSE(plan.调色板().empty());
    EXPECT_EQ(plan.标志矩形().宽, 0);
    EXPECT_TRUE(plan.清除范围().空());
}

}  // namespace
