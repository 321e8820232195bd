#include "cli/batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/interrupt.h"
#include "cli/one_picture.h"
#include "cli/output.h"
#include "cli/readback.h"
#include "cli/unicode.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"

namespace lumetta::cli {
namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid there
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        value = value << 6 | (at(i + k) & 0x3F);
    }
    if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    return length;
}

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Why a name cannot be a file name inside the output folder; empty when it can.
std::string unsafeName(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name == "." || name == "..") return "name '" + std::string(name) + "' is not a file name";
    if (name.find('/') != std::string_view::npos) return "name '" + printable(name) + "' holds '/'";
    if (!validUtf8(name)) return "name is not valid UTF-8";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c1 = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) return "name '" + printable(name) + "' holds a control character";
    }
    return {};
}

std::string extensionOf(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png: return ".png";
        case ImageFormat::Jpeg: return ".jpg";
        case ImageFormat::Bmp: return ".bmp";
        case ImageFormat::Svg: return ".svg";
    }
    return ".png";
}

struct LineOutcome {
    enum class Kind { Written, Failed, CheckFailed, Interrupted };
    Kind kind = Kind::Failed;
    std::string message;         // the reason, or a fragile check's warning
    std::string report;          // the module's report, for --verbose
    bool checkUnavailable = false;  // written, but the check could not run
};

LineOutcome encoderFault(const std::exception& error, const BatchLine& line, const Options& options) {
    LineOutcome outcome{LineOutcome::Kind::Failed, encoderFaultMessage(error, line.text, options), {}, false};
    if (dynamic_cast<const qr::模块异常*>(&error) != nullptr) outcome.report = error.what();
    return outcome;
}

LineOutcome writeLine(const BatchLine& line, const Options& options, const picture::Folder& folder) {
    const std::optional<std::string> encoded = qr::UTF8转GB18030(line.text);
    if (!encoded) {
        if (const std::optional<char32_t> missing = qr::首个无GB18030形式字符(line.text))
            return {LineOutcome::Kind::Failed, "a character with no GB18030 form: " + qr::码位文本(*missing), {}, false};
        return {LineOutcome::Kind::Failed, "text is not valid UTF-8", {}, false};
    }
    // Every step by the folder's descriptor; only a file that replaces an older one is
    // synced (with --sync the folder is synced once at the end).
    const picture::SaveOptions save{
        .sync = false, .replace = options.force, .followLinks = false, .folder = folder.descriptor(), .dpi = options.dpi};
    const std::string name = line.name + extensionOf(options.outputFormat);
    try {
        const WrittenPicture written = writeOnePicture(*encoded, options, name, save);
        switch (written.outcome) {
            case WrittenPicture::Outcome::Written: break;
            case WrittenPicture::Outcome::TooSmall: return {LineOutcome::Kind::Failed, written.error, {}, false};
            case WrittenPicture::Outcome::NotWritten:
                if (picture::savesInterrupted()) return {LineOutcome::Kind::Interrupted, {}, {}, false};
                return {LineOutcome::Kind::Failed, printable(written.error), {}, false};
            case WrittenPicture::Outcome::NotReadBack:
                return {LineOutcome::Kind::Failed, printable(written.error), {}, false};
        }
        if (!options.check) return {LineOutcome::Kind::Written, {}, {}, false};
        const CheckVerdict verdict = checkPicture(*written.readBack, line.text, written.drawn);
        switch (verdict.kind) {
            case CheckVerdict::Kind::Good: return {LineOutcome::Kind::Written, {}, {}, false};
            case CheckVerdict::Kind::Fragile: return {LineOutcome::Kind::Written, verdict.reason, {}, false};
            case CheckVerdict::Kind::Unreadable: return {LineOutcome::Kind::CheckFailed, verdict.reason, {}, false};
            case CheckVerdict::Kind::Unavailable: return {LineOutcome::Kind::Written, verdict.reason, {}, true};
            case CheckVerdict::Kind::Failed: return {LineOutcome::Kind::Failed, verdict.reason, {}, false};
        }
        return {LineOutcome::Kind::Failed, "internal error", {}, false};
    } catch (const std::exception& error) {
        return encoderFault(error, line, options);
    }
}

