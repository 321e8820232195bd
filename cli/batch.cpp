#include "cli/batch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <thread>

#include "cli/batch_line.h"
#include "cli/batch_progress.h"
#include "cli/batch_reports.h"
#include "cli/batch_source.h"
#include "cli/batch_workers.h"
#include "cli/interrupt.h"
#include "picture/picture.h"

namespace lumetta::cli {
namespace {

// How the reading of the lines ended.
struct ReadEnd {
    bool failed = false;  // a read failed, with errno error
    int error = 0;
    std::size_t lastLine = 0;       // the number of the last line read
    std::size_t outOfMemoryAt = 0;  // the line at which memory ran out, 0 when it did not
};

// Reads and names every line and hands each usable one to the workers, until the input
// ends, a read fails, memory runs out or the run is interrupted.
ReadEnd readLines(LineReader& reader, LineNamer& namer, BatchWorkers& workers, BatchRecord& record,
                  ProgressCounts& counts) {
    ReadEnd end;
    for (LineReader::Line raw; !picture::savesInterrupted();) {
        try {
            const LineReader::Next next = reader.next(raw);
            if (next == LineReader::Next::End) break;
            if (next == LineReader::Next::Error) {
                end.failed = !picture::savesInterrupted();
                end.error = reader.error();
                break;
            }
            end.lastLine = raw.number;
            BatchLine line;
            BatchLineError bad;
            switch (namer.name(std::move(raw), line, bad)) {
                case LineNamer::Kind::Blank: counts.done.fetch_add(1); continue;
                case LineNamer::Kind::Error:
                    record.refused(bad);
                    counts.done.fetch_add(1);
                    continue;
                case LineNamer::Kind::Line: break;
            }
            workers.add(std::move(line));
        } catch (const std::bad_alloc&) {
            // The names read so far may not all be known: no later line may be written.
            end.outOfMemoryAt = end.lastLine + 1;
            break;
        }
    }
    return end;
}

// Workers on every core but the reader's share, and no more than a file has lines.
std::size_t workerCount(const BatchSource& input) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min<std::size_t>(cores, input.ended() ? std::max<std::size_t>(input.lines(), 1) : cores);
}

// The messages and the exit status once every line read is written.
int finished(const ReadEnd& end, const picture::Result& synced, const std::string& shownInput, const Tally& tally) {
    if (const int signal = interruptSignal()) {
        std::fprintf(stderr, "lumetta-qr: interrupted: %zu %s written%s, each complete; the rest not\n", tally.written,
                     tally.written == 1 ? "code" : "codes", tally.where.c_str());
        return 128 + signal;
    }
    if (end.outOfMemoryAt > 0) {
        std::fprintf(stderr, "lumetta-qr: out of memory at line %zu of '%s': the lines after it were not read\n",
                     end.outOfMemoryAt, printable(shownInput).c_str());
        printSummary(tally);
        return 1;
    }
    if (end.failed) {
        std::fprintf(stderr, "lumetta-qr: cannot read '%s': %s; %zu codes written%s before\n",
                     printable(shownInput).c_str(), std::strerror(end.error), tally.written, tally.where.c_str());
        return 1;
    }
    if (!synced) {
        std::fprintf(stderr, "lumetta-qr: %s\n", printable(synced.error).c_str());
        return 1;
    }
    printSummary(tally);
    return tallyStatus(tally);
}

// Writes the lines of an input read ahead, on every core, with the progress display.
int writeLines(const Options& options, const picture::Folder& folder, bool foldCase, BatchSource& input,
               const std::string& shownInput, Tally& tally) {
    // The total, open while a stream is still being read.
    ProgressCounts counts;
    counts.total.store(input.lines());
    counts.totalKnown.store(input.ended());
    LineReader reader([&](char* buffer, std::size_t size) { return input.read(buffer, size); });
    LineNamer namer(input.lines(), foldCase);
    BatchRecord record(tally);
    ProgressDisplay progress(counts);
    // Whatever ends the reading, the workers finish the queued lines and every thread is
    // joined before this function returns (the workers first: they count for the display).
    BatchWorkers workers([&](const BatchLine& line) {
        record.written(line.number, writeBatchLine(line, options, folder));
        counts.done.fetch_add(1);
    });
    {
        const SignalsBlocked blocked;
        workers.start(workerCount(input));
        progress.start();
    }
    const ReadEnd end = readLines(reader, namer, workers, record, counts);
    if (!counts.totalKnown.load()) {
        counts.total.store(end.lastLine);
        counts.totalKnown.store(true);
    }
    workers.finish();
    progress.stop();

    // With --sync the new files are made durable all at once (a replaced file was synced
    // before its rename).
    picture::Result synced;
    if (options.sync && !picture::savesInterrupted()) synced = folder.sync(options.outputFolder);
    record.print(options.verbose);
    return finished(end, synced, shownInput, tally);
}

// Opens the folder and reads the input ahead, then writes the lines.
int runLines(const Options& options, int inputDescriptor, const std::string& shownInput, Tally& tally) {
    std::string error;
    const std::optional<picture::Folder> folder = picture::Folder::open(options.outputFolder, true, error);
    if (!folder) {
        std::fprintf(stderr, "lumetta-qr: %s\n", printable(error).c_str());
        return 1;
    }
    const bool foldCase = folder->foldsCase();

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
    return writeLines(options, *folder, foldCase, input, shownInput, tally);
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
