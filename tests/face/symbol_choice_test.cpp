// A chosen version, a chosen mask and the level boost: the symbols equal segno's (Debian's
// python3-segno, run by /usr/bin/python3) module for module, and what cannot be made is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "lumetta/lumetta.h"

namespace {

namespace fs = std::filesystem;
using lumetta::Level;

struct Case {
    std::string text;
    Level level;
    std::optional<int> version;
    std::optional<int> mask;
    bool boost;
};

// Every row of segno's symbol for a case as 0/1 text, with its version, level and mask
// first: "V L M" then the rows.
struct SegnoSymbol {
    int version = 0;
    char level = '?';
    int mask = -1;
    std::vector<std::string> rows;
};

// Runs segno once over all cases. Byte-mode texts are given as UTF-8 bytes so that segno
// carries them as they are, as the encoder does.
std::vector<SegnoSymbol> segnoSymbols(const std::vector<Case>& cases) {
    const fs::path dir = fs::temp_directory_path() / ("lumetta_segno_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "make.py");
        // segno 1.4.1 pads a bit stream that the terminator left on a codeword boundary with
        // eight more 0 bits (a 0x00 codeword before the pad codewords), which every byte-mode
        // symbol meets; the standard adds none there, as the encoder does. Only that step is
        // replaced; the version, level, boost, mask and layout stay segno's.
        script
            << "import sys, segno, segno.encoder as e\n"
               "def padding(buff, version, length):\n"
               "    if version not in (e.consts.VERSION_M1, e.consts.VERSION_M3) and length % 8:\n"
               "        buff.extend([0] * (8 - length % 8))\n"
               "e.write_padding_bits = padding\n"
               "for line in open(sys.argv[1], encoding='utf-8'):\n"
               "    hexText, level, version, mask, boost = line.split()\n"
               "    text = bytes.fromhex(hexText).decode('utf-8')\n"
               "    ascii = all(ord(c) < 128 for c in text)\n"
               "    q = segno.make(text, error=level, version=None if version == '0' else int(version),\n"
               "                   mask=None if mask == '-1' else int(mask), boost_error=boost == '1',\n"
               "                   micro=False, mode=None if ascii else 'byte', encoding=None if ascii else 'utf-8')\n"
               "    print(q.version, q.error, q.mask)\n"
               "    for row in q.matrix: print(''.join(str(m) for m in row))\n";
        std::ofstream list(dir / "cases.txt");
        static constexpr char kHex[] = "0123456789abcdef";
        for (const Case& c : cases) {
            std::string hex;
            for (const unsigned char byte : c.text) hex += std::string{kHex[byte >> 4], kHex[byte & 15]};
            list << hex << ' ' << lumetta::levelLetter(c.level) << ' ' << c.version.value_or(0) << ' '
                 << c.mask.value_or(-1) << ' ' << (c.boost ? 1 : 0) << '\n';
        }
    }
    const std::string command = "/usr/bin/python3 " + (dir / "make.py").string() + " " + (dir / "cases.txt").string();
    FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<SegnoSymbol> symbols;
    if (pipe == nullptr) return symbols;
    char buffer[256];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        line += buffer;
        if (line.back() != '\n') continue;
        line.pop_back();
        if (line.find(' ') != std::string::npos) {
            SegnoSymbol symbol;
            std::sscanf(line.c_str(), "%d %c %d", &symbol.version, &symbol.level, &symbol.mask);
            symbols.push_back(symbol);
        } else if (!symbols.empty()) {
            symbols.back().rows.push_back(line);
        }
        line.clear();
    }
    ::pclose(pipe);
    fs::remove_all(dir);
    return symbols;
}

