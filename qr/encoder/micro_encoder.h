// Micro QR encoding (M1-M4): the text in the densest single mode, or with the mixed modes
// split into the segments with the fewest bits under each version's header widths and
// modes; the smallest Micro QR symbol that holds it at the level, its Reed-Solomon
// codewords (one block) and the best of its four masks by the edge score.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qr/encoder/encoder.h"
#include "qr/encoder/segmentation.h"
#include "qr/model/level_mode.h"
#include "qr/model/micro_table.h"
#include "qr/model/module.h"
#include "qr/model/record.h"

namespace lumetta::qr {

// What to encode with: the level (L, M or Q; H is refused), whether M1, which detects
// errors but corrects none, may be used when the text fits it, and optionally the
// smallest version (1..4) and a fixed mask (0..3). 优化 splits the text into the mixed
// segments with the fewest bits (M1 numeric only, M2 numeric and alphanumeric, M3 and M4
// all modes, Kanji only with 汉字, which turns 优化 on by itself); the byte segments then
// carry UTF-8. Off: one segment in the densest mode, as before.
struct 微型编码设置 {
    容错级别类 级别;
    bool 允许仅检错 = false;
    int 最小版本号 = 1;
    int 掩图 = -1;  // -1: the mask with the highest edge score
    bool 优化 = false;
    bool 汉字 = false;
    bool 混合模式() const { return 优化 || 汉字; }
};

// The header widths and modes of Micro QR version 版本号 (1..4) for the optimiser: its
// mode indicator and count widths, Kanji only when 允许汉字.
分段规则 微型分段规则(int 版本号, bool 允许汉字);

// How a text stands against the Micro QR symbols at a level.
struct 微型长度检查 {
    int 需要位数 = 0;                  // header and data bits in the largest symbol at the level (-1: H)
    int 容量位数 = 0;                  // data bits of that symbol (0: no symbol at the level)
    std::string 最大符号;              // its name, "M4-M"; empty for H
    std::vector<容错级别类> 可用级别;  // the levels, L first, whose Micro QR symbols hold the text
    bool 放得下() const { return 容量位数 > 0 && 需要位数 <= 容量位数; }
};

class 微型编码类 {
public:
    explicit 微型编码类(const 模块共享数据& 表);

    // GB18030 by default; UTF-8 goes into the byte mode as it is.
    void 置文本编码(文本编码 编码) {
        编码_ = 编码;
        编码器_.置文本编码(编码);
    }

    // Fills 二维码 with the symbol: mode, level (the empty level for M1), version 1..4,
    // side, counts, mask 0..3 and the matrix. A text no symbol holds (or level H) is a
    // fault of kind 文本过长 whose message names what fits.
    void 编码(std::string_view 文本, const 微型编码设置& 设置, 二维码类& 二维码) const;

    // The header and data bits of 文本 in symbol 行, or -1 when its mode has no place there
    // or its count overflows the count field.
    int 所需位数(std::string_view 文本, const 微型符号行& 行) const;
    // The smallest symbol from version 设置.最小版本号 that holds 文本 under 设置, if any.
    std::optional<微型符号行> 选择符号(std::string_view 文本, const 微型编码设置& 设置) const;
    微型长度检查 检查长度(std::string_view 文本, const 容错级别类& 级别) const;
    // The same under 设置's modes (设置.级别 the level; the version and mask are not looked at).
    微型长度检查 检查长度(std::string_view 文本, const 微型编码设置& 设置) const;

    // The mixed split of 文本 with the fewest bits under version 版本号's rules (headers and
    // data), with the characters it indexes; nullopt when no allowed mode carries the text.
    struct 混合方案 {
        std::string UTF8文本;
        std::vector<文本字符> 字符;
        std::optional<混合分段> 分段;
    };
    混合方案 混合分段于(std::string_view 文本, int 版本号, bool 允许汉字) const;

    // Terminator, zeros to a codeword boundary, pad codewords 0xEC 0x11 and in M1 and M3 a
    // last 4-bit codeword of zeros: 位 then holds exactly 行.数据位数 bits.
    void 结束数据位(const 微型符号行& 行, 位向量类& 位) const;

    const std::string& 类名() const { return 类名_; }

private:
    struct 数据段 {
        模式类 模式;
        位向量类 数据位;
        int 计数 = 0;
    };
    数据段 分析(std::string_view 文本) const;
    // With 计数须合适 false, also the bits of a count past its field.
    int 所需位数(const 数据段& 段, const 微型符号行& 行, bool 计数须合适 = true) const;
    // The bits the text needs in each version 1..4 under 设置: one segment, or the mixed
    // split; -1 where its modes or counts have no place.
    std::array<long long, 4> 各版本位数(std::string_view 文本, const 微型编码设置& 设置, bool 计数须合适 = true) const;
    void 混合编码(std::string_view 文本, const 微型编码设置& 设置, const 微型符号行& 行, 位向量类& 位,
                  二维码类& 二维码) const;

    const 模块共享数据& 表_;
    编码类 编码器_;
    文本编码 编码_ = 文本编码::GB18030;
    std::string 类名_ = "微型编码类";
};

// "M1", "M2-L", ..., "M4-Q".
std::string 微型符号名称(const 微型符号行& 行);

}  // namespace lumetta::qr
