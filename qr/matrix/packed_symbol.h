// A symbol's modules packed 64 to a word, so the eight masks can be applied and scored
// with word operations: the matrix builder lays the symbol once without its mask, each
// mask is then one XOR per word plus the 30 type information modules.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qr/core/byte_matrix.h"

namespace lumetta::qr {

// Widest packed row: three words, enough for version 40 (177 modules).
inline constexpr int 打包最大边长 = 192;

// One packed row of W words: bit x % 64 of word x / 64 is module x (1 dark).
template <int W>
struct 位行 {
    std::uint64_t 字[W];
};

// A packed square matrix of 宽 rows; bits at or beyond the width are 0.
template <int W>
struct 位平面 {
    int 宽 = 0;
    int 高 = 0;
    std::array<位行<W>, 打包最大边长> 行;
};

// One symbol laid without its data mask, rows of as many words as its width needs.
struct 打包符号 {
    struct 位置 {
        std::uint8_t x, y;
    };
    int 宽 = 0;
    // Words a row needs: 1 up to 64 modules (version 11), 2 up to 128, 3 above.
    int 字数 = 0;
    // Row y at [字数 * y, 字数 * (y + 1)), 字数 * 宽 words: function patterns, version
    // information and the unmasked data; the type information modules are 0.
    std::vector<std::uint64_t> 行;
    // Per mask, rows laid out as 行: the data modules that mask inverts. Shared per version.
    std::array<const std::uint64_t*, 8> 掩码行{};
    // The two places of type information bit i (0 = least significant) at [2i], [2i + 1].
    const std::array<位置, 30>* 类型信息位置 = nullptr;
};

// The symbol under mask 掩图 (0..7) with its 15-bit type information word, into p.
template <int W>
inline void 施加掩码(const 打包符号& s, int 类型信息字, int 掩图, 位平面<W>& p) {
    p.宽 = s.宽;
    p.高 = s.宽;
    const std::uint64_t* 行 = s.行.data();
    const std::uint64_t* 掩码 = s.掩码行[static_cast<std::size_t>(掩图)];
    const int 字数 = s.字数;  // at least W
    for (int y = 0; y < s.宽; ++y) {
        for (int i = 0; i < W; ++i) p.行[y].字[i] = 行[字数 * y + i] ^ 掩码[字数 * y + i];
    }
    // Only the dark bits of the type information need writing: their modules are 0.
    const auto& 位置表 = *s.类型信息位置;
    for (auto 余 = static_cast<unsigned>(类型信息字) & 0x7FFFu; 余 != 0; 余 &= 余 - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(余));
        for (const 打包符号::位置 处 : {位置表[2 * i], 位置表[2 * i + 1]})
            p.行[处.y].字[处.x >> 6] |= std::uint64_t{1} << (处.x & 63);
    }
}

// Narrow planes (up to 32 modules wide, 64 high) with several rows side by side in one
// word: row y sits in word y % 每道行数 at bit (y / 每道行数) * 宽 + x. A version 1 symbol
// is then seven words of three rows, and a scan does a third of the word operations.
inline constexpr int 车道最大宽 = 32;
inline constexpr int 车道最大高 = 64;
inline constexpr int 车道最大字数 = 32;  // 64 rows at two a word
// Words a scan may look at before the first (4 rows up) and after the last (11 down).
inline constexpr int 车道前伸 = 4;
inline constexpr int 车道后伸 = 11;
inline constexpr int 车道扩展长度 = 车道最大字数 + 车道前伸 + 车道后伸;

