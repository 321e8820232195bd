// Finding the character that has no GB18030 form in glibc's tables.
#include <gtest/gtest.h>

#include "qr/core/text_encoding.h"

#include <thread>
#include <vector>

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
// The converter is kept between calls: a failed conversion, cut short in the middle of a
// character, must not leave anything behind for the next one, on any thread.
TEST(文本转换, FailureLeavesNothingForTheNextCall) {
    auto 检查 = [] {
        for (int i = 0; i < 200; ++i) {
            EXPECT_FALSE(GB18030转UTF8("\xD6"));                   // half of 中
            EXPECT_EQ(GB18030转UTF8("\xD6\xD0"), "\xE4\xB8\xAD");  // 中
            EXPECT_FALSE(UTF8转GB18030("\xE4\xB8"));
            EXPECT_EQ(UTF8转GB18030("a\xE4\xB8\xAD"), "a\xD6\xD0");
        }
    };
    std::vector<std::thread> 线程;
    for (int t = 0; t < 4; ++t) 线程.emplace_back(检查);
    检查();
    for (auto& t : 线程) t.join();
}

}  // namespace lumetta::qr
