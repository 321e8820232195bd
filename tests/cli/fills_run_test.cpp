// lumetta-qr's fills, finder colours and transparent backgrounds end to end: what the
// program writes, what it warns of, and what --check makes of a picture over the colour
// it is placed on.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include "program_run.h"

namespace {

TEST(FillsRun, JpegAndBmpSayTheyCannotBeTransparentAndUseTheBackground) {
    QTemporaryDir dir;
    for (const auto& [extension, name] : {std::pair{"jpg", "JPEG"}, std::pair{"bmp", "BMP"}}) {
        const QString file = dir.filePath(QStringLiteral("t.") + extension);
        const Outcome outcome =
            runProgram({"--transparent", "--bg", "20A040", "-s", "200", "-o", file, "--check", "hello"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_NE(outcome.err.find(std::string("warning: ") + name +
                                   " cannot hold a transparent background: the background colour 20A040"),
                  std::string::npos)
            << outcome.err;
        const QImage image(file);
        ASSERT_FALSE(image.isNull());
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_NEAR(qGreen(image.pixel(1, 1)), 0xA0, 8);
    }
    // PNG and SVG hold it: no warning.
    const Outcome png = runProgram({"--transparent", "-o", dir.filePath("t.png"), "hello"});
    EXPECT_EQ(png.exitCode, 0);
    EXPECT_EQ(png.err, "");
}

TEST(FillsRun, TransparentPicturesAreCheckedOverThePlacedOnColour) {
    QTemporaryDir dir;
    // Black modules, a black background left transparent: on white (the default) they
    // read, on black they do not, from the PNG read back and from the SVG's rows alike.
    for (const char* extension : {"png", "svg"}) {
        SCOPED_TRACE(extension);
        const QString file = dir.filePath(QStringLiteral("p.") + extension);
        const QStringList common{"--transparent", "--fg", "000000", "--bg",    "000000",   "-s",
                                 "250",           "-o",   file,     "--check", "placed on"};
        const Outcome white = runProgram(common);
        EXPECT_EQ(white.exitCode, 0) << white.err;
        const Outcome black = runProgram(common + QStringList{"--placed-on", "000000"});
        EXPECT_EQ(black.exitCode, 3) << black.err;
        EXPECT_NE(black.err.find("check failed"), std::string::npos) << black.err;
    }
    const QImage png(dir.filePath("p.png"));
    ASSERT_TRUE(png.hasAlphaChannel());
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    QFile svg(dir.filePath("p.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(svg.readAll().contains("<rect"));
}

TEST(FillsRun, FillsAndFinderColoursWriteAndReadBack) {
    QTemporaryDir dir;
    for (const QStringList& style :
         {QStringList{"--fill", "linear:45:003300,990000,000099"}, QStringList{"--fill", "radial:000000,3050A0"},
          QStringList{"--fill", "linear:0:300000,000030", "--finder-fg", "B00000", "--finder-center-fg", "0000B0"}}) {
        SCOPED_TRACE(style.join(' ').toStdString());
        for (const char* extension : {"png", "svg", "jpg"}) {
            const Outcome outcome =
                runProgram(style + QStringList{"-s", "300", "-o", dir.filePath(QStringLiteral("f.") + extension),
                                               "--check", "https://example.com/styled"});
            EXPECT_EQ(outcome.exitCode, 0) << extension << ": " << outcome.err;
        }
    }
    const QImage finders(dir.filePath("f.png"));
    // The top-left finder's ring at its first module, 12 pixels a module from 24.
    EXPECT_EQ(finders.pixel(26, 26), qRgb(0xB0, 0, 0));
    EXPECT_EQ(finders.pixel(24 + 3 * 12 + 6, 24 + 3 * 12 + 6), qRgb(0, 0, 0xB0));
    const Outcome both = runProgram({"--gradient", "--fill", "radial:000000,3050A0", "t"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--gradient and --fill"), std::string::npos) << both.err;
}

}  // namespace
