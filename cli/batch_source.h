// The batch's input: a regular file, counted whole and read again, or a stream (a pipe, a
// terminal, a device) read ahead while it keeps coming and spooled, then read as it
// arrives. Before the first picture the lines read ahead are counted: the width that line
// numbers are padded to, and the progress bar's total.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "cli/line_reader.h"

namespace lumetta::cli {

// What a stream read ahead is kept in: memory while it is small, then an unnamed
// temporary file that no one can see and that vanishes with the process.
class Spool {
public:
    Spool() = default;
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // Keeps size more bytes: false, with error() set, when no temporary file holds them.
    bool append(const char* data, std::size_t size);
    const std::string& error() const { return error_; }
    // Back to the start, for reading: false with errno on failure.
    bool rewind();
    // Reads what was kept, as a LineReader source does (0 once it is all read).
    long read(char* buffer, std::size_t size);

private:
    static constexpr std::size_t kInMemory = 8 << 20;

    bool moveToFile();

    std::string memory_;
    LineReader::Source fromMemory_;  // over memory_, once it is read
    int file_ = -1;
    std::string error_;
};

// The batch input, read ahead before the first picture to count its lines. A regular file
// is counted whole and read again. Any other input is read ahead while it keeps coming
// (until its end, a pause, or a second after its first byte) and spooled, each line cut
// just beyond the longest a batch takes; the rest of a stream still open is then read as
// it arrives, so that each line is written without waiting for the lines after it.
// Every read gives up once the run is interrupted.
class BatchSource {
public:
    // Returns an error message, empty on success.
    std::string prepare(int descriptor);

    // The lines read ahead; all of them when ended().
    std::size_t lines() const { return lines_; }
    bool ended() const { return regular_ || ended_; }

    // The input from its start, as a LineReader source.
    long read(char* buffer, std::size_t size);

private:
    std::string readAhead();

    int descriptor_ = -1;
    bool regular_ = false;
    bool ended_ = false;         // the stream's end was read ahead
    bool spoolDrained_ = false;  // what was read ahead has been handed out
    off_t start_ = 0;
    std::size_t lines_ = 0;
    Spool spool_;
};

}  // namespace lumetta::cli
