// Pattern tables, function patterns and their faults.
#include <gtest/gtest.h>

#include <stdexcept>

#include "matrix_fixtures.h"
#include "qr/matrix/matrix_builder.h"

namespace lumetta::test {
namespace {

using qr::图形表文本;
using qr::整数表;
using qr::矩阵应用类;

// Checks how table texts are parsed, how the function patterns are laid into a matrix, and which
// faults bad input raises. Layout tests start from a cleared matrix, in which 255 marks an empty
// module, run the whole pattern step and compare cells. Fault tests mostly call one insertion step
// on a blank matrix after planting a module or swapping a table. The laying steps look at what the
// matrix already holds, so its contents before the call decide the result.
字节矩阵类 空矩阵(int 边长) {
    字节矩阵类 m;
    m.置尺寸(边长, 边长);
    m.填充(255);
    return m;
}

// The side is 17 + 4 * version, so 21 for version 1 and 45 for version 7. Clearing has to come
// before the patterns, because the finder step throws on a module that is not 255.
字节矩阵类 基本图形(int 版本号, const 矩阵应用类& 构建器 = 矩阵应用类()) {
    字节矩阵类 m;
    m.置尺寸(17 + 4 * 版本号, 17 + 4 * 版本号);
    构建器.清空矩阵(m);
    构建器.插入基本图形(版本号, m);
    return m;
}

TEST(TextTables, RowsAreWidenedAndValuesTruncated) {
    // The longest row sets the width and shorter ones are filled with 0, so the lone 4 becomes 4,
    // 0, 0.
    EXPECT_EQ(qr::文本到整数表("1,2,3\r\n4\r\n-5,6", "\r\n", ","), (整数表{{1, 2, 3}, {4, 0, 0}, {-5, 6, 0}}));
    EXPECT_EQ(qr::文本到整数表(" 7 ,2.9,-2.9,x", "\r\n", ","), (整数表{{7, 2, -2, 0}}));
    EXPECT_EQ(qr::文本到整数表("1;2|3;4", "|", ";"), (整数表{{1, 2}, {3, 4}}));
    EXPECT_TRUE(qr::文本到整数表("", "\r\n", ",").empty());
    // Plain integers and the number forms around them read alike.
    EXPECT_EQ(qr::文本到整数表("+5,-0,007,\t-12\t,999999999,2147483648,-2147483649,1e3,12ab,-,+-3", "\r\n", ","),
              (整数表{{5, 0, 7, -12, 999999999, 2147483647, -2147483647 - 1, 1000, 12, 0, -3}}));
}

TEST(TextTables, RowsCountFromOne) {
    const 整数表 表{{1, 2}, {3, 4}};
    EXPECT_EQ(qr::取表行(表, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(qr::取表行(表, 2), (std::vector<int>{3, 4}));
    EXPECT_TRUE(qr::取表行(表, 0).empty());
    EXPECT_TRUE(qr::取表行(表, 3).empty());
}

TEST(TextTables, BuiltInTablesHaveTheirShapes) {
    struct 情形 {
        std::string_view 文本;
        std::size_t 行, 列;
    };
    for (const 情形& c : {情形{qr::图形表::位置探测图, 7, 7}, 情形{qr::图形表::水平分割图, 1, 8},
                          情形{qr::图形表::垂直分割图, 7, 1}, 情形{qr::图形表::方位调整图, 5, 5},
                          情形{qr::图形表::方位调整坐标表(), 40, 7}, 情形{qr::图形表::类型信息坐标表, 15, 2}}) {
        const 整数表 表 = qr::文本到整数表(c.文本, "\r\n", ",");
        ASSERT_EQ(表.size(), c.行);
        for (const auto& 行 : 表) EXPECT_EQ(行.size(), c.列);
    }
}

TEST(TextTables, AlignmentCentresMatchTheStandard) {
    const 整数表 表 = qr::文本到整数表(qr::图形表::方位调整坐标表(), "\r\n", ",");
    // Version 1 has no alignment patterns but still needs a row, since the row number is the
    // version.
    EXPECT_EQ(qr::取表行(表, 1), (std::vector<int>(7, -1)));
    EXPECT_EQ(qr::取表行(表, 2), (std::vector<int>{6, 18, -1, -1, -1, -1, -1}));
    EXPECT_EQ(qr::取表行(表, 7), (std::vector<int>{6, 22, 38, -1, -1, -1, -1}));
    EXPECT_EQ(qr::取表行(表, 40), (std::vector<int>{6, 30, 58, 86, 114, 142, 170}));
    // Every row against the spacing rule, padded with -1.
    for (int v = 1; v <= 40; ++v) {
        // For version 7 the rule gives 3 centres, side 45 and step (28 + 6 + 1) / 4 * 2 = 16 in
        // integer division, so 38, 22 and 6.
        std::vector<int> 期望 = 推算方位调整中心(v);
        期望.resize(7, -1);
        EXPECT_EQ(qr::取表行(表, v), 期望) << "version " << v;
    }
}

TEST(FunctionPatterns, ValueTests) {
    const 矩阵应用类 b;
    EXPECT_TRUE(b.是否空值(255));
    EXPECT_FALSE(b.是否空值(0));
    for (int v : {0, 1, 255}) EXPECT_TRUE(b.是否有效值(v)) << v;
    // Cut to a byte, -1 would read as 255 and 256 as 0, so the test has to be made on the full
    // int.
    for (int v : {2, 254, -1, 256}) EXPECT_FALSE(b.是否有效值(v)) << v;
}

TEST(FunctionPatterns, Version1Layout) {
    // Finders, separators, timing 8..12 and the dark module at (8, 13); '.' still empty.
    const std::vector<std::string> 期望 = {
        "11111110.....01111111", "10000010.....01000001", "10111010.....01011101", "10111010.....01011101",
        "10111010.....01011101", "10000010.....01000001", "111111101010101111111", "00000000.....00000000",
        "......1..............", "......0..............", "......1..............", "......0..............",
        "......1..............", "000000001............", "11111110.............", "10000010.............",
        "10111010.............", "10111010.............", "10111010.............", "10000010.............",
        "11111110.............",
    };
    EXPECT_EQ(矩阵到文本(基本图形(1)), 期望);
}

TEST(FunctionPatterns, Version2AlignmentPattern) {
    const 字节矩阵类 m = 基本图形(2);
    // The centre is (18, 18), so the 5 x 5 block starts at (16, 16). The other pairs of 6 and 18
    // fall on finders and get no pattern.
    const std::vector<std::string> 方块 = {"11111", "10001", "10101", "10001", "11111"};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(m.取格值(16 + x, 16 + y), 方块[y][x] - '0') << x << "," << y;
    }
    // Only that one pattern was added: the same modules are empty as in a version 2
    // layout with no alignment at all, apart from its 25.
    int 空 = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) 空 += m.取格值(x, y) == 255;
    }
    // Three finders of 49, three separators of 15, two timing runs of 9 (positions 8..16), the
    // dark module and the block of 25 leave 389 empty.
    EXPECT_EQ(空, 625 - 3 * 49 - 3 * 15 - 2 * 9 - 1 - 25);
}

TEST(FunctionPatterns, Version7AlignmentPatternsOnTheTimingLines) {
    const 字节矩阵类 m = 基本图形(7);
    for (auto [cx, cy] : {std::pair{6, 22}, std::pair{22, 6}, std::pair{22, 22}, std::pair{22, 38}, std::pair{38, 22},
                          std::pair{38, 38}}) {
        EXPECT_EQ(m.取格值(cx, cy), 1) << cx << "," << cy;
        EXPECT_EQ(m.取格值(cx + 1, cy + 1), 0) << cx << "," << cy;
        EXPECT_EQ(m.取格值(cx - 2, cy + 2), 1) << cx << "," << cy;
    }
    // With an all-dark alignment table the crossings show which value wins: the timing
    // line keeps the alignment pattern's modules.
    图形表文本 文本;
    文本.方位调整图 = "1,1,1,1,1\r\n1,1,1,1,1\r\n1,1,1,1,1\r\n1,1,1,1,1\r\n1,1,1,1,1";
    // Along the timing line the usual block is dark at 20, 22 and 24 and light at 21 and 23, just
    // like the timing line itself. With a dark ring, 21 and 23 tell which of the two was kept.
    const 字节矩阵类 全暗 = 基本图形(7, 矩阵应用类(文本));
    for (int i = 20; i <= 24; ++i) {
        EXPECT_EQ(全暗.取格值(6, i), 1) << i;
        EXPECT_EQ(全暗.取格值(i, 6), 1) << i;
    }
    EXPECT_EQ(全暗.取格值(6, 25), 0);  // the timing line resumes after the pattern
}

TEST(FunctionPatterns, DarkModuleOverwritesAnythingButLight) {
    const 矩阵应用类 b;
    for (int 原值 : {255, 1}) {
        字节矩阵类 m = 空矩阵(21);
        m.置格值(8, 13, 原值);
        b.左下角插入黑点(m);
        EXPECT_EQ(m.取格值(8, 13), 1);
    }
}

TEST(FunctionPatterns, Faults) {
    const 矩阵应用类 b;
    // Starts from the default texts and lets the case replace one, so the other tables stay valid
    // and the fault comes from the changed one.
    auto 自定义 = [](auto 改) {
        图形表文本 t;
        改(t);
        return 矩阵应用类(t);
    };
    struct 情形 {
        const char* 名称;
        std::function<void()> 动作;
        std::string 方法;
        std::string 信息;
    };
    // The actions capture b and 自定义 by reference, so they have to run while this test's locals
    // exist.
    const std::vector<情形> 情形表 = {
        {"finders laid twice",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             b.插入探测图与分割图(m);
             b.插入探测图与分割图(m);
         },
         "插入位置探测图", "方位检测标识异常，当前位置有空值。当前行索引：1；列索引：1"},
        {"finder over a written module",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             // The finder starts at (14, 0), so this is its offset (2, 2). The message gives
             // matrix positions counted from one: x 16 becomes 17 and y 2 becomes 3.
             m.置格值(16, 2, 0);
             b.插入位置探测图(14, 0, m);
         },
         "插入位置探测图", "方位检测标识异常，当前位置有空值。当前行索引：17；列索引：3"},
        {"finder table 6 x 7",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             自定义([](图形表文本& t) {
                 t.位置探测图 =
                     "1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1\r\n"
                     "1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1";
             }).插入位置探测图(0, 0, m);
         },
         "插入位置探测图", "方位检测标识异常，不是7*7矩阵。"},
        {"horizontal separator over a written module",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             // Here i is the offset within the separator counted from one, 2 + 1 = 3, while x and
             // y stay the start passed in.
             m.置格值(2, 7, 0);
             b.插入水平分割图(0, 7, m);
         },
         "插入水平分割图", "矩阵当前操作位数据不为空。i：3；x：0；y：7"},
        {"horizontal separator table 1 x 3",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             自定义([](图形表文本& t) { t.水平分割图 = "0,0,0"; }).插入水平分割图(0, 7, m);
         },
         "插入水平分割图", "无效的水平分割图"},
        {"vertical separator over a written module",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             m.置格值(13, 4, 1);
             b.插入垂直分割图(13, 0, m);
         },
         "插入垂直分割图", "矩阵当前操作位数据不为空。i：5；x：13；y：0"},
        {"vertical separator table 2 x 1",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             自定义([](图形表文本& t) { t.垂直分割图 = "0\r\n0"; }).插入垂直分割图(7, 0, m);
         },
         "插入垂直分割图", "无效的垂直分割图"},
        {"dark module over a light one",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             m.置格值(8, 13, 0);
             b.左下角插入黑点(m);
         },
         "左下角插入黑点", "空值"},
        {"alignment pattern over a written module",
         [&] {
             字节矩阵类 m = 空矩阵(25);
             // (20, 20) is the last module of the block 16..20, so the check has to reach the end
             // of the pattern.
             m.置格值(20, 20, 0);
             b.插入方位调整标识(16, 16, m);
         },
         "插入方位调整标识", "值为空"},
        {"alignment table 4 x 4",
         [&] {
             字节矩阵类 m = 空矩阵(25);
             自定义([](图形表文本& t) {
                 t.方位调整图 = "1,1,1,1\r\n1,0,0,1\r\n1,0,0,1\r\n1,1,1,1";
             }).插入方位调整标识(16, 16, m);
         },
         "插入方位调整标识", "定位探测图矩阵维度不正确"},
        {"horizontal timing module holding 2",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             // Timing accepts modules that already hold a pattern value, so it takes a value
             // outside 0, 1 and 255 to raise this fault.
             m.置格值(10, 6, 2);
             b.插入定位基线(m);
         },
         "插入定位基线", "无效值"},
        {"vertical timing module holding 254",
         [&] {
             字节矩阵类 m = 空矩阵(21);
             m.置格值(6, 12, 254);
             b.插入定位基线(m);
         },
         "插入定位基线", "无效值"},
    };
    for (const 情形& c : 情形表) {
        SCOPED_TRACE(c.名称);
        期望模块异常(c.动作, "矩阵应用类", c.方法, c.信息);
    }
}

TEST(FunctionPatterns, OutsideTheMatrixIsAnIndexFault) {
    字节矩阵类 m = 空矩阵(21);
    // 15 + 7 passes the side of 21, so the block runs over the edge. The expected fault is a plain
    // std::out_of_range, unlike the cases above.
    EXPECT_THROW(矩阵应用类().插入位置探测图(15, 15, m), std::out_of_range);
}

}  // namespace
}  // namespace lumetta::test
