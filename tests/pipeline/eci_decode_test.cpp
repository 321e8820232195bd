// The ECI option through the entries, read back by two independent readers: zxing-cpp
// in process and zbar's zbarimg on a bitmap file. With the option every reader returns the
// text; without it the symbol holds the text's UTF-8 bytes and declares no character set,
// so the bytes are what every reader gets (the text it makes of them is its own guess).
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "encoder/fixture.h"
#include "qr/core/text_encoding.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "support/qr_reader.h"
#include "support/zbarimg.h"

namespace lumetta::qr {
namespace {

using ECI解码测试 = test::模块测试;

const std::string 问候 = "Hello 世界";  // UTF-8

std::string 转GB(std::string_view utf8) { return UTF8转GB18030(utf8).value(); }

std::vector<std::uint8_t> 黑白位图(std::string_view utf8, bool 加ECI) {
    return 生成二维码图片(转GB(utf8), "M", 300, 300, false, 0, 0, 0, 0xFFFFFF, 加ECI);
}

ZXing::Result zxing读(const std::vector<std::uint8_t>& 文件) {
    const test::位图 图 = test::解析位图(文件);
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::QRCode);
    return ZXing::ReadBarcode(ZXing::ImageView(图.灰度.data(), 图.宽, 图.高, ZXing::ImageFormat::Lum), 提示);
}

#ifdef LUMETTA_ZBARIMG
// Writes the bitmap to a temporary file and returns what `zbarimg --raw -q` prints for it
// (its trailing newline removed; with 原始字节 the segment's bytes), or nullopt when it
// reads nothing.
std::optional<std::string> zbar读(const std::vector<std::uint8_t>& 文件, bool 原始字节 = false) {
    const std::filesystem::path 路径 =
        std::filesystem::temp_directory_path() / ("lumetta-eci-" + std::to_string(::getpid()) + ".bmp");
    {
        std::ofstream 出(路径, std::ios::binary);
        出.write(reinterpret_cast<const char*>(文件.data()), static_cast<std::streamsize>(文件.size()));
        if (!出) throw std::runtime_error("cannot write " + 路径.string());
    }
    std::optional<std::string> 输出 = test::zbarimg读文件(LUMETTA_ZBARIMG, 路径, 原始字节);
    std::filesystem::remove(路径);
    return 输出;
}
#endif

// A reader as the tests use it: the text it returns for a picture and the bytes of the
// segment it read, each nullopt when it reads nothing.
struct 读者 {
    const char* 名称;
    std::function<std::optional<std::string>(const std::vector<std::uint8_t>&)> 文本;
    std::function<std::optional<std::string>(const std::vector<std::uint8_t>&)> 字节;
};

std::vector<读者> 各读者() {
    std::vector<读者> 表;
    表.push_back({"zxing",
                  [](const std::vector<std::uint8_t>& 文件) -> std::optional<std::string> {
                      const ZXing::Result 结果 = zxing读(文件);
                      if (!结果.isValid()) return std::nullopt;
                      return ZXing::TextUtfEncoding::ToUtf8(结果.text());
                  },
                  [](const std::vector<std::uint8_t>& 文件) -> std::optional<std::string> {
                      const ZXing::Result 结果 = zxing读(文件);
                      if (!结果.isValid()) return std::nullopt;
                      return std::string(结果.bytes().begin(), 结果.bytes().end());
                  }});
#ifdef LUMETTA_ZBARIMG
    表.push_back({"zbar", [](const std::vector<std::uint8_t>& 文件) { return zbar读(文件); },
                  [](const std::vector<std::uint8_t>& 文件) { return zbar读(文件, true); }});
#else
    std::fprintf(stderr, "zbarimg was not found when the tests were configured (Debian zbar-tools): zxing only\n");
#endif
    return 表;
}

// Texts of several scripts; ASCII reads the same with the designator.
const std::vector<std::string> 各文本 = {问候, "lumetta", "Grüße aus Köln, Ελλάδα", "日本語のテキスト"};

// The designator is written exactly when the option is on.
TEST_F(ECI解码测试, TheDesignatorIsWrittenWithTheOptionOnly) {
    const ZXing::Result 有 = zxing读(黑白位图(问候, true));
    ASSERT_TRUE(有.isValid());
    EXPECT_TRUE(有.hasECI());
    const ZXing::Result 无 = zxing读(黑白位图(问候, false));
    ASSERT_TRUE(无.isValid());
    EXPECT_FALSE(无.hasECI());
}

// What the option is for: readers guess the character set of an undeclared byte segment
// (zbar 0.23 takes the UTF-8 of "Hello 世界" for Shift JIS), and the designator makes every
// one of them return the text.
TEST_F(ECI解码测试, EveryReaderReturnsTheTextWithTheDesignator) {
    for (const 读者& r : 各读者()) {
        for (const std::string& 文本 : 各文本) {
            SCOPED_TRACE(std::string(r.名称) + ": " + 文本);
            EXPECT_EQ(r.文本(黑白位图(文本, true)), 文本);
            EXPECT_EQ(r.字节(黑白位图(文本, true)), 文本) << "the segment's bytes are the text's UTF-8";
        }
    }
}

// Without the option the symbol is what it always was: the text's UTF-8 bytes, undeclared,
// and every reader reads them.
TEST_F(ECI解码测试, WithoutTheDesignatorEveryReaderGetsTheUtf8Bytes) {
    for (const 读者& r : 各读者()) {
        for (const std::string& 文本 : 各文本) {
            SCOPED_TRACE(std::string(r.名称) + ": " + 文本);
            EXPECT_EQ(r.字节(黑白位图(文本, false)), 文本);
        }
    }
}

TEST_F(ECI解码测试, EntriesPassTheOptionOn) {
    const 容错级别类& M = 模块().容错级别.M;
    const std::string 文本 = 转GB(问候);
    // The same text with the option on and off: the entries must differ exactly as the
    // encoder's option does, and 生成符号矩阵 must give 编码为矩阵's symbol unscaled.
    const 字节矩阵类 符号有 = 生成符号矩阵(文本, "M", true);
    const 字节矩阵类 符号无 = 生成符号矩阵(文本, "M", false);
    EXPECT_FALSE(符号有 == 符号无);
    EXPECT_TRUE(生成符号矩阵(文本, "M") == 符号无);
    const int 边 = 符号有.取宽度() + 4;  // scale 1: the symbol inside its two-module border
    const 字节矩阵类 缩放 = 编码为矩阵(文本, M, 边, 边, true);
    for (int y = 0; y < 符号有.取宽度(); ++y)
        for (int x = 0; x < 符号有.取宽度(); ++x) ASSERT_EQ(缩放.取格值(x + 2, y + 2), 符号有.取格值(x, y));
}

}  // namespace
}  // namespace lumetta::qr
