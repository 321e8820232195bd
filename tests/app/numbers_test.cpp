// Reading numbers from the boxes and writing the "+"/"-" results back.
#include <gtest/gtest.h>

#include <climits>

#include "app/numbers.h"
#include "app/settings_reading.h"

namespace lumetta::app {
namespace {

// Checks the conversions between box text and numbers with plain function calls and no window.
// Reading takes the longest leading decimal number and gives 0 where there is none; the settings
// readers build on that with defaults and a lower limit. An exponent is not part of a number, so
// "1e3" reads as 1, and a space after the sign gives 0.
TEST(读数值测试, 以数字开头的文本读出开头的数) {
    struct 例 {
        const char16_t* 文本;
        double 值;
    };
    const 例 表[] = {
        {u"250", 250}, {u"12px", 12}, {u"-3.5", -3.5}, {u"+7", 7},  {u"  42", 42}, {u"5.", 5},
        {u".5", 0.5},  {u"1e3", 1},   {u"1.2.3", 1.2}, {u"abc", 0}, {u"", 0},      {u"-", 0},
        {u".", 0},     {u"x12", 0},   {u"- 5", 0},     {u"007", 7},
    };
    for (const 例& e : 表) {
        EXPECT_DOUBLE_EQ(读数值(QString::fromUtf16(e.文本)), e.值) << QString::fromUtf16(e.文本).toStdString();
    }
}

TEST(读数值测试, 整数截断并限制在32位范围) {
    EXPECT_EQ(读整数(QStringLiteral("99.9")), 99);
    EXPECT_EQ(读整数(QStringLiteral("-99.9")), -99);
    EXPECT_EQ(读整数(QStringLiteral("99999999999")), INT_MAX);
    EXPECT_EQ(读整数(QStringLiteral("-99999999999")), INT_MIN);
    // A 1 followed by 400 zeros is beyond the range of a double, yet it has to end at the limit
    // like any other large number.
    EXPECT_EQ(读整数(QStringLiteral("1") + QString(400, u'0')), INT_MAX);
}

TEST(读数值测试, 加减结果写回十进制数) {
    EXPECT_EQ(调整大小文本(QStringLiteral("250"), 50), QStringLiteral("300"));
    EXPECT_EQ(调整大小文本(QStringLiteral("250"), -50), QStringLiteral("200"));
    EXPECT_EQ(调整大小文本(QStringLiteral("abc"), 50), QStringLiteral("50"));
    EXPECT_EQ(调整大小文本(QStringLiteral("25.5"), 50), QStringLiteral("75.5"));
    // "-" stops at the smallest size that paints; "+" from below it starts there.
    EXPECT_EQ(调整大小文本(QStringLiteral("30"), -50), QStringLiteral("25"));
    EXPECT_EQ(调整大小文本(QStringLiteral("25"), -50), QStringLiteral("25"));
    EXPECT_EQ(调整大小文本(QStringLiteral("-100"), 50), QStringLiteral("25"));
    EXPECT_EQ(数值文本(0.125), QStringLiteral("0.125"));
}

TEST(设置读取测试, 空框取默认值) {
    EXPECT_EQ(读图片大小(QString()), 250);
    // Only an empty box means the default of 250. Text without a number reads as 0 and is then
    // raised to the minimum of 25.
    EXPECT_EQ(读图片大小(QStringLiteral("abc")), 25);
    EXPECT_EQ(读图片大小(QStringLiteral("-5")), 25);
    EXPECT_EQ(读图片大小(QStringLiteral("24")), 25);
    EXPECT_EQ(读图片大小(QStringLiteral("26")), 26);
    EXPECT_EQ(读图片大小(QStringLiteral("180.9")), 180);

    // Unticked, the typed 80 is ignored and the default side of 50 is used.
    EXPECT_EQ(读LOGO边长(false, QStringLiteral("80")), 50);
    EXPECT_EQ(读LOGO边长(true, QStringLiteral("80")), 80);
    EXPECT_EQ(读LOGO边长(true, QString()), 50);

    EXPECT_EQ(读文字大小(QString()), 10);
    EXPECT_EQ(读文字大小(QStringLiteral("14号")), 14);
    EXPECT_EQ(读字体名(QString()), QStringLiteral("宋体"));
    EXPECT_EQ(读字体名(QStringLiteral("黑体")), QStringLiteral("黑体"));

    EXPECT_EQ(级别字母(QStringLiteral("Q（中高 - 25%）")), QStringLiteral("Q"));
}

}  // namespace
}  // namespace lumetta::app
