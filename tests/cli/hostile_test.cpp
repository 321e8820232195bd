// lumetta-qr under hostile and unlucky conditions: masks, a folder swapped during a run,
// signals, endless and huge inputs, memory and thread limits, names near the limit, full
// output devices, a missing check.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <ZXing/ReadBarcode.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program through bash so a test can set limits and masks; PROGRAM in the script
// stands for lumetta-qr, and the script runs in folder.
Outcome runShell(const QString& folder, QString script, const QByteArray& input = {}) {
    script.replace("PROGRAM", QStringLiteral("'" LUMETTA_QR_PROGRAM "'"));
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/bash"), {"-c", script});
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(180000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        result.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QStringList temporaries(const QString& folder) {
    QStringList found;
    for (const QString& name : entries(folder))
        if (name.startsWith('.')) found << name;
    return found;
}

std::string decodeFile(const QString& path) {
    const QImage grey = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) return "<not a picture>";
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.insert(pixels.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(pixels.data(), grey.width(), grey.height(), ZXing::ImageFormat::Lum), hints);
    if (!result.isValid()) return "<no QR code found>";
    return std::string(result.bytes().begin(), result.bytes().end());
}

// Address-space limits (ulimit -v) cannot be set for a sanitized program: its shadow
// memory alone is far beyond them.
#ifdef LUMETTA_SANITIZED
#define SKIP_UNDER_ADDRESS_LIMITS() GTEST_SKIP() << "address-space limits do not apply to a sanitized build"
#else
#define SKIP_UNDER_ADDRESS_LIMITS() (void)0
#endif

// "1\n2\n...count\n": lines named by their numbers.
QByteArray numberedLines(int count) {
    QByteArray input;
    for (int i = 1; i <= count; ++i) input += QByteArray::number(i) + "\n";
    return input;
}

// A PNG is complete when it ends with its IEND chunk.
bool completePng(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    return bytes.startsWith("\x89PNG") && bytes.endsWith(QByteArray::fromHex("0000000049454e44ae426082"));
}

// With any umask, every file gets 0666 less that mask; the workers never see a mask of 0
// that another thread set for a moment.
TEST(Hostile, BatchFilesFollowTheUmaskWhateverTheThreadsDo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* mask : {"077", "022"}) {
        const QString out = QString("out") + mask;
        const Outcome run = runShell(
            dir.path(), QString("umask ") + mask + "; exec PROGRAM --batch - --outdir " + out + " -s 25 --format bmp",
            numberedLines(3000));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const mode_t expected = 0666 & ~static_cast<mode_t>(std::stoi(mask, nullptr, 8));
        int wrong = 0;
        const QStringList files = entries(dir.filePath(out));
        ASSERT_EQ(files.size(), 3000);
        for (const QString& name : files) {
            struct stat status {};
            ASSERT_EQ(::stat(dir.filePath(out + "/" + name).toLocal8Bit().constData(), &status), 0);
            if ((status.st_mode & 07777) != expected) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "umask " << mask;
        // The folder created for the batch follows the mask too.
        struct stat folder {};
        ASSERT_EQ(::stat(dir.filePath(out).toLocal8Bit().constData(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 07777, 0777 & ~static_cast<mode_t>(std::stoi(mask, nullptr, 8)));
    }
    const Outcome single = runShell(dir.path(), "umask 077; exec PROGRAM -o one.png hello");
    ASSERT_EQ(single.exitCode, 0) << single.err;
    struct stat status {};
    ASSERT_EQ(::stat(dir.filePath("one.png").toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// DIR swapped for a link to another folder while the batch runs: every file still lands
// in the folder opened at the start, none in the other one.
TEST(Hostile, FolderSwappedForALinkDuringARunGetsNothingOutside) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    QFile list(dir.filePath("lines.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(numberedLines(4000));
    list.close();
    // The swap happens as soon as the first file exists, well before the last is written.
    const Outcome run = runShell(dir.path(),
                                 "PROGRAM --batch lines.txt --outdir out -s 120 --format bmp & "
                                 "while [ -z \"$(ls out)\" ]; do sleep 0.001; done; "
                                 "mv out real && ln -s elsewhere out; wait $!");
    EXPECT_EQ(entries(dir.filePath("elsewhere")), QStringList{}) << run.err;
    EXPECT_TRUE(QFileInfo(dir.filePath("out")).isSymLink());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(entries(dir.filePath("real")).size(), 4000);
    EXPECT_EQ(temporaries(dir.filePath("real")), QStringList{});
}

// A link in DIR's place before the run is refused, not followed.
TEST(Hostile, FolderThatIsALinkIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("out")));
    const Outcome run = runShell(dir.path(), "exec PROGRAM --batch - --outdir out", "a\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("symbolic link"), std::string::npos) << run.err;
    EXPECT_EQ(entries(dir.filePath("elsewhere")), QStringList{});
}

// The signals that end a program unless it handles them, as a user, a closed terminal, a
// closed pipe or a timer sends them.
constexpr int kStoppingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM};

// Starts a batch of 400 large codes into out and waits until some files are written and
// more are being written. The program gets every signal at its default action, as a shell
// started from a terminal gives them (the test runner may ignore SIGPIPE).
void startLongBatch(QProcess& process, const QString& out) {
    process.setChildProcessModifier([] {
        for (const int signal : kStoppingSignals) ::signal(signal, SIG_DFL);
    });
    process.start(QStringLiteral(LUMETTA_QR_PROGRAM), {"--batch", "-", "--outdir", out, "-s", "10000"});
    ASSERT_TRUE(process.waitForStarted());
    process.write(numberedLines(400));
    process.closeWriteChannel();
    process.waitForBytesWritten(10000);
    for (int wait = 0; wait < 6000 && entries(out).size() < 3; ++wait) QThread::msleep(5);
    ASSERT_GE(entries(out).size(), 3);
}

// A signal in the middle of a batch: every finished file is complete, no temporary file
// stays, the exit status says which signal, one line sums it up.
void expectSignalLeavesOnlyCompleteFiles(const QString& out, int signal) {
    SCOPED_TRACE(::strsignal(signal));
    QProcess process;
    startLongBatch(process, out);
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 128 + signal);
    // FAT adds its note on names taken by empty files.
    std::vector<std::string> said = lines(process.readAllStandardError().toStdString());
    std::erase_if(said, [](const std::string& line) { return line.starts_with("lumetta-qr: note: "); });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("interrupted"), std::string::npos) << said[0];
    EXPECT_EQ(temporaries(out), QStringList{});
    const QStringList files = entries(out);
    EXPECT_LT(files.size(), 400);
    for (const QString& name : files) EXPECT_TRUE(completePng(out + "/" + name)) << name.toStdString();
}

TEST(Hostile, SignalDuringABatchLeavesOnlyCompleteFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int signal : kStoppingSignals)
        expectSignalLeavesOnlyCompleteFiles(dir.filePath(QString("out-%1").arg(signal)), signal);
}

// Whether files can be made unnamed in folder (O_TMPFILE: ext4, tmpfs, XFS, Btrfs).
bool makesUnnamedFiles(const QString& folder) {
    const int probe = ::open(folder.toLocal8Bit().constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0) return false;
    ::close(probe);
    return true;
}

// Killed outright, where the file system makes unnamed files: no temporary stays, and
// every file there is complete.
TEST(Hostile, KillDuringABatchLeavesNothingWhereFilesCanBeUnnamed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString folder = dir.path();
    bool mounted = false;
    if (!makesUnnamedFiles(folder)) {
        folder = dir.filePath("tmpfs");
        QDir().mkpath(folder);
        mounted = ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=256m") == 0;
        if (!mounted || !makesUnnamedFiles(folder)) {
            if (mounted) ::umount(folder.toLocal8Bit().constData());
            GTEST_SKIP() << "the test folder makes no unnamed files and no tmpfs can be mounted here";
        }
    }
    const QString out = folder + "/out";
    QProcess process;
    startLongBatch(process, out);
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGKILL), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(temporaries(out), QStringList{});
    for (const QString& name : entries(out)) EXPECT_TRUE(completePng(out + "/" + name)) << name.toStdString();
    if (mounted) ::umount(folder.toLocal8Bit().constData());
}

TEST(Hostile, SignalDuringASingleLargePictureLeavesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess process;
    process.start(QStringLiteral(LUMETTA_QR_PROGRAM),
                  {"-o", dir.filePath("big.jpg"), "-s", "10000", "--gradient", "--fg", "FFFFFF", "hello"});
    ASSERT_TRUE(process.waitForStarted());
    // Stopped while the picture is being written: the program holds a file in the folder
    // (one without a name where the file system allows).
    const auto writing = [&] {
        const QString descriptors = QString("/proc/%1/fd").arg(process.processId());
        for (const QString& descriptor : entries(descriptors)) {
            char target[4096];
            const ssize_t size =
                ::readlink((descriptors + "/" + descriptor).toLocal8Bit().constData(), target, sizeof target);
            if (size > 0 && QString::fromLocal8Bit(target, size).startsWith(dir.path() + "/")) return true;
        }
        return false;
    };
    for (int wait = 0; wait < 4000 && !writing(); ++wait) QThread::msleep(1);
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGTERM), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string err = process.readAllStandardError().toStdString();
    if (process.exitCode() == 0) GTEST_SKIP() << "the picture was finished before the signal arrived";
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << err;
    EXPECT_EQ(lines(err).size(), 1u) << err;
    EXPECT_EQ(entries(dir.path()), QStringList{});
}

