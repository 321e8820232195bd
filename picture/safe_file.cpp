#include "picture/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lumetta::picture::detail {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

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

// The mode a newly created file gets: 0666 less the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

SafeFile::SafeFile(const std::string& target, bool sync, bool replace, bool followLinks)
    : target_(target), finalPath_(target), sync_(sync), replace_(replace) {
    if (target.empty()) {
        error_ = "cannot write a file without a name";
        return;
    }
    // Only a regular file may be replaced; a link to one is followed so the link survives
    // and the file it names is replaced.
    mode_t mode = newFileMode();
    struct stat linkStatus {};
    if (::lstat(target.c_str(), &linkStatus) == 0) {
        if (!replace_) {
            error_ = "cannot write '" + target_ + "': it exists";
            return;
        }
        if (!followLinks && S_ISLNK(linkStatus.st_mode)) {
            error_ = "cannot write '" + target_ + "': it is a symbolic link";
            return;
        }
        struct stat status {};
        if (::stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            error_ = "cannot write '" + target_ + "': it exists and is not a regular file";
            return;
        }
        if (S_ISLNK(linkStatus.st_mode)) {
            char resolved[PATH_MAX];
            if (::realpath(target.c_str(), resolved) == nullptr) {
                failWithErrno(errno);
                return;
            }
            finalPath_ = resolved;
        }
        mode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        failWithErrno(errno);
        return;
    }

    std::string pattern = folderOf(finalPath_) + "/." + nameOf(finalPath_) + ".XXXXXX";
    descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        failWithErrno(errno);
        return;
    }
    temporary_ = pattern;
    if (::fchmod(descriptor_, mode) != 0) {
        failWithErrno(errno);
        discard();
        return;
    }
    buffer_.reserve(kBufferSize);
}

SafeFile::~SafeFile() { discard(); }

void SafeFile::discard() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

void SafeFile::failWithErrno(int number) {
    if (!error_.empty()) return;
    error_ = "cannot write '" + target_ + "': " + std::strerror(number);
}

void SafeFile::fail(const std::string& reason) {
    if (error_.empty()) error_ = "cannot write '" + target_ + "': " + reason;
}

bool SafeFile::flushBuffer() {
    const std::uint8_t* next = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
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

bool SafeFile::write(const void* data, std::size_t size) {
    if (!ok()) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const std::size_t room = kBufferSize - buffer_.size();
        const std::size_t part = size < room ? size : room;
        buffer_.insert(buffer_.end(), bytes, bytes + part);
        bytes += part;
        size -= part;
        if (buffer_.size() == kBufferSize && !flushBuffer()) return false;
    }
    return true;
}

bool SafeFile::commit() {
    if (!ok() || !flushBuffer()) {
        discard();
        return false;
    }
    if (sync_ && ::fsync(descriptor_) != 0) {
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
    // Without replacing, the rename refuses a target that appeared since the check above.
    const int renamed = replace_
                            ? ::rename(temporary_.c_str(), finalPath_.c_str())
                            : ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, finalPath_.c_str(), RENAME_NOREPLACE);
    if (renamed != 0) {
        if (errno == EEXIST) error_ = "cannot write '" + target_ + "': it exists";
        failWithErrno(errno);
        discard();
        return false;
    }
    temporary_.clear();
    if (!sync_) return true;
    // Make the rename itself durable. The file is complete and in place whatever this
    // says, so a folder that cannot be synced is not reported as a failed save.
    const int folder = ::open(folderOf(finalPath_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace lumetta::picture::detail
