// One batch line's picture: written into the run's folder, checked with --check, and what
// came of it. A failed allocation is the line's failure, not the run's end.
#pragma once

#include <string>

#include "cli/line_namer.h"
#include "cli/options.h"
#include "picture/picture.h"

namespace lumetta::cli {

struct LineOutcome {
    enum class Kind { Written, Failed, CheckFailed, Interrupted };
    Kind kind = Kind::Failed;
    std::string message;            // the reason, or a fragile check's warning
    std::string report;             // the module's report, for --verbose
    bool checkUnavailable = false;  // written, but the check could not run
};

// Writes the line's picture as options ask, named line.name with the format's extension,
// in folder. Never throws; once the run is interrupted, nothing is written.
LineOutcome writeBatchLine(const BatchLine& line, const Options& options, const picture::Folder& folder);

// What the C library does on its own, and ends the program on when memory is short, done
// while it is not: the first exception carried through one of the library's own functions
// (the encoder builds its one-time tables under pthread_once) loads the unwinder, which
// backtrace() loads as well (settleProcess, once, in the thread that starts the run).
// Afterwards a failed allocation is an exception like any other.
void settleProcess();

}  // namespace lumetta::cli
