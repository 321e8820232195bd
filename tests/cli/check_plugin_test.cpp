// Where lumetta-qr loads its check plug-in from: absolute paths only, so that a library
// in the current folder never runs inside the program, also where /proc cannot be read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/plugin_path.h"

namespace {

namespace fs = std::filesystem;
using lumetta::cli::checkPluginCandidates;

TEST(CheckPlugin, CandidatesAreAbsoluteWhateverTheProgramPath) {
    const struct {
        const char* program;
        const char* installed;
        std::vector<std::string> expected;
    } cases[] = {
        {"/opt/l/bin/lumetta-qr",
         "/usr/lib/lumetta/p.so",
         {"/opt/l/bin/p.so", "/opt/l/bin/../lib/lumetta/p.so", "/usr/lib/lumetta/p.so"}},
        {"/lumetta-qr", "/usr/lib/lumetta/p.so", {"/p.so", "/../lib/lumetta/p.so", "/usr/lib/lumetta/p.so"}},
        // An unknown or relative program path gives the installed plug-in only.
        {"", "/usr/lib/lumetta/p.so", {"/usr/lib/lumetta/p.so"}},
        {".", "/usr/lib/lumetta/p.so", {"/usr/lib/lumetta/p.so"}},
        {"lumetta-qr", "/usr/lib/lumetta/p.so", {"/usr/lib/lumetta/p.so"}},
        {"./lumetta-qr", "/usr/lib/lumetta/p.so", {"/usr/lib/lumetta/p.so"}},
        {"../bin/lumetta-qr", "/usr/lib/lumetta/p.so", {"/usr/lib/lumetta/p.so"}},
        // A relative installed path is no candidate at all.
        {"bin/lumetta-qr", "lib/lumetta/p.so", {}},
        {"/usr/bin/lumetta-qr", "lib/lumetta/p.so", {"/usr/bin/p.so", "/usr/bin/../lib/lumetta/p.so"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::vector<std::string> candidates =
            checkPluginCandidates(c.program, "p.so", "../lib/lumetta/p.so", c.installed);
        EXPECT_EQ(candidates, c.expected);
        for (const std::string& path : candidates) EXPECT_EQ(path.front(), '/') << path;
    }
}

TEST(CheckPlugin, ProgramFileIsThisTestResolved) {
    const std::optional<std::string> file = lumetta::cli::programFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, fs::canonical("/proc/self/exe").string());
}

// Relative path from folder to target, as a shell standing in folder would write it.
std::string relativeTo(const fs::path& folder, const fs::path& target) { return fs::relative(target, folder).string(); }

// The program started in a folder holding a planted lumetta-qr-check.so, in a mount
// namespace whose /proc is an empty tmpfs (a container or chroot without /proc): by its
// absolute path it finds its own plug-in and the check runs; by a relative path it finds
// none and says where it looked. The planted library is never loaded.
TEST(CheckPlugin, PlantedLibraryInTheCurrentFolderIsNeverLoadedWithoutProc) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers read their options and list the threads through /proc: a sanitized
    // program ends with a leak check fault where it is missing, whatever it did itself.
    GTEST_SKIP() << "a sanitizer build cannot run without /proc; the normal build runs this test";
#endif
    const fs::path folder = fs::temp_directory_path() / ("lumetta-planted-" + std::to_string(::getpid()));
    // The folder stood in, and the installed plug-in's place relative to it.
    const fs::path work = folder / "work";
    fs::create_directories(work);
    fs::create_directories(folder / "lib/lumetta");
    for (const fs::path& planted : {work / "lumetta-qr-check.so", folder / "lib/lumetta/lumetta-qr-check.so"})
        fs::copy_file(LUMETTA_PLANTED_PLUGIN, planted, fs::copy_options::overwrite_existing);
    const fs::path program = fs::canonical(LUMETTA_QR_PROGRAM);
    // Found by the relative path only when it is installed on this machine.
    const bool installed = fs::exists(LUMETTA_CHECK_PLUGIN_INSTALLED);
    const struct {
        const char* name;
        std::string program;
        int exitCode;
        const char* said;  // expected on standard error
    } cases[] = {
        {"absolute", program.string(), 0, ""},
        {"relative", relativeTo(work, program), installed ? 0 : 1,
         installed ? "" : "the scannability check is not installed ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(work / "planted-plugin-ran");
        fs::remove(work / "x.png");
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only system calls between fork and exec.
            if (::unshare(CLONE_NEWNS) != 0) ::_exit(errno == EPERM || errno == EINVAL || errno == ENOSYS ? 77 : 78);
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
            if (::mount("none", "/proc", "tmpfs", 0, "size=1m") != 0) ::_exit(77);
            if (::chdir(work.c_str()) != 0) ::_exit(78);
            ::dup2(pipe[1], STDERR_FILENO);
            const char* arguments[] = {c.program.c_str(), "-o", "x.png", "--check", "hi", nullptr};
            ::execv(c.program.c_str(), const_cast<char* const*>(arguments));
            ::_exit(79);
        }
        ::close(pipe[1]);
        std::string said;
        char buffer[4096];
        for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, count);
        ::close(pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) {
            fs::remove_all(folder);
            GTEST_SKIP() << "no mount namespace with its own /proc can be made here (needs CAP_SYS_ADMIN)";
        }
        ASSERT_NE(WEXITSTATUS(status), 78) << "the child could not be set up";
        EXPECT_FALSE(fs::exists(work / "planted-plugin-ran")) << "the planted library was loaded";
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << said;
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            // Each path it tried is named, and every one of them is absolute.
            EXPECT_NE(said.find(LUMETTA_CHECK_PLUGIN_INSTALLED), std::string::npos) << said;
            EXPECT_EQ(said.find("./"), std::string::npos) << said;
        }
        EXPECT_TRUE(fs::exists(work / "x.png"));
    }
    fs::remove_all(folder);
}

}  // namespace
