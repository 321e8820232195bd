// The English face (include/lumetta/): what it encodes reads back with zxing-cpp, and
// its symbols and pictures are bit for bit those of the module's own entries.
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "lumetta/check.h"
#include "lumetta/lumetta.h"
#include "picture/formats.h"
#include "picture/picture.h"
#include "qr/core/text_encoding.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"
#include "support/qr_reader.h"

namespace {

namespace fs = std::filesystem;
using lumetta::Level;

// Returns the raw bytes of the symbol rather than the reader's own text, so callers can compare
// them with the UTF-8 they encoded. No readable symbol gives nullopt, which stays distinct from a
// symbol holding empty text. The view only points into the image's pixels, so the image must
// outlive the read.
std::optional<std::string> decode(const lumetta::Image& image) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::RGB), hints);
    if (!result.isValid()) return std::nullopt;
    return std::string(result.bytes().begin(), result.bytes().end());
}

// A file that cannot be opened gives an empty vector, so a comparison with real contents fails
// rather than throwing here.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an empty directory of its own. The process id in the name keeps test programs
// running at the same time apart, and the removal in TearDown also happens after a failed
// assertion, so nothing is left for the next test in this process.
class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lumetta_face_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// Empty text, digits only, the alphanumeric set, and two texts that need bytes, one of them with
// characters beyond ASCII.
const char* const kTexts[] = {"", "01234567", "HELLO WORLD $%*+-./:", "Hello, 世界! ✓", "https://example.com/?q=1&r=2"};

TEST(Face, EncodesTextsThatReadBackAtEveryLevel) {
    for (const Level level : {Level::L, Level::M, Level::Q, Level::H}) {
        for (const std::string text : kTexts) {
            SCOPED_TRACE(std::string(1, lumetta::levelLetter(level)) + " '" + text + "'");
            const lumetta::Symbol symbol = lumetta::encode(text, level);
            EXPECT_EQ(symbol.level(), level);
            EXPECT_EQ(symbol.side(), 17 + 4 * symbol.version());
            EXPECT_GE(symbol.mask(), 0);
            EXPECT_LE(symbol.mask(), 7);
            EXPECT_EQ(decode(lumetta::render(symbol)), text);
        }
    }
}

TEST(Face, LevelLetters) {
    for (const Level level : {Level::L, Level::M, Level::Q, Level::H}) {
        const char letter = lumetta::levelLetter(level);
        EXPECT_EQ(lumetta::levelForLetter(letter), level);
        // Lower case is accepted too, by adding the fixed ASCII distance of 32 to the capital.
        EXPECT_EQ(lumetta::levelForLetter(static_cast<char>(letter + ('a' - 'A'))), level);
    }
    for (const char other : {'A', 'x', '\0', ' ', 'K'}) EXPECT_EQ(lumetta::levelForLetter(other), std::nullopt);
}

// ISO/IEC 18004's worked example, "01234567" at 1-M, read back by the tests' own reader:
// the level and mask in the format information and the standard's codewords.
TEST(Face, StandardExampleReadsBack) {
    const lumetta::Symbol symbol = lumetta::encode("01234567", Level::M);
    ASSERT_EQ(symbol.version(), 1);
    lumetta::qr::字节矩阵类 matrix;
    matrix.置尺寸(21, 21);
    // The tests' reader takes the module's matrix type, so the symbol is copied cell by cell
    // through its public accessor.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) matrix.置格值(x, y, symbol.module(x, y) ? 1 : 0);
    const lumetta::test::读出符号 read = lumetta::test::读取版本1(matrix);
    EXPECT_EQ(read.级别位, 0);  // M
    EXPECT_EQ(read.掩图, symbol.mask());
    // Sixteen data codewords, then ten for error correction. The mode 0001, the count 8 in ten
    // bits and 012 in ten bits make 00010000 00100000 00001100, which is 16, 32, 12. The text ends
    // within 128, and 236 and 17 alternate as padding.
    const std::vector<int> expected{16, 32,  12, 86,  97, 128, 236, 17,  236, 17,  236, 17, 236,
                                    17, 236, 17, 165, 36, 212, 193, 237, 54,  199, 135, 44, 85};
    EXPECT_EQ(read.码字, expected);
}

