// Mixed-mode segmentation: the optimiser's bit counts against a shortest path written here
// from the mode costs of ISO/IEC 18004 (a different algorithm: every segment's exact bits,
// tried between every pair of character boundaries), over seeded random texts of every
// kind, with and without Kanji and ECI; the version that follows from it; and the symbols
// read back with zxing-cpp.
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "encoder/fixture.h"
#include "encoder/text_characters.h"
#include "qr/encoder/encoder.h"
#include "qr/encoder/segmentation.h"
#include "qr/model/module.h"
#include "support/qr_reader.h"

namespace lumetta::qr {
namespace {

using 混合分段测试 = test::模块测试;

// ---- The independent count ----------------------------------------------------------

enum 模 { 数, 字母, 字节, 汉 };

using test::字;
using test::拆;

// Count-field widths for versions 1-9, 10-26 and 27-40, by mode.
constexpr int 计数宽[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};

int 组(int 版本) { return 版本 <= 9 ? 0 : 版本 <= 26 ? 1 : 2; }

// A segment's exact bits: header plus data as the standard writes them.
long long 段位数(模 m, const std::vector<字>& 字符, std::size_t i, std::size_t j, int g) {
    const long long n = static_cast<long long>(j - i);
    long long 数据 = 0;
    switch (m) {
        case 数: 数据 = 10 * (n / 3) + (n % 3 == 1 ? 4 : n % 3 == 2 ? 7 : 0); break;
        case 字母: 数据 = 11 * (n / 2) + 6 * (n % 2); break;
        case 字节:
            for (std::size_t k = i; k < j; ++k) 数据 += 8 * static_cast<long long>(字符[k].utf8.size());
            break;
        case 汉: 数据 = 13 * n; break;
    }
    return 4 + 计数宽[m][g] + 数据;
}

bool 可用(模 m, const 字& c, bool 字节仅限ASCII) {
    switch (m) {
        case 数: return c.数字;
        case 字母: return c.字母数字;
        case 字节: return !字节仅限ASCII || c.同形;
        case 汉: return c.汉字;
    }
    return false;
}

// Fewest bits over all splits into segments, the segment [i, j) in one mode; 不用 leaves
// one mode out, 字节仅限ASCII keeps the byte mode to ASCII that reads the same in Shift
// JIS (-1 when then impossible).
long long 最短路(const std::vector<字>& 字符, int g, int 不用 = -1, bool 字节仅限ASCII = false) {
    const std::size_t n = 字符.size();
    const long long 无 = 1LL << 60;
    std::vector<long long> 最少(n + 1, 无);
    最少[0] = 0;
    for (std::size_t j = 1; j <= n; ++j) {
        for (int m = 0; m < 4; ++m) {
            if (m == 不用) continue;
            for (std::size_t i = j; i-- > 0;) {
                if (!可用(static_cast<模>(m), 字符[i], 字节仅限ASCII)) break;
                if (最少[i] < 无) 最少[j] = std::min(最少[j], 最少[i] + 段位数(static_cast<模>(m), 字符, i, j, g));
            }
        }
    }
    return 最少[n] < 无 ? 最少[n] : -1;
}

// ---- Seeded random texts ------------------------------------------------------------

std::string 随机文本(std::mt19937& 随机, int 种类, std::size_t 长度) {
    const std::vector<std::string> 日文 = {"日", "本", "語", "の", "テ", "キ", "ス",
                                           "ト", "漢", "字", "東", "京", "ア", "い"};
    const std::vector<std::string> 中文 = {"中", "文", "二", "维", "码", "汉", "字",
                                           "测", "试", "这", "是", "们", "网", "址"};
    const std::string 小写 = "abcdefghijklmnopqrstuvwxyz_?=&#";
    auto 取 = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(随机); };
    std::string 文本;
    if (种类 == 3) 文本 = "https://example.com/";
    while (文本.size() < 长度) {
        const int 类 = 种类 == 6 ? static_cast<int>(取(6)) : 种类;
        const std::size_t 段长 = 1 + 取(12);
        for (std::size_t k = 0; k < 段长; ++k) {
            switch (类) {
                case 0: 文本 += static_cast<char>('0' + 取(10)); break;
                case 1: 文本 += static_cast<char>(取(3) == 0 ? '0' + 取(10) : 'A' + 取(26)); break;
                case 2: 文本 += 小写[取(小写.size())]; break;
                case 3: 文本 += 取(2) ? static_cast<char>('0' + 取(10)) : 小写[取(26)]; break;
                case 4: 文本 += 日文[取(日文.size())]; break;
                case 5: 文本 += 中文[取(中文.size())]; break;
            }
        }
    }
    return 文本;
}

// zxing-cpp's text of a symbol drawn 4 pixels a module with a 4-module quiet border:
// Kanji segments and ECI decoded to UTF-8.
std::optional<std::string> 读文本(const 字节矩阵类& 符号) {
    const int n = 符号.取宽度(), 边 = 4 * (n + 8);
    std::vector<std::uint8_t> 灰度(static_cast<std::size_t>(边) * 边, 255);
    for (int y = 0; y < 边; ++y)
        for (int x = 0; x < 边; ++x) {
            const int mx = x / 4 - 4, my = y / 4 - 4;
            if (mx >= 0 && my >= 0 && mx < n && my < n && 符号.取格值(mx, my) == 1)
                灰度[static_cast<std::size_t>(y) * 边 + x] = 0;
        }
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result 结果 = ZXing::ReadBarcode(ZXing::ImageView(灰度.data(), 边, 边, ZXing::ImageFormat::Lum), 提示);
    if (!结果.isValid()) return std::nullopt;
    return ZXing::TextUtfEncoding::ToUtf8(结果.text());
}

const char* 种类名[] = {"digits", "capitals", "bytes", "URL", "Japanese", "Chinese", "mixed"};

TEST_F(混合分段测试, BitsEqualAnIndependentShortestPathInEveryVersionGroup) {
    std::mt19937 随机(29);
    const 模块共享数据& 表 = 模块();
    for (int 种类 = 0; 种类 < 7; ++种类) {
        for (int 次 = 0; 次 < 12; ++次) {
            const std::string 文本 = 随机文本(随机, 种类, 1 + 次 * 7);
            for (bool 汉字 : {false, true}) {
                SCOPED_TRACE(std::string(种类名[种类]) + (汉字 ? " kanji: " : ": ") + 文本);
                const std::vector<文本字符> 字符 = 分析字符(文本, 汉字);
                const std::vector<字> 独立 = 拆(文本, 汉字);
                for (int v : {1, 10, 27}) {
                    分段规则 仅ASCII规则 = QR分段规则(表.模式, v, 汉字);
                    仅ASCII规则.字节仅限ASCII = true;
                    const std::optional<分段方案> 仅ASCII = 最优分段(字符, 仅ASCII规则);
                    const long long 仅ASCII期望 = 最短路(独立, 组(v), -1, true);
                    EXPECT_EQ(仅ASCII ? 仅ASCII->位数 : -1, 仅ASCII期望) << "version " << v;
                    const std::optional<分段方案> 方案 = 最优分段(字符, QR分段规则(表.模式, v, 汉字));
                    ASSERT_TRUE(方案);
                    EXPECT_EQ(方案->位数, 最短路(独立, 组(v))) << "version " << v;
                    // The segments it lists add up to its count and cover the text.
                    long long 和 = 0;
                    std::size_t 下一个 = 0;
                    for (const 数据段& 段 : 方案->段) {
                        EXPECT_EQ(段.首字符, 下一个);
                        下一个 += 段.字符数;
                        和 += 段位数(static_cast<模>(段.模式), 独立, 段.首字符, 段.首字符 + 段.字符数, 组(v));
                    }
                    EXPECT_EQ(下一个, 独立.size());
                    EXPECT_EQ(和, 方案->位数);
                }
            }
        }
    }
}

// The version is the smallest whose data capacity holds the independent count of its
// group (with the ECI designator's 12 bits when a byte segment cannot be avoided more
// cheaply), and the symbol reads back to the text.
TEST_F(混合分段测试, TheSmallestVersionThatHoldsTheBestSplitIsTakenAndReadsBack) {
    std::mt19937 随机(2029);
    const 模块共享数据& 表 = 模块();
    int 读过 = 0;
    for (int 种类 = 0; 种类 < 7; ++种类) {
        for (int 次 = 0; 次 < 6; ++次) {
            const std::string 文本 = 随机文本(随机, 种类, 1 + 次 * 40);
            for (const 容错级别类& 级别 : {表.容错级别.L, 表.容错级别.H}) {
                for (bool 汉字 : {false, true}) {
                    for (bool ECI : {false, true}) {
                        SCOPED_TRACE(std::string(种类名[种类]) + " " + 级别.取名称() + (汉字 ? " kanji" : "") +
                                     (ECI ? " eci: " : ": ") + 文本);
                        const std::vector<字> 独立 = 拆(文本, 汉字);
                        int 期望 = 0;
                        for (int v = 1; v <= 40 && 期望 == 0; ++v) {
                            // Without Kanji, a split with byte segments pays the designator's
                            // 12 bits with ECI; with Kanji, the byte segments hold ASCII only
                            // and no designator goes in.
                            long long 位 = 最短路(独立, 组(v), 汉);
                            if (ECI) {
                                const long long 无字节 = 最短路(独立, 组(v), 字节);
                                位 = 无字节 >= 0 ? std::min(无字节, 位 + 12) : 位 + 12;
                            }
                            if (const long long 用汉字 = 最短路(独立, 组(v), -1, true); 汉字 && 用汉字 >= 0)
                                位 = std::min(位, 用汉字);
                            const 版本类& 版本 = 表.版本表[static_cast<std::size_t>(v - 1)];
                            if (位 <= 8LL * (版本.取总字节数() - 版本.容错块组(级别).取容错字节总数())) 期望 = v;
                        }
                        编码类 编码器(表);
                        编码器.置文本编码(文本编码::UTF8);
                        编码器.置ECI(ECI);
                        符号选项 选项;
                        选项.优化 = true;
                        选项.汉字 = 汉字;
                        编码器.置符号选项(选项);
                        二维码类 记录;
                        编码器.编码(文本, 级别, 记录);
                        EXPECT_EQ(记录.取版本号(), 期望);
                        const std::optional<std::string> 读出 = 读文本(记录.取矩阵());
                        ASSERT_TRUE(读出);
                        EXPECT_EQ(*读出, 文本);
                        ++读过;
                    }
                }
            }
        }
    }
    EXPECT_EQ(读过, 7 * 6 * 2 * 2 * 2);
}

}  // namespace
}  // namespace lumetta::qr
