// Micro QR with the mixed modes: the split's bits in every version against a shortest path
// written here from Micro QR's header widths and the mode costs (every segment's exact
// bits between every pair of character boundaries), the smallest symbol that follows from
// it, each symbol read back by zxing-cpp, compared whole with segno given the same split,
// and never a larger version than Zint's own optimisation.
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "encoder/fixture.h"
#include "encoder/text_characters.h"
#include "qr/core/error.h"
#include "qr/encoder/micro_encoder.h"
#include "qr/model/module.h"
#include "support/command_output.h"

namespace lumetta::qr {
namespace {

using test::字;
using test::拆;

// ---- The independent count ----------------------------------------------------------

// Micro QR's header by version M1..M4: the mode indicator's width, then the count widths
// of numeric, alphanumeric, byte and Kanji (0: the version has no such mode).
struct 头宽 {
    int 模式;
    int 计数[4];
};
constexpr 头宽 微型头宽[4] = {{0, {3, 0, 0, 0}}, {1, {4, 3, 0, 0}}, {2, {5, 4, 4, 3}}, {3, {6, 5, 5, 4}}};

// The symbols smallest first: version, level ('-' for M1) and data bits.
struct 符号 {
    int 版本;
    char 级别;
    int 容量;
};
constexpr 符号 符号表[] = {{1, '-', 20}, {2, 'L', 40},  {2, 'M', 32},  {3, 'L', 84},
                           {3, 'M', 68}, {4, 'L', 128}, {4, 'M', 112}, {4, 'Q', 80}};

constexpr int 最大容量[4] = {20, 40, 84, 128};

bool 能(int m, const 字& c, bool 字节仅限ASCII) {
    switch (m) {
        case 0: return c.数字;
        case 1: return c.字母数字;
        case 2: return !字节仅限ASCII || c.同形;
        default: return c.汉字;
    }
}

// Fewest bits of 字符 in version v over every split into segments; -1 when none exists.
long long 最短路(const std::vector<字>& 字符, int v, bool 用汉字, bool 字节仅限ASCII) {
    const 头宽& 头 = 微型头宽[v - 1];
    const std::size_t n = 字符.size();
    const long long 无 = 1LL << 60;
    std::vector<long long> 最少(n + 1, 无);
    最少[0] = 0;
    for (std::size_t j = 1; j <= n; ++j)
        for (int m = 0; m < 4; ++m) {
            if (头.计数[m] == 0 || (m == 3 && !用汉字)) continue;
            long long 字节数 = 0;
            for (std::size_t i = j; i-- > 0;) {
                if (!能(m, 字符[i], 字节仅限ASCII)) break;
                字节数 += static_cast<long long>(字符[i].utf8.size());
                const long long k = static_cast<long long>(j - i);
                const long long 计数 = m == 2 ? 字节数 : k;
                if (计数 > (1LL << 头.计数[m]) - 1) break;
                const long long 数据 = m == 0   ? 10 * (k / 3) + (k % 3 == 1   ? 4
                                                                  : k % 3 == 2 ? 7
                                                                               : 0)
                                       : m == 1 ? 11 * (k / 2) + 6 * (k % 2)
                                       : m == 2 ? 8 * 字节数
                                                : 13 * k;
                if (最少[i] < 无) 最少[j] = std::min(最少[j], 最少[i] + 头.模式 + 头.计数[m] + 数据);
            }
        }
    return 最少[n] < 无 ? 最少[n] : -1;
}

// With Kanji, the split with Kanji segments has byte segments of plain ASCII only; it is
// taken when shorter, so the count is the smaller of the two.
long long 期望位数(const std::string& 文本, int v, bool 汉字) {
    const long long 无汉字 = 最短路(拆(文本, false), v, false, false);
    if (!汉字) return 无汉字;
    const long long 有汉字 = 最短路(拆(文本, true), v, true, true);
    if (无汉字 < 0 || 有汉字 < 0) return std::max(无汉字, 有汉字);
    return std::min(无汉字, 有汉字);
}

// ---- Peers ---------------------------------------------------------------------------

using test::引号;
using test::行文本;
using test::运行;

// zxing-cpp's text (Kanji and byte segments decoded) of a symbol drawn 6 pixels a module
// with the two-module quiet zone.
std::optional<std::string> 读(const 字节矩阵类& m) {
    const int 边 = m.取宽度(), 像素 = 6, 图边 = (边 + 4) * 像素;
    std::vector<std::uint8_t> 灰度(static_cast<std::size_t>(图边 * 图边), 255);
    for (int y = 0; y < 图边; ++y)
        for (int x = 0; x < 图边; ++x) {
            const int mx = x / 像素 - 2, my = y / 像素 - 2;
            if (mx >= 0 && my >= 0 && mx < 边 && my < 边 && m.取格值(mx, my) == 1)
                灰度[static_cast<std::size_t>(y * 图边 + x)] = 0;
        }
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::MicroQRCode);
    const ZXing::Result 结果 =
        ZXing::ReadBarcode(ZXing::ImageView(灰度.data(), 图边, 图边, ZXing::ImageFormat::Lum), 提示);
    if (!结果.isValid()) return std::nullopt;
    return ZXing::TextUtfEncoding::ToUtf8(结果.text());
}

// ---- The table -----------------------------------------------------------------------

const std::vector<std::string> 文本表 = {
    "1",
    "12345",
    "123456",
    "A1234567",  // one alphanumeric segment takes M3; A then 7 digits fit M2
    "AB12345",
    "HELLO 12345678",
    "a1234567",
    "hello123456789",
    "Ab123456789012",
    "HTTP://A.B/1234",
    "https://a.b/123456",
    "12345678ABCDEFGH",
    "ABCdef123456",
    "h\xC3\xA9llo 1234",  // héllo 1234
    "\xE6\x97\xA5\xE6\x9C\xAC"
    "12",  // 日本12
    "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"
    "123",  // テスト123
    "\xE4\xB8\xAD\xE6\x96\x87"
    "ABC1",                           // 中文ABC1
    "\xE6\x9D\xB1\xE4\xBA\xAC 2024",  // 東京 2024
    "~\\12\xE6\x97\xA5",              // ~\12日: no Shift JIS byte for ~ and backslash
};

class 微型混合测试 : public ::testing::Test {
protected:
    const 模块共享数据& 表 = 只读模块表();

