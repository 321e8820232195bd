#include "qr/matrix/matrix_builder.h"
#include "qr/matrix/mask_condition.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "qr/core/error.h"
#include "qr/model/record.h"
#include "qr/model/version_table.h"

namespace lumetta::qr {
namespace {

constexpr int 类型信息生成多项式 = 1335;  // 0x537: x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
constexpr int 类型信息掩码 = 21522;       // 0x5412: 101010000010010
constexpr int 版本信息生成多项式 = 7973;  // 0x1F25: x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1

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

}  // namespace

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

namespace {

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

// The built-in tables: constants, the alignment grid from the version table itself rather
// than through its text. Shared without being owned.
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

// Visits the modules of a w x h matrix in data placement order: two-column strips from
// the right, upwards then downwards, skipping the timing column 6. 是否空(c, y) is asked
// when a module is reached; 访问(c, y) runs for the empty ones.
template <class 是否空函数, class 访问函数>
void 之字形遍历(int 宽, int 高, 是否空函数&& 是否空, 访问函数&& 访问) {
    int 方向 = -1;  // -1 upwards, +1 downwards
    int x = 宽 - 1;
    int y = 高 - 1;
    while (x > 0) {
        if (x == 6) x = 5;
        while (y >= 0 && y < 高) {
            for (int c = x; c >= x - 1; --c) {
                if (是否空(c, y)) 访问(c, y);
            }
            y += 方向;
        }
        方向 = -方向;
        y += 方向;
        x -= 2;
    }
}

// The information modules' positions, the one place both the step methods and the
// per-version layouts take them from.
struct 坐标 {
    int x, y;
};

// The two places of type information bit i (0 = least significant) in a w x h matrix:
// the first copy from the builder's table (row i + 1), the second below the top-right
// finder for bits 0..7 and beside the bottom-left finder for bits 8..14.
std::array<坐标, 2> 类型信息位置(const 图形网格& 类型信息坐标表, int i, int 宽, int 高) {
    const std::span<const int> 第一份 = 类型信息坐标表.行(i);
    if (第一份.size() < 2) throw std::out_of_range("类型信息坐标表: 没有第" + std::to_string(i + 1) + "行的坐标");
    const 坐标 第二份 = i < 8 ? 坐标{宽 - 1 - i, 8} : 坐标{8, 高 - 15 + i};
    return {坐标{第一份[0], 第一份[1]}, 第二份};
}

// The two places of version information bit n (0 = least significant) in a matrix of
// height h: the lower-left block, six columns by three rows, and its transpose at the
// upper right.
std::array<坐标, 2> 版本信息位置(int n, int 高) {
    const int i = n / 3;
    const int j = n % 3;
    return {坐标{i, 高 - 11 + j}, 坐标{高 - 11 + j, i}};
}

// The data placement's fault when the bits do not all fit.
[[noreturn]] void 报告数据未填满(const std::string& 类名, int 放置数, int 位数) {
    报告异常(类名, "插入数据信息位",
             "数据位未被全部填充，n：" + std::to_string(放置数) + "；位向量大小：" + std::to_string(位数));
}

// Everything about one version's symbol that does not depend on the data, the level or
// the mask, laid out once and shared by every build of that version.
struct 版本模板 {
    int 宽度 = 0;
    std::vector<std::uint8_t> 基础层;  // the cleared matrix with the function patterns
    // Flat indexes of the two copies of type information bit i (i = 0 least significant).
    std::array<std::uint16_t, 15> 类型信息甲{};
    std::array<std::uint16_t, 15> 类型信息乙{};
    std::vector<std::pair<std::uint16_t, std::uint8_t>> 版本信息;  // (flat index, bit); empty below 7
    std::vector<std::uint16_t> 数据顺序;  // flat indexes of the data modules in placement order
    std::vector<std::uint8_t> 掩码位;     // per data module: bit m set when mask m inverts it

