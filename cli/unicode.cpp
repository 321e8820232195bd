#include "cli/unicode.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace lumetta::cli {
namespace {

struct Folding {
    char32_t from;
    std::array<char32_t, 3> to;  // unused places are 0
};

constexpr Folding kFoldings[] = {
#include "cli/case_folding_table.inc"
};
static_assert(std::is_sorted(std::begin(kFoldings), std::end(kFoldings),
                             [](const Folding& a, const Folding& b) { return a.from < b.from; }));

struct Range {
    char32_t first;
    char32_t last;
};

constexpr Range kFormatCharacters[] = {
#include "cli/format_characters_table.inc"
};
static_assert(std::is_sorted(std::begin(kFormatCharacters), std::end(kFormatCharacters),
                             [](const Range& a, const Range& b) { return a.last < b.first; }));

void appendUtf8(std::string& text, char32_t value) {
    if (value < 0x80) {
        text += static_cast<char>(value);
    } else if (value < 0x800) {
        text += static_cast<char>(0xC0 | value >> 6);
        text += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        text += static_cast<char>(0xE0 | value >> 12);
        text += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | value >> 18);
        text += static_cast<char>(0x80 | (value >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (value & 0x3F));
    }
}

}  // namespace

Decoded decodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {};
    }
    if (text.size() - at < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return {};
        value = value << 6 | (byte(at + k) & 0x3F);
    }
    if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return {};
    return {value, length};
}

std::string caseFolded(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded character = decodeUtf8(text, i);
        if (character.length == 0) {
            folded += text[i++];
            continue;
        }
        const auto found =
            std::lower_bound(std::begin(kFoldings), std::end(kFoldings), character.value,
                             [](const Folding& folding, char32_t value) { return folding.from < value; });
        if (found != std::end(kFoldings) && found->from == character.value) {
            for (const char32_t to : found->to)
                if (to != 0) appendUtf8(folded, to);
        } else {
            folded.append(text, i, character.length);
        }
        i += character.length;
    }
    return folded;
}

bool formatCharacter(char32_t value) {
    const auto found = std::lower_bound(std::begin(kFormatCharacters), std::end(kFormatCharacters), value,
                                        [](const Range& range, char32_t wanted) { return range.last < wanted; });
    return found != std::end(kFormatCharacters) && found->first <= value;
}

}  // namespace lumetta::cli
