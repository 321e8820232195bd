// lumetta-qr --batch: one code per input line, written into one folder by every core.
// The lines are read by LineReader and named by LineNamer (their headers, included here,
// are the pieces the tests and the fuzz target call on their own).
#pragma once

#include <string>

#include "cli/line_namer.h"
#include "cli/line_reader.h"
#include "cli/options.h"

namespace lumetta::cli {

// Writes every line read from the input descriptor as a picture in options.outputFolder,
// on every core, and reports bad lines, a progress bar on a terminal and a summary on
// standard error. Returns the exit status (0 all written, 1 a line failed, 3 a check
// failed, 128 + the signal when interrupted).
int runBatch(const Options& options, int input, const std::string& shownInput);

}  // namespace lumetta::cli
