// The face's error types.
#include "lumetta/error.h"

#include <string>
#include <utility>

#include "qr/core/error.h"
#include "qr/core/text_encoding.h"

namespace lumetta {

Error::Error(const std::string& what, ModuleReport report)
    : std::runtime_error(what),
      moduleReport_(qr::异常文本(qr::建立异常记录(report.className, report.method, report.message))),
      fields_(std::move(report)) {}

namespace {

std::string tooLongText(int bytesNeeded, int capacity, Level level, int version) {
    return "text too long: it needs " + std::to_string(bytesNeeded) + " data bytes, " +
           (version == 40 ? "" : "version " + std::to_string(version) + " at ") + "level " +
           std::string(1, levelLetter(level)) + " holds at most " + std::to_string(capacity);
}

}  // namespace

TextTooLong::TextTooLong(int bytesNeeded, int capacity, Level level, std::optional<ModuleReport> report, int version)
    : Error(report ? Error(tooLongText(bytesNeeded, capacity, level, version), std::move(*report))
                   : Error(tooLongText(bytesNeeded, capacity, level, version))),
      bytesNeeded_(bytesNeeded),
      capacity_(capacity),
      level_(level),
      version_(version) {}

namespace {

std::string microTooLongText(int bitsNeeded, int capacityBits, Level level, const std::vector<Level>& fit) {
    const std::string letter(1, levelLetter(level));
    std::string text = capacityBits == 0 ? "Micro QR has no level " + letter
                                         : "the text is too long for Micro QR at level " + letter + ": it needs " +
                                               std::to_string(bitsNeeded) + " data bits, M4-" + letter + " holds " +
                                               std::to_string(capacityBits);
    if (fit.empty()) return text + "; no Micro QR symbol holds it, a QR code does";
    text += fit.size() == 1 ? "; it fits at level " : "; it fits at levels ";
    for (std::size_t i = 0; i < fit.size(); ++i) text += (i == 0 ? "" : ", ") + std::string(1, levelLetter(fit[i]));
    return text;
}

}  // namespace

MicroTooLong::MicroTooLong(int bitsNeeded, int capacityBits, Level level, std::vector<Level> levelsThatFit,
                           std::optional<ModuleReport> report)
    : Error(report ? Error(microTooLongText(bitsNeeded, capacityBits, level, levelsThatFit), std::move(*report))
                   : Error(microTooLongText(bitsNeeded, capacityBits, level, levelsThatFit))),
      bitsNeeded_(bitsNeeded),
      capacityBits_(capacityBits),
      level_(level),
      levelsThatFit_(std::move(levelsThatFit)) {}

InvalidText::InvalidText(std::size_t offset, std::optional<char32_t> codePoint)
    : Error(codePoint ? "the text holds " + qr::码位文本(*codePoint) + " at byte " + std::to_string(offset) +
                            ", which the encoder cannot carry"
                      : "the text is not valid UTF-8 at byte " + std::to_string(offset)),
      offset_(offset),
      codePoint_(codePoint) {}

}  // namespace lumetta
