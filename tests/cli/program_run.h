// Runs the command line as a program (LUMETTA_QR_PROGRAM, set by the test's target) with
// arguments and an optional standard input, and keeps what it said and how it ended.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <string>

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline Outcome runProgram(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(LUMETTA_QR_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForStarted()) << "cannot start " << LUMETTA_QR_PROGRAM;
    process.write(input);
    process.closeWriteChannel();
    // Two minutes: a check with its remedies on a large symbol, under the sanitizers.
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}
