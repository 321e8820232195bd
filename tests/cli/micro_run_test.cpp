// lumetta-qr --micro run as a program: the symbol's side, PNG and SVG pictures read back
// with zxing-cpp, and the refusals with their messages and exit codes.
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

std::string readMicro(const QString& path) {
    const QImage grey = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) return "(no picture)";
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::MicroQRCode);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                            static_cast<int>(grey.bytesPerLine())),
                           hints);
    return result.isValid() ? std::string(result.bytes().begin(), result.bytes().end()) : "(unread)";
}

int rowsOf(const std::string& text) {
    int rows = 0;
    for (char c : text) rows += c == '\n';
    return rows;
}

TEST(MicroRun, TheMatrixSideFollowsTheTextLevelAndOptions) {
    struct Case {
        QStringList arguments;
        int side;
    };
    const std::vector<Case> cases = {
        {{"12345"}, 11},                   // without -l, M1 when the text fits it
        {{"-l", "L", "12345"}, 13},        // a level given: M2 at least
        {{"-l", "Q", "1"}, 17},            // Q only in M4
        {{"A1234567"}, 15},                // one alphanumeric segment: M3
        {{"--optimize", "A1234567"}, 13},  // A, then seven digits: M2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = runProgram(QStringList{"--micro", "--matrix"} + c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(rowsOf(outcome.out), c.side);
    }
}

TEST(MicroRun, PngAndSvgReadBackWithZxing) {
    QTemporaryDir dir;
    const Outcome png = runProgram({"--micro", "-o", dir.filePath("m.png"), "HELLO 123"});
    ASSERT_EQ(png.exitCode, 0) << png.err;
    EXPECT_EQ(readMicro(dir.filePath("m.png")), "HELLO 123");
    const Outcome svg = runProgram({"--micro", "-l", "M", "-o", dir.filePath("m.svg"), "hello"});
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    const std::string command = "rsvg-convert -w 300 -o '" + dir.filePath("s.png").toStdString() + "' '" +
                                dir.filePath("m.svg").toStdString() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readMicro(dir.filePath("s.png")), "hello");
}

// --check reads Micro QR with zxing-cpp only and says so beside any verdict; a Fragile one
// (zxing-cpp loses many Micro QR views slightly out of focus) still exits 0.
TEST(MicroRun, TheCheckNotesThatOnlyZxingReadIt) {
    QTemporaryDir dir;
    for (const char* text : {"12345", "hello", "HELLO WORLD"}) {
        SCOPED_TRACE(text);
        const Outcome outcome = runProgram({"--micro", "-o", dir.filePath("c.png"), "--check", text});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_NE(outcome.err.find("this is a Micro QR code: zbar and many phone cameras do not read it; checked with "
                                   "zxing only"),
                  std::string::npos)
            << outcome.err;
        EXPECT_TRUE(outcome.err.rfind("lumetta-qr: note: Good: ", 0) == 0 ||
                    outcome.err.rfind("lumetta-qr: warning: Fragile: ", 0) == 0)
            << outcome.err;
    }
}

TEST(MicroRun, RefusalsSayWhyWithTheirExitCodes) {
    struct Case {
        QStringList arguments;
        int exitCode;
        std::string message;
    };
    const std::string forty(40, 'a');
    const std::vector<Case> cases = {
        {{"-l", "M", "hello world!!!"},
         1,
         "lumetta-qr: the text is too long for Micro QR at level M: it needs 120 data bits, M4-M holds 112; it fits "
         "at level L\n"},
        {{"-l", "H", "1"}, 1, "lumetta-qr: Micro QR has no level H; it fits at levels L, M, Q\n"},
        {{QString::fromStdString(forty)},
         1,
         "lumetta-qr: the text is too long for Micro QR at level L: it needs 328 data bits, M4-L holds 128; no Micro "
         "QR symbol holds it, a QR code does\n"},
        {{"--eci", "1"}, 2, "lumetta-qr: --micro and --eci do not go together: Micro QR has no ECI (see --help)\n"},
        {{"--symbol-version", "2", "1"},
         2,
         "lumetta-qr: --symbol-version, --mask and --boost are for QR codes, not with --micro (see --help)\n"},
        {{"--mask", "1", "1"},
         2,
         "lumetta-qr: --symbol-version, --mask and --boost are for QR codes, not with --micro (see --help)\n"},
        {{"--boost", "1"},
         2,
         "lumetta-qr: --symbol-version, --mask and --boost are for QR codes, not with --micro (see --help)\n"},
        {{"--split", "2", "12"},
         2,
         "lumetta-qr: --split is for QR codes, not with --micro: Micro QR has no Structured Append (see --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = runProgram(QStringList{"--micro", "--matrix"} + c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
