// Mixed-mode segmentation: a text split into numeric, alphanumeric, byte and Kanji
// segments with the fewest bits, found as a shortest path over its characters (the
// dynamic programme of ISO/IEC 18004 Annex J, made exact by counting in sixths of a bit).
//
// The optimiser knows nothing of versions: a 分段规则 says how wide a segment's header is
// under one group of versions and which modes may be used. QR Model 2 takes its rules
// from QR分段规则 (4-bit indicators, count widths changing at versions 10 and 27); Micro
// QR passes its own per version (shorter indicators, fewer modes) to the same 最优分段,
// writes its own headers and calls 追加段数据 for each segment's data bits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "qr/bits/bit_vector.h"
#include "qr/model/level_mode.h"
#include "qr/model/module.h"

namespace lumetta::qr {

enum class 段模式 : std::uint8_t { 数字, 字母数字, 字节, 汉字 };
inline constexpr std::size_t 段模式数 = 4;

// Set in 文本字符::可用模式 beside the modes: an ASCII character that reads the same as a
// byte of Shift JIS (all but the backslash and the tilde, which JIS X 0201 makes the yen
// sign and the overline).
inline constexpr std::uint8_t 同形ASCII位 = 1u << 段模式数;

// One character of a UTF-8 text and what each mode can make of it.
struct 文本字符 {
    std::uint32_t 起点 = 0;     // byte offset in the text
    std::uint8_t 字节数 = 0;    // its UTF-8 bytes, 1..4
    std::uint8_t 可用模式 = 0;  // bit m set: 段模式 m can carry it (the byte mode always can); 同形ASCII位
    // The digit (0-9, which is also its alphanumeric value), the alphanumeric value (0-44)
    // or the Kanji value (13 bits), whichever 可用模式 says it has.
    std::uint16_t 值 = 0;
};

// The characters of a valid UTF-8 text. Kanji values are looked up only when 允许汉字.
std::vector<文本字符> 分析字符(std::string_view UTF8文本, bool 允许汉字);

// A segment's header under one group of versions: the mode indicator's width and each
// mode's character-count width, 0 for a mode that may not be used.
struct 分段规则 {
    int 模式指示位数 = 4;
    std::array<int, 段模式数> 计数位数{};
    // The byte mode only for ASCII that reads the same in Shift JIS (同形ASCII位): for a
    // split with Kanji segments, whose byte segments readers take as Shift JIS.
    bool 字节仅限ASCII = false;
    friend bool operator==(const 分段规则&, const 分段规则&) = default;
};

struct 数据段 {
    段模式 模式 = 段模式::字节;
    std::uint32_t 首字符 = 0;  // index into the characters
    std::uint32_t 字符数 = 0;
    int 计数 = 0;  // the count field: characters, or bytes in the byte mode
};

struct 分段方案 {
    std::vector<数据段> 段;
    int 位数 = 0;  // headers and data, nothing else (no ECI, no terminator)
    bool 有字节段() const;
};

// The split of 字符 with the fewest bits under 规则 (ties go to fewer mode changes).
// nullopt when a character fits no allowed mode or a segment's count overflows its field.
// An empty text gives no segments and 0 bits.
std::optional<分段方案> 最优分段(std::span<const 文本字符> 字符, const 分段规则& 规则);

// The data bits a split cannot go below: each character in its cheapest allowed mode,
// no headers. -1 when a character fits no allowed mode.
long long 最少数据位数(std::span<const 文本字符> 字符, const 分段规则& 规则);

// Appends one segment's data bits (no header) for the characters of 文本.
void 追加段数据(std::string_view 文本, std::span<const 文本字符> 字符, const 数据段& 段, 位向量类& 位);

// The QR Model 2 rules at 版本号: 4-bit indicators and the count widths of 表's modes at
// that version; Kanji only when 允许汉字.
分段规则 QR分段规则(const 模式容器& 模式, int 版本号, bool 允许汉字);
// The shared mode record of a segment mode (its indicator, its count widths).
const 模式类& QR模式(const 模式容器& 模式, 段模式 m);

// The best split under 规则 as a symbol carries it. Without Kanji the byte segments carry
// UTF-8; with 加ECI the designator for UTF-8 (12 bits) goes once in front when a byte
// segment is used, and a split without byte segments wins when it is no longer than that.
// When 规则 allows Kanji, the split with Kanji segments is taken only when strictly shorter
// than the best without, and it has byte segments of plain ASCII only and no designator:
// readers take the byte segments of a symbol with Kanji as Shift JIS, and Kanji after an
// ECI in the declared encoding. nullopt when nothing can carry the text.
struct 混合分段 {
    分段方案 方案;
    bool 加ECI = false;
    long long 位数 = -1;  // the split's bits and the designator's when it goes in
};
std::optional<混合分段> 最优混合分段(std::span<const 文本字符> 字符, const 分段规则& 规则, bool 加ECI);

// The smallest QR version that holds the best split of 字符 at 级别, the best split being
// found anew for each group of versions whose count widths differ (by 最优混合分段).
// 版本号 1..40 tries that version alone (0: all); 另加位数 are header bits in front of all
// of it (a Structured Append header) that the version must hold too.
struct QR分段选择 {
    分段方案 方案;
    int 版本号 = 0;      // 1..40; 0 when version 40 cannot hold the text
    bool 加ECI = false;  // the designator goes in front
    // Bits of the data (ECI, headers, segments, not 另加位数) at the chosen version, or at
    // the last version tried when none holds them; -1 when nothing can carry the text.
    long long 位数 = 0;
};
QR分段选择 选择QR分段(std::span<const 文本字符> 字符, const 模块共享数据& 表, const 容错级别类& 级别, bool 允许汉字,
                      bool 加ECI, int 版本号 = 0, int 另加位数 = 0);

// The bits of the best split under version 版本号's rules (ECI designator included when
// it goes in); the text fits some version exactly when the largest one holds those of its
// rules. -1 when nothing can carry the text.
long long QR最少位数(std::span<const 文本字符> 字符, const 模块共享数据& 表, bool 允许汉字, bool 加ECI, int 版本号);

}  // namespace lumetta::qr
