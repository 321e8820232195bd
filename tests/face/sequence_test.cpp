// Structured Append (encodeSequence): every part reads back with zxing-cpp with its
// sequence size and index, the parts join to the text, the split equals segno's where
// segno splits the same way, and what cannot be split is refused.
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lumetta/lumetta.h"

namespace {

namespace fs = std::filesystem;
using lumetta::Level;

ZXing::Result read(const lumetta::Symbol& symbol) {
    const lumetta::Image image = lumetta::render(symbol, {.modulePixels = 4});
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    return ZXing::ReadBarcode(ZXing::ImageView(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::RGB),
                              hints);
}

std::string bytesOf(const ZXing::Result& result) { return std::string(result.bytes().begin(), result.bytes().end()); }

int parityOf(const std::string& text) {
    int parity = 0;
    for (const char byte : text) parity ^= static_cast<unsigned char>(byte);
    return parity;
}

// Reads every part: each decodes, names its place in the sequence, and the parts joined
// in order (and as zxing-cpp merges them) are the text.
void expectSequenceReadsBack(const std::vector<lumetta::Symbol>& symbols, const std::string& text) {
    ZXing::Results results;
    std::string joined;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        ASSERT_TRUE(symbols[i].sequence().has_value());
        EXPECT_EQ(symbols[i].sequence()->index, static_cast<int>(i));
        EXPECT_EQ(symbols[i].sequence()->total, static_cast<int>(symbols.size()));
        EXPECT_EQ(symbols[i].sequence()->parity, parityOf(text));
        EXPECT_EQ(symbols[i].sequence()->offset, joined.size());
        EXPECT_EQ(symbols[i].version(), symbols[0].version());  // one version for all parts
        const ZXing::Result result = read(symbols[i]);
        ASSERT_TRUE(result.isValid());
        EXPECT_EQ(result.sequenceSize(), static_cast<int>(symbols.size()));
        EXPECT_EQ(result.sequenceIndex(), static_cast<int>(i));
        EXPECT_EQ(result.sequenceId(), read(symbols[0]).sequenceId());
        EXPECT_EQ(text.substr(symbols[i].sequence()->offset, symbols[i].sequence()->length), bytesOf(result));
        joined += bytesOf(result);
        results.push_back(result);
    }
    EXPECT_EQ(joined, text);
    const ZXing::Result merged = ZXing::MergeStructuredAppendSequence(results);
    EXPECT_EQ(bytesOf(merged), text);
}

TEST(Sequence, EveryPartReadsBackAndThePartsJoinToTheText) {
    struct Case {
        std::string text;
        Level level;
        int parts;
        lumetta::EncodeOptions options;
        std::size_t symbols;  // how many the split gives
    };
    std::string long8000;
    for (int i = 0; long8000.size() < 8000; ++i) long8000 += "line " + std::to_string(i) + " of a long text, ";
    const std::vector<Case> cases = {
        {"Hello, world! This text is split over three symbols.", Level::M, 3, {}, 3},
        {"0123456789012345678901234567890123456789", Level::Q, 2, {}, 2},
        {"HELLO WORLD IN ALPHANUMERIC MODE, SPLIT IN SIXTEEN PARTS", Level::L, 16, {}, 16},
        // Multi-byte characters are never cut: each piece is whole UTF-8.
        {"中文的文本分成四个符号，每个字符都是三个字节。", Level::H, 4, {}, 4},
        {"Grüße, 世界 ✓ and digits 1234567890 mixed in", Level::M, 5, {.eci = true}, 5},
        // Automatic: as few as version 40 needs, and as few as version 5 needs.
        {long8000, Level::L, 0, {}, 3},
        {std::string(300, 'a'), Level::M, 0, {.version = 5}, 4},
        // Options apply to every part.
        {"mask and boost on every part of the sequence", Level::L, 2, {.mask = 3, .boost = true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + " / " + std::to_string(c.parts));
        const std::vector<lumetta::Symbol> symbols = lumetta::encodeSequence(c.text, c.level, c.parts, c.options);
        ASSERT_EQ(symbols.size(), c.symbols);
        expectSequenceReadsBack(symbols, c.text);
        if (c.options.version) {
            EXPECT_EQ(symbols[0].version(), *c.options.version);
        }
        for (const lumetta::Symbol& symbol : symbols) {
            if (c.options.mask) {
                EXPECT_EQ(symbol.mask(), *c.options.mask);
            }
            if (!c.options.boost) {
                EXPECT_EQ(symbol.level(), c.level);
            }
        }
    }
    // Automatic at version 5, M (86 data codewords, 83 bytes of room): three parts of 100
    // bytes and their headers would not fit, four of 75 do.
    EXPECT_THROW((void)lumetta::encodeSequence(std::string(300, 'a'), Level::M, 3, {.version = 5}),
                 lumetta::TextTooLong);
}

TEST(Sequence, AutomaticSplitOfATextThatFitsOneSymbolIsThatSymbol) {
    const std::vector<lumetta::Symbol> symbols = lumetta::encodeSequence("short", Level::M, 0);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0], lumetta::encode("short", Level::M));
    EXPECT_FALSE(symbols[0].sequence().has_value());
}