TEST(Face, SymbolsEqualTheReentrantEntry) {
    for (const bool eci : {false, true}) {
        for (const Level level : {Level::L, Level::H}) {
            // The lengths reach high versions yet fit level H: 3000 digits are 1000 groups of 10
            // bits, or 1250 bytes.
            for (const std::string& text : {std::string(kTexts[3]), std::string(700, 'x'), std::string(3000, '7')}) {
                SCOPED_TRACE(text.substr(0, 20) + (eci ? " with ECI" : ""));
                const lumetta::Symbol symbol = lumetta::encode(text, level, {.eci = eci});
                // The module's entry takes GB18030 while the face takes UTF-8, so the text is
                // converted first. All three texts have a GB18030 form, which makes the
                // dereference valid.
                const lumetta::qr::符号结果 expected = lumetta::qr::编码符号(
                    *lumetta::qr::UTF8转GB18030(text), std::string(1, lumetta::levelLetter(level)), eci);
                EXPECT_EQ(symbol.version(), expected.版本号);
                EXPECT_EQ(symbol.mask(), expected.掩图);
                EXPECT_EQ(symbol.eci(), eci);
                // This has to stop the test on a mismatch, because the std::equal below gets no
                // end for the second range and relies on equal sizes.
                ASSERT_EQ(symbol.side(), expected.矩阵.取宽度());
                EXPECT_TRUE(
                    std::equal(symbol.modules().begin(), symbol.modules().end(), expected.矩阵.数组().格.begin()));
                for (int y = 0; y < symbol.side(); y += 7) {
                    ASSERT_EQ(symbol.row(y).size(), static_cast<std::size_t>(symbol.side()));
                    for (int x = 0; x < symbol.side(); ++x)
                        ASSERT_EQ(symbol.module(x, y), symbol.row(y)[static_cast<std::size_t>(x)] == 1);
                }
            }
        }
    }
}

// The face may be called from any thread: it never enters the window's pending-events
// callback, neither when encoding nor when counting a text that is too long.
TEST(Face, NeverProcessesPendingEvents) {
    int calls = 0;
    lumetta::qr::置待处理事件回调([&] { ++calls; });
    EXPECT_EQ(lumetta::encode("HELLO WORLD 12345", Level::L).version(), 1);
    const std::string chinese = std::string(900, 'x') + "\u4e2d";
    EXPECT_EQ(lumetta::encode(chinese, Level::M).version(), lumetta::qr::编码UTF8符号(chinese, "M").版本号);
    EXPECT_THROW(lumetta::encode(std::string(3000, '7') + "abc", Level::H), lumetta::TextTooLong);
    EXPECT_TRUE(lumetta::textTooLong(std::string(5000, 'A'), Level::L));
    lumetta::qr::置待处理事件回调({});
    EXPECT_EQ(calls, 0);
}

