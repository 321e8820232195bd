// Inside the check: a picture read as phones read it, by every reader of a list, at full
// size and under each condition a phone meets.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/reader.h"
#include "check/scan_check.h"

namespace lumetta::check::内部 {

using 读取器组 = std::span<const 读取器* const>;

// The reads of one picture.
struct 判读 {
    std::vector<bool> 读对;                        // per reader, as listed: read exactly the text at full size
    std::vector<std::optional<std::string>> 显示;  // ... and what it showed, if it read anything
    bool 反色 = false;                             // read only once inverted
    bool 乱码 = false;                             // a reader read the right bytes but showed them as other text
    std::optional<std::size_t> 乱码者;             // that reader, when known
    std::optional<std::string> 读出字节;
    std::vector<情形读取> 情形列表;
    int 丢失数 = 0;  // conditions under which no reader read it
    int 缺读数 = 0;  // pictures (full size and conditions) that some reader read and another did not

    bool 可读() const;
    bool 全读() const;  // every reader read it at full size
    // Green: read by every reader in all the pictures but one, and by one of them at least
    // in every picture.
    bool 良好() const { return 可读() && !反色 && !乱码 && 丢失数 == 0 && 缺读数 <= 1; }
    // What a remedy must be: read by every reader in every picture.
    bool 稳妥() const { return 良好() && 缺读数 == 0; }
};

// Reads the picture as phones would. The readers that read the full-size picture go first
// on each condition and the others only where they fail: where the first reads, the others
// are taken to read too when they read the full-size picture (close second readers; this
// halves the time of a big picture); every condition is tried, so that the verdict can
// name those that are lost. A remedy is read without that assumption (严格): every reader
// is asked on every picture, the distance and the focus are read a second time with room
// to spare, every condition once more from the picture moved half a module, and the reads
// stop at the first picture that one reader loses. 原大小: the full-size read reads the
// picture at its own resolution rather than averaged down (a styled picture: see
// 改变形状), and a reader that fails there has failed at full size.
判读 判读图片(const RGB图片& 图片, int 模块像素, std::string_view 文本, bool 严格, bool 原大小, 读取器组 读取器们);

}  // namespace lumetta::check::内部
