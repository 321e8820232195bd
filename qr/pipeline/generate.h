// The module's public entry: text and drawing options in, bitmap file bytes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qr/core/byte_matrix.h"
#include "qr/encoder/capacity.h"  // 检查长度, the entry that says whether a text fits
#include "qr/encoder/symbol_options.h"
#include "qr/model/level_mode.h"

namespace lumetta::qr {

// 文本 is in the Chinese code page (GB18030 bytes). Omitted options take their defaults:
// level L, 100 x 100 (also for sizes <= 0), no gradient, dark colour 255/255/255,
// background 0xFFFFFF. A level letter other than L/M/Q/H is a fault.
// 加ECI puts the ECI designator for UTF-8 before a byte-mode segment (off: the symbol is
// exactly as without the option).
// 边距 is the quiet border in modules on every side (two unless asked otherwise).
// Returns a 24-bit bottom-up bitmap file of exactly 宽度 x 高度 pixels.
std::vector<std::uint8_t> 生成二维码图片(std::string_view 文本, std::optional<std::string_view> 级别 = std::nullopt,
                                         std::optional<int> 宽度 = std::nullopt, std::optional<int> 高度 = std::nullopt,
                                         std::optional<bool> 渐变 = std::nullopt, std::optional<int> 红 = std::nullopt,
                                         std::optional<int> 绿 = std::nullopt, std::optional<int> 蓝 = std::nullopt,
                                         std::optional<int> 背景色 = std::nullopt, bool 加ECI = false, int 边距 = 2);

// Runs the encoder on the shared record and returns the scaled matrix (quiet border included).
字节矩阵类 编码为矩阵(std::string_view 文本, const 容错级别类& 级别, int 宽度, int 高度, bool 加ECI = false);

// Encodes 文本 and returns a copy of the finished symbol matrix (0 light, 1 dark, no border).
// Same level and ECI rules as 生成二维码图片. Used by the command line.
字节矩阵类 生成符号矩阵(std::string_view 文本, std::optional<std::string_view> 级别 = std::nullopt, bool 加ECI = false);

// A finished symbol from the reentrant encoding.
struct 符号结果 {
    字节矩阵类 矩阵;  // 0 light, 1 dark, no quiet border
    int 版本号 = 0;   // 1..40
    int 掩图 = 0;     // 0..7, the data mask the penalty score chose (or the options named)
    容错级别类 级别;  // the level asked for, or the one the options' boost raised it to
};

// Reentrant encoding for threads and batches: encodes 文本 (GB18030 bytes) at the level
// named by 级别 (L, M, Q or H, any case) into a record of its own over the process's
// read-only tables (只读模块表). Needs no 初始化模块, never touches the module's shared
// record and never calls the pending-events callback, so any number of threads may call
// it at once. The symbol equals what 生成符号矩阵 gives for the same text and level.
// Faults are thrown as 模块异常, like the other entries (e.g. a text too long for
// version 40, a level letter other than L/M/Q/H). 加ECI puts the UTF-8 ECI designator
// before a byte segment, as for the other entries.
// 选项 may fix the version or the mask, raise the level, or add a Structured Append header;
// the defaults change nothing.
符号结果 编码符号(std::string_view 文本, std::string_view 级别, bool 加ECI = false, const 符号选项& 选项 = {});

// 编码符号 for a UTF-8 text, which the byte mode carries as it is: every valid Unicode text
// encodes, including the few characters GB18030 has no form for. The caller checks that
// 文本 is UTF-8. For the same text the symbol equals 编码符号's of its GB18030 form.
符号结果 编码UTF8符号(std::string_view 文本, std::string_view 级别, bool 加ECI = false, const 符号选项& 选项 = {});

// Micro QR (M1-M4) for a UTF-8 text, reentrant as 编码UTF8符号: the smallest symbol that
// holds 文本 at 级别 (L, M or Q), M1 (error detection only) too when 允许仅检错. 版本号 is
// 1..4, 掩图 0..3 and 级别 the empty level for M1. A text no Micro QR symbol holds at the level, or level H, is a
// 模块异常 of kind 文本过长 whose message names what fits. 优化 and 汉字 split the text
// into mixed segments as 微型编码设置 says.
符号结果 编码微型UTF8符号(std::string_view 文本, std::string_view 级别, bool 允许仅检错 = false, bool 优化 = false,
                          bool 汉字 = false);

// The largest picture side the program and the command line accept.
inline constexpr int 最大图片边长 = 10000;

}  // namespace lumetta::qr
