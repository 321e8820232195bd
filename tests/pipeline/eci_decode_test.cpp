// The ECI option through the entries, read back by two independent readers: zxing-cpp
// in process and zbar's zbarimg on a bitmap file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

TEST_F(ECI解码测试, ZxingSeesTheDesignatorAndReadsUtf8) {
    const ZXing::Result 有 = zxing读(黑白位图(问候, true));
    ASSERT_TRUE(有.isValid());
    EXPECT_TRUE(有.hasECI());
    EXPECT_EQ(有.text(), L"Hello 世界");  // decoded as UTF-8 because of the designator
    const ZXing::ByteArray& 字节 = 有.bytes();
    EXPECT_EQ(std::string(字节.begin(), 字节.end()), 问候);

    const ZXing::Result 无 = zxing读(黑白位图(问候, false));
    ASSERT_TRUE(无.isValid());
    EXPECT_FALSE(无.hasECI());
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

#ifdef LUMETTA_ZBARIMG
// Writes the bitmap to a temporary file and returns what `zbarimg --raw -q` prints for it
// (its trailing newline removed), or nullopt when it reads nothing.
std::optional<std::string> zbar读(const std::vector<std::uint8_t>& 文件) {
    const std::filesystem::path 路径 =
        std::filesystem::temp_directory_path() / ("lumetta-eci-" + std::to_string(::getpid()) + ".bmp");
    {
        std::ofstream 出(路径, std::ios::binary);
        出.write(reinterpret_cast<const char*>(文件.data()), static_cast<std::streamsize>(文件.size()));
        if (!出) throw std::runtime_error("cannot write " + 路径.string());
    }
    std::optional<std::string> 输出 = test::zbarimg读文件(LUMETTA_ZBARIMG, 路径);
    std::filesystem::remove(路径);
    return 输出;
}

// zbar guesses the encoding of an undeclared byte segment. The designator makes it read
// UTF-8; without it zbar 0.23 takes these bytes for Shift JIS and prints "Hello 荳也阜",
// the fault the option exists for.
TEST_F(ECI解码测试, ZbarReadsUtf8OnlyWithTheDesignator) {
    EXPECT_EQ(zbar读(黑白位图(问候, true)), 问候);
    // Plain ASCII reads the same with the designator.
    EXPECT_EQ(zbar读(黑白位图("lumetta", true)), "lumetta");

    const std::optional<std::string> 无 = zbar读(黑白位图(问候, false));
    ASSERT_TRUE(无.has_value()) << "zbar read nothing without the designator";
    EXPECT_EQ(无->substr(0, 6), "Hello ");
    EXPECT_NE(*无, 问候) << "this zbar reads undeclared UTF-8 right; the comparison above documents older ones";
}
#else
TEST_F(ECI解码测试, ZbarReadsUtf8OnlyWithTheDesignator) {
    GTEST_SKIP() << "zbarimg was not found when the tests were configured (Debian zbar-tools)";
}
#endif

}  // namespace
}  // namespace lumetta::qr
