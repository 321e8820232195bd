// Encoding a text into a QR code symbol (ISO/IEC 18004 Model 2, versions 1-40).
//
//     const lumetta::Symbol symbol = lumetta::encode("Hello", lumetta::Level::M);
//     for (int y = 0; y < symbol.side(); ++y)
//         for (int x = 0; x < symbol.side(); ++x) draw(x, y, symbol.module(x, y));
//
// Nothing needs starting up and nothing is shared between calls: any number of threads
// may encode at once. Link Lumetta::qr (pkg-config: lumetta-qr).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lumetta/error.h"

namespace lumetta {

struct EncodeOptions {
    // Put the ECI designator for UTF-8 (000026) before a byte-mode segment, so that
    // readers which guess a text's encoding read it as UTF-8. Digits-only and
    // alphanumeric texts are not changed by it. Off: the symbol carries the bytes bare,
    // which most phones read as UTF-8.
    bool eci = false;
    // 1..40: exactly this version instead of the smallest that holds the text; a text
    // that does not fit it is TextTooLong with the version's capacity. Empty: the smallest.
    std::optional<int> version = std::nullopt;
    // 0..7: this data mask instead of the one with the lowest penalty score.
    std::optional<int> mask = std::nullopt;
    // Raise the level to the highest (up to H) at which the data still fits the version
    // chosen, so a symbol of the same size corrects more; Symbol::level() tells which.
    bool boost = false;
    // Make a Micro QR symbol (M1-M4, 11 to 17 modules a side, one finder) instead: the
    // smallest that holds the text at the level, L, M or Q (Micro QR has no level H). Fit
    // for short texts in little space; zbar and many phone cameras do not read Micro QR.
    // Micro QR has no ECI, and version, mask and boost are for QR codes: they must stay
    // unset (InvalidArgument otherwise).
    bool micro = false;
    // With micro: M1 may be used when the text fits it (up to five digits). M1 detects
    // errors but corrects none, whatever the level; the level then applies from M2 on.
    bool allowM1 = false;
    // Split the text into numeric, alphanumeric and byte segments with the fewest bits
    // (a shortest path over its characters, found for each group of versions whose count
    // fields differ) and take the smallest version that holds them, often smaller than the
    // single mode's for a mixed text (a URL with a long number, Chinese with ASCII). With
    // eci the designator goes once in front of the data when a byte segment is used. With
    // micro, the split follows each Micro QR version's header widths and modes (M1 numeric
    // only, M2 numeric and alphanumeric, M3 and M4 all) and the smallest Micro QR symbol
    // that holds it wins. Off: one segment in one mode, as before.
    bool optimize = false;
    // Let the optimiser use Kanji mode (13 bits a character) for characters with a Shift JIS
    // double-byte form, where that saves bits; kanji implies optimize. Many Chinese
    // characters have such a form, and zbar and zxing-cpp read them back as the same
    // characters, but some phone readers (WeChat's) show a Chinese text in Kanji mode
    // garbled. With eci, Kanji segments are not mixed with the designator (readers would
    // take them in its encoding). Off by default.
    bool kanji = false;
};

namespace face {
struct SymbolMaker;  // the library's own: fills in symbols
}

// Where a symbol stands in a Structured Append sequence (see encodeSequence).
struct SequencePart {
    int index = 0;   // 0..total-1
    int total = 2;   // 2..16 symbols in the sequence
    int parity = 0;  // 0..255: the XOR of every UTF-8 byte of the whole text
    // The bytes of the whole text this symbol carries: from offset, length bytes.
    std::size_t offset = 0;
    std::size_t length = 0;
    friend bool operator==(const SequencePart&, const SequencePart&) = default;
};

// A finished symbol: immutable, a plain value (copies are independent).
class Symbol {
public:
    // Modules per side, 21..177 (17 + 4 x version), or 11..17 (9 + 2 x version) for Micro
    // QR, without any quiet border.
    int side() const noexcept { return side_; }
    // 1..40: the smallest version that holds the text at the level, or the one asked for;
    // 1..4 (M1-M4) for Micro QR.
    int version() const noexcept { return version_; }
    // Whether this is a Micro QR symbol (EncodeOptions::micro).
    bool micro() const noexcept { return micro_; }
    // The level asked for, or the one EncodeOptions::boost raised it to. M1 corrects no
    // errors: its level() is the level asked for.
    Level level() const noexcept { return level_; }
    // 0..7: the data mask with the lowest penalty score, or the one asked for; 0..3 for
    // Micro QR, the mask with the highest edge score.
    int mask() const noexcept { return mask_; }
    // Whether the ECI designator for UTF-8 went before a byte-mode segment.
    bool eci() const noexcept { return eci_; }
    // Its place in a Structured Append sequence; empty for a symbol of its own.
    const std::optional<SequencePart>& sequence() const noexcept { return sequence_; }
    // True for a dark module. Coordinates from (0, 0) at the top left; any place outside
    // 0..side()-1 is light (the quiet border), so callers may draw a margin freely.
    bool module(int x, int y) const noexcept {
        return x >= 0 && y >= 0 && x < side_ && y < side_ &&
               modules_[static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(x)];
    }
    // Row y (0..side()-1) as side() bytes, 1 dark and 0 light. Throws std::out_of_range
    // for any other y. The view lives as long as the symbol.
    std::span<const std::uint8_t> row(int y) const;
    // All rows, top first, side() x side() bytes.
    std::span<const std::uint8_t> modules() const noexcept { return modules_; }