// No start-up and no shared state: threads encoding and painting at once get exactly
// what one thread gets.
TEST(Face, ThreadsEncodeAndRenderAtOnce) {
    // Lengths run from 1 to 921 letters plus two Chinese characters, so the threads work on
    // symbols of many different sizes at once.
    std::vector<std::string> texts;
    for (int i = 0; i < 24; ++i)
        texts.push_back(std::string(static_cast<std::size_t>(40 * i + 1), char('a' + i)) + "世界");
    lumetta::RenderOptions options;
    options.modulePixels = 2;
    options.gradient = true;
    options.dark = {40, 80, 160};
    std::vector<lumetta::Image> expected;
    // Computed on one thread before the others start, and only read afterwards, so the threads can
    // share it without a lock.
    for (const std::string& text : texts) expected.push_back(lumetta::render(lumetta::encode(text, Level::Q), options));

    // One counter per thread: each thread writes only its own element, and the vector is never
    // resized while they run. The check waits until all are joined.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        // The index t is captured by value because the loop changes it while the thread is
        // running.
        threads.emplace_back([&, t] {
            for (std::size_t k = 0; k < texts.size(); ++k) {
                // Thread t starts 5 x t texts further on and wraps at 24, so different texts are
                // in progress at the same moment.
                const std::size_t i = (k + 5 * t) % texts.size();  // each thread in its own order
                const lumetta::Image image = lumetta::render(lumetta::encode(texts[i], Level::Q), options);
                if (image.pixels != expected[i].pixels) ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST(Face, ModulesOutsideTheSymbolAreLightAndRowsAreChecked) {
    const lumetta::Symbol symbol = lumetta::encode("edge", Level::L);
    EXPECT_TRUE(symbol.module(0, 0));  // a finder pattern's corner
    // A version 1 symbol has columns and rows 0 to 20, so these points lie one step beyond each
    // edge. A single module outside has a sensible answer, light, but a row outside has no cells
    // to give and throws.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {21, 0}, {0, 21}}) EXPECT_FALSE(symbol.module(x, y));
    EXPECT_THROW((void)symbol.row(-1), std::out_of_range);
    EXPECT_THROW((void)symbol.row(21), std::out_of_range);
}

// Version 40's capacity in byte mode from the standard's table (data codewords less the
// three the header and terminator need), and the same with the ECI header's two.
TEST(Face, TextTooLongCarriesItsNumbers) {
    struct Case {
        Level level;
        int capacity;
    };
    for (const Case c : {Case{Level::L, 2953}, {Level::M, 2331}, {Level::Q, 1663}, {Level::H, 1273}}) {
        for (const bool eci : {false, true}) {
            SCOPED_TRACE(std::string(1, lumetta::levelLetter(c.level)) + (eci ? " with ECI" : ""));
            const int fits = c.capacity - (eci ? 2 : 0);
            const std::string longest(static_cast<std::size_t>(fits), 'a');
            EXPECT_EQ(lumetta::encode(longest, c.level, {.eci = eci}).version(), 40);
            EXPECT_FALSE(lumetta::textTooLong(longest, c.level, {.eci = eci}));
            try {
                (void)lumetta::encode(longest + 'a', c.level, {.eci = eci});
                ADD_FAILURE() << "no TextTooLong";
            } catch (const lumetta::TextTooLong& e) {
                EXPECT_EQ(e.bytesNeeded(), c.capacity + 1);
                EXPECT_EQ(e.capacity(), c.capacity);
                EXPECT_EQ(e.level(), c.level);
            }
            // The same numbers without encoding, for callers that encode another way.
            const std::optional<lumetta::TextTooLong> found =
                lumetta::textTooLong(longest + 'a', c.level, {.eci = eci});
            ASSERT_TRUE(found);
            EXPECT_EQ(found->bytesNeeded(), c.capacity + 1);
            EXPECT_EQ(found->capacity(), c.capacity);
            EXPECT_EQ(found->level(), c.level);
        }
    }
    // The encoder keeps three bytes of room whatever the mode, so digits stop at 2953 data
    // bytes too: 7087 digits are 2362 x 10 + 4 = 23624 bits (2953 bytes), 7088 are 23627.
    EXPECT_EQ(lumetta::encode(std::string(7087, '1'), Level::L).version(), 40);
    try {
        (void)lumetta::encode(std::string(7088, '1'), Level::L);
        ADD_FAILURE() << "no TextTooLong";
    } catch (const lumetta::Error& e) {
        const auto* tooLong = dynamic_cast<const lumetta::TextTooLong*>(&e);
        ASSERT_NE(tooLong, nullptr) << e.what();
        EXPECT_EQ(tooLong->bytesNeeded(), 2954);
    }
}

// Byte mode carries UTF-8, three bytes a Chinese character, though the encoder's code page
// holds it in two: the limit is what is encoded (984 x 3 = 2952 <= 2953 at L, 777 x 3 =
// 2331 at M), not the GB18030 bytes (1476 x 2 = 2952).
TEST(Face, ChineseTextTooLongIsCountedInTheBytesEncoded) {
    struct Case {
        Level level;
        std::size_t longest;
        int capacity;
    };
    const auto chinese = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += "中";
        return text;
    };
    for (const Case c : {Case{Level::L, 984, 2953}, {Level::M, 777, 2331}}) {
        SCOPED_TRACE(lumetta::levelLetter(c.level));
        const std::string longest = chinese(c.longest);
        const lumetta::Symbol symbol = lumetta::encode(longest, c.level);
        EXPECT_EQ(symbol.version(), 40);
        lumetta::RenderOptions options;
        options.modulePixels = 3;
        EXPECT_EQ(decode(lumetta::render(symbol, options)), longest);
        EXPECT_FALSE(lumetta::textTooLong(longest, c.level));
        for (const std::size_t count : {c.longest + 1, c.longest * 3 / 2}) {
            SCOPED_TRACE(count);
            try {
                (void)lumetta::encode(chinese(count), c.level);
                ADD_FAILURE() << "no error";
            } catch (const lumetta::Error& e) {
                const auto* tooLong = dynamic_cast<const lumetta::TextTooLong*>(&e);
                ASSERT_NE(tooLong, nullptr) << e.what();
                EXPECT_EQ(tooLong->bytesNeeded(), static_cast<int>(3 * count));
                EXPECT_EQ(tooLong->capacity(), c.capacity);
            }
            const std::optional<lumetta::TextTooLong> found = lumetta::textTooLong(chinese(count), c.level);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->bytesNeeded(), static_cast<int>(3 * count));
        }
    }
}

// The byte mode carries the UTF-8 itself, so every valid Unicode text encodes: private-use
// characters GB18030 has no form for, a supplementary-plane character, and the symbol of
// a text GB18030 does carry is the module's own from its GB18030 form.
TEST(Face, EveryUnicodeTextEncodes) {
    for (const char* text : {"ok \uE78D and \uE816", "\U0001F600 \U00020BB7", "\U0010FFFD"}) {
        SCOPED_TRACE(text);
        for (const bool eci : {false, true}) {
            const lumetta::Symbol symbol = lumetta::encode(text, Level::M, {.eci = eci});
            EXPECT_EQ(decode(lumetta::render(symbol)), text);
            EXPECT_FALSE(lumetta::textTooLong(text, Level::M, {.eci = eci}));
        }
    }
    const std::string chinese = "Hello, 世界! ✓";
    const lumetta::Symbol symbol = lumetta::encode(chinese, Level::Q);
    const lumetta::qr::符号结果 module = lumetta::qr::编码符号(*lumetta::qr::UTF8转GB18030(chinese), "Q");
    EXPECT_EQ(symbol.mask(), module.掩图);
    EXPECT_TRUE(std::equal(symbol.modules().begin(), symbol.modules().end(), module.矩阵.数组().格.begin(),
                           module.矩阵.数组().格.end()));
}

// Each fault is its own type: too long carries the module's report beside the numbers.
TEST(Face, FaultsAreTyped) {
    try {
        (void)lumetta::encode(std::string(3000, 'a'), Level::L);
        ADD_FAILURE() << "no TextTooLong";
    } catch (const lumetta::TextTooLong& e) {
        EXPECT_NE(e.moduleReport().find("方法名称：初始化二维码()"), std::string::npos) << e.moduleReport();
        // The same report by field, for a caller that words it in its own language.
        ASSERT_TRUE(e.moduleReportFields().has_value());
        EXPECT_EQ(e.moduleReportFields()->className, "编码类");
        EXPECT_EQ(e.moduleReportFields()->method, "初始化二维码");
        EXPECT_EQ(e.moduleReport(),
                  "异常来源：[编码类]\r\n方法名称：初始化二维码()\r\n异常信息：" + e.moduleReportFields()->message);
    }
    EXPECT_TRUE(lumetta::textTooLong(std::string(3000, 'a'), Level::L)->moduleReport().empty());
    EXPECT_FALSE(lumetta::textTooLong(std::string(3000, 'a'), Level::L)->moduleReportFields());
    try {
        (void)lumetta::encode("\xFF", Level::L);
        ADD_FAILURE() << "no InvalidText";
    } catch (const lumetta::InvalidText& e) {
        EXPECT_TRUE(e.moduleReport().empty());
        EXPECT_FALSE(e.moduleReportFields());
    }
}

TEST(Face, InvalidTextNamesTheOffset) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t offset;
        std::optional<char32_t> codePoint;
    };
    const Case cases[] = {
        {"stray continuation byte", "ab\x80", 2, std::nullopt},
        {"byte never in UTF-8", "\xFF", 0, std::nullopt},
        {"overlong NUL", "x\xC0\x80", 1, std::nullopt},
        {"overlong three-byte form", "\xE0\x80\xAF", 0, std::nullopt},
        {"surrogate", "ok\xED\xA0\x80", 2, std::nullopt},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, std::nullopt},
        {"cut short at the end", "世\xE7\x95", 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)lumetta::encode(c.text, Level::M);
            ADD_FAILURE() << "no InvalidText";
        } catch (const lumetta::InvalidText& e) {
            EXPECT_EQ(e.offset(), c.offset);
            EXPECT_EQ(e.codePoint(), c.codePoint);
        }
    }
}

