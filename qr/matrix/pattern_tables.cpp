#include "qr/matrix/pattern_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "qr/model/version_table.h"

namespace lumetta::qr {
namespace {

// Calls 访问(part) for each part of the text between separators, empty parts included;
// an empty separator leaves the text whole.
template <class F>
constexpr void 逐段(std::string_view 文本, std::string_view 分隔符, F&& 访问) {
    if (分隔符.empty()) {
        访问(文本);
        return;
    }
    for (;;) {
        const std::size_t 位置 = 文本.find(分隔符);
        if (位置 == std::string_view::npos) {
            访问(文本);
            return;
        }
        访问(文本.substr(0, 位置));
        文本.remove_prefix(位置 + 分隔符.size());
    }
}

// Text to number to integer: surrounding blanks are ignored, the number is truncated
// toward zero, anything that is not a number reads 0.
constexpr int 文本到整数(std::string_view 文本) {
    while (!文本.empty() && (文本.front() == ' ' || 文本.front() == '\t')) 文本.remove_prefix(1);
    while (!文本.empty() && (文本.back() == ' ' || 文本.back() == '\t')) 文本.remove_suffix(1);
    if (!文本.empty() && 文本.front() == '+') 文本.remove_prefix(1);
    // The tables hold short plain integers: read those directly, the same value the
    // number reading below gives them.
    {
        std::string_view 数字 = 文本;
        const bool 负 = !数字.empty() && 数字.front() == '-';
        if (负) 数字.remove_prefix(1);
        if (!数字.empty() && 数字.size() <= 9 &&
            std::all_of(数字.begin(), 数字.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            int 值 = 0;
            for (const char c : 数字) 值 = 值 * 10 + (c - '0');
            return 负 ? -值 : 值;
        }
    }
    // The built-in tables, read while compiling, hold nothing else.
    if (std::is_constant_evaluated()) throw std::invalid_argument("图形表: 不是整数");
    double 值 = 0;
    const auto [尾, 错误] = std::from_chars(文本.data(), 文本.data() + 文本.size(), 值);
    if (错误 != std::errc{} || !std::isfinite(值)) return 0;
    值 = std::trunc(值);
    if (值 > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (值 < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(值);
}

// How a table text reads: its rows and its widest row. An empty text has no rows.
struct 网格形状 {
    std::size_t 行数 = 0;
    std::size_t 列数 = 0;
};

constexpr 网格形状 量网格(std::string_view 文本, std::string_view 行分隔符, std::string_view 列分隔符) {
    网格形状 形状;
    if (文本.empty()) return 形状;
    逐段(文本, 行分隔符, [&](std::string_view 行文本) {
        std::size_t 列 = 0;
        逐段(行文本, 列分隔符, [&](std::string_view) { ++列; });
        形状.列数 = std::max(形状.列数, 列);
        ++形状.行数;
    });
    return 形状;
}

// The text's values row by row into 值 (行数 x 列数 of its shape); short rows are
// widened with 0.
constexpr void 填网格(std::string_view 文本, std::string_view 行分隔符, std::string_view 列分隔符, std::size_t 列数,
                      std::span<int> 值) {
    if (文本.empty()) return;
    std::size_t 行 = 0;
    逐段(文本, 行分隔符, [&](std::string_view 行文本) {
        std::size_t 列 = 0;
        逐段(行文本, 列分隔符, [&](std::string_view 项) { 值[行 * 列数 + 列++] = 文本到整数(项); });
        for (; 列 < 列数; ++列) 值[行 * 列数 + 列] = 0;
        ++行;
    });
}

// A built-in table text read while compiling: a malformed text does not compile.
template <const std::string_view& 文本>
struct 内置网格 {
    static constexpr 网格形状 形状 = 量网格(文本, "\r\n", ",");
    static constexpr std::array<int, 形状.行数* 形状.列数> 值 = [] {
        std::array<int, 形状.行数 * 形状.列数> 值{};
        填网格(文本, "\r\n", ",", 形状.列数, 值);
        return 值;
    }();
    static 图形网格 网格() { return {static_cast<int>(形状.行数), static_cast<int>(形状.列数), 值}; }
};

// The alignment centres of versions 1 to 40, one row each, padded with -1 to seven
// columns: the grid that 图形表::方位调整坐标表 writes out as text.
const std::array<int, 40 * 最多方位调整坐标数>& 方位调整坐标网格() {
    static const std::array<int, 40 * 最多方位调整坐标数> 网格 = [] {
        std::array<int, 40 * 最多方位调整坐标数> 值{};
        值.fill(-1);
        std::size_t 行 = 0;
        for (const 版本类& 版本 : 解析版本表()) {
            std::ranges::copy(版本.方位调整坐标(), 值.begin() + static_cast<std::ptrdiff_t>(行 * 最多方位调整坐标数));
            ++行;
        }
        return 值;
    }();
    return 网格;
}

}  // namespace

std::shared_ptr<const 图形表集> 解析图形表(const 图形表文本& 文本) {
    const std::array<const std::string*, 6> 各文本{&文本.位置探测图, &文本.水平分割图,     &文本.垂直分割图,
                                                   &文本.方位调整图, &文本.方位调整坐标表, &文本.类型信息坐标表};
    std::array<网格形状, 6> 形状{};
    std::size_t 总数 = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        形状[i] = 量网格(*各文本[i], "\r\n", ",");
        总数 += 形状[i].行数 * 形状[i].列数;
    }
    auto 表 = std::make_shared<图形表集>();
    表->存储.resize(总数);
    const std::array<图形网格*, 6> 各网格{&表->位置探测图, &表->水平分割图,     &表->垂直分割图,
                                          &表->方位调整图, &表->方位调整坐标表, &表->类型信息坐标表};
    std::span<int> 余下(表->存储);
    for (std::size_t i = 0; i < 6; ++i) {
        const std::span<int> 值 = 余下.first(形状[i].行数 * 形状[i].列数);
        填网格(*各文本[i], "\r\n", ",", 形状[i].列数, 值);
        *各网格[i] = {static_cast<int>(形状[i].行数), static_cast<int>(形状[i].列数), 值};
        余下 = 余下.subspan(值.size());
    }
    return 表;
}

const std::shared_ptr<const 图形表集>& 内置图形表() {
    static const 图形表集 表 = [] {
        图形表集 t;
        t.位置探测图 = 内置网格<图形表::位置探测图>::网格();
        t.水平分割图 = 内置网格<图形表::水平分割图>::网格();
        t.垂直分割图 = 内置网格<图形表::垂直分割图>::网格();
        t.方位调整图 = 内置网格<图形表::方位调整图>::网格();
        t.方位调整坐标表 = {40, static_cast<int>(最多方位调整坐标数), 方位调整坐标网格()};
        t.类型信息坐标表 = 内置网格<图形表::类型信息坐标表>::网格();
        t.内置 = true;
        return t;
    }();
    static const std::shared_ptr<const 图形表集> 指针(std::shared_ptr<const 图形表集>{}, &表);
    return 指针;
}

const std::string& 图形表::方位调整坐标表() {
    static const std::string 文本 = [] {
        std::string 表文本;
        const std::array<int, 40 * 最多方位调整坐标数>& 网格 = 方位调整坐标网格();
        for (std::size_t i = 0; i < 网格.size(); ++i) {
            if (i > 0) 表文本 += i % 最多方位调整坐标数 == 0 ? "\r\n" : ",";
            表文本 += std::to_string(网格[i]);
        }
        return 表文本;
    }();
    return 文本;
}

整数表 文本到整数表(std::string_view 文本, std::string_view 行分隔符, std::string_view 列分隔符) {
    const 网格形状 形状 = 量网格(文本, 行分隔符, 列分隔符);
    std::vector<int> 值(形状.行数 * 形状.列数);
    填网格(文本, 行分隔符, 列分隔符, 形状.列数, 值);
    整数表 表;
    表.reserve(形状.行数);
    for (auto 行首 = 值.begin(); 行首 != 值.end(); 行首 += static_cast<std::ptrdiff_t>(形状.列数))
        表.emplace_back(行首, 行首 + static_cast<std::ptrdiff_t>(形状.列数));
    return 表;
}

std::vector<int> 取表行(const 整数表& 表, int 行) {
    if (行 < 1 || 行 > static_cast<int>(表.size())) return {};
    return 表[static_cast<std::size_t>(行 - 1)];
}

int 无符号右移(int 值, int 位数) {
    if (位数 <= 0) return 值;
    if (位数 >= 32) return 0;
    return static_cast<int>(static_cast<std::uint32_t>(值) >> 位数);
}

}  // namespace lumetta::qr
