// The built-in looks and the JSON form of a look: each built-in look reads green under the
// whole check (zxing-cpp and zbar, full size and as a phone sees it) at the default size,
// and every look survives JSON and back; wrong values are refused naming their key.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lumetta/check.h"
#include "lumetta/error.h"
#include "lumetta/presets.h"

namespace lumetta {
namespace {

RenderOptions optionsOf(const Look& look, int size) {
    RenderOptions options;
    options.size = size;
    options.dark = look.dark;
    options.light = look.light;
    options.gradient = look.gradient;
    options.style = look.style;
    return options;
}

TEST(Presets, EachReadsGreenAtTheDefaultSize) {
    // The command line's and the window's default picture: 250 pixels, level L; a short
    // text and a longer one (version 2 and version 5).
    for (const std::string text :
         {"https://lumetta.example/a", "https://lumetta.example/menu?table=12&lang=zh-CN&x=1"}) {
        const Symbol symbol = encode(text, Level::L);
        for (const Preset& preset : builtInPresets()) {
            SCOPED_TRACE(std::string(preset.name) + ", version " + std::to_string(symbol.version()));
            const ScanCheck check = checkScan(renderPicture(symbol, optionsOf(preset.look, 250)), text);
            EXPECT_EQ(check.verdict, Verdict::Good) << check.summary;
        }
    }
}

TEST(Presets, NamedOnceInBothLanguagesAndClassicIsTheDefaultLook) {
    std::set<std::string_view> names;
    for (const Preset& preset : builtInPresets()) {
        EXPECT_TRUE(names.insert(preset.name).second) << preset.name;
        EXPECT_FALSE(preset.english.empty());
        EXPECT_FALSE(preset.chinese.empty());
        EXPECT_EQ(findPreset(preset.name), &preset);
    }
    EXPECT_GE(names.size(), 5u);
    ASSERT_NE(findPreset("classic"), nullptr);
    EXPECT_EQ(findPreset("classic")->look, Look{});
    EXPECT_EQ(builtInPresets().front().name, "classic");
    EXPECT_EQ(findPreset("Classic"), nullptr);
    EXPECT_EQ(findPreset(""), nullptr);
}

TEST(LookJson, EveryLookRoundTrips) {
    Look full;
    full.dark = {0x12, 0x34, 0x56};
    full.light = {0xFE, 0xDC, 0xBA};
    full.style.moduleShape = ModuleShape::HorizontalBars;
    full.style.moduleScale = 73;
    full.style.finderShape = FinderShape::Circle;
    full.style.finderCenter = FinderCenter::Dot;
    full.style.alignmentFollowsFinder = false;
    full.style.fill = {Fill::Kind::Linear, -37.25, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    full.style.transparent = true;
    full.style.placedOn = {0x10, 0x20, 0x30};
    full.style.finderColour = Colour{0xAA, 0, 0};
    full.style.finderCenterColour = Colour{0, 0xBB, 0};
    full.style.frame = {FrameShape::Rounded, "Scan me \"now\" \\ 扫一扫", CaptionSide::Above};
    full.style.logo.size = 0.25;
    full.style.logo.knockout = true;
    full.style.logo.margin = 3;
    full.style.logo.plate = Plate::Rounded;
    Look gradient;
    gradient.gradient = true;
    std::vector<Look> looks = {Look{}, full, gradient};
    for (const Preset& preset : builtInPresets()) looks.push_back(preset.look);
    for (const Look& look : looks) {
        const std::string json = lookToJson(look);
        EXPECT_EQ(lookFromJson(json), look) << json;
        EXPECT_NE(json.find("\"lumetta-style\": 1"), std::string::npos);
    }
}

TEST(LookJson, MissingKeysKeepTheDefaultAndUnknownOnesAreIgnored) {
    EXPECT_EQ(lookFromJson("{}"), Look{});
    const Look look = lookFromJson(
        R"( { "lumetta-style": 1, "module-shape": "dot", "module-scale": 80, "later-key": {"a": [1, 2, null]},
              "fill": {"kind": "radial", "stops": ["FF0000", "0000ff"]}, "caption": "\u626b A\ud83d\ude00" , "frame": "square"} )");
    EXPECT_EQ(look.style.moduleShape, ModuleShape::Dot);
    EXPECT_EQ(look.style.moduleScale, 80);
    EXPECT_EQ(look.style.fill, (Fill{Fill::Kind::Radial, 0, {{255, 0, 0}, {0, 0, 255}}}));
    EXPECT_EQ(look.style.frame.caption, "扫 A\xF0\x9F\x98\x80");
    EXPECT_EQ(look.style.finderShape, FinderShape::Square);
}

TEST(LookJson, WrongValuesNameTheirKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"module-scale": 49})", "module-scale: expected a whole number from 50 to 100"},
             Case{R"({"module-scale": 80.5})", "module-scale"},
             Case{R"({"module-shape": "star"})",
                  "module-shape: expected square, dot, rounded, connected, hbar or vbar"},
             Case{R"({"finder-shape": 1})", "finder-shape: expected square, rounded or circle"},
             Case{R"({"fg": "12345"})", "fg: expected a colour RRGGBB"},
             Case{R"({"bg": "-12345"})", "bg: expected a colour RRGGBB"},
             Case{R"({"finder-fg": "GG0000"})", "finder-fg: expected a colour RRGGBB"},
             Case{R"({"transparent": "yes"})", "transparent: expected true or false"},
             Case{R"({"fill": {"kind": "linear", "stops": ["000000"]}})", "fill.stops: expected 2 to 16 colours"},
             Case{R"({"fill": "linear"})", "fill: expected an object"},
             Case{R"({"fill": {"kind": "conic"}})", "fill.kind: expected plain, linear or radial"},
             Case{R"({"gradient": true, "fill": {"kind": "radial", "stops": ["000000", "111111"]}})", "style gradient"},
             Case{R"({"logo-size": 41})", "logo-size"},
             Case{R"({"knockout-margin": 11})", "knockout-margin"},
             Case{R"({"caption": "a\nb", "frame": "square"})", "caption: expected one line"},
             Case{R"({"caption": "below the code"})", "a caption needs a frame"},
             Case{R"({"lumetta-style": 2})", "version 2 is newer"},
             Case{R"({"module-scale": 80,})", "not JSON: expected a key at byte"},
             Case{R"({"module-scale" 80})", "not JSON: expected ':'"},
             Case{R"([1, 2])", "not a JSON object"},
             Case{R"({"a": "\ud800"})", "lone surrogate"},
             Case{R"({} x)", "text after the object"},
             Case{"", "unexpected end"},
         }) {
        SCOPED_TRACE(c.json);
        try {
            (void)lookFromJson(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const InvalidArgument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace lumetta