struct 车道平面 {
    int 宽 = 0;
    int 高 = 0;
    int 每道行数 = 0;  // the number of words
    // Per row y: its word and the bit where its module 0 sits.
    std::array<std::uint8_t, 车道最大高> 字号{};
    std::array<std::uint8_t, 车道最大高> 位移{};
    // Bit patterns repeated in every lane: all modules, all but the last, modules x with
    // x + 6 < 宽, with x + 10 < 宽, and with x >= 4.
    std::uint64_t 全 = 0, 非末 = 0, 起点 = 0, 后四 = 0, 前四 = 0;
    // Words k from -车道前伸 (index 0) to 每道行数 + 车道后伸 - 1, extended as 车道扩展
    // does: the modules of real rows, and the plane's modules (1 dark).
    std::array<std::uint64_t, 车道扩展长度> 有效{};
    std::array<std::uint64_t, 车道扩展长度> 字{};
};

inline bool 可用车道(int 宽, int 高) { return 宽 >= 1 && 宽 <= 车道最大宽 && 高 >= 1 && 高 <= 车道最大高; }

// Word k of a plane's words extended beyond both ends (k from -车道前伸): word k - q *
// 每道行数 with its lanes moved down by q, so lane j of word k always holds row j *
// 每道行数 + k; what moves in from outside the word is 0. Shifts commute with XOR, so
// extending a masked plane is XORing the extended plane and mask.
inline void 车道扩展(const 车道平面& p, const std::uint64_t* 字, std::uint64_t* 扩展) {
    const int S = p.每道行数;
    int r = 0;
    int 移 = 0;
    for (int k = 0; k < S + 车道后伸; ++k) {
        扩展[车道前伸 + k] = 移 < 64 ? 字[r] >> 移 : 0;
        if (++r == S) {
            r = 0;
            移 += p.宽;
        }
    }
    r = S - 1;
    移 = p.宽;
    for (int k = -1; k >= -车道前伸; --k) {
        扩展[车道前伸 + k] = 移 < 64 ? 字[r] << 移 : 0;
        if (r-- == 0) {
            r = S - 1;
            移 += p.宽;
        }
    }
}

// Sets the plane's layout for a 宽 x 高 matrix (可用车道 must hold); the words are left
// for the caller to fill.
inline void 置车道布局(车道平面& p, int 宽, int 高) {
    p.宽 = 宽;
    p.高 = 高;
    const int 车道数 = 64 / 宽;
    p.每道行数 = (高 + 车道数 - 1) / 车道数;
    for (int y = 0; y < 高; ++y) {
        p.字号[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(y % p.每道行数);
        p.位移[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(y / p.每道行数 * 宽);
    }
    // Modules 起..止 - 1 of every lane.
    auto 各道 = [&](int 起, int 止) {
        std::uint64_t m = 0;
        for (int x = 起; x < 止; ++x) {
            for (int j = 0; j < 车道数; ++j) m |= std::uint64_t{1} << (j * 宽 + x);
        }
        return m;
    };
    p.全 = 各道(0, 宽);
    p.非末 = 各道(0, 宽 - 1);
    p.起点 = 各道(0, 宽 - 6);
    p.后四 = 各道(0, 宽 - 10);
    p.前四 = 各道(4, 宽);
    std::array<std::uint64_t, 车道最大字数> 行有效{};
    const std::uint64_t 一行 = 宽 == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << 宽) - 1;
    for (int y = 0; y < 高; ++y)
        行有效[p.字号[static_cast<std::size_t>(y)]] |= 一行 << p.位移[static_cast<std::size_t>(y)];
    车道扩展(p, 行有效.data(), p.有效.data());
}

// The rows of a one-word plane into the lanes (same size, 可用车道, layout set).
inline void 装入车道(const 位平面<1>& 源, 车道平面& p) {
    std::array<std::uint64_t, 车道最大字数> 字{};
    for (int y = 0; y < 源.高; ++y) {
        const auto i = static_cast<std::size_t>(y);
        字[p.字号[i]] |= 源.行[i].字[0] << p.位移[i];
    }
    车道扩展(p, 字.data(), p.字.data());
}

// A packed symbol's rows (字数 words a row, the first holding a narrow row whole) into the
// lanes of words 字.
inline void 行装入车道(const 车道平面& p, const std::uint64_t* 行, int 字数, std::uint64_t* 字) {
    for (int k = 0; k < p.每道行数; ++k) 字[k] = 0;
    for (int y = 0; y < p.高; ++y) {
        const auto i = static_cast<std::size_t>(y);
        字[p.字号[i]] |= 行[字数 * y] << p.位移[i];
    }
}

// The dark type information modules into the lanes of words 字.
inline void 类型信息入车道(const 打包符号& s, int 类型信息字, const 车道平面& p, std::uint64_t* 字) {
    const auto& 位置表 = *s.类型信息位置;
    for (auto 余 = static_cast<unsigned>(类型信息字) & 0x7FFFu; 余 != 0; 余 &= 余 - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(余));
        for (const 打包符号::位置 处 : {位置表[2 * i], 位置表[2 * i + 1]})
            字[p.字号[处.y]] |= std::uint64_t{1} << (p.位移[处.y] + 处.x);
    }
}

