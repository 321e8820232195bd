// The ECI option: the designator for UTF-8 in front of a byte segment, its room in the
// version choice, and whole symbols checked against libqrencode.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "encoder/fixture.h"
#include "qr/core/text_encoding.h"
#include "qr/encoder/encoder.h"
#include "qr/model/module.h"
#include "support/fault_table.h"
#include "support/qr_reader.h"

// libqrencode's encoder with a given mask (0..7; -1 chooses by its own penalty). Not in
// its public header but exported by the shared library.
extern "C" QRcode* QRcode_encodeMask(QRinput* input, int mask);

namespace lumetta::qr {
namespace {

using ECI测试 = test::模块测试;

std::string 转GB(std::string_view utf8) {
    std::optional<std::string> gb = UTF8转GB18030(utf8);
    if (!gb) throw std::invalid_argument("not UTF-8");
    return *gb;
}

// Encodes a UTF-8 text (converted to the code page the encoder takes) into the shared record.
二维码类& 编码(std::string_view utf8, const 容错级别类& 级别, bool 加ECI) {
    编码类 e;
    e.置ECI(加ECI);
    e.编码(转GB(utf8), 级别, 模块().共享二维码);
    return 模块().共享二维码;
}

TEST_F(ECI测试, OffByDefault) { EXPECT_FALSE(编码类().取ECI()); }

// "Hello 世界" at L (version 1, 19 data codewords, one block), spelled out by hand:
// 0111 00011010 (ECI 26) 0100 (byte) 00001100 (12 bytes) 48 65 6C 6C 6F 20 E4 B8 96
// E7 95 8C, terminator and alignment 0000 0000, pads EC 11 EC.
TEST_F(ECI测试, DesignatorPrecedesTheByteSegment) {
    const 二维码类& 记录 = 编码("Hello 世界", 模块().容错级别.L, true);
    ASSERT_EQ(记录.取版本号(), 1);
    const test::读出符号 符号 = test::读取版本1(记录.取矩阵());
    const std::vector<int> 期望数据 = {0x71, 0xA4, 0x0C, 0x48, 0x65, 0x6C, 0x6C, 0x6F, 0x20, 0xE4,
                                       0xB8, 0x96, 0xE7, 0x95, 0x8C, 0x00, 0xEC, 0x11, 0xEC};
    ASSERT_EQ(符号.码字.size(), 26u);
    EXPECT_EQ(std::vector<int>(符号.码字.begin(), 符号.码字.begin() + 19), 期望数据);
}

TEST_F(ECI测试, NumericAndAlphanumericSymbolsAreUnchanged) {
    for (const char* 文本 : {"01234567", "HELLO WORLD", "AC-42"}) {
        SCOPED_TRACE(文本);
        const 字节矩阵类 无 = 编码(文本, 模块().容错级别.M, false).取矩阵();
        const 字节矩阵类 有 = 编码(文本, 模块().容错级别.M, true).取矩阵();
        EXPECT_TRUE(有 == 无);
    }
    // A byte text does change: the control that the comparison can fail.
    EXPECT_FALSE(编码("hello", 模块().容错级别.M, true).取矩阵() == 编码("hello", 模块().容错级别.M, false).取矩阵());
}

// Version choice: 8 x data codewords >= 8 x (bytes + 3), plus 12 bits with ECI.
// M, version 1: 16 data codewords = 128 bits. Without ECI 13 bytes fit (104 + 24 = 128).
// With ECI 11 fit (88 + 24 + 12 = 124) and 12 or 13 need version 2 (96 + 36 = 132 > 128;
// version 2 has 28 data codewords).
// L, version 40: 2956 data codewords = 23648 bits. Without ECI 2953 bytes fit; with ECI
// 2951 fit (23608 + 36 = 23644) and 2952 do not (23652).
// Numeric data is not affected: 31 digits are 104 bits, 13 bytes, version 1 either way.
TEST_F(ECI测试, VersionChoiceLeavesRoomForTheDesignator) {
    const 容错级别容器& 级别 = 模块().容错级别;
    struct 例 {
        std::string 文本;
        const 容错级别类& 级别;
        bool 加ECI;
        int 版本;
    } 例表[] = {
        {std::string(13, 'a'), 级别.M, false, 1},    {std::string(11, 'a'), 级别.M, true, 1},
        {std::string(12, 'a'), 级别.M, true, 2},     {std::string(13, 'a'), 级别.M, true, 2},
        {std::string(2953, 'a'), 级别.L, false, 40}, {std::string(2951, 'a'), 级别.L, true, 40},
        {std::string(31, '7'), 级别.M, true, 1},     {std::string(32, '7'), 级别.M, true, 2},
    };
    for (const 例& c : 例表) {
        SCOPED_TRACE(std::to_string(c.文本.size()) + " x " + c.文本[0] + (c.加ECI ? " with ECI" : ""));
        const 二维码类& 记录 = 编码(c.文本, c.级别, c.加ECI);
        EXPECT_EQ(记录.取版本号(), c.版本);
        EXPECT_TRUE(记录.是否有效());
    }
    测试::期望模块异常([&] { 编码(std::string(2952, 'a'), 级别.L, true); }, "编码类", "初始化二维码", "");
    // Without the option the same text still fits version 40.
    EXPECT_EQ(编码(std::string(2952, 'a'), 级别.L, false).取版本号(), 40);
}

// libqrencode builds the same symbol from the same choices: version and level from our
// record, the ECI header when the option is on, one 8-bit segment of the UTF-8 bytes, and
// our mask forced. Forcing the mask keeps the comparison to what the standard fixes (data
// codewords, padding, Reed-Solomon, interleaving, placement, format and version
// information) and away from the penalty scoring, where libqrencode departs from the
// standard and may pick another mask. Comparing whole symbols is then bit-exact.
std::string 与libqrencode比较(const std::string& utf8, const 容错级别类& 级别, QRecLevel 库级别, bool 加ECI) {
    const 二维码类& 记录 = 编码(utf8, 级别, 加ECI);
    std::unique_ptr<QRinput, decltype(&QRinput_free)> 输入(QRinput_new2(记录.取版本号(), 库级别), QRinput_free);
    if (!输入) return "QRinput_new2 failed";
    if (加ECI && QRinput_appendECIheader(输入.get(), 26) != 0) return "QRinput_appendECIheader failed";
    if (QRinput_append(输入.get(), QR_MODE_8, static_cast<int>(utf8.size()),
                       reinterpret_cast<const unsigned char*>(utf8.data())) != 0) {
        return "QRinput_append failed";
    }
    std::unique_ptr<QRcode, decltype(&QRcode_free)> 码(QRcode_encodeMask(输入.get(), 记录.取掩图()), QRcode_free);
    if (!码) return "QRcode_encodeMask failed";
    if (码->version != 记录.取版本号()) return "libqrencode chose version " + std::to_string(码->version);
    const 字节矩阵类 m = 记录.取矩阵();
    if (码->width != m.取宽度()) return "different widths";
    for (int y = 0; y < 码->width; ++y) {
        for (int x = 0; x < 码->width; ++x) {
            const int 库 = 码->data[y * 码->width + x] & 1;
            if (库 != m.取格值(x, y)) {
                std::ostringstream 文;
                文 << "version " << 记录.取版本号() << " mask " << 记录.取掩图() << ": module (" << x << ", " << y
                   << ") is " << int(m.取格值(x, y)) << ", libqrencode has " << 库;
                return 文.str();
            }
        }
    }
    return "";
}

TEST_F(ECI测试, WholeSymbolsEqualLibqrencodes) {
    const 容错级别容器& 级别 = 模块().容错级别;
    std::string 长中文;  // 3 bytes a character: 210 characters, 630 bytes
    for (int i = 0; i < 30; ++i) 长中文 += "二维码编码测试";
    std::string 长英文;  // 1200 bytes: versions with 16-bit counts and many blocks
    for (int i = 0; i < 100; ++i) 长英文 += "lumetta-eci ";
    struct 例 {
        std::string 文本;
        const 容错级别类& 级别;
        QRecLevel 库级别;
    } 例表[] = {
        {"Hello 世界", 级别.L, QR_ECLEVEL_L},
        {"Hello 世界", 级别.M, QR_ECLEVEL_M},
        {"Hello 世界", 级别.Q, QR_ECLEVEL_Q},
        {"Hello 世界", 级别.H, QR_ECLEVEL_H},
        {std::string(13, 'a'), 级别.M, QR_ECLEVEL_M},  // the version boundary above
        {"https://example.org/路径?q=中文", 级别.Q, QR_ECLEVEL_Q},
        {长中文, 级别.M, QR_ECLEVEL_M},
        {长英文, 级别.L, QR_ECLEVEL_L},
        {长英文, 级别.H, QR_ECLEVEL_H},
    };
    for (const 例& c : 例表) {
        for (const bool 加ECI : {true, false}) {
            SCOPED_TRACE(c.文本.substr(0, 30) + " at " + c.级别.取名称() + (加ECI ? " with ECI" : " without ECI"));
            EXPECT_EQ(与libqrencode比较(c.文本, c.级别, c.库级别, 加ECI), "");
        }
    }
}

}  // namespace
}  // namespace lumetta::qr
