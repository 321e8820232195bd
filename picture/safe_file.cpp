#include "picture/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// Temporary names: the prefix and eight of these letters. A short name of its own,
// whatever the target's length: a name near the file system's limit still fits.
constexpr char kTemporaryPrefix[] = ".lqr-";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 8;

std::string temporaryName() {
    unsigned char random[kRandomLetters];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static std::atomic<unsigned long> counter{0};
        unsigned long mixed = counter.fetch_add(1) * 0x9E3779B97F4A7C15ul ^ static_cast<unsigned long>(::getpid()) ^
                              static_cast<unsigned long>(std::time(nullptr));
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(mixed);
            mixed = mixed >> 8 | mixed << 56;
        }
    }
    std::string name = kTemporaryPrefix;
    for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

bool isTemporaryName(const char* name) {
    const std::size_t prefix = sizeof kTemporaryPrefix - 1;
    if (std::strlen(name) != prefix + kRandomLetters || std::strncmp(name, kTemporaryPrefix, prefix) != 0) return false;
    return std::strspn(name + prefix, kLetters) == kRandomLetters;
}

// Whether this process may link a file by its descriptor alone (CAP_DAC_READ_SEARCH),
// which needs no /proc.
bool mayLinkByDescriptor() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    return (data[CAP_TO_INDEX(CAP_DAC_READ_SEARCH)].effective & CAP_TO_MASK(CAP_DAC_READ_SEARCH)) != 0;
}

// The path through which an unnamed file's descriptor can be linked to a name.
std::string descriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

int renameNoReplace(int folder, const char* from, const char* to) {
    return ::renameat2(folder, from, folder, to, RENAME_NOREPLACE);
}

int linkFile(int folder, const char* from, const char* to) { return ::linkat(folder, from, folder, to, 0); }

int openUnnamed(int folder, unsigned mode) {
    return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
}

// Gives an unnamed file a name in folder; fails with EEXIST when the name exists. Without
// /proc, only a process allowed to link by descriptor (CAP_DAC_READ_SEARCH) can.
int linkUnnamed(int descriptor, int folder, const char* name) {
    if (::linkat(descriptor, "", folder, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) return -1;
    return ::linkat(AT_FDCWD, descriptorPath(descriptor).c_str(), folder, name, AT_SYMLINK_FOLLOW);
}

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
    static PublishCalls calls{renameNoReplace, linkFile, openUnnamed};
    return calls;
}

int lastPublishMethod() { return publishMethod; }

namespace {

// A temporary file older than this was left by a save that ended without removing it.
constexpr std::time_t kStaleSeconds = 24 * 60 * 60;

void removeStaleTemporariesNow(int folder) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return;
    }
    const std::time_t before = std::time(nullptr) - kStaleSeconds;
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name)) continue;
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_mtime < before)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// An unnamed file in folder that can be linked to a name once written, or -1: the file
// system makes none, or neither /proc nor the right to link by descriptor is there.
int openLinkableUnnamed(int folder, unsigned mode) {
    const int descriptor = publishCalls().openUnnamed(folder, mode);
    if (descriptor < 0) return -1;
    struct stat opened {};
    struct stat linked {};
    if (::fstat(descriptor, &opened) == 0 && ((::stat(descriptorPath(descriptor).c_str(), &linked) == 0 &&
                                               linked.st_dev == opened.st_dev && linked.st_ino == opened.st_ino) ||
                                              mayLinkByDescriptor()))
        return descriptor;
    ::close(descriptor);
    return -1;
}

}  // namespace

void removeStaleTemporaries(int folder) {
    const int probe = openLinkableUnnamed(folder, 0600);
    if (probe >= 0) {
        ::close(probe);
        return;
    }
    removeStaleTemporariesNow(folder);
}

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
        // As the shell's > and cp decide: by the effective ids, so root may write anything.
        if (!settings_.replaceUnwritable && ::faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EPERM)) {
            failWithErrno(errno);
            return;
        }
        replacing_ = true;
        older_ = status;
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
    // private and takes the older file's owner and mode when it is complete.
    const mode_t mode = replacing_ ? 0600 : 0666;
    if (openUnnamed(mode)) return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temporaryName();
        descriptor_ = ::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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
    // A folder borrowed from a Folder was swept when it was opened.
    if (ownsFolder_) removeStaleTemporariesNow(folder_);
}

// A file without a name until it is complete, where the file system makes one and it can
// be linked into place afterwards: then nothing is left behind, however the process ends.
bool SafeFile::openUnnamed(unsigned mode) {
    descriptor_ = openLinkableUnnamed(folder_, mode);
    unnamed_ = descriptor_ >= 0;
    return unnamed_;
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

// Gives the finished replacement the older file's owner and group where the process may
// (root always, as cp writing into the file keeps them; others their own groups), then its
// mode, which a change of owner may have cleared of set-id bits.
bool SafeFile::keepOlderOwnerAndMode() {
    if (::fchown(descriptor_, older_.st_uid, older_.st_gid) != 0)
        ::fchown(descriptor_, static_cast<uid_t>(-1), older_.st_gid);
    if (::fchmod(descriptor_, older_.st_mode & 07777) != 0 && !ignorableModeError(errno)) {
        failWithErrno(errno);
        return false;
    }
    return true;
}

// Gives the finished unnamed file a temporary name of its own, to be renamed over the
// target: no call links a file over another.
bool SafeFile::linkTemporary() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temporaryName();
        slot_ = registerTemporary(folder_, candidate);
        if (linkUnnamed(descriptor_, folder_, candidate.c_str()) == 0) {
            temporary_ = std::move(candidate);
            return true;
        }
        const int number = errno;
        unregisterTemporary(slot_);
        slot_ = -1;
        errno = number;
        if (number != EEXIST) return false;
    }
    return false;
}

bool SafeFile::commit() {
    if (!ok() || !flushBuffer() || (replacing_ && !keepOlderOwnerAndMode())) {
        discard();
        return false;
    }
    // The older file must survive a crash: its replacement's data reaches the disk first.
    if ((settings_.sync && ::fsync(descriptor_) != 0) || (!settings_.sync && replacing_ && ::fdatasync(descriptor_) != 0)) {
        failWithErrno(errno);
        discard();
        return false;
    }
    if (savesInterrupted()) {
        fail("interrupted");
        discard();
        return false;
    }
    bool placed = false;
    if (unnamed_) {
        // Linked through its descriptor before it is closed: a new file at its name (the
        // link fails when the name exists), a replacement at a temporary name first. A
        // close that fails takes the new name back.
        const bool linked = settings_.replace ? linkTemporary() : linkUnnamed(descriptor_, folder_, name_.c_str()) == 0;
        const int number = errno;
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        if (linked && closed != 0) {
            failWithErrno(errno);
            if (!settings_.replace) ::unlinkat(folder_, name_.c_str(), 0);
            discard();
            return false;
        }
        errno = number;
        placed = linked && (!settings_.replace || ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0);
        if (placed && !settings_.replace) publishMethod = 3;
    } else {
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        if (closed != 0) {
            failWithErrno(errno);
            discard();
            return false;
        }
        placed = settings_.replace ? ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0 : publish();
    }
    if (!placed) {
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
