// Micro QR M1-M4: whole symbols against segno and Zint for every version, level and mask,
// read back by zxing-cpp, and the refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "encoder/fixture.h"
#include "qr/core/error.h"
#include "qr/encoder/micro_encoder.h"
#include "qr/model/module.h"
#include "support/command_output.h"
#include "support/qr_reader.h"

namespace lumetta::qr {
namespace {

using test::引号;
using test::行文本;
using test::运行;

struct 例 {
    std::string 文本;
    int 版本号;
    char 级别;  // 'L', 'M', 'Q', or '-' for M1
    // segno fills M1 and M3 after the terminator with zeros instead of the pad codewords
    // 0xEC 0x11; where a pad codeword fits, only Zint (which pads as the standard says) is
    // compared.
    bool 与segno比较;
};

const std::vector<例> 例表 = {
    {"1", 1, '-', true},  // 10 bits: no pad codeword fits, only the 4-bit last one
    {"12345", 1, '-', true},
    {"1", 2, 'L', true},
    {"HELLO", 2, 'L', true},
    {"123456", 2, 'M', true},
    {"AC-42", 2, 'M', true},
    {"12345678901234567890123", 3, 'L', true},  // fills the 84 bits
    {"HELLO", 3, 'L', false},
    {"hello", 3, 'L', false},
    {"123456789012345678", 3, 'M', true},  // fills the 68 bits
    {"Ab1", 3, 'M', false},
    {"hello world", 4, 'L', true},
    {"https://a.b/c", 4, 'L', true},
    {"HELLO WORLD", 4, 'M', true},
    {"héllo", 4, 'M', true},
    {"1234567890", 4, 'Q', true},
    {"HELLO", 4, 'Q', true},
};

class 微型测试 : public ::testing::Test {
protected:
    const 模块共享数据& 表 = 只读模块表();

