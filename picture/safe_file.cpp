#include "picture/safe_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "picture/picture.h"

namespace lumetta::picture {
namespace {

std::atomic<bool> interrupted{false};

// Temporary files in flight, for removal from a signal handler: a fixed table written
// with atomics only, since the handler may not take locks or allocate.
constexpr int kSlots = 1024;
constexpr std::size_t kNameSize = 16;
struct Slot {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 holds a temporary
    int folder = -1;
    char name[kNameSize] = {};
};
Slot slots[kSlots];

int registerTemporary(int folder, const std::string& name) {
    if (name.size() >= kNameSize) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        slots[i].folder = folder;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].state.store(2);
        return i;
    }
    return -1;  // more files in flight than slots: that one is only removed by its owner
}

void unregisterTemporary(int slot) {
    if (slot >= 0) slots[slot].state.store(0);
}

}  // namespace

namespace {
std::atomic<bool> claimedNames{false};
}  // namespace

bool namesClaimedBeforeWriting() noexcept { return claimedNames.load(); }

void interruptSaves() noexcept { interrupted.store(true); }

bool savesInterrupted() noexcept { return interrupted.load(); }

void removeTemporaryFiles() noexcept {
    for (Slot& slot : slots)
        if (slot.state.load() == 2) ::unlinkat(slot.folder, slot.name, 0);
}

}  // namespace lumetta::picture

namespace lumetta::picture::detail {
namespace {

// Below the allocator's mmap threshold: a small picture costs no mapping of its own.
constexpr std::size_t kBufferSize = 1 << 16;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A short name of its own, whatever the target's length: a name near the file system's
// limit still fits.
std::string temporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[8];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static std::atomic<unsigned long> counter{0};
        unsigned long mixed = counter.fetch_add(1) * 0x9E3779B97F4A7C15ul ^ static_cast<unsigned long>(::getpid()) ^
                              static_cast<unsigned long>(std::time(nullptr));
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(mixed);
            mixed = mixed >> 8 | mixed << 56;
        }
    }
    std::string name = ".lqr-";
    for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

int renameNoReplace(int folder, const char* from, const char* to) {
    return ::renameat2(folder, from, folder, to, RENAME_NOREPLACE);
}

int linkFile(int folder, const char* from, const char* to) { return ::linkat(folder, from, folder, to, 0); }

thread_local int publishMethod = 0;

// A file system without permissions (FAT through FUSE) or one that will not change them
// is no reason to fail a save.
bool ignorableModeError(int number) {
    return number == EPERM || number == ENOSYS || number == EOPNOTSUPP || number == ENOTSUP;
}

bool unsupported(int number) {
    return number == EINVAL || number == ENOSYS || number == EOPNOTSUPP || number == ENOTSUP;
}

}  // namespace

PublishCalls& publishCalls() {
    static PublishCalls calls{renameNoReplace, linkFile};
    return calls;
}

int lastPublishMethod() { return publishMethod; }

SafeFile::SafeFile(const std::string& target, Settings settings) : shown_(target), settings_(settings) {
    if (target.empty()) {
        error_ = "cannot write a file without a name";
        return;
    }
    // A link to a regular file is followed: the link survives and the file it names is
    // replaced. Whatever it names is checked again below, by descriptor.
    std::string finalPath = target;
    struct stat linkStatus {};
    if (::lstat(target.c_str(), &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode)) {
        if (!settings_.followLinks) {
            error_ = "cannot write '" + shown_ + "': it is a symbolic link";
            return;
        }
        if (!settings_.replace) {
            error_ = "cannot write '" + shown_ + "': it exists";
            return;
        }
        struct stat status {};
        if (::stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            error_ = "cannot write '" + shown_ + "': it exists and is not a regular file";
            return;
        }
        char resolved[PATH_MAX];
        if (::realpath(target.c_str(), resolved) == nullptr) {
            failWithErrno(errno);
            return;
        }
        finalPath = resolved;
    }
    folder_ = ::open(folderOf(finalPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        failWithErrno(errno);
        return;
    }
    ownsFolder_ = true;
    open(nameOf(finalPath));
}

SafeFile::SafeFile(int folder, const std::string& name, const std::string& shown, Settings settings)
    : shown_(shown), folder_(folder), settings_(settings) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        error_ = "cannot write '" + shown_ + "': not a file name";
        return;
    }
    open(name);
}

