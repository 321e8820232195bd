// Finding the character that has no GB18030 form in glibc's tables.
#include <gtest/gtest.h>

#include "qr/core/text_encoding.h"

namespace lumetta::qr {
namespace {

TEST(无GB18030形式字符, 找出第一个) {
    const struct {
        const char* 名称;
        std::string UTF8;
        std::optional<char32_t> 期望;
    } 例[] = {
        {"all convert", "Hello 世界 😀", std::nullopt},
        {"private use first", "\uE78D", U'\uE78D'},
        {"after convertible text, before another", "ab世\uE864c\uE816", U'\uE864'},
        {"invalid UTF-8 names nothing", "\uE78D\xff", std::nullopt},
        {"a surrogate is not UTF-8", "\xed\xa0\x80", std::nullopt},
    };
    for (const auto& e : 例) {
        EXPECT_EQ(首个无GB18030形式字符(e.UTF8), e.期望) << e.名称;
        if (e.期望) {
            EXPECT_FALSE(UTF8转GB18030(e.UTF8)) << e.名称 << ": the conversion does fail";
        }
    }
    EXPECT_EQ(码位文本(0xE78D), "U+E78D");
    EXPECT_EQ(码位文本(0x41), "U+0041");
    EXPECT_EQ(码位文本(0x1F600), "U+1F600");
}

}  // namespace
}  // namespace lumetta::qr
