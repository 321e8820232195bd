// The scannability check on pictures painted by the generation entry, with a logo and a
// caption drawn on top the way the window does. Each verdict is held against what
// independent readers do with the same picture (zxing-cpp with its shipped settings and
// the zbarimg program), at full size and degraded by the test's own means.
#include "check/scan_check.h"
#include "check/views.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qr/core/text_encoding.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"
#include "support/zbarimg.h"

namespace lumetta::check {
namespace {

// A picture in RGB rows, top first, packed (stride 3 x width).
struct 测试图 {
    int 宽 = 0, 高 = 0;
    std::vector<std::uint8_t> 字节;

    RGB图片 视图() const { return {宽, 高, static_cast<std::size_t>(宽) * 3, 字节}; }
    void 涂(const 矩形& r, auto 取色) {
        for (int y = std::max(0, r.上); y < std::min(高, r.上 + r.高); ++y)
            for (int x = std::max(0, r.左); x < std::min(宽, r.左 + r.宽); ++x) {
                const 颜色 c = 取色();
                std::uint8_t* p = &字节[(static_cast<std::size_t>(y) * 宽 + x) * 3];
                p[0] = c.red, p[1] = c.green, p[2] = c.blue;
            }
    }
};

// The module's 24-bit bottom-up bitmap file (blue, green, red) as RGB rows.
测试图 位图转RGB(const std::vector<std::uint8_t>& 文件) {
    auto u32 = [&](std::size_t o) {
        return static_cast<int>(文件.at(o) | 文件.at(o + 1) << 8 | 文件.at(o + 2) << 16 | 文件.at(o + 3) << 24);
    };
    测试图 图{u32(18), u32(22), {}};
    const std::size_t 行宽 = (static_cast<std::size_t>(图.宽) * 3 + 3) / 4 * 4;
    图.字节.resize(static_cast<std::size_t>(图.宽) * 图.高 * 3);
    for (int y = 0; y < 图.高; ++y) {
        const std::size_t 行 = 54 + static_cast<std::size_t>(图.高 - 1 - y) * 行宽;
        for (int x = 0; x < 图.宽; ++x)
            for (int c = 0; c < 3; ++c)
                图.字节[(static_cast<std::size_t>(y) * 图.宽 + x) * 3 + c] = 文件.at(行 + 3 * x + 2 - c);
    }
    return 图;
}

// ---- The independent readers -------------------------------------------------------

// Grey pixels of an RGB picture (BT.601 weights), rows packed.
std::vector<std::uint8_t> 灰度(const 测试图& 图) {
    std::vector<std::uint8_t> 灰(static_cast<std::size_t>(图.宽) * 图.高);
    for (std::size_t i = 0; i < 灰.size(); ++i) {
        const std::uint8_t* p = &图.字节[i * 3];
        灰[i] = static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
    }
    return 灰;
}

struct 灰图 {
    int 宽 = 0, 高 = 0;
    std::vector<std::uint8_t> 像素;
};

// The test's own phone view: whole-pixel block averages down to about 2.5 pixels a module,
// then a 3 x 3 box blur. Deliberately not the check's resampling.
灰图 手机视图(const 测试图& 图, int 模块像素) {
    灰图 源{图.宽, 图.高, 灰度(图)};
    // Shrink by 模块像素 / 2.5 with blocks of whole pixels of the source, rounded down.
    const double 比 = std::max(1.0, 模块像素 / 2.5);
    const int 宽 = std::max(1, static_cast<int>(源.宽 / 比)), 高 = std::max(1, static_cast<int>(源.高 / 比));
    灰图 小{宽, 高, std::vector<std::uint8_t>(static_cast<std::size_t>(宽) * 高)};
    for (int y = 0; y < 高; ++y)
        for (int x = 0; x < 宽; ++x) {
            const int x0 = static_cast<int>(x * 比), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * 比));
            const int y0 = static_cast<int>(y * 比), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * 比));
            long 和 = 0, 数 = 0;
            for (int yy = y0; yy < std::min(y1, 源.高); ++yy)
                for (int xx = x0; xx < std::min(x1, 源.宽); ++xx, ++数)
                    和 += 源.像素[static_cast<std::size_t>(yy) * 源.宽 + xx];
            小.像素[static_cast<std::size_t>(y) * 宽 + x] = static_cast<std::uint8_t>(数 ? 和 / 数 : 255);
        }
    灰图 糊 = 小;
    for (int y = 1; y + 1 < 高; ++y)
        for (int x = 1; x + 1 < 宽; ++x) {
            int 和 = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) 和 += 小.像素[static_cast<std::size_t>(y + dy) * 宽 + x + dx];
            // A light blur: half the pixel itself, half its neighbourhood.
            const int 自身 = 小.像素[static_cast<std::size_t>(y) * 宽 + x];
            糊.像素[static_cast<std::size_t>(y) * 宽 + x] = static_cast<std::uint8_t>((自身 * 9 + 和) / 18);
        }
    return 糊;
}

