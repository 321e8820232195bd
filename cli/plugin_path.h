// Where lumetta-qr looks for its check plug-in. Only absolute paths: a library looked up
// relative to the current folder would be whatever that folder holds, and its code would
// run inside the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumetta::cli {

// The program's own file, absolute and with links resolved: /proc/self/exe, else the path
// it was started by (AT_EXECFN) or the loader's name for its code (dladdr), each taken
// only when absolute. Empty when none of them names it (no /proc, started by a relative
// path).
std::optional<std::string> programFile();

// The plug-in's paths to try, in order: beside the program (the build tree), then the
// installed folder relative to the program's (a moved installation), then the installed
// folder as configured. programFile is programFile()'s answer; the first two are left out
// when it is not an absolute path. pluginName is the plug-in's file name, fromProgram the
// installed plug-in relative to the program's folder, installedPath the installed plug-in
// (absolute; a relative one is left out). Every path returned is absolute.
std::vector<std::string> checkPluginCandidates(std::string_view programFile, std::string_view pluginName,
                                               std::string_view fromProgram, std::string_view installedPath);

}  // namespace lumetta::cli
