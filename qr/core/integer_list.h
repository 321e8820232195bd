// The strict reader of the module's built-in integer tables: decimal integers separated
// by commas. The tables are compiled in, so a value that does not read is an editing slip
// and the generic module fault.
#pragma once

#include <string_view>
#include <vector>

namespace lumetta::qr {

// The text split at every 分隔符, empty parts included.
std::vector<std::string_view> 分割文本(std::string_view 文本, char 分隔符);

// One decimal integer with an optional '-', optionally surrounded by spaces. Anything
// else (nothing, other characters, a value outside int) is the generic module fault.
int 读整数(std::string_view 文本);

// "10,12,14" -> {10, 12, 14}: every part between commas read by 读整数; a text of
// spaces only (or nothing) is the empty list.
std::vector<int> 读整数列表(std::string_view 文本);

}  // namespace lumetta::qr
