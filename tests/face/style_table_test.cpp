// The style table through the face's files: each row (module shape x finder x colouring x
// logo knock-out x size, a covering array) written as PNG and as SVG (rendered by librsvg's
// rsvg-convert), decoded by zxing-cpp and zbar from both; the PNG is render's picture and
// the SVG its shapes but for antialiased edges. Finder rings with a centre that does not
// fit them, which zxing-cpp rejects, are read as the check says. Every built-in look reads
// from its PNG and SVG at the default size, and so does every frame with its caption.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "lumetta/check.h"
#include "lumetta/lumetta.h"
#include "lumetta/presets.h"
#include "picture/picture.h"
#include "support/picture_compare.h"
#include "support/qr_reader.h"
#include "support/style_table.h"
#include "support/zbarimg.h"

namespace lumetta {
namespace {

namespace fs = std::filesystem;

class Files {
public:
    Files() : folder_(fs::temp_directory_path() / ("lumetta_table_" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~Files() { fs::remove_all(folder_); }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

picture::RgbPicture readBack(const std::string& file) {
    std::string error;
    std::optional<picture::RgbPicture> picture = picture::readPicture(file, error);
    if (!picture) throw std::runtime_error(error);
    return *picture;
}

bool haveTools() {
#ifndef LUMETTA_ZBARIMG
    return false;
#else
    return std::system("rsvg-convert --version > /dev/null 2>&1") == 0;
#endif
}

std::optional<std::string> zbar(const std::string& file) {
#ifdef LUMETTA_ZBARIMG
    return test::zbarimg读文件(LUMETTA_ZBARIMG, file);
#else
    (void)file;
    return std::nullopt;
#endif
}

// What each reader read of one picture written as PNG and as SVG.
struct Reads {
    picture::RgbPicture png, svg;
    std::optional<std::string> zxingPng, zxingSvg, zbarPng, zbarSvg;
};

Reads writeAndRead(const Files& files, const std::string& name, const Symbol& symbol, const RenderOptions& options) {
    write(symbol, options, files.path(name + ".png"));
    write(symbol, options, files.path(name + ".svg"));
    const std::string rendered = files.path(name + ".svg.png");
    const std::string command = "rsvg-convert -o '" + rendered + "' '" + files.path(name + ".svg") + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error(command + " failed");
    Reads r{readBack(files.path(name + ".png")), readBack(rendered), {}, {}, {}, {}};
    r.zxingPng = test::解码(test::greyOf(r.png.pixels), r.png.width, r.png.height);
    r.zxingSvg = test::解码(test::greyOf(r.svg.pixels), r.svg.width, r.svg.height);
    r.zbarPng = zbar(files.path(name + ".png"));
    r.zbarSvg = zbar(rendered);
    return r;
}

TEST(StyleTable, EveryPairOfFactorValuesIsDrawn) { EXPECT_TRUE(test::styleTableCovers()); }

// Pictures a reader misses at their own size, 10 pixels a module, as PNG: zbar misses
// neighbours joined around circle rings, which the check calls fragile. Findings for the
// check; the reader named is not held to these here, the other one is.
struct CheckMiss {
    ModuleShape shape;
    FinderShape ring;
    FinderCenter centre;
    int size;
    const char* reader;
};
constexpr CheckMiss kCheckMisses[] = {
    {ModuleShape::Connected, FinderShape::Circle, FinderCenter::Dot, 400, "zbar"},
};
bool checkMisses(const RenderOptions& options, const std::string& reader) {
    return std::any_of(std::begin(kCheckMisses), std::end(kCheckMisses), [&](const CheckMiss& m) {
        return m.shape == options.style.moduleShape && m.ring == options.style.finderShape &&
               m.centre == options.style.finderCenter && m.size == options.size && m.reader == reader;
    });
}

class StyleTableRow : public ::testing::TestWithParam<test::StyleRow> {};

TEST_P(StyleTableRow, ReadsFromThePngAndTheSvg) {
    if (!haveTools()) GTEST_SKIP() << "zbarimg or rsvg-convert not found";
    const test::StyleRow& row = GetParam();
    const Files files;
    const Symbol symbol = encode(test::kStyleText, test::kStyleLevel);
    ASSERT_EQ(symbol.side(), 33);
    const RenderOptions options = test::styledOptions(row, test::tableLogo());
    const Reads r = writeAndRead(files, "t", symbol, options);

    // The PNG is render's picture; the SVG has its size.
    EXPECT_EQ(r.png.pixels, render(symbol, options).pixels);
    ASSERT_EQ(r.svg.width, row.size);
    ASSERT_EQ(r.svg.height, row.size);
    // The same pixels, as the SVG asks for crisp edges: only pixels beside an edge differ
    // (those whose centre lies on it, which librsvg decides the other way), at most 2 % of
    // the picture.
    const test::Difference d = test::compareEdges(test::greyOf(r.png.pixels), test::greyOf(r.svg.pixels), row.size,
                                                  row.size, test::edgeThreshold(options));
    EXPECT_EQ(d.offEdge, 0);
    EXPECT_LE(d.pixels, row.size * row.size / 50) << d.pixels << " pixels differ";

    // Both readers read the PNG, as the check does at full size; a reader may miss the
    // rendered SVG only of a picture the check does not call good.
    const ScanCheck check = checkScan(renderPicture(symbol, options), test::kStyleText);
    EXPECT_TRUE(check.readsAtFullSize) << check.summary;
    const bool good = check.verdict == Verdict::Good;
    const struct {
        const char* reader;
        const std::optional<std::string>& png;
        const std::optional<std::string>& svg;
    } reads[] = {{"zxing-cpp", r.zxingPng, r.zxingSvg}, {"zbar", r.zbarPng, r.zbarSvg}};
    for (const auto& read : reads) {
        if (checkMisses(options, read.reader)) {
            std::cout << test::rowName(row) << ": " << read.reader << " reads the PNG " << read.png.has_value()
                      << ", the SVG " << read.svg.has_value() << "; the check: " << check.summary << "\n";
            continue;
        }
        EXPECT_EQ(read.png, test::kStyleText) << read.reader << ", PNG";
        if (good) {
            EXPECT_EQ(read.svg, test::kStyleText) << read.reader << ", SVG";
        } else if (read.svg != test::kStyleText) {
            std::cout << test::rowName(row) << ": " << read.reader << " misses the SVG; the check: " << check.summary
                      << "\n";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Every, StyleTableRow, ::testing::ValuesIn(test::everyStyleRow()),
                         [](const ::testing::TestParamInfo<test::StyleRow>& info) {
                             return test::rowName(info.param);
                         });

// A ring and a centre that disagree along the diagonals break the finder's 1:1:3:1:1 ratios
// there. Where zxing-cpp cannot read such a picture, the check must not call it good.
TEST(StyleTable, FindersWhoseCentreDoesNotFitReadAsTheCheckSays) {
    if (!haveTools()) GTEST_SKIP() << "zbarimg or rsvg-convert not found";
    const Files files;
    const Symbol symbol = encode(test::kStyleText, test::kStyleLevel);
    int unread = 0;
    for (const auto& [ring, centre] :
         {std::pair{FinderShape::Square, FinderCenter::Dot}, std::pair{FinderShape::Circle, FinderCenter::Square}})
        for (const int size : {200, 400}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(ring)) + "/" + std::to_string(static_cast<int>(centre)) +
                         " at " + std::to_string(size));
            RenderOptions options;
            options.size = size;
            options.style.finderShape = ring;
            options.style.finderCenter = centre;
            const Reads r = writeAndRead(files, "m", symbol, options);
            const ScanCheck check = checkScan(renderPicture(symbol, options), test::kStyleText);
            const bool allRead = r.zxingPng == test::kStyleText && r.zxingSvg == test::kStyleText &&
                                 r.zbarPng == test::kStyleText && r.zbarSvg == test::kStyleText;
            if (!allRead && !checkMisses(options, "zxing-cpp")) {
                ++unread;
                EXPECT_NE(check.verdict, Verdict::Good)
                    << "a reader fails a picture the check calls good: zxing-cpp " << r.zxingPng.has_value() << "/"
                    << r.zxingSvg.has_value() << ", zbar " << r.zbarPng.has_value() << "/" << r.zbarSvg.has_value()
                    << " (PNG/SVG)";
            }
        }
    EXPECT_GT(unread, 0) << "zxing-cpp reads these finders now: they fit";
}

// Every built-in look at the default size (250 pixels, level L), as PNG and as SVG, read by
// both readers.
TEST(StyleTable, EveryPresetReadsFromThePngAndTheSvg) {
    if (!haveTools()) GTEST_SKIP() << "zbarimg or rsvg-convert not found";
    const Files files;
    for (const std::string text :
         {"https://lumetta.example/a", "https://lumetta.example/menu?table=12&lang=zh-CN&x=1"}) {
        const Symbol symbol = encode(text, Level::L);
        for (const Preset& preset : builtInPresets()) {
            SCOPED_TRACE(std::string(preset.name) + ", version " + std::to_string(symbol.version()));
            RenderOptions options;
            options.size = 250;
            options.dark = preset.look.dark;
            options.light = preset.look.light;
            options.gradient = preset.look.gradient;
            options.style = preset.look.style;
            const Reads r = writeAndRead(files, std::string(preset.name), symbol, options);
            EXPECT_EQ(r.zxingPng, text) << "zxing-cpp, PNG";
            EXPECT_EQ(r.zxingSvg, text) << "zxing-cpp, SVG";
            EXPECT_EQ(r.zbarPng, text) << "zbar, PNG";
            EXPECT_EQ(r.zbarSvg, text) << "zbar, SVG";
        }
    }
}

// Every frame shape with its caption above or below, Latin and Chinese, as PNG and as SVG
// (whose caption is drawn as glyph outlines), read by both readers; a dot style and a fill
// inside a rounded frame too.
TEST(StyleTable, EveryFrameReadsFromThePngAndTheSvg) {
    if (!haveTools()) GTEST_SKIP() << "zbarimg or rsvg-convert not found";
    const Files files;
    const std::string text = "https://example.com/frame";
    const Symbol symbol = encode(text, Level::M);
    int n = 0;
    for (const FrameShape shape : {FrameShape::Square, FrameShape::Rounded})
        for (const CaptionSide side : {CaptionSide::Below, CaptionSide::Above})
            for (const std::string caption : {"", "Scan me", "扫一扫 看菜单"}) {
                SCOPED_TRACE(caption + (side == CaptionSide::Above ? ", above" : ", below") +
                             (shape == FrameShape::Rounded ? ", rounded" : ", square"));
                RenderOptions options;
                options.size = 250;
                options.style.frame = {shape, caption, side};
                if (shape == FrameShape::Rounded && side == CaptionSide::Above) {
                    options.style.moduleShape = ModuleShape::Dot;
                    options.style.moduleScale = 90;
                    options.style.fill = {Fill::Kind::Linear, 45, {Colour{0x1A, 0x23, 0x7E}, Colour{0x00, 0x89, 0x7B}}};
                }
                const Reads r = writeAndRead(files, "frame" + std::to_string(n++), symbol, options);
                EXPECT_EQ(r.png.height, r.svg.height) << "the SVG is the picture's size";
                EXPECT_EQ(r.zxingPng, text) << "zxing-cpp, PNG";
                EXPECT_EQ(r.zxingSvg, text) << "zxing-cpp, SVG";
                EXPECT_EQ(r.zbarPng, text) << "zbar, PNG";
                EXPECT_EQ(r.zbarSvg, text) << "zbar, SVG";
            }
}

}  // namespace
}  // namespace lumetta
