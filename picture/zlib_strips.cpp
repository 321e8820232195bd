// Strips of "up"-filtered rows, each a deflate stream of its own that ends on a byte
// boundary with a sync flush, so that joined they are one stream; compressed by the
// calling thread and the helper threads of a pool the process keeps, and handed over in
// order.
#include "picture/zlib_strips.h"

#include <pthread.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace lumetta::picture::detail {
namespace {

constexpr unsigned kMostThreads = 8;

// The zlib header of a stream with a 32 KB window at the fastest level.
constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x01};

// One thread's deflate state, reset for each strip.
class Deflater {
public:
    Deflater() = default;
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }

    // Raw deflate (the strip's bytes only), run-length matching: a filtered row is a few
    // runs of small differences. The symbol buffer of the largest memory level makes the
    // blocks fewer.
    bool reset() {
        if (ready_) return deflateReset(&stream_) == Z_OK;
        ready_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK;
        return ready_;
    }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ready_ = false;
};

struct Strip {
    std::vector<std::uint8_t> bytes;  // compressed, with the header or check value where they go
    uLong adler = 1;                  // of its raw rows
    std::size_t rawBytes = 0;
    bool done = false;
};

// What a thread keeps from strip to strip: its deflate state and buffers.
struct Worker {
    Deflater deflater;
    std::vector<std::uint8_t> raw, above;
};

// One picture being written: its strips and who works on them, under the pool's mutex
// (the first fields are set before it is offered and never change).
struct Job {
    int height = 0;
    std::size_t rowBytes = 0;
    bool bgr = false;
    const std::function<RowReader()>* newReader = nullptr;
    std::size_t count = 0;
    std::size_t window = 0;  // strips taken at most this far ahead of the ones handed over
    std::vector<Strip> strips;
    std::size_t next = 0, handed = 0;  // the next strip to take, the strips handed over
    int helping = 0;                   // helpers holding a reader of this picture
    bool stop = false, failed = false;
    std::exception_ptr thrown;
    std::condition_variable changed;  // for the caller: a strip is done, or a helper let go

    bool takeable() const { return !stop && next < count && next < handed + window; }
};

// A row "up"-filtered: each byte less the one above (three-byte pixels turned red first
// when bgr). The three never overlap, which lets the compiler work many bytes at a time.
void filterUp(std::uint8_t* __restrict out, const std::uint8_t* __restrict row, const std::uint8_t* __restrict above,
              std::size_t bytes, bool bgr) {
    if (bgr) {
        for (std::size_t i = 0; i + 2 < bytes; i += 3)
            for (std::size_t c = 0; c < 3; ++c)
                out[i + c] = static_cast<std::uint8_t>(row[i + 2 - c] - above[i + 2 - c]);
    } else {
        for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
    }
}

// Reads, filters and compresses strip `index` of the job; false when zlib fails (out of
// memory).
bool compressStrip(Worker& w, const RowReader& reader, const Job& job, std::size_t index, Strip& strip) {
    const std::size_t rowBytes = job.rowBytes;
    const std::size_t perStrip = rowsPerStrip(job.height, rowBytes);
    const int first = static_cast<int>(index * perStrip);
    const int end =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(job.height), (index + 1) * perStrip));
    const std::size_t rowRaw = rowBytes + 1;
    w.raw.resize(static_cast<std::size_t>(end - first) * rowRaw);
    w.above.assign(rowBytes, 0);
    if (first > 0) std::memcpy(w.above.data(), reader(first - 1), rowBytes);
    std::uint8_t* out = w.raw.data();
    for (int y = first; y < end; ++y, out += rowRaw) {
        const std::uint8_t* row = reader(y);
        out[0] = 2;  // "up": each byte less the one above
        filterUp(out + 1, row, w.above.data(), rowBytes, job.bgr);
        std::memcpy(w.above.data(), row, rowBytes);
    }
    if (!w.deflater.reset()) return false;
    z_stream& z = w.deflater.stream();
    const bool firstStrip = index == 0, lastStrip = index + 1 == job.count;
    const std::size_t head = firstStrip ? sizeof kZlibHeader : 0, tail = lastStrip ? 4 : 0;
    // Room for the worst case and the sync flush's empty block.
    const std::size_t room = deflateBound(&z, static_cast<uLong>(w.raw.size())) + 16;
    strip.bytes.resize(head + room + tail);
    if (firstStrip) std::memcpy(strip.bytes.data(), kZlibHeader, sizeof kZlibHeader);
    z.next_in = w.raw.data();
    z.avail_in = static_cast<uInt>(w.raw.size());
    z.next_out = strip.bytes.data() + head;
    z.avail_out = static_cast<uInt>(room);
    const int status = deflate(&z, lastStrip ? Z_FINISH : Z_SYNC_FLUSH);
    if (status != (lastStrip ? Z_STREAM_END : Z_OK) || z.avail_in != 0) return false;
    strip.bytes.resize(head + (room - z.avail_out) + tail);
    strip.adler = adler32_z(1, w.raw.data(), w.raw.size());
    strip.rawBytes = w.raw.size();
    return true;
}

