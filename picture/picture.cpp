// The library's entries: the formats by name, writing rows or bytes, folders, and reading
// pictures back; each format's own writing and reading is a file of its own.
#include "picture/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>

#include "picture/format_files.h"

namespace lumetta::picture {

using detail::SafeFile;

namespace detail {

// The file a save writes: a path, or a name inside an open folder.
void openFile(std::optional<SafeFile>& file, const std::string& path, const SaveOptions& options) {
    const SafeFile::Settings settings{.sync = options.sync,
                                      .replace = options.replace,
                                      .replaceUnwritable = options.replaceUnwritable,
                                      .followLinks = options.followLinks};
    if (options.folder >= 0)
        file.emplace(options.folder, path, path, settings);
    else
        file.emplace(path, settings);
}

Result finish(SafeFile& file, bool written) {
    if (written && file.ok()) file.commit();
    return Result{file.ok() ? std::string() : file.error()};
}

}  // namespace detail

using detail::finish;
using detail::openFile;

Result writeRaster(const std::string& path, Format format, const Rows& rows, SaveOptions options) {
    const FormatRow& row = formatRow(format);
    if (row.writeRows == nullptr)
        return Result{"cannot write '" + path + "': " + std::string(row.name) +
                      " is drawn from the symbol, not pixels"};
    if (rows.width <= 0 || rows.height <= 0 || rows.top == nullptr)
        return Result{"cannot write '" + path + "': the picture is empty"};
    std::optional<SafeFile> file;
    openFile(file, path, options);
    if (!file->ok()) return Result{file->error()};
    return finish(*file, row.writeRows(*file, rows, options.dpi));
}

Result writeVector(const std::string& path, Format format, const SvgPicture& picture, SaveOptions options) {
    const FormatRow& row = formatRow(format);
    if (row.writeShapes == nullptr)
        return Result{"cannot write '" + path + "': " + std::string(row.name) + " is written from pixel rows"};
    if (picture.width <= 0 || picture.height <= 0) return Result{"cannot write '" + path + "': the picture is empty"};
    std::optional<SafeFile> file;
    openFile(file, path, options);
    if (!file->ok()) return Result{file->error()};
    return finish(*file, row.writeShapes(*file, picture));
}

Result writeBytes(const std::string& path, std::span<const std::uint8_t> bytes, SaveOptions options) {
    std::optional<SafeFile> file;
    openFile(file, path, options);
    if (!file->ok()) return Result{file->error()};
    return finish(*file, file->write(bytes.data(), bytes.size()));
}

std::optional<Folder> Folder::open(const std::string& path, bool create, std::string& error) {
    if (create && ::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "cannot create '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int number = errno;
        struct stat status {};
        if (number == ELOOP || (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)))
            error = "'" + path + "' is a symbolic link, not a folder";
        else if (number == ENOTDIR)
            error = "'" + path + "' is not a folder";
        else
            error = "cannot open '" + path + "': " + std::strerror(number);
        return std::nullopt;
    }
    detail::removeStaleTemporaries(descriptor);
    return Folder(descriptor);
}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

Folder::~Folder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Result Folder::sync(const std::string& shown) const {
    const bool synced = ::syncfs(descriptor_) == 0 && ::fsync(descriptor_) == 0;
    if (!synced) return Result{"cannot sync '" + shown + "': " + std::strerror(errno)};
    return {};
}

bool Folder::foldsCase() const {
    // A file whose name has lower-case letters, looked up by its upper-case name.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string name = ".lqr-case-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + "-abc";
        const int probe = ::openat(descriptor_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (probe < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        ::close(probe);
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        struct stat status {};
        const bool folds = ::fstatat(descriptor_, upper.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        ::unlinkat(descriptor_, name.c_str(), 0);
        return folds;
    }
    return false;
}

std::optional<std::string> readAll(int descriptor, std::string& reason, std::size_t limit) {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size() + 1);
        const ssize_t count = ::read(descriptor, buffer, want);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            reason = std::strerror(errno);
            return std::nullopt;
        } else if (savesInterrupted()) {
            reason = "interrupted";
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<std::string> readFile(const std::string& path, std::string& reason) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes = readAll(descriptor, reason);
    ::close(descriptor);
    return bytes;
}

std::optional<RgbPicture> decodePicture(std::span<const std::uint8_t> b, std::string& reason,
                                        std::optional<Colour> under) {
    try {
        if (detail::isPng(b)) return detail::readPng(b, reason, under);
        if (detail::isJpeg(b)) return detail::readJpeg(b, reason);
        if (const std::optional<Rows> rows = bitmapRows(b)) return detail::readBmp(*rows, reason);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return std::nullopt;
    }
    reason = "not a PNG, JPEG or 24-bit BMP picture";
    return std::nullopt;
}

std::optional<RgbPicture> asWritten(Format format, RgbPicture picture, std::string& reason) {
    const FormatRow& row = formatRow(format);
    if (row.roundTrip == nullptr) return picture;
    const Rows rows{picture.width, picture.height, static_cast<std::ptrdiff_t>(picture.width) * 3,
                    picture.pixels.data()};
    try {
        return row.roundTrip(rows, reason);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return std::nullopt;
    }
}

std::optional<RgbPicture> readPicture(const std::string& path, std::string& error, std::optional<Colour> under) {
    std::string reason;
    std::optional<RgbPicture> picture;
    if (const std::optional<std::string> file = readFile(path, reason))
        picture =
            decodePicture(std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), reason, under);
    if (!picture) error = "cannot read '" + path + "': " + reason;
    return picture;
}

}  // namespace lumetta::picture
