// Round trips through an independent decoder: every version at every level in each mode,
// painted by the generation entry and read back with zxing-cpp.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "encoder/fixture.h"
#include "qr/core/text_encoding.h"
#include "qr/encoder/encoder.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "support/qr_reader.h"

namespace lumetta::qr {
namespace {

// Data codewords of a version at a level, from the standard's capacity: the
// total codewords minus the error-correction codewords.
int 数据容量(int 版本, const 容错级别类& 级别) {
    const 版本类& v = 模块().版本表[static_cast<std::size_t>(版本 - 1)];
    return v.取总字节数() - v.取容错块组(级别).取容错字节总数();
}

int 数据位数(char 模式, int 长度) {
    switch (模式) {
        case 'N': return 10 * (长度 / 3) + (长度 % 3 == 2 ? 7 : 长度 % 3 == 1 ? 4 : 0);
        case 'A': return 11 * (长度 / 2) + (长度 % 2) * 6;
        default: return 8 * 长度;
    }
}

// The longest text of the mode whose data (without header) leaves three codewords free.
std::string 恰好填满(char 模式, int 版本, const 容错级别类& 级别, std::mt19937& 随机) {
    const int 容量 = 数据容量(版本, 级别);
    int 长度 = 容量 * 8 / 3;  // more than any mode can hold
    while ((数据位数(模式, 长度) + 7) / 8 + 3 > 容量) --长度;
    static const std::string 数字 = "0123456789";
    static const std::string 字母数字 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    static const std::string 字节 = "abcdefghijklmnopqrstuvwxyz!?#&()_=[]{}<>@~^`|;,'\"";
    const std::string& 字符集 = 模式 == 'N' ? 数字 : 模式 == 'A' ? 字母数字 : 字节;
    std::string s;
    for (int i = 0; i < 长度; ++i) s += 字符集[随机() % 字符集.size()];
    // Byte mode must not fall back to a smaller mode: start with a small letter.
    if (模式 == 'B' && !s.empty()) s[0] = 'q';
    // Alphanumeric must not be all digits.
    if (模式 == 'A' && !s.empty()) s[0] = 'Z';
    return s;
}

class 往返测试 : public test::模块测试, public ::testing::WithParamInterface<char> {};

TEST_P(往返测试, EveryVersionAndLevelDecodes) {
    const char 模式 = GetParam();
    std::mt19937 随机(20261214u + static_cast<unsigned>(模式));
    const char* 字母[] = {"L", "M", "Q", "H"};
    const 容错级别类* 级别[] = {&模块().容错级别.L, &模块().容错级别.M, &模块().容错级别.Q, &模块().容错级别.H};
    for (int 版本 = 1; 版本 <= 40; ++版本) {
        for (int l = 0; l < 4; ++l) {
            const std::string 文本 = 恰好填满(模式, 版本, *级别[l], 随机);
            const int 边 = (17 + 4 * 版本 + 4) * 3;
            const auto 位图 = 生成二维码图片(文本, 字母[l], 边, 边, false, 0, 0, 0, 0xFFFFFF);
            ASSERT_EQ(模块().共享二维码.取版本号(), 版本) << 字母[l] << " " << 模式;
            const auto 读出 = test::解码位图(位图);
            ASSERT_TRUE(读出.has_value()) << "v" << 版本 << "-" << 字母[l] << " mode " << 模式;
            EXPECT_EQ(*读出, 文本) << "v" << 版本 << "-" << 字母[l] << " mode " << 模式;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(三种模式, 往返测试, ::testing::Values('N', 'A', 'B'),
                         [](const auto& info) { return std::string(1, info.param); });

using 文字往返测试 = test::模块测试;

TEST_F(文字往返测试, ChineseGbkOnlyAndEmojiTextsDecodeToTheirUtf8) {
    const char* 文本表[] = {
        "二维码生成器：你好，世界！",
        "镕",            // a GBK character outside GB2312
        "Lumetta 🎉 ok",  // needs GB18030's four-byte form
        "   ",           // blank text is encoded like any other
        "请在此处输入文本",
    };
    for (const char* utf8 : 文本表) {
        const auto gb = UTF8转GB18030(utf8);
        ASSERT_TRUE(gb.has_value()) << utf8;
        for (const char* 级别 : {"L", "h"}) {
            const auto 读出 = test::解码位图(生成二维码图片(*gb, 级别, 300, 300, false, 0, 0, 0, 0xFFFFFF));
            ASSERT_TRUE(读出.has_value()) << utf8;
            EXPECT_EQ(*读出, utf8);
        }
    }
}

TEST_F(文字往返测试, GradientAndColoursStillDecode) {
    const auto 读出 = test::解码位图(生成二维码图片("HELLO COLOURS", "Q", 250, 250, true, 40, 60, 200, 0xF0FFF0));
    ASSERT_TRUE(读出.has_value());
    EXPECT_EQ(*读出, "HELLO COLOURS");
}

}  // namespace
}  // namespace lumetta::qr
