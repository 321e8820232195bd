// The batch's workers: threads that write the lines the reading thread hands them,
// through a short queue so that reading waits for writing and memory stays bounded.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/line_namer.h"

namespace lumetta::cli {

class BatchWorkers {
public:
    // What a worker does with each line; it must not throw.
    using Work = std::function<void(const BatchLine& line)>;
    explicit BatchWorkers(Work work) : work_(std::move(work)) {}
    ~BatchWorkers() { finish(); }
    BatchWorkers(const BatchWorkers&) = delete;
    BatchWorkers& operator=(const BatchWorkers&) = delete;

    // Starts count workers, as many as can be made; none when count is 1, so the reading
    // thread writes each line itself. Call it with signals blocked: they must reach the
    // reading thread.
    void start(std::size_t count);
    // Hands the line to a worker, waiting while the queue is full; with no worker, does
    // the work here.
    void add(BatchLine line);
    // The workers finish the queued lines and end. Called again, it does nothing.
    void finish();

private:
    void run();

    Work work_;
    std::mutex mutex_;
    std::condition_variable ready_;  // a line queued, or the queue closed
    std::condition_variable room_;   // a line taken from the queue
    std::deque<BatchLine> queue_;
    std::size_t limit_ = 4;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace lumetta::cli
