// lumetta-qr run as a program: what it prints and writes is decoded by zxing-cpp.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <ZXing/ReadBarcode.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

// Splits at newlines. A final newline adds no empty last entry, so "a\nb\n" gives two lines, while
// an empty line in the middle is kept. Tests that expect a size of 1 rely on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// Decodes one grey byte per pixel with zxing. The buffer must hold width * height bytes with no
// padding between rows, because the view is given no row stride.
std::string decodeLuminance(const std::vector<std::uint8_t>& pixels, int width, int height) {
    ZXing::DecodeHints hints;
    // Limits the search to QR codes, so another kind of barcode found by chance cannot count as a
    // success.
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), width, height, ZXing::ImageFormat::Lum), hints);
    // A readable marker instead of an exception or an empty text: the caller's comparison fails
    // and prints what went wrong.
    if (!result.isValid()) return "<no QR code found>";
    // Raw bytes: the encoder puts UTF-8 into byte mode, so no character set guessing is needed.
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Rows of '0'/'1' painted 4 pixels per module with a four-module white border.
std::string decodeRows(const std::vector<std::string>& rows) {
    constexpr int scale = 4;
    constexpr int border = 4;
    // The row count stands for both sides, as the symbol is square.
    const int modules = static_cast<int>(rows.size());
    // A symbol of 21 modules gives (21 + 8) * 4 = 116 pixels a side, and its first module starts
    // at pixel 16 in both directions.
    const int side = (modules + 2 * border) * scale;
    // Starts all white, so only dark modules need painting. The cast comes before the
    // multiplication so that the product is formed in size_t and not in int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side, 255);
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] == '1')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        pixels[static_cast<std::size_t>((border + y) * scale + dy) * side + (border + x) * scale + dx] =
                            0;
    return decodeLuminance(pixels, side, side);
}

// Brings a picture of any pixel format to tightly packed grey bytes, as decodeLuminance requires.
std::string decodeImage(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y) {
        // Rows are copied one at a time because QImage pads each scan line to a multiple of four
        // bytes: at a width of 333 a grey line takes 336 bytes, and the last three must not reach
        // the decoder.
        const auto* line = grey.constScanLine(y);
        pixels.insert(pixels.end(), line, line + grey.width());
    }
    return decodeLuminance(pixels, grey.width(), grey.height());
}

