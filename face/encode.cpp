// The English face over the encoder's reentrant call for UTF-8 text (编码UTF8符号): the
// byte mode carries the text's own bytes, so every valid Unicode text encodes.
#include "lumetta/encode.h"

#include <string>
#include <utility>

#include "face/module_fault.h"
#include "face/symbol_maker.h"
#include "face/utf8.h"
#include "qr/core/error.h"
#include "qr/encoder/capacity.h"
#include "qr/encoder/micro_encoder.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace lumetta {

const qr::容错级别类& face::levelRecord(const qr::模块共享数据& 表, Level level) {
    switch (level) {
        case Level::L: return 表.容错级别.L;
        case Level::M: return 表.容错级别.M;
        case Level::Q: return 表.容错级别.Q;
        case Level::H: break;
    }
    return 表.容错级别.H;
}

void face::requireEncodable(std::string_view utf8, const EncodeOptions& options) {
    if (const std::optional<std::size_t> bad = face::firstInvalidUtf8(utf8)) throw InvalidText(*bad, std::nullopt);
    if (options.version && (*options.version < 1 || *options.version > 40))
        throw InvalidArgument("version " + std::to_string(*options.version) + " is not a QR code version (1 to 40)");
    if (options.mask && (*options.mask < 0 || *options.mask > 7))
        throw InvalidArgument("mask " + std::to_string(*options.mask) + " is not a data mask (0 to 7)");
}

namespace {

qr::符号选项 symbolOptions(const EncodeOptions& options) {
    qr::符号选项 选项;
    选项.版本号 = options.version.value_or(0);
    选项.掩图 = options.mask.value_or(-1);
    选项.提升级别 = options.boost;
    选项.优化 = options.optimize;
    选项.汉字 = options.kanji;
    return 选项;
}

// The error for utf8 when version 40 (or the version the options name) cannot hold it at
// level, the module's report beside it when there is one. Byte mode carries the UTF-8
// bytes, a data byte each (two more with ECI), and the other modes need fewer, so only a
// text longer than the capacity needs its mode's count. The mixed segments never take more
// bits than the single byte segment, so the same quick test holds for them; past it they
// count their best split's bits against the version's data codewords.
std::optional<TextTooLong> tooLong(std::string_view utf8, Level level, const EncodeOptions& options,
                                   std::optional<ModuleReport> report = {}) {
    const qr::模块共享数据& 表 = qr::只读模块表();
    const qr::容错级别类& 级别 = face::levelRecord(表, level);
    const int version = options.version.value_or(40);
    const int capacity = qr::版本容量(级别, version, 表);
    if (utf8.size() + (options.eci ? 2 : 0) <= static_cast<std::size_t>(capacity)) return std::nullopt;
    if (options.optimize || options.kanji) {
        const qr::混合长度 长度 =
            qr::混合模式长度(utf8, 级别, version, options.eci, symbolOptions(options), 表, qr::文本编码::UTF8);
        if (长度.放得下()) return std::nullopt;
        return TextTooLong(长度.需要字节数, 长度.容量, level, std::move(report), version);
    }
    if (options.version || options.boost) {
        // Counted to the bit, as the encoder then chooses.
        const qr::混合长度 长度 =
            qr::单段精确长度(utf8, 级别, version, options.eci, symbolOptions(options), 表, qr::文本编码::UTF8);
        if (长度.放得下()) return std::nullopt;
        return TextTooLong(长度.需要字节数, 长度.容量, level, std::move(report), version);
    }
    const int needed = qr::文本数据字节数(utf8, options.eci, 表, qr::文本编码::UTF8);
    if (needed <= capacity) return std::nullopt;
    return TextTooLong(needed, capacity, level, std::move(report), version);
}

// The refusal for utf8 as Micro QR at level: what the largest symbol holds and which
// levels would hold the text, counted in the mixed segments when the options ask for them.
MicroTooLong microTooLong(std::string_view utf8, Level level, const EncodeOptions& options,
                          std::optional<ModuleReport> report) {
    const qr::模块共享数据& 表 = qr::只读模块表();
    qr::微型编码类 编码器(表);
    编码器.置文本编码(qr::文本编码::UTF8);
    qr::微型编码设置 设置;
    设置.级别 = face::levelRecord(表, level);
    设置.优化 = options.optimize;
    设置.汉字 = options.kanji;
    const qr::微型长度检查 检查 = 编码器.检查长度(utf8, 设置);
    std::vector<Level> fit;
    for (const qr::容错级别类& 级别 : 检查.可用级别) fit.push_back(*levelForLetter(级别.取名称().at(0)));
    return MicroTooLong(检查.容量位数 == 0 ? 0 : 检查.需要位数, 检查.容量位数, level, std::move(fit),
                        std::move(report));
}

qr::符号结果 encodeQr(std::string_view utf8, Level level, const EncodeOptions& options,
                      std::optional<SequencePart> part) {
    const char letter = levelLetter(level);
    qr::符号选项 选项 = symbolOptions(options);
    if (part) 选项.结构链接 = qr::结构链接头{part->index, part->total, part->parity};
    qr::符号结果 结果;
    try {
        结果 = qr::编码UTF8符号(utf8, std::string_view(&letter, 1), options.eci, 选项);
    } catch (const qr::模块异常& fault) {
        // Too long comes with the numbers the caller needs, and the module's report.
        if (fault.记录().种类 == qr::异常种类::文本过长 && !part)
            if (std::optional<TextTooLong> error = tooLong(utf8, level, options, face::moduleReport(fault)))
                throw std::move(*error);
        face::throwModuleFault(fault);
    }
    return 结果;
}

qr::符号结果 encodeMicro(std::string_view utf8, Level level, const EncodeOptions& options) {
    if (options.eci) throw InvalidArgument("Micro QR has no ECI designator: turn eci off for a Micro QR symbol");
    if (options.version || options.mask || options.boost)
        throw InvalidArgument("a chosen version, a chosen mask and the boost are for QR codes, not Micro QR");
    const char letter = levelLetter(level);
    qr::符号结果 结果;
    try {
        结果 =
            qr::编码微型UTF8符号(utf8, std::string_view(&letter, 1), options.allowM1, options.optimize, options.kanji);
    } catch (const qr::模块异常& fault) {
        if (fault.记录().种类 == qr::异常种类::文本过长)
            throw microTooLong(utf8, level, options, face::moduleReport(fault));
        face::throwModuleFault(fault);
    }
    return 结果;
}

}  // namespace

