// Data mask conditions and the four penalty rules on small hand-made matrices.
#include <gtest/gtest.h>

#include "matrix/matrix_fixtures.h"
#include "qr/encoder/mask.h"

namespace lumetta::test {
namespace {

using qr::掩码辅助类;

// Checkerboard rows (no runs, no 2 x 2 blocks) with the given rows replaced.
std::vector<std::string> 棋盘(int 宽, int 高) {
    std::vector<std::string> 行(高, std::string(宽, '0'));
    for (int y = 0; y < 高; ++y) {
        for (int x = 0; x < 宽; ++x) 行[y][x] = (x + y) % 2 ? '1' : '0';
    }
    return 行;
}

// Swaps rows and columns, so a case written as a row can be scored again as a column. The new
// height comes from the first row, so there must be at least one row and none may be longer than
// the first.
std::vector<std::string> 转置(const std::vector<std::string>& 行) {
    std::vector<std::string> 列(行[0].size(), std::string(行.size(), '0'));
    for (std::size_t y = 0; y < 行.size(); ++y) {
        for (std::size_t x = 0; x < 行[y].size(); ++x) 列[x][y] = 行[y][x];
    }
    return 列;
}

// Darkens cells in reading order, left to right and then down: 220 cells at side 21 are ten full
// rows and ten cells of the next. 暗数 must not exceed 边长 squared, or the row index leaves the
// matrix.
字节矩阵类 暗模块矩阵(int 边长, int 暗数) {
    字节矩阵类 m;
    m.置尺寸(边长, 边长);
    for (int i = 0; i < 暗数; ++i) m.置格值(i % 边长, i / 边长, 1);
    return m;
}

TEST(MaskBit, PublishedCases) {
    const 掩码辅助类 h;
    EXPECT_TRUE(h.取数据掩码位(0, 0, 0));
    for (int x = 0; x < 6; ++x) EXPECT_FALSE(h.取数据掩码位(1, x, 1)) << x;
    // The arguments are mask, column, row. Mask 2 looks at the column alone, so 3 gives true where
    // swapped arguments would test 5 and give false.
    EXPECT_TRUE(h.取数据掩码位(2, 3, 5));
    EXPECT_FALSE(h.取数据掩码位(4, 0, 2));
    EXPECT_TRUE(h.取数据掩码位(5, 2, 3));
    EXPECT_TRUE(h.取数据掩码位(6, 1, 1));
    EXPECT_FALSE(h.取数据掩码位(7, 1, 1));
}

TEST(MaskBit, AgreesWithTheStandardAndThePeriodicTable) {
    const 掩码辅助类 h;
    const auto& 周期 = qr::掩码周期表();
    for (int m = 0; m < 8; ++m) {
        // The table repeats every 12 rows and 6 columns and keeps all eight masks in one entry,
        // mask m at bit m. Sixty is a multiple of both periods, so the wrap-around is covered
        // several times.
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool 位 = h.取数据掩码位(m, x, y);
                ASSERT_EQ(位, 标准掩码条件(m, y, x)) << m << ": " << x << "," << y;
                ASSERT_EQ(位, ((周期[y % 12][x % 6] >> m) & 1) == 1) << m << ": " << x << "," << y;
            }
        }
    }
}

TEST(MaskBit, InvalidMasksAreFaults) {
    for (int m : {8, -1}) {
        期望模块异常([&] { 掩码辅助类().取数据掩码位(m, 0, 0); }, "掩码辅助类", "取数据掩码位", "掩图无效。");
    }
}