    // The same layout packed (rows of 字数 words, as 打包符号 holds them).
    int 字数 = 0;
    std::vector<std::uint64_t> 功能行;    // dark function and version modules
    std::vector<std::uint64_t> 掩码行;    // mask m's rows at m * 字数 * 宽: the data modules it inverts
    std::vector<std::uint32_t> 打包顺序;  // per data module: word index << 6 | bit
    std::array<打包符号::位置, 30> 类型信息位置{};
};

版本模板 建立版本模板(int 版本号) {
    const 矩阵应用类 构建器;
    const 图形表集& 表 = *内置图形表();
    版本模板 模板;
    const int 宽 = 17 + 4 * 版本号;
    模板.宽度 = 宽;
    auto 下标 = [宽](int x, int y) { return static_cast<std::uint16_t>(y * 宽 + x); };

    字节矩阵类 矩阵;
    矩阵.置尺寸(宽, 宽);
    构建器.清空矩阵(矩阵);
    构建器.插入基本图形(版本号, 矩阵);
    模板.基础层 = 矩阵.数组().格;

    for (int i = 0; i < 15; ++i) {
        const auto [甲, 乙] = 类型信息位置(表.类型信息坐标表, i, 宽, 宽);
        模板.类型信息甲[i] = 下标(甲.x, 甲.y);
        模板.类型信息乙[i] = 下标(乙.x, 乙.y);
    }
    if (版本号 >= 7) {
        位向量类 位;
        构建器.标记版本信息位(版本号, 位);
        for (int n = 0; n < 18; ++n) {
            const auto 位值 = static_cast<std::uint8_t>(位.取位值(17 - n));
            for (const 坐标& 处 : 版本信息位置(n, 宽)) 模板.版本信息.emplace_back(下标(处.x, 处.y), 位值);
        }
    }

    // Data modules are those still empty once type and version information are in.
    std::vector<std::uint8_t> 占用 = 模板.基础层;
    for (int i = 0; i < 15; ++i) 占用[模板.类型信息甲[i]] = 占用[模板.类型信息乙[i]] = 0;
    for (const auto& [下标值, 位值] : 模板.版本信息) 占用[下标值] = 位值;
    const 掩码周期表类型& 周期 = 掩码周期表();
    const auto 空位数 = static_cast<std::size_t>(std::count(占用.begin(), 占用.end(), std::uint8_t{255}));
    模板.数据顺序.reserve(空位数);
    模板.掩码位.reserve(空位数);
    模板.打包顺序.reserve(空位数);
    之字形遍历(
        宽, 宽, [&](int c, int y) { return 占用[下标(c, y)] == 255; },
        [&](int c, int y) {
            模板.数据顺序.push_back(下标(c, y));
            模板.掩码位.push_back(周期[y % 12][c % 6]);
        });

    模板.字数 = (宽 + 63) / 64;
    const auto 打包下标 = [字数 = 模板.字数](int x, int y) {
        return static_cast<std::uint32_t>((字数 * y + (x >> 6)) << 6 | (x & 63));
    };
    const auto 置位 = [](std::uint64_t* 行, std::uint32_t 处) { 行[处 >> 6] |= std::uint64_t{1} << (处 & 63); };
    const auto 层字数 = static_cast<std::size_t>(模板.字数 * 宽);
    模板.功能行.assign(层字数, 0);
    模板.掩码行.assign(8 * 层字数, 0);
    for (int y = 0; y < 宽; ++y) {
        for (int x = 0; x < 宽; ++x) {
            if (占用[下标(x, y)] == 1) 置位(模板.功能行.data(), 打包下标(x, y));
        }
    }
    for (std::size_t k = 0; k < 模板.数据顺序.size(); ++k) {
        const int x = 模板.数据顺序[k] % 宽;
        const int y = 模板.数据顺序[k] / 宽;
        const std::uint32_t 处 = 打包下标(x, y);
        模板.打包顺序.push_back(处);
        for (unsigned 余 = 模板.掩码位[k]; 余 != 0; 余 &= 余 - 1)
            置位(模板.掩码行.data() + static_cast<std::size_t>(std::countr_zero(余)) * 层字数, 处);
    }
    for (int i = 0; i < 15; ++i) {
        for (int j = 0; j < 2; ++j) {
            const int 处 = j == 0 ? 模板.类型信息甲[i] : 模板.类型信息乙[i];
            模板.类型信息位置[static_cast<std::size_t>(2 * i + j)] = {static_cast<std::uint8_t>(处 % 宽),
                                                                      static_cast<std::uint8_t>(处 / 宽)};
        }
    }
    return 模板;
}

// The remainder of 值 * 2^(m-1) divided by 生成多项式 (m bits long) over GF(2), in
// unsigned 32-bit arithmetic: what 计算BCH码 computes, usable while compiling.
constexpr std::uint32_t BCH余数(std::uint32_t 值, std::uint32_t 生成多项式) {
    const int m = std::bit_width(生成多项式);
    if (m == 0) return 值;  // no division by the zero polynomial
    std::uint32_t 余数 = 值 << (m - 1);
    for (int 最高 = std::bit_width(余数); 最高 >= m; 最高 = std::bit_width(余数)) 余数 ^= 生成多项式 << (最高 - m);
    return 余数;
}

// Type information words of the four levels' format bits (0..3) and the eight masks, as
// 标记类型信息位 lays them out (five data bits, ten BCH bits, then the mask), made while
// compiling.
constexpr std::array<std::array<int, 8>, 4> 类型信息字表 = [] {
    std::array<std::array<int, 8>, 4> 表{};
    for (std::uint32_t 格式位 = 0; 格式位 < 4; ++格式位) {
        for (std::uint32_t 掩图 = 0; 掩图 < 8; ++掩图) {
            const std::uint32_t t = 格式位 << 3 | 掩图;
            表[格式位][掩图] = static_cast<int>((t << 10 | BCH余数(t, 类型信息生成多项式)) ^ 类型信息掩码);
        }
    }
    return 表;
}();

const 版本模板& 取版本模板(int 版本号) {
    static std::array<std::once_flag, 40> 已建立;
    static std::array<std::unique_ptr<const 版本模板>, 40> 模板;
    const auto i = static_cast<std::size_t>(版本号 - 1);
    std::call_once(已建立[i], [&] { 模板[i] = std::make_unique<const 版本模板>(建立版本模板(版本号)); });
    return *模板[i];
}

}  // namespace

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

矩阵应用类::矩阵应用类() { 初始化图形表(); }

矩阵应用类::矩阵应用类(const 图形表文本& 文本) : 文本_(std::make_shared<const 图形表文本>(文本)) { 初始化图形表(); }

void 矩阵应用类::初始化图形表() {
    if (!文本_) {
        表_ = 内置图形表();
        return;
    }
    表_ = 解析图形表(*文本_);
}

void 矩阵应用类::构建矩阵(const 位向量类& 数据位, const 容错级别类& 级别, int 版本号, int 掩图,
                          字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    const bool 标准尺寸 = 版本号 >= 1 && 版本号 <= 40 && 宽 == 17 + 4 * 版本号 && 矩阵.取高度() == 宽 &&
                          矩阵.数组().列数 == 宽 && 矩阵.数组().行数 == 宽;
    if (!表_->内置 || !标准尺寸) {
        清空矩阵(矩阵);
        插入基本图形(版本号, 矩阵);
        插入类型信息(级别, 掩图, 矩阵);
        插入版本信息(版本号, 矩阵);
        插入数据信息位(数据位, 掩图, 矩阵);
        return;
    }

    // The same steps over the version's shared layout: copy the function patterns, then
    // write the two type information copies, the version information and the data.
    const 版本模板& 模板 = 取版本模板(版本号);
    std::uint8_t* 格 = 矩阵.数据();
    std::memcpy(格, 模板.基础层.data(), 模板.基础层.size());

    const int 类型信息 = 类型信息字(级别, 掩图);
    for (int i = 0; i < 15; ++i) {
        const auto 位 = static_cast<std::uint8_t>((类型信息 >> i) & 1);
        格[模板.类型信息甲[i]] = 位;
        格[模板.类型信息乙[i]] = 位;
    }
    for (const auto& [下标, 位] : 模板.版本信息) 格[下标] = 位;

    const std::uint8_t* 字节 = 数据位.字节().data();
    const int 位数 = 数据位.取位数();
    const int 容量 = static_cast<int>(模板.数据顺序.size());
    const int 放置数 = std::min(位数, 容量);
    const std::uint16_t* 顺序 = 模板.数据顺序.data();
    const std::uint8_t* 掩码位 = 模板.掩码位.data();
    int k = 0;
    for (; k + 8 <= 放置数; k += 8) {  // a whole codeword at a time
        const unsigned 码字 = 字节[k >> 3];
        for (int j = 0; j < 8; ++j) {
            格[顺序[k + j]] = static_cast<std::uint8_t>(((码字 >> (7 - j)) ^ (掩码位[k + j] >> 掩图)) & 1);
        }
    }
    for (; k < 放置数; ++k) {
        const int 位 = (字节[k >> 3] >> (7 - (k & 7))) & 1;
        格[顺序[k]] = static_cast<std::uint8_t>(位 ^ ((掩码位[k] >> 掩图) & 1));
    }
    // Remainder modules carry 0 before masking.
    for (int k = 放置数; k < 容量; ++k) 格[顺序[k]] = static_cast<std::uint8_t>((掩码位[k] >> 掩图) & 1);
    if (放置数 != 位数) 报告数据未填满(类名_, 放置数, 位数);
}

void 矩阵应用类::构建打包符号(const 位向量类& 数据位, int 版本号, 打包符号& 符号) const {
    if (版本号 < 1 || 版本号 > 40) throw std::out_of_range("构建打包符号: 版本号越界 " + std::to_string(版本号));
    const 版本模板& 模板 = 取版本模板(版本号);
    const int 宽 = 模板.宽度;
    符号.宽 = 宽;
    符号.字数 = 模板.字数;
    符号.行.assign(模板.功能行.begin(), 模板.功能行.end());
    for (int m = 0; m < 8; ++m)
        符号.掩码行[static_cast<std::size_t>(m)] =
            模板.掩码行.data() + static_cast<std::size_t>(m) * 模板.功能行.size();
    符号.类型信息位置 = &模板.类型信息位置;

    const std::uint8_t* 字节 = 数据位.字节().data();
    const int 位数 = 数据位.取位数();
    const int 容量 = static_cast<int>(模板.打包顺序.size());
    const int 放置数 = std::min(位数, 容量);
    const std::uint32_t* 顺序 = 模板.打包顺序.data();
    std::uint64_t* 行 = 符号.行.data();
    // Remainder modules carry 0 and stay as the function rows left them.
    int k = 0;
    for (; k + 8 <= 放置数; k += 8) {  // a whole codeword at a time
        const std::uint64_t 码字 = 字节[k >> 3];
        for (int j = 0; j < 8; ++j) 行[顺序[k + j] >> 6] |= ((码字 >> (7 - j)) & 1) << (顺序[k + j] & 63);
    }
    for (; k < 放置数; ++k) {
        const std::uint64_t 位 = (字节[k >> 3] >> (7 - (k & 7))) & 1;
        行[顺序[k] >> 6] |= 位 << (顺序[k] & 63);
    }
    if (放置数 != 位数) 报告数据未填满(类名_, 放置数, 位数);
}

void 矩阵应用类::清空矩阵(字节矩阵类& 矩阵) const { 矩阵.填充(255); }

void 矩阵应用类::插入基本图形(int 版本号, 字节矩阵类& 矩阵) const {
    插入探测图与分割图(矩阵);
    左下角插入黑点(矩阵);
    插入方位调整标识组(版本号, 矩阵);
    插入定位基线(矩阵);
}

void 矩阵应用类::插入探测图与分割图(字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    const int 高 = 矩阵.取高度();
    const int p = 表_->位置探测图.列数;
    插入位置探测图(0, 0, 矩阵);
    插入位置探测图(宽 - p, 0, 矩阵);
    插入位置探测图(0, 宽 - p, 矩阵);
    const int s = 表_->水平分割图.列数;
    插入水平分割图(0, s - 1, 矩阵);
    插入水平分割图(宽 - s, s - 1, 矩阵);
    插入水平分割图(0, 宽 - s, 矩阵);
    const int t = 表_->垂直分割图.行数;
    插入垂直分割图(t, 0, 矩阵);
    插入垂直分割图(高 - t - 1, 0, 矩阵);
    插入垂直分割图(t, 高 - t, 矩阵);
}

void 矩阵应用类::插入位置探测图(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->位置探测图;
    if (图.行数 != 7 || 图.列数 != 7) 报告异常(类名_, "插入位置探测图", "方位检测标识异常，不是7*7矩阵。");
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            if (!是否空值(矩阵.取格值(x0 + x, y0 + y))) {
                报告异常(类名_, "插入位置探测图",
                         "方位检测标识异常，当前位置有空值。当前行索引：" + std::to_string(x0 + x + 1) + "；列索引：" +
                             std::to_string(y0 + y + 1));
            }
            矩阵.置格值(x0 + x, y0 + y, 图.取(y, x));
        }
    }
}