// Adds the module's running scope to the temporary directory, for tests that call the module's
// picture entry beside the face.
class ModuleEntry : public Folder {
protected:
    lumetta::qr::模块作用域 module_;
};

// At margin 2 a picture of a given size is exactly the picture entry's bitmap.
TEST_F(ModuleEntry, BmpEqualsThePictureEntry) {
    struct Case {
        int size;
        lumetta::Colour dark, light;
        bool gradient;
    };
    const Case cases[] = {
        {100, {0, 0, 0}, {255, 255, 255}, false},
        {257, {48, 96, 160}, {250, 240, 200}, false},
        {300, {48, 96, 160}, {255, 255, 255}, true},
        {333, {255, 255, 255}, {0, 0, 0}, true},
    };
    const std::string text = "Hello 世界";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The margin is left at its default; the equality with the picture entry depends on that
        // value.
        lumetta::RenderOptions options;
        options.size = c.size;
        options.dark = c.dark;
        options.light = c.light;
        options.gradient = c.gradient;
        lumetta::write(lumetta::encode(text, Level::Q), options, path("face.bmp"));
        // The dark colour goes in as three numbers, the light one packed with red in the lowest
        // byte: 250, 240, 200 becomes 250 + 240 x 256 + 200 x 65536 = 13168890.
        const std::vector<std::uint8_t> expected = lumetta::qr::生成二维码图片(
            *lumetta::qr::UTF8转GB18030(text), "Q", c.size, c.size, c.gradient, c.dark.red, c.dark.green, c.dark.blue,
            c.light.red | c.light.green << 8 | c.light.blue << 16);
        EXPECT_EQ(fileBytes(path("face.bmp")), expected);
    }
}