    容错级别类 级别(char c) const {
        return c == 'M' ? 表.容错级别.M : c == 'Q' ? 表.容错级别.Q : c == 'H' ? 表.容错级别.H : 表.容错级别.L;
    }
    二维码类 编码(const std::string& 文本, int 版本号, char 级别字母, int 掩图) const {
        微型编码类 编码器(表);
        编码器.置文本编码(文本编码::UTF8);
        微型编码设置 设置{级别(级别字母), 级别字母 == '-', 版本号, 掩图};
        二维码类 记录;
        编码器.编码(文本, 设置, 记录);
        return 记录;
    }
};

std::string segno矩阵(const 例& e, int 掩图) {
    const std::string 级别 = e.级别 == '-' ? "None" : "'" + std::string(1, e.级别) + "'";
    const std::string 掩 = 掩图 < 0 ? "None" : std::to_string(掩图);
    std::ostringstream 程序;
    程序 << "import segno,sys\n"
         << "q=segno.make(sys.argv[1],micro=True,version='M" << e.版本号 << "',error=" << 级别 << ",mask=" << 掩
         << ",boost_error=False,encoding='utf-8')\n"
         << "print(q.mask);print('\\n'.join(''.join(str(b) for b in r) for r in q.matrix))\n";
    return 运行("/usr/bin/python3 -c " + 引号(程序.str()) + " " + 引号(e.文本));
}

std::string zint矩阵(const 例& e, int 掩图) {
    std::string 命令 = "zint --barcode=97 --dump --vers=" + std::to_string(e.版本号);
    if (e.级别 != '-') 命令 += " --secure=" + std::to_string(std::string("LMQ").find(e.级别) + 1);
    if (掩图 >= 0) 命令 += " --mask=" + std::to_string(掩图);
    // Zint turns UTF-8 into ISO-8859-1 unless told the bytes are data as they stand.
    for (char c : e.文本)
        if (static_cast<unsigned char>(c) >= 0x80) {
            命令 += " --binary";
            break;
        }
    const std::string 十六进制 = 运行(命令 + " -d " + 引号(e.文本));
    // Each row as hexadecimal digits, the last one cut to the symbol's side.
    const int 边 = 2 * e.版本号 + 9;
    std::string 文;
    std::istringstream 行流(十六进制);
    for (std::string 行; std::getline(行流, 行);) {
        std::string 位;
        for (char c : 行) {
            if (c == ' ') continue;
            const int v = std::stoi(std::string(1, c), nullptr, 16);
            for (int b = 3; b >= 0; --b) 位 += static_cast<char>('0' + ((v >> b) & 1));
        }
        文 += 位.substr(0, static_cast<std::size_t>(边)) + '\n';
    }
    return 文;
}

TEST_F(微型测试, EveryVersionLevelAndMaskAsSegnoAndZintMakeIt) {
    for (const 例& e : 例表) {
        for (int 掩图 = -1; 掩图 < 4; ++掩图) {
            SCOPED_TRACE("'" + e.文本 + "' M" + std::to_string(e.版本号) + e.级别 + " mask " + std::to_string(掩图));
            const 二维码类 记录 = 编码(e.文本, e.版本号, e.级别, 掩图);
            ASSERT_EQ(记录.取版本号(), e.版本号);
            const std::string 我们的 = 行文本(记录.矩阵());
            EXPECT_EQ(我们的, zint矩阵(e, 掩图));
            if (e.与segno比较) {
                const std::string 输出 = segno矩阵(e, 掩图);
                const std::size_t 换行 = 输出.find('\n');
                ASSERT_NE(换行, std::string::npos) << 输出;
                EXPECT_EQ(std::stoi(输出.substr(0, 换行)), 记录.取掩图());  // the same mask chosen
                EXPECT_EQ(我们的, 输出.substr(换行 + 1));
            }
            if (掩图 >= 0) {
                EXPECT_EQ(记录.取掩图(), 掩图);
            }
        }
    }
}

TEST_F(微型测试, ZxingReadsEverySymbol) {
    for (const 例& e : 例表) {
        for (int 掩图 = 0; 掩图 < 4; ++掩图) {
            SCOPED_TRACE("'" + e.文本 + "' M" + std::to_string(e.版本号) + e.级别 + " mask " + std::to_string(掩图));
            const 字节矩阵类 m = 编码(e.文本, e.版本号, e.级别, 掩图).矩阵();
            // Six pixels a module, two modules of quiet zone.
            const int 边 = m.取宽度(), 像素 = 6, 图边 = (边 + 4) * 像素;
            std::vector<std::uint8_t> 灰度(static_cast<std::size_t>(图边 * 图边), 255);
            for (int y = 0; y < 图边; ++y)
                for (int x = 0; x < 图边; ++x) {
                    const int mx = x / 像素 - 2, my = y / 像素 - 2;
                    if (mx >= 0 && my >= 0 && mx < 边 && my < 边 && m.取格值(mx, my) == 1)
                        灰度[static_cast<std::size_t>(y * 图边 + x)] = 0;
                }
            EXPECT_EQ(test::解码微型(灰度, 图边, 图边), e.文本);
        }
    }
}

TEST_F(微型测试, TheSmallestSymbolAtTheLevelAndM1OnlyWhenAllowed) {
    微型编码类 编码器(表);
    auto 选 = [&](std::string_view 文本, char 级别字母, bool 允许M1) {
        const auto 行 = 编码器.选择符号(文本, {级别(级别字母), 允许M1});
        return 行 ? 微型符号名称(*行) : std::string("none");
    };
    EXPECT_EQ(选("12345", 'L', true), "M1");
    EXPECT_EQ(选("", 'L', true), "M1");
    EXPECT_EQ(选("12345", 'L', false), "M2-L");
    EXPECT_EQ(选("123456", 'L', true), "M2-L");  // M1 holds five digits
    EXPECT_EQ(选("A", 'L', true), "M2-L");       // M1 is numeric only
    EXPECT_EQ(选("a", 'L', false), "M3-L");      // M2 has no byte mode
    EXPECT_EQ(选("1", 'Q', false), "M4-Q");      // only M4 has Q
    EXPECT_EQ(选("1", 'H', true), "M1");
    EXPECT_EQ(选("1", 'H', false), "none");
    // M4-L: 3 + 5 + 8 x 15 = 128 bits, the whole capacity.
    EXPECT_EQ(选(std::string(15, 'a'), 'L', false), "M4-L");
    EXPECT_EQ(选(std::string(16, 'a'), 'L', false), "none");
    EXPECT_EQ(选(std::string(35, '1'), 'L', false), "M4-L");
    EXPECT_EQ(选(std::string(36, '1'), 'L', false), "none");
}

TEST_F(微型测试, ATextThatDoesNotFitIsRefusedWithWhatFits) {
    微型编码类 编码器(表);
    编码器.置文本编码(文本编码::UTF8);
    auto 拒绝信息 = [&](std::string_view 文本, char 级别字母) -> std::string {
        二维码类 记录;
        try {
            编码器.编码(文本, {级别(级别字母)}, 记录);
        } catch (const 模块异常& 异常) {
            EXPECT_EQ(异常.记录().种类, 异常种类::文本过长);
            return 异常.记录().异常信息;
        }
        return "encoded";
    };
    // 13 bytes fill M4-M (3 + 5 + 104 = 112 bits); 14 fit M4-L (128 bits) only.
    EXPECT_EQ(拒绝信息("hello world!!", 'M'), "encoded");
    EXPECT_EQ(拒绝信息("hello world!!", 'Q'), "文本需要112个数据位，M4-Q最多容纳80位；可以容纳的级别：L、M");
    EXPECT_EQ(拒绝信息("hello world!!!", 'M'), "文本需要120个数据位，M4-M最多容纳112位；可以容纳的级别：L");
    EXPECT_EQ(拒绝信息(std::string(40, 'a'), 'L'),
              "文本需要328个数据位，M4-L最多容纳128位；没有微型二维码能容纳，请用普通二维码");
    EXPECT_EQ(拒绝信息("1", 'H'), "微型二维码没有H级；可以容纳的级别：L、M、Q");
}

}  // namespace
}  // namespace lumetta::qr
