// The English face over the encoder's reentrant call (编码符号).
#include "lumetta/encode.h"

#include <string>
#include <utility>

#include "face/utf8.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/encoder/capacity.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace lumetta {
namespace {

const qr::容错级别类& 级别对象(const qr::模块共享数据& 表, Level level) {
    switch (level) {
        case Level::L: return 表.容错级别.L;
        case Level::M: return 表.容错级别.M;
        case Level::Q: return 表.容错级别.Q;
        case Level::H: break;
    }
    return 表.容错级别.H;
}

std::string levelName(Level level) { return std::string(1, levelLetter(level)); }

// The text in the encoder's code page, or InvalidText at the first byte that is not UTF-8
// or the first character without a GB18030 form.
std::string toEncoderText(std::string_view utf8) {
    if (const std::optional<std::size_t> bad = face::firstInvalidUtf8(utf8)) throw InvalidText(*bad, std::nullopt);
    if (std::optional<std::string> converted = qr::UTF8转GB18030(utf8)) return std::move(*converted);
    const std::optional<char32_t> missing = qr::首个无GB18030形式字符(utf8);
    if (!missing) throw Error("the text could not be converted for the encoder");
    throw InvalidText(face::offsetOf(utf8, *missing), *missing);
}

// The error for text (GB18030; utf8 is the same text as the caller gave it) when version
// 40 cannot hold it at level. Byte mode carries the UTF-8 bytes (a Chinese character is
// three there, two in GB18030), a data byte each (two more with ECI), and the other modes
// need fewer, so only a text whose UTF-8 is longer than the capacity needs its mode's count.
std::optional<TextTooLong> tooLong(std::string_view text, std::string_view utf8, Level level, bool eci) {
    const qr::模块共享数据& 表 = qr::只读模块表();
    const qr::容错级别类& 级别 = 级别对象(表, level);
    if (utf8.size() + (eci ? 2 : 0) <= static_cast<std::size_t>(qr::最大版本容量(级别, 表))) return std::nullopt;
    const qr::长度检查 长度 = qr::检查长度(text, 级别, eci, 表);
    if (长度.放得下()) return std::nullopt;
    return TextTooLong(长度.需要字节数, 长度.容量, level);
}

}  // namespace

TextTooLong::TextTooLong(int bytesNeeded, int capacity, Level level)
    : Error("text too long: it needs " + std::to_string(bytesNeeded) + " data bytes, level " + levelName(level) +
            " holds at most " + std::to_string(capacity)),
      bytesNeeded_(bytesNeeded),
      capacity_(capacity),
      level_(level) {}

InvalidText::InvalidText(std::size_t offset, std::optional<char32_t> codePoint)
    : Error(codePoint ? "the text holds " + qr::码位文本(*codePoint) + " at byte " + std::to_string(offset) +
                            ", which the encoder cannot carry"
                      : "the text is not valid UTF-8 at byte " + std::to_string(offset)),
      offset_(offset),
      codePoint_(codePoint) {}

std::span<const std::uint8_t> Symbol::row(int y) const {
    if (y < 0 || y >= side_) throw std::out_of_range("lumetta::Symbol::row: no row " + std::to_string(y));
    const std::size_t side = static_cast<std::size_t>(side_);
    return std::span(modules_).subspan(static_cast<std::size_t>(y) * side, side);
}

Symbol encode(std::string_view utf8, Level level, EncodeOptions options) {
    const std::string text = toEncoderText(utf8);
    // Too long is found before encoding, with the numbers the caller needs.
    if (std::optional<TextTooLong> error = tooLong(text, utf8, level, options.eci)) throw std::move(*error);
    qr::符号结果 结果;
    try {
        结果 = qr::编码符号(text, levelName(level), options.eci);
    } catch (const qr::模块异常& fault) {
        throw Error(fault.what());
    }
    Symbol symbol;
    const qr::字节网格& 格 = 结果.矩阵.数组();
    symbol.side_ = 格.列数;
    symbol.version_ = 结果.版本号;
    symbol.level_ = level;
    symbol.mask_ = 结果.掩图;
    symbol.eci_ = options.eci;
    symbol.modules_ = 格.格;
    return symbol;
}

std::optional<TextTooLong> textTooLong(std::string_view utf8, Level level, EncodeOptions options) {
    return tooLong(toEncoderText(utf8), utf8, level, options.eci);
}

}  // namespace lumetta
