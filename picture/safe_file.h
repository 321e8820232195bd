// A file written beside its target, without a name where the file system allows, and put
// in its place only when complete.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumetta::picture::detail {

class SafeFile {
public:
    struct Settings {
        // true: fsync the file before the rename and its folder after it. false: only a
        // file that replaces an older one is synced (its data, before the rename), so the
        // older file is never lost; a new file has nothing to protect.
        bool sync = true;
        // false: an existing target is a failure, checked by the rename itself.
        bool replace = true;
        // false: an existing target the user could not write is a failure.
        bool replaceUnwritable = true;
        // false: a target that is a symbolic link is refused.
        bool followLinks = true;
    };

    // Checks the target path and creates the temporary file in its folder; see ok().
    SafeFile(const std::string& target, Settings settings);
    // The same for a plain name inside an open folder (borrowed, not closed): every step
    // is taken relative to that descriptor, so the folder cannot be swapped underneath.
    // shown names the file in messages.
    SafeFile(int folder, const std::string& name, const std::string& shown, Settings settings);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~SafeFile();

    // Buffered; after the first failure every call returns false and writes nothing.
    // Never throws (a failed allocation is a failure like any other).
    bool write(const void* data, std::size_t size) noexcept;
    // Flushes, syncs as settings ask, closes and renames over the target.
    bool commit();

    bool ok() const { return error_.empty(); }
    // "cannot write 'target': reason" after a failure.
    const std::string& error() const { return error_; }
    // Records a failure that is not the system's (an encoder library's message).
    void fail(const std::string& reason);

private:
    void open(const std::string& name);
    bool openUnnamed(unsigned mode);
    bool flushBuffer();
    void failWithErrno(int number);
    void discard();
    bool publish();
    bool keepOlderOwnerAndMode();
    bool linkTemporary();

    std::string shown_;  // as given, for messages
    std::string name_;   // the final name inside folder_
    std::string temporary_;
    int folder_ = -1;
    bool ownsFolder_ = false;
    int descriptor_ = -1;
    int slot_ = -1;  // where the temporary is registered for removal on a signal
    bool replacing_ = false;
    bool unnamed_ = false;  // written without a name (O_TMPFILE), linked into place on commit
    struct stat older_ {};  // the file replaced: its owner, group and mode are kept
    Settings settings_;
    std::vector<std::uint8_t> buffer_;
    std::string error_;
};

// The calls that publish a finished file without replacing anything, replaceable so that
// tests can act out file systems that lack them (exFAT and NTFS through FUSE refuse
// RENAME_NOREPLACE with EINVAL, FAT has no hard links). Each returns 0 or -1 with errno.
struct PublishCalls {
    int (*renameNoReplace)(int folder, const char* from, const char* to);
    int (*link)(int folder, const char* from, const char* to);
    // An unnamed file in folder (O_TMPFILE), for writing: a descriptor, or -1 with errno
    // where the file system makes none (FAT, exFAT, NTFS, NFS).
    int (*openUnnamed)(int folder, unsigned mode);
};
PublishCalls& publishCalls();

// Removes from an open folder the temporaries that saves killed outright (SIGKILL, a power
// cut) left behind, where its file system makes no unnamed files to write into: regular
// files named as ours are and untouched for a day. Nothing where it makes them.
void removeStaleTemporaries(int folder);

// How the last file published without replacing got there: 0 renamed without replacing,
// 1 linked, then the temporary unlinked, 2 its name reserved with O_EXCL, then renamed,
// 3 written unnamed and linked to its name.
int lastPublishMethod();

}  // namespace lumetta::picture::detail