// zxing-cpp as shipped (default hints: tries harder, rotations, downscaling, inversion off).
bool zxing读出(const 灰图& 图, std::string_view 文本) {
    const ZXing::Result r = ZXing::ReadBarcode(ZXing::ImageView(图.像素.data(), 图.宽, 图.高, ZXing::ImageFormat::Lum),
                                               ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    return r.isValid() && std::string(r.bytes().begin(), r.bytes().end()) == 文本;
}

#ifdef LUMETTA_ZBARIMG
// What `zbarimg --raw -q` shows for the picture (a PGM file), without its last newline.
std::optional<std::string> zbarimg显示(const 灰图& 图) {
    const std::filesystem::path 路径 =
        std::filesystem::temp_directory_path() / ("lumetta-check-" + std::to_string(::getpid()) + ".pgm");
    {
        std::ofstream 出(路径, std::ios::binary);
        出 << "P5\n" << 图.宽 << ' ' << 图.高 << "\n255\n";
        出.write(reinterpret_cast<const char*>(图.像素.data()), static_cast<std::streamsize>(图.像素.size()));
        if (!出) throw std::runtime_error("cannot write " + 路径.string());
    }
    std::optional<std::string> 输出 = test::zbarimg读文件(LUMETTA_ZBARIMG, 路径);
    std::filesystem::remove(路径);
    return 输出;
}
bool zbar读出(const 灰图& 图, std::string_view 文本) { return zbarimg显示(图) == 文本; }
constexpr bool 有zbarimg = true;
#else
bool zbar读出(const 灰图&, std::string_view) { return false; }
constexpr bool 有zbarimg = false;
#endif

// What the readers do with a picture, decided without the check.
struct 读者真相 {
    bool 原尺寸zxing = false, 原尺寸zbar = false;
    bool 手机zxing = false, 手机zbar = false;
    bool 原尺寸有读出() const { return 原尺寸zxing || 原尺寸zbar; }
};

// Like many phone apps, the readers get the inverted picture when the upright one fails.
读者真相 问读者(const 测试图& 图, int 模块像素, std::string_view 文本) {
    灰图 全{图.宽, 图.高, 灰度(图)};
    灰图 手机 = 手机视图(图, 模块像素);
    读者真相 真{zxing读出(全, 文本), zbar读出(全, 文本), zxing读出(手机, 文本), zbar读出(手机, 文本)};
    if (!真.原尺寸有读出()) {
        for (灰图* g : {&全, &手机})
            for (std::uint8_t& v : g->像素) v = static_cast<std::uint8_t>(255 - v);
        const 读者真相 反{zxing读出(全, 文本), zbar读出(全, 文本), zxing读出(手机, 文本), zbar读出(手机, 文本)};
        if (反.原尺寸有读出()) 真 = 反;
    }
    return 真;
}

// The picture moved 移 pixels right and down on its top-left colour: the test's phone view
// of it has the module edges elsewhere on its pixels.
测试图 移开(const 测试图& 图, int 移) {
    测试图 新{图.宽 + 移, 图.高 + 移, {}};
    新.字节.resize(static_cast<std::size_t>(新.宽) * 新.高 * 3);
    for (std::size_t i = 0; i < 新.字节.size(); ++i) 新.字节[i] = 图.字节[i % 3];
    for (int y = 0; y < 图.高; ++y)
        std::copy_n(&图.字节[static_cast<std::size_t>(y) * 图.宽 * 3], static_cast<std::size_t>(图.宽) * 3,
                    &新.字节[(static_cast<std::size_t>(y + 移) * 新.宽 + 移) * 3]);
    return 新;
}

// ---- The verdict table --------------------------------------------------------------

struct 用例 {
    const char* 名称 = "";
    std::string 文本 = "https://example.com/lumetta?id=20240601";
    const char* 级别 = "M";
    int 边长 = 250;
    int 深色字 = 0x000000;  // colour word, red in bits 0-7
    int 背景字 = 0xFFFFFF;
    bool 渐变 = false;
    bool 带ECI = false;
    int 标志边长 = 0;  // a noise block in the middle
    bool 文字在符号上 = false;
    std::string 期望文本{};             // what the check is told the picture carries; empty: 文本
    std::vector<原因码> 须有原因{};     // when not green, each of these must be named
    std::vector<std::string> 摘要含{};  // pieces the Chinese summary must hold
    std::optional<结论> 须为{};         // a verdict the readers' own results imply (see below)
};

void PrintTo(const 用例& c, std::ostream* os) { *os << c.名称; }

struct 生成结果 {
    测试图 图;
    生成设置 设置;
};

// Paints the case through the generation entry and derives the settings the way the
// window knows them: version from the symbol, module size and place from the scaling rule.
生成结果 生成(const 用例& c) {
    // The entries take the Chinese code page; the symbol then carries the text as UTF-8.
    const std::string 编码 = qr::UTF8转GB18030(c.文本).value();
    const qr::字节矩阵类 符号 = qr::生成符号矩阵(编码, c.级别, c.带ECI);
    const int 边 = 符号.取宽度();
    const int 带静区 = 边 + 4;
    const int k = c.边长 / 带静区;
    const int 左 = (c.边长 - 边 * k) / 2;

    生成结果 r;
    const int 红 = c.深色字 & 0xFF, 绿 = (c.深色字 >> 8) & 0xFF, 蓝 = (c.深色字 >> 16) & 0xFF;
    r.图 = 位图转RGB(qr::生成二维码图片(编码, c.级别, c.边长, c.边长, c.渐变, 红, 绿, 蓝, c.背景字, c.带ECI));
    r.设置.版本 = (边 - 17) / 4;
    r.设置.级别 = std::string(c.级别) == "L"   ? 容错级别::L
                  : std::string(c.级别) == "M" ? 容错级别::M
                  : std::string(c.级别) == "Q" ? 容错级别::Q
                                               : 容错级别::H;
    r.设置.带ECI = c.带ECI;
    r.设置.模块像素 = k;
    r.设置.符号 = k > 0 ? 矩形{左, 左, 边 * k, 边 * k} : 矩形{0, 0, c.边长, c.边长};
    r.设置.深色 = {lumetta::colourFromWord(c.深色字)};
    if (c.渐变) {
        // The painter darkens the dark colour row by row: the first and the last row.
        auto 行色 = [&](int 行) { return lumetta::colourFromWord(qr::深色行颜色(true, 红, 绿, 蓝, 行, c.边长)); };
        r.设置.深色 = {行色(1), 行色(c.边长)};
    }
    r.设置.背景 = lumetta::colourFromWord(c.背景字);

    std::mt19937 随机(7);
    auto 噪声 = [&] {
        return 颜色{static_cast<std::uint8_t>(随机()), static_cast<std::uint8_t>(随机()),
                    static_cast<std::uint8_t>(随机())};
    };
    if (c.标志边长 > 0) {
        const int 起 = (c.边长 - c.标志边长) / 2;
        r.设置.标志 = 矩形{起, 起, c.标志边长, c.标志边长};
        r.图.涂(*r.设置.标志, 噪声);
    }
    if (c.文字在符号上) {
        // A dark caption band across the lower third of the symbol.
        r.设置.文字 = 矩形{左 + 2 * k, 左 + 边 * k * 2 / 3, 边 * k - 4 * k, 3 * k};
        r.图.涂(*r.设置.文字, [&] { return 随机() % 2 ? 颜色{} : 颜色{255, 255, 255}; });
    }
    return r;
}

std::string 字母文本(std::size_t 长) {
    std::string t(长, 'a');
    for (std::size_t i = 0; i < 长; ++i) t[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return t;
}

class 扫描检查 : public ::testing::TestWithParam<用例> {
protected:
    qr::模块作用域 模块_;
};

// The verdict agrees with the readers: never red when a reader reads the picture at full
// size, red when no reader reads it either at full size or in the test's phone view (the
// check's own full-size read looks at no more than about 4 px a module); green only when
// both read it at full size and at least one in the phone view, where a second reader
// failing once is within "nearly all"; a picture both lose there is not green.
TEST_P(扫描检查, 判定与读取器一致) {
    const 用例& c = GetParam();
    const 生成结果 r = 生成(c);
    const std::string 期望 = c.期望文本.empty() ? c.文本 : c.期望文本;
    const 检查结果 结果 = 检查扫描性(r.图.视图(), 期望, r.设置);
    const 读者真相 真 = 问读者(r.图, r.设置.模块像素, 期望);

    SCOPED_TRACE(结果.摘要中文 + " | " + 结果.摘要英文);
    SCOPED_TRACE(testing::Message() << "readers: full zxing " << 真.原尺寸zxing << " zbar " << 真.原尺寸zbar
                                    << ", phone view zxing " << 真.手机zxing << " zbar " << 真.手机zbar);
    if (真.原尺寸有读出()) {
        EXPECT_NE(结果.判定, 结论::无法识别);
    }
    if (!真.原尺寸有读出() && !真.手机zxing && !真.手机zbar) {
        EXPECT_EQ(结果.判定, 结论::无法识别);
    }
    if (结果.判定 == 结论::良好) {
        EXPECT_TRUE(真.原尺寸zxing && (真.手机zxing || 真.手机zbar));
        if (有zbarimg) {
            EXPECT_TRUE(真.原尺寸zbar);
        }
    }
    if (真.原尺寸有读出() && !真.手机zxing && (!有zbarimg || !真.手机zbar)) {
        EXPECT_EQ(结果.判定, 结论::脆弱);
    }
    if (c.须为) {
        EXPECT_EQ(结果.判定, *c.须为);
    }

    EXPECT_EQ(结果.判定 == 结论::良好, 结果.原因列表.empty());
    if (结果.判定 == 结论::良好) return;
    ASSERT_FALSE(结果.原因列表.empty());
    // The summary leads with the most important reason, in both languages.
    EXPECT_NE(结果.摘要中文.find(结果.原因列表.front().中文), std::string::npos);
    EXPECT_NE(结果.摘要英文.find(结果.原因列表.front().英文), std::string::npos);
    for (原因码 码 : c.须有原因) {
        EXPECT_TRUE(std::any_of(结果.原因列表.begin(), 结果.原因列表.end(), [&](const 原因& x) { return x.码 == 码; }))
            << "missing reason " << static_cast<int>(码);
    }
    for (const std::string& 片段 : c.摘要含) EXPECT_NE(结果.摘要中文.find(片段), std::string::npos) << 片段;
}

// Fixed verdicts (须为) only where the readers' behaviour is certain by construction: a
// picture of other bytes reads as nothing right; a plain dark-on-white code at 8 px a
// module reads everywhere; undeclared UTF-8 is shown garbled by zbar.
INSTANTIATE_TEST_SUITE_P(
    生成的图片, 扫描检查,
    ::testing::Values(
        用例{.名称 = "plain", .须为 = 结论::良好},
        // 80 pixels a module: averaged down before reading, the same verdict.
        用例{.名称 = "large_picture", .边长 = 2000, .须为 = 结论::良好},
        用例{.名称 = "logo120_at_L", .级别 = "L", .标志边长 = 120, .须有原因 = {原因码::标志过大}},
        用例{.名称 = "logo120_at_H", .级别 = "H", .标志边长 = 120, .须有原因 = {原因码::标志过大}},
        用例{.名称 = "logo60_at_L", .级别 = "L", .标志边长 = 60, .须有原因 = {原因码::标志过大}},
        用例{.名称 = "logo60_at_H", .级别 = "H", .标志边长 = 60},
        用例{.名称 = "logo80_at_H", .级别 = "H", .标志边长 = 80},
        // Contrast 1.27 : 1. Readers decide; the rule only names the cause.
        用例{.名称 = "grey_on_grey", .深色字 = 0x777777, .背景字 = 0x888888, .须有原因 = {原因码::对比度不足}},
        用例{.名称 = "gradient_from_white", .深色字 = 0xFFFFFF, .渐变 = true, .须有原因 = {原因码::对比度不足}},
        // Inverted: read only as apps that try the inverted picture read it; amber at most.
        用例{.名称 = "white_on_black",
             .深色字 = 0xFFFFFF,
             .背景字 = 0x000000,
             .须有原因 = {原因码::颜色反转},
             .须为 = 结论::脆弱},
        用例{.名称 = "one_pixel_modules", .文本 = std::string(300, 'a'), .边长 = 100},
        用例{.名称 = "cut_off", .文本 = std::string(2000, 'a'), .边长 = 100, .须为 = 结论::无法识别},
        用例{.名称 = "caption_over_symbol", .文字在符号上 = true},
        用例{.名称 = "other_bytes",
             .期望文本 = "https://example.com/lumetta?id=20240602",
             .须有原因 = {原因码::读出文本不同},
             .须为 = 结论::无法识别},
        // zbar shows undeclared UTF-8 as Shift JIS ("Hello 荳也阜"); zxing guesses right.
        用例{.名称 = "garbled_without_eci",
             .文本 = "Hello 世界",
             .须有原因 = {原因码::读出文本不同},
             .摘要含 = {"添加UTF-8标识(ECI)", "荳也阜"},
             .须为 = 结论::脆弱},
        用例{.名称 = "utf8_with_eci", .文本 = "Hello 世界", .带ECI = true, .须为 = 结论::良好},
        // Regression cases from pictures the old check judged against the readers:
        // version 40 at 2 px a module (zbar reads it; it was red and the advice made it red).
        用例{.名称 = "v40_at_362", .文本 = 字母文本(2900), .级别 = "L", .边长 = 362},
        用例{.名称 = "v40_at_543", .文本 = 字母文本(2900), .级别 = "L", .边长 = 543},
        // Contrast 1.3 : 1 with a gradient at level H: red while zbar and zxing read the file.
        用例{.名称 = "pale_gradient_H",
             .文本 = 字母文本(1000),
             .级别 = "H",
             .边长 = 508,
             .深色字 = 0xE19E94,
             .背景字 = 0xFAEFEE,
             .渐变 = true,
             .须有原因 = {原因码::对比度不足}},
        // Version 40 on a large picture: one scale factor used to decide it.
        用例{.名称 = "v40_at_4000", .文本 = 字母文本(2300), .边长 = 4000},
        // Versions 20-30 at 3 px a module: green by the old check, lost by readers once blurred.
        用例{.名称 = "v25_at_3px", .文本 = 字母文本(700), .边长 = 390, .渐变 = true}),
    [](const auto& info) { return std::string(info.param.名称); });

// ---- Remedies ----------------------------------------------------------------------

// The case with a change applied, as a window would apply it to its controls.
用例 改后(用例 c, const 改动& 改) {
    if (改.级别) c.级别 = std::array{"L", "M", "Q", "H"}[static_cast<std::size_t>(*改.级别)];
    if (改.图片边长) {
        // The logo keeps its share of the picture, as the window scales it with the size.
        c.标志边长 = c.标志边长 * *改.图片边长 / c.边长;
        c.边长 = *改.图片边长;
    }
    if (改.标志边长) c.标志边长 = *改.标志边长;
    if (改.去掉标志) c.标志边长 = 0;
    if (改.交换颜色) std::swap(c.深色字, c.背景字);
    if (改.去掉渐变) c.渐变 = false;
    if (改.移开文字) c.文字在符号上 = false;
    if (改.加ECI) c.带ECI = true;
    return c;
}

// A part a remedy must hold.
enum class 部分 { ECI, 交换颜色, 标志, 移开文字, 尺寸 };

bool 含(const 改动& 改, 部分 p) {
    switch (p) {
        case 部分::ECI: return 改.加ECI;
        case 部分::交换颜色: return 改.交换颜色;
        case 部分::标志: return 改.去掉标志 || 改.标志边长.has_value();
        case 部分::移开文字: return 改.移开文字;
        case 部分::尺寸: return 改.图片边长.has_value();
    }
    return false;
}

struct 补救用例 {
    用例 图;
    std::vector<部分> 建议含{};  // parts the remedy must hold
};

void PrintTo(const 补救用例& c, std::ostream* os) { *os << c.图.名称; }

class 补救检查 : public ::testing::TestWithParam<补救用例> {
protected:
    qr::模块作用域 模块_;
};

// Every remedy offered was tried: applied to the settings it reads green at once, both
// readers read it with room to spare, and it is named in the units of the controls.
TEST_P(补救检查, 建议的改动应用后为良好) {
    const 补救用例& c = GetParam();
    const 生成结果 原 = 生成(c.图);
    int 调用 = 0;
    const 重绘函数 重绘 = [&](const 改动& 改) -> std::optional<重绘图片> {
        ++调用;
        try {
            生成结果 新 = 生成(改后(c.图, 改));
            return 重绘图片{新.图.宽, 新.图.高, std::move(新.图.字节), 新.设置};
        } catch (const std::exception&) {
            return std::nullopt;  // the text does not fit that level
        }
    };
    const 当前控件 控件{
        .图片边长 = c.图.边长, .标志边长 = c.图.标志边长, .渐变 = c.图.渐变, .有文字 = c.图.文字在符号上};
    const 检查结果 结果 = 检查扫描性(原.图.视图(), c.图.文本, 原.设置, 控件, 重绘);
    SCOPED_TRACE(结果.摘要中文);
    ASSERT_NE(结果.判定, 结论::良好);
    EXPECT_GT(调用, 0);
    ASSERT_TRUE(结果.建议) << 结果.已试.size() << " changes tried";
    for (const 部分 p : c.建议含) EXPECT_TRUE(含(结果.建议->改, p)) << static_cast<int>(p);
    // The reasons it answers are the verdict's own.
    EXPECT_FALSE(结果.建议->原因.empty());
    for (const 原因码 码 : 结果.建议->原因)
        EXPECT_TRUE(std::any_of(结果.原因列表.begin(), 结果.原因列表.end(), [&](const 原因& r) { return r.码 == 码; }));

    const 生成结果 修后 = 生成(改后(c.图, 结果.建议->改));
    const 检查结果 再查 = 检查扫描性(修后.图.视图(), c.图.文本, 修后.设置);
    EXPECT_EQ(再查.判定, 结论::良好) << 再查.摘要中文;
    // And the readers themselves, without the check: a remedy reads with room to spare, so
    // both read it at full size and in the test's phone view, also with the module edges
    // half a module elsewhere.
    const int k = 修后.设置.模块像素;
    for (const int 移 : {0, std::max(1, k / 2)}) {
        SCOPED_TRACE(testing::Message() << "moved " << 移 << " px");
        const 读者真相 真 = 问读者(移开(修后.图, 移), k, c.图.文本);
        EXPECT_TRUE(真.原尺寸zxing && 真.手机zxing);
        if (有zbarimg) {
            EXPECT_TRUE(真.原尺寸zbar && 真.手机zbar);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    改动, 补救检查,
    ::testing::Values(补救用例{.图 = {.名称 = "garbled_needs_eci", .文本 = "Hello 世界"}, .建议含 = {部分::ECI}},
                      // The old advice for an inverted gradient was a darker foreground, which made it worse.
                      补救用例{
                          .图 = {.名称 = "inverted_gradient", .深色字 = 0xFFFFFF, .背景字 = 0x000000, .渐变 = true},
                          .建议含 = {部分::交换颜色}},
                      补救用例{.图 = {.名称 = "logo120_at_L", .级别 = "L", .标志边长 = 120}, .建议含 = {部分::标志}},
                      补救用例{.图 = {.名称 = "logo80_at_L", .级别 = "L", .标志边长 = 80}},
                      补救用例{.图 = {.名称 = "caption_over_symbol", .文字在符号上 = true}},
                      // A caption over the code and a logo that hides too much: no single change is enough,
                      // so the caption is moved off together with the logo's change.
                      补救用例{.图 = {.名称 = "caption_and_logo", .级别 = "L", .标志边长 = 120, .文字在符号上 = true},
                               .建议含 = {部分::移开文字, 部分::标志}},
                      // Undeclared UTF-8 under a logo that hides too much: red, so the garbling is only
                      // seen once a change reads; the change comes with the designator.
                      补救用例{.图 = {.名称 = "garbled_under_logo",
                                      .文本 = "Hello 世界 https://example.com",
                                      .级别 = "L",
                                      .标志边长 = 120},
                               .建议含 = {部分::ECI, 部分::标志}},
                      补救用例{.图 = {.名称 = "one_pixel_modules", .文本 = std::string(300, 'a'), .边长 = 100},
                               .建议含 = {部分::尺寸}}),
    [](const auto& info) { return std::string(info.param.图.名称); });

// When nothing tried reads green, the result lists what was tried: version 40 at level L
// has no lower level, and zxing loses it at 3 px a module however large the picture.
TEST(补救检查工具, 都不行时说明试过什么) {
    qr::模块作用域 模块;
    const 用例 c{.名称 = "v40", .文本 = 字母文本(2900), .级别 = "L", .边长 = 362};
    const 生成结果 原 = 生成(c);
    const 重绘函数 重绘 = [&](const 改动& 改) -> std::optional<重绘图片> {
        try {
            生成结果 新 = 生成(改后(c, 改));
            return 重绘图片{新.图.宽, 新.图.高, std::move(新.图.字节), 新.设置};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    const 检查结果 结果 = 检查扫描性(原.图.视图(), c.文本, 原.设置, 当前控件{.图片边长 = c.边长}, 重绘);
    if (结果.判定 == 结论::良好 || 结果.建议) GTEST_SKIP() << "this zxing reads version 40 at 3 px a module";
    EXPECT_FALSE(结果.已试.empty());
    EXPECT_TRUE(
        std::any_of(结果.已试.begin(), 结果.已试.end(), [](const 改动& 改) { return 改.图片边长.has_value(); }));
}

// The check with remedies, each change painted as the case with it applied.
检查结果 带补救检查(const 用例& c) {
    const 生成结果 原 = 生成(c);
    const 重绘函数 重绘 = [&](const 改动& 改) -> std::optional<重绘图片> {
        try {
            生成结果 新 = 生成(改后(c, 改));
            return 重绘图片{新.图.宽, 新.图.高, std::move(新.图.字节), 新.设置};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    const 当前控件 控件{.图片边长 = c.边长, .标志边长 = c.标志边长, .渐变 = c.渐变, .有文字 = c.文字在符号上};
    return 检查扫描性(原.图.视图(), c.文本, 原.设置, 控件, 重绘);
}

// How often 片段 occurs in 文本.
std::size_t 次数(std::string_view 文本, std::string_view 片段) {
    std::size_t 数 = 0;
    for (std::size_t 位 = 文本.find(片段); 位 != std::string_view::npos; 位 = 文本.find(片段, 位 + 片段.size())) ++数;
    return 数;
}

// A very light dark colour (#E6E6E6 on white, 1.25 : 1) is first of all low contrast,
// whatever condition the reads lose it under.
TEST(补救检查工具, 浅色前景首先说对比度不足) {
    qr::模块作用域 模块;
    const 检查结果 结果 = 带补救检查({.名称 = "very_light", .深色字 = 0xE6E6E6});
    ASSERT_NE(结果.判定, 结论::良好);
    ASSERT_FALSE(结果.原因列表.empty());
    EXPECT_EQ(结果.原因列表.front().码, 原因码::对比度不足) << 结果.摘要中文;
    EXPECT_NE(结果.摘要中文.find("对比度只有1.2:1"), std::string::npos) << 结果.摘要中文;
    EXPECT_NE(结果.摘要英文.find("contrast only 1.2:1"), std::string::npos) << 结果.摘要英文;
}

// The remedy a reason already advises is not advised again: where the designator was
// tried (as the remedy or among the changes tried), the reason no longer names it, so the
// window's summary, which adds the remedy or what was tried, names it once. The summary of
// the reads names no size (the window names one, the largest).
TEST(补救检查工具, 摘要中每种改动只说一次) {
    qr::模块作用域 模块;
    const 用例 表[] = {
        // zbar shows the text garbled: ECI as the reason's advice and as the remedy.
        {.名称 = "garbled_without_eci", .文本 = "Hello 世界"},
        // Nothing reads version 40 at level L: three sizes tried.
        {.名称 = "v40", .文本 = 字母文本(2900), .级别 = "L", .边长 = 362},
        // A gradient, a caption over the code and a big logo: every change is tried with the
        // caption moved off and without, levels with the logo's sizes.
        {.名称 = "gradient_caption_logo", .级别 = "L", .渐变 = true, .标志边长 = 120, .文字在符号上 = true},
        {.名称 = "caption_small_picture", .级别 = "H", .边长 = 100, .文字在符号上 = true},
    };
    for (const 用例& c : 表) {
        SCOPED_TRACE(c.名称);
        const 检查结果 结果 = 带补救检查(c);
        SCOPED_TRACE(结果.摘要中文);
        if (结果.判定 == 结论::良好) continue;
        const bool 试过ECI = (结果.建议 && 结果.建议->改.加ECI) ||
                             std::any_of(结果.已试.begin(), 结果.已试.end(), [](const 改动& 改) { return 改.加ECI; });
        EXPECT_LE(次数(结果.摘要中文, "添加UTF-8标识(ECI)") + (试过ECI ? 1u : 0u), 1u);
        EXPECT_EQ(次数(结果.摘要中文, "图片尺寸"), 0u);
        EXPECT_EQ(次数(结果.摘要英文, "size "), 0u) << 结果.摘要英文;
    }
}

// A camera's pixels fall anywhere on the module edges, not only along the picture's own:
// a remedy is offered only when it reads out of focus with the module edges in the middle
// of the camera's pixels too. Small pictures whose remedies have 3 to 5 px a module: each
// remedy's picture made six times larger (every pixel 6 x 6), moved, averaged in blocks to
// 3 px a module (the test's own view, not the check's) and blurred (sigma 1 px): both
// readers read it as it is, moved half a pixel and moved a pixel and a half.
TEST(补救检查工具, 建议在模块边落在何处都经得起失焦) {
    namespace 内部 = lumetta::check::内部;
    qr::模块作用域 模块;
    const 用例 表[] = {
        {.名称 = "gradient_64", .文本 = "\"lumettaDwifi", .边长 = 64, .渐变 = true},
        {.名称 = "url_90", .级别 = "L", .边长 = 90, .渐变 = true},
        // Version 25 at 2 px a module: a lower level at 3 px a module read green with its
        // edges on the view's pixels and lost them out of focus half a pixel away.
        {.名称 = "v25_Q_242", .文本 = 字母文本(660), .级别 = "Q", .边长 = 242},
        {.名称 = "v20_M_200", .文本 = 字母文本(500), .边长 = 200},
    };
    int 有建议 = 0;
    for (const 用例& c : 表) {
        SCOPED_TRACE(c.名称);
        const 检查结果 结果 = 带补救检查(c);
        if (!结果.建议) continue;
        ++有建议;
        const 生成结果 修后 = 生成(改后(c, 结果.建议->改));
        const int k = 修后.设置.模块像素;
        const std::vector<std::uint8_t> 原灰 = 灰度(修后.图);
        const int 宽 = 修后.图.宽 * 6, 高 = 修后.图.高 * 6, 倍 = 2 * k;
        for (const int 移 : {0, k, 3 * k}) {
            SCOPED_TRACE(testing::Message() << 结果.摘要中文 << "; remedy at " << k << " px a module, moved " << 移
                                            << " sixths of a pixel");
            // The enlarged picture moved 移 right and down over its corner's grey.
            auto 取 = [&](int x, int y) -> int {
                x -= 移, y -= 移;
                if (x < 0 || y < 0 || x >= 宽 || y >= 高) return 原灰.front();
                return 原灰[static_cast<std::size_t>(y / 6) * 修后.图.宽 + x / 6];
            };
            内部::灰度图 小{(宽 + 移) / 倍, (高 + 移) / 倍, {}};
            小.像素.resize(static_cast<std::size_t>(小.宽) * 小.高);
            for (int y = 0; y < 小.高; ++y)
                for (int x = 0; x < 小.宽; ++x) {
                    int 和 = 0;
                    for (int yy = 0; yy < 倍; ++yy)
                        for (int xx = 0; xx < 倍; ++xx) 和 += 取(x * 倍 + xx, y * 倍 + yy);
                    小.像素[static_cast<std::size_t>(y) * 小.宽 + x] =
                        static_cast<std::uint8_t>((和 + 倍 * 倍 / 2) / (倍 * 倍));
                }
            const 内部::灰度图 糊 = 内部::模糊(小);
            const 灰图 看{糊.宽, 糊.高, 糊.像素};
            EXPECT_TRUE(zxing读出(看, c.文本));
            if (有zbarimg) {
                EXPECT_TRUE(zbar读出(看, c.文本));
            }
        }
    }
    EXPECT_GT(有建议, 0);
}

// The out-of-focus view is a Gaussian of sigma 1 pixel: across a dark-to-light edge the
// light reaches three pixels into the dark side (a tail that a five-tap kernel lacks), and
// the pixels next to the edge take 30 % and 70 % of the light.
TEST(扫描检查工具, 失焦是sigma为1的高斯模糊) {
    namespace 内部 = lumetta::check::内部;
    内部::灰度图 图{20, 12, std::vector<std::uint8_t>(20 * 12, 0)};
    for (int y = 0; y < 12; ++y)
        for (int x = 10; x < 20; ++x) 图.像素[static_cast<std::size_t>(y) * 20 + x] = 255;
    const 内部::灰度图 糊 = 内部::模糊(图);
    ASSERT_EQ(糊.宽, 20);
    for (const int y : {0, 6, 11}) {
        const std::uint8_t* 行 = 糊.像素.data() + static_cast<std::size_t>(y) * 20;
        EXPECT_EQ(行[6], 0);
        EXPECT_EQ(行[7], 1);  // 255 x exp(-4.5) / 2.51
        EXPECT_NEAR(行[9], 77, 1);
        EXPECT_NEAR(行[10], 178, 1);
        EXPECT_EQ(行[12], 254);
        EXPECT_EQ(行[13], 255);
    }
}

// The tilted view keeps the whole picture in view: dark corners of the picture are all
// still there once it is turned and leans back (large versions used to lose theirs).
TEST(扫描检查工具, 倾斜后四角仍在画面内) {
    namespace 内部 = lumetta::check::内部;
    内部::灰度图 图{400, 400, std::vector<std::uint8_t>(400 * 400, 255)};
    for (const int 上 : {0, 380})
        for (const int 左 : {0, 380})
            for (int y = 上; y < 上 + 20; ++y)
                for (int x = 左; x < 左 + 20; ++x) 图.像素[static_cast<std::size_t>(y) * 400 + x] = 0;
    const 内部::灰度图 斜 = 内部::倾斜(图, 1.0, 7.0, 0.03);
    ASSERT_GT(斜.宽, 400);
    // Dark pixels in each quarter of the canvas: one corner square each, nearly whole.
    std::array<int, 4> 暗{};
    for (int y = 0; y < 斜.高; ++y)
        for (int x = 0; x < 斜.宽; ++x)
            if (斜.像素[static_cast<std::size_t>(y) * 斜.宽 + x] < 128) ++暗[(y * 2 / 斜.高) * 2 + x * 2 / 斜.宽];
    for (const int n : 暗) EXPECT_GT(n, 20 * 20 * 8 / 10);
}

TEST(扫描检查工具, 对比度按WCAG相对亮度) {
    EXPECT_NEAR(对比度({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(对比度({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(对比度({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(对比度({0x77, 0x77, 0x77}, {0x88, 0x88, 0x88}), 1.27, 0.01);
    EXPECT_NEAR(对比度({255, 0, 0}, {255, 255, 255}), 4.0, 0.01);
}

// Just under 3 : 1 (#969696 on white is 2.96 : 1) must not be shown as "3.0:1".
TEST(扫描检查工具, 对比度不足时不把比值进成3) {
    const std::vector<std::uint8_t> 字节(10 * 10 * 3, 255);
    生成设置 设置;
    设置.深色 = {颜色{0x96, 0x96, 0x96}};
    ASSERT_LT(对比度(设置.深色[0], 设置.背景), 3.0);
    const 检查结果 结果 = 检查扫描性({10, 10, 30, 字节}, "a", 设置);
    const auto 原因 = std::find_if(结果.原因列表.begin(), 结果.原因列表.end(),
                                   [](const auto& r) { return r.码 == 原因码::对比度不足; });
    ASSERT_NE(原因, 结果.原因列表.end());
    EXPECT_NE(原因->中文.find("只有2.9:1"), std::string::npos) << 原因->中文;
    EXPECT_NE(原因->英文.find("only 2.9:1"), std::string::npos) << 原因->英文;
}

TEST(扫描检查工具, 颜色字红色在低位) {
    EXPECT_EQ(lumetta::colourFromWord(0x0000FF), (颜色{255, 0, 0}));
    EXPECT_EQ(lumetta::colourFromWord(0x123456), (颜色{0x56, 0x34, 0x12}));
    EXPECT_EQ(lumetta::colourFromWord(static_cast<int>(0xFF00FF00u)), (颜色{0, 255, 0}));  // high bits ignored
}

TEST(扫描检查工具, 尺寸与字节不符时拒绝) {
    const std::vector<std::uint8_t> 字节(10 * 10 * 3, 255);
    生成设置 设置;
    设置.深色 = {颜色{}};
    EXPECT_THROW(检查扫描性({10, 11, 30, 字节}, "a", 设置), std::invalid_argument);  // one row short
    EXPECT_THROW(检查扫描性({10, 10, 29, 字节}, "a", 设置), std::invalid_argument);  // stride under 3 x width
    EXPECT_THROW(检查扫描性({0, 10, 30, 字节}, "a", 设置), std::invalid_argument);
    设置.版本 = 41;
    EXPECT_THROW(检查扫描性({10, 10, 30, 字节}, "a", 设置), std::invalid_argument);
    设置.版本 = 1;
    // Settings that do not fit the picture: a module larger than it (278046 px once
    // overflowed 32-bit arithmetic), a symbol starting outside it.
    设置.模块像素 = 278046;
    EXPECT_THROW(检查扫描性({10, 10, 30, 字节}, "a", 设置), std::invalid_argument);
    设置.模块像素 = 1;
    设置.符号 = {10, 0, 6, 6};
    EXPECT_THROW(检查扫描性({10, 10, 30, 字节}, "a", 设置), std::invalid_argument);
    设置.符号 = {0, -1, 5, 5};
    EXPECT_THROW(检查扫描性({10, 10, 30, 字节}, "a", 设置), std::invalid_argument);
    设置.符号 = {2147483600, 0, 100, 5};
    EXPECT_THROW(检查扫描性({10, 10, 30, 字节}, "a", 设置), std::invalid_argument);
    // A symbol running past the right and bottom edges is what the painter leaves of a
    // picture asked smaller than the symbol: judged, not refused.
    设置.符号 = {5, 5, 6, 6};
    EXPECT_EQ(检查扫描性({10, 10, 30, 字节}, "a", 设置).判定, 结论::无法识别);
    设置.符号 = {};
    // A blank picture of the right size is simply unreadable.
    const 检查结果 结果 = 检查扫描性({10, 10, 30, 字节}, "a", 设置);
    EXPECT_EQ(结果.判定, 结论::无法识别);
    EXPECT_FALSE(结果.读出字节);
}

}  // namespace
}  // namespace lumetta::check