// A PNG is painted a row at a time: pixel for pixel the module painter's bitmap, small and
// large, with two colours, a gradient of a few hundred colours (palette) and one of more
// (RGB rows).
TEST_F(ModuleEntry, StreamedPngMatchesThePaintersBitmap) {
    const struct {
        const char* label;
        int size;
        bool gradient;
        lumetta::Colour foreground;
        const char* text;
    } cases[] = {
        {"two colours", 1003, false, {0x30, 0x60, 0xA0}, "plain"},
        {"small, two colours", 250, false, {0x30, 0x60, 0xA0}, "hello"},
        {"small, a palette gradient", 77, true, {0x30, 0x60, 0xA0}, "short rows of four-bit pixels"},
        {"a palette gradient", 1000, true, {0x30, 0x60, 0xA0}, "palette gradient"},
        {"an RGB gradient", 1100, true, {0xFF, 0xFF, 0xFF}, "more than 256 colours, the RGB rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        lumetta::RenderOptions options;
        options.size = c.size;
        options.gradient = c.gradient;
        options.dark = c.foreground;
        options.light = {0xF0, 0xE0, 0xD0};
        lumetta::write(lumetta::encode(c.text, Level::M), options, path("streamed.png"));
        std::string error;
        const std::optional<lumetta::picture::RgbPicture> written =
            lumetta::picture::readPicture(path("streamed.png"), error);
        ASSERT_TRUE(written) << error;
        const std::vector<std::uint8_t> bitmap = lumetta::qr::绘制符号位图(
            lumetta::qr::生成符号矩阵(c.text, "M"), c.size, c.size, c.gradient, c.foreground.red, c.foreground.green,
            c.foreground.blue, static_cast<int>(lumetta::wordOfColour(options.light)));
        const std::optional<lumetta::picture::Rows> rows = lumetta::picture::bitmapRows(bitmap);
        ASSERT_TRUE(rows);
        ASSERT_EQ(written->width, c.size);
        ASSERT_EQ(written->height, c.size);
        int different = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const std::uint8_t* painted = rows->row(y) + 3 * x;  // blue, green, red
                const std::uint8_t* read = &written->pixels[(static_cast<std::size_t>(y) * c.size + x) * 3];
                if (read[0] != painted[2] || read[1] != painted[1] || read[2] != painted[0]) ++different;
            }
        EXPECT_EQ(different, 0);
    }
}

