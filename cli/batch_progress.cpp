#include "cli/batch_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

namespace lumetta::cli {

ProgressText progressLine(std::size_t done, std::size_t total, bool totalKnown, double seconds) {
    constexpr int barWidth = 30;
    const double fraction = !totalKnown ? 0.0 : total == 0 ? 1.0 : static_cast<double>(done) / total;
    const int filled = std::clamp(static_cast<int>(fraction * barWidth), 0, barWidth);
    char bar[barWidth + 1];
    std::memset(bar, '#', static_cast<std::size_t>(filled));
    std::memset(bar + filled, ' ', static_cast<std::size_t>(barWidth - filled));
    bar[barWidth] = '\0';
    const double rate = seconds > 0 ? done / seconds : 0;
    ProgressText line;
    char* text = line.text;
    if (!totalKnown) {
        std::snprintf(text, sizeof line.text, "[%s] %zu/?  %ld codes/s", bar, done, static_cast<long>(rate));
        return line;
    }
    const int length =
        std::snprintf(text, sizeof line.text, "[%s] %zu/%zu  %ld codes/s", bar, done, total, static_cast<long>(rate));
    if (rate > 0 && done < total && length > 0 && static_cast<std::size_t>(length) < sizeof line.text) {
        const long left = static_cast<long>((total - done) / rate + 0.5);
        std::snprintf(text + length, sizeof line.text - static_cast<std::size_t>(length), "  %ld:%02ld left", left / 60,
                      left % 60);
    }
    return line;
}

ProgressDisplay::ProgressDisplay(const ProgressCounts& counts)
    : counts_(counts), started_(std::chrono::steady_clock::now()) {}

void ProgressDisplay::show() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const ProgressText line =
        progressLine(counts_.done.load(), counts_.total.load(), counts_.totalKnown.load(), seconds);
    std::fprintf(stderr, "\r\033[K%s", line.text);
    std::fflush(stderr);
}

void ProgressDisplay::start() {
    if (::isatty(STDERR_FILENO) != 1) return;
    try {
        thread_.emplace([this] {
            while (!finished_.load()) {
                show();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    } catch (const std::exception&) {}
}

void ProgressDisplay::stop() {
    finished_.store(true);
    if (!thread_) return;
    thread_->join();
    thread_.reset();
    show();
    std::fputs("\n", stderr);
}

}  // namespace lumetta::cli