void 矩阵应用类::插入水平分割图(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->水平分割图;
    if (图.行数 != 1 || 图.列数 != 8) 报告异常(类名_, "插入水平分割图", "无效的水平分割图");
    for (int i = 1; i <= 8; ++i) {
        if (!是否空值(矩阵.取格值(x0 + i - 1, y0))) {
            报告异常(类名_, "插入水平分割图",
                     "矩阵当前操作位数据不为空。i：" + std::to_string(i) + "；x：" + std::to_string(x0) + "；y：" +
                         std::to_string(y0));
        }
        矩阵.置格值(x0 + i - 1, y0, 图.取(0, i - 1));
    }
}

void 矩阵应用类::插入垂直分割图(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->垂直分割图;
    if (图.行数 != 7 || 图.列数 != 1) 报告异常(类名_, "插入垂直分割图", "无效的垂直分割图");
    for (int i = 1; i <= 7; ++i) {
        if (!是否空值(矩阵.取格值(x0, y0 + i - 1))) {
            报告异常(类名_, "插入垂直分割图",
                     "矩阵当前操作位数据不为空。i：" + std::to_string(i) + "；x：" + std::to_string(x0) + "；y：" +
                         std::to_string(y0));
        }
        矩阵.置格值(x0, y0 + i - 1, 图.取(i - 1, 0));
    }
}

