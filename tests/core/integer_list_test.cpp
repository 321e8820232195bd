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
    for (const 例& c : 例表) EXPECT_EQ(读整数列表(c.文本), c.值) << '"' << c.文本 << '"';
}

TEST(整数列表, AnythingButIntegersIsTheGenericFault) {
    std::vector<测试::故障用例> 用例表;
    for (const char* 文本 : {"1,,2", "1,", ",1", "1;2", "1 2", "1.5", "+3", "x", "0x10", "2147483648", "9,a"}) {
        用例表.push_back({文本, [文本] { (void)读整数列表(文本); }, "无", "无", "无"});
    }
    for (const char* 文本 : {"", "  ", "-", "12x"}) {
        用例表.push_back({文本, [文本] { (void)读整数(文本); }, "无", "无", "无"});
    }
    测试::检查故障表(用例表);
    EXPECT_EQ(读整数(" -42 "), -42);
}

TEST(整数列表, SplittingKeepsEmptyParts) {
    EXPECT_EQ(分割文本("a|b||c", '|'), (std::vector<std::string_view>{"a", "b", "", "c"}));
    EXPECT_EQ(分割文本("", '|'), (std::vector<std::string_view>{""}));
    EXPECT_EQ(分割文本("|", '|'), (std::vector<std::string_view>{"", ""}));
}

}  // namespace
}  // namespace lumetta::qr
