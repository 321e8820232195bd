#include "qr/core/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace lumetta::qr {
namespace {

// Converts the whole input or nothing: a partial result is never returned.
std::optional<std::string> 转换(std::string_view 文本, const char* 目标, const char* 来源) {
    if (文本.empty()) return std::string();
    iconv_t 转换器 = iconv_open(目标, 来源);
    if (转换器 == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string 输入(文本);
    std::vector<char> 输出(文本.size() * 4 + 16);
    char* 读 = 输入.data();
    std::size_t 剩余输入 = 输入.size();
    char* 写 = 输出.data();
    std::size_t 剩余输出 = 输出.size();
    std::size_t 结果 = iconv(转换器, &读, &剩余输入, &写, &剩余输出);
    bool 成功 = 结果 != static_cast<std::size_t>(-1) && 剩余输入 == 0;
    if (成功) {
        // Flush any shift state (none for these encodings, but cheap to be correct).
        成功 = iconv(转换器, nullptr, nullptr, &写, &剩余输出) != static_cast<std::size_t>(-1);
    }
    iconv_close(转换器);
    if (!成功) return std::nullopt;
    return std::string(输出.data(), 写);
}

}  // namespace

std::optional<std::string> GB18030转UTF8(std::string_view 文本) { return 转换(文本, "UTF-8", "GB18030"); }

std::optional<std::string> UTF8转GB18030(std::string_view 文本) { return 转换(文本, "GB18030", "UTF-8"); }

}  // namespace lumetta::qr