void 矩阵应用类::左下角插入黑点(字节矩阵类& 矩阵) const {
    const int 高 = 矩阵.取高度();
    if (矩阵.取格值(8, 高 - 8) == 0) 报告异常(类名_, "左下角插入黑点", "空值");
    矩阵.置格值(8, 高 - 8, 1);
}

void 矩阵应用类::插入方位调整标识组(int 版本号, 字节矩阵类& 矩阵) const {
    if (版本号 < 2) return;
    const std::span<const int> 中心 = 表_->方位调整坐标表.行(版本号 - 1);
    for (const int y : 中心) {
        for (const int x : 中心) {
            // Centres on a finder pattern are already written and are skipped.
            if (x != -1 && y != -1 && 是否空值(矩阵.取格值(x, y))) 插入方位调整标识(x - 2, y - 2, 矩阵);
        }
    }
}

void 矩阵应用类::插入方位调整标识(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->方位调整图;
    if (图.行数 != 5 || 图.列数 != 5) 报告异常(类名_, "插入方位调整标识", "定位探测图矩阵维度不正确");
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (!是否空值(矩阵.取格值(x0 + x, y0 + y))) 报告异常(类名_, "插入方位调整标识", "值为空");
            矩阵.置格值(x0 + x, y0 + y, 图.取(y, x));
        }
    }
}

