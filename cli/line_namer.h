// The batch's namer: each line read becomes a file name and a text, or the reason it
// cannot be one (an unsafe name, a text that is not UTF-8, a name an earlier line used).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/line_reader.h"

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

// Turns lines into names and texts: name TAB text, or just text, named by its line
// number zero-padded to the width of lineCount, the number of lines (for a stream still
// open, of those read before the first picture; later numbers may be wider). A line whose
// text is not UTF-8, that is too long, or whose name is empty, ".", "..", holds "/" or a
// control character, or was used by an earlier line (compared by full Unicode case
// folding when the folder does not tell case apart) is an error. Memory grows with the
// named lines (and a bit for each numbered one).
class LineNamer {
public:
    LineNamer(std::size_t lineCount, bool foldCase);
    enum class Kind { Line, Blank, Error };
    Kind name(LineReader::Line raw, BatchLine& line, BatchLineError& error);

private:
    std::string key(const std::string& name) const;
    std::string numberedName(std::size_t number) const;
    std::size_t numberNamed(const std::string& name, std::size_t number) const;
    std::string usedBefore(const std::string& name, std::size_t first, const std::string& earlierName) const;

    std::size_t width_;
    bool foldCase_;
    struct Named {
        std::size_t line = 0;
        std::string name;  // the name as written, where it is not its key
    };
    std::unordered_map<std::string, Named> named_;  // explicit names by their keys
    std::vector<bool> numbered_;                    // lines named by their number
};

struct BatchInput {
    std::vector<BatchLine> lines;
    std::vector<BatchLineError> errors;
};

// All of an input in memory, line by line, as a batch reads it. Never throws for any input.
BatchInput readBatchLines(std::string_view input, bool foldCase = false);

}  // namespace lumetta::cli
