// The batch's line reader: the lines of a stream of bytes, one at a time, in bounded
// memory, however the bytes arrive.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    bool skipByteOrderMark();
    Next take(std::string& text, std::size_t& taken);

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

// The number of lines LineReader gives for input (blank ones included).
std::size_t countLines(std::string_view input);

}  // namespace lumetta::cli
