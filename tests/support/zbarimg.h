// Runs Debian's zbarimg on a picture file: an independent reader for the tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace lumetta::test {

// What `zbarimg --raw -q` prints for the picture at 路径 (its last newline removed), or
// nullopt when it reads nothing. 程序 is zbarimg's path. With 原始字节 zbar prints the
// segment's bytes as the symbol holds them (-Sbinary) instead of converting them to text
// by the character set it declares or zbar guesses.
inline std::optional<std::string> zbarimg读文件(const std::string& 程序, const std::filesystem::path& 路径,
                                                bool 原始字节 = false) {
    const std::string 命令 =
        程序 + " --raw -q" + (原始字节 ? " -Sbinary" : "") + " '" + 路径.string() + "' 2>/dev/null";
    std::string 输出;
    FILE* 管道 = ::popen(命令.c_str(), "r");
    if (管道 == nullptr) throw std::runtime_error("cannot run zbarimg");
    char 块[4096];
    std::size_t n = 0;
    while ((n = std::fread(块, 1, sizeof 块, 管道)) > 0) 输出.append(块, n);
    const int 状态 = ::pclose(管道);
    if (状态 != 0 || 输出.empty()) return std::nullopt;
    if (!原始字节 && 输出.back() == '\n') 输出.pop_back();
    return 输出;
}

}  // namespace lumetta::test
