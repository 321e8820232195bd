// The Kanji mode's character set: characters with a Shift JIS double-byte form in the
// ranges 0x8140-0x9FFC and 0xE040-0xEBBF, and the 13-bit value the mode writes for each.
#pragma once

#include <optional>

namespace lumetta::qr {

// The Kanji-mode value (0..0x1FFF) of 码位, or nullopt when it has no Shift JIS form in
// the Kanji ranges. The table behind it is built once per process from iconv's
// SHIFT_JIS, on the first call; any thread may call it.
std::optional<int> 汉字模式值(char32_t 码位);

}  // namespace lumetta::qr