// segno's make_sequence for the same text, count and mask, one line "V L M" and the
// rows per symbol. segno splits a text into parts of as nearly equal length in characters,
// the longer first, in one mode for the whole text: for one-byte characters in one mode
// that is the split here. Its padding of a stream the terminator left on a codeword
// boundary (eight more 0 bits) is replaced by the standard's, as in symbol_choice_test.
std::vector<std::string> segnoSequence(const std::string& text, Level level, int parts, int mask) {
    const fs::path dir = fs::temp_directory_path() / ("lumetta_segno_sequence_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "make.py");
        script << "import sys, segno, segno.encoder as e\n"
                  "def padding(buff, version, length):\n"
                  "    if length % 8: buff.extend([0] * (8 - length % 8))\n"
                  "e.write_padding_bits = padding\n"
                  "text = open(sys.argv[1], encoding='utf-8').read()\n"
                  "for q in segno.make_sequence(text, error=sys.argv[2], symbol_count=int(sys.argv[3]),\n"
                  "                             mask=int(sys.argv[4]), boost_error=False):\n"
                  "    print(q.version, q.error, q.mask)\n"
                  "    for row in q.matrix: print(''.join(str(m) for m in row))\n";
        std::ofstream(dir / "text.txt") << text;
    }
    const std::string command = "/usr/bin/python3 " + (dir / "make.py").string() + " " + (dir / "text.txt").string() +
                                " " + lumetta::levelLetter(level) + " " + std::to_string(parts) + " " +
                                std::to_string(mask);
    std::vector<std::string> lines;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        std::string line;
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            line += buffer;
            if (line.back() != '\n') continue;
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
        ::pclose(pipe);
    }
    fs::remove_all(dir);
    return lines;
}

std::vector<std::string> linesOf(const std::vector<lumetta::Symbol>& symbols) {
    std::vector<std::string> lines;
    for (const lumetta::Symbol& symbol : symbols) {
        lines.push_back(std::to_string(symbol.version()) + " " + lumetta::levelLetter(symbol.level()) + " " +
                        std::to_string(symbol.mask()));
        for (int y = 0; y < symbol.side(); ++y) {
            std::string row;
            for (int x = 0; x < symbol.side(); ++x) row += symbol.module(x, y) ? '1' : '0';
            lines.push_back(row);
        }
    }
    return lines;
}

TEST(Sequence, PartsAreSegnosModuleForModule) {
    struct Case {
        std::string text;
        Level level;
        int parts;
        int mask;
    };
    const std::vector<Case> cases = {
        {"hello world, this is a text split over three symbols by both", Level::M, 3, 2},
        {"31415926535897932384626433832795028841971693993751", Level::L, 4, 5},
        {"STRUCTURED APPEND IN ALPHANUMERIC MODE", Level::Q, 2, 0},
        {std::string(700, 'z'), Level::H, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const std::vector<std::string> expected = segnoSequence(c.text, c.level, c.parts, c.mask);
        ASSERT_FALSE(expected.empty()) << "segno (/usr/bin/python3, python3-segno) made nothing";
        EXPECT_EQ(linesOf(lumetta::encodeSequence(c.text, c.level, c.parts, {.mask = c.mask})), expected);
    }
}

TEST(Sequence, RefusesCountsTextsAndVersionsThatCannotBeSplit) {
    for (const int parts : {-1, 1, 17}) {
        EXPECT_THROW((void)lumetta::encodeSequence("some text", Level::L, parts), lumetta::InvalidArgument) << parts;
    }
    // Fewer characters than symbols: three characters (of six bytes) in four parts.
    EXPECT_THROW((void)lumetta::encodeSequence("中文字", Level::L, 4), lumetta::InvalidArgument);
    EXPECT_EQ(lumetta::encodeSequence("中文字", Level::L, 3).size(), 3u);
    // More than sixteen version 40 symbols hold: 2953 bytes of room at L, three for the header.
    const std::string huge(16 * 2950 + 1, 'x');
    EXPECT_THROW((void)lumetta::encodeSequence(huge, Level::L, 0), lumetta::TextTooLong);
    EXPECT_THROW((void)lumetta::encodeSequence(huge, Level::L, 16), lumetta::TextTooLong);
    EXPECT_EQ(lumetta::encodeSequence(huge.substr(1), Level::L, 16).size(), 16u);
    // A chosen version too small for the parts, with that version's capacity.
    try {
        (void)lumetta::encodeSequence(std::string(100, 'a'), Level::M, 2, {.version = 1});
        ADD_FAILURE() << "two 50-byte parts in version 1";
    } catch (const lumetta::TextTooLong& error) {
        EXPECT_EQ(error.version(), 1);
        EXPECT_EQ(error.capacity(), 13);
        EXPECT_EQ(error.bytesNeeded(), 53);  // 50 bytes and the 20-bit header, rounded up
    }
}

}  // namespace
