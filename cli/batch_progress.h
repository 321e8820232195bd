// The batch's progress display on a terminal: a bar, the lines done of the total (open
// while a stream is still being read), the rate and the time left, redrawn on standard
// error ten times a second by a thread of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <thread>

namespace lumetta::cli {

// What the display shows, changed by the run while the display reads it.
struct ProgressCounts {
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
    std::atomic<bool> totalKnown{false};
};

// The progress line's text (without the return that redraws it), made without allocating:
// memory may be short by then. While the total is open it shows the count and the rate.
struct ProgressText {
    char text[160];
};
ProgressText progressLine(std::size_t done, std::size_t total, bool totalKnown, double seconds);

class ProgressDisplay {
public:
    // The rate is counted from now.
    explicit ProgressDisplay(const ProgressCounts& counts);
    ~ProgressDisplay() { stop(); }
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    // Where standard error is a terminal, starts the thread that redraws the line (none
    // when no thread can be made: the run goes on without it).
    void start();
    // Ends the thread, draws the last line and ends it; does nothing when none runs.
    void stop();

private:
    void show() const;

    const ProgressCounts& counts_;
    std::chrono::steady_clock::time_point started_;
    std::atomic<bool> finished_{false};
    std::optional<std::thread> thread_;
};

}  // namespace lumetta::cli