// Endless and huge inputs: bounded memory, a clear message, nothing held whole.
TEST(Hostile, EndlessAndHugeInputsRunInBoundedMemory) {
    SKIP_UNDER_ADDRESS_LIMITS();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 600 MB of address space is far less than these inputs would take if held whole.
    const QString limit = "ulimit -v 600000; ";
    {
        // One endless line: read without end and without growing, until stopped. The signal
        // is sent once the program reads /dev/zero, so its handlers are certainly in place
        // however slowly a busy machine starts it.
        const Outcome run = runShell(
            dir.path(), limit +
                            "PROGRAM --batch /dev/zero --outdir zero & p=$!; "
                            "for i in $(seq 600); do ls -l /proc/$p/fd 2>/dev/null | grep -q /dev/zero && break; "
                            "sleep 0.05; done; sleep 1; kill -TERM $p; wait $p");
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
        EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
        EXPECT_EQ(entries(dir.filePath("zero")), QStringList{});
    }
    {
        // 50 million blank lines and one code: each line read and dropped.
        const Outcome run = runShell(dir.path(), limit +
                                                     "{ head -c 50000000 /dev/zero | tr '\\0' '\\n'; echo last; } | "
                                                     "PROGRAM --batch - --outdir blank -s 25");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(entries(dir.filePath("blank")), QStringList{"50000001.png"});
    }
    {
        // A 100 MB line between two good ones: reported by number, never read whole.
        const Outcome run = runShell(dir.path(), limit +
                                                     "{ echo first; head -c 100000000 /dev/zero | tr '\\0' a; "
                                                     "echo; echo third; } | PROGRAM --batch - --outdir long -s 25");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("line 2: the line is longer than"), std::string::npos) << run.err;
        EXPECT_EQ(entries(dir.filePath("long")), (QStringList{"1.png", "3.png"}));
    }
    {
        // A single call's text from an endless standard input.
        const Outcome run = runShell(dir.path(), limit + "exec PROGRAM -o x.png - < /dev/zero");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find("standard input holds more than"), std::string::npos) << run.err;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.png")));
    }
}