// Takes the job's next strip and compresses it, the lock held on entry and on return and
// let go meanwhile; a failure or a reader's exception stops the job.
void runStrip(Job& job, Worker& w, RowReader& reader, std::unique_lock<std::mutex>& lock) {
    const std::size_t i = job.next++;
    lock.unlock();
    Strip strip;
    bool ok = false;
    std::exception_ptr thrown;
    try {
        if (!reader) reader = (*job.newReader)();
        ok = compressStrip(w, reader, job, i, strip);
    } catch (...) {
        thrown = std::current_exception();
    }
    lock.lock();
    if (thrown) {
        if (!job.thrown) job.thrown = thrown;
        job.stop = true;
    } else if (!ok) {
        job.failed = job.stop = true;
    } else {
        strip.done = true;
        job.strips[i] = std::move(strip);
    }
    job.changed.notify_all();
}

// The processors this process may run on (a container's or taskset's share, not every
// processor the machine has), at least 1.
unsigned usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    return std::max(1u, std::thread::hardware_concurrency());
}

// A thread with a small stack (a strip's work is on the heap), joined when destroyed.
class HelperThread {
public:
    explicit HelperThread(std::function<void()> body)
        : body_(std::make_unique<std::function<void()>>(std::move(body))) {
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0) return;
        pthread_attr_setstacksize(&attributes, kStack);
        started_ = pthread_create(&thread_, &attributes, &run, body_.get()) == 0;
        pthread_attr_destroy(&attributes);
    }
    HelperThread(HelperThread&& other) noexcept
        : body_(std::move(other.body_)), thread_(other.thread_), started_(std::exchange(other.started_, false)) {}
    HelperThread& operator=(HelperThread&&) = delete;
    ~HelperThread() {
        if (started_) pthread_join(thread_, nullptr);
    }
    bool started() const { return started_; }

private:
    static constexpr std::size_t kStack = 256 * 1024;
    static void* run(void* body) {
        (*static_cast<std::function<void()>*>(body))();
        return nullptr;
    }
    std::unique_ptr<std::function<void()>> body_;
    pthread_t thread_{};
    bool started_ = false;
};