TEST(Face, MarginAndModulePixelsPlaceTheSymbol) {
    const lumetta::Symbol symbol = lumetta::encode("place me", Level::M);
    struct Case {
        int size, modulePixels, margin;
        int expectedModule, expectedSide;
    };
    // A size of 0 lets the picture follow from the module size: (21 + 2 x 4) x 3 = 87. When a size
    // is given it decides and modulePixels is ignored: 31 pixels for 21 + 2 x 5 modules leave one
    // pixel each, although 4 were asked for.
    const Case cases[] = {
        {0, 3, 4, 3, (21 + 8) * 3},  // the standard's four-module quiet zone
        {0, 1, 2, 1, 25},            // the smallest picture
        {200, 0, 4, 6, 200},         // 200 / 29 = 6 pixels a module, 13 to spare
        {31, 4, 5, 1, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.modulePixels << " " << c.margin);
        lumetta::RenderOptions options;
        options.size = c.size;
        options.modulePixels = c.modulePixels;
        options.margin = c.margin;
        options.dark = {10, 20, 30};
        const lumetta::Placement at = lumetta::place(symbol, options);
        const lumetta::Image image = lumetta::render(symbol, options);
        // These three stop the case on failure, since the loops below divide by the module size
        // and walk the picture's dimensions.
        ASSERT_EQ(at.modulePixels, c.expectedModule);
        ASSERT_EQ(image.width, c.expectedSide);
        ASSERT_EQ(image.height, c.expectedSide);
        // The margin is a minimum. Pixels left over from the division widen the border, so the
        // distance may be larger than asked but never smaller.
        EXPECT_GE(at.left, c.margin * at.modulePixels);
        EXPECT_GE(image.width - at.left - at.side, c.margin * at.modulePixels);
        // Every pixel is the colour of the module it lies in; light outside the symbol.
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const bool inside = x >= at.left && y >= at.top && x < at.left + at.side && y < at.top + at.side;
                // The test for inside must come first: integer division rounds towards zero, so a
                // pixel just left of the symbol would otherwise count as part of column 0.
                const bool dark =
                    inside && symbol.module((x - at.left) / at.modulePixels, (y - at.top) / at.modulePixels);
                ASSERT_EQ(image.pixel(x, y), dark ? options.dark : options.light) << x << "," << y;
            }
        }
        // Reading back is required only from two pixels a module upwards; one-pixel modules are
        // checked by the pixel comparison alone.
        if (c.expectedModule >= 2) {
            EXPECT_EQ(decode(image), "place me");
        }
    }
}

