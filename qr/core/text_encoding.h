// Conversions between UTF-8 and the Chinese code page (GB18030, a superset of GB2312
// and GBK that decodes their characters identically), through iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumetta::qr {

// nullopt when the input is not valid in its source encoding. Both are lossless.
std::optional<std::string> GB18030转UTF8(std::string_view 文本);
std::optional<std::string> UTF8转GB18030(std::string_view 文本);

}  // namespace lumetta::qr
