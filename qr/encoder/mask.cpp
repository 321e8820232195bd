#include "qr/encoder/mask.h"

#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <type_traits>

#if defined(__x86_64__)
// The C library's survey, made at start-up anyway; its header is C that clang's C++ does
// not take (it spells bool _Bool), so clang builds ask the processor themselves.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#define LUMETTA_CPU_SURVEY 1
#include <sys/platform/x86.h>
#else
#include <cpuid.h>
#endif
#endif

#include "qr/core/error.h"

namespace lumetta::qr {
namespace {

// ---------------------------------------------------------------------------------------
// Literal scans over the byte grid. They define the rules for any cell values; the packed
// scans below give the same results for the 0/1 matrices that the encoder scores.

struct 网格视图 {
    const std::uint8_t* 格;
    int 步长;  // cells per stored row
    int 宽;
    int 高;
    int operator()(int x, int y) const { return 格[static_cast<std::size_t>(y) * 步长 + x]; }
};

网格视图 视图(const 字节矩阵类& 矩阵) {
    const 字节网格& 网格 = 矩阵.数组();
    const int 宽 = 矩阵.取宽度();
    const int 高 = 矩阵.取高度();
    if (宽 > 网格.列数 || 高 > 网格.行数) throw std::out_of_range("掩码辅助类: 矩阵尺寸大于其数组");
    return {网格.格.data(), 网格.列数, 宽 < 0 ? 0 : 宽, 高 < 0 ? 0 : 高};
}

int 逐格规则1(const 网格视图& g, bool 水平) {
    int 惩罚 = 0;
    int 计数 = 0;
    int 前值 = -1;
    const int 线数 = 水平 ? g.高 : g.宽;
    const int 线长 = 水平 ? g.宽 : g.高;
    for (int i = 0; i < 线数; ++i) {
        for (int j = 0; j < 线长; ++j) {
            const int 值 = 水平 ? g(j, i) : g(i, j);
            if (值 == 前值) {
                ++计数;
                if (计数 == 5) {
                    惩罚 += 3;
                } else if (计数 > 5) {
                    惩罚 += 1;
                }
            } else {
                计数 = 1;
                前值 = 值;
            }
        }
        计数 = 0;
    }
    return 惩罚;
}

int 逐格规则2(const 网格视图& g) {
    int 惩罚 = 0;
    for (int y = 0; y + 1 < g.高; ++y) {
        for (int x = 0; x + 1 < g.宽; ++x) {
            const int v = g(x, y);
            if (v == g(x + 1, y) && v == g(x, y + 1) && v == g(x + 1, y + 1)) 惩罚 += 3;
        }
    }
    return 惩罚;
}

int 逐格规则3(const 网格视图& g) {
    static constexpr int 图样[7] = {1, 0, 1, 1, 1, 0, 1};
    // 取(i) reads the i-th module along the line through (x, y).
    auto 测试 = [](auto 取, int 位置, int 长度) {
        if (位置 + 6 >= 长度) return false;
        for (int k = 0; k < 7; ++k) {
            if (取(位置 + k) != 图样[k]) return false;
        }
        auto 全暗 = [&](int 起, int 止) {
            for (int k = 起; k <= 止; ++k) {
                if (取(k) != 0) return false;
            }
            return true;
        };
        return (位置 + 10 < 长度 && 全暗(位置 + 7, 位置 + 10)) || (位置 - 4 >= 0 && 全暗(位置 - 4, 位置 - 1));
    };
    int 惩罚 = 0;
    for (int y = 0; y < g.高; ++y) {
        for (int x = 0; x < g.宽; ++x) {
            if (测试([&](int i) { return g(i, y); }, x, g.宽)) 惩罚 += 40;
            if (测试([&](int i) { return g(x, i); }, y, g.高)) 惩罚 += 40;
        }
    }
    return 惩罚;
}

// 10 points per full 5 percentage points away from 50 %. The share is a single-precision
// quotient, so 250 of 625 gives 0.4000000059..., d = -9.99999... truncates to -9 and
// scores 10, not 20.
int 规则4得分(long long 暗, long long 总) {
    if (总 <= 0) return 0;  // an empty matrix has no share to score
    const float 比例 = static_cast<float>(暗) / static_cast<float>(总);
    const double d = static_cast<double>(比例) * 100.0 - 50.0;
    const int 偏离 = static_cast<int>(d);
    return (std::abs(偏离) / 5) * 10;
}

// ---------------------------------------------------------------------------------------
// Packed scans: each row becomes three 64-bit words (bit x = module x, so widths up to
// 192), and the rules turn into shifts, ANDs and popcounts. Vertical rules combine whole
// rows word by word, so no transposition is needed.

constexpr int 最大边长 = 打包最大边长;

template <int W>
inline 位行<W> 逐字(位行<W> a, 位行<W> b, auto 运算) {
    位行<W> r;
    for (int i = 0; i < W; ++i) r.字[i] = 运算(a.字[i], b.字[i]);
    return r;
}
template <int W>
inline 位行<W> operator&(位行<W> a, 位行<W> b) {
    return 逐字(a, b, [](std::uint64_t u, std::uint64_t v) { return u & v; });
}
template <int W>
inline 位行<W> operator|(位行<W> a, 位行<W> b) {
    return 逐字(a, b, [](std::uint64_t u, std::uint64_t v) { return u | v; });
}
template <int W>
inline 位行<W> operator^(位行<W> a, 位行<W> b) {
    return 逐字(a, b, [](std::uint64_t u, std::uint64_t v) { return u ^ v; });
}
template <int W>
inline 位行<W> operator~(位行<W> a) {
    for (int i = 0; i < W; ++i) a.字[i] = ~a.字[i];
    return a;
}

// Bit x of the result is bit x + k of a (0 < k < 64): looks k modules to the right.
template <int W>
inline 位行<W> 右移(位行<W> a, int k) {
    位行<W> r;
    for (int i = 0; i < W; ++i) r.字[i] = (a.字[i] >> k) | (i + 1 < W ? a.字[i + 1] << (64 - k) : 0);
    return r;
}
// Bit x of the result is bit x - k of a (0 < k < 64): looks k modules to the left.
template <int W>
inline 位行<W> 左移(位行<W> a, int k) {
    位行<W> r;
    for (int i = 0; i < W; ++i) r.字[i] = (a.字[i] << k) | (i > 0 ? a.字[i - 1] >> (64 - k) : 0);
    return r;
}

// The penalty scans are compiled twice (see 打包惩罚总分): with the popcnt instruction
// where the processor has it, and for baseline x86-64, where this is a library call.
[[gnu::always_inline]] inline int 字位计数(std::uint64_t x) { return __builtin_popcountll(x); }

template <int W>
[[gnu::always_inline]] inline int 位计数(位行<W> a) {
    int n = 0;
    for (int i = 0; i < W; ++i) n += 字位计数(a.字[i]);
    return n;
}

template <int W>
inline bool 为零(位行<W> a) {
    std::uint64_t o = 0;
    for (int i = 0; i < W; ++i) o |= a.字[i];
    return o == 0;
}

// Bits 0 .. n - 1 set.
template <int W>
位行<W> 低位(int n) {
    位行<W> r{};
    for (int i = 0; i < W && n > 0; ++i, n -= 64) r.字[i] = n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    return r;
}

// Packs the matrix; false when it holds a value other than 0 and 1, which the literal
// scans then handle. The caller has checked that the width fits W words.
template <int W>
bool 打包(const 网格视图& g, 位平面<W>& p) {
    p.宽 = g.宽;
    p.高 = g.高;
    std::uint64_t 其他位 = 0;  // any bit above bit 0 of any cell
    for (int y = 0; y < g.高; ++y) {
        const std::uint8_t* 行 = g.格 + static_cast<std::size_t>(y) * g.步长;
        位行<W> r{};
        int x = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight 0/1 bytes to eight bits: the multiply gathers byte i's low bit into
            // bit 56 + i without carries.
            for (; x + 8 <= g.宽; x += 8) {
                std::uint64_t v;
                std::memcpy(&v, 行 + x, 8);
                其他位 |= v;
                r.字[x >> 6] |= ((v * 0x0102040810204080ULL) >> 56) << (x & 63);
            }
        }
        for (; x < g.宽; ++x) {
            其他位 |= 行[x];
            r.字[x >> 6] |= static_cast<std::uint64_t>(行[x] & 1) << (x & 63);
        }
        p.行[y] = r;
    }
    return (其他位 & 0xFEFEFEFEFEFEFEFEULL) == 0;
}

// A run of n >= 5 scores 3 + (n - 5): 3 at its fifth module and 1 at each further one.
// With f marking modules where five equal ones end and g where six do, that is
// 3 * |f| - 2 * |g|.
template <int W>
[[gnu::always_inline]] inline int 打包规则1水平(const 位平面<W>& p) {
    const 位行<W> 有效 = 低位<W>(p.宽 - 1);
    int 惩罚 = 0;
    for (int y = 0; y < p.高; ++y) {
        const 位行<W> r = p.行[y];
        const 位行<W> e = ~(r ^ 右移(r, 1)) & 有效;  // module x equals module x + 1
        const 位行<W> f = e & 右移(e, 1) & 右移(e, 2) & 右移(e, 3);
        const 位行<W> g = f & 右移(e, 4);
        惩罚 += 3 * 位计数(f) - 2 * 位计数(g);
    }
    return 惩罚;
}

template <int W>
[[gnu::always_inline]] inline int 打包规则1垂直(const 位平面<W>& p) {
    if (p.高 < 5) return 0;
    const 位行<W> 有效 = 低位<W>(p.宽);
    std::array<位行<W>, 最大边长> e;  // e[y]: module in row y equals the one below
    for (int y = 0; y + 1 < p.高; ++y) e[y] = ~(p.行[y] ^ p.行[y + 1]) & 有效;
    int 惩罚 = 0;
    for (int y = 0; y + 4 < p.高; ++y) {
        const 位行<W> f = e[y] & e[y + 1] & e[y + 2] & e[y + 3];
        惩罚 += 3 * 位计数(f);
        if (y + 5 < p.高) 惩罚 -= 2 * 位计数(f & e[y + 4]);
    }
    return 惩罚;
}

template <int W>
[[gnu::always_inline]] inline int 打包规则2(const 位平面<W>& p) {
    const 位行<W> 有效 = 低位<W>(p.宽 - 1);
    int 块数 = 0;
    for (int y = 0; y + 1 < p.高; ++y) {
        const 位行<W> r = p.行[y];
        const 位行<W> 竖等 = ~(r ^ p.行[y + 1]);
        const 位行<W> 横等 = ~(r ^ 右移(r, 1));
        块数 += 位计数(竖等 & 右移(竖等, 1) & 横等 & 有效);
    }
    return 3 * 块数;
}

template <int W>
[[gnu::always_inline]] inline int 打包规则3(const 位平面<W>& p) {
    const 位行<W> 有效 = 低位<W>(p.宽);
    std::array<位行<W>, 最大边长> 亮;  // light modules within the width
    for (int y = 0; y < p.高; ++y) 亮[y] = ~p.行[y] & 有效;
    int 次数 = 0;
    // Along rows: modules beyond the width read as neither dark nor light.
    for (int y = 0; y < p.高; ++y) {
        const 位行<W> r = p.行[y];
        const 位行<W> n = 亮[y];
        const 位行<W> 图样 = r & 右移(n, 1) & 右移(r, 2) & 右移(r, 3) & 右移(r, 4) & 右移(n, 5) & 右移(r, 6);
        if (为零(图样)) continue;
        const 位行<W> 后 = 右移(n, 7) & 右移(n, 8) & 右移(n, 9) & 右移(n, 10);
        const 位行<W> 前 = 左移(n, 1) & 左移(n, 2) & 左移(n, 3) & 左移(n, 4);
        次数 += 位计数(图样 & (后 | 前));
    }
    // Down columns: the same test on whole rows at once.
    const 位行<W> 无{};
    for (int y = 0; y + 6 < p.高; ++y) {
        const auto& R = p.行;
        const 位行<W> 图样 = R[y] & 亮[y + 1] & R[y + 2] & R[y + 3] & R[y + 4] & 亮[y + 5] & R[y + 6];
        if (为零(图样)) continue;
        const 位行<W> 后 = y + 10 < p.高 ? 亮[y + 7] & 亮[y + 8] & 亮[y + 9] & 亮[y + 10] : 无;
        const 位行<W> 前 = y >= 4 ? 亮[y - 1] & 亮[y - 2] & 亮[y - 3] & 亮[y - 4] : 无;
        次数 += 位计数(图样 & (后 | 前));
    }
    return 40 * 次数;
}

template <int W>
[[gnu::always_inline]] inline long long 打包暗模块数(const 位平面<W>& p) {
    long long 暗 = 0;
    for (int y = 0; y < p.高; ++y) 暗 += 位计数(p.行[y]);
    return 暗;
}

// Packs the grid with as few words per row as its width needs and hands the packed
// plane to f; returns std::nullopt when the grid cannot be packed (too large, or values
// other than 0 and 1), so the caller falls back to the literal scans.
template <typename F>
std::optional<int> 按字数打包(const 网格视图& g, F&& f) {
    if (g.宽 > 最大边长 || g.高 > 最大边长) return std::nullopt;
    auto 运行 = [&](auto& 平面) -> std::optional<int> {
        if (!打包(g, 平面)) return std::nullopt;
        return f(平面);
    };
    if (g.宽 <= 64) {
        位平面<1> p;
        return 运行(p);
    }
    if (g.宽 <= 128) {
        位平面<2> p;
        return 运行(p);
    }
    位平面<3> p;
    return 运行(p);
}

// The four rules in one pass over the rows, the same arithmetic as the rule scans above:
// row y's horizontal tests, and the vertical tests of the columns starting at row y.
template <int W>
[[gnu::always_inline]] inline int 打包总分(const 位平面<W>& p, int 上限 = INT_MAX) {
    const int 高 = p.高;
    const 位行<W> 有效 = 低位<W>(p.宽);
    const 位行<W> 有效1 = 低位<W>(p.宽 - 1);
    const auto& R = p.行;
    std::array<位行<W>, 最大边长> 亮;    // light modules within the width
    std::array<位行<W>, 最大边长> 竖等;  // 竖等[y]: module in row y equals the one below
    long long 暗 = 0;
    for (int y = 0; y < 高; ++y) {
        亮[y] = ~R[y] & 有效;
        暗 += 位计数(R[y]);
        if (y + 1 < 高) 竖等[y] = ~(R[y] ^ R[y + 1]) & 有效;
    }
    int 规则1 = 0;
    int 块数 = 0;
    int 次数 = 0;
    const 位行<W> 无{};
    for (int y = 0; y < 高; ++y) {
        const 位行<W> r = R[y];
        const 位行<W> n = 亮[y];
        // Rule 1 along the row: 3 where five equal modules end, -2 where six do.
        const 位行<W> 横等 = ~(r ^ 右移(r, 1)) & 有效1;
        const 位行<W> 两等 = 横等 & 右移(横等, 1);
        const 位行<W> f = 两等 & 右移(两等, 2);
        规则1 += 3 * 位计数(f) - 2 * 位计数(f & 右移(横等, 4));
        if (y + 1 < 高) 块数 += 位计数(竖等[y] & 右移(竖等[y], 1) & 横等);
        if (y + 4 < 高) {
            const 位行<W> fv = 竖等[y] & 竖等[y + 1] & 竖等[y + 2] & 竖等[y + 3];
            规则1 += 3 * 位计数(fv);
            if (y + 5 < 高) 规则1 -= 2 * 位计数(fv & 竖等[y + 4]);
        }
        const 位行<W> 图样 = r & 右移(n, 1) & 右移(r, 2) & 右移(r, 3) & 右移(r, 4) & 右移(n, 5) & 右移(r, 6);
        if (!为零(图样)) {
            const 位行<W> 后 = 右移(n, 7) & 右移(n, 8) & 右移(n, 9) & 右移(n, 10);
            const 位行<W> 前 = 左移(n, 1) & 左移(n, 2) & 左移(n, 3) & 左移(n, 4);
            次数 += 位计数(图样 & (后 | 前));
        }
        if (y + 6 < 高) {
            const 位行<W> 竖图样 = R[y] & 亮[y + 1] & R[y + 2] & R[y + 3] & R[y + 4] & 亮[y + 5] & R[y + 6];
            if (!为零(竖图样)) {
                const 位行<W> 后 = y + 10 < 高 ? 亮[y + 7] & 亮[y + 8] & 亮[y + 9] & 亮[y + 10] : 无;
                const 位行<W> 前 = y >= 4 ? 亮[y - 1] & 亮[y - 2] & 亮[y - 3] & 亮[y - 4] : 无;
                次数 += 位计数(竖图样 & (后 | 前));
            }
        }
        // Every row adds a non-negative amount (six equal modules end where five do, so
        // 3|f| - 2|g| >= 0): once the sum reaches the bound it cannot end below it.
        const int 部分 = 规则1 + 3 * 块数 + 40 * 次数;
        if (部分 >= 上限) return 部分;
    }
    return 规则1 + 3 * 块数 + 40 * 次数 + 规则4得分(暗, static_cast<long long>(p.宽) * 高);
}

// The same sums on a lane plane. Per word the tests are those of 打包总分; looking along
// a row is kept inside its lane by the repeated masks, and looking down a column reads
// the extended words, in which lane j of word k always holds row j * 每道行数 + k.
[[gnu::always_inline]] inline int 车道总分(const 车道平面& p, int 上限 = INT_MAX) {
    const int S = p.每道行数;
    constexpr int 前 = 车道前伸;
    const auto& R = p.字;
    const auto& V = p.有效;
    std::array<std::uint64_t, 车道扩展长度> 亮;
    for (int i = 0; i < S + 前 + 车道后伸; ++i) 亮[i] = ~R[i] & V[i];
    std::array<std::uint64_t, 车道最大字数 + 5> 竖等;  // row in word k equals the one below
    for (int k = 0; k < S + 5; ++k) 竖等[k] = ~(R[前 + k] ^ R[前 + k + 1]) & V[前 + k] & V[前 + k + 1];
    long long 暗 = 0;
    int 规则1 = 0;
    int 块数 = 0;
    int 次数 = 0;
    for (int k = 0; k < S; ++k) {
        const int i = 前 + k;
        const std::uint64_t r = R[i];
        const std::uint64_t n = 亮[i];
        暗 += 字位计数(r);
        const std::uint64_t 横等 = ~(r ^ (r >> 1)) & p.非末 & V[i];
        const std::uint64_t 两等 = 横等 & (横等 >> 1);
        const std::uint64_t f = 两等 & (两等 >> 2);
        规则1 += 3 * 字位计数(f) - 2 * 字位计数(f & (横等 >> 4));
        块数 += 字位计数(竖等[k] & (竖等[k] >> 1) & 横等);
        const std::uint64_t fv = 竖等[k] & 竖等[k + 1] & 竖等[k + 2] & 竖等[k + 3];
        规则1 += 3 * 字位计数(fv) - 2 * 字位计数(fv & 竖等[k + 4]);
        const std::uint64_t 图样 = r & (n >> 1) & (r >> 2) & (r >> 3) & (r >> 4) & (n >> 5) & (r >> 6) & p.起点;
        if (图样 != 0) {
            const std::uint64_t 后 = (n >> 7) & (n >> 8) & (n >> 9) & (n >> 10) & p.后四;
            const std::uint64_t 先 = (n << 1) & (n << 2) & (n << 3) & (n << 4) & p.前四;
            次数 += 字位计数(图样 & (后 | 先));
        }
        const std::uint64_t 竖图样 = r & 亮[i + 1] & R[i + 2] & R[i + 3] & R[i + 4] & 亮[i + 5] & R[i + 6];
        if (竖图样 != 0) {
            const std::uint64_t 后 = 亮[i + 7] & 亮[i + 8] & 亮[i + 9] & 亮[i + 10];
            const std::uint64_t 先 = 亮[i - 1] & 亮[i - 2] & 亮[i - 3] & 亮[i - 4];
            次数 += 字位计数(竖图样 & (后 | 先));
        }
        const int 部分 = 规则1 + 3 * 块数 + 40 * 次数;
        if (部分 >= 上限) return 部分;
    }
    return 规则1 + 3 * 块数 + 40 * 次数 + 规则4得分(暗, static_cast<long long>(p.宽) * p.高);
}

}  // namespace

