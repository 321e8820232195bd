#include "cli/batch_workers.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "cli/batch_line.h"

namespace lumetta::cli {

void BatchWorkers::start(std::size_t count) {
    try {
        threads_.reserve(count);
        for (std::size_t t = 0; t < count && count > 1; ++t) threads_.emplace_back([this] { run(); });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {}
    limit_ = 4 * std::max<std::size_t>(threads_.size(), 1);
}

void BatchWorkers::add(BatchLine line) {
    if (threads_.empty()) {
        work_(line);
        return;
    }
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return queue_.size() < limit_; });
    queue_.push_back(std::move(line));
    lock.unlock();
    ready_.notify_one();
}

void BatchWorkers::finish() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

void BatchWorkers::run() {
    for (;;) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty() || closed_; });
        if (queue_.empty()) return;
        BatchLine line = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        room_.notify_one();
        work_(line);
    }
}

}  // namespace lumetta::cli
