// Segment encoding: mode choice, data bits, mode indicator and character count.
#include <gtest/gtest.h>

#include "encoder/fixture.h"
#include "qr/encoder/encoder.h"
#include "qr/model/module.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

using 分段测试 = test::模块测试;

std::string 位串(const 位向量类& 位) {
    std::string s;
    for (int i = 0; i < 位.取位数(); ++i) s += 位.取位值(i) ? '1' : '0';
    return s;
}

// Writes the lowest 位数 bits, highest first, with leading zeros kept: 67 in 7 bits is 1000011.
// Higher bits of the value are dropped silently.
std::string 二进制(int 值, int 位数) {
    std::string s;
    for (int i = 位数 - 1; i >= 0; --i) s += (值 >> i & 1) ? '1' : '0';
    return s;
}

TEST_F(分段测试, ModeChoiceFollowsTheCharacters) {
    const 编码类 e;
    struct 例 {
        const char* 文本;
        const char* 模式;
    } 例表[] = {
        {"01234567", "数字"},
        {"7", "数字"},
        {"AC-42", "字母数字"},
        {"123A", "字母数字"},
        {"HELLO WORLD", "字母数字"},
        {"$%*+-./:", "字母数字"},
        {"12a", "字节"},
        {"A_B", "字节"},
        {"", "字节"},
        {"\xD6\xD0", "字节"},
        {"ABC\xD6\xD0", "字节"},
    };
    // One character outside the smaller set moves the whole text to the wider mode: 12a is all
    // bytes. Empty text has no digit to go by and is expected as bytes.
    for (const 例& c : 例表) EXPECT_EQ(e.选择模式(c.文本).取名称(), c.模式) << c.文本;
}

TEST_F(分段测试, NumericGroupsOfThreeTwoAndOne) {
    const 编码类 e;
    位向量类 位;
    e.追加数字字节("01234567", 位);
    // The groups are 012, 345 and 67. The leading zero survives because the group's width, not its
    // value, tells how many digits it held.
    EXPECT_EQ(位串(位), 二进制(12, 10) + 二进制(345, 10) + 二进制(67, 7));
    位向量类 单个;
    e.追加数字字节("7", 单个);
    EXPECT_EQ(位串(单个), "0111");
}

TEST_F(分段测试, AlphanumericPairsAndSingle) {
    const 编码类 e;
    位向量类 位;
    e.追加字母数字字节("AC-42", 位);
    // A pair is first x 45 + second: A and C are 10 and 12, giving 462, and - and 4 are 41 and 4,
    // giving 1849. The odd last character takes 6 bits.
    EXPECT_EQ(位串(位), 二进制(462, 11) + 二进制(1849, 11) + 二进制(2, 6));
    EXPECT_EQ(e.取字母数字码(58), 44);
    EXPECT_EQ(e.取字母数字码(96), -1);
    EXPECT_EQ(e.取字母数字码(-1), -1);
    EXPECT_EQ(e.取字母数字码('a'), -1);
}

TEST_F(分段测试, ByteModeCarriesUtf8OfGb18030Text) {
    const 编码类 e;
    位向量类 位;
    e.追加8位字节("\xD6\xD0", 位);  // 中
    EXPECT_EQ(位.取字节缓冲()[0], 0xE4);
    EXPECT_EQ(位.取字节缓冲()[1], 0xB8);
    EXPECT_EQ(位.取字节缓冲()[2], 0xAD);
    EXPECT_EQ(位.取位数(), 24);
    // 镕 (GBK 0xE946) lies outside GB2312 but is still encoded.
    位向量类 外;
    e.追加8位字节("\xE9\x46", 外);
    // The GBK lead byte and the first UTF-8 byte are both 0xE9, so it is the two bytes after it
    // that prove the conversion.
    EXPECT_EQ(位串(外), 二进制(0xE9, 8) + 二进制(0x95, 8) + 二进制(0x95, 8));
}

TEST_F(分段测试, HeaderIsIndicatorThenCountInTheVersionsWidth) {
    const 编码类 e;
    const 模式容器& 模式 = 模块().模式;
    位向量类 位;
    e.追加模式信息(模式.数字, 位);
    e.追加长度信息(8, 1, 模式.数字, 位);
    EXPECT_EQ(位串(位), "0001" + 二进制(8, 10));
    struct 例 {
        const 模式类* 模式;
        int 版本;
        int 宽;
    } 例表[] = {{&模式.字节, 9, 8},   {&模式.字节, 10, 16},   {&模式.字节, 27, 16},    {&模式.数字, 26, 12},
                {&模式.数字, 27, 14}, {&模式.字母数字, 9, 9}, {&模式.字母数字, 40, 13}};
    // The count field widens at versions 10 and 27, so the cases sit on either side of those
    // steps, such as 9 and 10 for bytes (8 and 16 bits).
    for (const 例& c : 例表) {
        位向量类 b;
        e.追加长度信息(1, c.版本, *c.模式, b);
        EXPECT_EQ(b.取位数(), c.宽) << c.模式->取名称() << " v" << c.版本;
    }
}