// The scoring counts bits, and the popcnt instruction (beyond the baseline x86-64 the
// packages target) makes that several times faster: each entry is compiled twice and the
// first call on a thread asks which to use. Asked lazily rather than by a loader selector,
// so that a program start runs nothing for it.
namespace {

template <class 平面>
[[gnu::always_inline]] inline int 总分(const 平面& p, int 上限) {
    if constexpr (std::is_same_v<平面, 车道平面>)
        return 车道总分(p, 上限);
    else
        return 打包总分(p, 上限);
}

#if defined(__x86_64__)
thread_local int 有popcnt指令 = 0;  // 0 not yet asked, 1 yes, 2 no

bool 可用popcnt() {
    if (有popcnt指令 == 0) {
#if defined(LUMETTA_CPU_SURVEY)
        // No cpuid instruction of our own: in a virtual machine each one traps to the host.
        有popcnt指令 = CPU_FEATURE_ACTIVE(POPCNT) ? 1 : 2;
#else
        unsigned a = 0, b = 0, c = 0, d = 0;
        有popcnt指令 = __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_POPCNT) != 0 ? 1 : 2;
#endif
    }
    return 有popcnt指令 == 1;
}

template <class 平面>
[[gnu::target("popcnt")]] int 总分_popcnt(const 平面& p, int 上限) {
    return 总分(p, 上限);
}
#endif

