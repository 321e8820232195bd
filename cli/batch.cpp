#include "cli/batch.h"

#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/batch_progress.h"
#include "cli/batch_source.h"
#include "cli/interrupt.h"
#include "cli/one_picture.h"
#include "cli/output.h"
#include "cli/readback.h"
#include "cli/unicode.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"

namespace lumetta::cli {
namespace {

std::string extensionOf(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png: return ".png";
        case ImageFormat::Jpeg: return ".jpg";
        case ImageFormat::Bmp: return ".bmp";
        case ImageFormat::Svg: return ".svg";
    }
    return ".png";
}

struct LineOutcome {
    enum class Kind { Written, Failed, CheckFailed, Interrupted };
    Kind kind = Kind::Failed;
    std::string message;         // the reason, or a fragile check's warning
    std::string report;          // the module's report, for --verbose
    bool checkUnavailable = false;  // written, but the check could not run
};

LineOutcome encoderFault(const std::exception& error, const BatchLine& line, const Options& options) {
    LineOutcome outcome{LineOutcome::Kind::Failed, encoderFaultMessage(error, line.text, options), {}, false};
    if (dynamic_cast<const qr::模块异常*>(&error) != nullptr) outcome.report = error.what();
    return outcome;
}

LineOutcome writeLine(const BatchLine& line, const Options& options, const picture::Folder& folder) {
    const std::optional<std::string> encoded = qr::UTF8转GB18030(line.text);
    if (!encoded) {
        if (const std::optional<char32_t> missing = qr::首个无GB18030形式字符(line.text))
            return {LineOutcome::Kind::Failed, "a character with no GB18030 form: " + qr::码位文本(*missing), {}, false};
        return {LineOutcome::Kind::Failed, "text is not valid UTF-8", {}, false};
    }
    // Every step by the folder's descriptor; only a file that replaces an older one is
    // synced (with --sync the folder is synced once at the end).
    const picture::SaveOptions save{
        .sync = false, .replace = options.force, .followLinks = false, .folder = folder.descriptor(), .dpi = options.dpi};
    const std::string name = line.name + extensionOf(options.outputFormat);
    try {
        const WrittenPicture written = writeOnePicture(*encoded, options, name, save);
        switch (written.outcome) {
            case WrittenPicture::Outcome::Written: break;
            case WrittenPicture::Outcome::TooSmall: return {LineOutcome::Kind::Failed, written.error, {}, false};
            case WrittenPicture::Outcome::NotWritten:
                if (picture::savesInterrupted()) return {LineOutcome::Kind::Interrupted, {}, {}, false};
                return {LineOutcome::Kind::Failed, printable(written.error), {}, false};
            case WrittenPicture::Outcome::NotReadBack:
                return {LineOutcome::Kind::Failed, printable(written.error), {}, false};
        }
        if (!options.check) return {LineOutcome::Kind::Written, {}, {}, false};
        const CheckVerdict verdict = checkPicture(*written.readBack, line.text, written.drawn);
        switch (verdict.kind) {
            case CheckVerdict::Kind::Good: return {LineOutcome::Kind::Written, {}, {}, false};
            case CheckVerdict::Kind::Fragile: return {LineOutcome::Kind::Written, verdict.reason, {}, false};
            case CheckVerdict::Kind::Unreadable: return {LineOutcome::Kind::CheckFailed, verdict.reason, {}, false};
            case CheckVerdict::Kind::Unavailable: return {LineOutcome::Kind::Written, verdict.reason, {}, true};
            case CheckVerdict::Kind::Failed: return {LineOutcome::Kind::Failed, verdict.reason, {}, false};
        }
        return {LineOutcome::Kind::Failed, "internal error", {}, false};
    } catch (const std::exception& error) {
        return encoderFault(error, line, options);
    }
}

// The reports (reasons and warnings) of the first kShown lines that have one, by line
// number; the others are only counted, so that a run's memory does not grow with its bad
// lines. Lines finish out of order: the kept ones are a heap with the highest number on top.
class Reports {
public:
    static constexpr std::size_t kShown = 300;

