#include "cli/batch_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "picture/picture.h"

namespace lumetta::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Reading ahead stops at a pause this long (a producer that writes a line now and then),
// and kReadAhead after the first byte at the latest.
constexpr std::chrono::milliseconds kPause{150};
constexpr std::chrono::milliseconds kReadAhead{1000};

// One read that gives up when the run was interrupted.
long readSome(int descriptor, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, size);
        if (count >= 0) return static_cast<long>(count);
        if (errno != EINTR) return -1;
        if (picture::savesInterrupted()) return -1;
    }
}

bool writeAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count < 0) {
            if (errno == EINTR && !picture::savesInterrupted()) continue;
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// A file of our own that no one can see and that vanishes with the process.
int unnamedFile() {
    const char* folder = std::getenv("TMPDIR");
    for (const char* candidate : {folder, "/tmp", "/var/tmp"}) {
        if (candidate == nullptr || *candidate == '\0') continue;
        const int descriptor = ::open(candidate, O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
        if (descriptor >= 0) return descriptor;
        std::string pattern = std::string(candidate) + "/lumetta-qr-XXXXXX";
        const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (named >= 0) {
            ::unlink(pattern.c_str());
            return named;
        }
    }
    return -1;
}

// Whether more of the stream (or its end) is at hand. Before the first byte there is
// nothing to write: wait as long as it takes. After it, wait for a pause at most, and
// only until the deadline.
bool arriving(int descriptor, const std::optional<Clock::time_point>& deadline) {
    int wait = -1;
    if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
        if (left.count() <= 0) return false;
        wait = static_cast<int>(std::min(left, kPause).count());
    }
    pollfd wanted{descriptor, POLLIN, 0};
    // A signal or a descriptor poll cannot watch: the caller looks at the signal, the read
    // tells the rest.
    return ::poll(&wanted, 1, wait) != 0;
}

// The chunk's lines into kept, each up to one byte beyond the limit (and an "\r");
// lineLength carries the length of the line begun from one chunk to the next.
void cutLines(const char* data, std::size_t size, std::size_t& lineLength, std::string& kept) {
    kept.clear();
    for (std::size_t at = 0; at < size;) {
        const auto* newline = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
        const std::size_t end = newline != nullptr ? static_cast<std::size_t>(newline - data) : size;
        const std::size_t room = kMaxLineBytes + 2 - std::min(lineLength, kMaxLineBytes + 2);
        kept.append(data + at, std::min(end - at, room));
        lineLength += end - at;
        if (newline != nullptr) {
            kept += '\n';
            lineLength = 0;
            at = end + 1;
        } else {
            at = end;
        }
    }
}

}  // namespace

Spool::~Spool() {
    if (file_ >= 0) ::close(file_);
}

bool Spool::append(const char* data, std::size_t size) {
    if (size == 0) return true;
    if (file_ < 0 && memory_.size() + size <= kInMemory) {
        memory_.append(data, size);
        return true;
    }
    if ((file_ < 0 && !moveToFile()) || !writeAll(file_, data, size)) {
        error_ = std::string("no temporary file holds it: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Moves what memory holds into a temporary file: false with errno on failure.
bool Spool::moveToFile() {
    file_ = unnamedFile();
    if (file_ < 0 || !writeAll(file_, memory_.data(), memory_.size())) return false;
    memory_.clear();
    memory_.shrink_to_fit();
    return true;
}

bool Spool::rewind() { return file_ < 0 || ::lseek(file_, 0, SEEK_SET) != static_cast<off_t>(-1); }

long Spool::read(char* buffer, std::size_t size) {
    if (file_ >= 0) return readSome(file_, buffer, size);
    if (!fromMemory_) fromMemory_ = textSource(memory_);
    return fromMemory_(buffer, size);
}

std::string BatchSource::prepare(int descriptor) {
    descriptor_ = descriptor;
    struct stat status {};
    regular_ = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
               ::lseek(descriptor, 0, SEEK_CUR) != static_cast<off_t>(-1);
    if (regular_) start_ = ::lseek(descriptor, 0, SEEK_CUR);
    if (std::string error = readAhead(); !error.empty()) return error;
    if (regular_ && ::lseek(descriptor, start_, SEEK_SET) == static_cast<off_t>(-1)) return std::strerror(errno);
    if (!spool_.rewind()) return std::strerror(errno);
    return {};
}

// Reads ahead, counting the lines, and spools what a stream gives: an error message,
// empty on success.
std::string BatchSource::readAhead() {
    std::vector<char> buffer(1 << 16);
    std::size_t lineLength = 0;
    char last = '\n';
    std::string kept;                           // what this chunk keeps, handed on in one piece
    std::optional<Clock::time_point> deadline;  // set by the first byte
    for (;;) {
        // Reading a device that never ends (/dev/zero) never blocks: look for the signal.
        if (picture::savesInterrupted()) return "interrupted";
        if (!regular_ && !arriving(descriptor_, deadline)) break;
        const long count = readSome(descriptor_, buffer.data(), buffer.size());
        if (count < 0) return std::strerror(errno);
        if (count == 0) {
            ended_ = true;
            break;
        }
        if (!deadline) deadline = Clock::now() + kReadAhead;
        const auto size = static_cast<std::size_t>(count);
        lines_ += static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + size, '\n'));
        last = buffer[size - 1];
        if (regular_) continue;
        cutLines(buffer.data(), size, lineLength, kept);
        if (!spool_.append(kept.data(), kept.size())) return spool_.error();
    }
    // A last line without its line end counts (for a stream still open, the one begun).
    if (last != '\n') ++lines_;
    return {};
}

long BatchSource::read(char* buffer, std::size_t size) {
    if (picture::savesInterrupted()) {
        errno = EINTR;
        return -1;
    }
    if (regular_) return readSome(descriptor_, buffer, size);
    if (!spoolDrained_) {
        const long count = spool_.read(buffer, size);
        if (count != 0 || ended_) return count;
        spoolDrained_ = true;
    }
    return ended_ ? 0 : readSome(descriptor_, buffer, size);
}

}  // namespace lumetta::cli