template <class 平面>
int 按处理器计分(const 平面& p, int 上限) {
#if defined(__x86_64__)
    if (可用popcnt()) return 总分_popcnt(p, 上限);
#endif
    return 总分(p, 上限);
}

}  // namespace

int 打包惩罚总分(const 位平面<1>& p, int 上限) { return 按处理器计分(p, 上限); }
int 打包惩罚总分(const 位平面<2>& p, int 上限) { return 按处理器计分(p, 上限); }
int 打包惩罚总分(const 位平面<3>& p, int 上限) { return 按处理器计分(p, 上限); }
int 打包惩罚总分(const 车道平面& p, int 上限) { return 按处理器计分(p, 上限); }

bool 掩码辅助类::取数据掩码位(int 掩图, int x, int y) const { return 数据掩码位(掩图, x, y); }

int 掩码辅助类::惩罚规则1(const 字节矩阵类& 矩阵) const {
    return 惩罚规则1单向(矩阵, true) + 惩罚规则1单向(矩阵, false);
}

int 掩码辅助类::惩罚规则1单向(const 字节矩阵类& 矩阵, bool 水平) const {
    const 网格视图 g = 视图(矩阵);
    const auto r = 按字数打包(g, [&](const auto& p) { return 水平 ? 打包规则1水平(p) : 打包规则1垂直(p); });
    return r ? *r : 逐格规则1(g, 水平);
}

