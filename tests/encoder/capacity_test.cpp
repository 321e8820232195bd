// What fits: the text's data bytes and the room of the largest version, checked against the
// encoder itself at the exact boundary.
#include <gtest/gtest.h>

#include <string>

#include "encoder/fixture.h"
#include "qr/encoder/capacity.h"
#include "qr/encoder/encoder.h"
#include "qr/model/module.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

using 容量测试 = test::模块测试;

bool 能编码(const std::string& 文本, const 容错级别类& 级别, bool 加ECI = false) {
    try {
        编码类 e;
        e.置ECI(加ECI);
        e.编码(文本, 级别, 模块().共享二维码);
        return true;
    } catch (const 模块异常&) {
        return false;
    }
}

TEST_F(容量测试, 最大版本容量是字节模式的公布容量) {
    // Version 40 in byte mode holds 2953, 2331, 1663 and 1273 bytes.
    const 容错级别容器& 级 = 模块().容错级别;
    EXPECT_EQ(最大版本容量(级.L), 2953);
    EXPECT_EQ(最大版本容量(级.M), 2331);
    EXPECT_EQ(最大版本容量(级.Q), 1663);
    EXPECT_EQ(最大版本容量(级.H), 1273);
}

TEST_F(容量测试, 三种模式的数据字节数) {
    EXPECT_EQ(文本数据字节数("012"), 2);       // numeric: 10 bits
    EXPECT_EQ(文本数据字节数("0123"), 2);      // 10 + 4 bits
    EXPECT_EQ(文本数据字节数("AB1"), 3);       // alphanumeric: 11 + 6 bits
    EXPECT_EQ(文本数据字节数("ab"), 2);        // byte
    EXPECT_EQ(文本数据字节数("\xBA\xBA"), 3);  // GB18030 "汉" is 3 bytes of UTF-8
}

struct 边界用例 {
    const char* 名称;
    char 级别;
    std::string 最长;  // the longest text of its kind that fits at 级别
    std::string 更长;  // the same kind, longer: one data byte more unless noted
    int 容量;
    const char* 可用级别;  // the level that would hold 更长, "" for none
};

TEST_F(容量测试, 最长的文本放得下_多一个字节就放不下) {
    const 容错级别容器& 级 = 模块().容错级别;
    auto 取级别 = [&](char c) { return c == 'L' ? 级.L : c == 'M' ? 级.M : c == 'Q' ? 级.Q : 级.H; };
    const 边界用例 用例表[] = {
        {"byte_L", 'L', std::string(2953, 'a'), std::string(2954, 'a'), 2953, ""},
        {"byte_H", 'H', std::string(1273, 'a'), std::string(1274, 'a'), 1273, "Q"},
        // Too long for M as well: only L holds it.
        {"byte_Q_fits_only_L", 'Q', std::string(1663, 'a'), std::string(2334, 'a'), 1663, "L"},
        // 2362 groups of three digits and one more: 23624 bits, exactly 2953 bytes.
        {"numeric_L", 'L', std::string(7087, '7'), std::string(7088, '7'), 2953, ""},
        // 424 Chinese characters of 3 UTF-8 bytes and one letter: 1273 bytes.
        {"chinese_H", 'H',
         [] {
             std::string s;
             for (int i = 0; i < 424; ++i) s += "\xBA\xBA";
             return s + "a";
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 424; ++i) s += "\xBA\xBA";
             return s + "ab";
         }(),
         1273, "Q"},
    };
    for (const 边界用例& c : 用例表) {
        SCOPED_TRACE(c.名称);
        const 容错级别类 级别 = 取级别(c.级别);
        const 长度检查 最长 = 检查长度(c.最长, 级别);
        EXPECT_EQ(最长.需要字节数, c.容量);
        EXPECT_EQ(最长.容量, c.容量);
        EXPECT_TRUE(最长.放得下());
        EXPECT_TRUE(能编码(c.最长, 级别));

        const 长度检查 更长 = 检查长度(c.更长, 级别);
        EXPECT_FALSE(更长.放得下());
        EXPECT_GT(更长.需要字节数, c.容量);
        EXPECT_FALSE(能编码(c.更长, 级别));
        EXPECT_EQ(更长.可用级别 ? 更长.可用级别->取名称() : std::string(), c.可用级别);
        if (更长.可用级别) {
            EXPECT_TRUE(能编码(c.更长, *更长.可用级别));
        }
    }
}

// The ECI header takes 12 bits of the room: two bytes fewer for a byte-mode text, none for
// digits (which carry no designator).
TEST_F(容量测试, ECI头占去两个字节) {
    const 容错级别容器& 级 = 模块().容错级别;
    const std::string 最长(2951, 'a');
    EXPECT_TRUE(检查长度(最长, 级.L, true).放得下());
    EXPECT_TRUE(能编码(最长, 级.L, true));
    const std::string 更长(2952, 'a');
    EXPECT_FALSE(检查长度(更长, 级.L, true).放得下());
    EXPECT_FALSE(能编码(更长, 级.L, true));
    EXPECT_TRUE(检查长度(更长, 级.L, false).放得下());
    const std::string 数字(7087, '7');
    EXPECT_TRUE(检查长度(数字, 级.L, true).放得下());
    EXPECT_TRUE(能编码(数字, 级.L, true));
}

}  // namespace
}  // namespace lumetta::qr
