// A file written beside its target and renamed over it only when complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumetta::picture::detail {

class SafeFile {
public:
    // Checks the target and creates the temporary file; see ok() and error().
    // sync false leaves out the fsyncs (the caller syncs many files at once later);
    // replace false makes an existing target a failure, checked by the rename itself;
    // followLinks false refuses a target that is a symbolic link.
    explicit SafeFile(const std::string& target, bool sync = true, bool replace = true, bool followLinks = true);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~SafeFile();

    // Buffered; after the first failure every call returns false and writes nothing.
    bool write(const void* data, std::size_t size);
    // Flushes, fsyncs, closes and renames over the target.
    bool commit();

    bool ok() const { return error_.empty(); }
    // "cannot write 'target': reason" after a failure.
    const std::string& error() const { return error_; }
    // Records a failure that is not the system's (an encoder library's message).
    void fail(const std::string& reason);

private:
    bool flushBuffer();
    void failWithErrno(int number);
    void discard();

    std::string target_;     // as given, for messages
    std::string finalPath_;  // where the file goes: the target, or the file a link names
    std::string temporary_;
    int descriptor_ = -1;
    bool sync_ = true;
    bool replace_ = true;
    std::vector<std::uint8_t> buffer_;
    std::string error_;
};

}  // namespace lumetta::picture::detail