// Allocations that fail once files are being written: each line fails with one English
// line, no temporary file stays.
TEST(Hostile, FailedAllocationsLeaveNoTemporaryFiles) {
    SKIP_UNDER_ADDRESS_LIMITS();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No 10000-pixel picture (300 MB) fits.
    const Outcome run =
        runShell(dir.path(), "ulimit -v 250000; exec PROGRAM --batch - --outdir out --format bmp -s 10000",
                 "a\tone\nb\ttwo\nc\tthree\n");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    for (const std::string& line : lines(run.err)) {
        EXPECT_EQ(line.find("\\r"), std::string::npos) << line;
        for (const unsigned char c : line) EXPECT_LT(c, 0x80) << "English only: " << line;
    }
    EXPECT_NE(run.err.find("line 1: out of memory"), std::string::npos) << run.err;
    EXPECT_EQ(temporaries(dir.filePath("out")), QStringList{});
}

// The peak resident memory, in kilobytes, of a bash script run in folder (PROGRAM as in
// runShell, exec'd so that the program is the measured process); -1 when it did not run.
long peakKilobytes(const QString& folder, QString script, int& status) {
    script.replace("PROGRAM", QStringLiteral("'" LUMETTA_QR_PROGRAM "'"));
    const QByteArray command = "cd '" + folder.toLocal8Bit() + "' && " + script.toLocal8Bit();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/bash", "bash", "-c", command.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child < 0) return -1;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) return -1;
    return usage.ru_maxrss;
}

