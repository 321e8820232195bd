// A Structured Append sequence read back whole: every part's picture read with zxing-cpp
// (the reader that joins sequences), each part's place in the sequence as the reader sees
// it (its index, the count, the sequence it belongs to), and the parts joined against the
// whole text. No Qt; the command line calls it after the parts' own checks.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/scan_check.h"

namespace lumetta::check {

// What the reader made of one part's picture.
struct 序列部分 {
    bool 读出 = false;
    int 序号 = -1;     // 0-based index in the sequence; -1: no Structured Append header
    int 总数 = -1;     // the count of symbols it names; -1: none
    std::string 标识;  // the sequence it belongs to (zxing-cpp's id: the parity)
};

struct 序列检查结果 {
    bool 完整 = false;                    // every part read, in its place, of one sequence, and joined to the text
    std::vector<序列部分> 各部分;         // as the pictures were given
    std::optional<std::string> 合并字节;  // the parts joined in index order, when every part read
    std::string 中文;                     // the outcome in one line, the first fault found
    std::string 英文;
};

// Reads 各图 (the parts in order, first to last) and joins them; 文本 is the whole text's
// UTF-8 bytes. Fails with the first fault: a part that does not read, one without the
// header or naming another count, an index out of place or twice, parts of different
// sequences, or a joined text other than 文本. Safe to call from several threads at once.
序列检查结果 检查序列(std::span<const RGB图片> 各图, std::string_view 文本);

}  // namespace lumetta::check
