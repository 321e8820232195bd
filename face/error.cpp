// The face's error types.
#include "lumetta/error.h"

#include <string>
#include <utility>

#include "qr/core/text_encoding.h"

namespace lumetta {

Error::Error(const std::string& what, std::string moduleReport)
    : std::runtime_error(what), moduleReport_(std::move(moduleReport)) {}

TextTooLong::TextTooLong(int bytesNeeded, int capacity, Level level, std::string moduleReport)
    : Error("text too long: it needs " + std::to_string(bytesNeeded) + " data bytes, level " +
                std::string(1, levelLetter(level)) + " holds at most " + std::to_string(capacity),
            std::move(moduleReport)),
      bytesNeeded_(bytesNeeded),
      capacity_(capacity),
      level_(level) {}

InvalidText::InvalidText(std::size_t offset, std::optional<char32_t> codePoint)
    : Error(codePoint ? "the text holds " + qr::码位文本(*codePoint) + " at byte " + std::to_string(offset) +
                            ", which the encoder cannot carry"
                      : "the text is not valid UTF-8 at byte " + std::to_string(offset)),
      offset_(offset),
      codePoint_(codePoint) {}

}  // namespace lumetta