// Bad lines are counted, and only the first few hundred are kept with their reasons:
// a million of them take no more memory than a thousand.
TEST(Hostile, ManyFailingLinesRunInBoundedMemory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int count : {1000, 1000000}) {
        QFile list(dir.filePath(QString("bad-%1.txt").arg(count)));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        QByteArray lines;
        for (int i = 1; i <= count; ++i) lines += "bell\x07" + QByteArray::number(i) + "\tx\n";
        list.write(lines);
    }
    long peak[2] = {};
    int status[2] = {};
    for (const int run : {0, 1}) {
        const QString count = run == 0 ? "1000" : "1000000";
        peak[run] = peakKilobytes(dir.path(), "exec PROGRAM --batch bad-" + count + ".txt --outdir out 2> err-" + count,
                                  status[run]);
        ASSERT_GT(peak[run], 0);
        ASSERT_TRUE(WIFEXITED(status[run])) << "ended by signal " << WTERMSIG(status[run]);
        EXPECT_EQ(WEXITSTATUS(status[run]), 1);
    }
    EXPECT_LT(peak[1], peak[0] + 16 * 1024) << "1000 bad lines: " << peak[0] << " KB, a million: " << peak[1] << " KB";
    QFile err(dir.filePath("err-1000000"));
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    const std::vector<std::string> said = lines(err.readAll().toStdString());
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said.front().rfind("line 1: name 'bell\\x071' holds a control character", 0), 0u) << said.front();
    EXPECT_LT(said.size(), 1000u);
    EXPECT_EQ(said[said.size() - 2],
              "lumetta-qr: " + std::to_string(1000000 - (said.size() - 2)) + " more lines reported but not shown")
        << said[said.size() - 2];
    EXPECT_EQ(said.back(), "lumetta-qr: 0 of 1000000 codes written to 'out', 1000000 lines failed");
}