std::vector<std::string> rowsOf(const lumetta::Symbol& symbol) {
    std::vector<std::string> rows;
    for (int y = 0; y < symbol.side(); ++y) {
        std::string row;
        for (int x = 0; x < symbol.side(); ++x) row += symbol.module(x, y) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

TEST(SymbolChoice, VersionMaskAndBoostGiveSegnosSymbols) {
    const std::string digits(200, '7');
    const std::vector<Case> cases = {
        // A chosen version larger than needed, in each mode, with and without a mask.
        {"01234567", Level::M, 5, std::nullopt, false},
        {"HELLO WORLD", Level::Q, 7, 3, false},
        {"hello, world", Level::L, 2, 0, false},
        {"Grüße aus 北京 ✓", Level::H, 10, 6, false},
        {digits, Level::L, 27, std::nullopt, false},
        {"https://example.com/a/b/c?d=e", Level::M, 40, 7, false},
        // A chosen mask alone, every one of the eight.
        {"MASK 0", Level::L, std::nullopt, 0, false},
        {"MASK 1", Level::L, std::nullopt, 1, false},
        {"mask 2", Level::M, std::nullopt, 2, false},
        {"mask 3", Level::Q, std::nullopt, 3, false},
        {"4444", Level::H, std::nullopt, 4, false},
        {"mask five", Level::L, std::nullopt, 5, false},
        {"mask six, version 7 and above get version information", Level::H, std::nullopt, 6, false},
        {"mask 7", Level::M, std::nullopt, 7, false},
        // The boost: from L up to H, to Q, to M, and none where L is all that fits.
        {"HELLO", Level::L, std::nullopt, std::nullopt, true},
        {"hello, world", Level::L, std::nullopt, std::nullopt, true},
        {"hello world, hello", Level::L, std::nullopt, std::nullopt, true},
        {std::string(15, 'x'), Level::L, std::nullopt, std::nullopt, true},
        {std::string(100, 'x'), Level::M, std::nullopt, std::nullopt, true},
        // The boost at a chosen version, and with a chosen mask.
        {"boosted at five", Level::L, 5, std::nullopt, true},
        {"012345678901234567890123456789", Level::M, 2, 4, true},
        // At a capacity boundary, counted to the bit as segno counts: 17 bytes fill version 1
        // at L to 148 of 152 bits, 41 digits to 151 (a one-bit terminator), 10 letters
        // version 1 at H to 68 of 72, 7089 digits version 40 at L; the three codewords the
        // default choice keeps would refuse each.
        {std::string(17, 'x'), Level::L, 1, std::nullopt, false},
        {std::string(41, '1'), Level::L, 1, 5, false},
        {"ABCDEFGHIJ", Level::H, 1, std::nullopt, false},
        {std::string(7089, '9'), Level::L, 40, 2, false},
        // The boost at the boundary: 17 bytes take version 1 (at L), 14 bytes are raised to M
        // (124 of 128 bits), 41 digits at version 1 stay L.
        {std::string(17, 'x'), Level::L, std::nullopt, std::nullopt, true},
        {std::string(14, 'x'), Level::L, std::nullopt, std::nullopt, true},
        {std::string(41, '1'), Level::L, std::nullopt, std::nullopt, true},
    };
    // The penalty rules here are libqrencode's reading of the standard and segno's mask
    // choice differs from it on some symbols, so segno is given the mask the encoder used
    // where the case leaves it free: the symbols are compared for the same mask.
    std::vector<lumetta::Symbol> symbols;
    std::vector<Case> asked = cases;
    for (Case& c : asked) {
        symbols.push_back(lumetta::encode(c.text, c.level, {.version = c.version, .mask = c.mask, .boost = c.boost}));
        if (c.version) {
            EXPECT_EQ(symbols.back().version(), *c.version) << c.text;
        }
        if (c.mask) {
            EXPECT_EQ(symbols.back().mask(), *c.mask) << c.text;
        }
        c.mask = symbols.back().mask();
    }
    const std::vector<SegnoSymbol> expected = segnoSymbols(asked);
    ASSERT_EQ(expected.size(), cases.size()) << "segno (/usr/bin/python3, python3-segno) did not make every symbol";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i) + " '" + cases[i].text + "'");
        EXPECT_EQ(symbols[i].version(), expected[i].version);
        EXPECT_EQ(lumetta::levelLetter(symbols[i].level()), expected[i].level);
        EXPECT_EQ(symbols[i].mask(), expected[i].mask);
        EXPECT_EQ(rowsOf(symbols[i]), expected[i].rows);
    }
}

TEST(SymbolChoice, WithoutOptionsTheSymbolIsTheDefaultOne) {
    // Options that name what the encoder would choose anyway change nothing.
    for (const std::string& text : std::vector<std::string>{"", "01234567", "Hello, 世界", std::string(500, 'a')}) {
        const lumetta::Symbol plain = lumetta::encode(text, Level::Q);
        EXPECT_EQ(lumetta::encode(text, Level::Q, {.version = plain.version(), .mask = plain.mask()}), plain);
    }
    // Nothing to raise at H.
    const lumetta::Symbol high = lumetta::encode("HELLO", Level::H);
    EXPECT_EQ(lumetta::encode("HELLO", Level::H, {.boost = true}), high);
}

TEST(SymbolChoice, RefusesVersionsMasksAndTextsThatDoNotFit) {
    // At a chosen version the bits count: 14 bytes fill version 1 at M to 124 of its 128
    // bits, 15 (132 bits, 17 bytes) do not and are refused with that version's 16 data
    // codewords rather than taking version 2.
    EXPECT_EQ(lumetta::encode(std::string(14, 'a'), Level::M, {.version = 1}).version(), 1);
    try {
        (void)lumetta::encode(std::string(15, 'a'), Level::M, {.version = 1});
        ADD_FAILURE() << "15 bytes encoded in version 1 at M";
    } catch (const lumetta::TextTooLong& error) {
        EXPECT_EQ(error.bytesNeeded(), 17);
        EXPECT_EQ(error.capacity(), 16);
        EXPECT_EQ(error.version(), 1);
        EXPECT_EQ(error.level(), Level::M);
    }
    // Version 3 at H: 26 data codewords, 208 bits; 24 bytes take 204, 25 take 212.
    const std::optional<lumetta::TextTooLong> tooLong =
        lumetta::textTooLong(std::string(25, 'a'), Level::H, {.version = 3});
    ASSERT_TRUE(tooLong.has_value());
    EXPECT_EQ(tooLong->capacity(), 26);
    EXPECT_EQ(tooLong->version(), 3);
    EXPECT_FALSE(lumetta::textTooLong(std::string(24, 'a'), Level::H, {.version = 3}).has_value());
    EXPECT_EQ(lumetta::encode(std::string(24, 'a'), Level::H, {.version = 3}).version(), 3);
    // The default choice keeps its three codewords: 14 bytes at M take version 2.
    EXPECT_EQ(lumetta::encode(std::string(14, 'a'), Level::M).version(), 2);
    // Without a version the capacity is version 40's, as before.
    EXPECT_EQ(lumetta::textTooLong(std::string(2954, 'a'), Level::L)->version(), 40);

    for (const int version : {0, -1, 41}) {
        EXPECT_THROW((void)lumetta::encode("a", Level::L, {.version = version}), lumetta::InvalidArgument) << version;
        EXPECT_THROW((void)lumetta::textTooLong("a", Level::L, {.version = version}), lumetta::InvalidArgument);
    }
    for (const int mask : {-1, 8}) {
        EXPECT_THROW((void)lumetta::encode("a", Level::L, {.mask = mask}), lumetta::InvalidArgument) << mask;
    }
}

}  // namespace
