// Micro QR through the face: the symbol chosen (version, side, level) for a table of texts
// and options, each read back with zxing-cpp; MicroTooLong's numbers, counted here from
// the mode costs; the options Micro QR refuses; and the check's note on Micro QR.
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumetta/check.h"
#include "lumetta/lumetta.h"

namespace {

using lumetta::Level;

std::string readMicro(const lumetta::Symbol& symbol) {
    const lumetta::Image image = lumetta::render(symbol, {.modulePixels = 5});
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::MicroQRCode);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::RGB), hints);
    return result.isValid() ? ZXing::TextUtfEncoding::ToUtf8(result.text()) : std::string("(unread)");
}

const std::string kJapanese =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\xBC\xA2\xE5\xAD\x97";  // 日本語の漢字

TEST(FaceMicro, TheSmallestSymbolForTheTextAndOptions) {
    struct Case {
        std::string text;
        Level level;
        bool allowM1, optimize, kanji;
        int version;
    };
    const std::vector<Case> cases = {
        {"12345", Level::L, true, false, false, 1},         // 3 + 17 = 20 bits fill M1
        {"12345", Level::L, false, false, false, 2},        // M1 only when allowed
        {"123456", Level::L, true, false, false, 2},        // M1's 20 bits hold five digits
        {"A1234567", Level::L, false, false, false, 3},     // one alphanumeric segment: 48 bits
        {"A1234567", Level::L, false, true, false, 2},      // A, then 7 digits: 10 + 29 = 39 of 40
        {"hello", Level::M, false, false, false, 3},        // 2 + 4 + 40 = 46 of 68
        {"HELLO WORLD", Level::Q, false, false, false, 4},  // Q only in M4: 3 + 5 + 61 = 69 of 80
        {kJapanese, Level::L, false, false, true, 3},       // six Kanji: 2 + 3 + 78 = 83 of 84
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const lumetta::Symbol symbol = lumetta::encode(
            c.text, c.level, {.micro = true, .allowM1 = c.allowM1, .optimize = c.optimize, .kanji = c.kanji});
        EXPECT_TRUE(symbol.micro());
        EXPECT_EQ(symbol.version(), c.version);
        EXPECT_EQ(symbol.side(), 2 * c.version + 9);
        EXPECT_EQ(symbol.level(), c.level);
        EXPECT_FALSE(symbol.eci());
        EXPECT_LT(symbol.mask(), 4);
        EXPECT_EQ(readMicro(symbol), c.text);
    }
    // A QR code of the same text is not micro.
    EXPECT_FALSE(lumetta::encode("12345", Level::L).micro());
}

TEST(FaceMicro, MicroTooLongCountsTheBitsAndNamesTheLevelsThatFit) {
    struct Case {
        std::string text;
        Level level;
        bool optimize, kanji;
        int needed, capacity;
        std::vector<Level> fit;
    };
    const std::vector<Case> cases = {
        {"hello world!!!", Level::M, false, false, 3 + 5 + 112, 112, {Level::L}},
        {std::string(40, 'a'), Level::L, false, false, 3 + 5 + 320, 128, {}},
        {"1", Level::H, false, false, 0, 0, {Level::L, Level::M, Level::Q}},
        // Eight bytes and thirteen digits: 8 + 64 and 9 + 44 bits in two segments; 8 + 168
        // in one byte segment.
        {"abcdefgh1234567890123", Level::M, true, false, 72 + 53, 112, {Level::L}},
        {"abcdefgh1234567890123", Level::M, false, false, 8 + 168, 112, {}},
        // Eighteen UTF-8 bytes do not fit in byte mode; as Kanji they fit M3-L.
        {kJapanese, Level::Q, false, true, 3 + 4 + 78, 80, {Level::L, Level::M}},
        {kJapanese, Level::L, false, false, 3 + 5 + 144, 128, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            lumetta::encode(c.text, c.level, {.micro = true, .optimize = c.optimize, .kanji = c.kanji});
            ADD_FAILURE() << "encoded";
        } catch (const lumetta::MicroTooLong& error) {
            EXPECT_EQ(error.bitsNeeded(), c.needed);
            EXPECT_EQ(error.capacityBits(), c.capacity);
            EXPECT_EQ(error.level(), c.level);
            EXPECT_EQ(error.levelsThatFit(), c.fit);
        }
    }
}

TEST(FaceMicro, OptionsForQrCodesAreRefused) {
    const std::vector<lumetta::EncodeOptions> refused = {
        {.eci = true, .micro = true},
        {.version = 2, .micro = true},
        {.mask = 1, .micro = true},
        {.boost = true, .micro = true},
    };
    for (const lumetta::EncodeOptions& options : refused)
        EXPECT_THROW(lumetta::encode("123", Level::L, options), lumetta::InvalidArgument);
    EXPECT_THROW(lumetta::encodeSequence("1234567890", Level::L, 2, {.micro = true}), lumetta::InvalidArgument);
}

// The check reads Micro QR with zxing-cpp alone, which at the views' 3 pixels a module
// loses many of them slightly out of focus (Zint's pictures of the same symbols as often):
// whatever the verdict, its summary says so.
TEST(FaceMicro, TheCheckSaysItReadMicroQrWithZxingOnly) {
    const std::string note =
        "this is a Micro QR code: zbar and many phone cameras do not read it; checked with zxing "
        "only, which at about 3 pixels a module reads Micro QR far less surely than QR codes";
    int fragile = 0;
    for (const char* text : {"12345", "HELLO", "hello", "HELLO WORLD", "https://a.b/c"}) {
        SCOPED_TRACE(text);
        const lumetta::Symbol symbol = lumetta::encode(text, Level::L, {.micro = true, .allowM1 = true});
        const lumetta::RenderOptions options{.size = 250};
        const lumetta::ScanCheck found = lumetta::checkScan(lumetta::render(symbol, options), text, symbol, options);
        EXPECT_TRUE(found.readsAtFullSize);
        EXPECT_NE(found.summary.find(note), std::string::npos) << found.summary;
        if (found.verdict == lumetta::Verdict::Fragile) {
            ++fragile;
            ASSERT_FALSE(found.reasons.empty());
            EXPECT_EQ(found.reasons.back().find(note), 0u) << found.reasons.back();
        }
    }
    EXPECT_GT(fragile, 0) << "the table is to hold a Fragile verdict, whose summary names its first cause";
}

}  // namespace