int 掩码辅助类::惩罚规则2(const 字节矩阵类& 矩阵) const {
    const 网格视图 g = 视图(矩阵);
    const auto r = 按字数打包(g, [](const auto& p) { return 打包规则2(p); });
    return r ? *r : 逐格规则2(g);
}

int 掩码辅助类::惩罚规则3(const 字节矩阵类& 矩阵) const {
    const 网格视图 g = 视图(矩阵);
    const auto r = 按字数打包(g, [](const auto& p) { return 打包规则3(p); });
    return r ? *r : 逐格规则3(g);
}

int 掩码辅助类::惩罚规则4(const 字节矩阵类& 矩阵) const {
    const 网格视图 g = 视图(矩阵);
    long long 暗 = 0;
    for (int y = 0; y < g.高; ++y) {
        const std::uint8_t* 行 = g.格 + static_cast<std::size_t>(y) * g.步长;
        int 行暗 = 0;
        for (int x = 0; x < g.宽; ++x) 行暗 += 行[x] == 1;
        暗 += 行暗;
    }
    return 规则4得分(暗, static_cast<long long>(g.宽) * g.高);
}

int 掩码辅助类::惩罚总分(const 字节矩阵类& 矩阵) const {
    const 网格视图 g = 视图(矩阵);
    if (可用车道(g.宽, g.高)) {
        位平面<1> 平面;
        if (打包(g, 平面)) {
            车道平面 车道;
            置车道布局(车道, g.宽, g.高);
            装入车道(平面, 车道);
            return 打包惩罚总分(车道);
        }
    }
    const auto r = 按字数打包(g, [](const auto& p) { return 打包总分(p); });
    if (r) return *r;
    return 逐格规则1(g, true) + 逐格规则1(g, false) + 逐格规则2(g) + 逐格规则3(g) + 惩罚规则4(矩阵);
}

}  // namespace lumetta::qr
