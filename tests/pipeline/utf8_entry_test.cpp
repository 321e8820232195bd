// The reentrant entry for UTF-8 text: the byte mode carries the text's own bytes, so a
// text GB18030 holds gives the symbol its GB18030 form gives, and a text it does not hold
// (private-use characters glibc has no form for) encodes too and reads back.
#include <gtest/gtest.h>

#include <string>

#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"
#include "support/qr_reader.h"

namespace lumetta::qr {
namespace {

TEST(Utf8Entry, GivesTheSymbolOfTheGb18030Form) {
    const struct {
        std::string 文本;
        const char* 级别;
    } 用例[] = {
        {"01234567", "M"}, {"HELLO WORLD", "Q"}, {"hello", "L"}, {"中文 and ✓", "H"}, {std::string(1200, '7'), "L"},
    };
    for (const auto& c : 用例) {
        for (const bool eci : {false, true}) {
            SCOPED_TRACE(c.文本.substr(0, 20) + (eci ? " ECI" : ""));
            const 符号结果 直接 = 编码UTF8符号(c.文本, c.级别, eci);
            const 符号结果 转换 = 编码符号(*UTF8转GB18030(c.文本), c.级别, eci);
            EXPECT_EQ(直接.版本号, 转换.版本号);
            EXPECT_EQ(直接.掩图, 转换.掩图);
            EXPECT_TRUE(直接.矩阵.数组().格 == 转换.矩阵.数组().格);
        }
    }
}

TEST(Utf8Entry, EncodesTextWithoutAGb18030Form) {
    ASSERT_FALSE(UTF8转GB18030("\uE78D")) << "glibc gives U+E78D a GB18030 form now: pick another character";
    for (const std::string 文本 : {"\uE78D", "ok \uE78D and \uE816", "\U0001F600"}) {
        SCOPED_TRACE(文本);
        const 符号结果 结果 = 编码UTF8符号(文本, "M");
        EXPECT_EQ(test::解码位图(绘制符号位图(结果.矩阵, 200, 200, false, 0, 0, 0, 0xFFFFFF)), 文本);
    }
}

// A text too long for every version says so in its fault's kind, not only in its words.
TEST(Utf8Entry, TooLongIsAFaultOfItsKind) {
    try {
        (void)编码UTF8符号(std::string(2954, 'a'), "L");
        ADD_FAILURE() << "no fault";
    } catch (const 模块异常& 异常) {
        EXPECT_EQ(异常.记录().种类, 异常种类::文本过长);
        EXPECT_EQ(异常.记录().方法名称, "初始化二维码");
    }
}

}  // namespace
}  // namespace lumetta::qr
