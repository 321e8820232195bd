// Structured Append: a text split between characters over 2 to 16 symbols, each carrying
// its index, the count and the parity of the whole text before its segment.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "face/symbol_maker.h"
#include "lumetta/encode.h"
#include "qr/encoder/capacity.h"
#include "qr/model/module.h"

namespace lumetta {
namespace {

// utf8 cut into `parts` pieces between characters. Of n bytes in p parts, the first n mod p
// parts get n / p + 1 bytes and the others n / p; a cut that falls inside a character moves
// to its end, and every piece keeps at least one character. Empty when the text has fewer
// characters than parts.
std::vector<std::string_view> splitEvenly(std::string_view utf8, int parts) {
    std::vector<std::size_t> starts;  // where each character begins
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t count = static_cast<std::size_t>(parts);
    if (starts.size() < count) return {};
    const std::size_t share = utf8.size() / count;
    const std::size_t longer = utf8.size() % count;
    std::vector<std::string_view> pieces;
    std::size_t from = 0;  // index into starts of the current piece's first character
    for (std::size_t p = 1; p < count; ++p) {
        const std::size_t end = p * share + std::min(p, longer);
        std::size_t cut =
            static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), end) - starts.begin());
        cut = std::clamp(cut, from + 1, starts.size() - (count - p));
        pieces.push_back(utf8.substr(starts[from], starts[cut] - starts[from]));
        from = cut;
    }
    pieces.push_back(utf8.substr(starts[from]));
    return pieces;
}

struct Fit {
    int largest = 0;  // the data bytes of the largest piece, with its headers
    int version = 0;  // the smallest version (up to the highest allowed) that holds every piece; 0 none
};

Fit fit(const std::vector<std::string_view>& pieces, const qr::容错级别类& 级别, const EncodeOptions& options) {
    const qr::模块共享数据& 表 = qr::只读模块表();
    Fit result;
    for (const std::string_view piece : pieces)
        result.largest = std::max(result.largest, qr::结构链接数据字节数(piece, options.eci, 表, qr::文本编码::UTF8));
    for (int v = options.version.value_or(1); v <= options.version.value_or(40); ++v) {
        if (qr::版本容量(级别, v, 表) >= result.largest) {
            result.version = v;
            break;
        }
    }
    return result;
}

}  // namespace

std::vector<Symbol> encodeSequence(std::string_view utf8, Level level, int parts, EncodeOptions options) {
    face::requireEncodable(utf8, options);
    if (parts != 0 && (parts < 2 || parts > kMostSequenceParts))
        throw InvalidArgument("a sequence holds 2 to 16 symbols, not " + std::to_string(parts));
    const qr::容错级别类& 级别 = face::levelRecord(qr::只读模块表(), level);
    const int highest = options.version.value_or(40);
    std::vector<std::string_view> pieces;
    Fit found;
    if (parts == 0) {
        if (!textTooLong(utf8, level, options)) return {encode(utf8, level, options)};
        for (int n = 2; n <= kMostSequenceParts; ++n) {
            std::vector<std::string_view> tried = splitEvenly(utf8, n);
            if (tried.empty()) break;  // fewer characters than symbols: more cannot help
            pieces = std::move(tried);
            found = fit(pieces, 级别, options);
            if (found.version != 0) break;
        }
    } else {
        pieces = splitEvenly(utf8, parts);
        if (pieces.empty())
            throw InvalidArgument("a text of fewer than " + std::to_string(parts) + " characters cannot fill " +
                                  std::to_string(parts) + " symbols");
        found = fit(pieces, 级别, options);
    }
    if (found.version == 0)
        throw TextTooLong(found.largest, qr::版本容量(级别, highest, qr::只读模块表()), level, std::nullopt, highest);

    int parity = 0;
    for (const char byte : utf8) parity ^= static_cast<unsigned char>(byte);
    const int total = static_cast<int>(pieces.size());
    options.version = found.version;
    std::vector<Symbol> symbols;
    symbols.reserve(pieces.size());
    for (int i = 0; i < total; ++i) {
        const std::string_view piece = pieces[static_cast<std::size_t>(i)];
        const SequencePart part{i, total, parity, static_cast<std::size_t>(piece.data() - utf8.data()), piece.size()};
        symbols.push_back(face::SymbolMaker::make(piece, level, options, part));
    }
    return symbols;
}

}  // namespace lumetta