TEST(Face, OptionsOutOfRangeAreInvalidArguments) {
    const lumetta::Symbol symbol = lumetta::encode("x", Level::L);  // 21 modules
    const auto options = [](int size, int modulePixels, int margin) {
        lumetta::RenderOptions o;
        o.size = size;
        o.modulePixels = modulePixels;
        o.margin = margin;
        return o;
    };
    for (const lumetta::RenderOptions& o :
         {options(0, 4, -1), options(0, 4, 101), options(24, 4, 2), options(10001, 4, 2), options(-5, 4, 2),
          options(0, 0, 2), options(0, 401, 2)}) {
        EXPECT_THROW((void)lumetta::render(symbol, o), lumetta::InvalidArgument);
    }
    EXPECT_NO_THROW((void)lumetta::place(symbol, options(25, 0, 2)));
    // No quiet border: the symbol fills the picture to its edges.
    const lumetta::Placement bare = lumetta::place(symbol, options(0, 3, 0));
    EXPECT_EQ(bare.left, 0);
    EXPECT_EQ(bare.pictureSide, 63);
    EXPECT_EQ(lumetta::place(symbol, options(0, 400, 2)).pictureSide, 10000);
}

TEST_F(Folder, WritesEveryFormat) {
    const std::string text = "formats";
    const lumetta::Symbol symbol = lumetta::encode(text, Level::M);
    lumetta::RenderOptions options;
    // With 21 modules and a margin of 2 on each side this is exactly 10 pixels a module.
    options.size = 250;
    options.dark = {0, 60, 120};
    const lumetta::Image image = lumetta::render(symbol, options);
    for (const char* name : {"a.png", "a.bmp"}) {
        SCOPED_TRACE(name);
        // This overload picks the format from the file name's ending, whereas the one taking an
        // image is told the format.
        lumetta::write(symbol, options, path(name));
        std::string error;
        const std::optional<lumetta::picture::RgbPicture> read = lumetta::picture::readPicture(path(name), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->pixels, image.pixels);  // lossless formats hold the rendered picture
    }
    lumetta::write(image, path("b.jpeg"), lumetta::Format::Jpeg);
    std::string error;
    const std::optional<lumetta::picture::RgbPicture> jpeg = lumetta::picture::readPicture(path("b.jpeg"), error);
    ASSERT_TRUE(jpeg) << error;
    // JPEG changes pixel values, so the picture is not compared with the rendered one; it only has
    // to read back as the same text.
    EXPECT_EQ(decode({jpeg->width, jpeg->height, jpeg->pixels}), text);

    // The upper-case ending must select SVG as the lower-case one would.
    lumetta::write(symbol, options, path("c.SVG"));
    std::ifstream svg(path("c.SVG"));
    const std::string svgText{std::istreambuf_iterator<char>(svg), std::istreambuf_iterator<char>()};
    EXPECT_NE(svgText.find("<svg"), std::string::npos);
    EXPECT_NE(svgText.find("width=\"250\""), std::string::npos);

    EXPECT_EQ(lumetta::formatForPath("x.JPG"), lumetta::Format::Jpeg);
    EXPECT_EQ(lumetta::formatForPath("x.gif"), std::nullopt);
    EXPECT_THROW(lumetta::write(symbol, options, path("x.gif")), lumetta::InvalidArgument);
    // An image is only pixels and no longer knows its modules, so SVG can be written from a symbol
    // but not from an image.
    EXPECT_THROW(lumetta::write(image, path("x.svg"), lumetta::Format::Svg), lumetta::InvalidArgument);
    lumetta::Image broken = image;
    // One byte short, the pixels no longer match width x height x 3, and the write must refuse
    // them.
    broken.pixels.pop_back();
    EXPECT_THROW(lumetta::write(broken, path("x.png"), lumetta::Format::Png), lumetta::InvalidArgument);
}

// The face's formats are the picture table's, value for value, and its messages list the
// table's extensions.
TEST_F(Folder, FormatsAreThePictureTables) {
    for (const lumetta::picture::FormatRow& row : lumetta::picture::formats()) {
        for (const std::string_view extension : row.extensions) {
            if (extension.empty()) continue;
            EXPECT_EQ(lumetta::formatForPath("a." + std::string(extension)),
                      static_cast<lumetta::Format>(static_cast<int>(row.format)))
                << extension;
        }
    }
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const lumetta::InvalidArgument& error) {
            return std::string(error.what());
        }
        return std::string("no InvalidArgument");
    };
    const lumetta::Symbol symbol = lumetta::encode("formats", Level::L);
    const std::string gif = path("x.gif");
    EXPECT_EQ(message([&] { lumetta::write(symbol, {}, gif); }),
              "'" + gif + "' has no picture extension (.png, .jpg, .jpeg, .bmp, .svg)");
    const lumetta::Image image = lumetta::render(symbol, {});
    EXPECT_EQ(message([&] { lumetta::write(image, path("x.svg"), lumetta::Format::Svg); }),
              "an SVG is drawn from the symbol, not from an Image");
}

