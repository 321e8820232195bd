// The strict reader of the module's built-in integer tables: decimal integers separated
// by commas. The tables are compiled in, so a value that does not read is an editing slip
// and the generic module fault.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace lumetta::qr {

// The text split at every 分隔符, empty parts included, into a fixed array without
// allocating: the number of parts, or N + 1 when there are more than N (段 then holds
// the first N).
template <std::size_t N>
std::size_t 分割到(std::string_view 文本, char 分隔符, std::array<std::string_view, N>& 段) {
    for (std::size_t n = 0;; ++n) {
        if (n == N) return N + 1;
        const std::size_t 位置 = 文本.find(分隔符);
        段[n] = 文本.substr(0, 位置);
        if (位置 == std::string_view::npos) return n + 1;
        文本.remove_prefix(位置 + 1);
    }
}

// One decimal integer with an optional '-', optionally surrounded by spaces. Anything
// else (nothing, other characters, a value outside int) is the generic module fault.
int 读整数(std::string_view 文本);

// "10,12,14" -> {10, 12, 14}: every part between commas read by 读整数; a text of
// spaces only (or nothing) is the empty list.
std::vector<int> 读整数列表(std::string_view 文本);

}  // namespace lumetta::qr
