// The about box: version names, the processor brand string, the text itself.
#include <gtest/gtest.h>

#include "app/system_info.h"

namespace lumetta::app {
namespace {

TEST(关于测试, 版本号对应的名称) {
    struct 例 {
        int 主, 次;
        const char16_t* 名称;
    };
    const 例 表[] = {
        {3, 51, u"Windows MT"}, {4, 0, u"Windows MT"},   {4, 90, u"Windows MT"}, {5, 0, u"Windows 2000"},
        {5, 1, u"Windows XP"},  {5, 2, u"Windows 2003"}, {5, 3, u"Windows 10"},  {6, 0, u"Vista"},
        {6, 1, u"Windows 7"},   {6, 2, u"Windows 8"},    {6, 3, u"Windows 8.1"}, {6, 4, u"Windows 10"},
        {6, 5, u"未知"},        {10, 0, u"Windows 10"},  {7, 0, u"Windows 10"},
    };
    for (const 例& e : 表) {
        EXPECT_EQ(版本名称(e.主, e.次), QString::fromUtf16(e.名称)) << e.主 << "." << e.次;
    }
}

TEST(关于测试, 品牌字符串按EAX_EBX_ECX_EDX小端排列到第一个零字节) {
    // A brand string packed as cpuid returns it: 16 bytes per leaf, 4 per register.
    const char 文本[48] = "Intel(R) Core(TM) i7 CPU @ 2.80GHz";
    unsigned 寄存器[12] = {};
    for (int i = 0; i < 48; ++i) {
        寄存器[i / 4] |= static_cast<unsigned>(static_cast<unsigned char>(文本[i])) << (8 * (i % 4));
    }
    EXPECT_EQ(品牌文本(寄存器), QStringLiteral("Intel(R) Core(TM) i7 CPU @ 2.80GHz"));

    unsigned 满[12];
    for (unsigned& r : 满) {
        r = 0x41414141;  // "AAAA": no zero byte, all 48 characters count
    }
    EXPECT_EQ(品牌文本(满), QString(48, u'A'));
}

TEST(关于测试, cpuinfo取第一行型号名称) {
    const QString cpuinfo = QStringLiteral(
        "processor\t: 0\nvendor_id\t: ARM\nmodel name\t: ARMv8 Processor rev 1 (v8l)\n"
        "processor\t: 1\nmodel name\t: other\n");
    EXPECT_EQ(型号名称行(cpuinfo), QStringLiteral("ARMv8 Processor rev 1 (v8l)"));
    EXPECT_EQ(型号名称行(QStringLiteral("processor\t: 0\n")), QString());
}

TEST(关于测试, 关于文本的行) {
    EXPECT_EQ(关于文本(QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("Some CPU")),
              QStringLiteral("制作：") + 制作者名称 + QStringLiteral("\r\nE-Mail：") + 联系地址 +
                  QStringLiteral("\r\nDebian GNU/Linux 12\r\nSome CPU"));
    EXPECT_TRUE(联系地址.endsWith(QStringLiteral("@example.org")));
    // The running machine reports something for both.
    EXPECT_FALSE(系统名称().isEmpty());
    EXPECT_FALSE(处理器品牌().trimmed().isEmpty());
}

}  // namespace
}  // namespace lumetta::app
