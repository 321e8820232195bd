// The QR code record: fields, validity, checked reads, lookups on the shared tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "qr/model/record.h"

namespace lumetta::qr::测试 {
namespace {

using 二维码记录测试 = 已启动模块;

// The seven integer fields, by name, with their getter and setter.
struct 整数字段 {
    const char* 名称;
    // Pointers to members, called as (记录.*字段.取)(), let one loop check the fields in turn and print
    // the name of the one that failed.
    int (二维码类::*取)() const;
    void (二维码类::*置)(int);
};
// Loops walk this table by reference, and one compares entry addresses to skip a field, so
// iterating over copies would break it. A new integer field that counts for validity needs an
// entry here, or these loops miss it.
const 整数字段 七个整数字段[] = {
    {"版本号", &二维码类::取版本号, &二维码类::置版本号},
    {"矩阵宽度", &二维码类::取矩阵宽度, &二维码类::置矩阵宽度},
    {"掩图", &二维码类::取掩图, &二维码类::置掩图},
    {"总字节数", &二维码类::取总字节数, &二维码类::置总字节数},
    {"数据字节数", &二维码类::取数据字节数, &二维码类::置数据字节数},
    {"容错字节数", &二维码类::取容错字节数, &二维码类::置容错字节数},
    {"容错块数", &二维码类::取容错块数, &二维码类::置容错块数},
};

TEST(二维码类测试, 新记录为零且有效_清除后为负一且无效) {
    二维码类 记录;
    EXPECT_EQ(记录.类名(), "二维码类");
    EXPECT_EQ(记录.取模式(), 模式类{});
    EXPECT_EQ(记录.取容错级别(), 容错级别类{});
    EXPECT_EQ(记录.取矩阵().取宽度(), 0);
    EXPECT_EQ(记录.取矩阵().取高度(), 0);
    for (const 整数字段& 字段 : 七个整数字段) EXPECT_EQ((记录.*字段.取)(), 0) << 字段.名称;
    EXPECT_TRUE(记录.是否有效());

    // Mode, level and matrix get values unlike the defaults, so surviving the clear can be told
    // from being reset.
    模式类 模式;
    模式.置值({8, 16, 16}, 4, "字节");
    记录.置模式(模式);
    记录.置容错级别(容错级别类(2, 0, "M"));
    字节矩阵类 矩阵;
    矩阵.置尺寸(3, 3);
    记录.置矩阵(矩阵);
    记录.清除();
    for (const 整数字段& 字段 : 七个整数字段) EXPECT_EQ((记录.*字段.取)(), -1) << 字段.名称;
    EXPECT_FALSE(记录.是否有效());
    // Mode, level and matrix survive the clear.
    EXPECT_EQ(记录.取模式(), 模式);
    EXPECT_EQ(记录.取容错级别(), 容错级别类(2, 0, "M"));
    EXPECT_EQ(记录.取矩阵(), 矩阵);
}

TEST(二维码类测试, 七个整数字段都置值后才有效_矩阵为空也无妨) {
    // Each pass clears a record to -1 and fills six fields with 10 to 15. A validity check that
    // forgot the seventh would pass too early, and the message names that field.
    for (const 整数字段& 未置 : 七个整数字段) {
        二维码类 记录;
        记录.清除();
        int 值 = 10;
        for (const 整数字段& 字段 : 七个整数字段)
            if (&字段 != &未置) (记录.*字段.置)(值++);
        EXPECT_FALSE(记录.是否有效()) << "unset: " << 未置.名称;
        (记录.*未置.置)(0);
        // Setting the last field to 0 is enough: zero counts as set, and only the -1 left by
        // clearing marks this field as missing.
        EXPECT_TRUE(记录.是否有效()) << "last set: " << 未置.名称;
        EXPECT_EQ(记录.取矩阵().取宽度(), 0);
    }
    // Each getter reads its own field.
    二维码类 记录;
    // The values 100 to 106 are all written before the first read, so a setter that overwrites
    // another field shows up as well as a getter that reads the wrong one.
    int 值 = 100;
    for (const 整数字段& 字段 : 七个整数字段) (记录.*字段.置)(值++);
    值 = 100;
    for (const 整数字段& 字段 : 七个整数字段) EXPECT_EQ((记录.*字段.取)(), 值++) << 字段.名称;
}

TEST(二维码类测试, 掩图是否有效) {
    // Both sides of each limit of 0 to 7. The -1 is also what a cleared record holds as its mask.
    const std::pair<int, bool> 情形[] = {{-1, false}, {0, true}, {3, true}, {7, true}, {8, false}};
    二维码类 记录;
    for (const auto& [掩图, 有效] : 情形) EXPECT_EQ(记录.掩图是否有效(掩图), 有效) << 掩图;
}

TEST(二维码类测试, 矩阵取值读零和一_其余值报告_越界是索引错误) {
    字节矩阵类 矩阵;
    矩阵.置尺寸(3, 2);  // 3 wide, 2 high
    矩阵.置格值(0, 0, 1);
    矩阵.置格值(2, 1, 1);
    矩阵.置格值(1, 0, -1);  // never written by a builder: 255
    矩阵.置格值(1, 1, 2);
    二维码类 记录;
    记录.置矩阵(矩阵);
    // Arguments are column, then row. The matrix is not square, so swapping them would push (2, 1)
    // out of range.
    EXPECT_EQ(记录.矩阵取值(0, 0), 1);
    EXPECT_EQ(记录.矩阵取值(2, 1), 1);
    EXPECT_EQ(记录.矩阵取值(0, 1), 0);
    期望模块异常([&] { 记录.矩阵取值(1, 0); }, {"二维码类", "矩阵取值", "值异常，当前值为：255"});
    期望模块异常([&] { 记录.矩阵取值(1, 1); }, {"二维码类", "矩阵取值", "值异常，当前值为：2"});
    // The column needs its own bounds check: as a plain row-major offset, (3, 0) would be 3, the
    // cell (0, 1), and would quietly read 0.
    EXPECT_THROW(记录.矩阵取值(3, 0), std::out_of_range);
    EXPECT_THROW(记录.矩阵取值(0, 2), std::out_of_range);
    EXPECT_THROW(记录.矩阵取值(-1, 0), std::out_of_range);
}

TEST(二维码类测试, 值语义_复制与原记录互不影响) {
    模式类 模式;
    模式.置值({10, 12, 14}, 1, "数字");
    容错级别类 级别(3, 3, "Q");
    字节矩阵类 矩阵;
    矩阵.置尺寸(2, 2);

    二维码类 原;
    原.置模式(模式);
    原.置容错级别(级别);
    原.置矩阵(矩阵);
    原.置版本号(5);
    // Changing the arguments afterwards leaves the stored copies alone.
    模式.置值({1}, 9, "改");
    级别.置值(4, 2, "H");
    矩阵.置格值(0, 0, 1);
    EXPECT_EQ(原.取模式().取名称(), "数字");
    EXPECT_EQ(原.取容错级别().取名称(), "Q");
    EXPECT_EQ(原.矩阵取值(0, 0), 0);
    // Changing what a getter returned leaves the record alone.
    字节矩阵类 取出 = 原.取矩阵();
    取出.置格值(1, 1, 1);
    EXPECT_EQ(原.矩阵取值(1, 1), 0);

    二维码类 副本 = 原;
    副本.置版本号(9);
    // This matrix has had 1 at (0, 0) since the change above, so the copy must read 1 there while
    // the original still reads 0.
    副本.置矩阵(矩阵);
    EXPECT_EQ(原.取版本号(), 5);
    EXPECT_EQ(原.矩阵取值(0, 0), 0);
    // The mode passed here was renamed earlier, so the copy must keep the old name when the
    // original takes the new one.
    原.置模式(模式);
    EXPECT_EQ(副本.取模式().取名称(), "数字");
    EXPECT_EQ(副本.矩阵取值(0, 0), 1);
}

TEST_F(二维码记录测试, 查找的失败报告) {
    二维码类 记录;
    const std::string 版本号信息 = "版本号不在0到40之间。当前版本号：";
    const std::string 维长度信息 = "维长度不为4的位数加1。当前维数：";
    const std::string 索引信息 = "索引异常。当前索引：";
    // A width must leave 1 when divided by 4, then (width - 17) / 4 goes to the lookup by version
    // number. So 22 and 20 fail in the width lookup itself, while 181 gives 41, 17 gives 0 and 13
    // gives -1, and the report names the version lookup instead.
    const struct {
        const char* 名称;
        // The actions capture the record by reference and run only in the loop below, so the
        // record must outlive the table.
        std::function<void()> 动作;
        期望故障 期望;
    } 情形[] = {
        {"版本号 0", [&] { 记录.取版本_通过版本号(0); }, {"二维码类", "取版本_通过版本号", 版本号信息 + "0"}},
        {"版本号 41", [&] { 记录.取版本_通过版本号(41); }, {"二维码类", "取版本_通过版本号", 版本号信息 + "41"}},
        {"版本号 -3", [&] { 记录.取版本_通过版本号(-3); }, {"二维码类", "取版本_通过版本号", 版本号信息 + "-3"}},
        {"维长度 22", [&] { 记录.取版本_通过维长度(22); }, {"二维码类", "取版本_通过维长度", 维长度信息 + "22"}},
        {"维长度 20", [&] { 记录.取版本_通过维长度(20); }, {"二维码类", "取版本_通过维长度", 维长度信息 + "20"}},
        {"维长度 181", [&] { 记录.取版本_通过维长度(181); }, {"二维码类", "取版本_通过版本号", 版本号信息 + "41"}},
        {"维长度 17", [&] { 记录.取版本_通过维长度(17); }, {"二维码类", "取版本_通过版本号", 版本号信息 + "0"}},
        {"维长度 13", [&] { 记录.取版本_通过维长度(13); }, {"二维码类", "取版本_通过版本号", 版本号信息 + "-1"}},
        {"索引 0", [&] { 记录.取容错级别_按索引(0); }, {"二维码类", "取容错级别_按索引", 索引信息 + "0"}},
        {"索引 5", [&] { 记录.取容错级别_按索引(5); }, {"二维码类", "取容错级别_按索引", 索引信息 + "5"}},
    };
    for (const auto& e : 情形) {
        SCOPED_TRACE(e.名称);
        期望模块异常(e.动作, e.期望);
    }
}

TEST_F(二维码记录测试, 按版本号和维长度查找版本) {
    二维码类 记录;
    const std::pair<int, int> 维长度与版本号[] = {{21, 1}, {25, 2}, {45, 7}, {177, 40}};
    for (const auto& [维长度, 版本号] : 维长度与版本号) {
        EXPECT_EQ(记录.取版本_通过维长度(维长度).取版本号(), 版本号);
        // Version numbers start at 1 and list positions at 0, hence the minus one.
        EXPECT_EQ(记录.取版本_通过版本号(版本号), 模块().版本表[static_cast<std::size_t>(版本号 - 1)]);
    }
    // A looked-up version is a copy: changing it leaves the shared list alone.
    版本类 版本 = 记录.取版本_通过版本号(7);
    版本.置值(99, {}, {}, {}, {}, {});
    std::vector<int> 中心;
    EXPECT_EQ(记录.取版本_通过版本号(7).取方位调整坐标(中心), (std::vector<int>{6, 22, 38}));
    EXPECT_EQ(模块().版本表[6].取版本号(), 7);
}

TEST_F(二维码记录测试, 按索引取容错级别) {
    二维码类 记录;
    // The second numbers run 1, 0, 3, 2, out of list order. A lookup that went by them would
    // return H for index 2 instead of M.
    const 容错级别类 期望[] = {{1, 1, "L"}, {2, 0, "M"}, {3, 3, "Q"}, {4, 2, "H"}};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(记录.取容错级别_按索引(i), 期望[i - 1]) << i;
    // The list holds copies: changing the container's M leaves list position 2 as it was.
    模块().容错级别.M.置值(9, 9, "X");
    EXPECT_EQ(记录.取容错级别_按索引(2), 容错级别类(2, 0, "M"));
    容错级别类 取出 = 记录.取容错级别_按索引(2);
    取出.置值(8, 8, "Y");
    EXPECT_EQ(模块().容错级别.列表[1], 容错级别类(2, 0, "M"));
}

TEST_F(二维码记录测试, 按模式位取模式_未知模式位得空模式不报告) {
    二维码类 记录;
    EXPECT_EQ(记录.取模式_按位(1).取名称(), "数字");
    EXPECT_EQ(记录.取模式_按位(2).取名称(), "字母数字");
    EXPECT_EQ(记录.取模式_按位(4).取名称(), "字节");
    // The match is on the whole number, not on single bits: 3 combines the bits of 1 and 2 yet
    // finds neither mode.
    for (int 模式位 : {0, 3, 8, -1}) {
        const 模式类 模式 = 记录.取模式_按位(模式位);
        EXPECT_EQ(模式, 模式类{}) << 模式位;
        // A caller has to notice the empty mode itself. With no widths in it, a later request for
        // a count width throws std::out_of_range.
        EXPECT_TRUE(模式.取计数位数表().empty());
        EXPECT_EQ(模式.取模式位(), 0);
        EXPECT_EQ(模式.取名称(), "");
    }
}

TEST_F(二维码记录测试, 共享模式表) {
    const 模式容器& 模式 = 模块().模式;
    EXPECT_EQ(模式.数字.取计数位数表(), (std::vector<int>{10, 12, 14}));
    EXPECT_EQ(模式.数字.取模式位(), 1);
    EXPECT_EQ(模式.数字.到文本(), "数字");
    EXPECT_EQ(模式.字母数字.取计数位数表(), (std::vector<int>{9, 11, 13}));
    EXPECT_EQ(模式.字母数字.取模式位(), 2);
    EXPECT_EQ(模式.字母数字.取名称(), "字母数字");
    EXPECT_EQ(模式.字节.取计数位数表(), (std::vector<int>{8, 16, 16}));
    EXPECT_EQ(模式.字节.取模式位(), 4);
    EXPECT_EQ(模式.字节.取名称(), "字节");
}

// Count widths at the band edges, through a version record and by number.
TEST_F(二维码记录测试, 计数位数按版本段) {
    const 模式容器& 模式 = 模块().模式;
    // The bands are versions 1 to 9, 10 to 26 and 27 to 40, one width each. Byte mode has 16 in
    // both upper bands, so only the other two modes show the step from 26 to 27.
    const struct {
        int 版本号;
        int 数字, 字母数字, 字节;
    } 情形[] = {
        {1, 10, 9, 8}, {9, 10, 9, 8}, {10, 12, 11, 16}, {26, 12, 11, 16}, {27, 14, 13, 16}, {40, 14, 13, 16},
    };
    二维码类 记录;
    for (const auto& e : 情形) {
        const 版本类 版本 = 记录.取版本_通过版本号(e.版本号);
        EXPECT_EQ(模式.数字.取计数位数(版本), e.数字) << e.版本号;
        EXPECT_EQ(模式.字母数字.取计数位数(版本), e.字母数字) << e.版本号;
        EXPECT_EQ(模式.字节.取计数位数(版本), e.字节) << e.版本号;
        // The lookup by number must agree with the one through a version record.
        EXPECT_EQ(模式.字节.取计数位数_按版本号(e.版本号), e.字节) << e.版本号;
    }
    // No lower bound: numbers below 1 fall into the first band.
    EXPECT_EQ(模式.数字.取计数位数_按版本号(0), 10);
    // An empty version record is not refused either and gets the first width.
    EXPECT_EQ(模式.数字.取计数位数(版本类{}), 10);
    // An empty mode has no widths.
    EXPECT_THROW(模式类{}.取计数位数_按版本号(1), std::out_of_range);
}

}  // namespace
}  // namespace lumetta::qr::测试