    容错级别类 级别(char c) const { return c == 'M' ? 表.容错级别.M : c == 'Q' ? 表.容错级别.Q : 表.容错级别.L; }
    微型编码类 编码器() const {
        微型编码类 e(表);
        e.置文本编码(文本编码::UTF8);
        return e;
    }
    // The symbol the table's capacities choose at 级别字母 (M1 too when 允许M1), or none.
    std::optional<符号> 期望符号(const std::string& 文本, bool 汉字, char 级别字母, bool 允许M1) const {
        for (const 符号& s : 符号表) {
            if (!(s.级别 == 级别字母 || (s.级别 == '-' && 允许M1))) continue;
            const long long 位 = 期望位数(文本, s.版本, 汉字);
            if (位 >= 0 && 位 <= s.容量) return s;
        }
        return std::nullopt;
    }
};

TEST_F(微型混合测试, BitsEqualAnIndependentCountInEveryVersion) {
    const 微型编码类 e = 编码器();
    for (const std::string& 文本 : 文本表)
        for (bool 汉字 : {false, true})
            for (int v = 1; v <= 4; ++v) {
                SCOPED_TRACE(文本 + (汉字 ? " kanji M" : " M") + std::to_string(v));
                const 微型编码类::混合方案 方案 = e.混合分段于(文本, v, 汉字);
                // A split whose count overflows its field is longer than the version holds
                // anyway: the optimiser then finds none.
                const long long 期望 = 期望位数(文本, v, 汉字);
                if (方案.分段 || 期望 <= 最大容量[v - 1]) {
                    EXPECT_EQ(方案.分段 ? 方案.分段->位数 : -1, 期望);
                }
                if (!方案.分段) continue;
                std::size_t 下一个 = 0;
                for (const 数据段& 段 : 方案.分段->方案.段) {
                    EXPECT_EQ(段.首字符, 下一个);
                    下一个 += 段.字符数;
                    if (v < 3) {
                        EXPECT_TRUE(段.模式 == 段模式::数字 || (v == 2 && 段.模式 == 段模式::字母数字));
                    }
                    if (!汉字) {
                        EXPECT_NE(段.模式, 段模式::汉字);
                    }
                }
                EXPECT_EQ(下一个, 方案.字符.size());
            }
}

TEST_F(微型混合测试, TheSmallestSymbolThatHoldsTheSplitReadsBackWithZxing) {
    const 微型编码类 e = 编码器();
    for (const std::string& 文本 : 文本表)
        for (bool 汉字 : {false, true})
            for (char 级别字母 : {'L', 'M', 'Q'}) {
                const bool 允许M1 = 级别字母 == 'L';
                SCOPED_TRACE(文本 + (汉字 ? " kanji " : " ") + 级别字母);
                const std::optional<符号> 期望 = 期望符号(文本, 汉字, 级别字母, 允许M1);
                微型编码设置 设置{级别(级别字母), 允许M1};
                设置.优化 = !汉字;  // Kanji turns the mixed modes on by itself
                设置.汉字 = 汉字;
                二维码类 记录;
                if (!期望) {
                    EXPECT_THROW(e.编码(文本, 设置, 记录), 模块异常);
                    continue;
                }
                e.编码(文本, 设置, 记录);
                EXPECT_EQ(记录.取版本号(), 期望->版本);
                EXPECT_EQ(读(记录.矩阵()), 文本);
            }
}

TEST_F(微型混合测试, WithoutTheOptimiserTheSymbolStaysAsBefore) {
    const 微型编码类 e = 编码器();
    微型编码设置 设置{级别('L')};
    EXPECT_EQ(微型符号名称(*e.选择符号("A1234567", 设置)), "M3-L");  // one alphanumeric segment
    设置.优化 = true;
    EXPECT_EQ(微型符号名称(*e.选择符号("A1234567", 设置)), "M2-L");
    // The refusal counts the split: 16 bytes take 3 + 5 + 128 bits in one byte segment.
    const std::string 长 = "abcdefghijklmnop";
    EXPECT_EQ(e.检查长度(长, 设置).需要位数, 136);
    EXPECT_EQ(e.检查长度("abcdefghijklm1234567890", 设置).需要位数, 期望位数("abcdefghijklm1234567890", 4, false));
    EXPECT_LT(e.检查长度("abcdefghijklm1234567890", 设置).需要位数,
              e.检查长度("abcdefghijklm1234567890", 级别('L')).需要位数);
}

// segno 1.4 takes a list of (text, mode, encoding) segments: given our split, version and
// level it must make our symbol and choose our mask. Two of segno's fillings differ from
// the standard's, so those symbols are left out: in M1 and M3 it writes zeros after the
// terminator rather than the pad codewords, and data and terminator that end on a codeword
// boundary get a whole codeword of zeros before the pad codewords.
TEST_F(微型混合测试, AsSegnoMakesTheSameSplit) {
    const 微型编码类 e = 编码器();
    const char* 模式名[] = {"c.MODE_NUMERIC", "c.MODE_ALPHANUMERIC", "c.MODE_BYTE", "c.MODE_KANJI"};
    int 比较数 = 0;
    for (const std::string& 文本 : 文本表)
        for (bool 汉字 : {false, true})
            for (char 级别字母 : {'L', 'M'}) {
                SCOPED_TRACE(文本 + (汉字 ? " kanji " : " ") + 级别字母);
                微型编码设置 设置{级别(级别字母), 级别字母 == 'L'};
                设置.优化 = true;
                设置.汉字 = 汉字;
                const std::optional<微型符号行> 行 = e.选择符号(文本, 设置);
                if (!行) continue;
                const 微型编码类::混合方案 方案 = e.混合分段于(文本, 行->版本号, 汉字);
                ASSERT_TRUE(方案.分段);
                const int 版本 = 行->版本号;
                const long long 位 = 方案.分段->位数;
                const long long 终止 = std::min<long long>(3 + 2 * (版本 - 1), 行->数据位数 - 位);
                const long long 对齐 = std::min<long long>(行->数据位数, (位 + 终止 + 7) / 8 * 8);
                if (行->数据位数 - 对齐 >= 8 && (版本 % 2 == 1 || (位 + 终止) % 8 == 0)) continue;
                std::ostringstream 段表;
                for (const 数据段& 段 : 方案.分段->方案.段) {
                    const 文本字符& 首 = 方案.字符[段.首字符];
                    const 文本字符& 末 = 方案.字符[段.首字符 + 段.字符数 - 1];
                    段表 << "("
                         << "bytes.fromhex('";
                    for (std::size_t i = 首.起点; i < 末.起点 + 末.字节数; ++i) {
                        char 两位[3];
                        std::snprintf(两位, sizeof 两位, "%02x", static_cast<unsigned char>(方案.UTF8文本[i]));
                        段表 << 两位;
                    }
                    段表 << "').decode()," << 模式名[static_cast<int>(段.模式)]
                         << (段.模式 == 段模式::汉字 ? ",'shift_jis')," : ",'utf-8'),");
                }
                二维码类 记录;
                e.编码(文本, 设置, 记录);
                const std::string 级别参数 = 行->级别序号 == 微型仅检错 ? "None" : std::string("'") + 级别字母 + "'";
                const std::string 程序 = "import segno\nfrom segno import consts as c\nq=segno.make([" + 段表.str() +
                                         "],micro=True,version='M" + std::to_string(版本) + "',error=" + 级别参数 +
                                         ",boost_error=False)\nprint(q.mask);print('\\n'.join(''.join(str(b) for b "
                                         "in r) for r in q.matrix))\n";
                const std::string 输出 = 运行("/usr/bin/python3 -c " + 引号(程序));
                const std::size_t 换行 = 输出.find('\n');
                ASSERT_NE(换行, std::string::npos) << 输出;
                EXPECT_EQ(std::stoi(输出.substr(0, 换行)), 记录.取掩图());
                EXPECT_EQ(行文本(记录.矩阵()), 输出.substr(换行 + 1));
                ++比较数;
            }
    EXPECT_GT(比较数, 20) << "most of the table is to be compared, not left out";
}

// Zint optimises Micro QR's modes too (UTF-8 given as bytes, without Kanji): its symbol is
// never smaller than ours.
TEST_F(微型混合测试, NeverALargerVersionThanZint) {
    const 微型编码类 e = 编码器();
    for (const std::string& 文本 : 文本表)
        for (char 级别字母 : {'L', 'M', 'Q'}) {
            SCOPED_TRACE(文本 + " " + 级别字母);
            微型编码设置 设置{级别(级别字母), 级别字母 == 'L'};
            设置.优化 = true;
            const std::optional<微型符号行> 行 = e.选择符号(文本, 设置);
            const bool 非ASCII = std::any_of(文本.begin(), 文本.end(), [](char c) { return c & 0x80; });
            const std::string 命令 =
                "zint --barcode=97 --dump --secure=" + std::to_string(std::string("LMQ").find(级别字母) + 1) +
                (非ASCII ? " --binary" : "") + " -d " + 引号(文本) + " 2>/dev/null";
            const std::string 输出 = 运行(命令);
            const long 行数 = std::count(输出.begin(), 输出.end(), '\n');
            if (行数 == 0) continue;  // Zint refuses it: nothing to compare
            ASSERT_TRUE(行) << "Zint makes a symbol of " << 行数 << " rows";
            EXPECT_LE(行->版本号, (行数 - 9) / 2);
        }
}

}  // namespace
}  // namespace lumetta::qr
