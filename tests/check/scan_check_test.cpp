// The scannability check on pictures painted by the generation entry, with a logo and a
// caption drawn on top the way the window does.
#include "check/scan_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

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
                p[0] = c.红, p[1] = c.绿, p[2] = c.蓝;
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

struct 用例 {
    const char* 名称 = "";
    std::string 文本 = "https://example.com/lumetta?id=20240601";
    const char* 级别 = "M";
    int 边长 = 250;
    int 深色字 = 0x000000;  // colour word, red in bits 0-7
    int 背景字 = 0xFFFFFF;
    bool 渐变 = false;
    int 标志边长 = 0;  // a noise block in the middle
    bool 文字在符号上 = false;
    std::string 期望文本{};  // what the check is told the picture carries; empty: 文本
    std::set<结论> 可接受{};
    std::vector<原因码> 须有原因{};     // empty: there must be no reason at all
    std::vector<std::string> 中文含{};  // pieces the first reason's Chinese text must hold
};

void PrintTo(const 用例& c, std::ostream* os) { *os << c.名称; }

struct 生成结果 {
    测试图 图;
    生成设置 设置;
};

// Paints the case through the generation entry and derives the settings the way the
// window knows them: version from the symbol, module size and place from the scaling rule.
生成结果 生成(const 用例& c) {
    const qr::字节矩阵类 符号 = qr::生成符号矩阵(c.文本, c.级别);
    const int 边 = 符号.取宽度();
    const int 带静区 = 边 + 4;
    const int 外 = std::max(c.边长, 带静区);
    const int k = std::max(1, 外 / 带静区);
    const int 左 = (外 - 边 * k) / 2;

    生成结果 r;
    const int 红 = c.深色字 & 0xFF, 绿 = (c.深色字 >> 8) & 0xFF, 蓝 = (c.深色字 >> 16) & 0xFF;
    r.图 = 位图转RGB(qr::生成二维码图片(c.文本, c.级别, c.边长, c.边长, c.渐变, 红, 绿, 蓝, c.背景字));
    r.设置.版本 = (边 - 17) / 4;
    r.设置.级别 = std::string(c.级别) == "L"   ? 容错级别::L
                  : std::string(c.级别) == "M" ? 容错级别::M
                  : std::string(c.级别) == "Q" ? 容错级别::Q
                                               : 容错级别::H;
    r.设置.模块像素 = k;
    r.设置.符号 = {左, 左, 边 * k, 边 * k};
    r.设置.深色 = {颜色字转颜色(c.深色字)};
    if (c.渐变) {
        // The painter darkens the dark colour row by row: the first and the last row.
        auto 行色 = [&](int 行) { return 颜色字转颜色(qr::深色行颜色(true, 红, 绿, 蓝, 行, c.边长)); };
        r.设置.深色 = {行色(1), 行色(c.边长)};
    }
    r.设置.背景 = 颜色字转颜色(c.背景字);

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

class 扫描检查 : public ::testing::TestWithParam<用例> {
protected:
    qr::模块作用域 模块_;
};

TEST_P(扫描检查, 判定与原因) {
    const 用例& c = GetParam();
    const 生成结果 r = 生成(c);
    const std::string 期望 = c.期望文本.empty() ? c.文本 : c.期望文本;
    const 检查结果 结果 = 检查扫描性(r.图.视图(), 期望, r.设置);

    SCOPED_TRACE(结果.摘要中文 + " | " + 结果.摘要英文);
    EXPECT_TRUE(c.可接受.count(结果.判定)) << "verdict " << static_cast<int>(结果.判定);
    for (原因码 码 : c.须有原因) {
        EXPECT_TRUE(std::any_of(结果.原因列表.begin(), 结果.原因列表.end(), [&](const 原因& x) { return x.码 == 码; }))
            << "missing reason " << static_cast<int>(码);
    }
    if (c.须有原因.empty()) {
        EXPECT_TRUE(结果.原因列表.empty());
    }
    EXPECT_EQ(结果.判定 == 结论::良好, 结果.原尺寸可读 && 结果.缩小后可读 && 结果.原因列表.empty());
    EXPECT_EQ(结果.判定 == 结论::无法识别, !结果.原尺寸可读);
    if (结果.判定 == 结论::良好) return;
    // The summary leads with the most important reason, in both languages.
    ASSERT_FALSE(结果.原因列表.empty());
    EXPECT_NE(结果.摘要中文.find(结果.原因列表.front().中文), std::string::npos);
    EXPECT_NE(结果.摘要英文.find(结果.原因列表.front().英文), std::string::npos);
    for (const std::string& 片段 : c.中文含)
        EXPECT_NE(结果.原因列表.front().中文.find(片段), std::string::npos) << 片段;
}

// 120 px of logo on a 250 px code hides about a third of the modules: more than even
// level H restores, so only a smaller logo helps. 60 px is carried by Q and above.
INSTANTIATE_TEST_SUITE_P(
    生成的图片, 扫描检查,
    ::testing::Values(用例{.名称 = "plain", .可接受 = {结论::良好}},
                      // 80 pixels a module: read after averaging down, still the same verdict.
                      用例{.名称 = "large_picture", .边长 = 2000, .可接受 = {结论::良好}},
                      用例{.名称 = "logo120_at_L",
                           .级别 = "L",
                           .标志边长 = 120,
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::标志过大},
                           .中文含 = {"LOGO遮挡过多", "将LOGO缩小到"}},
                      用例{.名称 = "logo120_at_H",
                           .级别 = "H",
                           .标志边长 = 120,
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::标志过大},
                           .中文含 = {"将LOGO缩小到"}},
                      用例{.名称 = "logo60_at_L",
                           .级别 = "L",
                           .标志边长 = 60,
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::标志过大},
                           .中文含 = {"容错级别选Q", "将LOGO缩小到"}},
                      用例{.名称 = "logo60_at_H", .级别 = "H", .标志边长 = 60, .可接受 = {结论::良好}},
                      用例{.名称 = "logo80_at_H_beyond_margin",
                           .级别 = "H",
                           .标志边长 = 80,
                           .可接受 = {结论::脆弱},
                           .须有原因 = {原因码::标志过大}},
                      用例{.名称 = "grey_on_grey",
                           .深色字 = 0x777777,
                           .背景字 = 0x888888,
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::对比度不足}},
                      用例{.名称 = "gradient_from_white",
                           .深色字 = 0xFFFFFF,
                           .渐变 = true,
                           .可接受 = {结论::脆弱, 结论::无法识别},
                           .须有原因 = {原因码::对比度不足}},
                      用例{.名称 = "white_on_black",
                           .深色字 = 0xFFFFFF,
                           .背景字 = 0x000000,
                           .可接受 = {结论::脆弱},
                           .须有原因 = {原因码::颜色反转}},
                      用例{.名称 = "one_pixel_modules",
                           .文本 = std::string(300, 'a'),
                           .边长 = 100,
                           .可接受 = {结论::脆弱},
                           .须有原因 = {原因码::模块过小},
                           .中文含 = {"图片尺寸至少"}},
                      用例{.名称 = "cut_off",
                           .文本 = std::string(2000, 'a'),
                           .边长 = 100,
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::模块过小}},
                      用例{.名称 = "caption_over_symbol",
                           .文字在符号上 = true,
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::文字遮挡}},
                      用例{.名称 = "other_bytes",
                           .期望文本 = "https://example.com/lumetta?id=20240602",
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::读出文本不同},
                           .中文含 = {"提高容错级别"}},
                      用例{.名称 = "other_text_non_ascii",
                           .期望文本 = "二维码网址",
                           .可接受 = {结论::无法识别},
                           .须有原因 = {原因码::读出文本不同},
                           .中文含 = {"添加UTF-8标识(ECI)"}}),
    [](const auto& info) { return std::string(info.param.名称); });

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
    EXPECT_EQ(颜色字转颜色(0x0000FF), (颜色{255, 0, 0}));
    EXPECT_EQ(颜色字转颜色(0x123456), (颜色{0x56, 0x34, 0x12}));
    EXPECT_EQ(颜色字转颜色(static_cast<int>(0xFF00FF00u)), (颜色{0, 255, 0}));  // high bits ignored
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
    // A blank picture of the right size is simply unreadable.
    const 检查结果 结果 = 检查扫描性({10, 10, 30, 字节}, "a", 设置);
    EXPECT_EQ(结果.判定, 结论::无法识别);
    EXPECT_FALSE(结果.读出字节);
}

}  // namespace
}  // namespace lumetta::check
