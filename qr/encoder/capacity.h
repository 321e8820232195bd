// How much text fits: the data bytes a text needs in the mode the encoder picks for it, and
// what the largest version holds at each level. Used to explain a text that is too long.
#pragma once

#include <optional>
#include <string_view>

#include "qr/encoder/encoder.h"
#include "qr/model/level_mode.h"
#include "qr/model/module.h"

namespace lumetta::qr {

// Data bytes of 文本 (GB18030) in the mode the encoder chooses for it, the count 初始化二维码
// compares with a version's room. With 加ECI a byte-mode text counts two bytes more: the
// 12 bits of the ECI header, rounded up, which is exact against the version rule
// (8 x (字节数 + 3) + 12 <= 8 x data codewords holds exactly when 字节数 + 5 <= data codewords).
// 编码 says how 文本 is written (GB18030 unless told).
int 文本数据字节数(std::string_view 文本, bool 加ECI = false, const 模块共享数据& 表 = 模块(),
                   文本编码 编码 = 文本编码::GB18030);

// The bytes 文本数据字节数 counts for a text when a Structured Append header (20 bits) goes
// before it too: the headers' bits beside the data, rounded up as above (ECI and the header
// together take 32 bits, four bytes).
int 结构链接数据字节数(std::string_view 文本, bool 加ECI = false, const 模块共享数据& 表 = 模块(),
                       文本编码 编码 = 文本编码::GB18030);

// Bytes of data version 版本号 (1..40) holds at 级别: its data codewords less the room the
// version choice keeps.
int 版本容量(const 容错级别类& 级别, int 版本号, const 模块共享数据& 表 = 模块());

// With mixed modes (符号选项::混合模式): the bytes the best split of 文本 takes at version
// 版本号 (its bits with the ECI designator and a Structured Append header when they go in,
// rounded up) beside the data codewords that version holds at 级别, whole. The text fits
// that version exactly when the first is not above the second, and fits some version
// exactly when it fits the largest.
struct 混合长度 {
    int 需要字节数 = 0;
    int 容量 = 0;
    bool 放得下() const { return 需要字节数 <= 容量; }
};
混合长度 混合模式长度(std::string_view 文本, const 容错级别类& 级别, int 版本号, bool 加ECI, const 符号选项& 选项,
                      const 模块共享数据& 表 = 模块(), 文本编码 编码 = 文本编码::GB18030);

// With a chosen version or the boost (编码类::按位数选择): the bytes the single segment of
// 文本 takes at version 版本号 counted exactly (its bits with the headers, rounded up) beside
// the data codewords that version holds at 级别, as 混合模式长度 counts them.
混合长度 单段精确长度(std::string_view 文本, const 容错级别类& 级别, int 版本号, bool 加ECI, const 符号选项& 选项,
                      const 模块共享数据& 表 = 模块(), 文本编码 编码 = 文本编码::GB18030);

// Bytes of data the largest version holds at 级别: its data codewords less the room the
// version choice keeps.
int 最大版本容量(const 容错级别类& 级别, const 模块共享数据& 表 = 模块());

struct 长度检查 {
    int 需要字节数 = 0;  // the text's data bytes (with the ECI header's two when it is on)
    int 容量 = 0;        // what the chosen level holds at the largest version
    // The most robust level below the chosen one that holds the text, if any.
    std::optional<容错级别类> 可用级别;
    bool 放得下() const { return 需要字节数 <= 容量; }
};
长度检查 检查长度(std::string_view 文本, const 容错级别类& 级别, bool 加ECI = false, const 模块共享数据& 表 = 模块(),
                  文本编码 编码 = 文本编码::GB18030);

}  // namespace lumetta::qr
