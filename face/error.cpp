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

InvalidText::InvalidText(std::size_t offset, std::optional<char32_t> codePoint)
    : Error(codePoint ? "the text holds " + qr::码位文本(*codePoint) + " at byte " + std::to_string(offset) +
                            ", which the encoder cannot carry"
                      : "the text is not valid UTF-8 at byte " + std::to_string(offset)),
      offset_(offset),
      codePoint_(codePoint) {}

}  // namespace lumetta
