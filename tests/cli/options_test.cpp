// The option parser on its own: every accepted spelling and every usage error.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/style_option.h"

namespace lumetta::cli {
namespace {

using Action = ParseResult::Action;

// One command line the parser must accept, with the options it should yield. The case starts from
// default options and expect changes what the command line changes, so fields left alone are
// compared at their defaults too.
struct ValidCase {
    // Becomes part of the GoogleTest name through the generator at the end of the instantiation,
    // so it must be made of letters and digits and be unique in the suite.
    const char* name;
    // Starts at the first real argument; the program's own name is not part of the list.
    std::vector<std::string> arguments;
    std::function<void(Options&)> expect;  // edits the defaults into the expected options
};

// Test listings show the case's name rather than a dump of its bytes.
void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

// Ties the test body to its list of cases: TEST_P reads a ValidCase through GetParam, and the
// instantiation has to name this same fixture. It holds no state of its own.
class ValidArguments : public testing::TestWithParam<ValidCase> {};

// Parses the case's arguments, builds the expected options from fresh defaults and compares the
// two structs as wholes.
TEST_P(ValidArguments, ParseToTheExpectedOptions) {
    const ValidCase& c = GetParam();
    const ParseResult result = parseArguments(c.arguments);
    // Stops here on a rejected command line and prints the parser's own message; comparing options
    // after a failed parse would only add a confusing second failure.
    ASSERT_EQ(result.action, Action::Run) << result.error;
    Options expected;
    c.expect(expected);
    EXPECT_EQ(result.options, expected);
}

INSTANTIATE_TEST_SUITE_P(Parser, ValidArguments,
                         testing::Values(ValidCase{"TextOnlyDrawsInTheTerminal",
                                                   {"hello"},
                                                   [](Options& o) {
                                                       o.text = "hello";
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"EveryLongOption",
                                                   {"--level", "q", "--size", "640", "--fg", "1a2B3c", "--bg", "f0e0d0",
                                                    "--gradient", "--output", "out.PNG", "--matrix", "--terminal", "x"},
                                                   [](Options& o) {
                                                       o.text = "x";
                                                       o.level = Level::Q;
                                                       o.levelGiven = true;
                                                       o.size = 640;
                                                       o.foreground = {0x1A, 0x2B, 0x3C};
                                                       o.background = {0xF0, 0xE0, 0xD0};
                                                       o.gradient = true;
                                                       o.outputPath = "out.PNG";
                                                       o.outputFormat = ImageFormat::Png;
                                                       o.matrix = true;
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"SyncAndVerbose",
                                                   {"--sync", "--verbose", "-o", "a.png", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.outputPath = "a.png";
                                                       o.outputFormat = ImageFormat::Png;
                                                       o.sync = true;
                                                       o.verbose = true;
                                                   }},
                                         ValidCase{"ForceReplacesTheOutputFile",
                                                   {"--force", "-o", "a.png", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.outputPath = "a.png";
                                                       o.outputFormat = ImageFormat::Png;
                                                       o.force = true;
                                                   }},
                                         ValidCase{"AttachedShortValuesAndLongEquals",
                                                   {"-lH", "-s10", "-odir.v2/out.jpeg", "--fg=000080", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.level = Level::H;
                                                       o.levelGiven = true;
                                                       o.size = 10;
                                                       o.outputPath = "dir.v2/out.jpeg";
                                                       o.outputFormat = ImageFormat::Jpeg;
                                                       o.foreground = {0, 0, 0x80};
                                                   }},
                                         ValidCase{"SeparateShortValues",
                                                   {"-l", "m", "-s", "1", "-o", "a.bmp", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.level = Level::M;
                                                       o.levelGiven = true;
                                                       o.size = 1;
                                                       o.outputPath = "a.bmp";
                                                       o.outputFormat = ImageFormat::Bmp;
                                                   }},
                                         ValidCase{"JpgAndLargestSize",
                                                   {"--size=10000", "--output=x.JPG", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.size = 10000;
                                                       o.outputPath = "x.JPG";
                                                       o.outputFormat = ImageFormat::Jpeg;
                                                   }},
                                         ValidCase{"MatrixAloneLeavesTheTerminalOff",
                                                   {"--matrix", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.matrix = true;
                                                   }},
                                         ValidCase{"MarginBothSpellings",
                                                   {"--margin", "4", "--margin=0", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.margin = 0;
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"Resolution",
                                                   {"--dpi", "300", "-o", "a.png", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.dpi = 300;
                                                       o.outputPath = "a.png";
                                                       o.outputFormat = ImageFormat::Png;
                                                   }},
                                         ValidCase{"VersionMaskAndBoost",
                                                   {"--symbol-version", "40", "--mask=0", "--boost", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.symbolVersion = 40;
                                                       o.mask = 0;
                                                       o.boost = true;
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"OptimizeAndKanji",
                                                   {"--optimize", "--kanji", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.optimize = true;
                                                       o.kanji = true;
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"LargestMargin",
                                                   {"--margin", "100", "t"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.margin = 100;
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"OptionsMayFollowTheText",
                                                   {"t", "-l", "Q"},
                                                   [](Options& o) {
                                                       o.text = "t";
                                                       o.level = Level::Q;
                                                       o.levelGiven = true;
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"DashReadsStandardInput",
                                                   {"-"},
                                                   [](Options& o) {
                                                       o.textFromStdin = true;
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"DoubleDashEndsOptions",
                                                   {"--matrix", "--", "-l"},
                                                   [](Options& o) {
                                                       o.text = "-l";
                                                       o.matrix = true;
                                                   }},
                                         ValidCase{"DoubleDashTwice",
                                                   {"--", "--"},
                                                   [](Options& o) {
                                                       o.text = "--";
                                                       o.terminal = true;
                                                   }},
                                         ValidCase{"EmptyText",
                                                   {""},
                                                   [](Options& o) {
                                                       o.text = "";
                                                       o.terminal = true;
                                                   }}),
                         [](const testing::TestParamInfo<ValidCase>& info) { return std::string(info.param.name); });

// One command line the parser must refuse. The options are not compared for these cases, only the
// action and the message.
struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* mentions;  // a word the message must contain
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// A fixture apart from ValidArguments because its parameter type differs; each suite gets its own
// list of cases.
class UsageErrors : public testing::TestWithParam<ErrorCase> {};

// Checks that the result is a usage error, that its message contains the expected fragment, and
// that the message has no line break, since the program is expected to report such errors on one
// line.
TEST_P(UsageErrors, AreReportedOnOneLine) {
    const ErrorCase& c = GetParam();
    const ParseResult result = parseArguments(c.arguments);
    ASSERT_EQ(result.action, Action::UsageError);
    // A fragment is enough: the wording of a message may change as long as it still shows the user
    // the argument or value at fault.
    EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Parser, UsageErrors,
    testing::Values(
        ErrorCase{"UnknownShortOption", {"-x", "t"}, "-x"},
        ErrorCase{"UnknownLongOption", {"--levels", "M", "t"}, "--levels"},
        ErrorCase{"FlagGivenAValue", {"--gradient=yes", "t"}, "--gradient=yes"},
        ErrorCase{"MissingValue", {"t", "--level"}, "--level"}, ErrorCase{"LevelLetter", {"-l", "X", "t"}, "X"},
        ErrorCase{"LevelTwoLetters", {"-l", "LM", "t"}, "LM"}, ErrorCase{"LevelEmpty", {"--level=", "t"}, "level"},
        ErrorCase{"MarginNegative", {"--margin", "-1", "t"}, "-1"},
        ErrorCase{"DpiZero", {"--dpi", "0", "t"}, "resolution '0'"},
        ErrorCase{"DpiAboveHighest", {"--dpi=10001", "t"}, "10001"},
        ErrorCase{"MarginAboveLargest", {"--margin=101", "t"}, "101"},
        ErrorCase{"MarginNotANumber", {"--margin", "4m", "t"}, "4m"},
        ErrorCase{"MarginWithoutValue", {"t", "--margin"}, "--margin"}, ErrorCase{"SizeZero", {"-s", "0", "t"}, "size"},
        ErrorCase{"SizeAboveLargest", {"-s", "10001", "t"}, "10001"},
        ErrorCase{"SizeNegative", {"--size=-5", "t"}, "-5"}, ErrorCase{"SizeWithUnit", {"-s", "12px", "t"}, "12px"},
        ErrorCase{"SizeOverflow", {"-s", "99999999999", "t"}, "99999999999"},
        ErrorCase{"ColourTooShort", {"--fg", "12345", "t"}, "12345"},
        ErrorCase{"ColourNotHex", {"--bg", "GG0000", "t"}, "GG0000"},
        ErrorCase{"ColourWithHash", {"--fg", "#000000", "t"}, "#000000"}, ErrorCase{"NoArguments", {}, "TEXT"},
        ErrorCase{"OnlyOptions", {"-l", "M"}, "TEXT"}, ErrorCase{"OnlyDoubleDash", {"--"}, "TEXT"},
        ErrorCase{"TwoTexts", {"a", "b"}, "b"}, ErrorCase{"UnknownExtension", {"-o", "x.gif", "t"}, "x.gif"},
        ErrorCase{"NoExtension", {"-o", "dir.png/x", "t"}, "dir.png/x"},
        ErrorCase{"EmptyOutput", {"-o", "", "t"}, "-o"},
        ErrorCase{"ForceWithoutAFile", {"--force", "--matrix", "t"}, "--force"},
        ErrorCase{"VersionZero", {"--symbol-version", "0", "t"}, "version '0'"},
        ErrorCase{"VersionAboveForty", {"--symbol-version=41", "t"}, "1 to 40"},
        ErrorCase{"VersionSigned", {"--symbol-version", "+5", "t"}, "+5"},
        ErrorCase{"MaskAboveSeven", {"--mask", "8", "t"}, "mask '8'"},
        ErrorCase{"MaskNegative", {"--mask=-1", "t"}, "0 to 7"},
        ErrorCase{"MaskWithoutValue", {"t", "--mask"}, "--mask"},
        ErrorCase{"SplitOne", {"--split", "1", "t"}, "2 to 16 or auto"},
        ErrorCase{"SplitSeventeen", {"--split=17", "t"}, "'17'"},
        ErrorCase{"SplitWithFix", {"--split", "2", "--check", "--fix", "-o", "a.png", "t"}, "--split"},
        ErrorCase{"LogoSizeZero", {"--logo", "l.png", "--logo-size", "0", "-o", "a.png", "t"}, "logo size '0'"},
        ErrorCase{"LogoSizeAboveForty", {"--logo", "l.png", "--logo-size=41", "-o", "a.png", "t"}, "1 to 40"},
        ErrorCase{"LogoSizeWithoutALogo", {"--logo-size", "20", "-o", "a.png", "t"}, "--logo FILE"},
        ErrorCase{"LogoEmptyName", {"--logo=", "-o", "a.png", "t"}, "--logo"},
        ErrorCase{"LogoWithoutAPicture", {"--logo", "l.png", "--matrix", "t"}, "-o FILE or --batch"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(Parser, HelpAndVersionWinOverLaterArguments) {
    EXPECT_EQ(parseArguments({"-h"}).action, Action::Help);
    // Parsing stops at --help, so the unknown option behind it is not reached and causes no error.
    EXPECT_EQ(parseArguments({"--help", "--bogus"}).action, Action::Help);
    // Two texts are a usage error by themselves, as the TwoTexts case shows; --version ends the
    // parse before they count.
    EXPECT_EQ(parseArguments({"--version", "a", "b"}).action, Action::Version);
    // Options are read left to right: an error before --help is still an error.
    EXPECT_EQ(parseArguments({"--bogus", "--help"}).action, Action::UsageError);
}

// Covers the trimming of text read from standard input. One line ending is removed from the end,
// and anything before it stays as it was.
TEST(StandardInput, OnlyOneTrailingNewlineIsDropped) {
    EXPECT_EQ(stripOneNewline("Hello\n"), "Hello");
    // A carriage return and line feed together count as one line ending, so both go.
    EXPECT_EQ(stripOneNewline("Hello\r\n"), "Hello");
    // The second newline belongs to the text: only the last of the two is removed.
    EXPECT_EQ(stripOneNewline("a\n\n"), "a\n");
    EXPECT_EQ(stripOneNewline("no newline"), "no newline");
    EXPECT_EQ(stripOneNewline("\n"), "");
    EXPECT_EQ(stripOneNewline(""), "");
}

// Quoted texts stay on one line and show what they hold: control characters, and the
// invisible bidirectional and format characters that make a name read as another one
// ("a\u202Egnp.exe" shows as "aexe.png"), are written as escapes; other text, including
// bytes that are not UTF-8, stays as it is.
TEST(Printable, EscapesControlBidirectionalAndFormatCharacters) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain 世界 \u00E9", "plain 世界 \u00E9"},
        {"a\nb\r\tc\x1b[2J\x7f", "a\\nb\\r\\tc\\x1b[2J\\x7f"},
        {"c1 \u0085", "c1 \\u0085"},
        {"a\u202Egnp.exe", "a\\u202egnp.exe"},                               // right-to-left override
        {"\u200E\u200F\u061C", "\\u200e\\u200f\\u061c"},                     // marks
        {"\u2066x\u2067y\u2068z\u2069", "\\u2066x\\u2067y\\u2068z\\u2069"},  // isolates
        {"\u202A\u202B\u202C\u202D", "\\u202a\\u202b\\u202c\\u202d"},        // embeddings
        {"zero\u200Bwidth\u200D\uFEFF\u00AD", "zero\\u200bwidth\\u200d\\ufeff\\u00ad"},
        {"tag\U000E0041", "tag\\U000e0041"},           // a tag character
        {"lines\u2028\u2029", "lines\\u2028\\u2029"},  // line and paragraph separators
        {"\xff\xfe raw", "\xff\xfe raw"},
        {"\u202F\u00A0 spaces", "\u202F\u00A0 spaces"},  // visible spaces stay
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown);
}

TEST(Colour, RrggbbMapsToTheModuleColourValue) {
    Colour colour;
    ASSERT_TRUE(parseColour("1A2b3C", colour));
    EXPECT_EQ(colour, (Colour{0x1A, 0x2B, 0x3C}));
    // Red in bits 0-7, green in 8-15, blue in 16-23.
    EXPECT_EQ(wordOfColour(colour), 0x3C2B1Au);
}

// The format lists users read (the help, the man page, README) are the table's.
TEST(Formats, HelpManPageAndReadmeListTheTable) {
    std::string batch;  // "jpg|png|bmp|svg"
    for (const picture::FormatRow& row : picture::formats())
        batch += (batch.empty() ? "" : "|") + std::string(row.extensions[0]);
    const auto read = [](const std::string& name) {
        std::ifstream file(std::string(LUMETTA_SOURCE_DIR) + "/" + name);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_NE(usageText().find("--format " + batch + " "), std::string::npos) << usageText();
    EXPECT_NE(read("cli/lumetta-qr.1").find(".BI \\-\\-format \" " + batch + "\""), std::string::npos);
    EXPECT_NE(read("README.md").find("`--format " + batch + "`"), std::string::npos);
    // Every extension is named where -o is described.
    for (const picture::FormatRow& row : picture::formats())
        for (const std::string_view extension : row.extensions) {
            if (extension.empty()) continue;
            EXPECT_NE(usageText().find("." + std::string(extension)), std::string::npos) << extension;
            EXPECT_NE(read("cli/lumetta-qr.1").find("\\fI." + std::string(extension) + "\\fR"), std::string::npos)
                << extension;
        }
}

}  // namespace
}  // namespace lumetta::cli

namespace lumetta::cli {
namespace {

TEST(FillOption, LinearAndRadialWithTwoOrMoreColours) {
    struct Case {
        const char* text;
        Fill expected;
    };
    const Colour red{0xFF, 0, 0}, blue{0, 0, 0xFF}, grey{0x12, 0x34, 0x56};
    for (const Case& c : {Case{"linear:0:FF0000,0000ff", {Fill::Kind::Linear, 0, {red, blue}}},
                          Case{"linear:-37.5:ff0000,0000FF,123456", {Fill::Kind::Linear, -37.5, {red, blue, grey}}},
                          Case{"linear:720:123456,FF0000", {Fill::Kind::Linear, 720, {grey, red}}},
                          Case{"radial:123456,0000ff", {Fill::Kind::Radial, 0, {grey, blue}}}}) {
        SCOPED_TRACE(c.text);
        Fill fill;
        ASSERT_TRUE(parseFill(c.text, fill));
        EXPECT_EQ(fill, c.expected);
        const ParseResult result = parseArguments({"--fill", c.text, "-o", "x.png", "t"});
        ASSERT_EQ(result.action, Action::Run) << result.error;
        EXPECT_EQ(result.options.fill, c.expected);
    }
    for (const char* text :
         {"", "linear", "linear:0:FF0000", "radial:FF0000", "linear:FF0000,0000FF", "linear::FF0000,0000FF",
          "linear:x:FF0000,0000FF", "linear:nan:FF0000,0000FF", "linear:inf:FF0000,0000FF", "linear:+5:FF0000,0000FF",
          "radial:FF0000,,0000FF", "radial:FF0000,0000FF,", "radial:#FF0000,0000FF", "conic:FF0000,0000FF",
          "Radial:FF0000,0000FF",
          "radial:000000,000000,000000,000000,000000,000000,000000,000000,000000,000000,000000,"
          "000000,000000,000000,000000,000000,000000"}) {
        SCOPED_TRACE(text);
        Fill fill;
        EXPECT_FALSE(parseFill(text, fill));
        const ParseResult result = parseArguments({"--fill", text, "t"});
        ASSERT_EQ(result.action, Action::UsageError);
        EXPECT_NE(result.error.find("invalid fill"), std::string::npos) << result.error;
    }
    EXPECT_EQ(parseArguments({"--gradient", "--fill", "radial:000000,FFFFFF", "t"}).action, Action::UsageError);
}

TEST(FillOption, TransparencyPlacedOnAndFinderColours) {
    const ParseResult result = parseArguments({"--transparent", "--placed-on", "FFF0C0", "--finder-fg", "C00000",
                                               "--finder-center-fg=0000c0", "-o", "x.png", "t"});
    ASSERT_EQ(result.action, Action::Run) << result.error;
    EXPECT_TRUE(result.options.transparent);
    EXPECT_EQ(result.options.placedOn, (Colour{0xFF, 0xF0, 0xC0}));
    EXPECT_EQ(result.options.finderColour, (Colour{0xC0, 0, 0}));
    EXPECT_EQ(result.options.finderCenterColour, (Colour{0, 0, 0xC0}));
    for (const char* option : {"--placed-on", "--finder-fg", "--finder-center-fg"}) {
        const ParseResult bad = parseArguments({option, "12345G", "t"});
        EXPECT_EQ(bad.action, Action::UsageError) << option;
        EXPECT_NE(bad.error.find(option), std::string::npos) << bad.error;
    }
}

}  // namespace
}  // namespace lumetta::cli

namespace lumetta::cli {
namespace {

// --style NAME|FILE puts a whole look into the options, and what follows it changes it;
// --style-export alone writes the look and does nothing else.
TEST(StyleOption, NamesFilesAndTheOptionsAfterThem) {
    const Look& dots = findPreset("dots")->look;
    ParseResult r = parseArguments({"--module-shape", "vbar", "--style", "dots", "x"});
    ASSERT_EQ(r.action, Action::Run) << r.error;
    EXPECT_EQ(lookOf(r.options), dots);
    r = parseArguments({"--style", "dots", "--module-scale", "95", "--fg", "102030", "x"});
    ASSERT_EQ(r.action, Action::Run) << r.error;
    EXPECT_EQ(r.options.style.moduleShape, ModuleShape::Dot);
    EXPECT_EQ(r.options.style.moduleScale, 95);
    EXPECT_EQ(r.options.foreground, (Colour{0x10, 0x20, 0x30}));
    for (const Preset& preset : builtInPresets()) {
        r = parseArguments({"--style", std::string(preset.name), "x"});
        ASSERT_EQ(r.action, Action::Run) << r.error;
        EXPECT_EQ(lookOf(r.options), preset.look) << preset.name;
        EXPECT_NE(presetNames().find(preset.name), std::string::npos);
    }
    std::ifstream page(std::string(LUMETTA_SOURCE_DIR) + "/cli/lumetta-qr.1");
    const std::string manPage(std::istreambuf_iterator<char>(page), {});
    for (const Preset& preset : builtInPresets())
        EXPECT_NE(manPage.find("\\fB" + std::string(preset.name) + "\\fR"), std::string::npos) << preset.name;
    EXPECT_NE(usageText().find("--style NAME|FILE  a whole look: a built-in one (" + presetNames() + ")"),
              std::string::npos);

    const std::string file = testing::TempDir() + "/look.json";
    Look look = dots;
    look.style.fill = {Fill::Kind::Radial, 0, {{0x11, 0, 0}, {0, 0, 0x22}}};
    look.style.logo.knockout = true;
    look.style.logo.size = 0.3;
    std::ofstream(file) << lookToJson(look);
    r = parseArguments({"--style", file, "-o", "a.png", "x"});
    ASSERT_EQ(r.action, Action::Run) << r.error;
    EXPECT_TRUE(r.options.knockout);
    EXPECT_EQ(r.options.logoSize, 30);
    EXPECT_EQ(lookOf(r.options), look);

    std::ofstream(file) << R"({"module-scale": 20})";
    r = parseArguments({"--style", file, "x"});
    EXPECT_EQ(r.action, Action::UsageError);
    EXPECT_NE(r.error.find("module-scale: expected a whole number from 50 to 100"), std::string::npos) << r.error;
    r = parseArguments({"--style", "sparkle", "x"});
    EXPECT_EQ(r.action, Action::UsageError);
    EXPECT_NE(r.error.find("no built-in style (classic|dots"), std::string::npos) << r.error;

    r = parseArguments({"--style", "soft", "--style-export", file});
    ASSERT_EQ(r.action, Action::Run) << r.error;
    EXPECT_TRUE(r.options.styleOnly);
    ASSERT_EQ(exportStyle(r.options, file), "");
    std::ifstream in(file);
    EXPECT_EQ(lookFromJson(std::string(std::istreambuf_iterator<char>(in), {})), findPreset("soft")->look);
    EXPECT_FALSE(parseArguments({"--style-export", file, "x"}).options.styleOnly);
}

}  // namespace
}  // namespace lumetta::cli