    Reports() { kept_.reserve(kShown); }

    // Never throws: a report that cannot be kept for want of memory is counted.
    void add(std::size_t number, std::string_view prefix, std::string_view text, std::string_view moduleReport = {}) {
        const auto byNumber = [](const Report& a, const Report& b) { return a.number < b.number; };
        try {
            if (kept_.size() == kShown) {
                if (number > kept_.front().number) {
                    ++omitted_;
                    return;
                }
                std::pop_heap(kept_.begin(), kept_.end(), byNumber);
                kept_.pop_back();
                ++omitted_;
            }
            std::string shown;
            shown.reserve(prefix.size() + text.size());
            shown.append(prefix).append(text);
            kept_.push_back({number, std::move(shown), std::string(moduleReport)});
            std::push_heap(kept_.begin(), kept_.end(), byNumber);
        } catch (const std::bad_alloc&) {
            ++omitted_;
        }
    }

    // Prints them in line order, and how many more there were.
    void print(bool verbose) {
        std::sort_heap(kept_.begin(), kept_.end(),
                       [](const Report& a, const Report& b) { return a.number < b.number; });
        for (const Report& report : kept_) {
            std::fprintf(stderr, "line %zu: %s\n", report.number, report.text.c_str());
            if (verbose && !report.moduleReport.empty()) std::fprintf(stderr, "%s\n", report.moduleReport.c_str());
        }
        if (omitted_ > 0) std::fprintf(stderr, "lumetta-qr: %zu more lines reported but not shown\n", omitted_);
    }

private:
    struct Report {
        std::size_t number;
        std::string text;
        std::string moduleReport;
    };
    std::vector<Report> kept_;
    std::size_t omitted_ = 0;
};

// Two things the C library does on its own, and ends the program on when memory is short,
// done while it is not: each thread's first text conversion records the cleanup of its
// converters, and the first exception carried through one of the library's own functions
// (the encoder builds its one-time tables under pthread_once) loads the unwinder, which
// backtrace() loads as well. Afterwards a failed allocation is an exception like any other.
void settleThread() {
    (void)qr::UTF8转GB18030("");
    (void)qr::GB18030转UTF8("");
}

void settleProcess() {
    void* frame = nullptr;
    (void)::backtrace(&frame, 1);
    settleThread();
}

// Calls a function when the scope ends, however it ends.
template <typename Function>
class OnExit {
public:
    explicit OnExit(Function& function) : function_(function) {}
    ~OnExit() { function_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Function& function_;
};

// A line's outcome when memory ran out: the text fits the string's own room, so making it
// allocates nothing.
LineOutcome outOfMemory() { return {LineOutcome::Kind::Failed, "out of memory", {}, false}; }

// What a run has done, for the summary.
struct Tally {
    std::size_t written = 0;
    std::size_t failed = 0;
    std::size_t unreadable = 0;
    std::string checkMissing;
    std::string where;  // " to 'DIR'", made before the run
};

// The summary line, written without allocating.
void printSummary(const Tally& tally) {
    std::fprintf(stderr, "lumetta-qr: %zu of %zu codes written%s", tally.written, tally.written + tally.failed,
                 tally.where.c_str());
    if (tally.failed > 0) std::fprintf(stderr, ", %zu %s failed", tally.failed, tally.failed == 1 ? "line" : "lines");
    if (tally.unreadable > 0) std::fprintf(stderr, ", %zu failed the check", tally.unreadable);
    if (!tally.checkMissing.empty()) std::fprintf(stderr, "; the check could not run: %s", tally.checkMissing.c_str());
    std::fputc('\n', stderr);
}

int runLines(const Options& options, int inputDescriptor, const std::string& shownInput, Tally& tally) {
    const std::string& folderPath = options.outputFolder;
    std::string error;
    std::optional<picture::Folder> opened = picture::Folder::open(folderPath, true, error);
    if (!opened) {
        std::fprintf(stderr, "lumetta-qr: %s\n", printable(error).c_str());
        return 1;
    }
    const picture::Folder& folder = *opened;
    const bool foldCase = folder.foldsCase();

    settleProcess();
    BatchSource input;
    if (const std::string reason = input.prepare(inputDescriptor); !reason.empty()) {
        if (const int signal = interruptSignal()) {
            std::fprintf(stderr, "lumetta-qr: interrupted while reading '%s'; nothing written\n",
                         printable(shownInput).c_str());
            return 128 + signal;
        }
        std::fprintf(stderr, "lumetta-qr: cannot read '%s': %s\n", printable(shownInput).c_str(), reason.c_str());
        return 1;
    }
    // The total, open while a stream is still being read.
    ProgressCounts counts;
    counts.total.store(input.lines());
    counts.totalKnown.store(input.ended());
    LineReader reader([&](char* buffer, std::size_t size) { return input.read(buffer, size); });
    LineNamer namer(input.lines(), foldCase);

    std::mutex mutex;
    std::condition_variable ready;  // a line queued, or the queue closed
    std::condition_variable room;   // a line taken from the queue
    std::deque<BatchLine> queue;
    bool closed = false;
    Reports reports;

    const auto record = [&](std::size_t number, const LineOutcome& outcome) {
        std::lock_guard lock(mutex);
        switch (outcome.kind) {
            case LineOutcome::Kind::Written:
                ++tally.written;
                if (outcome.checkUnavailable) {
                    if (tally.checkMissing.empty()) {
                        try {
                            tally.checkMissing = printable(outcome.message);
                        } catch (const std::bad_alloc&) {
                            tally.checkMissing = "out of memory";
                        }
                    }
                } else if (!outcome.message.empty()) {
                    reports.add(number, "warning: ", outcome.message);
                }
                break;
            case LineOutcome::Kind::Failed:
                ++tally.failed;
                reports.add(number, {}, outcome.message, outcome.report);
                break;
            case LineOutcome::Kind::CheckFailed:
                ++tally.written;
                ++tally.unreadable;
                reports.add(number, "check failed: ", outcome.message);
                break;
            case LineOutcome::Kind::Interrupted: break;
        }
    };
    const auto process = [&](const BatchLine& line) {
        LineOutcome outcome;
        try {
            outcome = picture::savesInterrupted() ? LineOutcome{LineOutcome::Kind::Interrupted, {}, {}, false}
                                                  : writeLine(line, options, folder);
        } catch (const std::bad_alloc&) {
            outcome = outOfMemory();
        } catch (const std::exception& fault) {
            try {
                outcome = encoderFault(fault, line, options);
            } catch (const std::bad_alloc&) {
                outcome = outOfMemory();
            }
        }
        record(line.number, outcome);
        counts.done.fetch_add(1);
    };
    const auto work = [&] {
        settleThread();
        for (;;) {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return !queue.empty() || closed; });
            if (queue.empty()) return;
            BatchLine line = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            room.notify_one();
            process(line);
        }
    };

