// UTF-8 scanning for the English face: where a text stops being UTF-8, and where a
// character first occurs.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lumetta::face {

// The offset of the first byte that does not start a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points above U+10FFFF are not well-formed);
// empty when the whole text is UTF-8.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

// The byte offset of the first occurrence of character c in a valid UTF-8 text, or the
// text's size when it does not occur.
std::size_t offsetOf(std::string_view text, char32_t c);

}  // namespace lumetta::face