// The helper threads, started when the first picture of several strips is written and
// kept, each with its deflate state, until the process ends: starting threads and
// touching fresh memory for every picture would cost as much as the work they share.
class Pool {
public:
    static Pool& instance() {
        static Pool pool;
        return pool;
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    std::mutex mutex;

    // With the lock held: the helpers may take the job's strips; and they may not, once
    // the ones holding its reader have let go.
    void offer(Job& job) {
        jobs_.push_back(&job);
        wake_.notify_all();
    }
    void withdraw(Job& job, std::unique_lock<std::mutex>& lock) {
        job.stop = true;
        std::erase(jobs_, &job);
        job.changed.wait(lock, [&] { return job.helping == 0; });
    }
    // With the lock held: a job has room again.
    void roomMade() { wake_.notify_all(); }

private:
    Pool() {
        const unsigned threads = std::min(usableProcessors(), kMostThreads);
        for (unsigned t = 1; t < threads; ++t) {
            helpers_.emplace_back([this] { help(); });
            if (!helpers_.back().started()) helpers_.pop_back();  // fewer helpers, the same bytes
        }
    }
    ~Pool() {
        {
            const std::lock_guard lock(mutex);
            quit_ = true;
        }
        wake_.notify_all();
        helpers_.clear();
    }

    Job* takeable() const {
        for (Job* job : jobs_)
            if (job->takeable()) return job;
        return nullptr;
    }

    void help() {
        Worker w;
        std::unique_lock lock(mutex);
        for (;;) {
            Job* job = nullptr;
            wake_.wait(lock, [&] { return quit_ || (job = takeable()) != nullptr; });
            if (quit_) return;
            ++job->helping;
            RowReader reader;
            while (job->takeable()) runStrip(*job, w, reader, lock);
            // The reader is the caller's (a painter of its picture): let go before it ends.
            lock.unlock();
            reader = nullptr;
            lock.lock();
            --job->helping;
            job->changed.notify_all();
        }
    }

    std::vector<Job*> jobs_;
    std::condition_variable wake_;  // a job has a strip to take, or the pool ends
    bool quit_ = false;
    std::vector<HelperThread> helpers_;
};

void putCheck(Strip& last, uLong adler) {
    std::uint8_t* end = last.bytes.data() + last.bytes.size();
    for (int i = 0; i < 4; ++i) end[i - 4] = static_cast<std::uint8_t>(adler >> (24 - 8 * i));
}

}  // namespace

std::size_t rowsPerStrip(int height, std::size_t rowBytes) {
    const std::size_t rows = static_cast<std::size_t>(std::max(height, 1));
    const std::size_t fewest = (kFewestStripBytes + rowBytes) / (rowBytes + 1);  // rounded up
    const std::size_t most = std::max<std::size_t>(1, kMostStripBytes / (rowBytes + 1));
    return std::max<std::size_t>(1, std::min(most, std::max(fewest, (rows + kStripsWanted - 1) / kStripsWanted)));
}

std::size_t stripCount(int height, std::size_t rowBytes) {
    const std::size_t per = rowsPerStrip(height, rowBytes);
    return (static_cast<std::size_t>(std::max(height, 0)) + per - 1) / per;
}

bool compressInStrips(int height, std::size_t rowBytes, bool bgr, bool share,
                      const std::function<RowReader()>& newReader,
                      const std::function<bool(std::span<const std::uint8_t>)>& put) {
    Job job;
    job.height = height;
    job.rowBytes = rowBytes;
    job.bgr = bgr;
    job.newReader = &newReader;
    job.count = stripCount(height, rowBytes);
    if (job.count == 0) return false;
    job.window = 2 * static_cast<std::size_t>(kMostThreads);
    job.strips.resize(job.count);
    // The calling thread's deflate state, kept for its next picture.
    thread_local Worker own;
    RowReader reader;
    // The strips are taken in order by whichever thread is free, this one among them, and
    // dropped once handed over; without helpers this thread takes each in turn.
    Pool* const pool = share && job.count > 1 ? &Pool::instance() : nullptr;
    std::mutex alone;
    std::unique_lock lock(pool != nullptr ? pool->mutex : alone);
    if (pool != nullptr) pool->offer(job);
    uLong adler = 1;
    bool written = true;
    for (std::size_t i = 0; i < job.count && written; ++i) {
        while (!job.strips[i].done && !job.stop) {
            if (job.takeable())
                runStrip(job, own, reader, lock);
            else
                job.changed.wait(lock);
        }
        if (!job.strips[i].done) break;
        Strip strip = std::move(job.strips[i]);
        job.strips[i] = Strip{};
        job.handed = i + 1;
        if (pool != nullptr && job.next < job.count) pool->roomMade();
        lock.unlock();
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawBytes));
        if (i + 1 == job.count) putCheck(strip, adler);
        written = put(strip.bytes);
        lock.lock();
    }
    if (pool != nullptr) pool->withdraw(job, lock);
    lock.unlock();
    reader = nullptr;
    if (job.thrown) std::rethrow_exception(job.thrown);
    return written && job.handed == job.count && !job.failed;
}

}  // namespace lumetta::picture::detail
