// The face's optimize and kanji options against independent programs: every symbol of
// seeded random mixed texts read back by zxing-cpp and zbar, never a larger version than
// Zint's (which optimises its segments too), Kanji symbols module for module as segno
// makes them, and textTooLong agreeing with what the optimiser can hold.
#include <unistd.h>

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lumetta/encode.h"
#include "support/command_output.h"
#include "support/zbarimg.h"

namespace {

using lumetta::EncodeOptions;
using lumetta::Level;
using lumetta::Symbol;

constexpr int kScale = 4;
constexpr int kBorder = 4;

std::vector<std::uint8_t> grey(const Symbol& symbol, int& side) {
    side = kScale * (symbol.side() + 2 * kBorder);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (symbol.module(x / kScale - kBorder, y / kScale - kBorder))
                pixels[static_cast<std::size_t>(y) * side + x] = 0;
    return pixels;
}

std::optional<std::string> zxingText(const Symbol& symbol) {
    int side = 0;
    const std::vector<std::uint8_t> pixels = grey(symbol, side);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode({pixels.data(), side, side, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid()) return std::nullopt;
    return ZXing::TextUtfEncoding::ToUtf8(result.text());
}

// Writes the symbol as a PGM file zbarimg reads.
void writePgm(const Symbol& symbol, const std::filesystem::path& path) {
    int side = 0;
    const std::vector<std::uint8_t> pixels = grey(symbol, side);
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << side << ' ' << side << "\n255\n";
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

// The version of the symbol Zint makes: the rows of its --dump, hexadecimal lines only.
int zintVersion(const std::string& text, Level level, const std::string& flags) {
    const int secure = static_cast<int>(level) + 1;
    const std::string output = lumetta::test::运行("zint --barcode=58 --secure=" + std::to_string(secure) + " " +
                                                   flags + " --dump -d '" + text + "' 2>/dev/null");
    std::istringstream lines(output);
    int rows = 0;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.find_first_not_of("0123456789ABCDEF ") == std::string::npos) ++rows;
    return rows < 21 ? 0 : (rows - 17) / 4;
}

// Seeded random texts: digits, capitals, bytes, URLs, Japanese, Chinese and a mix.
std::string randomText(std::mt19937& random, int kind, std::size_t length) {
    const std::vector<std::string> japanese = {"日", "本", "語", "の", "テ", "キ", "ス", "ト", "漢", "字", "東", "京"};
    const std::vector<std::string> chinese = {"中", "文", "二", "维", "码", "汉", "字", "测", "试", "这", "们", "网"};
    const std::string lower = "abcdefghijklmnopqrstuvwxyz_?=#";
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::string text = kind == 3 ? "https://example.com/" : "";
    while (text.size() < length) {
        const int run = kind == 6 ? static_cast<int>(pick(6)) : kind;
        for (std::size_t k = 1 + pick(14); k > 0; --k) {
            switch (run) {
                case 0: text += static_cast<char>('0' + pick(10)); break;
                case 1: text += static_cast<char>(pick(3) == 0 ? '0' + pick(10) : 'A' + pick(26)); break;
                case 2: text += lower[pick(lower.size())]; break;
                case 3: text += pick(2) ? static_cast<char>('0' + pick(10)) : lower[pick(26)]; break;
                case 4: text += japanese[pick(japanese.size())]; break;
                case 5: text += chinese[pick(chinese.size())]; break;
            }
        }
    }
    return text;
}

const char* const kKinds[] = {"digits", "capitals", "bytes", "URL", "Japanese", "Chinese", "mixed"};

// Zint's settings for the same question: raw bytes without Kanji (--binary), UTF-8 with
// ECI 26 (--eci=26, where Zint uses no Kanji either), and by default its Unicode input,
// turned into Shift JIS with Kanji where every character has a form and ECI 26 UTF-8
// otherwise.
std::string zintFlags(bool kanji, bool eci) {
    if (eci) return "--eci=26";
    return kanji ? "" : "--binary";
}

TEST(MixedModes, RandomTextsReadBackAndAreNeverLargerThanZints) {
#ifndef LUMETTA_ZBARIMG
    GTEST_SKIP() << "zbarimg not found";
#else
    if (lumetta::test::运行("zint --version 2>/dev/null").empty()) GTEST_SKIP() << "zint not found";
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / ("lumetta-mixed-modes-test-" + std::to_string(::getpid()) + ".pgm");
    std::mt19937 random(1829);
    int smaller = 0, compared = 0, guessed = 0;
    for (int kind = 0; kind < 7; ++kind) {
        for (std::size_t length : {6u, 40u, 150u}) {
            const std::string text = randomText(random, kind, length);
            for (bool kanji : {false, true}) {
                for (bool eci : {false, true}) {
                    const Level level = static_cast<Level>((kind + length) % 4);
                    SCOPED_TRACE(std::string(kKinds[kind]) + " level " + lumetta::levelLetter(level) +
                                 (kanji ? " kanji" : "") + (eci ? " eci" : "") + ": " + text);
                    const Symbol optimized =
                        lumetta::encode(text, level, {.eci = eci, .optimize = true, .kanji = kanji});
                    const Symbol plain = lumetta::encode(text, level, {.eci = eci});
                    EXPECT_LE(optimized.version(), plain.version());
                    smaller += optimized.version() < plain.version();
                    EXPECT_EQ(zxingText(optimized), text);
                    writePgm(optimized, picture);
                    // zbar guesses the encoding of undeclared bytes and takes a short byte
                    // segment of Chinese UTF-8 for Shift JIS (as it may a single-mode one):
                    // without ECI, the bytes it reads must then be the text's UTF-8.
                    const std::optional<std::string> zbar = lumetta::test::zbarimg读文件(LUMETTA_ZBARIMG, picture);
                    if (zbar != text) {
                        EXPECT_FALSE(eci);
                        EXPECT_EQ(lumetta::test::zbarimg读文件(LUMETTA_ZBARIMG, picture, true), text);
                        ++guessed;
                    }
                    const int zint = zintVersion(text, level, zintFlags(kanji, eci));
                    ASSERT_GT(zint, 0);
                    EXPECT_LE(optimized.version(), zint);
                    ++compared;
                }
            }
        }
    }
    std::filesystem::remove(picture);
    EXPECT_EQ(compared, 7 * 3 * 4);
    EXPECT_GT(smaller, 0);  // mixed texts do get smaller symbols
    EXPECT_LT(guessed, compared / 8);
#endif
}

// Kanji symbols equal segno's for the same text, version, level and mask: one Kanji
// segment, since every character has a Kanji form.
struct KanjiCase {
    const char* text;
    int version;
    Level level;
    int mask;
};
const KanjiCase kKanjiCases[] = {
    {"漢字", 1, Level::M, 0},
    {"日本語", 1, Level::H, 3},
    {"点茗", 2, Level::L, 5},
    {"東京都新宿区西新宿", 3, Level::Q, 7},
    {"中文漢字", 1, Level::L, 1},
    {"漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字", 5, Level::M, 2},
    {"テキストの漢字", 10, Level::H, 6},
    {"東京", 27, Level::L, 4},
};

std::vector<std::string> segnoRows(const KanjiCase& c) {
    const std::string script =
        "import segno,sys; q = segno.make(sys.argv[1], mode='kanji', version=" + std::to_string(c.version) +
        ", error='" + lumetta::levelLetter(c.level) + "', mask=" + std::to_string(c.mask) +
        ", boost_error=False); print('\\n'.join(''.join(str(b) for b in r) for r in q.matrix))";
    std::istringstream lines(
        lumetta::test::运行("/usr/bin/python3 -c \"" + script + "\" '" + c.text + "' 2>/dev/null"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
}

TEST(MixedModes, KanjiSymbolsEqualSegnosModuleForModule) {
    if (lumetta::test::运行("/usr/bin/python3 -c 'import segno' 2>&1").find("Error") != std::string::npos)
        GTEST_SKIP() << "segno not found";
    for (const KanjiCase& c : kKanjiCases) {
        SCOPED_TRACE(c.text);
        const Symbol ours = lumetta::encode(c.text, c.level, {.version = c.version, .mask = c.mask, .kanji = true});
        const std::vector<std::string> theirs = segnoRows(c);
        ASSERT_EQ(theirs.size(), static_cast<std::size_t>(ours.side()));
        for (int y = 0; y < ours.side(); ++y) {
            std::string row;
            for (int x = 0; x < ours.side(); ++x) row += ours.module(x, y) ? '1' : '0';
            EXPECT_EQ(row, theirs[static_cast<std::size_t>(y)]) << "row " << y;
        }
        EXPECT_EQ(zxingText(ours), c.text);
    }
}

// textTooLong says no exactly when encode makes the symbol, at the edges of what the
// optimiser holds: 7089 digits or 1817 Kanji at version 40 L, 34 digits at version 1 M
// (the single-mode rule, keeping three bytes for the header, holds fewer).
TEST(MixedModes, TextTooLongAgreesWithWhatTheOptimiserHolds) {
    struct Edge {
        std::string unit;
        int fits;
        Level level;
        std::optional<int> version;
        bool kanji;
    };
    const std::vector<Edge> edges = {
        {"7", 7089, Level::L, std::nullopt, false},
        {"漢", 1817, Level::L, std::nullopt, true},
        {"1", 34, Level::M, 1, false},
        {"A", 20, Level::M, 1, false},
    };
    for (const Edge& edge : edges) {
        for (int n : {edge.fits, edge.fits + 1}) {
            std::string text;
            for (int i = 0; i < n; ++i) text += edge.unit;
            SCOPED_TRACE(edge.unit + " x " + std::to_string(n));
            const EncodeOptions options{.version = edge.version, .optimize = true, .kanji = edge.kanji};
            const std::optional<lumetta::TextTooLong> tooLong = lumetta::textTooLong(text, edge.level, options);
            if (n == edge.fits) {
                EXPECT_FALSE(tooLong);
                EXPECT_EQ(lumetta::encode(text, edge.level, options).version(), edge.version.value_or(40));
            } else {
                ASSERT_TRUE(tooLong);
                EXPECT_GT(tooLong->bytesNeeded(), tooLong->capacity());
                EXPECT_THROW((void)lumetta::encode(text, edge.level, options), lumetta::TextTooLong);
            }
        }
    }
    // The single mode keeps three bytes of room, so 34 digits need version 2 at M there.
    EXPECT_EQ(lumetta::encode(std::string(34, '1'), Level::M).version(), 2);
}

}  // namespace
