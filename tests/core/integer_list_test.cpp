// The strict reader of the built-in integer tables.
#include <gtest/gtest.h>

#include "qr/core/integer_list.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

TEST(整数列表, ReadsCommaSeparatedDecimals) {
    struct 例 {
        const char* 文本;
        std::vector<int> 值;
    } 例表[] = {
        {"10,12,14", {10, 12, 14}},
        {"-1,-1,36", {-1, -1, 36}},
        {" 6, 30 ,58 ", {6, 30, 58}},  // spaces around values, as the version table aligns them
        {"7", {7}},
        {"", {}},
        {"      ", {}},
        {"2147483647,-2147483648", {2147483647, -2147483647 - 1}},
    };
    // The reader trims spaces around a value, and blank text gives an empty list, not a fault. The
    // last row reaches both ends of a 32-bit int.
    for (const 例& c : 例表) EXPECT_EQ(读整数列表(c.文本), c.值) << '"' << c.文本 << '"';
}

TEST(整数列表, AnythingButIntegersIsTheGenericFault) {
    std::vector<测试::故障用例> 用例表;
    // An empty item between, before or after commas is a fault, as is 2147483648, one past the
    // largest int.
    for (const char* 文本 : {"1,,2", "1,", ",1", "1;2", "1 2", "1.5", "+3", "x", "0x10", "2147483648", "9,a"}) {
        用例表.push_back({文本, [文本] { (void)读整数列表(文本); }, "无", "无", "无"});
    }
    // A single integer is stricter than a list: blank text, which 读整数列表 accepts, is a fault here.
    for (const char* 文本 : {"", "  ", "-", "12x", "--1", "-2147483649", "99999999999999999999", "1-"}) {
        用例表.push_back({文本, [文本] { (void)读整数(文本); }, "无", "无", "无"});
    }
    测试::检查故障表(用例表);
    EXPECT_EQ(读整数(" -42 "), -42);
}

TEST(整数列表, SplittingKeepsEmptyPartsAndCountsExtraOnes) {
    std::array<std::string_view, 4> 段;
    ASSERT_EQ(分割到("a|b||c", '|', 段), 4u);
    EXPECT_EQ(段, (std::array<std::string_view, 4>{"a", "b", "", "c"}));
    std::array<std::string_view, 2> 两段;
    // Empty text still counts as one part, and a lone separator as two empty ones.
    ASSERT_EQ(分割到("", '|', 两段), 1u);
    EXPECT_EQ(两段[0], "");
    ASSERT_EQ(分割到("|", '|', 两段), 2u);
    EXPECT_EQ(两段, (std::array<std::string_view, 2>{"", ""}));
    // More parts than room: N + 1, whatever the real number.
    EXPECT_EQ(分割到("1x2x3x4", 'x', 两段), 3u);
    // The parts that fit are still written; a return value above the array size is the caller's
    // sign that some were left out.
    EXPECT_EQ(两段, (std::array<std::string_view, 2>{"1", "2"}));
}

}  // namespace
}  // namespace lumetta::qr
