// Level letters, in a file of their own so that a program that only reads a letter (the
// check's plug-in) links nothing of the encoder.
#include "lumetta/error.h"

namespace lumetta {

char levelLetter(Level level) noexcept {
    switch (level) {
        case Level::L: return 'L';
        case Level::M: return 'M';
        case Level::Q: return 'Q';
        case Level::H: break;
    }
    return 'H';
}

std::optional<Level> levelForLetter(char letter) noexcept {
    switch (letter) {
        case 'L':
        case 'l': return Level::L;
        case 'M':
        case 'm': return Level::M;
        case 'Q':
        case 'q': return Level::Q;
        case 'H':
        case 'h': return Level::H;
        default: return std::nullopt;
    }
}

}  // namespace lumetta