void SafeFile::open(const std::string& name) {
    name_ = name;
    struct stat status {};
    if (::fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!settings_.replace) {
            error_ = "cannot write '" + shown_ + "': it exists";
            return;
        }
        if (S_ISLNK(status.st_mode)) {
            error_ = "cannot write '" + shown_ + "': it is a symbolic link";
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            error_ = "cannot write '" + shown_ + "': it exists and is not a regular file";
            return;
        }
        replacing_ = true;
    } else if (errno != ENOENT) {
        failWithErrno(errno);
        return;
    }
    try {
        buffer_.reserve(kBufferSize);
    } catch (const std::exception&) {
        error_ = "cannot write '" + shown_ + "': out of memory";
        return;
    }
    // A new file gets 0666 less the umask from the system itself; a replacement starts
    // private and takes the older file's mode below.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temporaryName();
        descriptor_ = ::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               replacing_ ? 0600 : 0666);
        if (descriptor_ >= 0) {
            temporary_ = std::move(candidate);
            break;
        }
        if (errno != EEXIST) break;
    }
    if (descriptor_ < 0) {
        failWithErrno(errno);
        return;
    }
    slot_ = registerTemporary(folder_, temporary_);
    if (replacing_ && ::fchmod(descriptor_, status.st_mode & 07777) != 0 && !ignorableModeError(errno)) {
        failWithErrno(errno);
        discard();
    }
}

SafeFile::~SafeFile() {
    discard();
    if (ownsFolder_) ::close(folder_);
}

void SafeFile::discard() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        temporary_.clear();
    }
    unregisterTemporary(slot_);
    slot_ = -1;
}

void SafeFile::failWithErrno(int number) {
    if (!error_.empty()) return;
    error_ = "cannot write '" + shown_ + "': " + std::strerror(number);
}

void SafeFile::fail(const std::string& reason) {
    if (error_.empty()) error_ = "cannot write '" + shown_ + "': " + reason;
}

bool SafeFile::flushBuffer() {
    const std::uint8_t* next = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        if (savesInterrupted()) {
            fail("interrupted");
            return false;
        }
        const ssize_t written = ::write(descriptor_, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            failWithErrno(errno);
            return false;
        }
        if (written == 0) {
            failWithErrno(EIO);
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
    return true;
}

bool SafeFile::write(const void* data, std::size_t size) noexcept {
    if (!ok()) return false;
    if (savesInterrupted()) {
        fail("interrupted");
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // The buffer's room was reserved when the file was opened: no allocation here.
        const std::size_t room = kBufferSize - buffer_.size();
        const std::size_t part = size < room ? size : room;
        buffer_.insert(buffer_.end(), bytes, bytes + part);
        bytes += part;
        size -= part;
        if (buffer_.size() == kBufferSize && !flushBuffer()) return false;
    }
    return true;
}

// Moves the finished temporary to its name without ever replacing a file there, by the
// first means the file system offers.
bool SafeFile::publish() {
    PublishCalls& calls = publishCalls();
    if (calls.renameNoReplace(folder_, temporary_.c_str(), name_.c_str()) == 0) {
        publishMethod = 0;
        return true;
    }
    if (!unsupported(errno)) return false;
    // A hard link fails when the name exists; then the temporary name goes.
    if (calls.link(folder_, temporary_.c_str(), name_.c_str()) == 0) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        publishMethod = 1;
        return true;
    }
    if (!unsupported(errno) && errno != EPERM && errno != EMLINK) return false;
    // No hard links either (FAT): claim the name with an empty file created exclusively,
    // then rename over that claim.
    const int claim =
        ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (claim < 0) return false;
    ::close(claim);
    if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
        const int number = errno;
        ::unlinkat(folder_, name_.c_str(), 0);
        errno = number;
        return false;
    }
    publishMethod = 2;
    claimedNames.store(true);
    return true;
}

bool SafeFile::commit() {
    if (!ok() || !flushBuffer()) {
        discard();
        return false;
    }
    // The older file must survive a crash: its replacement's data reaches the disk first.
    if ((settings_.sync && ::fsync(descriptor_) != 0) || (!settings_.sync && replacing_ && ::fdatasync(descriptor_) != 0)) {
        failWithErrno(errno);
        discard();
        return false;
    }
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        failWithErrno(errno);
        discard();
        return false;
    }
    if (savesInterrupted()) {
        fail("interrupted");
        discard();
        return false;
    }
    const bool renamed = settings_.replace
                             ? ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0
                             : publish();
    if (!renamed) {
        if (errno == EEXIST) error_ = "cannot write '" + shown_ + "': it exists";
        failWithErrno(errno);
        discard();
        return false;
    }
    temporary_.clear();
    unregisterTemporary(slot_);
    slot_ = -1;
    if (!settings_.sync) return true;
    // Make the rename itself durable. The file is complete and in place whatever this
    // says, so a folder that cannot be synced is not reported as a failed save.
    ::fsync(folder_);
    return true;
}

}  // namespace lumetta::picture::detail
