// Styled pictures read back by independent readers: every module shape x finder shape x
// finder centre at two sizes, written as PNG and as SVG (rendered with librsvg's
// rsvg-convert), decoded by zxing-cpp and zbar; the SVG's pixels are the PNG's but for
// antialiased edges; the default style writes what it always wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lumetta/lumetta.h"
#include "picture/picture.h"
#include "support/qr_reader.h"
#include "support/zbarimg.h"

namespace lumetta {
namespace {

namespace fs = std::filesystem;

class StyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("lumetta_style_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

picture::RgbPicture readBack(const std::string& file) {
    std::string error;
    std::optional<picture::RgbPicture> picture = picture::readPicture(file, error);
    if (!picture) throw std::runtime_error(error);
    return *picture;
}

std::vector<std::uint8_t> grey(const picture::RgbPicture& picture) {
    std::vector<std::uint8_t> values;
    for (std::size_t i = 0; i + 2 < picture.pixels.size(); i += 3)
        values.push_back(static_cast<std::uint8_t>(
            (picture.pixels[i] * 299 + picture.pixels[i + 1] * 587 + picture.pixels[i + 2] * 114) / 1000));
    return values;
}

// Pixels where the SVG's rendering (a pixel dark below mid-grey) and the PNG differ, and
// those of them that lie off every edge of the PNG (no pixel around them differs in
// colour) or that the SVG covers wholly or not at all (grey below 16 or above 239):
// antialiasing may only decide pixels an edge crosses the other way.
struct Difference {
    int pixels = 0;
    int offEdge = 0;
    int notCrossed = 0;
};
Difference compare(const std::vector<std::uint8_t>& png, const std::vector<std::uint8_t>& svg, int side) {
    Difference d;
    const auto dark = [&](const std::vector<std::uint8_t>& g, int x, int y) {
        return g[static_cast<std::size_t>(y) * side + x] < 128;
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (dark(png, x, y) == dark(svg, x, y)) continue;
            ++d.pixels;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < side && ny < side && dark(png, nx, ny) != dark(png, x, y))
                        edge = true;
                }
            if (!edge) ++d.offEdge;
            const int value = svg[static_cast<std::size_t>(y) * side + x];
            if (value < 16 || value > 239) ++d.notCrossed;
        }
    return d;
}

// The module shapes at a scale each reads at; every finder shape and centre with each.
struct ShapeCase {
    ModuleShape shape;
    int scale;
    const char* name;
};
constexpr ShapeCase kShapes[] = {
    {ModuleShape::Square, 90, "square 90%"},       {ModuleShape::Dot, 75, "dot 75%"},
    {ModuleShape::Rounded, 85, "rounded 85%"},     {ModuleShape::Connected, 100, "connected"},
    {ModuleShape::HorizontalBars, 80, "hbar 80%"}, {ModuleShape::VerticalBars, 80, "vbar 80%"},
};
// Every finder ring with every centre, and which readers take it. A ring and a centre
// that disagree along the diagonals (a circle around a square, a dot in a square) break
// the 1:1:3:1:1 ratios there: zxing-cpp rejects such finders at these sizes (zbar reads
// some), so they are drawn and compared but not required to read; the check has to say
// so. zbar misses the rendered SVG of a circle around a rounded centre at 12 pixels a
// module, though it reads the PNG.
struct FinderCase {
    FinderShape ring;
    FinderCenter center;
    bool reads;
    bool zbarReadsSvg;
};
constexpr FinderCase kFinders[] = {
    {FinderShape::Square, FinderCenter::Square, true, true},
    {FinderShape::Square, FinderCenter::Rounded, true, true},
    {FinderShape::Square, FinderCenter::Dot, false, false},
    {FinderShape::Rounded, FinderCenter::Square, true, true},
    {FinderShape::Rounded, FinderCenter::Rounded, true, true},
    {FinderShape::Rounded, FinderCenter::Dot, true, true},
    {FinderShape::Circle, FinderCenter::Square, false, false},
    {FinderShape::Circle, FinderCenter::Rounded, true, false},
    {FinderShape::Circle, FinderCenter::Dot, true, true},
};

TEST_F(StyleTest, EveryShapeReadsFromThePngAndTheSvg) {
#ifndef LUMETTA_ZBARIMG
    GTEST_SKIP() << "zbarimg not found";
#else
    if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert not found";
    const std::string text = "https://lumetta.example/styled?id=12345";
    const Symbol symbol = encode(text, Level::M);  // version 3: 29 modules
    int cases = 0;
    for (const ShapeCase& shape : kShapes)
        for (const FinderCase& finder : kFinders)
            for (const int size : {165, 400}) {  // 5 and 12 pixels a module
                SCOPED_TRACE(testing::Message() << shape.name << ", finder " << static_cast<int>(finder.ring)
                                                << ", centre " << static_cast<int>(finder.center) << ", " << size);
                RenderOptions options;
                options.size = size;
                options.style = {shape.shape, shape.scale, finder.ring, finder.center, cases % 2 == 0};
                write(symbol, options, path("s.png"));
                write(symbol, options, path("s.svg"));
                const std::string rendered = path("s_svg.png");
                ASSERT_EQ(std::system(("rsvg-convert '" + path("s.svg") + "' -o '" + rendered + "'").c_str()), 0);
                const picture::RgbPicture png = readBack(path("s.png"));
                const picture::RgbPicture svg = readBack(rendered);
                ASSERT_EQ(svg.width, size);
                ASSERT_EQ(svg.height, size);
                if (finder.reads) {
                    EXPECT_EQ(test::解码(grey(png), size, size), text);
                    EXPECT_EQ(test::解码(grey(svg), size, size), text);
                    EXPECT_EQ(test::zbarimg读文件(LUMETTA_ZBARIMG, path("s.png")), text);
                }
                if (finder.zbarReadsSvg || (finder.reads && size < 400)) {
                    EXPECT_EQ(test::zbarimg读文件(LUMETTA_ZBARIMG, rendered), text);
                }
                // The same pixels, as the SVG asks for crisp edges: only pixels beside an edge
                // differ (those whose centre lies on it), at most 2 % of them.
                const Difference d = compare(grey(png), grey(svg), size);
                EXPECT_EQ(d.offEdge, 0);
                EXPECT_LE(d.pixels, size * size / 50) << d.pixels << " pixels differ";
                ++cases;
            }
    EXPECT_EQ(cases, 6 * 3 * 3 * 2);
#endif
}

TEST_F(StyleTest, TheImageTheRowsAndTheShapesAgree) {
    const Symbol symbol = encode("rows and shapes", Level::Q);
    RenderOptions options;
    options.size = 317;
    options.dark = {20, 60, 160};
    options.gradient = true;
    options.style = {ModuleShape::Connected, 100, FinderShape::Circle, FinderCenter::Rounded, true};
    const Image image = render(symbol, options);
    RowPainter painter(symbol, options);
    for (int y = 0; y < image.height; ++y) {
        const auto row = painter.row(y);
        ASSERT_TRUE(
            std::equal(row.begin(), row.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * row.size()))
            << "row " << y;
    }
    const VectorShapes shapes = vectorShapes(symbol, options);
    EXPECT_TRUE(shapes.dark.empty());
    ASSERT_FALSE(shapes.rounded.empty());
    EXPECT_EQ(std::count_if(shapes.rounded.begin(), shapes.rounded.end(), [](const RoundedRect& r) { return r.hole; }),
              3 + 1);  // the three finders' rings and the one alignment pattern's
    write(symbol, options, path("g.png"));
    const picture::RgbPicture png = readBack(path("g.png"));
    EXPECT_EQ(png.pixels, image.pixels);
}

TEST_F(StyleTest, TheDefaultStyleIsThePlainLookAndBadStylesAreRefused) {
    const Symbol symbol = encode("plain", Level::L);
    RenderOptions plain;
    plain.size = 210;
    RenderOptions squares = plain;
    squares.style.alignmentFollowsFinder = false;
    EXPECT_EQ(render(symbol, plain).pixels, render(symbol, squares).pixels);
    EXPECT_TRUE(vectorShapes(symbol, squares).rounded.empty());
    write(symbol, plain, path("p.svg"));
    std::string error;
    const std::optional<std::string> svg = picture::readFile(path("p.svg"), error);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("shape-rendering=\"crispEdges\""), std::string::npos);
    EXPECT_EQ(svg->find(" A"), std::string::npos);
    for (const int scale : {49, 101, 0}) {
        RenderOptions bad = plain;
        bad.style.moduleScale = scale;
        EXPECT_THROW(render(symbol, bad), InvalidArgument) << scale;
    }
    RenderOptions unknown = plain;
    unknown.style.moduleShape = static_cast<ModuleShape>(9);
    EXPECT_THROW(place(symbol, unknown), InvalidArgument);
}

}  // namespace
}  // namespace lumetta