void 矩阵应用类::插入定位基线(字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    for (int i = 8; i <= 宽 - 9; ++i) {
        const int 位 = (i + 1) % 2;  // dark at even positions
        // Modules an alignment pattern already wrote keep their value.
        const int 横 = 矩阵.取格值(i, 6);
        if (!是否有效值(横)) 报告异常(类名_, "插入定位基线", "无效值");
        if (是否空值(横)) 矩阵.置格值(i, 6, 位);
        const int 竖 = 矩阵.取格值(6, i);
        if (!是否有效值(竖)) 报告异常(类名_, "插入定位基线", "无效值");
        if (是否空值(竖)) 矩阵.置格值(6, i, 位);
    }
}

int 矩阵应用类::取最高位(int 值) const {
    int 位数 = 0;
    while (值 != 0) {
        值 = 无符号右移(值, 1);
        ++位数;
    }
    return 位数;
}

int 矩阵应用类::计算BCH码(int 值, int 生成多项式) const {
    // Unsigned 32-bit arithmetic: bits shifted beyond bit 31 are lost.
    return static_cast<int>(BCH余数(static_cast<std::uint32_t>(值), static_cast<std::uint32_t>(生成多项式)));
}

void 矩阵应用类::标记类型信息位(const 容错级别类& 级别, int 掩图, 位向量类& 位) const {
    if (!二维码类{}.掩图是否有效(掩图)) 报告异常(类名_, "标记类型信息位", "掩图无效");
    const int t = (级别.取格式位() << 3) | 掩图;  // level bits, then the three mask bits
    位.追加多位(t, 5);
    位.追加多位(计算BCH码(t, 类型信息生成多项式), 10);
    位向量类 掩码向量;
    掩码向量.追加多位(类型信息掩码, 15);
    位向量子类 异或器;
    异或器.置目标(位);
    位 = 异或器.异或(掩码向量);
    if (位.取位数() != 15) 报告异常(类名_, "标记类型信息位", "位向量长度不对。");
}