std::string clock(double seconds) {
    const long total = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

void showProgress(std::size_t done, std::size_t total, double seconds) {
    constexpr int barWidth = 30;
    const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / total;
    const int filled = static_cast<int>(fraction * barWidth);
    const double rate = seconds > 0 ? done / seconds : 0;
    std::string line = "\r\033[K[" + std::string(filled, '#') + std::string(barWidth - filled, ' ') + "] ";
    line += std::to_string(done) + "/" + std::to_string(total) + "  " + std::to_string(static_cast<long>(rate)) +
            " codes/s";
    if (rate > 0 && done < total) line += "  " + clock((total - done) / rate) + " left";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

LineReader::LineReader(Source source) : source_(std::move(source)), buffer_(1 << 16) {}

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

LineReader::Next LineReader::next(Line& line) {
    line = Line{};
    if (error_ != 0) return Next::Error;
    if (!started_) {
        // The byte order mark some editors put first.
        while (end_ < 3 && fill()) {
        }
        if (error_ != 0) return Next::Error;
        if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) position_ = 3;
        started_ = true;
    }
    std::size_t taken = 0;  // bytes of this line seen so far
    for (;;) {
        const char* start = buffer_.data() + position_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - position_));
        const std::size_t part = newline != nullptr ? static_cast<std::size_t>(newline - start) : end_ - position_;
        // Keep at most one byte beyond the limit: enough to know the line is too long.
        const std::size_t room = kMaxLineBytes + 1 - line.text.size();
        line.text.append(start, std::min(part, room));
        taken += part;
        position_ += part;
        if (newline != nullptr) {
            ++position_;
            break;
        }
        if (!fill()) {
            if (error_ != 0) return Next::Error;
            if (taken == 0) return Next::End;  // nothing after the last line end
            break;
        }
    }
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

std::size_t countLines(std::string_view input) {
    const auto newlines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    return newlines + (!input.empty() && input.back() != '\n' ? 1 : 0);
}

LineNamer::LineNamer(std::size_t lineCount, bool foldCase)
    : width_(std::to_string(lineCount).size()), foldCase_(foldCase), numbered_(lineCount + 1, false) {}

// Where the folder does not tell letter case apart, names are compared by their full case
// folding, which joins what a casefolded ext4 folder joins and every name with its upper
// case (as exFAT and NTFS compare names), the dotless i aside, which only Turkish folds.
std::string LineNamer::key(const std::string& name) const { return foldCase_ ? caseFolded(name) : name; }