// Runs the program through bash so a test can set limits and redirect descriptors;
// PROGRAM in the script stands for lumetta-qr.
Outcome runShell(QString script) {
    // The path is put in single quotes so that spaces in it survive the shell. The script is a
    // copy, so the caller's string is not changed.
    script.replace("PROGRAM", QStringLiteral("'" LUMETTA_QR_PROGRAM "'"));
    QProcess process;
    // Scripts in this file start the program with exec, so it takes the place of bash and the exit
    // code read below is its own.
    process.start(QStringLiteral("/bin/bash"), {"-c", script});
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Loads a picture of the largest size for decoding and hands back a copy no larger than 1000
// pixels a side.
QImage readLargeImage(const QString& path) {
    QImageReader reader(path);
    // Zero switches off Qt's limit on the memory of one image. At four bytes a pixel, 10000 by
    // 10000 pixels need 400 million bytes, and a refused allocation would give a null image.
    reader.setAllocationLimit(0);
    const QImage image = reader.read();
    // zxing reads a scaled-down copy much faster; modules stay several pixels wide.
    return image.scaled(1000, 1000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A file that cannot be opened gives an empty array, so a missing picture shows up as a failed
// comparison in the test.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// True for a row of exactly the given width that holds nothing but the digits 0 and 1.
bool isSymbolRow(const std::string& row, std::size_t width) {
    return row.size() == width && row.find_first_not_of("01") == std::string::npos;
}

// English messages only: no text of the encoder's or the check's own.
bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Mixes one-byte and three-byte characters: six ASCII bytes and twice three bytes make 12 bytes in
// UTF-8, so a decoder that mistakes the encoding cannot return the same text.
const QString kWorld = QString::fromUtf8("Hello 世界");

TEST(Matrix, NumericWorkedExampleIsOneVersionOneSymbolThatDecodes) {
    const Outcome run = runProgram({"--level", "M", "--matrix", "--", "01234567"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> rows = lines(run.out);
    // Version 1 is 21 modules a side. The check is an ASSERT because rows[0] is read further down
    // and must exist.
    ASSERT_EQ(rows.size(), 21u) << run.out;
    for (const std::string& row : rows) EXPECT_TRUE(isSymbolRow(row, 21)) << row;
    // No quiet border: the finder pattern's dark ring starts in the first cell.
    EXPECT_EQ(rows[0].substr(0, 8), "11111110");
    // The shape alone would not prove the content, so the rows are painted and read back by an
    // independent decoder.
    EXPECT_EQ(decodeRows(rows), "01234567");
}

// The level changes the error correction and with it the symbol, yet the decoded bytes must be the
// same at all four levels.
TEST(Matrix, ChineseTextAtEveryLevelDecodesToItsUtf8Bytes) {
    for (const char* level : {"L", "M", "Q", "H"}) {
        const Outcome run = runProgram({"-l", level, "--matrix", kWorld});
        ASSERT_EQ(run.exitCode, 0) << level << ": " << run.err;
        EXPECT_EQ(decodeRows(lines(run.out)), kWorld.toStdString()) << "level " << level;
    }
}

// Reads the half-block drawing back into dark (1) and light (0) rows.
std::vector<std::string> rowsFromTerminal(const std::string& drawing) {
    // Each of the three block characters takes three bytes in UTF-8, hence the comparisons of
    // length 3 and the steps of 3 below.
    const std::string full = "\u2588", upper = "\u2580", lower = "\u2584";
    std::vector<std::string> rows;
    for (const std::string& line : lines(drawing)) {
        // One line of text carries two rows of modules, the upper half of each character cell and
        // the lower half.
        std::string top, bottom;
        for (std::size_t i = 0; i < line.size();) {
            // Blocks are ink for light modules, a blank is two dark modules.
            bool topLight = false, bottomLight = false;
            if (line.compare(i, 3, full) == 0) {
                topLight = bottomLight = true;
                i += 3;
            } else if (line.compare(i, 3, upper) == 0) {
                topLight = true;
                i += 3;
            } else if (line.compare(i, 3, lower) == 0) {
                bottomLight = true;
                i += 3;
            } else {
                // Whatever is not a block has to be a space, which stands for two dark modules.
                // Stepping one byte on even after a failure keeps the loop moving to its end.
                EXPECT_EQ(line[i], ' ') << "unexpected byte in the drawing";
                i += 1;
            }
            // The drawing shows light as ink, so the sense is turned round here to match --matrix,
            // where 1 is dark.
            top += topLight ? '0' : '1';
            bottom += bottomLight ? '0' : '1';
        }
        // The result has twice as many rows as the drawing has lines, so it is even even when the
        // bordered symbol is not; the caller allows for that.
        rows.push_back(top);
        rows.push_back(bottom);
    }
    return rows;
}

// Builds the expected picture from the --matrix output and compares it with the drawing read back
// by rowsFromTerminal, so the two output forms check each other.
TEST(Terminal, DrawsTheMatrixWithATwoModuleQuietBorder) {
    const Outcome matrix = runProgram({"-l", "Q", "--matrix", "terminal check"});
    const Outcome drawn = runProgram({"-l", "Q", "--terminal", "terminal check"});
    const Outcome byDefault = runProgram({"-l", "Q", "terminal check"});
    ASSERT_EQ(matrix.exitCode, 0) << matrix.err;
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err;
    EXPECT_EQ(byDefault.out, drawn.out) << "the terminal drawing is the default output";

    const std::vector<std::string> symbol = lines(matrix.out);
    // Two light modules on each side add four to the width and the height.
    const std::size_t bordered = symbol.size() + 4;
    // All light at first. The symbol is then laid in at row 2, column 2, which leaves the quiet
    // border around it. For 21 modules this gives 25 rows, an odd number, so a 26th row of dark
    // cells is added below.
    std::vector<std::string> expected(bordered, std::string(bordered, '0'));
    for (std::size_t y = 0; y < symbol.size(); ++y) expected[y + 2].replace(2, symbol[y].size(), symbol[y]);
    // An odd number of rows leaves the last line's lower half blank, which reads as dark.
    if (bordered % 2 == 1) expected.push_back(std::string(bordered, '1'));
    EXPECT_EQ(rowsFromTerminal(drawn.out), expected);
}

TEST(Picture, PngDecodesToTheText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.png");
    const Outcome run = runProgram({"-o", path, kWorld});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "") << "-o alone prints nothing";
    const QByteArray bytes = readFile(path);
    // Checks the eight signature bytes of a PNG file, so a different format under a .png name
    // would not pass.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    const QImage image = QImage::fromData(bytes, "PNG");
    // No -s was given, so 250 is the default size of a picture.
    ASSERT_EQ(image.size(), QSize(250, 250));
    EXPECT_EQ(decodeImage(image), kWorld.toStdString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.png"}) << "no temporary file left";
}

TEST(Picture, JpegDecodesToTheText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.jpeg");
    // The odd size shows that the picture gets exactly the side asked for even when whole modules
    // do not fill it evenly.
    const Outcome run = runProgram({"-s", "333", "-l", "H", "-o", path, "jpeg text"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QByteArray bytes = readFile(path);
    // The first three bytes of a JPEG stream, checked on the file itself rather than trusting its
    // name.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3)));
    const QImage image = QImage::fromData(bytes, "JPEG");
    ASSERT_EQ(image.size(), QSize(333, 333));
    EXPECT_EQ(decodeImage(image), "jpeg text");
}

// Reads four bytes at the given offset with the lowest byte first. The loop runs from the highest
// byte down: 2C 01 00 00 becomes 0x12C, which is 300. The caller must have checked that at + 4
// bytes exist.
std::uint32_t little32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    // The cast to an unsigned byte matters, since a char of 0x80 or above could be negative and
    // would set all the higher bits.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Checks the header fields byte by byte first and then the pixels through Qt, so a wrong header
// and a wrong painting can be told apart.
TEST(Picture, BmpIsTheEncodersBitmapInTheGivenColours) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.bmp");
    const Outcome run = runProgram({"-s", "300", "--fg", "102030", "--bg", "F0E0D0", "-o", path, "colours"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QByteArray bytes = readFile(path);
    // The headers take 54 bytes, and the reads at offsets up to 28 below depend on their being
    // there.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(little32(bytes, 18), 300u);  // width
    EXPECT_EQ(little32(bytes, 22), 300u);  // height, bottom-up
    // The header's bits per pixel: three colour bytes a pixel and no palette.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[28]), 24);
    // stride 900 bytes, no padding needed.
    EXPECT_EQ(bytes.size(), 54 + 900 * 300);

    const QImage image = QImage::fromData(bytes, "BMP");
    ASSERT_FALSE(image.isNull());
    // Version 1 at 300 pixels: 25 bordered modules of 12 pixels, symbol from pixel 24.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0xF0, 0xE0, 0xD0)) << "background";
    // The two border modules of 12 pixels end at pixel 23, so pixel 24 is the first one of the
    // symbol and shows the foreground colour.
    EXPECT_EQ(image.pixelColor(24, 24), QColor(0x10, 0x20, 0x30)) << "top-left finder corner";
    EXPECT_EQ(decodeImage(image), "colours");
}

// Both pictures are white on white, so any difference in tone inside the gradient picture comes
// from the gradient alone.
TEST(Picture, GradientDarkensTheDarkModulesDownwards) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.bmp");
    const QString gradient = dir.filePath("gradient.bmp");
    ASSERT_EQ(runProgram({"--fg", "FFFFFF", "--bg", "FFFFFF", "-s", "250", "-o", plain, "g"}).exitCode, 0);
    ASSERT_EQ(runProgram({"--gradient", "--fg", "FFFFFF", "--bg", "FFFFFF", "-s", "250", "-o", gradient, "g"}).exitCode,
              0);
    const QImage image = QImage(gradient);
    // Version 1 at 250 pixels: modules of 10 pixels from pixel 20; the finder's top-left
    // corner and the bottom-left finder's lower corner are dark.
    const QColor top = image.pixelColor(20, 20);
    // The symbol's last pixel row is 20 + 21 * 10 - 1 = 229, the bottom edge of the lower left
    // finder pattern.
    const QColor bottom = image.pixelColor(20, 229);
    EXPECT_LT(bottom.blue(), top.blue());
    EXPECT_LT(bottom.green(), top.green());
    EXPECT_EQ(QImage(plain).pixelColor(20, 229), QColor(Qt::white)) << "without gradient the symbol is invisible";
}

// Exit status 2 is kept for wrong usage, with nothing on standard output and a single line on
// standard error, so scripts can tell it from a failed run, which exits 1.
TEST(ExitStatus, UsageErrorsExitTwoWithOneLine) {
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray input;
    } cases[] = {
        {"unknown option", {"--frobnicate", "t"}, {}},
        {"bad level", {"-l", "Z", "t"}, {}},
        {"bad colour", {"--fg", "red", "t"}, {}},
        {"missing text", {"--matrix"}, {}},
        {"size below 1", {"-s", "0", "t"}, {}},
        {"size above 10000", {"-s", "10001", "t"}, {}},
        {"unknown extension", {"-o", "x.tiff", "t"}, {}},
        // QProcess passes arguments as UTF-8, so the invalid bytes come through standard input.
        {"invalid UTF-8", {"--matrix", "-"}, QByteArray("ab\xff\xfe\n")},
    };
    // The trace adds the case's name to any failure inside the loop, since the cases share the
    // same checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runProgram(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
    }
}

TEST(ExitStatus, TextTooLongIsAModuleFaultWithItsReport) {
    // 2953 bytes is the most that version 40-L holds; --verbose shows the module's report.
    const Outcome run = runProgram({"--verbose", "--matrix", QString(3000, 'a')});
    // Text that is too long is well-formed usage, so the status is 1 and not 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The report's labels are in Chinese, and the test looks for two of them as sent to standard
    // error.
    EXPECT_NE(run.err.find("异常来源：["), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("方法名称："), std::string::npos) << run.err;
}

TEST(ExitStatus, UnwritableOutputExitsOneAndLeavesNothing) {
    QTemporaryDir dir;
    // The parent of the target is a regular file, so nothing can be created there.
    const QString blocker = dir.filePath("file");
    {
        // The inner block closes the file before the program runs.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const char* name : {"x.png", "x.bmp", "x.jpg"}) {
        const Outcome run = runProgram({"-o", blocker + "/" + name, "t"});
        EXPECT_EQ(run.exitCode, 1) << name;
        // Even a failure in the file system is reported on one line, without further output around
        // it.
        EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
    }
    // Hidden entries are listed as well, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"file"});
}

TEST(ExitStatus, FailedWriteKeepsAnExistingTarget) {
    QTemporaryDir dir;
    // The target is a directory: it cannot be replaced and must survive untouched.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.png"));
    const Outcome run = runProgram({"-o", dir.filePath("taken.png"), "t"});
    EXPECT_EQ(run.exitCode, 1);
    // A program that removed the target before renaming its new file over it would fail here.
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.png")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"taken.png"});
}

// Sends several endings through the real program and reads the symbol back, so the trimming is
// proved on the encoded text: "two\n\n" must decode to "two\n".
TEST(StandardInput, DashReadsTheTextAndDropsOneNewline) {
    const struct {
        QByteArray input;
        std::string text;
    } cases[] = {{"from stdin\n", "from stdin"}, {"two\n\n", "two\n"}, {"crlf\r\n", "crlf"}, {"none", "none"}};
    for (const auto& c : cases) {
        const Outcome run = runProgram({"--matrix", "-"}, c.input);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(decodeRows(lines(run.out)), c.text);
    }
}

TEST(Arguments, TextStartingWithDashAfterDoubleDash) {
    const Outcome run = runProgram({"--matrix", "--", "-v"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(decodeRows(lines(run.out)), "-v");
    // The same text without the double dash is refused, which shows that the first run passed
    // because of the "--".
    EXPECT_EQ(runProgram({"--matrix", "-v"}).exitCode, 2) << "without -- it is an unknown option";
}

TEST(Arguments, HelpAndVersionExitZero) {
    const Outcome help = runProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // output begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: lumetta-qr", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("newline"), std::string::npos) << "stdin handling is documented";
    const Outcome version = runProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("lumetta-qr ", 0), 0u) << version.out;
}

}  // namespace

namespace {

// Lists a folder completely and in name order. The System flag is needed for FIFOs and device
// nodes, which Qt leaves out otherwise, and Hidden shows leftovers with a leading dot.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

TEST(Picture, LargestPngAndJpegDecode) {
    QTemporaryDir dir;
    for (const char* name : {"x.png", "x.jpg"}) {
        const Outcome run = runProgram({"-s", "10000", "-o", dir.filePath(name), "hello"});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
        // The full-size picture goes through readLargeImage, because a plain QImage load is
        // subject to the memory limit.
        const QImage image = readLargeImage(dir.filePath(name));
        EXPECT_EQ(decodeImage(image), "hello") << name;
    }
}

// SVG rendered by librsvg: plain colours match the bitmap pixel for pixel; a gradient
// stays within a step of the painted one.
TEST(Picture, SvgRendersLikeTheBitmap) {
    QTemporaryDir dir;
    for (const QStringList& colours : {QStringList{"--fg", "102030", "--bg", "F0E0D0"},
                                       QStringList{"--gradient", "--fg", "3060A0", "--bg", "FFFFFF"}}) {
        SCOPED_TRACE(colours.join(' ').toStdString());
        // The options both formats share, so the SVG and the bitmap differ in nothing but the
        // extension of the output.
        const QStringList common = colours + QStringList{"-s", "250", "-l", "Q"};
        ASSERT_EQ(runProgram(common + QStringList{"-o", dir.filePath("v.svg"), kWorld}).exitCode, 0);
        ASSERT_EQ(runProgram(common + QStringList{"-o", dir.filePath("v.bmp"), kWorld}).exitCode, 0);
        // The command goes through a shell, so both paths are quoted. The test needs rsvg-convert
        // to be found by that shell, and a missing tool fails the ASSERT below.
        const std::string command = "rsvg-convert -o '" + dir.filePath("v.png").toStdString() + "' '" +
                                    dir.filePath("v.svg").toStdString() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Both pictures are brought to the same pixel format, so the channels can be compared
        // directly whatever format each file was loaded in.
        const QImage rendered = QImage(dir.filePath("v.png")).convertToFormat(QImage::Format_RGB32);
        const QImage painted = QImage(dir.filePath("v.bmp")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.size(), painted.size());
        // Keeps the largest difference of any one channel at any pixel, so a single stray pixel is
        // enough to fail and cannot vanish in an average.
        int worst = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 250; ++x) {
                const QRgb a = rendered.pixel(x, y), b = painted.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        // Plain colours must agree exactly, and the gradient may differ by up to 2 of 255 in a
        // channel, as the two painters round its steps differently.
        EXPECT_LE(worst, colours.contains("--gradient") ? 2 : 0);
        EXPECT_EQ(decodeImage(rendered), kWorld.toStdString());
    }
}

// A write that fails part way (file-size limit, full disk) exits 1 with the system's
// reason, keeps the older file and leaves no temporary file.
TEST(SafeSaving, FailedWriteKeepsTheOlderFile) {
    QTemporaryDir dir;
    const QString keep = dir.filePath("keep.png");
    // bash counts ulimit -f in units of 1024 bytes. Passing the limit raises SIGXFSZ, which by
    // default ends the process, and a signal ignored with trap stays ignored across exec. In both
    // cases the program has to live on, see the failed write and exit 1 with the reason.
    const struct {
        const char* name;
        QString script;
        const char* reason;
    } cases[] = {
        // A long text, so that even the palette PNG (about 3 kB here) passes the 1 kB limit.
        {"file size limit, signal ignored",
         "trap '' XFSZ; ulimit -f 1; exec PROGRAM -s 2000 -o keep.png $(printf 'x%.0s' {1..1000})", "File too large"},
        {"file size limit, default signal", "ulimit -f 1; exec PROGRAM -s 2000 -o keep.png $(printf 'x%.0s' {1..1000})",
         "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Writes the older file afresh for each case; leaving the block closes it, so its
            // content is on disk before the program starts.
            QFile file(keep);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("ORIGINAL\n");
        }
        // Changes into the folder first, because the scripts name keep.png without a path.
        const Outcome run = runShell("cd '" + dir.path() + "' && " + c.script);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(readFile(keep), "ORIGINAL\n");
        // Nothing but the old file may remain, so a partly written temporary file has to be
        // removed on failure too.
        EXPECT_EQ(entries(dir.path()), QStringList{"keep.png"});
    }
}

// On Linux each write to /dev/full fails with "no space left". The output is short enough to sit
// in a buffer, so the program has to check the final flush and not just the single writes.
TEST(SafeSaving, StandardOutputOnAFullDeviceExitsOne) {
    const Outcome run = runShell("exec PROGRAM --matrix hi > /dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
}

// Standard output whose reader has gone (`| head -1`), with SIGPIPE at its default action
// as a shell gives it: the program ends quietly with the status of that signal, the
// picture written before complete.
TEST(SafeSaving, StandardOutputWithoutAReaderEndsQuietly) {
    QTemporaryDir dir;
    QProcess process;
    process.setChildProcessModifier([] { ::signal(SIGPIPE, SIG_DFL); });
    process.start(QStringLiteral("/bin/bash"),
                  {"-c", "{ sleep 0.3; '" LUMETTA_QR_PROGRAM "' -o '" + dir.filePath("x.png") +
                             "' --matrix hello; echo $? >&2; } | true"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.readAllStandardError().toStdString(), "141\n");
    EXPECT_EQ(decodeImage(QImage(dir.filePath("x.png"))), "hello");
    EXPECT_EQ(entries(dir.path()), QStringList{"x.png"});
}

// Only a regular file (or a link to one) is replaced: a FIFO or a device stays as it is.
// Every target lives in the test's folder, never a link to a system device, so a faulty
// program cannot replace anything outside it.
TEST(SafeSaving, TargetsThatAreNotRegularFilesAreRefused) {
    QTemporaryDir dir;
    // Opening a FIFO for writing blocks until a reader comes, and none does here. The program must
    // therefore refuse it before opening, or the run would end in the time limit.
    ASSERT_EQ(::mkfifo(dir.filePath("fifo.png").toLocal8Bit().constData(), 0644), 0);
    // The link's target is relative, so it points to the FIFO beside it in the test's folder.
    ASSERT_TRUE(QFile::link("fifo.png", dir.filePath("link.png")));
    QStringList targets{"fifo.png", "link.png"};
    // A device node of our own where the system allows creating one (root outside containers).
    if (::mknod(dir.filePath("node.bmp").toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets << "node.bmp";
    // Taken after all targets exist, so the comparison at the end shows both lost targets and new
    // leftovers.
    const QStringList before = entries(dir.path());
    for (const QString& name : targets) {
        const Outcome run = runProgram({"-o", dir.filePath(name), "t"});
        EXPECT_EQ(run.exitCode, 1) << name.toStdString();
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
        // isFile follows links, so a link whose target had been turned into a regular file would
        // be noticed as well.
        EXPECT_FALSE(QFileInfo(dir.filePath(name)).isFile()) << name.toStdString() << " was replaced";
    }
    EXPECT_EQ(entries(dir.path()), before);
}

// The user the tests drop to in a child when they run as root (as in CI).
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs the program as a user without privileges: as nobody, in a child that drops to it,
// when the tests run as root; as the tests' own user otherwise.
Outcome runUnprivileged(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    if (::geteuid() == 0)
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
        });
    process.start(QStringLiteral(LUMETTA_QR_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_NE(process.exitCode(), 126) << "the child could not become nobody";
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// A file or folder made by the tests, handed to the user runUnprivileged runs as.
void placeForUnprivileged(const QString& path, const QByteArray& content, mode_t mode) {
    if (!content.isNull()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QByteArray local = path.toLocal8Bit();
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(local.constData(), kNobody, kNoGroup), 0);
    }
    ASSERT_EQ(::chmod(local.constData(), mode), 0);
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A file the user could not write is refused, as the shell's > and cp refuse it, and kept;
// --force replaces it and keeps its mode. A batch keeps what --force always meant.
TEST(SafeSaving, FileTheUserCannotWriteIsRefusedUnlessForced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    placeForUnprivileged(dir.path(), {}, 0755);
    const QString readOnly = dir.filePath("ro.png");
    placeForUnprivileged(readOnly, "OLD", 0444);
    const Outcome refused = runUnprivileged({"-o", readOnly, "new"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "lumetta-qr: cannot write '" + readOnly.toStdString() + "': Permission denied\n");
    EXPECT_EQ(readFile(readOnly), "OLD");
    EXPECT_EQ(entries(dir.path()), QStringList{"ro.png"});
    const Outcome forced = runUnprivileged({"-o", readOnly, "--force", "new"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(decodeImage(QImage(readOnly)), "new");
    EXPECT_EQ(modeOf(readOnly), 0444u);

    const QString out = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    placeForUnprivileged(out, {}, 0755);
    placeForUnprivileged(out + "/a.png", "OLD", 0444);
    const Outcome kept = runUnprivileged({"--batch", "-", "--outdir", out}, "a\tnew\n");
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_NE(kept.err.find("it exists"), std::string::npos) << kept.err;
    const Outcome replaced = runUnprivileged({"--batch", "-", "--outdir", out, "--force"}, "a\tnew\n");
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(decodeImage(QImage(out + "/a.png")), "new");
    EXPECT_EQ(modeOf(out + "/a.png"), 0444u);
}

// Root replacing another user's private file leaves it that user's, with its group and
// mode, as cp writing into it does: the owner can still read it.
TEST(SafeSaving, RootReplacingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can write another user's private file";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString single = dir.filePath("theirs.png");
    const QString inBatch = dir.filePath("out/theirs.png");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
    placeForUnprivileged(single, "OLD", 0600);
    placeForUnprivileged(inBatch, "OLD", 0600);
    const Outcome written = runProgram({"-o", single, "new"});
    EXPECT_EQ(written.exitCode, 0) << written.err;
    const Outcome forced = runProgram({"--batch", "-", "--outdir", dir.filePath("out"), "--force"}, "theirs\tnew\n");
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    for (const QString& path : {single, inBatch}) {
        SCOPED_TRACE(path.toStdString());
        struct stat status {};
        ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &status), 0);
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kNoGroup);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_EQ(decodeImage(QImage(path)), "new");
    }
}

TEST(StandardInput, ReadErrorsExitOneWithTheReason) {
    // The first redirection opens a directory, which can be opened but not read; the second closes
    // descriptor 0 altogether. Both must be told from an empty input, which would be a valid end
    // of file.
    const struct {
        const char* redirection;
        const char* reason;
    } cases[] = {{"< /tmp", "Is a directory"}, {"<&-", "Bad file descriptor"}};
    for (const auto& c : cases) {
        const Outcome run = runShell(QString("exec PROGRAM --matrix - ") + c.redirection);
        EXPECT_EQ(run.exitCode, 1) << c.redirection;
        EXPECT_EQ(run.out, "") << c.redirection;
        // Compared as a whole, so the program's prefix, the system's reason and the single newline
        // are all fixed.
        EXPECT_EQ(run.err, std::string("lumetta-qr: cannot read standard input: ") + c.reason + "\n");
    }
}

// The byte mode carries the text's UTF-8 as it is, so every Unicode character encodes,
// also the few private-use characters glibc's GB18030 has no form for, and one beyond
// the Basic Multilingual Plane: printed and written, each reads back to the text.
TEST(ExitStatus, EveryUnicodeCharacterEncodes) {
    QTemporaryDir dir;
    for (const char* utf8 : {"ok \uE78D and \uE816", "\U0001F600 \uE78D"}) {
        const QString text = QString::fromUtf8(utf8);
        const Outcome printed = runProgram({"--matrix", text});
        EXPECT_EQ(printed.exitCode, 0) << printed.err;
        EXPECT_EQ(printed.err, "");
        EXPECT_EQ(decodeRows(lines(printed.out)), text.toStdString());
        const QString path = dir.filePath("t.png");
        const Outcome written = runProgram({"-o", path, text});
        ASSERT_EQ(written.exitCode, 0) << written.err;
        EXPECT_EQ(decodeImage(QImage(path)), text.toStdString());
    }
}

TEST(ExitStatus, TextTooLongAddsAPlainLineWithTheCapacity) {
    // 3000 bytes exceed the limit of both levels, so each case fails the same way and differs only
    // in the capacity it names.
    const struct {
        const char* level;
        int capacity;
    } cases[] = {{"L", 2953}, {"H", 1273}};
    for (const auto& c : cases) {
        const Outcome run = runProgram({"--verbose", "-l", c.level, "--matrix", QString(3000, 'a')});
        EXPECT_EQ(run.exitCode, 1);
        const std::vector<std::string> said = lines(run.err);
        // Three lines of the module's report and then the plain one. The ASSERT protects the
        // indexes 2 and 3 below.
        ASSERT_EQ(said.size(), 4u) << run.err;
        EXPECT_EQ(said[2], "异常信息：") << "the module's report keeps its empty reason";
        EXPECT_EQ(said[3], std::string("lumetta-qr: the text is too long for a QR code at level ") + c.level +
                               ": version 40 holds at most " + std::to_string(c.capacity) + " bytes");
    }
}

// Byte mode carries UTF-8, three bytes a Chinese character: 984 of them (2952 bytes) are
// the most level L holds and 777 the most at M; one more is the level's capacity line.
TEST(ExitStatus, ChineseTextAtTheLimitFitsAndOneMoreIsTooLong) {
    const struct {
        const char* level;
        int longest;
        int capacity;
    } cases[] = {{"L", 984, 2953}, {"M", 777, 2331}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QString longest(c.longest, QChar(0x4E2D));
        const Outcome fits = runProgram({"-l", c.level, "--matrix", longest});
        ASSERT_EQ(fits.exitCode, 0) << fits.err;
        EXPECT_EQ(decodeRows(lines(fits.out)), longest.toStdString());
        const Outcome over = runProgram({"-l", c.level, "--matrix", longest + QChar(0x4E2D)});
        EXPECT_EQ(over.exitCode, 1);
        EXPECT_EQ(over.out, "");
        EXPECT_EQ(over.err, std::string("lumetta-qr: the text is too long for a QR code at level ") + c.level +
                                ": version 40 holds at most " + std::to_string(c.capacity) + " bytes\n");
    }
}

TEST(ExitStatus, UsageErrorsShowControlCharactersEscaped) {
    const Outcome run = runProgram({"-l", QString::fromUtf8("x\n\x1b[31m\t\u0085y"), "t"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "lumetta-qr: invalid level 'x\\n\\x1b[31m\\t\\u0085y' for -l (expected L, M, Q or H) (see --help)\n");
    // Bidirectional and format characters too: "x.png\u202Egnp" must not read as "x.pngpng".
    const Outcome bidi = runProgram({"-o", QString::fromUtf8("x\u2067.png\u202Egnp\u200B"), "t"});
    EXPECT_EQ(bidi.exitCode, 2);
    EXPECT_NE(bidi.err.find("'x\\u2067.png\\u202egnp\\u200b'"), std::string::npos) << bidi.err;
    EXPECT_EQ(bidi.err.find("\u202E"), std::string::npos) << bidi.err;
}

}  // namespace

namespace {

// Runs a batch of input lines into a fresh folder of dir; returns the outcome.
Outcome runBatchOn(const QTemporaryDir& dir, const QByteArray& input, const QStringList& extra = {}) {
    // The folder is only named here and not created; the tests that start from an empty directory
    // rely on the program to make it.
    const QString folder = dir.filePath("out");
    QStringList arguments{"--batch", "-", "--outdir", folder};
    // Extra options go last, so a test can add --force or --check to the same basic command.
    arguments += extra;
    return runProgram(arguments, input);
}

std::string decodeFile(const QString& path) { return decodeImage(QImage(path)); }

}  // namespace

// One batch mixes good and bad lines to show that a bad line does not stop the rest. The twelve
// lines hold eleven codes, as the blank one is not counted, and three of them can be written.
TEST(Batch, GoodLinesAreWrittenAndBadOnesReportedWithTheirNumbers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Line: 1 named, 2 numbered, 3 blank, 4 escapes upwards, 5 absolute path, 6 dot-dot,
    // 7 duplicate of 1, 8 control character in the name, 9 invalid UTF-8, 10 too long,
    // 11 empty name, 12 a Chinese name and text.
    const QByteArray input = QByteArray("alpha\tfirst text\n") + "second text\n" + "\n" + "../escape\tx\n" +
                             "/tmp/abs\tx\n" + "..\tx\n" + "alpha\tagain\n" + "bell\x07\tx\n" + "bad\t\xff\xfe\n" +
                             "long\t" + QByteArray(3000, 'a') + "\n" + "\tno name\n" + kWorld.toUtf8() + "\t" +
                             kWorld.toUtf8() + "\n";
    const Outcome run = runBatchOn(dir, input);
    // Any line that fails makes the whole run exit 1, even though the good ones are written.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const struct {
        int line;
        const char* reason;
    } expected[] = {
        {4, "holds '/'"},         {5, "holds '/'"},       {6, "is not a file name"}, {7, "already used on line 1"},
        {8, "control character"}, {9, "not valid UTF-8"}, {10, "too long"},          {11, "empty name"},
    };
    for (const auto& e : expected) {
        const std::string prefix = "line " + std::to_string(e.line) + ": ";
        const auto at = run.err.find(prefix);
        ASSERT_NE(at, std::string::npos) << "no report for line " << e.line << " in:\n" << run.err;
        // Cuts out the one line of the report, so a reason printed for a different input line
        // cannot satisfy the check.
        const std::string reported = run.err.substr(at, run.err.find('\n', at) - at);
        EXPECT_NE(reported.find(e.reason), std::string::npos) << reported;
    }
    EXPECT_NE(run.err.find("3 of 11 codes written"), std::string::npos) << run.err;
    // The second line is named by its number padded to the width of the last (12).
    const QString out = dir.filePath("out");
    // Qt's default order ignores case, which puts alpha before Hello. The full list also proves
    // that no rejected line left a file.
    EXPECT_EQ(entries(out), (QStringList{"02.png", "alpha.png", kWorld + ".png"}));
    EXPECT_EQ(decodeFile(out + "/alpha.png"), "first text");
    EXPECT_EQ(decodeFile(out + "/02.png"), "second text");
    EXPECT_EQ(decodeFile(out + "/" + kWorld + ".png"), kWorld.toStdString());
    // Nothing landed beside the output folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"out"});
}

// A name may hold bidirectional and format characters (the file is written under it), but
// every message shows them escaped: "a\u202Egnp.exe" never reads as "aexe.png".
TEST(Batch, BidirectionalAndFormatCharactersInNamesAreEscapedInMessages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QString::fromUtf8("a\u202Egnp.exe\u2066\u200F").toUtf8();
    const Outcome run = runBatchOn(dir, name + "\tone\n" + name + "\ttwo\n");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("line 2: name 'a\\u202egnp.exe\\u2066\\u200f' already used on line 1"), std::string::npos)
        << run.err;
    for (const char* raw : {"\u202E", "\u2066", "\u200F"}) EXPECT_EQ(run.err.find(raw), std::string::npos) << run.err;
    EXPECT_EQ(decodeFile(dir.filePath("out/") + QString::fromUtf8(name) + ".png"), "one");
    // A file that exists is named the same way.
    const Outcome again = runBatchOn(dir, name + "\tthree\n");
    EXPECT_NE(again.err.find("'a\\u202egnp.exe\\u2066\\u200f.png'"), std::string::npos) << again.err;
    EXPECT_EQ(again.err.find("\u202E"), std::string::npos) << again.err;
}

// A stream is written as it arrives: each line's picture exists before the next line is
// sent. One that ends gets the summary; one that never ends (tail -f) is stopped by a
// signal with every picture complete.
TEST(Batch, LinesFromAStreamAreWrittenAsTheyArrive) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "never closed");
        const QString out = dir.filePath(closed ? "closed" : "open");
        QProcess process;
        process.start(QStringLiteral(LUMETTA_QR_PROGRAM), {"--batch", "-", "--outdir", out});
        ASSERT_TRUE(process.waitForStarted());
        const struct {
            const char* line;
            const char* file;
            const char* text;
        } sent[] = {
            {"s1\tfirst\n", "s1.png", "first"}, {"s2\tsecond\n", "s2.png", "second"}, {"third\n", "3.png", "third"}};
        for (const auto& s : sent) {
            process.write(s.line);
            ASSERT_TRUE(process.waitForBytesWritten(5000));
            bool appeared = false;
            for (int wait = 0; wait < 1000 && !appeared; ++wait) {
                appeared = QFileInfo::exists(out + "/" + s.file);
                if (!appeared) QThread::msleep(10);
            }
            ASSERT_TRUE(appeared) << s.file << " not written within 10 s of its line";
        }
        if (closed)
            process.closeWriteChannel();
        else
            ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGTERM), 0);
        ASSERT_TRUE(process.waitForFinished(20000));
        const std::string err = process.readAllStandardError().toStdString();
        if (closed) {
            EXPECT_EQ(process.exitCode(), 0) << err;
            EXPECT_NE(err.find("3 of 3 codes written"), std::string::npos) << err;
        } else {
            EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << err;
            EXPECT_NE(err.find("interrupted: 3 codes written"), std::string::npos) << err;
        }
        for (const auto& s : sent) EXPECT_EQ(decodeFile(out + "/" + s.file), s.text);
    }
}

TEST(Batch, ExistingFilesAreKeptUnlessForced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first run creates the folder and a.png, which the next two runs then meet.
    ASSERT_EQ(runBatchOn(dir, "a\tfirst\n").exitCode, 0);
    const QString file = dir.filePath("out/a.png");
    // One name exists and the other is new: the first line is refused, the second must still be
    // written.
    const Outcome kept = runBatchOn(dir, "a\tsecond\nb\tthird\n");
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_NE(kept.err.find("line 1: cannot write"), std::string::npos) << kept.err;
    EXPECT_NE(kept.err.find("it exists"), std::string::npos) << kept.err;
    // Decoding the picture proves that its content is the old one, which the mere existence of the
    // file would not.
    EXPECT_EQ(decodeFile(file), "first");
    EXPECT_EQ(decodeFile(dir.filePath("out/b.png")), "third");
    const Outcome forced = runBatchOn(dir, "a\tsecond\n", {"--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(decodeFile(file), "second");
}

TEST(Batch, ALinkInTheFolderIsNeverFollowedOutOfIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is made in advance so that the link can be waiting in it when the batch starts.
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    QFile outside(dir.filePath("outside.png"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("keep");
    outside.close();
    ASSERT_TRUE(QFile::link(dir.filePath("outside.png"), dir.filePath("out/x.png")));
    // --force is given on purpose. Without it the name would be refused because it exists, and the
    // link itself would not be put to the test.
    const Outcome run = runBatchOn(dir, "x\tvia link\n", {"--force"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The file behind the link must keep its bytes, whatever the program does about the link's own
    // name.
    EXPECT_EQ(readFile(dir.filePath("outside.png")), QByteArray("keep"));
}

TEST(Batch, FileInputFormatsAndOptionsApplyToEveryLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile list(dir.filePath("list.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Windows line endings: if the carriage return stayed, the second code would decode to "two\r"
    // and the comparison below would fail.
    list.write("one\r\ntwo\r\n");
    list.close();
    for (const char* format : {"png", "jpg", "bmp", "svg"}) {
        const QString out = dir.filePath(QString("out-") + format);
        const Outcome run = runProgram(
            {"--batch", list.fileName(), "--outdir", out, "--format", format, "-l", "H", "-s", "300", "--check"});
        ASSERT_EQ(run.exitCode, 0) << format << ": " << run.err;
        const QString ext = QString(".") + format;
        // With two lines the numbers are one digit wide, so the names are 1 and 2 without a
        // leading zero.
        EXPECT_EQ(entries(out), (QStringList{"1" + ext, "2" + ext})) << format;
        if (QString(format) == "svg") continue;  // Qt here may lack the SVG reader
        const QImage image(out + "/2" + ext);
        EXPECT_EQ(image.width(), 300) << format;
        EXPECT_EQ(decodeImage(image), "two") << format;
    }
}

TEST(Batch, UsageErrors) {
    // In order: no output folder, a text beside the batch, a single output file beside the batch,
    // a folder without a batch, and an unknown format.
    for (const QStringList& arguments :
         {QStringList{"--batch", "-"}, QStringList{"--batch", "-", "--outdir", "d", "text"},
          QStringList{"--batch", "-", "--outdir", "d", "-o", "x.png"}, QStringList{"--outdir", "d", "text"},
          QStringList{"--batch", "-", "--outdir", "d", "--format", "gif"}}) {
        const Outcome run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString() << ": " << run.err;
    }
}

// Separates three results: a readable picture exits 0 in silence, a fragile one exits 0 with a
// warning, and an unreadable one exits 3, which differs from failed runs and from wrong usage.
TEST(Check, ExitsThreeWhenThePictureCannotReadAndZeroWhenItCan) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;  // expected on standard error; empty: nothing
    } cases[] = {
        {{"-o", dir.filePath("good.png"), "--check", "hello"}, 0, ""},
        {{"-o", dir.filePath("good.jpg"), "--check", "hello"}, 0, ""},
        {{"-o", dir.filePath("good.svg"), "--check", "--gradient", "--fg", "3060A0", "hello"}, 0, ""},
        {{"--matrix", "--check", "hello"}, 0, ""},
        {{"-o", dir.filePath("same.png"), "--check", "--fg", "FFFFFF", "hello"}, 3, "check failed: Unreadable"},
        {{"-o", dir.filePath("same.bmp"), "--check", "--fg", "808080", "--bg", "808080", "hello"},
         3,
         "check failed: Unreadable"},
        {{"-o", dir.filePath("tiny.png"), "--check", "-s", "30", "hello"}, 0, "warning: Fragile"},
    };
    for (const auto& c : cases) {
        const Outcome run = runProgram(c.arguments);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        // An empty message means that standard error must be empty; searching for an empty string
        // would match any output and prove nothing.
        if (*c.message == '\0') {
            EXPECT_EQ(run.err, "") << label;
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << label << ": " << run.err;
            // Whatever the check has to say is expected on a single line.
            EXPECT_EQ(lines(run.err).size(), 1u) << label << ": " << run.err;
        }
    }
}

// A picture that is not good names a change that was tried and read good; --fix writes
// the picture with it, says what changed, and the picture then reads.
// A picture asked smaller than its symbol and margin would be a crop that no reader reads:
// it is a usage error naming the smallest size for the text, with or without --check,
// and nothing is written. That size itself is written and reads.
TEST(ExitStatus, SizeBelowTheSymbolIsAUsageErrorNamingTheSmallest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("c.png");
    const QString longText(2900, 'a');  // version 40 at L: 177 modules
    const struct {
        QStringList arguments;
        const char* smallest;
    } cases[] = {
        {{"-s", "100", longText}, "181"},
        {{"-s", "180", longText}, "181"},
        {{"-s", "2", "--check", "hi"}, "25"},
        {{"-s", "22", "--check", "--fix", "hello"}, "25"},
        {{"-s", "24", "-l", "H", "hi"}, "25"},
        {{"-s", "20", "--margin", "0", "hi"}, "21"},
        {{"-s", "28", "--margin", "4", "hi"}, "29"},
    };
    for (const auto& c : cases) {
        for (const char* extension : {".png", ".svg"}) {
            const QString target = dir.filePath(QStringLiteral("c") + extension);
            const QStringList arguments = QStringList{"-o", target} + c.arguments;
            const std::string label = arguments.join(' ').left(60).toStdString();
            const Outcome run = runProgram(arguments);
            EXPECT_EQ(run.exitCode, 2) << label << ": " << run.err;
            EXPECT_EQ(lines(run.err).size(), 1u) << label << ": " << run.err;
            EXPECT_NE(run.err.find(std::string("needs at least ") + c.smallest + " pixels"), std::string::npos)
                << label << ": " << run.err;
            EXPECT_FALSE(QFileInfo::exists(target)) << label;
            EXPECT_TRUE(isAscii(run.err)) << label << ": " << run.err;
        }
    }
    const Outcome smallest = runProgram({"-o", path, "-s", "181", longText});
    ASSERT_EQ(smallest.exitCode, 0) << smallest.err;
    const QImage image(path);
    EXPECT_EQ(image.width(), 181);
    EXPECT_EQ(decodeImage(image.scaled(724, 724)), longText.toStdString());
}

TEST(Check, FixWritesTheTriedRemedyAndSaysWhatChanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        QStringList options;
        const char* change;       // what "fixed:" names
        int side;                 // the side of the written picture
        bool unreadable = false;  // red rather than amber
    } cases[] = {
        // Modules of 1 px: a larger picture.
        {{"-s", "30"}, "-s ", 0},
        // Inverted colours: swapped back, so zxing (which tries no inversion) reads it.
        {{"--fg", "FFFFFF", "--bg", "000000"}, "--fg 000000 --bg FFFFFF", 250},
        // Styles: small dots made larger, a finder ring and centre that disagree made square
        // (at 10 px a module neither reader reads that finder in the picture itself).
        {{"--module-shape", "dot", "--module-scale", "55", "-s", "120"}, "--module-scale 80", 120},
        {{"--finder-shape", "circle", "--finder-center", "square"},
         "--finder-shape square --finder-center square",
         250,
         true},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("fix.png");
        QStringList arguments = c.options;
        arguments << "-o" << path << "--check"
                  << "hello";
        const Outcome checked = runProgram(arguments);
        const std::string label = arguments.join(' ').toStdString();
        EXPECT_EQ(checked.exitCode, c.unreadable ? 3 : 0) << label << ": " << checked.err;
        EXPECT_NE(checked.err.find(c.unreadable ? "check failed: Unreadable" : "warning: Fragile"), std::string::npos)
            << label << ": " << checked.err;
        EXPECT_NE(checked.err.find("; try: " + std::string(c.change)), std::string::npos)
            << label << ": " << checked.err;

        arguments << "--fix";
        const Outcome fixed = runProgram(arguments);
        EXPECT_EQ(fixed.exitCode, 0) << label << ": " << fixed.err;
        const std::vector<std::string> said = lines(fixed.err);
        // The warning with its remedy, then what changed; the repaired picture is good.
        ASSERT_EQ(said.size(), 2u) << label << ": " << fixed.err;
        EXPECT_NE(said[1].find("lumetta-qr: fixed: " + std::string(c.change)), std::string::npos) << said[1];
        const QImage image(path);
        if (c.side > 0) {
            EXPECT_EQ(image.width(), c.side) << label;
        }
        EXPECT_GT(image.width(), 30) << label;
        EXPECT_EQ(decodeImage(image), "hello") << label;
    }
    EXPECT_EQ(runProgram({"--fix", "-o", dir.filePath("x.png"), "hello"}).exitCode, 2);
    EXPECT_EQ(runProgram({"--fix", "--check", "hello"}).exitCode, 2);
}

// A line whose symbol does not fit the size is reported and not written, the other lines
// are; the summary counts what is on disk, with --check too.
TEST(Batch, LineSmallerThanItsSymbolIsReportedAndNotWritten) {
    for (const QStringList& extra : {QStringList{"-s", "100"}, QStringList{"-s", "100", "--check"}}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray input = "small\thi\nbig\t" + QByteArray(2900, 'a') + "\n";
        const Outcome run = runBatchOn(dir, input, extra);
        const std::string label = extra.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 1) << label << ": " << run.err;
        EXPECT_NE(run.err.find("line 2: size 100 is too small for this text"), std::string::npos)
            << label << ": " << run.err;
        EXPECT_NE(run.err.find("needs at least 181 pixels"), std::string::npos) << label << ": " << run.err;
        EXPECT_NE(run.err.find("lumetta-qr: 1 of 2 codes written"), std::string::npos) << label << ": " << run.err;
        EXPECT_EQ(entries(dir.filePath("out")), QStringList{"small.png"}) << label;
        EXPECT_EQ(decodeFile(dir.filePath("out/small.png")), "hi") << label;
    }
    // Too small for even a short text: nothing is written and the summary says so, in
    // English.
    QTemporaryDir dir;
    const Outcome run = runBatchOn(dir, "a\thi\n", {"-s", "2", "--check"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("line 1: size 2 is too small for this text"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("lumetta-qr: 0 of 1 codes written"), std::string::npos) << run.err;
    EXPECT_TRUE(isAscii(run.err)) << run.err;
    EXPECT_EQ(entries(dir.filePath("out")), QStringList{});
}

TEST(Check, BatchLineThatCannotReadExitsThree) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Outcome run = runBatchOn(dir, "a\tone\nb\ttwo\n", {"--check", "--fg", "FFFFFF"});
    // Unreadable pictures give a batch the same exit status 3 as a single picture.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("line 2: check failed: Unreadable"), std::string::npos) << run.err;
}

// --eci declares the bytes UTF-8; zbar, which guesses Shift JIS for undeclared bytes,
// then reads the Chinese right, in a single picture and in a batch.
#ifdef LUMETTA_ZBARIMG
namespace {
// Reads a picture with the zbarimg tool and returns its text. In raw mode the tool prints the data
// without the name of the code type, and the newline it adds at the end is taken off here.
std::string zbarRead(const QString& path) {
    QProcess process;
    process.start(QStringLiteral(LUMETTA_ZBARIMG), {"--raw", "-q", path});
    EXPECT_TRUE(process.waitForFinished(60000));
    std::string text = process.readAllStandardOutput().toStdString();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
}  // namespace

TEST(Eci, ZbarReadsTheChineseOnlyWithTheOption) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string hello = "Hello \xE4\xB8\x96\xE7\x95\x8C";  // Hello 世界
    const QString with = dir.filePath("with.png");
    const QString without = dir.filePath("without.png");
    // Two pictures of the same text that differ only in the option, so a difference in what zbar
    // reads comes from the option.
    ASSERT_EQ(runProgram({"--eci", "-o", with, QString::fromStdString(hello)}).exitCode, 0);
    ASSERT_EQ(runProgram({"-o", without, QString::fromStdString(hello)}).exitCode, 0);
    EXPECT_EQ(zbarRead(with), hello);
    EXPECT_EQ(decodeFile(with), hello);
    // Depends on how zbar guesses: if it read the undeclared bytes correctly, the comparison above
    // would no longer show that the option matters.
    EXPECT_NE(zbarRead(without), hello) << "this zbar reads undeclared UTF-8 right";

    // Without the option --check warns that some readers show it garbled, and --fix turns
    // the option on.
    const Outcome checked = runProgram({"--check", "-o", without, QString::fromStdString(hello)});
    // Text that some readers show garbled is a warning, so the exit status stays 0.
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_NE(checked.err.find("garbled"), std::string::npos) << checked.err;
    EXPECT_NE(checked.err.find("try: --eci"), std::string::npos) << checked.err;
    const Outcome fixed = runProgram({"--check", "--fix", "-o", without, QString::fromStdString(hello)});
    EXPECT_EQ(fixed.exitCode, 0) << fixed.err;
    EXPECT_NE(fixed.err.find("lumetta-qr: fixed: --eci"), std::string::npos) << fixed.err;
    // The same file was unreadable to zbar as Chinese before --fix wrote over it.
    EXPECT_EQ(zbarRead(without), hello);
    // The text read from standard input is the text of the repaired picture too.
    const QString piped = dir.filePath("piped.png");
    // Standard input can be read only once, so the program has to keep the text for the second
    // painting.
    const Outcome fromStdin = runProgram({"--check", "--fix", "-o", piped, "-"}, QByteArray::fromStdString(hello));
    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
    EXPECT_NE(fromStdin.err.find("lumetta-qr: fixed: --eci"), std::string::npos) << fromStdin.err;
    EXPECT_EQ(zbarRead(piped), hello);

    // The folder is new, the single line is named w, and no format is given, so the result is
    // out/w.png.
    const Outcome batch = runBatchOn(dir, QByteArray::fromStdString("w\t" + hello + "\n"), {"--eci", "--check"});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(zbarRead(dir.filePath("out/w.png")), hello);
}
#endif

// --margin N leaves N light modules on every side, in every picture format, and --check
// reads the picture with that border.
TEST(Picture, MarginIsTheQuietBorderInEveryFormat) {
    QTemporaryDir dir;
    // "A" is a version 1 symbol: 21 modules, so 29 with four on each side, 10 pixels each
    // at 290 pixels; with no border 210 pixels hold 21 modules of 10.
    for (const auto& [margin, size] : {std::pair{4, 290}, std::pair{0, 210}}) {
        // All four formats run at both margins, because the border has to come out the same
        // whichever of them writes the picture.
        for (const char* extension : {"png", "jpg", "bmp", "svg"}) {
            SCOPED_TRACE(std::to_string(margin) + extension);
            const QString path = dir.filePath(QStringLiteral("m%1.%2").arg(margin).arg(extension));
            const Outcome run = runProgram(
                {"--margin", QString::number(margin), "-s", QString::number(size), "--check", "-o", path, "A"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            QImage image;
            if (QString(extension) == "svg") {
                // The SVG is rendered to a second file beside it, so the checks below work on
                // pixels for this format as well.
                const std::string command =
                    "rsvg-convert -o '" + (path + ".png").toStdString() + "' '" + path.toStdString() + "'";
                ASSERT_EQ(std::system(command.c_str()), 0);
                image = QImage(path + ".png");
            } else {
                image = QImage(path);
            }
            image = image.convertToFormat(QImage::Format_Grayscale8);
            ASSERT_EQ(image.size(), QSize(size, size));
            // The first dark pixel from the top-left, scanning the first module row.
            int left = -1;
            // Walks the columns from the left, each from top to bottom, and both loops end once
            // left is set. The result is the column of the first dark pixel: 40 at a margin of 4
            // and 0 without a border.
            for (int x = 0; x < size && left < 0; ++x)
                for (int y = 0; y < size && left < 0; ++y)
                    if (qGray(image.pixel(x, y)) < 128) left = x;
            EXPECT_EQ(left, margin * 10);
            // Without a border the picture is not handed to zxing here; the exit status of --check
            // above already covers it.
            if (margin > 0) {
                EXPECT_EQ(decodeImage(image), "A");
            }
        }
    }
}

// --dpi records the resolution in PNG and JPEG files, read back by Qt's readers (pHYs,
// JFIF density): 300 dpi is 11811 dots per metre, so 354 pixels are placed at 30 mm.
TEST(Picture, DpiIsRecordedInPngAndJpeg) {
    QTemporaryDir dir;
    for (const char* name : {"d.png", "d.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        const Outcome run = runProgram({"--dpi", "300", "-s", "354", "-o", path, "Hello"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(path);
        // PNG and JPEG are read back in whole dots per metre: 300 / 0.0254 is 11811.02, which
        // rounds to 11811.
        EXPECT_EQ(image.dotsPerMeterX(), 11811);
        EXPECT_EQ(image.dotsPerMeterY(), 11811);
        // 354 pixels at 11.811 dots per millimetre are 29.97 mm, within the tolerance around 30.
        EXPECT_NEAR(image.width() / (image.dotsPerMeterX() / 1000.0), 30.0, 0.05);
        EXPECT_EQ(decodeImage(image), "Hello");
    }
    // Without --dpi nothing is recorded in the PNG (Qt then reports its default of 72 dpi).
    ASSERT_EQ(runProgram({"-o", dir.filePath("n.png"), "Hello"}).exitCode, 0);
    EXPECT_NE(QImage(dir.filePath("n.png")).dotsPerMeterX(), 11811);
}

// The check warns when the modules would print narrower than 0.25 mm at the resolution.
TEST(Picture, CheckWarnsOfModulesUnderAQuarterMillimetre) {
    QTemporaryDir dir;
    // 100 pixels for 25 modules: 4 pixels a module, 0.085 mm at 1200 dpi, 0.34 mm at 300.
    const Outcome small = runProgram({"--dpi", "1200", "-s", "100", "--check", "-o", dir.filePath("s.png"), "A"});
    EXPECT_EQ(small.exitCode, 0) << small.err;
    // 4 pixels * 25.4 / 1200 is 0.0847 mm, printed with two decimals.
    EXPECT_NE(small.err.find("0.08 mm"), std::string::npos) << small.err;
    EXPECT_NE(small.err.find("0.25 mm"), std::string::npos) << small.err;
    const Outcome fine = runProgram({"--dpi", "300", "-s", "100", "--check", "-o", dir.filePath("f.png"), "A"});
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    // At 300 dpi the same four pixels are about 0.34 mm wide, so the limit is not mentioned.
    EXPECT_EQ(fine.err.find("0.25 mm"), std::string::npos) << fine.err;
}

namespace {

// Hashes the file's bytes as they are on disk. A missing file hashes as empty data and so differs
// from the expected value.
std::string sha256Of(const QString& path) {
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex().toStdString();
}

// The pixels of a PNG or JPEG file as Qt's readers (libpng, libjpeg) decode them, as RGB.
QImage decodedPixels(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB888); }

// What a written picture shows, by its SHA-256. A PNG or JPEG file counts by its size and
// its decoded pixels, RGB row by row, so that a zlib or libjpeg update that packs the same
// picture into other bytes leaves it; a PNG adds its chunks other than the compressed data
// (the header with bit depth and colour type, the palette, the resolution), so that its
// layout stays pinned too. Any other file (BMP, SVG) counts by its bytes.
std::string pictureDigest(const QString& path) {
    const QByteArray bytes = readFile(path);
    const bool png = bytes.startsWith("\x89PNG\r\n\x1a\n");
    if (!png && !bytes.startsWith("\xff\xd8")) return sha256Of(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (png) {
        for (qsizetype at = 8; at + 12 <= bytes.size();) {
            const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + at);
            if (bytes.mid(at + 4, 4) != "IDAT") hash.addData(bytes.mid(at, 12 + length));
            at += 12 + length;
        }
    }
    const QImage image = decodedPixels(path);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    const quint32 size[2] = {qToLittleEndian(quint32(image.width())), qToLittleEndian(quint32(image.height()))};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
    for (int y = 0; y < image.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype{3} * image.width()));
    return hash.result().toHex().toStdString();
}

}  // namespace

// Every kind of picture, single and batch, pinned by its digest (pictureDigest: the bytes
// of BMP and SVG files, the decoded pixels and layout of PNG and JPEG files, as the program
// wrote them before its picture paths were merged into one), with what the program said
// and its exit status. A change to any painted pixel, format setting or message shows
// here. A PNG shows the pixels of the BMP the same arguments write.
TEST(Picture, WrittenPicturesAreGolden) {
    const std::string longest(1300, 'a');
    const struct {
        const char* name;
        QStringList arguments;  // "@" stands for the output folder
        int exitCode;
        std::string err;
        std::vector<std::pair<const char*, const char*>> files;  // name in the folder, SHA-256
    } cases[] = {
        {"png",
         {"-o", "@/a.png", "Hello"},
         0,
         "",
         {{"a.png", "0f9fc362d419c6af43f8d8676b9955ce7321bcc755f7e0b0f6390bf0c214c94e"}}},
        {"png streamed, gradient",
         {"-o", "@/b.png", "-s", "1200", "--gradient", "--fg", "3366CC", "gradient streamed"},
         0,
         "",
         {{"b.png", "ef44d79c1f924bbc386ab0ed3a4ff4684ca794ec7d6c412643e457da540bd321"}}},
        {"png streamed, palette",
         {"-o", "@/c.png", "-s", "1200", "palette streamed"},
         0,
         "",
         {{"c.png", "77bfb56235efa5a6cabf4a8c90da7debd7ef00e48ef694e232e445686ee4b795"}}},
        {"png colours, margin, dpi",
         {"-o", "@/d.png", "-s", "257", "--fg", "102030", "--bg", "F0E0D0", "-l", "Q", "--margin", "4", "--dpi", "300",
          "https://example.org/a?b=c"},
         0,
         "",
         {{"d.png", "6df738a11eaec0b251494b7bd71a68b8e99c57bfa69d2d5970da6ff9f12768d8"}}},
        {"bmp gradient",
         {"-o", "@/e.bmp", "-s", "333", "--gradient", "--fg", "8040FF", "-l", "H", QString::fromUtf8("Hello, 世界")},
         0,
         "",
         {{"e.bmp", "9c7f737d96e8b4337323805613a76859bdee601f7ab2fa890cd7fd7d42ec42bd"}}},
        {"jpeg eci",
         {"-o", "@/f.jpg", "-s", "200", "-l", "M", "--eci", QString::fromUtf8("héllo wörld")},
         0,
         "",
         {{"f.jpg", "b8e196cca768af4ed9cfad25b9c2b9682fca2a2aa7809c35cc90734088ca5891"}}},
        {"svg gradient, no margin",
         {"-o", "@/g.svg", "-s", "300", "--gradient", "--fg", "3366CC", "--margin", "0", "0123456789012345"},
         0,
         "",
         {{"g.svg", "f9ad5e7b18fd1dfadc1a6b22e92838eee6731cae240b6a8b4b6bb64c811dd63d"}}},
        {"svg",
         {"-o", "@/h.svg", "-s", "250", "-l", "H", "HELLO WORLD 42"},
         0,
         "",
         {{"h.svg", "48c96f52ab1447304cefc2a2bd412cdbe0754c628d35ce58cea6910be21576f9"}}},
        {"png checked",
         {"-o", "@/i.png", "--check", "-l", "M", "--eci", QString::fromUtf8("checked ✓")},
         0,
         "",
         {{"i.png", "ce94fe6f8b7e846d5578f8beb30af62335aad9807e8f812f1df424be7ace91d6"}}},
        {"svg checked",
         {"-o", "@/j.svg", "--check", "--gradient", "--fg", "3366CC", "svg checked"},
         0,
         "",
         {{"j.svg", "7cbcc6c4bc421c182e2aec707d54cf0d86c78e26fc99c585f8d7c4d99a5fad2d"}}},
        {"bmp checked, inverted",
         {"-o", "@/l.bmp", "--check", "--fg", "FFFFFF", "--bg", "000000", "inverted"},
         0,
         "lumetta-qr: warning: Fragile: the code is inverted: only readers that also try inverted codes read it; "
         "try: --fg 000000 --bg FFFFFF\n",
         {{"l.bmp", "72f3b560f01e3b2462b70ea189d2ca9a892f8c0128fb3f6fdb5d79e09e75498c"}}},
        {"png streamed, checked",
         {"-o", "@/u.png", "-s", "1200", "--check", "--gradient", "--fg", "3366CC", "streamed checked"},
         0,
         "",
         {{"u.png", "42951a08abd06516d9341d1a9e1a059fc9017d866d688f4e4169628edab5c78e"}}},
        {"png fixed",
         {"-o", "@/p.png", "-s", "60", "--check", "--fix", "a fairly long text that will not fit small"},
         0,
         "lumetta-qr: warning: Fragile: modules are 1 px: the picture is too small for its text; try: -s 120\n"
         "lumetta-qr: fixed: -s 120\n",
         {{"p.png", "9c422f13bb67e4430356260e5f92ac682e60f1827c6efcbb42cf32bb071eab81"}}},
        {"jpeg checked",
         {"-o", "@/q.jpg", "-s", "50", "--check", "a fairly long text that will not fit small"},
         0,
         "lumetta-qr: warning: Fragile: modules are 1 px: the picture is too small for its text; try: -s 100\n",
         {{"q.jpg", "4bf05854072ddf3af9beca516e511797acae36e536b92d8f5d29555a9f85cbfb"}}},
        {"too long",
         {"-o", "@/r.png", "-l", "H", QString::fromStdString(longest)},
         1,
         "lumetta-qr: the text is too long for a QR code at level H: version 40 holds at most 1273 bytes\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QStringList arguments = c.arguments;
        for (QString& argument : arguments) argument.replace('@', dir.path());
        const Outcome run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        for (const auto& [name, hash] : c.files) EXPECT_EQ(pictureDigest(dir.filePath(name)), hash) << name;
        for (const auto& [name, hash] : c.files) {
            const QString png = dir.filePath(name);
            if (!png.endsWith(".png")) continue;
            const QString bmp = png.chopped(4) + ".bmp";
            QStringList again = arguments;
            again.replaceInStrings(png, bmp);
            ASSERT_EQ(runProgram(again).exitCode, 0) << name;
            EXPECT_EQ(decodedPixels(png), decodedPixels(bmp)) << name;
        }
        if (c.files.empty()) {
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
        }
    }
}

TEST(Batch, WrittenPicturesAreGolden) {
    const struct {
        const char* format;
        std::vector<std::pair<const char*, const char*>> files;
    } cases[] = {
        {"png",
         {{"4.png", "86eca5bc74a3d87a16990983ff777183cf96b57514cd82dbeabb8559ce91baad"},
          {"one.png", "7874709b50438fa3bb87e4038cc6baf35eb7c8e901da4dcd2e1669685b547100"},
          {"two.png", "03f6598adbcf9b62672568711693bdf69c83a54bb2c5a982bb76260443e638ba"}}},
        {"svg",
         {{"4.svg", "fd6f35b11ae0f5232b88a40f5a325c68162d0a02ae95d5d92d1735bc7892894e"},
          {"one.svg", "493edf617c6b213a45d5d4ecc0e8c7cf9a0ab2b368f637317c684b7f1b064de1"},
          {"two.svg", "3b3514557e5201968bad729b3c0dcf5156713a1f599dc5925f54216621ce2c10"}}},
        {"bmp",
         {{"4.bmp", "ba326fe5c71ccf729309a24acd54f14b28de62e0dc497141653527d93b421fc7"},
          {"one.bmp", "bebd0a1f7463c792f4ebc88bdc72fde12b064af8b4aa074b29087eadf8091cc1"},
          {"two.bmp", "b7a903284e5ce65aa21642b9e59b6735b15a076bd66e4ce761065b73c5f3268f"}}},
        {"jpg",
         {{"4.jpg", "eee964fdc1f4722e9418b803f5cfa68d9a73168685e4126a5e531cd9bf1b623a"},
          {"one.jpg", "7d213724cdcc8b3f91be4430445afaae4aef0edcf49a3ffce0abb3d1943c5880"},
          {"two.jpg", "25c698c1c1573542caf13ec7608410642f0d89ab45385f361cf0677f7ac65c61"}}},
    };
    std::map<QString, QImage> pngPixels;  // by name, from the PNG batch (which runs first)
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        QTemporaryDir dir;
        const QString out = dir.filePath("out");
        const Outcome run = runProgram({"--batch", "-", "--outdir", out, "--format", c.format, "-s", "200",
                                        "--gradient", "--fg", "204080", "--check"},
                                       QByteArray("one\tfirst line\ntwo\tsecond \xe2\x9c\x93\n\nthird unnamed\n"));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "lumetta-qr: 3 of 3 codes written to '" + out.toStdString() + "'\n");
        for (const auto& [name, hash] : c.files) EXPECT_EQ(pictureDigest(out + "/" + name), hash) << name;
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), static_cast<qsizetype>(c.files.size()));
        // The PNG pictures show the pixels of the BMP ones.
        for (const auto& [name, hash] : c.files) {
            const QString stem = QFileInfo(name).completeBaseName();
            if (c.format == std::string("png")) pngPixels[stem] = decodedPixels(out + "/" + name);
            if (c.format == std::string("bmp")) {
                EXPECT_EQ(decodedPixels(out + "/" + name), pngPixels.at(stem)) << name;
            }
        }
    }
}

namespace {

// A 32 x 32 logo: dark red with a half-transparent edge, saved by Qt as PNG.
QString writeLogo(const QTemporaryDir& dir) {
    QImage logo(32, 32, QImage::Format_ARGB32);
    logo.fill(QColor(150, 20, 20));
    for (int i = 0; i < 32; ++i)
        for (const QPoint p : {QPoint(i, 0), QPoint(i, 31), QPoint(0, i), QPoint(31, i)})
            logo.setPixelColor(p, QColor(20, 20, 150, 100));
    const QString path = dir.filePath("logo.png");
    EXPECT_TRUE(logo.save(path));
    return path;
}

}  // namespace

TEST(Logo, MissingOrBrokenLogoExitsOneNamingTheFileBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\n and then nothing");
    broken.close();
    const struct {
        QString logo;
        const char* reason;
    } cases[] = {
        {dir.filePath("none.png"), "No such file or directory"}, {broken.fileName(), "chunk"}, {dir.path(), ""}};
    for (const auto& c : cases) {
        const Outcome run = runProgram({"--logo", c.logo, "-o", dir.filePath("x.png"), "t"});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("lumetta-qr: cannot read logo '" + c.logo.toStdString() + "': ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
    }
}

TEST(Logo, EveryFormatDrawsTheLogoAndDecodes) {
    QTemporaryDir dir;
    const QString logo = writeLogo(dir);
    const std::string text = "logo in every format";
    for (const char* name : {"a.png", "a.jpg", "a.bmp", "a.svg"}) {
        for (const bool knockout : {false, true}) {
            SCOPED_TRACE(std::string(name) + (knockout ? " knocked out" : ""));
            QStringList arguments{"-l", "H",           "-s", "300", "--logo",
                                  logo, "--logo-size", "20", "-o",  dir.filePath(name)};
            if (knockout) arguments << "--knockout";
            const Outcome run = runProgram(arguments << QString::fromStdString(text));
            ASSERT_EQ(run.exitCode, 0) << run.err;
            QString picture = dir.filePath(name);
            if (picture.endsWith(".svg")) {
                EXPECT_NE(readFile(picture).indexOf("data:image/png;base64,"), -1) << "the logo is embedded";
                const std::string command =
                    "rsvg-convert -o '" + (picture + ".png").toStdString() + "' '" + picture.toStdString() + "'";
                ASSERT_EQ(std::system(command.c_str()), 0);
                picture += ".png";
            }
            const QImage image(picture);
            ASSERT_FALSE(image.isNull());
            // The logo's dark red lies in the middle of the picture.
            const QColor middle = image.pixelColor(150, 150);
            EXPECT_GT(middle.red(), 100) << name;
            EXPECT_LT(middle.green(), 60) << name;
            EXPECT_EQ(decodeImage(image), text);
        }
    }
}

TEST(Logo, CheckCountsTheKnockOutAndOffersATriedRemedy) {
    QTemporaryDir dir;
    // Level L holds a 20 % knock-out of a version 3 symbol badly: the check says so and
    // offers a higher level it tried (with a smaller logo: no level alone brings the
    // knock-out within what it safely corrects); --fix writes it.
    const Outcome run = runProgram({"-s", "400", "--knockout", "--logo-size", "20", "-o", dir.filePath("k.png"),
                                    "--check", "--fix", "https://example.com/lumetta/logo"});
    EXPECT_NE(run.err.find("the knock-out clears "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("codewords at risk"), std::string::npos) << run.err;
    const std::size_t fixed = run.err.find("fixed: ");
    ASSERT_NE(fixed, std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" -l ", fixed), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--logo-size ", fixed), std::string::npos) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
}
