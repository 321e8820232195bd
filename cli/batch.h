// lumetta-qr --batch: one code per input line, written into one folder by every core.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace lumetta::cli {

// One usable line: the file name (without extension) and the UTF-8 text.
struct BatchLine {
    std::size_t number = 0;  // 1-based line number in the input
    std::string name;
    std::string text;
};

struct BatchLineError {
    std::size_t number = 0;
    std::string reason;  // one line, control characters escaped
};

struct BatchInput {
    std::vector<BatchLine> lines;
    std::vector<BatchLineError> errors;
};

// Splits batch input into lines ("\n", an "\r\n" counts as one) and each line into
// name TAB text, or just text, named by its line number zero-padded to the width of the
// last line's number. Blank lines are skipped. A line whose text is not UTF-8 or whose
// name is empty, ".", "..", holds "/" or a control character, or was used by an earlier
// line, becomes an error. Never throws for any input.
BatchInput readBatchLines(std::string_view input);

// Writes every line of input as a picture in options.outputFolder, on every core, and
// reports bad lines, a progress bar on a terminal and a summary on standard error.
// Returns the exit status (0 all written, 1 a line failed, 3 a check failed).
int runBatch(const Options& options, std::string_view input);

}  // namespace lumetta::cli
