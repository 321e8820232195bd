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

// The first character of a valid UTF-8 text that has no GB18030 form here (glibc maps
// a few private-use code points, U+E78D among them, to nothing). nullopt when every
// character converts or when the text is not valid UTF-8.
std::optional<char32_t> 首个无GB18030形式字符(std::string_view UTF8文本);

// "U+" and at least four upper-case hexadecimal digits: U+E78D, U+1F600.
std::string 码位文本(char32_t 码位);

}  // namespace lumetta::qr
