// The strict reader of the module's built-in integer tables: decimal integers separated
// by commas. The tables are compiled in, so a value that does not read is an editing slip
// and the generic module fault (a table read while compiling then fails to compile).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "qr/core/error.h"

namespace lumetta::qr {

// The text split at every 分隔符, empty parts included, into a fixed array without
// allocating: the number of parts, or N + 1 when there are more than N (段 then holds
// the first N).
template <std::size_t N>
constexpr std::size_t 分割到(std::string_view 文本, char 分隔符, std::array<std::string_view, N>& 段) {
    for (std::size_t n = 0;; ++n) {
        if (n == N) return N + 1;
        const std::size_t 位置 = 文本.find(分隔符);
        段[n] = 文本.substr(0, 位置);
        if (位置 == std::string_view::npos) return n + 1;
        文本.remove_prefix(位置 + 1);
    }
}

// The text without the spaces at either end.
constexpr std::string_view 去空格(std::string_view 文本) {
    while (!文本.empty() && 文本.front() == ' ') 文本.remove_prefix(1);
    while (!文本.empty() && 文本.back() == ' ') 文本.remove_suffix(1);
    return 文本;
}

// One decimal integer with an optional '-', optionally surrounded by spaces. Anything
// else (nothing, other characters, a value outside int) is the generic module fault.
constexpr int 读整数(std::string_view 文本) {
    文本 = 去空格(文本);
    const bool 负 = !文本.empty() && 文本.front() == '-';
    if (负) 文本.remove_prefix(1);
    if (文本.empty()) 报告异常();
    long long 值 = 0;
    for (const char c : 文本) {
        if (c < '0' || c > '9') 报告异常();
        值 = 值 * 10 + (c - '0');
        if (值 > 2147483648LL) 报告异常();  // beyond int either way
    }
    if (负) 值 = -值;
    if (值 > 2147483647LL) 报告异常();
    return static_cast<int>(值);
}

// "10,12,14" -> {10, 12, 14}: every part between commas read by 读整数; a text of
// spaces only (or nothing) is the empty list.
std::vector<int> 读整数列表(std::string_view 文本);

}  // namespace lumetta::qr
