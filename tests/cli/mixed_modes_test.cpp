// lumetta-qr --optimize and --kanji, run as a program: smaller symbols for mixed texts in
// single calls and batches, and the options listed where users read them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "program_run.h"

namespace {

// The version of the symbol --matrix prints: one line per row.
int versionOf(const Outcome& outcome) {
    std::istringstream lines(outcome.out);
    int rows = 0;
    for (std::string line; std::getline(lines, line);) ++rows;
    return (rows - 17) / 4;
}

TEST(MixedModes, OptimizeAndKanjiMakeSmallerSymbols) {
    // Three letters and 40 digits: 43 bytes in one byte segment (version 3 at L); a byte
    // and a numeric segment take 184 bits (version 2).
    const QString mixed = QStringLiteral("abc1234567890123456789012345678901234567890");
    EXPECT_EQ(versionOf(runProgram({"--matrix", mixed})), 3);
    EXPECT_EQ(versionOf(runProgram({"--matrix", "--optimize", mixed})), 2);
    // Ten Kanji: 30 bytes of UTF-8 (version 2 at L), or 142 bits in Kanji mode (version 1).
    const QString kanji = QString::fromUtf8("漢字漢字漢字漢字漢字");
    EXPECT_EQ(versionOf(runProgram({"--matrix", "--optimize", kanji})), 2);
    EXPECT_EQ(versionOf(runProgram({"--matrix", "--kanji", kanji})), 1);  // --kanji alone optimises
    const Outcome checked = runProgram({"--matrix", "--kanji", "--check", kanji});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
}

TEST(MixedModes, BatchLinesAreOptimisedAndReadBack) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path base = folder.path().toStdString();
    std::ofstream(base / "lines.txt") << "a\tabc1234567890123456789012345678901234567890\nb\t漢字漢字漢字\n";
    const Outcome outcome = runProgram({"--batch", QString::fromStdString((base / "lines.txt").string()), "--outdir",
                                        QString::fromStdString((base / "out").string()), "--kanji", "--check"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::exists(base / "out" / "a.png"));
    EXPECT_TRUE(std::filesystem::exists(base / "out" / "b.png"));
}

TEST(MixedModes, HelpManPageAndReadmeListTheOptions) {
    const std::string help = runProgram({"--help"}).out;
    std::ostringstream man, readme;
    man << std::ifstream(LUMETTA_SOURCE_DIR "/cli/lumetta-qr.1").rdbuf();
    readme << std::ifstream(LUMETTA_SOURCE_DIR "/README.md").rdbuf();
    for (const std::string& page : {help, man.str(), readme.str()}) {
        EXPECT_NE(page.find("optimize"), std::string::npos);
        EXPECT_NE(page.find("kanji"), std::string::npos);
        EXPECT_NE(page.find("WeChat"), std::string::npos);
    }
}

}  // namespace
