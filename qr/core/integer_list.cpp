/*
 * Splits a text at its commas and reads each part strictly, so an empty part, as in "1,,2" or
 * after a trailing comma, is a fault.
 */
#include "qr/core/integer_list.h"

#include <algorithm>

namespace lumetta::qr {

std::vector<int> 读整数列表(std::string_view 文本) {
    std::vector<int> 结果;
    if (去空格(文本).empty()) return 结果;
    结果.reserve(static_cast<std::size_t>(std::count(文本.begin(), 文本.end(), ',')) + 1);
    for (;;) {
        const std::size_t 位置 = 文本.find(',');
        结果.push_back(读整数(文本.substr(0, 位置)));
        if (位置 == std::string_view::npos) return 结果;
        文本.remove_prefix(位置 + 1);
    }
}

}  // namespace lumetta::qr