// A styled picture near the largest size (dots, a radial fill, a logo with its modules
// cleared, a frame with a caption) is painted row by row as the square one with the same
// logo and frame: the shapes add a little, never the picture's pixels (64 MB as RGB).
TEST(Hostile, StyledPicturesNearTheLargestSizeRunInTheSquareOnesMemory) {
#ifdef LUMETTA_SANITIZED
    // The address sanitizer keeps freed blocks in quarantine, so its peak counts every row
    // buffer ever freed rather than what the program holds at once.
    GTEST_SKIP() << "a sanitized build's peak memory does not measure the program";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
    const QString common = "exec PROGRAM -s 8000 -l H --logo logo.png --knockout --frame rounded --caption Hello ";
    const QString text = " -- " + QString("https://lumetta.example/a-longer-address/").repeated(8);
    long peak[2] = {};
    for (const int run : {0, 1}) {
        int status = 0;
        const QString style = run == 0
                                  ? "-o square.png"
                                  : "-o styled.png --module-shape dot --module-scale 80 --fill radial:000000,3050A0";
        peak[run] = peakKilobytes(dir.path(), common + style + text, status);
        ASSERT_GT(peak[run], 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0) << style.toStdString();
    }
    EXPECT_LT(peak[1], peak[0] + 16 * 1024) << "square: " << peak[0] << " KB, styled: " << peak[1] << " KB";
}

