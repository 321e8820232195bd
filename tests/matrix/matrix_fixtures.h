// Fixtures for the matrix builder and mask rule tests: matrices from text, fault checks,
// the published format and version information tables, and a cell-by-cell reference
// symbol builder and penalty scorer written from the standard's description.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "qr/core/byte_matrix.h"
#include "qr/core/error.h"
#include "qr/model/level_mode.h"
#include "support/fault_table.h"
#include "support/mask_conditions.h"

namespace lumetta::test {

using qr::字节矩阵类;

// One row per string: '1' dark, '0' light, '.' empty (255).
inline 字节矩阵类 矩阵自文本(const std::vector<std::string>& 行) {
    字节矩阵类 m;
    m.置尺寸(static_cast<int>(行.at(0).size()), static_cast<int>(行.size()));
    for (int y = 0; y < static_cast<int>(行.size()); ++y) {
        for (int x = 0; x < static_cast<int>(行[y].size()); ++x) {
            const char c = 行[y][x];
            m.置格值(x, y, c == '1' ? 1 : c == '0' ? 0 : 255);
        }
    }
    return m;
}

inline std::vector<std::string> 矩阵到文本(const 字节矩阵类& m) {
    std::vector<std::string> 行;
    for (int y = 0; y < m.取高度(); ++y) {
        std::string r;
        for (int x = 0; x < m.取宽度(); ++x) {
            const int v = m.取格值(x, y);
            r += v == 1 ? '1' : v == 0 ? '0' : v == 255 ? '.' : '?';
        }
        行.push_back(r);
    }
    return 行;
}

using qr::测试::期望模块异常;

// Levels as the module defines them: ordinal, format bits, letter.
inline std::vector<qr::容错级别类> 四个级别() {
    return {qr::容错级别类(1, 1, "L"), qr::容错级别类(2, 0, "M"), qr::容错级别类(3, 3, "Q"), qr::容错级别类(4, 2, "H")};
}

// ISO/IEC 18004 Annex C: format information bit sequences after masking, most
// significant bit first, indexed [level L, M, Q, H][mask 0..7].
inline const char* const 格式信息表[4][8] = {
    {"111011111000100", "111001011110011", "111110110101010", "111100010011101", "110011000101111", "110001100011000",
     "110110001000001", "110100101110110"},
    {"101010000010010", "101000100100101", "101111001111100", "101101101001011", "100010111111001", "100000011001110",
     "100111110010111", "100101010100000"},
    {"011010101011111", "011000001101000", "011111100110001", "011101000000110", "010010010110100", "010000110000011",
     "010111011011010", "010101111101101"},
    {"001011010001001", "001001110111110", "001110011100111", "001100111010000", "000011101100010", "000001001010101",
     "000110100001100", "000100000111011"},
};

// ISO/IEC 18004 Annex D: version information bit sequences, versions 7..40.
inline const char* const 版本信息表[34] = {
    "000111110010010100", "001000010110111100", "001001101010011001", "001010010011010011",  // 7-10
    "001011101111110110", "001100011101100010", "001101100001000111", "001110011000001101",  // 11-14
    "001111100100101000", "010000101101111000", "010001010001011101", "010010101000010111",  // 15-18
    "010011010100110010", "010100100110100110", "010101011010000011", "010110100011001001",  // 19-22
    "010111011111101100", "011000111011000100", "011001000111100001", "011010111110101011",  // 23-26
    "011011000010001110", "011100110000011010", "011101001100111111", "011110110101110101",  // 27-30
    "011111001001010000", "100000100111010101", "100001011011110000", "100010100010111010",  // 31-34
    "100011011110011111", "100100101100001011", "100101010000101110", "100110101001100100",  // 35-38
    "100111010101000001", "101000110001101001",                                              // 39-40
};

// ISO/IEC 18004: total codewords per version and remainder bits; the symbol holds
// 8 * codewords + remainder data modules.
inline const int 总码字数表[40] = {26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,  581,
                                   655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828, 1921,
                                   2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};
inline const int 剩余位表[40] = {0, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3,
                                 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0};

// Alignment centres from the spacing rule: first 6, last side - 7, the rest evenly
// spaced by an even step (26 for version 32).
inline std::vector<int> 推算方位调整中心(int 版本号) {
    if (版本号 < 2) return {};
    const int 边长 = 17 + 4 * 版本号;
    const int 个数 = 版本号 / 7 + 2;
    const int 步长 = 版本号 == 32 ? 26 : (版本号 * 4 + 个数 * 2 + 1) / (个数 * 2 - 2) * 2;
    std::vector<int> 中心(个数);
    中心[0] = 6;
    for (int i = 个数 - 1, pos = 边长 - 7; i >= 1; --i, pos -= 步长) 中心[i] = pos;
    return 中心;
}

// A whole symbol, module by module. 级别序 is 0..3 for L, M, Q, H.
inline std::vector<std::vector<int>> 参考符号(int 版本号, int 级别序, int 掩图, const std::vector<int>& 数据) {
    const int w = 17 + 4 * 版本号;
    std::vector<std::vector<int>> g(w, std::vector<int>(w, 255));  // g[y][x]
    auto 置 = [&](int x, int y, int v) { g.at(y).at(x) = v; };
    // Finder patterns: dark except the ring at distance 2 from the centre.
    for (auto [fx, fy] : {std::pair{0, 0}, std::pair{w - 7, 0}, std::pair{0, w - 7}}) {
        for (int dy = 0; dy < 7; ++dy) {
            for (int dx = 0; dx < 7; ++dx) 置(fx + dx, fy + dy, std::max(std::abs(dx - 3), std::abs(dy - 3)) != 2);
        }
    }
    // Separators: the light L around each finder.
    for (int i = 0; i < 8; ++i) {
        置(i, 7, 0), 置(7, i, 0);
        置(w - 1 - i, 7, 0), 置(w - 8, i, 0);
        置(i, w - 8, 0), 置(7, w - 1 - i, 0);
    }
    // Alignment patterns, except where they would overlap a finder.
    const std::vector<int> c = 推算方位调整中心(版本号);
    for (int cy : c) {
        for (int cx : c) {
            if ((cx == 6 && cy == 6) || (cx == 6 && cy == w - 7) || (cx == w - 7 && cy == 6)) continue;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) 置(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
            }
        }
    }
    // Timing patterns: dark at even positions.
    for (int i = 8; i < w - 8; ++i) {
        置(i, 6, i % 2 == 0);
        置(6, i, i % 2 == 0);
    }
    置(8, w - 8, 1);  // dark module
    // Format information, bit 0 the least significant.
    const std::string 格式 = 格式信息表[级别序][掩图];
    for (int i = 0; i < 15; ++i) {
        const int b = 格式[14 - i] - '0';
        if (i < 6)
            置(8, i, b);
        else if (i < 8)
            置(8, i + 1, b);
        else if (i == 8)
            置(7, 8, b);
        else
            置(14 - i, 8, b);
        if (i < 8)
            置(w - 1 - i, 8, b);
        else
            置(8, w - 15 + i, b);
    }
    // Version information: bit k at (k / 3, w - 11 + k % 3) and transposed.
    if (版本号 >= 7) {
        const std::string 版本 = 版本信息表[版本号 - 7];
        for (int k = 0; k < 18; ++k) {
            const int b = 版本[17 - k] - '0';
            置(k / 3, w - 11 + k % 3, b);
            置(w - 11 + k % 3, k / 3, b);
        }
    }
    // Data: two-column strips from the right, alternately upwards and downwards.
    std::size_t k = 0;
    bool 向上 = true;
    for (int right = w - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        for (int n = 0; n < w; ++n) {
            const int y = 向上 ? w - 1 - n : n;
            for (int x : {right, right - 1}) {
                if (g[y][x] != 255) continue;
                const int b = k < 数据.size() ? 数据[k] : 0;
                ++k;
                g[y][x] = b ^ (标准掩码条件(掩图, y, x) ? 1 : 0);
            }
        }
        向上 = !向上;
    }
    return g;
}

