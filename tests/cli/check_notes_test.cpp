// lumetta-qr --check on a symbol the optimiser makes smaller: --fix offers --optimize and
// writes what --optimize writes, and a dense green code carries a note naming the smaller
// symbol; run as a program.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

#include "program_run.h"

namespace {

// A URL with a long number: one byte segment (version 19 at L for 720 characters, 28 for
// 1520), or a byte segment and a numeric one (11 and 18).
QString urlWithNumber(int tens) { return "https://example.com/?id=" + QString("1234567890").repeated(tens); }

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CheckNotes, FixOffersTheOptimiserAndWritesItsSymbol) {
    const QTemporaryDir dir;
    const QString fixed = dir.filePath("fixed.png"), optimised = dir.filePath("optimised.png");
    // 250 px hold version 19 at 2 px a module, too fine to read out of focus; version 11 at 4 px reads.
    const Outcome outcome = runProgram({"--check", "--fix", "-s", "250", "-o", fixed, urlWithNumber(70)});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("try: --optimize (the same text in a smaller symbol: version 19 → 11)"),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("fixed: --optimize"), std::string::npos) << outcome.err;
    ASSERT_EQ(runProgram({"--optimize", "-s", "250", "-o", optimised, urlWithNumber(70)}).exitCode, 0);
    EXPECT_FALSE(contents(fixed).isEmpty());
    EXPECT_EQ(contents(fixed), contents(optimised));

    // Already optimised, or at a chosen version, there is nothing smaller to offer.
    const Outcome chosen = runProgram(
        {"--check", "--symbol-version", "19", "-s", "250", "-o", dir.filePath("v19.png"), urlWithNumber(70)});
    EXPECT_EQ(chosen.err.find("--optimize"), std::string::npos) << chosen.err;
}

TEST(CheckNotes, ADenseGreenCodeSaysSoAndNamesTheSmallerSymbol) {
    const Outcome dense = runProgram({"--check", urlWithNumber(150)});
    ASSERT_EQ(dense.exitCode, 0) << dense.err;
    EXPECT_NE(dense.err.find("note: Good: "), std::string::npos) << dense.err;
    EXPECT_NE(dense.err.find("version 28 is dense, and dense symbols lose the simpler readers first (web pages, "
                             "older apps); the same text in a smaller symbol: version 28 → 18 (--optimize)"),
              std::string::npos)
        << dense.err;
    // Already optimised (version 26), it is still dense, with no smaller symbol to name.
    const Outcome denseOptimised = runProgram({"--check", "--optimize", urlWithNumber(300)});
    ASSERT_EQ(denseOptimised.exitCode, 0) << denseOptimised.err;
    EXPECT_NE(denseOptimised.err.find(" is dense, and dense symbols lose the simpler readers first"), std::string::npos)
        << denseOptimised.err;
    EXPECT_EQ(denseOptimised.err.find("smaller symbol"), std::string::npos) << denseOptimised.err;
    // A small symbol reads green without a word.
    const Outcome small = runProgram({"--check", urlWithNumber(1)});
    ASSERT_EQ(small.exitCode, 0) << small.err;
    EXPECT_EQ(small.err, "");
}

// A knock-out that clears more codewords than level H safely corrects (the worst block at
// 112 % of its correction) reads at full size once the text is marked as UTF-8: still no
// change that keeps such a knock-out is offered, and whatever --fix writes, checked again,
// no longer clears too much.
TEST(CheckNotes, ARemedyNeverKeepsAKnockOutBeyondTheCorrection) {
    const QTemporaryDir dir;
    const QStringList options{
        "-l",     "H",           "-s", "318",       "--module-shape", "connected", "--finder-center",
        "square", "--logo-size", "15", "--knockout"};
    const Outcome outcome =
        runProgram(QStringList{"--check", "--fix", "-o", dir.filePath("k.png")} << options << "灲c ");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("the worst block would use 112% of its correction"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("try: --eci --module-shape square --module-scale 100"), std::string::npos)
        << outcome.err;
    const std::size_t fixed = outcome.err.find("fixed: ");
    if (fixed == std::string::npos) return;  // nothing offered: nothing to hold
    const QString change = QString::fromStdString(outcome.err.substr(fixed + 7)).trimmed();
    const Outcome again =
        runProgram(QStringList{"--check", "-o", dir.filePath("again.png")} << options << change.split(' ') << "灲c ");
    EXPECT_EQ(again.err.find("the knock-out clears"), std::string::npos) << again.err;
}

}  // namespace