TEST_F(分段测试, DataFollowsTheModeBitsNotTheName) {
    const 编码类 e;
    // Builds a mode whose indicator bits and name can disagree. The same text "12" gives 7, 11 or
    // 16 bits depending on the encoder chosen, so the result shows which of the two decided.
    auto 数据位 = [&](int 模式位, const char* 名称) {
        模式类 模式;
        模式.置值({10, 12, 14}, 模式位, 名称);
        位向量类 位;
        e.追加数据("12", 模式, 位);
        return 位串(位);
    };
    EXPECT_EQ(数据位(1, "another name"), 二进制(12, 7));            // numeric pair
    EXPECT_EQ(数据位(2, "数字"), 二进制(1 * 45 + 2, 11));           // alphanumeric pair
    EXPECT_EQ(数据位(4, "数字"), 二进制('1', 8) + 二进制('2', 8));  // bytes
    EXPECT_EQ(数据位(0, ""), 二进制('1', 8) + 二进制('2', 8));      // an empty mode record: bytes
}

TEST_F(分段测试, FaultsNameClassMethodAndMessage) {
    编码类 e;
    const 模式容器& 模式 = 模块().模式;
    struct 例 {
        std::function<void()> 动作;
        const char* 方法;
        const char* 信息;
    } 例表[] = {
        {[&] {
             位向量类 b;
             e.追加长度信息(256, 9, 模式.字节, b);
         },
         "追加长度信息", "要添加信息过多"},
        {[&] {
             位向量类 b;
             // The first call must succeed, so the fault comes from the second, where the bad
             // character is the latter half of a pair. The next case covers a bad single
             // character.
             e.追加字母数字字节("AB", b);
             e.追加字母数字字节("Ab", b);
         },
         "追加字母数字字节", "无效值"},
        {[&] {
             位向量类 b;
             e.追加字母数字字节("a", b);
         },
         "追加字母数字字节", "无效值"},
        {[&] {
             // A lone lead byte fails in the conversion, so the fault names 转换为UTF8 and not the
             // method called here.
             位向量类 b;
             e.追加8位字节("\x81", b);
         },
         "转换为UTF8", "文本不是有效的GB18030编码，无法转换为UTF-8"},
    };
    for (const 例& c : 例表) {
        测试::期望模块异常(c.动作, "编码类", c.方法, c.信息);
    }
    // 255 is the largest count that fits the 8-bit field of version 9, one below the failing case
    // above.
    位向量类 b;
    EXPECT_NO_THROW(e.追加长度信息(255, 9, 模式.字节, b));
}

TEST_F(分段测试, SplittingKeepsTwoByteCharactersTogetherAndProcessesEvents) {
    int 次数 = 0;
    置待处理事件回调([&] { ++次数; });
    const auto 字符 = 编码类::分解字符("a\xD6\xD0z\xB9");
    // The callback holds a reference to a local, so it is removed before the first ASSERT, which
    // could leave the function early and let a later test call it.
    置待处理事件回调({});
    ASSERT_EQ(字符.size(), 4u);
    EXPECT_EQ(字符[1], "\xD6\xD0");
    EXPECT_EQ(字符[3], "\xB9");  // a lead byte at the end stands alone
    EXPECT_EQ(次数, 5 + 4);      // once per byte, once per character
}

// The default encoder walks the characters once to choose the mode and once more to count
// them outside byte mode, giving the window its chance after every byte and character of
// each walk; with the option off it never calls back and makes the same symbol.
TEST_F(分段测试, EncodingProcessesEventsUnlessToldNot) {
    struct 例 {
        std::string 文本;
        int 次数;  // with the option on
    };
    const std::vector<例> 例表 = {
        {"HELLO WORLD", 2 * (11 + 11)},  // alphanumeric: chosen and counted
        {"01234567", 2 * (8 + 8)},       // numeric
        {"a\xD6\xD0z", 4 + 3},           // byte mode: chosen only
        {"\xD6\xD0" + std::string(300, 'x') + "\xCE\xC4", 304 + 302},
        {"", 0},
    };
    int 次数 = 0;
    置待处理事件回调([&] { ++次数; });
    for (const 例& c : 例表) {
        SCOPED_TRACE(c.文本.substr(0, 12));
        二维码类 开;
        二维码类 关;
        编码类 e;
        次数 = 0;
        e.编码(c.文本, 模块().容错级别.M, 开);
        EXPECT_EQ(次数, c.次数);
        次数 = 0;
        e.置处理待处理事件(false);
        e.编码(c.文本, 模块().容错级别.M, 关);
        EXPECT_EQ(次数, 0);
        EXPECT_EQ(关.取版本号(), 开.取版本号());
        EXPECT_EQ(关.取掩图(), 开.取掩图());
        EXPECT_EQ(关.取模式().取名称(), 开.取模式().取名称());
        EXPECT_EQ(关.取矩阵().数组().格, 开.取矩阵().数组().格);
    }
    置待处理事件回调({});
}

}  // namespace
}  // namespace lumetta::qr