TEST_F(Folder, WriteFailureIsAWriteErrorAndLeavesNoFile) {
    const lumetta::Symbol symbol = lumetta::encode("nowhere", Level::L);
    try {
        // The parent directory does not exist, and writing must not create it. The directory is
        // checked afterwards to be empty, which also rules out a leftover temporary file.
        lumetta::write(symbol, {}, path("missing/x.png"));
        ADD_FAILURE() << "no WriteError";
    } catch (const lumetta::WriteError& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST(Face, CheckScanGivesTheVerdict) {
    const std::string text = "check me";
    const lumetta::Symbol symbol = lumetta::encode(text, Level::M);
    lumetta::RenderOptions options;
    options.size = 300;
    // The text, symbol and options passed are those the picture was made from, so the verdict is
    // about this very picture.
    const lumetta::ScanCheck good = lumetta::checkScan(lumetta::render(symbol, options), text, symbol, options);
    EXPECT_EQ(good.verdict, lumetta::Verdict::Good) << good.summary;
    EXPECT_TRUE(good.readsAtFullSize);
    EXPECT_EQ(good.decoded, text);

    // Light grey on white: no contrast for a reader.
    options.dark = {235, 235, 235};
    const lumetta::ScanCheck faint = lumetta::checkScan(lumetta::render(symbol, options), text, symbol, options);
    EXPECT_NE(faint.verdict, lumetta::Verdict::Good);
    // A verdict below Good has to come with at least one reason and a summary, so that the caller
    // can tell the user what to change.
    ASSERT_FALSE(faint.reasons.empty());
    EXPECT_FALSE(faint.summary.empty());

    lumetta::Image broken = lumetta::render(symbol, options);
    // The height now claims a row that the pixels do not hold. This must be refused as a bad
    // argument before any scan, not reported as a poor verdict.
    broken.height += 1;
    EXPECT_THROW((void)lumetta::checkScan(broken, text, symbol, options), lumetta::InvalidArgument);
}

// A rendered picture carries its placement, symbol and options: render's pixels, place's
// placement, and the check's verdict without being told them again, at every border.
TEST(Face, RenderedPictureCarriesItsPlacement) {
    const std::string text = "picture";
    const lumetta::Symbol symbol = lumetta::encode(text, Level::Q);
    for (const int margin : {0, 2, 4}) {
        for (const bool gradient : {false, true}) {
            SCOPED_TRACE(testing::Message() << "margin " << margin << (gradient ? ", gradient" : ""));
            lumetta::RenderOptions options;
            options.size = 260;
            options.margin = margin;
            options.gradient = gradient;
            options.dark = {40, 90, 200};
            const lumetta::Picture picture = lumetta::renderPicture(symbol, options);
            EXPECT_EQ(picture.image.pixels, lumetta::render(symbol, options).pixels);
            const lumetta::Placement at = lumetta::place(symbol, options);
            EXPECT_EQ(picture.placement.left, at.left);
            EXPECT_EQ(picture.placement.modulePixels, at.modulePixels);
            EXPECT_EQ(picture.placement.pictureSide, at.pictureSide);
            const lumetta::ScanCheck carried = lumetta::checkScan(picture, text);
            const lumetta::ScanCheck told = lumetta::checkScan(picture.image, text, symbol, options);
            EXPECT_EQ(carried.verdict, told.verdict);
            EXPECT_EQ(carried.reasons, told.reasons);
            EXPECT_EQ(carried.decoded, text);
        }
    }
    EXPECT_EQ(lumetta::smallestPictureSide(symbol, 0), symbol.side());
    EXPECT_EQ(lumetta::smallestPictureSide(symbol, 4), symbol.side() + 8);
}

}  // namespace
