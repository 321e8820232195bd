// The check on styled pictures: the settings the face gives it describe them (the finder
// colours and the fill's stops among the dark colours, a transparent picture over its
// placed-on colour, the symbol inside a frame); the reasons name the style that hurts with
// its numbers; the remedies change the style, and each reads green once applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "face/check_settings.h"
#include "lumetta/check.h"
#include "lumetta/render.h"

namespace lumetta {
namespace {

using check::原因码;

face::PaintedSymbol painted(const Symbol& symbol) {
    return {symbol.side(), symbol.version(), symbol.level(), symbol.eci(), symbol.micro()};
}

bool has(const std::vector<Colour>& colours, Colour c) {
    return std::find(colours.begin(), colours.end(), c) != colours.end();
}

TEST(StyledCheck, SettingsDescribeStyledPictures) {
    const Symbol symbol = encode("https://lumetta.example/styled", Level::M);
    RenderOptions options;
    options.size = 300;
    options.style.moduleShape = ModuleShape::Dot;
    options.style.moduleScale = 85;
    options.style.finderShape = FinderShape::Rounded;
    options.style.finderColour = Colour{0x80, 0x10, 0x10};
    options.style.finderCenterColour = Colour{0x10, 0x50, 0x10};
    options.style.fill = {Fill::Kind::Linear, 30, {{0x10, 0x20, 0x60}, {0x40, 0x10, 0x40}}};
    const check::生成设置 s = face::checkSettings(painted(symbol), options);
    for (const Colour c :
         {Colour{0x80, 0x10, 0x10}, Colour{0x10, 0x50, 0x10}, Colour{0x10, 0x20, 0x60}, Colour{0x40, 0x10, 0x40}})
        EXPECT_TRUE(has(s.深色, c)) << int(c.red) << "," << int(c.green) << "," << int(c.blue);
    EXPECT_EQ(s.样式.模块, check::模块样式::圆点);
    EXPECT_EQ(s.样式.模块比例, 85);
    EXPECT_EQ(s.样式.定位框, check::定位框样式::圆角);
    EXPECT_EQ(s.样式.定位框色, options.style.finderColour);
    EXPECT_EQ(s.样式.填充色标, options.style.fill.stops);
    EXPECT_EQ(checkScan(renderPicture(symbol, options), "https://lumetta.example/styled").verdict, Verdict::Good);

    // A transparent picture is judged over the colour it is placed on.
    RenderOptions clear;
    clear.size = 300;
    clear.light = {0x20, 0x20, 0x20};
    clear.style.transparent = true;
    clear.style.placedOn = {0xF0, 0xF0, 0xE0};
    const check::生成设置 t = face::checkSettings(painted(symbol), clear);
    EXPECT_EQ(t.背景, (Colour{0xF0, 0xF0, 0xE0}));
    const Image image = render(symbol, clear);
    EXPECT_EQ(image.pixel(0, 0), (Colour{0xF0, 0xF0, 0xE0}));
    EXPECT_EQ(checkScan(image, "https://lumetta.example/styled", symbol, clear).verdict, Verdict::Good);

    // In a frame the symbol lies inside the frame's line and gap, and above the band.
    RenderOptions framed;
    framed.size = 300;
    framed.style.frame = {FrameShape::Rounded, "scan me", CaptionSide::Above};
    const check::生成设置 plain = face::checkSettings(painted(symbol), RenderOptions{.size = 300});
    const check::生成设置 f = face::checkSettings(painted(symbol), framed);
    EXPECT_EQ(f.模块像素, plain.模块像素);
    EXPECT_GT(f.符号.左, plain.符号.左);
    EXPECT_GT(f.符号.上, f.符号.左);  // the band above
    const Picture picture = renderPicture(symbol, framed);
    EXPECT_GT(picture.image.height, picture.image.width);
    EXPECT_EQ(checkScan(picture, "https://lumetta.example/styled").verdict, Verdict::Good);
}

// A style change applied to options, as the programs apply a remedy.
RenderOptions applied(RenderOptions options, const check::改动& change) {
    if (change.模块比例) options.style.moduleScale = *change.模块比例;
    if (change.方形模块) {
        options.style.moduleShape = ModuleShape::Square;
        options.style.moduleScale = 100;
    }
    if (change.方形定位) {
        options.style.finderShape = FinderShape::Square;
        options.style.finderCenter = FinderCenter::Square;
    }
    if (change.定位框色) options.style.finderColour = change.定位框色;
    if (change.定位心色) options.style.finderCenterColour = change.定位心色;
    if (!change.填充色标.empty()) options.style.fill.stops = change.填充色标;
    if (change.图片边长) options.size = *change.图片边长;
    return options;
}

struct StyledCase {
    const char* name;
    std::function<void(RenderOptions&)> style;
    原因码 reason;
    const char* english;  // part of the reason's English words
    const char* chinese;
    std::function<bool(const check::改动&)> remedy;  // what the remedy changes
};

TEST(StyledCheck, ReasonsNameTheStyleAndRemediesChangeIt) {
    const std::string text = "https://lumetta.example/hello?id=2024";
    const Symbol symbol = encode(text, Level::L);
    const StyledCase cases[] = {
        {"small dots",
         [](RenderOptions& o) {
             o.size = 120;
             o.style.moduleShape = ModuleShape::Dot;
             o.style.moduleScale = 55;
         },
         原因码::模块图形过小, "dots at 55 % are too small to read from a distance", "圆点只有模块的55%",
         [](const check::改动& c) { return c.模块比例 >= 80 || c.方形模块; }},
        {"thin bars",
         [](RenderOptions& o) {
             o.size = 100;
             o.style.moduleShape = ModuleShape::HorizontalBars;
             o.style.moduleScale = 50;
         },
         原因码::模块图形过小, "bars at 50 %", "条纹只有模块的50%",
         [](const check::改动& c) { return c.模块比例 >= 80 || c.方形模块; }},
        {"square ring, dot centre", [](RenderOptions& o) { o.style.finderCenter = FinderCenter::Dot; },
         原因码::定位图形不符, "a square finder ring around a dot centre", "方形定位框配圆点定位心",
         [](const check::改动& c) { return c.方形定位; }},
        {"circle ring, square centre", [](RenderOptions& o) { o.style.finderShape = FinderShape::Circle; },
         原因码::定位图形不符, "a circular finder ring around a square centre", "圆形定位框配方形定位心",
         [](const check::改动& c) { return c.方形定位; }},
        {"light finder rings",
         [](RenderOptions& o) {
             o.style.finderColour = Colour{0xC8, 0xC8, 0xFF};
         },
         原因码::定位色对比不足, "the finder rings' colour C8C8FF contrasts only 1.5:1",
         "定位框的颜色C8C8FF与背景对比度只有1.5:1",
         [](const check::改动& c) {
             return c.定位框色 && check::对比度(*c.定位框色, {255, 255, 255}) >= 4.5;
         }},
        {"light fill stop",
         [](RenderOptions& o) {
             o.style.fill = {Fill::Kind::Linear, 0, {{0, 0, 0}, {0xD0, 0xD0, 0xD0}}};
         },
         原因码::对比度不足, "the fill's lightest colour D0D0D0 contrasts only 1.5:1", "渐变填充最浅的颜色D0D0D0",
         [](const check::改动& c) {
             return c.填充色标.size() == 2 && check::对比度(c.填充色标[1], {255, 255, 255}) >= 4.5;
         }},
    };
    for (const StyledCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderOptions options;
        options.size = 250;
        c.style(options);
        const Image image = render(symbol, options);
        const check::RGB图片 picture{image.width, image.height, static_cast<std::size_t>(image.width) * 3,
                                     std::span(image.pixels)};
        const check::重绘函数 redraw = [&](const check::改动& change) -> std::optional<check::重绘图片> {
            const RenderOptions changed = applied(options, change);
            Image again = render(symbol, changed);
            return check::重绘图片{again.width, again.height, std::move(again.pixels),
                                   face::checkSettings(painted(symbol), changed)};
        };
        const check::当前控件 controls{.图片边长 = options.size};
        const check::检查结果 found =
            check::检查扫描性(picture, text, face::checkSettings(painted(symbol), options), controls, redraw);
        ASSERT_NE(found.判定, check::结论::良好);
        const auto reason = std::find_if(found.原因列表.begin(), found.原因列表.end(),
                                         [&](const check::原因& r) { return r.码 == c.reason; });
        ASSERT_NE(reason, found.原因列表.end()) << found.摘要英文;
        EXPECT_NE(reason->英文.find(c.english), std::string::npos) << reason->英文;
        EXPECT_NE(reason->中文.find(c.chinese), std::string::npos) << reason->中文;
        ASSERT_TRUE(found.建议) << found.摘要英文 << " (" << found.已试.size() << " tried)";
        EXPECT_TRUE(c.remedy(found.建议->改));
        // The remedy, applied, reads green.
        const RenderOptions fixed = applied(options, found.建议->改);
        EXPECT_EQ(checkScan(renderPicture(symbol, fixed), text).verdict, Verdict::Good);
    }
}

}  // namespace
}  // namespace lumetta
