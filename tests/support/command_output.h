// Runs a shell command for a test and takes its standard output: how the tests ask
// independent encoders (Zint, segno) for their symbols.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace lumetta::test {

// Standard output of 命令 run by the shell; empty when it cannot be run.
inline std::string 运行(const std::string& 命令) {
    std::unique_ptr<FILE, int (*)(FILE*)> 管道(::popen(命令.c_str(), "r"), ::pclose);
    if (!管道) return {};
    std::string 输出;
    char 块[4096];
    for (std::size_t n; (n = std::fread(块, 1, sizeof 块, 管道.get())) > 0;) 输出.append(块, n);
    return 输出;
}

// 文本 as one word for the shell, in single quotes.
inline std::string 引号(const std::string& 文本) {
    std::string 结果 = "'";
    for (char c : 文本) 结果 += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return 结果 + "'";
}

}  // namespace lumetta::test
