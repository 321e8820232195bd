#include "qr/core/integer_list.h"

#include <algorithm>

#include "qr/core/error.h"

namespace lumetta::qr {
namespace {

std::string_view 去空格(std::string_view 文本) {
    while (!文本.empty() && 文本.front() == ' ') 文本.remove_prefix(1);
    while (!文本.empty() && 文本.back() == ' ') 文本.remove_suffix(1);
    return 文本;
}

}  // namespace

int 读整数(std::string_view 文本) {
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
