// lumetta-qr with a chosen version, mask and the level boost, run as a program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

std::vector<std::string> rows(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// The mask and level a matrix's format information names: the 15 bits around the top-left
// finder, unmasked with 101010000010010; two level bits (01 L, 00 M, 11 Q, 10 H), three mask bits.
std::pair<char, int> formatOf(const std::vector<std::string>& matrix) {
    int bits = 0;
    for (int x = 0; x <= 8; ++x)
        if (x != 6) bits = bits << 1 | (matrix[8][static_cast<std::size_t>(x)] == '1');
    for (int y = 7; y >= 0; --y)
        if (y != 6) bits = bits << 1 | (matrix[static_cast<std::size_t>(y)][8] == '1');
    bits ^= 0b101010000010010;
    const int top = bits >> 10;
    return {"MLHQ"[top >> 3], top & 7};
}

TEST(SymbolOptions, VersionMaskAndBoostShowInTheMatrix) {
    const Outcome plain = runProgram({"--matrix", "HELLO"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(rows(plain.out).size(), 21u);
    EXPECT_EQ(formatOf(rows(plain.out)).first, 'L');

    const Outcome chosen = runProgram({"--matrix", "--symbol-version", "7", "--mask", "5", "-l", "Q", "HELLO"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(rows(chosen.out).size(), 17u + 4 * 7);
    EXPECT_EQ(formatOf(rows(chosen.out)), std::make_pair('Q', 5));

    const Outcome boosted = runProgram({"--matrix", "--boost", "HELLO"});
    ASSERT_EQ(boosted.exitCode, 0) << boosted.err;
    EXPECT_EQ(rows(boosted.out).size(), 21u);  // the version stays
    EXPECT_EQ(formatOf(rows(boosted.out)).first, 'H');
}

TEST(SymbolOptions, ATextLongerThanTheVersionIsRefusedWithItsCapacity) {
    // Counted to the bit: 14 bytes take 124 of version 1's 128 bits at M, 15 take 132 of its
    // 16 data codewords.
    const Outcome fits = runProgram({"--matrix", "--symbol-version", "1", "-l", "M", std::string(14, 'a').c_str()});
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    const Outcome over = runProgram({"--matrix", "--symbol-version", "1", "-l", "M", std::string(15, 'a').c_str()});
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_EQ(over.err,
              "lumetta-qr: the text is too long for a QR code at level M: version 1 holds at most 16 bytes\n");
    EXPECT_TRUE(over.out.empty());
}

TEST(Split, EachPartIsWrittenAndReadBackUnderItsOwnName) {
    const QTemporaryDir dir;
    const QString target = dir.filePath("seq.png");
    const Outcome written =
        runProgram({"--split", "3", "-l", "M", "--check", "-o", target, "Hello world, split over three"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    for (const char* name : {"seq-1-of-3.png", "seq-2-of-3.png", "seq-3-of-3.png"})
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(target));

    // A batch names every line's parts so: 40 bytes in version 1 at L (16 bytes of room,
    // three for the header) take four parts; a short line stays one plain symbol.
    QProcess batch;
    batch.start(QStringLiteral(LUMETTA_QR_PROGRAM),
                {"--batch", "-", "--outdir", dir.filePath("out"), "--split", "auto", "--symbol-version", "1"});
    batch.write("first\t" + QByteArray(40, 'a') + "\nshort\n");
    batch.closeWriteChannel();
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files),
              QStringList({"2.png", "first-1-of-4.png", "first-2-of-4.png", "first-3-of-4.png", "first-4-of-4.png"}));

    const Outcome printed = runProgram({"--split", "2", "--matrix", "0123456789"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(rows(printed.out).size(), 21u + 1 + 21u);  // two symbols, a blank line between
}

TEST(Split, RefusesCountsAndTextsThatCannotBeSplit) {
    for (const char* count : {"1", "17", "x"}) {
        const Outcome refused = runProgram({"--split", count, "--matrix", "text"});
        EXPECT_EQ(refused.exitCode, 2) << count;
        EXPECT_NE(refused.err.find("2 to 16 or auto"), std::string::npos) << refused.err;
    }
    const Outcome tooFew = runProgram({"--split", "4", "--matrix", "abc"});
    EXPECT_EQ(tooFew.exitCode, 1);
    EXPECT_NE(tooFew.err.find("fewer than 4 characters"), std::string::npos) << tooFew.err;
    const Outcome tooLong =
        runProgram({"--split", "2", "--symbol-version", "1", "--matrix", std::string(100, 'a').c_str()});
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_NE(tooLong.err.find("version 1 holds"), std::string::npos) << tooLong.err;
}

}  // namespace
