// Inside the check: its texts are built with printf's formats.
#pragma once

#include <cstdio>
#include <string>

namespace lumetta::check::内部 {

inline std::string 格式(const char* 模板, auto... 值) {
    char 缓冲[512];
    std::snprintf(缓冲, sizeof 缓冲, 模板, 值...);
    return 缓冲;
}

}  // namespace lumetta::check::内部
