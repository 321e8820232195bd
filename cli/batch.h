// lumetta-qr --batch: one code per input line, written into one folder by every core.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/options.h"

namespace lumetta::cli {

// The longest line a batch takes, without its line end: a name of 255 bytes, the tab and
// the most a QR code holds (7089 digits). A longer line is a bad line, never read whole.
inline constexpr std::size_t kMaxLineBytes = 255 + 1 + 7089;

// Lines of a stream of bytes, one at a time, in bounded memory. A UTF-8 byte order mark
// at the very start is dropped. "\n" ends a line, an "\r" before it is dropped.
class LineReader {
public:
    // Reads up to size bytes into buffer: the count, 0 at the end, -1 with errno on failure.
    using Source = std::function<long(char* buffer, std::size_t size)>;
    explicit LineReader(Source source);

    struct Line {
        std::size_t number = 0;  // 1-based
        std::string text;        // at most kMaxLineBytes bytes; empty when tooLong
        bool tooLong = false;
    };
    enum class Next { Line, End, Error };
    // On Error, error() is the errno of the failed read.
    Next next(Line& line);
    int error() const { return error_; }

private:
    bool fill();

    Source source_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::size_t number_ = 0;
    bool started_ = false;
    bool ended_ = false;
    int error_ = 0;
};

// A LineReader source over text held in memory, handed out at most piece bytes a read.
LineReader::Source textSource(std::string_view text, std::size_t piece = static_cast<std::size_t>(-1));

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

    std::size_t width_;
    bool foldCase_;
    struct Named {
        std::size_t line = 0;
        std::string name;  // the name as written, where it is not its key
    };
    std::unordered_map<std::string, Named> named_;        // explicit names by their keys
    std::vector<bool> numbered_;                          // lines named by their number
};

// The number of lines LineReader gives for input (blank ones included).
std::size_t countLines(std::string_view input);

struct BatchInput {
    std::vector<BatchLine> lines;
    std::vector<BatchLineError> errors;
};

// All of an input in memory, line by line, as a batch reads it. Never throws for any input.
BatchInput readBatchLines(std::string_view input, bool foldCase = false);

// Writes every line read from the input descriptor as a picture in options.outputFolder,
// on every core, and reports bad lines, a progress bar on a terminal and a summary on
// standard error. Returns the exit status (0 all written, 1 a line failed, 3 a check
// failed, 128 + the signal when interrupted).
int runBatch(const Options& options, int input, const std::string& shownInput);

}  // namespace lumetta::cli
