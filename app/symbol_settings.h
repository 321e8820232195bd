// The symbol options the window offers beside the level: the smallest symbol in mixed
// segments, Kanji mode, a chosen version or mask, the level boost, Micro QR and a
// Structured Append sequence. At their start values the window makes the symbol it always
// has, on the module's shared record; any other value makes it through the face.
#pragma once

#include "lumetta/encode.h"

namespace lumetta::app {

struct 符号设置 {
    bool 最小符号 = false;  // mixed segments with the fewest bits
    bool 汉字 = false;      // the optimiser may use Kanji mode
    bool 微型 = false;      // a Micro QR symbol
    int 版本 = 0;           // 1..40; 0: the smallest that holds the text
    int 掩模 = -1;          // 0..7; -1: the one with the lowest penalty
    bool 提升级别 = false;  // the highest level that keeps the version
    // Structured Append: 2..16 symbols, 自动分割 as few as the text needs, 不分割 one symbol.
    int 分割 = 不分割;
    static constexpr int 不分割 = 1;
    static constexpr int 自动分割 = 0;

    bool 为默认() const { return *this == 符号设置(); }
    // Micro QR has no sequence, no ECI, no chosen version or mask and no boost: with it
    // those settings are kept for the QR code but not used.
    bool 为序列() const { return !微型 && 分割 != 不分割; }
    // The face's options for these settings, with the ECI designator when asked.
    EncodeOptions 编码选项(bool ECI) const {
        EncodeOptions 选项;
        选项.optimize = 最小符号 || 汉字;
        选项.kanji = 汉字;
        if (微型) {
            选项.micro = true;
            return 选项;
        }
        选项.eci = ECI;
        if (版本 > 0) 选项.version = 版本;
        if (掩模 >= 0) 选项.mask = 掩模;
        选项.boost = 提升级别;
        return 选项;
    }

    friend bool operator==(const 符号设置&, const 符号设置&) = default;
};

}  // namespace lumetta::app
