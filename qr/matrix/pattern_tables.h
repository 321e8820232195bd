// The matrix builder's pattern tables: the finder, separator and alignment patterns, the
// alignment centres and the places of the type information, kept as integer-list texts
// and parsed into grids, the built-in ones once per process.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumetta::qr {

// A rectangular grid of integers parsed from text, indexed [row][column] from 0 here;
// 取表行 counts rows from 1.
using 整数表 = std::vector<std::vector<int>>;

// Splits the text into rows at 行分隔符 and each row into values at 列分隔符. Every row
// is widened (with 0) to the widest row's column count. A value that is not a number
// reads 0; a number with a fraction is truncated toward zero. An empty text gives an
// empty grid.
整数表 文本到整数表(std::string_view 文本, std::string_view 行分隔符, std::string_view 列分隔符);
// Row 行 (1..row count) as a list in column order; any other row number gives an empty list.
std::vector<int> 取表行(const 整数表& 表, int 行);
// 值 shifted right by 位数 bits with zeros entering at the top (32-bit); 位数 >= 32 gives 0.
int 无符号右移(int 值, int 位数);

// The builder's pattern tables as texts: rows separated by "\r\n", values by ",".
namespace 图形表 {

// Finder pattern, 7 x 7 (1 dark, 0 light).
inline constexpr std::string_view 位置探测图 =
    "1,1,1,1,1,1,1\r\n"
    "1,0,0,0,0,0,1\r\n"
    "1,0,1,1,1,0,1\r\n"
    "1,0,1,1,1,0,1\r\n"
    "1,0,1,1,1,0,1\r\n"
    "1,0,0,0,0,0,1\r\n"
    "1,1,1,1,1,1,1";

// Horizontal separator, 1 x 8, all light.
inline constexpr std::string_view 水平分割图 = "0,0,0,0,0,0,0,0";

// Vertical separator, 7 x 1, all light.
inline constexpr std::string_view 垂直分割图 =
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0";

// Alignment pattern, 5 x 5.
inline constexpr std::string_view 方位调整图 =
    "1,1,1,1,1\r\n"
    "1,0,0,0,1\r\n"
    "1,0,1,0,1\r\n"
    "1,0,0,0,1\r\n"
    "1,1,1,1,1";

// Alignment pattern centre coordinates, row v = version v, ascending, padded with -1 to
// seven columns. Written out from the version table's centres, which hold them once.
const std::string& 方位调整坐标表();

// (x, y) of the first copy of the type information, least significant bit first.
inline constexpr std::string_view 类型信息坐标表 =
    "8,0\r\n"
    "8,1\r\n"
    "8,2\r\n"
    "8,3\r\n"
    "8,4\r\n"
    "8,5\r\n"
    "8,7\r\n"
    "8,8\r\n"
    "7,8\r\n"
    "5,8\r\n"
    "4,8\r\n"
    "3,8\r\n"
    "2,8\r\n"
    "1,8\r\n"
    "0,8";

}  // namespace 图形表

// The six table texts a builder parses. The defaults are the built-in tables; a builder
// made from other texts (to exercise the table-shape checks) never takes the fast path.
struct 图形表文本 {
    std::string 位置探测图{图形表::位置探测图};
    std::string 水平分割图{图形表::水平分割图};
    std::string 垂直分割图{图形表::垂直分割图};
    std::string 方位调整图{图形表::方位调整图};
    std::string 方位调整坐标表{图形表::方位调整坐标表()};
    std::string 类型信息坐标表{图形表::类型信息坐标表};
};

// One parsed pattern grid, row by row, over values its set holds or over constants.
struct 图形网格 {
    int 行数 = 0;
    int 列数 = 0;
    std::span<const int> 值;

    int 取(int 行, int 列) const { return 值[static_cast<std::size_t>(行) * static_cast<std::size_t>(列数) + 列]; }
    // Row 行 (0-based), or nothing when there is no such row.
    std::span<const int> 行(int 行) const {
        if (行 < 0 || 行 >= 行数) return {};
        return 值.subspan(static_cast<std::size_t>(行) * static_cast<std::size_t>(列数),
                          static_cast<std::size_t>(列数));
    }
};

// The six parsed grids. A set parsed from texts holds its values in 存储, which the grids
// view: a set may move (the values stay where they are) but is never copied.
struct 图形表集 {
    图形网格 位置探测图;      // 7 x 7
    图形网格 水平分割图;      // 1 x 8
    图形网格 垂直分割图;      // 7 x 1
    图形网格 方位调整图;      // 5 x 5
    图形网格 方位调整坐标表;  // 40 x 7
    图形网格 类型信息坐标表;  // 15 x 2
    bool 内置 = false;        // the built-in tables
    std::vector<int> 存储;

    图形表集() = default;
    图形表集(图形表集&&) = default;
    图形表集(const 图形表集&) = delete;
    图形表集& operator=(const 图形表集&) = delete;
};

// The six grids parsed from the texts.
std::shared_ptr<const 图形表集> 解析图形表(const 图形表文本& 文本);
// The built-in tables: constants read while compiling, the alignment grid from the version
// table itself rather than through its text. Shared without being owned.
const std::shared_ptr<const 图形表集>& 内置图形表();

}  // namespace lumetta::qr
