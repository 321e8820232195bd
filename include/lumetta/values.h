// The small value types that the encoder, the picture writer, the check and the programs
// all pass to each other: the error-correction level and the colour. No dependencies.
#pragma once

#include <cstdint>

namespace lumetta {

// Error-correction level: the share of codewords that may be damaged and still read,
// about 7 % (L), 15 % (M), 25 % (Q) and 30 % (H).
enum class Level { L, M, Q, H };

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Colour words, as the encoder's drawing entries take them: red in bits 0-7, green in
// bits 8-15, blue in bits 16-23; higher bits are ignored.
constexpr Colour colourFromWord(std::uint32_t word) noexcept {
    return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word >> 16)};
}
constexpr std::uint32_t wordOfColour(Colour colour) noexcept {
    return colour.red | static_cast<std::uint32_t>(colour.green) << 8 | static_cast<std::uint32_t>(colour.blue) << 16;
}

}  // namespace lumetta