LineNamer::Kind LineNamer::name(LineReader::Line raw, BatchLine& line, BatchLineError& error) {
    const std::size_t number = raw.number;
    if (raw.tooLong) {
        error = {number, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes, more than a QR code holds"};
        return Kind::Error;
    }
    if (raw.text.empty()) return Kind::Blank;
    line = BatchLine{};
    line.number = number;
    const std::size_t tab = raw.text.find('\t');
    const bool named = tab != std::string::npos;
    if (named) {
        line.name = raw.text.substr(0, tab);
        line.text = raw.text.substr(tab + 1);
    } else {
        const std::string digits = std::to_string(number);
        line.name = std::string(width_ > digits.size() ? width_ - digits.size() : 0, '0') + digits;
        line.text = std::move(raw.text);
    }
    if (std::string reason = unsafeName(line.name); !reason.empty()) {
        error = {number, std::move(reason)};
        return Kind::Error;
    }
    if (!validUtf8(line.text)) {
        error = {number, "text is not valid UTF-8"};
        return Kind::Error;
    }
    std::string nameKey = key(line.name);
    // earlierName: the earlier line's name where it is not this one byte for byte.
    const auto duplicate = [&](std::size_t first, const std::string& earlierName) {
        std::string reason = "name '" + printable(line.name) + "' already used on line " + std::to_string(first);
        if (!earlierName.empty() && earlierName != line.name) reason += " as '" + printable(earlierName) + "'";
        if (foldCase_) reason += " (the folder does not tell letter case apart)";
        error = {number, std::move(reason)};
        return Kind::Error;
    };
    if (const auto found = named_.find(nameKey); found != named_.end())
        return duplicate(found->second.line, found->second.name.empty() ? found->first : found->second.name);
    if (!named) {
        if (number < numbered_.size()) numbered_[number] = true;
        return Kind::Line;
    }
    // A name that is the padded number of an earlier line named by its number.
    if (line.name.size() == width_ &&
        std::all_of(line.name.begin(), line.name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const std::size_t earlier = std::strtoull(line.name.c_str(), nullptr, 10);
        if (earlier >= 1 && earlier < number && earlier < numbered_.size() && numbered_[earlier])
            return duplicate(earlier, {});
    }
    // The name itself is kept only where its key differs from it.
    std::string kept = nameKey != line.name ? line.name : std::string();
    named_.emplace(std::move(nameKey), Named{number, std::move(kept)});
    return Kind::Line;
}

LineReader::Source textSource(std::string_view text, std::size_t piece) {
    return [text, piece, offset = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t part = std::min({size, piece, text.size() - offset});
        std::memcpy(buffer, text.data() + offset, part);
        offset += part;
        return static_cast<long>(part);
    };
}

BatchInput readBatchLines(std::string_view input, bool foldCase) {
    BatchInput result;
    LineReader reader(textSource(input));
    LineNamer namer(countLines(input), foldCase);
    LineReader::Line raw;
    while (reader.next(raw) == LineReader::Next::Line) {
        BatchLine line;
        BatchLineError error;
        switch (namer.name(std::move(raw), line, error)) {
            case LineNamer::Kind::Line: result.lines.push_back(std::move(line)); break;
            case LineNamer::Kind::Error: result.errors.push_back(std::move(error)); break;
            case LineNamer::Kind::Blank: break;
        }
    }
    return result;
}

namespace {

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

// The batch input made readable twice: once to count its lines (the width of the
// numbers names are padded to), once to hand them out. A regular file is read again; any
// other input (a pipe, a device) is kept in memory while it is small, then in an unnamed
// temporary file, with each line cut just beyond the longest a batch takes.
class Input {
public:
    ~Input() {
        if (spool_ >= 0) ::close(spool_);
    }

    // Returns an error message, empty on success.
    std::string prepare(int descriptor) {
        descriptor_ = descriptor;
        struct stat status {};
        regular_ = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                   ::lseek(descriptor, 0, SEEK_CUR) != static_cast<off_t>(-1);
        if (regular_) start_ = ::lseek(descriptor, 0, SEEK_CUR);
        std::vector<char> buffer(1 << 16);
        std::size_t lineLength = 0;
        char last = '\n';
        std::string kept;  // what this chunk keeps, handed on in one piece
        for (;;) {
            // Reading a device that never ends (/dev/zero) never blocks: look for the signal.
            if (picture::savesInterrupted()) return "interrupted";
            const long count = readSome(descriptor, buffer.data(), buffer.size());
            if (count < 0) return std::strerror(errno);
            if (count == 0) break;
            const char* data = buffer.data();
            const auto size = static_cast<std::size_t>(count);
            lines_ += static_cast<std::size_t>(std::count(data, data + size, '\n'));
            last = data[size - 1];
            if (regular_) continue;
            // Keep each line up to one byte beyond the limit (and an "\r").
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
            if (!keep_(kept.data(), kept.size())) return spoolError_;
        }
        if (last != '\n') ++lines_;
        if (regular_ && ::lseek(descriptor, start_, SEEK_SET) == static_cast<off_t>(-1)) return std::strerror(errno);
        if (spool_ >= 0 && ::lseek(spool_, 0, SEEK_SET) == static_cast<off_t>(-1)) return std::strerror(errno);
        return {};
    }

    std::size_t lines() const { return lines_; }

    long read(char* buffer, std::size_t size) {
        if (regular_) return readSome(descriptor_, buffer, size);
        if (spool_ >= 0) return readSome(spool_, buffer, size);
        const std::size_t part = std::min(size, memory_.size() - offset_);
        std::memcpy(buffer, memory_.data() + offset_, part);
        offset_ += part;
        return static_cast<long>(part);
    }

private:
    static constexpr std::size_t kInMemory = 8 << 20;

    bool keep_(const char* data, std::size_t size) {
        if (size == 0) return true;
        if (spool_ < 0 && memory_.size() + size <= kInMemory) {
            memory_.append(data, size);
            return true;
        }
        if (spool_ < 0) {
            spool_ = unnamedFile();
            if (spool_ < 0 || !writeAll(spool_, memory_.data(), memory_.size())) {
                spoolError_ = std::string("no temporary file holds it: ") + std::strerror(errno);
                return false;
            }
            memory_.clear();
            memory_.shrink_to_fit();
        }
        if (!writeAll(spool_, data, size)) {
            spoolError_ = std::string("no temporary file holds it: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    int descriptor_ = -1;
    bool regular_ = false;
    off_t start_ = 0;
    std::size_t lines_ = 0;
    std::string memory_;
    std::size_t offset_ = 0;
    int spool_ = -1;
    std::string spoolError_;
};

struct Report {
    std::size_t number;
    std::string text;
    std::string moduleReport;
};

}  // namespace

int runBatch(const Options& options, int inputDescriptor, const std::string& shownInput) {
    const std::string& folderPath = options.outputFolder;
    std::string error;
    std::optional<picture::Folder> opened = picture::Folder::open(folderPath, true, error);
    if (!opened) {
        std::fprintf(stderr, "lumetta-qr: %s\n", printable(error).c_str());
        return 1;
    }
    const picture::Folder& folder = *opened;
    const bool foldCase = folder.foldsCase();

    Input input;
    if (const std::string reason = input.prepare(inputDescriptor); !reason.empty()) {
        if (const int signal = interruptSignal()) {
            std::fprintf(stderr, "lumetta-qr: interrupted while reading '%s'; nothing written\n",
                         printable(shownInput).c_str());
            return 128 + signal;
        }
        std::fprintf(stderr, "lumetta-qr: cannot read '%s': %s\n", printable(shownInput).c_str(), reason.c_str());
        return 1;
    }
    const std::size_t total = input.lines();
    LineReader reader([&](char* buffer, std::size_t size) { return input.read(buffer, size); });
    LineNamer namer(total, foldCase);

    std::mutex mutex;
    std::condition_variable ready;  // a line queued, or the queue closed
    std::condition_variable room;   // a line taken from the queue
    std::deque<BatchLine> queue;
    bool closed = false;
    std::vector<Report> reports;
    std::atomic<std::size_t> done{0};
    std::size_t written = 0;
    std::size_t failed = 0;
    std::size_t unreadable = 0;
    std::string checkMissing;

    const auto record = [&](std::size_t number, const LineOutcome& outcome) {
        std::lock_guard lock(mutex);
        switch (outcome.kind) {
            case LineOutcome::Kind::Written:
                ++written;
                if (outcome.checkUnavailable) {
                    if (checkMissing.empty()) checkMissing = outcome.message;
                } else if (!outcome.message.empty()) {
                    reports.push_back({number, "warning: " + outcome.message, {}});
                }
                break;
            case LineOutcome::Kind::Failed:
                ++failed;
                reports.push_back({number, outcome.message, outcome.report});
                break;
            case LineOutcome::Kind::CheckFailed:
                ++written;
                ++unreadable;
                reports.push_back({number, "check failed: " + outcome.message, {}});
                break;
            case LineOutcome::Kind::Interrupted: break;
        }
    };
    const auto process = [&](const BatchLine& line) {
        LineOutcome outcome;
        try {
            outcome = picture::savesInterrupted() ? LineOutcome{LineOutcome::Kind::Interrupted, {}, {}, false}
                                                  : writeLine(line, options, folder);
        } catch (const std::exception& fault) {
            outcome = encoderFault(fault, line, options);
        }
        record(line.number, outcome);
        done.fetch_add(1);
    };
    const auto work = [&] {
        for (;;) {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return !queue.empty() || closed; });
            if (queue.empty()) return;
            BatchLine line = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            room.notify_one();
            process(line);
        }
    };

    // Workers on every core but the reader's share; as many as can be made (none: the
    // reading thread writes each line itself).
    const auto started = std::chrono::steady_clock::now();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::min<std::size_t>(cores, std::max<std::size_t>(total, 1));
    std::vector<std::thread> threads;
    std::optional<std::thread> bar;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    std::atomic<bool> finished{false};
    {
        const SignalsBlocked blocked;
        try {
            for (std::size_t t = 0; t < wanted && wanted > 1; ++t) threads.emplace_back(work);
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        if (terminal) {
            try {
                bar.emplace([&] {
                    while (!finished.load()) {
                        showProgress(done.load(), total,
                                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                });
            } catch (const std::exception&) {
            }
        }
    }
    const std::size_t queueLimit = 4 * std::max<std::size_t>(threads.size(), 1);

    bool readFailed = false;
    int readError = 0;
    for (LineReader::Line raw; !picture::savesInterrupted();) {
        const LineReader::Next next = reader.next(raw);
        if (next == LineReader::Next::End) break;
        if (next == LineReader::Next::Error) {
            readFailed = !picture::savesInterrupted();
            readError = reader.error();
            break;
        }
        BatchLine line;
        BatchLineError bad;
        switch (namer.name(std::move(raw), line, bad)) {
            case LineNamer::Kind::Blank: done.fetch_add(1); continue;
            case LineNamer::Kind::Error: {
                std::lock_guard lock(mutex);
                ++failed;
                reports.push_back({bad.number, std::move(bad.reason), {}});
                done.fetch_add(1);
                continue;
            }
            case LineNamer::Kind::Line: break;
        }
        if (threads.empty()) {
            process(line);
            continue;
        }
        std::unique_lock lock(mutex);
        room.wait(lock, [&] { return queue.size() < queueLimit; });
        queue.push_back(std::move(line));
        lock.unlock();
        ready.notify_one();
    }
    {
        std::lock_guard lock(mutex);
        closed = true;
    }
    ready.notify_all();
    for (std::thread& thread : threads) thread.join();
    finished.store(true);
    if (bar) {
        bar->join();
        showProgress(done.load(), total,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        std::fputs("\n", stderr);
    }

    // With --sync the new files are made durable all at once (a replaced file was synced
    // before its rename).
    picture::Result synced;
    if (options.sync && !picture::savesInterrupted()) synced = folder.sync(folderPath);

    std::stable_sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.number < b.number; });
    for (const Report& report : reports) {
        std::fprintf(stderr, "line %zu: %s\n", report.number, report.text.c_str());
        if (options.verbose && !report.moduleReport.empty()) std::fprintf(stderr, "%s\n", report.moduleReport.c_str());
    }
    const std::string where = " to '" + printable(folderPath) + "'";
    if (const int signal = interruptSignal()) {
        std::fprintf(stderr, "lumetta-qr: interrupted: %zu %s written%s, each complete; the rest not\n", written,
                     written == 1 ? "code" : "codes", where.c_str());
        return 128 + signal;
    }
    if (readFailed) {
        std::fprintf(stderr, "lumetta-qr: cannot read '%s': %s; %zu codes written%s before\n",
                     printable(shownInput).c_str(), std::strerror(readError), written, where.c_str());
        return 1;
    }
    if (!synced) {
        std::fprintf(stderr, "lumetta-qr: %s\n", printable(synced.error).c_str());
        return 1;
    }
    std::string summary = "lumetta-qr: " + std::to_string(written) + " of " + std::to_string(written + failed) +
                          " codes written" + where;
    if (failed > 0) summary += ", " + std::to_string(failed) + (failed == 1 ? " line" : " lines") + " failed";
    if (unreadable > 0) summary += ", " + std::to_string(unreadable) + " failed the check";
    if (!checkMissing.empty()) summary += "; the check could not run: " + printable(checkMissing);
    std::fprintf(stderr, "%s\n", summary.c_str());
    if (failed > 0 || !checkMissing.empty()) return 1;
    if (unreadable > 0) return 3;
    return 0;
}

}  // namespace lumetta::cli