// An allocation that fails anywhere in a run, also in the bookkeeping of names and
// reports, ends it with the summary and status 1, never with a signal.
TEST(Hostile, FailedAllocationsEndTheRunWithTheSummary) {
    SKIP_UNDER_ADDRESS_LIMITS();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Lines named by 200 bytes each, that every write refuses (a file-size limit of 0), in
    // 30 MB of address space: memory runs out while the lines are read and written.
    QFile list(dir.filePath("named.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    QByteArray lines;
    for (int i = 1; i <= 100000; ++i) lines += QByteArray::number(i).rightJustified(200, 'n') + "\tx\n";
    list.write(lines);
    list.close();
    const Outcome run = runShell(dir.path(),
                                 "ulimit -f 0; ulimit -v 30000; "
                                 "PROGRAM --batch named.txt --outdir out 2>&1 >/dev/null | tail -3; "
                                 "echo \"status ${PIPESTATUS[0]}\"");
    const std::vector<std::string> said = ::lines(run.out);
    ASSERT_EQ(said.size(), 4u) << run.out;
    EXPECT_EQ(said[3], "status 1");
    EXPECT_EQ(said[1].rfind("lumetta-qr: out of memory at line ", 0), 0u) << said[1];
    EXPECT_NE(said[1].find("the lines after it were not read"), std::string::npos) << said[1];
    EXPECT_EQ(said[2].rfind("lumetta-qr: 0 of ", 0), 0u) << said[2];
    EXPECT_EQ(temporaries(dir.filePath("out")), QStringList{});
    // The same batch of small pictures under limits from barely enough to start to ample:
    // wherever an allocation fails, the run ends with its summary and 0 or 1.
    QFile small(dir.filePath("small.txt"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 300; ++i) small.write("n" + QByteArray::number(i) + "\ttext\nbad\x07\tx\n");
    small.close();
    for (int limit = 10000; limit <= 80000; limit += 4000) {
        SCOPED_TRACE(limit);
        const Outcome swept =
            runShell(dir.path(), "rm -rf swept; ulimit -v " + QString::number(limit) +
                                     "; PROGRAM --batch small.txt --outdir swept -s 50; echo \"status $?\"");
        const std::vector<std::string> out = ::lines(swept.out);
        ASSERT_EQ(out.size(), 1u) << swept.out;
        EXPECT_TRUE(out[0] == "status 0" || out[0] == "status 1") << out[0] << "\n" << swept.err;
        const std::vector<std::string> err = ::lines(swept.err);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.back().rfind("lumetta-qr: ", 0), 0u) << err.back();
        EXPECT_NE(err.back().find(" codes written to 'swept'"), std::string::npos) << err.back();
    }
}

// No thread can be made beside the main one: the batch is written by one thread.
TEST(Hostile, ThreadsThatCannotBeMadeLeaveTheWorkToOne) {
    SKIP_UNDER_ADDRESS_LIMITS();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each thread asks for a 1.5 GB stack that 1.4 GB of address space cannot hold.
    const Outcome run = runShell(dir.path(),
                                 "ulimit -s 1500000; ulimit -v 1400000; "
                                 "exec PROGRAM --batch - --outdir out -s 50",
                                 numberedLines(20));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(entries(dir.filePath("out")).size(), 20);
}

// A final name near the file system's limit (255 bytes) fits; the temporary name is short.
TEST(Hostile, NamesNearTheLimitAreWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray input;
    for (const int length : {244, 248, 251}) input += QByteArray(length, 'n') + "\ttext\n";
    const Outcome run = runShell(dir.path(), "exec PROGRAM --batch - --outdir out", input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(entries(dir.filePath("out")).size(), 3);
    const QString single = dir.filePath(QString(251, 's') + ".png");
    const Outcome one = runShell(dir.path(), "exec PROGRAM -o '" + single + "' hello");
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(decodeFile(single), "hello");
}

TEST(Hostile, ByteOrderMarkIsDropped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Outcome run = runShell(dir.path(), "exec PROGRAM --batch - --outdir out", "\xEF\xBB\xBFname\ttext\nsecond\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(entries(dir.filePath("out")), (QStringList{"2.png", "name.png"}));
    const Outcome unnamed = runShell(dir.path(), "exec PROGRAM --batch - --outdir bare", "\xEF\xBB\xBFtext\n");
    EXPECT_EQ(unnamed.exitCode, 0) << unnamed.err;
    EXPECT_EQ(decodeFile(dir.filePath("bare/1.png")), "text");
}

TEST(Hostile, HelpAndVersionOnAFullDeviceFail) {
    QTemporaryDir dir;
    for (const char* option : {"--help", "--version"}) {
        const Outcome run = runShell(dir.path(), QString("exec PROGRAM ") + option + " > /dev/full");
        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
}

TEST(Hostile, TooLongTextIsOneEnglishLineAndTheReportComesWithVerbose) {
    QTemporaryDir dir;
    const QString text(3000, 'a');
    const Outcome plain = runShell(dir.path(), "exec PROGRAM --matrix " + text);
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(plain.err,
              "lumetta-qr: the text is too long for a QR code at level L: version 40 holds at most 2953 bytes\n");
    const Outcome verbose = runShell(dir.path(), "exec PROGRAM --verbose --matrix " + text);
    EXPECT_EQ(verbose.exitCode, 1);
    EXPECT_NE(verbose.err.find("方法名称："), std::string::npos) << verbose.err;
    EXPECT_EQ(lines(verbose.err).back(), lines(plain.err).back());
}

// The check's plug-in missing: the files are written and the summary says the check
// could not run, rather than that nothing was written.
TEST(Hostile, MissingCheckCountsTheWrittenFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString alone = dir.filePath("lumetta-qr");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMETTA_QR_PROGRAM), alone));
    QFile::setPermissions(alone, QFile::permissions(alone) | QFileDevice::ExeOwner);
    const Outcome run = runShell(dir.path(), "exec ./lumetta-qr --batch - --outdir out --check", numberedLines(4));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(entries(dir.filePath("out")).size(), 4);
    EXPECT_NE(run.err.find("4 of 4 codes written"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the check could not run"), std::string::npos) << run.err;
}

// exFAT compares names by their upper case: names that fold alike are one file there. With
// --force a later line must not overwrite an earlier one's file (or be counted as written).
TEST(Hostile, NamesThatFoldAlikeOnExfatAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath("mnt"));
    const Outcome mounted =
        runShell(dir.path(),
                 "{ truncate -s 32M fs.img && mkfs.exfat fs.img && losetup -f --show fs.img > loop && "
                 "mount.exfat-fuse \"$(cat loop)\" mnt; } >/dev/null 2>&1");
    if (mounted.exitCode != 0)
        GTEST_SKIP() << "no exFAT file system can be mounted here (needs root, /dev/fuse, loop devices, exfat-fuse)";
    const QByteArray input =
        "\xCF\x83\tone\n"    // σ
        "\xCF\x82\ttwo\n"    // ς
        "\xCE\xA3\tthree\n"  // Σ
        "K\tfour\n"
        "\xE2\x84\xAA\tfive\n";  // Kelvin sign
    const Outcome forced = runShell(dir.path(), "exec PROGRAM --batch - --outdir mnt/forced --force", input);
    const Outcome plain = runShell(dir.path(), "exec PROGRAM --batch - --outdir mnt/plain", input);
    const QStringList forcedFiles = entries(dir.filePath("mnt/forced"));
    const std::string sigma = decodeFile(dir.filePath("mnt/forced/\u03C3.png"));
    const std::string kay = decodeFile(dir.filePath("mnt/forced/K.png"));
    runShell(dir.path(), "umount mnt; losetup -d \"$(cat loop)\"");

    for (const Outcome* run : {&forced, &plain}) {
        EXPECT_EQ(run->exitCode, 1) << run->err;
        EXPECT_NE(run->err.find("line 2: name '\u03C2' already used on line 1 as '\u03C3'"), std::string::npos)
            << run->err;
        EXPECT_NE(run->err.find("line 3: name '\u03A3' already used on line 1 as '\u03C3'"), std::string::npos)
            << run->err;
        EXPECT_NE(run->err.find("line 5: name '\u212A' already used on line 4 as 'K'"), std::string::npos) << run->err;
        EXPECT_NE(run->err.find("2 of 5 codes written"), std::string::npos) << run->err;
    }
    EXPECT_EQ(forcedFiles.size(), 2) << forcedFiles.join(' ').toStdString();
    EXPECT_EQ(sigma, "one");
    EXPECT_EQ(kay, "four");
}

// Removable file systems through FUSE, where the machine lets us mount them (root, /dev/fuse,
// loop devices): FAT (no permissions, no hard links, RENAME_NOREPLACE unsupported) and exFAT
// (RENAME_NOREPLACE answers EINVAL); both fold letter case and make no unnamed files.
struct RemovableSystem {
    const char* name;
    const char* mount;  // makes the file system in fs.img and mounts it on mnt
    const char* unmount;
};
constexpr RemovableSystem kRemovableSystems[] = {
    {"FAT through fusefat", "truncate -s 32M fs.img && mkfs.vfat fs.img && fusefat -o rw+ fs.img mnt",
     "fusermount -u mnt"},
    {"exFAT through exfat-fuse",
     "truncate -s 32M fs.img && mkfs.exfat fs.img && losetup -f --show fs.img > loop && "
     "mount.exfat-fuse \"$(cat loop)\" mnt",
     "umount mnt; losetup -d \"$(cat loop)\""},
};
constexpr const char* kNoRemovableSystem =
    "no FUSE file system can be mounted here (needs root, /dev/fuse, loop devices, fusefat or exfat-fuse)";

// Empties dir and mounts system on dir/mnt; false when that is not allowed or not installed.
bool mountRemovable(const QTemporaryDir& dir, const RemovableSystem& system) {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.filePath("mnt"));
    return runShell(dir.path(), QString(system.mount) + " >/dev/null 2>&1").exitCode == 0;
}

TEST(Hostile, RemovableFileSystemsGetEveryFileAndNoCaseCollision) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int tried = 0;
    for (const RemovableSystem& system : kRemovableSystems) {
        SCOPED_TRACE(system.name);
        if (!mountRemovable(dir, system)) continue;  // not allowed or not installed here
        ++tried;
        const QString out = dir.filePath("mnt/out");
        const Outcome run =
            runShell(dir.path(), "exec PROGRAM --batch - --outdir mnt/out", "a\tone\nThree\tx\nthree\ty\nb\ttwo\n");
        const Outcome again = runShell(dir.path(), "exec PROGRAM --batch - --outdir mnt/out", "a\tagain\n");
        const Outcome forced =
            runShell(dir.path(), "exec PROGRAM --batch - --outdir mnt/forced --force", "Three\tx\nthree\ty\n");
        const Outcome single = runShell(dir.path(), "exec PROGRAM -o mnt/single.png hello");
        QStringList written = entries(out);
        written.sort(Qt::CaseSensitive);
        const QStringList forcedFiles = entries(dir.filePath("mnt/forced"));
        const std::string decodedA = decodeFile(out + "/a.png");
        const std::string decodedSingle = decodeFile(dir.filePath("mnt/single.png"));
        runShell(dir.path(), system.unmount);

        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("line 3: name 'three' already used on line 2"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("3 of 4 codes written"), std::string::npos) << run.err;
        EXPECT_EQ(written, (QStringList{"Three.png", "a.png", "b.png"}));
        EXPECT_EQ(decodedA, "one") << "an existing file is kept without --force";
        EXPECT_EQ(again.exitCode, 1) << again.err;
        EXPECT_NE(again.err.find("it exists"), std::string::npos) << again.err;
        EXPECT_EQ(forced.exitCode, 1) << forced.err;
        EXPECT_NE(forced.err.find("line 2: name 'three' already used on line 1"), std::string::npos) << forced.err;
        EXPECT_EQ(forcedFiles, QStringList{"Three.png"});
        EXPECT_EQ(single.exitCode, 0) << single.err;
        EXPECT_EQ(decodedSingle, "hello");
    }
    if (tried == 0) GTEST_SKIP() << kNoRemovableSystem;
}

// Where files cannot be unnamed: a signal leaves no temporary either, and a run removes
// the temporaries that runs killed outright left in the folder it writes to once they are
// a day old, but no fresher one and nothing not named as ours.
TEST(Hostile, WithoutUnnamedFilesSignalsLeaveNothingAndStaleTemporariesGo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int tried = 0;
    for (const RemovableSystem& system : kRemovableSystems) {
        SCOPED_TRACE(system.name);
        if (!mountRemovable(dir, system)) continue;
        if (makesUnnamedFiles(dir.filePath("mnt"))) {
            runShell(dir.path(), system.unmount);
            continue;
        }
        ++tried;
        const Outcome placed =
            runShell(dir.path(),
                     "mkdir mnt/out && for f in mnt/.lqr-stale123 mnt/.lqr-fresh123 mnt/.lqr-notes.txt "
                     "mnt/out/.lqr-stale456; do echo left > $f; done && "
                     "touch -d '2 days ago' mnt/.lqr-stale123 mnt/.lqr-notes.txt mnt/out/.lqr-stale456");
        EXPECT_EQ(placed.exitCode, 0) << placed.err;
        const Outcome single = runShell(dir.path(), "exec PROGRAM -o mnt/x.png hello");
        const Outcome batch = runShell(dir.path(), "exec PROGRAM --batch - --outdir mnt/out", "a\tone\n");
        const QStringList left = entries(dir.filePath("mnt"));
        const QStringList leftInOut = entries(dir.filePath("mnt/out"));
        for (const int signal : kStoppingSignals)
            expectSignalLeavesOnlyCompleteFiles(dir.filePath(QString("mnt/out-%1").arg(signal)), signal);
        runShell(dir.path(), system.unmount);

        EXPECT_EQ(single.exitCode, 0) << single.err;
        EXPECT_EQ(batch.exitCode, 0) << batch.err;
        EXPECT_TRUE(left.contains(".lqr-fresh123")) << left.join(' ').toStdString();
        EXPECT_TRUE(left.contains(".lqr-notes.txt")) << left.join(' ').toStdString();
        EXPECT_FALSE(left.contains(".lqr-stale123")) << left.join(' ').toStdString();
        EXPECT_EQ(leftInOut, QStringList{"a.png"});
    }
    if (tried == 0) GTEST_SKIP() << kNoRemovableSystem;
}

}  // namespace
