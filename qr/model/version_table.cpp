#include "qr/model/version_table.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "qr/core/error.h"
#include "qr/core/integer_list.h"

namespace lumetta::qr {

namespace {

// The forty versions of ISO/IEC 18004, one row each:
//   version | alignment centres (Annex E) | L | M | Q | H
// and each level cell reads "EC codewords per block: blocks x data codewords[, blocks x data codewords]"
// after the standard's error-correction characteristics table. Kept one version a line, as
// the standard prints it, so that each row can be held against it.
// clang-format off
constexpr std::string_view 版本表文本 =
    " 1 |                             |  7: 1x19          | 10: 1x16          | 13: 1x13          | 17: 1x9\r\n"
    " 2 | 6,18                        | 10: 1x34          | 16: 1x28          | 22: 1x22          | 28: 1x16\r\n"
    " 3 | 6,22                        | 15: 1x55          | 26: 1x44          | 18: 2x17          | 22: 2x13\r\n"
    " 4 | 6,26                        | 20: 1x80          | 18: 2x32          | 26: 2x24          | 16: 4x9\r\n"
    " 5 | 6,30                        | 26: 1x108         | 24: 2x43          | 18: 2x15, 2x16    | 22: 2x11, 2x12\r\n"
    " 6 | 6,34                        | 18: 2x68          | 16: 4x27          | 24: 4x19          | 28: 4x15\r\n"
    " 7 | 6,22,38                     | 20: 2x78          | 18: 4x31          | 18: 2x14, 4x15    | 26: 4x13, 1x14\r\n"
    " 8 | 6,24,42                     | 24: 2x97          | 22: 2x38, 2x39    | 22: 4x18, 2x19    | 26: 4x14, 2x15\r\n"
    " 9 | 6,26,46                     | 30: 2x116         | 22: 3x36, 2x37    | 20: 4x16, 4x17    | 24: 4x12, 4x13\r\n"
    "10 | 6,28,50                     | 18: 2x68, 2x69    | 26: 4x43, 1x44    | 24: 6x19, 2x20    | 28: 6x15, 2x16\r\n"
    "11 | 6,30,54                     | 20: 4x81          | 30: 1x50, 4x51    | 28: 4x22, 4x23    | 24: 3x12, 8x13\r\n"
    "12 | 6,32,58                     | 24: 2x92, 2x93    | 22: 6x36, 2x37    | 26: 4x20, 6x21    | 28: 7x14, 4x15\r\n"
    "13 | 6,34,62                     | 26: 4x107         | 22: 8x37, 1x38    | 24: 8x20, 4x21    | 22: 12x11, 4x12\r\n"
    "14 | 6,26,46,66                  | 30: 3x115, 1x116  | 24: 4x40, 5x41    | 20: 11x16, 5x17   | 24: 11x12, 5x13\r\n"
    "15 | 6,26,48,70                  | 22: 5x87, 1x88    | 24: 5x41, 5x42    | 30: 5x24, 7x25    | 24: 11x12, 7x13\r\n"
    "16 | 6,26,50,74                  | 24: 5x98, 1x99    | 28: 7x45, 3x46    | 24: 15x19, 2x20   | 30: 3x15, 13x16\r\n"
    "17 | 6,30,54,78                  | 28: 1x107, 5x108  | 28: 10x46, 1x47   | 28: 1x22, 15x23   | 28: 2x14, 17x15\r\n"
    "18 | 6,30,56,82                  | 30: 5x120, 1x121  | 26: 9x43, 4x44    | 28: 17x22, 1x23   | 28: 2x14, 19x15\r\n"
    "19 | 6,30,58,86                  | 28: 3x113, 4x114  | 26: 3x44, 11x45   | 26: 17x21, 4x22   | 26: 9x13, 16x14\r\n"
    "20 | 6,34,62,90                  | 28: 3x107, 5x108  | 26: 3x41, 13x42   | 30: 15x24, 5x25   | 28: 15x15, 10x16\r\n"
    "21 | 6,28,50,72,94               | 28: 4x116, 4x117  | 26: 17x42         | 28: 17x22, 6x23   | 30: 19x16, 6x17\r\n"
    "22 | 6,26,50,74,98               | 28: 2x111, 7x112  | 28: 17x46         | 30: 7x24, 16x25   | 24: 34x13\r\n"
    "23 | 6,30,54,78,102              | 30: 4x121, 5x122  | 28: 4x47, 14x48   | 30: 11x24, 14x25  | 30: 16x15, 14x16\r\n"
    "24 | 6,28,54,80,106              | 30: 6x117, 4x118  | 28: 6x45, 14x46   | 30: 11x24, 16x25  | 30: 30x16, 2x17\r\n"
    "25 | 6,32,58,84,110              | 26: 8x106, 4x107  | 28: 8x47, 13x48   | 30: 7x24, 22x25   | 30: 22x15, 13x16\r\n"
    "26 | 6,30,58,86,114              | 28: 10x114, 2x115 | 28: 19x46, 4x47   | 28: 28x22, 6x23   | 30: 33x16, 4x17\r\n"
    "27 | 6,34,62,90,118              | 30: 8x122, 4x123  | 28: 22x45, 3x46   | 30: 8x23, 26x24   | 30: 12x15, 28x16\r\n"
    "28 | 6,26,50,74,98,122           | 30: 3x117, 10x118 | 28: 3x45, 23x46   | 30: 4x24, 31x25   | 30: 11x15, 31x16\r\n"
    "29 | 6,30,54,78,102,126          | 30: 7x116, 7x117  | 28: 21x45, 7x46   | 30: 1x23, 37x24   | 30: 19x15, 26x16\r\n"
    "30 | 6,26,52,78,104,130          | 30: 5x115, 10x116 | 28: 19x47, 10x48  | 30: 15x24, 25x25  | 30: 23x15, 25x16\r\n"
    "31 | 6,30,56,82,108,134          | 30: 13x115, 3x116 | 28: 2x46, 29x47   | 30: 42x24, 1x25   | 30: 23x15, 28x16\r\n"
    "32 | 6,34,60,86,112,138          | 30: 17x115        | 28: 10x46, 23x47  | 30: 10x24, 35x25  | 30: 19x15, 35x16\r\n"
    "33 | 6,30,58,86,114,142          | 30: 17x115, 1x116 | 28: 14x46, 21x47  | 30: 29x24, 19x25  | 30: 11x15, 46x16\r\n"
    "34 | 6,34,62,90,118,146          | 30: 13x115, 6x116 | 28: 14x46, 23x47  | 30: 44x24, 7x25   | 30: 59x16, 1x17\r\n"
    "35 | 6,30,54,78,102,126,150      | 30: 12x121, 7x122 | 28: 12x47, 26x48  | 30: 39x24, 14x25  | 30: 22x15, 41x16\r\n"
    "36 | 6,24,50,76,102,128,154      | 30: 6x121, 14x122 | 28: 6x47, 34x48   | 30: 46x24, 10x25  | 30: 2x15, 64x16\r\n"
    "37 | 6,28,54,80,106,132,158      | 30: 17x122, 4x123 | 28: 29x46, 14x47  | 30: 49x24, 10x25  | 30: 24x15, 46x16\r\n"
    "38 | 6,32,58,84,110,136,162      | 30: 4x122, 18x123 | 28: 13x46, 32x47  | 30: 48x24, 14x25  | 30: 42x15, 32x16\r\n"
    "39 | 6,26,54,82,110,138,166      | 30: 20x117, 4x118 | 28: 40x47, 7x48   | 30: 43x24, 22x25  | 30: 10x15, 67x16\r\n"
    "40 | 6,30,58,86,114,142,170      | 30: 19x118, 6x119 | 28: 18x47, 31x48  | 30: 34x24, 34x25  | 30: 20x15, 61x16\r\n";
// clang-format on

// A row is six cells between '|'. The text is read while compiling, so a row that does
// not follow the layout fails the build (the generic module fault cannot be a constant).

// One level's cell as read: EC codewords per block, and one or two groups of blocks.
struct 级别格 {
    int 每块容错字节数 = 0;
    // 1 or 2 after reading; with one group the second entry of 组 stays {0, 0} and must not be read
    // as a group.
    int 组数 = 0;
    std::array<std::array<int, 2>, 2> 组{};  // {blocks, data codewords per block}
};

// One row as read: the version, its alignment centres (at most seven) and L, M, Q, H.
struct 版本行 {
    int 版本号 = 0;
    // Entries from 坐标数 on are 0 padding, not coordinates. Version 7 fills three (6, 22, 38),
    // version 1 none.
    std::array<int, 最多方位调整坐标数> 坐标{};
    int 坐标数 = 0;
    std::array<级别格, 4> 级别{};
};

// "26: 2x15, 2x16" -> EC codewords per block and one or two groups.
constexpr 级别格 读级别格(std::string_view 格) {
    // Version 5, level Q, "18: 2x15, 2x16" gives 18 and the groups {2, 15} and {2, 16}: 62 data
    // codewords plus 4 x 18 for error correction, 134 in total. The other three levels of that row
    // also come to 134. Only the shape of a cell is checked here, so this sum is a useful test
    // after editing a row.
    std::array<std::string_view, 2> 两段;
    if (分割到(格, ':', 两段) != 2) 报告异常();
    级别格 结果;
    结果.每块容错字节数 = 读整数(两段[0]);
    std::array<std::string_view, 2> 组文本;
    const std::size_t 组数 = 分割到(两段[1], ',', 组文本);
    // Has to precede the loop, which uses 组数 to index two arrays of two entries.
    if (组数 > 2) 报告异常();
    结果.组数 = static_cast<int>(组数);
    for (std::size_t i = 0; i < 组数; ++i) {
        std::array<std::string_view, 2> 乘式;
        if (分割到(组文本[i], 'x', 乘式) != 2) 报告异常();
        结果.组[i] = {读整数(乘式[0]), 读整数(乘式[1])};
    }
    return 结果;
}

constexpr 版本行 读版本行(std::string_view 行, int 应有版本号) {
    std::array<std::string_view, 6> 格;
    // The split is tested first, so the version cell is read only from a complete row. Comparing
    // it with the expected number makes a missing, repeated or swapped row stop the build.
    if (分割到(行, '|', 格) != 6 || 读整数(格[0]) != 应有版本号) 报告异常();
    版本行 结果;
    结果.版本号 = 应有版本号;
    // Version 1 has no alignment patterns and its cell is blank; skipping it keeps 坐标数 at 0
    // instead of trying to read a number from nothing.
    if (!去空格(格[1]).empty()) {
        std::array<std::string_view, 最多方位调整坐标数> 坐标文本;
        const std::size_t 坐标数 = 分割到(格[1], ',', 坐标文本);
        // Guards both the text array and 结果.坐标, which share this capacity, before the loop writes
        // to them.
        if (坐标数 > 最多方位调整坐标数) 报告异常();
        结果.坐标数 = static_cast<int>(坐标数);
        for (std::size_t i = 0; i < 坐标数; ++i) 结果.坐标[i] = 读整数(坐标文本[i]);
    }
    // Cells 0 and 1 hold the version and the centres, so level i is in cell i + 2.
    for (std::size_t i = 0; i < 4; ++i) 结果.级别[i] = 读级别格(格[i + 2]);
    return 结果;
}

constexpr std::array<版本行, 40> 读版本表(std::string_view 余下) {
    std::array<版本行, 40> 表;
    std::size_t 行数 = 0;
    while (!余下.empty()) {
        const std::size_t 行尾 = 余下.find("\r\n");
        // The last row needs its closing "\r\n" as well, since text without one is rejected. The
        // size test comes before the write below, so a 41st row is never stored out of bounds.
        if (行尾 == std::string_view::npos || 行数 == 表.size()) 报告异常();
        // The number of rows read so far plus one is the version this row must state: the first
        // row must say 1, the last 40.
        表[行数] = 读版本行(余下.substr(0, 行尾), static_cast<int>(行数) + 1);
        ++行数;
        余下.remove_prefix(行尾 + 2);
    }
    // Catches a table that ends early, which would otherwise leave default rows at the end.
    if (行数 != 表.size()) 报告异常();
    return 表;
}

// Being constexpr forces the whole parse to happen during the build; a 报告异常 reached on the way is
// then a compile error rather than a run-time fault.
constexpr std::array<版本行, 40> 版本行表 = 读版本表(版本表文本);

constexpr 容错块组类 容错块组自(const 级别格& 格) {
    容错块组类 结果;
    const 容错块类 组1(格.组[0][0], 格.组[0][1]);
    // The other branch can take the count to be two, because 读级别格 rejects larger ones.
    if (格.组数 == 1)
        结果.置值_一组(格.每块容错字节数, 组1);
    else
        结果.置值_两组(格.每块容错字节数, 组1, 容错块类(格.组[1][0], 格.组[1][1]));
    return 结果;
}

}  // namespace

// Copies only the first 组数_ entries, leaving out whatever part of 组_ is not in use.
std::vector<容错块类> 容错块组类::取容错块表() const { return {组_.begin(), 组_.begin() + 组数_}; }

std::vector<int> 版本类::取方位调整坐标(std::vector<int>& 输出) const {
    const std::span<const int> 坐标 = 方位调整坐标();
    // Replaces the previous contents of 输出; the caller also receives a separate copy as the return
    // value.
    输出.assign(坐标.begin(), 坐标.end());
    return 输出;
}

// The reference leads into this version's own table, so it must not outlive the object. Keep the
// version in a variable when it comes as a copy, as from 取版本_通过版本号.
const 容错块组类& 版本类::容错块组(const 容错级别类& 级别) const {
    const int 序号 = 级别.取序号();
    // A version without block groups gets an upper limit of 0, so every level is refused. An empty
    // level, whose number is 0, is refused as well.
    if (序号 < 1 || 序号 > (有容错块组_ ? static_cast<int>(容错块组表_.size()) : 0))
        throw std::out_of_range("容错块组表: 序号 " + std::to_string(序号));
    return 容错块组表_[static_cast<std::size_t>(序号 - 1)];
}

namespace {

constexpr std::array<版本类, 40> 版本记录表() {
    std::array<版本类, 40> 版本表;
    for (std::size_t i = 0; i < 版本行表.size(); ++i) {
        const 版本行& 行 = 版本行表[i];
        // Only the first 坐标数 entries are passed on, so the 0 padding does not turn into centres.
        // The temporary vector is allowed in constant evaluation because it is freed within it;
        // the finished record cannot keep heap memory. The levels must be passed as L, M, Q, H,
        // since 容错块组 finds them by level number minus one.
        版本表[i].置值(行.版本号, std::vector<int>(行.坐标.begin(), 行.坐标.begin() + 行.坐标数),
                       容错块组自(行.级别[0]), 容错块组自(行.级别[1]), 容错块组自(行.级别[2]), 容错块组自(行.级别[3]));
    }
    return 版本表;
}

constexpr std::array<版本类, 40> 版本记录 = 版本记录表();

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run and can be kept
// without copying.
std::span<const 版本类> 解析版本表() { return 版本记录; }

}  // namespace lumetta::qr