    friend bool operator==(const Symbol&, const Symbol&) = default;

private:
    friend Symbol encode(std::string_view, Level, EncodeOptions);
    friend struct face::SymbolMaker;
    Symbol() = default;

    int side_ = 0;
    int version_ = 0;
    Level level_ = Level::L;
    int mask_ = 0;
    bool eci_ = false;
    std::optional<SequencePart> sequence_;
    bool micro_ = false;
    std::vector<std::uint8_t> modules_;
};

// Encodes utf8 in the densest single mode that holds all of it (numeric, alphanumeric or
// byte) at the given level, in the smallest version that fits, with the best mask; or,
// with options.optimize or options.kanji, in the mixed segments with the fewest bits.
// Byte mode carries the UTF-8 bytes themselves.
//
// The options may fix the version or the mask and raise the level (see EncodeOptions);
// a version outside 1..40 or a mask outside 0..7 throws InvalidArgument.
//
// Throws InvalidText when utf8 is not valid UTF-8 (or holds one of the few private-use
// characters the encoder cannot carry), TextTooLong when version 40 cannot hold it at
// the level (2953 bytes at L, 2331 at M, 1663 at Q, 1273 at H in byte mode; 7087 digits
// at L: three bytes of room are kept for the header in every mode; with optimize or kanji,
// a chosen version or the boost the whole data's bits count, headers included, against the
// data codewords: 7089 digits at L), std::bad_alloc when memory runs out. An empty text gives version 1. With
// options.micro: MicroTooLong when no Micro QR symbol holds the text at the level (and for level H), InvalidArgument
// with options.eci.
//
// Thread-safe, no global state. Cost: linear in the text plus eight trial masks on the
// symbol (see bench/ for timings against libqrencode).
Symbol encode(std::string_view utf8, Level level, EncodeOptions options = {});

// The most symbols a Structured Append sequence holds.
inline constexpr int kMostSequenceParts = 16;

// Splits utf8 over a Structured Append sequence of `parts` symbols (2..16), or with parts 0
// over as few as it needs, and encodes each part; readers that know the mode join them.
// Each symbol starts with the Structured Append header (its index, the count and the
// parity of the whole text). The text is cut between characters, never inside one, into
// parts of as nearly equal UTF-8 length as the characters allow (the first parts one byte
// longer where the length does not divide); each part takes the densest mode for its own
// characters. Every part is made in one version: the smallest
// that holds the largest part at the level, or options.version when given. With parts 0
// the count is the fewest whose parts fit version 40 (or options.version); a text that
// fits one symbol then gives that one symbol alone, without the header. The mask and
// boost options apply to every part (the boost raises each part's level on its own).
//
// Throws InvalidArgument for parts outside 0 and 2..16 or a text of fewer characters than
// parts, TextTooLong when the parts do not fit (bytesNeeded() is the largest part's, with
// the headers; capacity() what version() holds; for parts 0, sixteen parts did not fit),
// and whatever encode throws.
std::vector<Symbol> encodeSequence(std::string_view utf8, Level level, int parts, EncodeOptions options = {});

// The TextTooLong that encode would throw for utf8 at level, or empty when the text fits;
// it concerns QR codes only (options.micro is not looked at).
// For a caller that encodes another way and has to tell "too long" from other failures.
// Throws InvalidText as encode does. Thread-safe. Cost: linear in the text.
std::optional<TextTooLong> textTooLong(std::string_view utf8, Level level, EncodeOptions options = {});

}  // namespace lumetta