// 施加掩码 for a narrow symbol whose lane layout is set.
inline void 施加掩码(const 打包符号& s, int 类型信息字, int 掩图, 车道平面& p) {
    std::array<std::uint64_t, 车道最大字数> 字{};
    std::array<std::uint64_t, 车道最大字数> 掩码{};
    行装入车道(p, s.行.data(), s.字数, 字.data());
    行装入车道(p, s.掩码行[static_cast<std::size_t>(掩图)], s.字数, 掩码.data());
    for (int k = 0; k < p.每道行数; ++k) 字[static_cast<std::size_t>(k)] ^= 掩码[static_cast<std::size_t>(k)];
    类型信息入车道(s, 类型信息字, p, 字.data());
    车道扩展(p, 字.data(), p.字.data());
}

// Byte i of 八格[b] is bit i of b: eight packed modules become eight 0/1 cells.
inline constexpr std::array<std::uint64_t, 256> 八格 = [] {
    std::array<std::uint64_t, 256> 表{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 8; ++i)
            表[static_cast<std::size_t>(b)] |= static_cast<std::uint64_t>((b >> i) & 1) << (8 * i);
    }
    return 表;
}();

// Writes the plane into a matrix of its size as 0/1 cells.
template <int W>
void 展开到矩阵(const 位平面<W>& p, 字节矩阵类& 矩阵) {
    static_assert(std::endian::native == std::endian::little);
    if (矩阵.取宽度() != p.宽 || 矩阵.取高度() != p.高 || 矩阵.数组().列数 != p.宽) 矩阵.置尺寸(p.宽, p.高);
    std::uint8_t* 格 = 矩阵.数据();
    for (int y = 0; y < p.高; ++y) {
        std::uint8_t* 目标 = 格 + static_cast<std::size_t>(y) * p.宽;
        int x = 0;
        if (y + 1 < p.高 && p.宽 >= 8) {
            // Whole groups of eight, the last one running on into the next row, which is
            // written after it.
            for (; x < p.宽; x += 8) {
                const auto b = static_cast<std::size_t>((p.行[y].字[x >> 6] >> (x & 63)) & 0xFF);
                std::memcpy(目标 + x, &八格[b], 8);
            }
            continue;
        }
        for (; x + 8 <= p.宽; x += 8) {
            const auto b = static_cast<std::size_t>((p.行[y].字[x >> 6] >> (x & 63)) & 0xFF);
            std::memcpy(目标 + x, &八格[b], 8);
        }
        if (x < p.宽) {  // the last 1..7 modules
            std::uint64_t 尾 = 八格[static_cast<std::size_t>((p.行[y].字[x >> 6] >> (x & 63)) & 0xFF)];
            for (; x < p.宽; ++x, 尾 >>= 8) 目标[x] = static_cast<std::uint8_t>(尾);
        }
    }
}

}  // namespace lumetta::qr
