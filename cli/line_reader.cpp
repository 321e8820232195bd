#include "cli/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lumetta::cli {

LineReader::LineReader(Source source) : source_(std::move(source)), buffer_(1 << 16) {}

// Moves the bytes not yet taken to the front and reads more behind them: false at the end
// or on a failed read (error_ set).
bool LineReader::fill() {
    if (ended_) return false;
    if (position_ < end_) {
        std::memmove(buffer_.data(), buffer_.data() + position_, end_ - position_);
        end_ -= position_;
    } else {
        end_ = 0;
    }
    position_ = 0;
    const long count = source_(buffer_.data() + end_, buffer_.size() - end_);
    if (count < 0) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    if (count == 0) {
        ended_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(count);
    return true;
}

// The byte order mark some editors put first, waiting for more bytes only while those at
// hand may still begin one (a stream's first short line is not held back). False when the
// read failed.
bool LineReader::skipByteOrderMark() {
    while (end_ < 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", end_) == 0 && fill()) {}
    if (error_ != 0) return false;
    if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) position_ = 3;
    started_ = true;
    return true;
}

// The bytes up to the next line end into text, keeping at most one byte beyond the limit
// (enough to know the line is too long); taken counts all of them. End when nothing
// follows the last line end.
LineReader::Next LineReader::take(std::string& text, std::size_t& taken) {
    for (;;) {
        const char* start = buffer_.data() + position_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - position_));
        const std::size_t part = newline != nullptr ? static_cast<std::size_t>(newline - start) : end_ - position_;
        const std::size_t room = kMaxLineBytes + 1 - text.size();
        text.append(start, std::min(part, room));
        taken += part;
        position_ += part;
        if (newline != nullptr) {
            ++position_;
            return Next::Line;
        }
        if (!fill()) {
            if (error_ != 0) return Next::Error;
            return taken == 0 ? Next::End : Next::Line;
        }
    }
}

LineReader::Next LineReader::next(Line& line) {
    line = Line{};
    if (error_ != 0) return Next::Error;
    if (!started_ && !skipByteOrderMark()) return Next::Error;
    std::size_t taken = 0;  // bytes of this line seen so far
    if (const Next taking = take(line.text, taken); taking != Next::Line) return taking;
    line.number = ++number_;
    if (taken == line.text.size() && !line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        --taken;
    }
    if (taken > kMaxLineBytes) {
        line.tooLong = true;
        line.text.clear();
    }
    return Next::Line;
}

LineReader::Source textSource(std::string_view text, std::size_t piece) {
    return [text, piece, offset = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t part = std::min({size, piece, text.size() - offset});
        std::memcpy(buffer, text.data() + offset, part);
        offset += part;
        return static_cast<long>(part);
    };
}

std::size_t countLines(std::string_view input) {
    const auto newlines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    return newlines + (!input.empty() && input.back() != '\n' ? 1 : 0);
}

}  // namespace lumetta::cli