TEST(PenaltyRule1, Runs) {
    const 掩码辅助类 h;
    struct 情形 {
        const char* 名称;
        std::vector<std::string> 行;
        int 得分;
    };
    // Row 3 of the checkerboard is dark at even columns, so a run from 2 of length 4 would touch
    // the dark cell at 6 unless that cell were cleared.
    auto 带行程 = [](int 起, int 长) {
        auto 行 = 棋盘(12, 7);
        for (int x = 起; x < 起 + 长; ++x) 行[3][x] = '1';
        if (起 > 0) 行[3][起 - 1] = '0';  // light on both sides: the run is exactly 长 long
        if (起 + 长 < 12) 行[3][起 + 长] = '0';
        return 行;
    };
    const std::vector<情形> 情形表 = {
        {"checkerboard", 棋盘(12, 7), 0},
        {"run of 4", 带行程(2, 4), 0},
        {"run of 5", 带行程(2, 5), 3},
        {"run of 7", 带行程(2, 7), 5},
        {"run of 5 ending the row", 带行程(7, 5), 3},
        // Four dark at the end of one row, four at the start of the next: no run of 8.
        {"runs split by the row end", {"10101111", "11110101"}, 0},
    };
    for (const 情形& c : 情形表) {
        SCOPED_TRACE(c.名称);
        // A run of n scores n - 2 from five upwards. The columns of these matrices hold no run of
        // five, so the sum of both directions equals the row score alone.
        EXPECT_EQ(h.惩罚规则1单向(矩阵自文本(c.行), true), c.得分);
        EXPECT_EQ(h.惩罚规则1单向(矩阵自文本(转置(c.行)), false), c.得分);
        EXPECT_EQ(h.惩罚规则1(矩阵自文本(c.行)), c.得分);
    }
}

TEST(PenaltyRule2, OverlappingBlocks) {
    const 掩码辅助类 h;
    auto 行 = 棋盘(7, 7);
    EXPECT_EQ(h.惩罚规则2(矩阵自文本(行)), 0);
    for (int y = 2; y < 5; ++y) {
        for (int x = 2; x < 5; ++x) 行[y][x] = '1';
    }
    // The 3 x 3 block holds four 2 x 2 blocks; its checkerboard frame adds none.
    EXPECT_EQ(h.惩罚规则2(矩阵自文本(行)), 12);
}

TEST(PenaltyRule3, FinderLikePatterns) {
    const 掩码辅助类 h;
    struct 情形 {
        const char* 行;
        int 得分;
    };
    // Four light cells on one side are enough, and having them on both sides still scores 40 once.
    // Three on each side score nothing. In the last case a further dark cell follows the pattern,
    // which does not cancel the match.
    for (const 情形& c : {情形{"00001011101", 40}, 情形{"10111010000", 40}, 情形{"000010111010000", 40},
                          情形{"0001011101000", 0}, 情形{"0000101110", 0}, 情形{"11000010111011", 40}}) {
        SCOPED_TRACE(c.行);
        EXPECT_EQ(h.惩罚规则3(矩阵自文本({c.行})), c.得分);
        EXPECT_EQ(h.惩罚规则3(矩阵自文本(转置({c.行}))), c.得分);
    }
}

TEST(PenaltyRule4, DarkShare) {
    const 掩码辅助类 h;
    struct 情形 {
        int 边长, 暗数, 得分;
    };
    // The score rises in steps of the distance from half: 344 of 625 is 55.04% and scores 10, 312
    // is 49.92% and scores 0. The expected steps are not symmetric: 40% dark scores 10, 60% scores
    // 20.
    for (const 情形& c : {情形{21, 220, 0}, 情形{21, 441, 100}, 情形{21, 0, 100}, 情形{25, 250, 10}, 情形{25, 375, 20},
                          情形{25, 312, 0}, 情形{25, 344, 10}}) {
        EXPECT_EQ(h.惩罚规则4(暗模块矩阵(c.边长, c.暗数)), c.得分) << c.边长 << " x " << c.边长 << ", " << c.暗数;
    }
}

TEST(Penalty, UniformMatrix) {
    const 掩码辅助类 h;
    字节矩阵类 m;
    m.置尺寸(21, 21);
    m.填充(1);
    // Each of the 21 rows and 21 columns is one run of 21, worth 19, which makes 798. The 20 x 20
    // overlapping blocks bring 3 each, and with no light cell rule 3 finds nothing.
    EXPECT_EQ(h.惩罚规则1(m), 2 * 21 * (21 - 2));
    EXPECT_EQ(h.惩罚规则2(m), 3 * 20 * 20);
    EXPECT_EQ(h.惩罚规则3(m), 0);
    EXPECT_EQ(h.惩罚规则4(m), 100);
    EXPECT_EQ(h.惩罚总分(m), 798 + 1200 + 100);
}

TEST(Penalty, EmptyMatrixScoresNothing) {
    const 掩码辅助类 h;
    const 字节矩阵类 m;
    EXPECT_EQ(h.惩罚总分(m), 0);
    // With no cells there is no share of dark to compute, so the rule has to yield 0 instead of
    // dividing by the cell count.
    EXPECT_EQ(h.惩罚规则4(m), 0);
}

}  // namespace
}  // namespace lumetta::test