    // Workers on every core but the reader's share; as many as can be made (none: the
    // reading thread writes each line itself).
    ProgressDisplay progress(counts);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted =
        std::min<std::size_t>(cores, input.ended() ? std::max<std::size_t>(input.lines(), 1) : cores);
    std::vector<std::thread> threads;
    // Whatever ends the reading, the workers finish the queued lines and every thread is
    // joined before this function returns. Called again, it does nothing.
    const auto joinAll = [&] {
        {
            std::lock_guard lock(mutex);
            closed = true;
        }
        ready.notify_all();
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        progress.stop();
    };
    const OnExit joined(joinAll);
    {
        const SignalsBlocked blocked;
        try {
            threads.reserve(wanted);
            for (std::size_t t = 0; t < wanted && wanted > 1; ++t) threads.emplace_back(work);
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        progress.start();
    }
    const std::size_t queueLimit = 4 * std::max<std::size_t>(threads.size(), 1);

    bool readFailed = false;
    int readError = 0;
    std::size_t lastLine = 0;       // the number of the last line read
    std::size_t outOfMemoryAt = 0;  // the line at which memory ran out, 0 when it did not
    for (LineReader::Line raw; !picture::savesInterrupted();) {
        try {
            const LineReader::Next next = reader.next(raw);
            if (next == LineReader::Next::End) break;
            if (next == LineReader::Next::Error) {
                readFailed = !picture::savesInterrupted();
                readError = reader.error();
                break;
            }
            lastLine = raw.number;
            BatchLine line;
            BatchLineError bad;
            switch (namer.name(std::move(raw), line, bad)) {
                case LineNamer::Kind::Blank: counts.done.fetch_add(1); continue;
                case LineNamer::Kind::Error: {
                    std::lock_guard lock(mutex);
                    ++tally.failed;
                    reports.add(bad.number, {}, bad.reason);
                    counts.done.fetch_add(1);
                    continue;
                }
                case LineNamer::Kind::Line: break;
            }
            if (threads.empty()) {
                process(line);
                continue;
            }
            std::unique_lock lock(mutex);
            room.wait(lock, [&] { return queue.size() < queueLimit; });
            queue.push_back(std::move(line));
            lock.unlock();
            ready.notify_one();
        } catch (const std::bad_alloc&) {
            // The names read so far may not all be known: no later line may be written.
            outOfMemoryAt = lastLine + 1;
            break;
        }
    }
    if (!counts.totalKnown.load()) {
        counts.total.store(lastLine);
        counts.totalKnown.store(true);
    }
    joinAll();

    // With --sync the new files are made durable all at once (a replaced file was synced
    // before its rename).
    picture::Result synced;
    if (options.sync && !picture::savesInterrupted()) synced = folder.sync(folderPath);

    reports.print(options.verbose);
    if (const int signal = interruptSignal()) {
        std::fprintf(stderr, "lumetta-qr: interrupted: %zu %s written%s, each complete; the rest not\n", tally.written,
                     tally.written == 1 ? "code" : "codes", tally.where.c_str());
        return 128 + signal;
    }
    if (outOfMemoryAt > 0) {
        std::fprintf(stderr, "lumetta-qr: out of memory at line %zu of '%s': the lines after it were not read\n",
                     outOfMemoryAt, printable(shownInput).c_str());
        printSummary(tally);
        return 1;
    }
    if (readFailed) {
        std::fprintf(stderr, "lumetta-qr: cannot read '%s': %s; %zu codes written%s before\n",
                     printable(shownInput).c_str(), std::strerror(readError), tally.written, tally.where.c_str());
        return 1;
    }
    if (!synced) {
        std::fprintf(stderr, "lumetta-qr: %s\n", printable(synced.error).c_str());
        return 1;
    }
    printSummary(tally);
    if (tally.failed > 0 || !tally.checkMissing.empty()) return 1;
    if (tally.unreadable > 0) return 3;
    return 0;
}

}  // namespace

int runBatch(const Options& options, int inputDescriptor, const std::string& shownInput) {
    Tally tally;
    try {
        tally.where = " to '" + printable(options.outputFolder) + "'";
        return runLines(options, inputDescriptor, shownInput, tally);
    } catch (const std::bad_alloc&) {
        // Memory ran out outside a line (opening the folder, reading ahead, the messages):
        // the run ends with what it has done.
        std::fputs("lumetta-qr: out of memory\n", stderr);
        printSummary(tally);
        return 1;
    }
}

}  // namespace lumetta::cli