std::span<const std::uint8_t> Symbol::row(int y) const {
    if (y < 0 || y >= side_) throw std::out_of_range("lumetta::Symbol::row: no row " + std::to_string(y));
    const std::size_t side = static_cast<std::size_t>(side_);
    return std::span(modules_).subspan(static_cast<std::size_t>(y) * side, side);
}

Symbol face::SymbolMaker::make(std::string_view utf8, Level level, const EncodeOptions& options,
                               std::optional<SequencePart> part) {
    if (options.micro && part) throw InvalidArgument("Micro QR has no Structured Append: a sequence is of QR codes");
    const qr::符号结果 结果 = options.micro ? encodeMicro(utf8, level, options) : encodeQr(utf8, level, options, part);
    Symbol symbol;
    const qr::字节网格& 格 = 结果.矩阵.数组();
    symbol.side_ = 格.列数;
    symbol.version_ = 结果.版本号;
    // The boost may have raised the level; the record's ordinal is 1..4 for L..H.
    symbol.level_ = options.micro ? level : static_cast<Level>(结果.级别.取序号() - 1);
    symbol.mask_ = 结果.掩图;
    symbol.eci_ = options.eci;
    symbol.sequence_ = part;
    symbol.micro_ = options.micro;
    symbol.modules_ = 格.格;
    return symbol;
}

Symbol encode(std::string_view utf8, Level level, EncodeOptions options) {
    face::requireEncodable(utf8, options);
    return face::SymbolMaker::make(utf8, level, options, std::nullopt);
}

std::optional<TextTooLong> textTooLong(std::string_view utf8, Level level, EncodeOptions options) {
    face::requireEncodable(utf8, options);
    return tooLong(utf8, level, options);
}

}  // namespace lumetta
