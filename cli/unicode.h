// The few Unicode character facts lumetta-qr needs beyond UTF-8 itself: full case folding,
// to compare names as a file system that does not tell letter case apart does, and the
// invisible format characters that a message must not print as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumetta::cli {

// The code point of the UTF-8 sequence at text[at] and its length in bytes, or a length
// of 0 when no valid sequence starts there (overlong forms, surrogates and code points
// above U+10FFFF are invalid).
struct Decoded {
    char32_t value = 0;
    std::size_t length = 0;
};
Decoded decodeUtf8(std::string_view text, std::size_t at);

// The text with every character replaced by its full case folding (the C and F mappings
// of CaseFolding.txt: "Σ" and "ς" give "σ", "ß" and "ẞ" give "ss", the Kelvin sign "k"),
// so that two names one case-insensitive file system may take for one fold to the same
// text. Bytes that are not UTF-8 stay as they are.
std::string caseFolded(std::string_view text);

// Whether a character is invisible text formatting: a format character (bidirectional
// marks, embeddings, overrides and isolates, zero-width characters, tags) or the line or
// paragraph separator.
bool formatCharacter(char32_t value);

}  // namespace lumetta::cli
