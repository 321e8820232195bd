// What a caller may fix about a symbol beside its text and level: the version, the mask,
// raising the level while the version stays, and the Structured Append header that makes
// the symbol one part of a sequence. Left empty, the encoder chooses as it always has.
#pragma once

#include <optional>

namespace lumetta::qr {

// The Structured Append header: mode indicator 0011, the part's index (4 bits, from 0),
// the count of parts less one (4 bits) and the parity of the whole text (8 bits).
inline constexpr int 结构链接模式位 = 0b0011;
inline constexpr int 结构链接头位数 = 4 + 4 + 4 + 8;
inline constexpr int 最多结构链接符号数 = 16;

struct 结构链接头 {
    int 序号 = 0;      // 0..总数-1
    int 总数 = 2;      // 2..16
    int 奇偶校验 = 0;  // XOR of every data byte of the whole text, 0..255

    friend bool operator==(const 结构链接头&, const 结构链接头&) = default;
};

struct 符号选项 {
    int 版本号 = 0;  // 1..40: exactly this version, refused as too long when the text does not fit it; 0: the smallest
                     // that holds the text
    int 掩图 = -1;   // 0..7: this mask; -1: the lowest penalty
    bool 提升级别 = false;               // the highest level at which the data still fits the version chosen
    std::optional<结构链接头> 结构链接;  // put before the segment when set
    // Mixed modes: the text split into numeric, alphanumeric and byte segments (and Kanji
    // ones when 汉字 allows them) with the fewest bits, in the smallest version that holds
    // them; with ECI the designator goes once in front when a byte segment is used. 汉字
    // turns the mixed modes on by itself. Off: one segment in one mode, as before.
    bool 优化 = false;
    bool 汉字 = false;
    bool 混合模式() const { return 优化 || 汉字; }

    friend bool operator==(const 符号选项&, const 符号选项&) = default;
};

}  // namespace lumetta::qr