int 矩阵应用类::类型信息字(const 容错级别类& 级别, int 掩图) const {
    const int 格式位 = 级别.取格式位();
    if (二维码类::掩图是否有效(掩图) && 格式位 >= 0 && 格式位 < 4)
        return 类型信息字表[static_cast<std::size_t>(格式位)][static_cast<std::size_t>(掩图)];
    位向量类 位;
    标记类型信息位(级别, 掩图, 位);
    int 字 = 0;
    for (int k = 0; k < 15; ++k) 字 = (字 << 1) | 位.取位值(k);  // most significant first
    return 字;
}

void 矩阵应用类::插入类型信息(const 容错级别类& 级别, int 掩图, 字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    const int 高 = 矩阵.取高度();
    位向量类 位;
    标记类型信息位(级别, 掩图, 位);
    const int n = 位.取位数();
    for (int i = 0; i < n; ++i) {
        const int 位值 = 位.取位值(n - 1 - i);  // least significant first
        for (const 坐标& 处 : 类型信息位置(表_->类型信息坐标表, i, 宽, 高)) 矩阵.置格值(处.x, 处.y, 位值);
    }
}

void 矩阵应用类::标记版本信息位(int 版本号, 位向量类& 位) const {
    位.追加多位(版本号, 6);
    位.追加多位(计算BCH码(版本号, 版本信息生成多项式), 12);
    if (位.取位数() != 18) 报告异常(类名_, "标记版本信息位", "版本信息不为18位");
}

void 矩阵应用类::插入版本信息(int 版本号, 字节矩阵类& 矩阵) const {
    if (版本号 < 7) return;
    const int 高 = 矩阵.取高度();
    位向量类 位;
    标记版本信息位(版本号, 位);
    for (int n = 0; n < 18; ++n) {
        const int 位值 = 位.取位值(17 - n);  // least significant first
        for (const 坐标& 处 : 版本信息位置(n, 高)) 矩阵.置格值(处.x, 处.y, 位值);
    }
}

void 矩阵应用类::插入数据信息位(const 位向量类& 数据位, int 掩图, 字节矩阵类& 矩阵) const {
    const 掩码周期表类型& 周期 = 掩码周期表();
    bool 掩图已验证 = false;  // the helper checks the mask at the first data module
    const int 位数 = 数据位.取位数();
    int 索引 = 0;
    之字形遍历(
        矩阵.取宽度(), 矩阵.取高度(), [&](int c, int y) { return 是否空值(矩阵.取格值(c, y)); },
        [&](int c, int y) {
            int 位 = 0;
            if (索引 < 位数) 位 = 数据位.取位值(索引++);
            if (掩图 != -1) {
                bool 反转;
                if (掩图已验证) {
                    反转 = (周期[y % 12][c % 6] >> 掩图) & 1;
                } else {
                    反转 = 数据掩码位(掩图, c, y);
                    掩图已验证 = true;
                }
                位 ^= 反转 ? 1 : 0;
            }
            矩阵.置格值(c, y, 位);
        });
    if (索引 != 位数) 报告数据未填满(类名_, 索引, 位数);
}

}  // namespace lumetta::qr