// The four penalty rules, module by module, on g[y][x].
struct 参考惩罚 {
    int 规则1横 = 0, 规则1竖 = 0, 规则2 = 0, 规则3 = 0, 规则4 = 0;
    int 总分() const { return 规则1横 + 规则1竖 + 规则2 + 规则3 + 规则4; }
};

inline 参考惩罚 计算参考惩罚(const std::vector<std::vector<int>>& g) {
    参考惩罚 r;
    const int h = static_cast<int>(g.size());
    const int w = h == 0 ? 0 : static_cast<int>(g[0].size());
    auto at = [&](int x, int y) { return g[y][x]; };
    // Rule 1: every run of n >= 5 scores n - 2.
    auto 行程 = [](const std::vector<int>& 线) {
        int s = 0;
        for (std::size_t i = 0; i < 线.size();) {
            std::size_t j = i;
            while (j < 线.size() && 线[j] == 线[i]) ++j;
            if (j - i >= 5) s += static_cast<int>(j - i) - 2;
            i = j;
        }
        return s;
    };
    for (int y = 0; y < h; ++y) r.规则1横 += 行程(g[y]);
    for (int x = 0; x < w; ++x) {
        std::vector<int> 列;
        for (int y = 0; y < h; ++y) 列.push_back(at(x, y));
        r.规则1竖 += 行程(列);
    }
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            if (at(x, y) == at(x + 1, y) && at(x, y) == at(x, y + 1) && at(x, y) == at(x + 1, y + 1)) r.规则2 += 3;
        }
    }
    // Rule 3: 1011101 with 0000 before or after, entirely inside the matrix.
    auto 匹配 = [](const std::function<int(int)>& 取, int p, int n) {
        const int 图样[7] = {1, 0, 1, 1, 1, 0, 1};
        if (p + 7 > n) return false;
        for (int k = 0; k < 7; ++k) {
            if (取(p + k) != 图样[k]) return false;
        }
        bool 后 = p + 11 <= n, 前 = p >= 4;
        for (int k = 1; k <= 4; ++k) {
            if (后 && 取(p + 6 + k) != 0) 后 = false;
            if (前 && 取(p - k) != 0) 前 = false;
        }
        return 后 || 前;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (匹配([&](int i) { return at(i, y); }, x, w)) r.规则3 += 40;
            if (匹配([&](int i) { return at(x, i); }, y, h)) r.规则3 += 40;
        }
    }
    int 暗 = 0;
    for (const auto& 行 : g) {
        for (int v : 行) 暗 += v == 1;
    }
    if (w * h > 0) {
        const float 比例 = static_cast<float>(暗) / static_cast<float>(w * h);
        const int d = static_cast<int>(static_cast<double>(比例) * 100.0 - 50.0);
        r.规则4 = std::abs(d) / 5 * 10;
    }
    return r;
}

inline std::vector<std::vector<int>> 网格(const 字节矩阵类& m) {
    std::vector<std::vector<int>> g(m.取高度(), std::vector<int>(m.取宽度()));
    for (int y = 0; y < m.取高度(); ++y) {
        for (int x = 0; x < m.取宽度(); ++x) g[y][x] = m.取格值(x, y);
    }
    return g;
}

}  // namespace lumetta::test
