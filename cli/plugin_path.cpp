#include "cli/plugin_path.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace lumetta::cli {
namespace {

bool absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// path with its links resolved, when it is absolute and names something.
std::optional<std::string> resolved(const char* path) {
    if (path == nullptr || !absolute(path)) return std::nullopt;
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path, nullptr), &std::free);
    if (!real || !absolute(real.get())) return std::nullopt;
    return std::string(real.get());
}

}  // namespace

std::optional<std::string> programFile() {
    char link[PATH_MAX];
    if (const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link - 1); length > 0) {
        link[length] = '\0';
        if (std::optional<std::string> file = resolved(link)) return file;
    }
    // Without /proc: what the program was started by, which the shell makes absolute when
    // it found the program on PATH.
    if (std::optional<std::string> file = resolved(reinterpret_cast<const char*>(::getauxval(AT_EXECFN)))) return file;
    // The loader names the program's own code by argv[0].
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&programFile), &info) != 0)
        if (std::optional<std::string> file = resolved(info.dli_fname)) return file;
    return std::nullopt;
}

std::vector<std::string> checkPluginCandidates(std::string_view programFile, std::string_view pluginName,
                                               std::string_view fromProgram, std::string_view installedPath) {
    std::vector<std::string> candidates;
    const auto add = [&](std::string path) {
        if (absolute(path) && std::find(candidates.begin(), candidates.end(), path) == candidates.end())
            candidates.push_back(std::move(path));
    };
    if (absolute(programFile)) {
        const std::string_view folder = programFile.substr(0, programFile.find_last_of('/'));
        if (!pluginName.empty()) add(std::string(folder) + "/" + std::string(pluginName));
        if (!fromProgram.empty()) add(std::string(folder) + "/" + std::string(fromProgram));
    }
    add(std::string(installedPath));
    return candidates;
}

}  // namespace lumetta::cli
