// Whole symbols and their penalties against the cell-by-cell reference, for every
// version and every mask, with pseudo-random data bits.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "matrix/matrix_fixtures.h"
#include "qr/bits/bit_vector.h"
#include "qr/encoder/encoder.h"
#include "qr/encoder/mask.h"
#include "qr/matrix/matrix_builder.h"
#include "qr/model/module.h"

namespace lumetta::test {
namespace {

using Grid = std::vector<std::vector<int>>;

// "" when equal, else where the first difference is.
std::string 首个差异(const Grid& 实际, const Grid& 期望) {
    if (实际.size() != 期望.size()) return "different heights";
    for (std::size_t y = 0; y < 实际.size(); ++y) {
        if (实际[y].size() != 期望[y].size()) return "different widths";
        for (std::size_t x = 0; x < 实际[y].size(); ++x) {
            if (实际[y][x] != 期望[y][x]) {
                // A stream rather than a chain of string additions: GCC 12 at -O3 raises a
                // false -Wrestrict inside libstdc++ on the inlined additions.
                std::ostringstream 文;
                文 << "(" << x << ", " << y << "): " << 实际[y][x] << " instead of " << 期望[y][x];
                return 文.str();
            }
        }
    }
    return "";
}

void 比较惩罚(const 字节矩阵类& m, const 参考惩罚& r) {
    const qr::掩码辅助类 h;
    EXPECT_EQ(h.惩罚规则1单向(m, true), r.规则1横);
    EXPECT_EQ(h.惩罚规则1单向(m, false), r.规则1竖);
    EXPECT_EQ(h.惩罚规则1(m), r.规则1横 + r.规则1竖);
    EXPECT_EQ(h.惩罚规则2(m), r.规则2);
    EXPECT_EQ(h.惩罚规则3(m), r.规则3);
    EXPECT_EQ(h.惩罚规则4(m), r.规则4);
    EXPECT_EQ(h.惩罚总分(m), r.总分());
}

TEST(Reference, EveryVersionAndMask) {
    const qr::模块作用域 模块;
    const qr::编码类 编码器;
    std::mt19937 随机(20240613);
    const qr::矩阵应用类 快;                      // built-in tables: the shared layouts
    const qr::矩阵应用类 逐步(qr::图形表文本{});  // same tables from text: step by step
    const auto 级别 = 四个级别();
    for (int v = 1; v <= 40; ++v) {
        const int l = v % 4;
        std::vector<int> 数据(8 * 总码字数表[v - 1]);
        qr::位向量类 位;
        for (int& b : 数据) {
            b = static_cast<int>(随机() & 1);
            位.追加位(b);
        }
        int 最低 = 0;
        int 最佳 = -1;
        Grid 掩码7;
        for (int m = 0; m < 8; ++m) {
            SCOPED_TRACE("version " + std::to_string(v) + " level " + 级别[l].取名称() + " mask " + std::to_string(m));
            const Grid 参考 = 参考符号(v, l, m, 数据);
            const int 参考总分 = 计算参考惩罚(参考).总分();
            if (最佳 < 0 || 参考总分 < 最低) {
                最低 = 参考总分;
                最佳 = m;
            }
            if (m == 7) 掩码7 = 参考;
            字节矩阵类 矩阵;
            矩阵.置尺寸(17 + 4 * v, 17 + 4 * v);
            矩阵.填充(7);  // whatever was there before must not matter
            快.构建矩阵(位, 级别[l], v, m, 矩阵);
            ASSERT_EQ(首个差异(网格(矩阵), 参考), "");
            比较惩罚(矩阵, 计算参考惩罚(参考));

            字节矩阵类 逐步矩阵;
            逐步矩阵.置尺寸(17 + 4 * v, 17 + 4 * v);
            逐步.构建矩阵(位, 级别[l], v, m, 逐步矩阵);
            ASSERT_EQ(首个差异(网格(逐步矩阵), 参考), "");
        }
        // The packed search picks the first mask of the lowest reference penalty and, as
        // the step-by-step search does, leaves mask 7's symbol in the matrix.
        SCOPED_TRACE("mask search, version " + std::to_string(v));
        字节矩阵类 矩阵;
        矩阵.置尺寸(17 + 4 * v, 17 + 4 * v);
        EXPECT_EQ(编码器.选择掩图(位, 级别[l], v, 矩阵), 最佳);
        EXPECT_EQ(首个差异(网格(矩阵), 掩码7), "");
    }
}

// A packed plane (one, two or three words a row, or narrow rows side by side) scores the
// reference penalty, and a bound stops the scan only where the total could not fall below it.
template <class 平面类>
void 检查打包总分(const 平面类& 平面, const Grid& 参考) {
    const int 总分 = 计算参考惩罚(参考).总分();
    EXPECT_EQ(qr::打包惩罚总分(平面), 总分);
    for (const int 上限 : {总分 + 1, 总分, 总分 / 2, 1, 0}) {
        const int 有界 = qr::打包惩罚总分(平面, 上限);
        if (总分 < 上限) {
            EXPECT_EQ(有界, 总分) << "bound " << 上限;
        } else {
            EXPECT_GE(有界, 上限) << "bound " << 上限;
        }
    }
}

template <int W>
void 检查按字打包总分(const qr::打包符号& 符号, int 类型字, int m, const Grid& 参考) {
    qr::位平面<W> 平面;
    qr::施加掩码(符号, 类型字, m, 平面);
    检查打包总分(平面, 参考);
}

void 检查车道总分(const qr::打包符号& 符号, int 类型字, int m, const Grid& 参考) {
    qr::车道平面 车道;
    qr::置车道布局(车道, 符号.宽, 符号.宽);
    qr::施加掩码(符号, 类型字, m, 车道);
    检查打包总分(车道, 参考);
}

TEST(Reference, PackedPlanesAndBoundedScores) {
    std::mt19937 随机(20240615);
    const qr::矩阵应用类 构建器;
    const auto 级别 = 四个级别();
    for (const int v : {1, 2, 3, 4, 11, 12, 27, 28, 40}) {
        std::vector<int> 数据(8 * 总码字数表[v - 1]);
        qr::位向量类 位;
        for (int& b : 数据) {
            b = static_cast<int>(随机() & 1);
            位.追加位(b);
        }
        qr::打包符号 符号;
        构建器.构建打包符号(位, v, 符号);
        for (int m = 0; m < 8; ++m) {
            SCOPED_TRACE("version " + std::to_string(v) + " mask " + std::to_string(m));
            const int 类型字 = 构建器.类型信息字(级别[2], m);
            const Grid 参考 = 参考符号(v, 2, m, 数据);
            if (符号.字数 == 1) 检查按字打包总分<1>(符号, 类型字, m, 参考);
            if (qr::可用车道(符号.宽, 符号.宽)) 检查车道总分(符号, 类型字, m, 参考);
            if (符号.字数 == 2) 检查按字打包总分<2>(符号, 类型字, m, 参考);
            if (符号.字数 == 3) 检查按字打包总分<3>(符号, 类型字, m, 参考);
        }
    }
}

TEST(Reference, PenaltiesOnArbitraryMatrices) {
    // Sizes around the 64-bit word edges, beyond the packed width, and cells holding 255
    // (scored literally: 255 runs and blocks count, and is neither dark nor light).
    std::mt19937 随机(7);
    struct 情形 {
        int 宽, 高;
        bool 含空;
    };
    for (const 情形& c :
         {情形{1, 1, false}, 情形{63, 5, false}, 情形{64, 64, false}, 情形{65, 11, false}, 情形{129, 130, false},
          情形{192, 192, false}, 情形{193, 7, false}, 情形{21, 21, true}, 情形{70, 70, true}}) {
        SCOPED_TRACE(std::to_string(c.宽) + " x " + std::to_string(c.高) + (c.含空 ? " with 255" : ""));
        for (int 次 = 0; 次 < 3; ++次) {
            字节矩阵类 m;
            m.置尺寸(c.宽, c.高);
            // Long runs and finder-like stretches are rare in noise, so mix in stripes.
            const int 条纹 = 次 == 2 ? 3 : 0;
            for (int y = 0; y < c.高; ++y) {
                for (int x = 0; x < c.宽; ++x) {
                    const unsigned r = 随机() % 8;
                    int v = 条纹 && (x / 条纹 + y / 5) % 2 ? 1 : static_cast<int>(r & 1);
                    if (c.含空 && r == 7) v = 255;
                    m.置格值(x, y, v);
                }
            }
            比较惩罚(m, 计算参考惩罚(网格(m)));
        }
    }
}

// The narrow versions' mask search, which keeps per version and level what each mask
// changes, at every level: the first mask of the lowest reference penalty, and the
// matrix left holding mask 7's symbol.
TEST(Reference, NarrowMaskSearchAtEveryLevel) {
    const qr::模块作用域 模块;
    const qr::编码类 编码器;
    std::mt19937 随机(20261214);
    const auto 级别 = 四个级别();
    for (int v = 1; v <= 4; ++v) {
        for (int l = 0; l < 4; ++l) {
            for (int 次 = 0; 次 < 3; ++次) {
                SCOPED_TRACE("version " + std::to_string(v) + " level " + 级别[l].取名称());
                std::vector<int> 数据(8 * 总码字数表[v - 1]);
                qr::位向量类 位;
                for (int& b : 数据) {
                    b = static_cast<int>(随机() & 1);
                    位.追加位(b);
                }
                int 最低 = 0;
                int 最佳 = -1;
                for (int m = 0; m < 8; ++m) {
                    const int 总分 = 计算参考惩罚(参考符号(v, l, m, 数据)).总分();
                    if (最佳 < 0 || 总分 < 最低) {
                        最低 = 总分;
                        最佳 = m;
                    }
                }
                字节矩阵类 矩阵;
                矩阵.置尺寸(17 + 4 * v, 17 + 4 * v);
                EXPECT_EQ(编码器.选择掩图(位, 级别[l], v, 矩阵), 最佳);
                EXPECT_EQ(首个差异(网格(矩阵), 参考符号(v, l, 7, 数据)), "");
            }
        }
    }
}

// Narrow matrices are scored several rows a word: runs, blocks and finder-like stretches
// must not reach across from one row into the row beside it in the same word.
TEST(Reference, NarrowMatricesRowsSideBySide) {
    std::mt19937 随机(11);
    for (const auto& [宽, 高] : {std::pair{21, 21},
                                 {25, 25},
                                 {29, 29},
                                 {32, 64},
                                 {32, 33},
                                 {1, 64},
                                 {7, 40},
                                 {13, 3},
                                 {11, 11},
                                 {32, 1},
                                 {5, 64}}) {
        SCOPED_TRACE(std::to_string(宽) + " x " + std::to_string(高));
        for (int 次 = 0; 次 < 40; ++次) {
            字节矩阵类 m;
            m.置尺寸(宽, 高);
            // Varied densities, and rows of repeated finder-like stretches (1011101 0000)
            // so that matches at row ends are common.
            const unsigned 暗率 = 1 + 次 % 7;
            for (int y = 0; y < 高; ++y) {
                const bool 图样行 = 次 % 3 == 0 && 随机() % 2;
                const int 偏移 = static_cast<int>(随机() % 11);
                for (int x = 0; x < 宽; ++x) {
                    static constexpr int 图样[11] = {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
                    const int v = 图样行 ? 图样[(x + 偏移) % 11] : static_cast<int>(随机() % 8 < 暗率);
                    m.置格值(x, y, v);
                }
            }
            比较惩罚(m, 计算参考惩罚(网格(m)));
        }
    }
}

TEST(Reference, FinderLikePatternsAcrossWordEdges) {
    // 1011101 with light margins at every offset of a 150-wide row and a 150-high column.
    const qr::掩码辅助类 h;
    for (int 起 = 0; 起 + 7 <= 150; ++起) {
        字节矩阵类 行, 列;
        行.置尺寸(150, 1);
        列.置尺寸(1, 150);
        for (int k = 0; k < 7; ++k) {
            const int b = k == 1 || k == 5 ? 0 : 1;
            行.置格值(起 + k, 0, b);
            列.置格值(0, 起 + k, b);
        }
        const int 期望 = 计算参考惩罚(网格(行)).规则3;
        EXPECT_EQ(期望, 40) << 起;  // all-light row: there is always room on one side
        EXPECT_EQ(h.惩罚规则3(行), 期望) << 起;
        EXPECT_EQ(h.惩罚规则3(列), 期望) << 起;
    }
}

}  // namespace
}  // namespace lumetta::test
