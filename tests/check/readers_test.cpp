// The check reads through a list of readers: the verdict follows the list it is given (a
// third reader is one more entry), and the quiet border it is told of is the one it
// reasons about.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "check/reader.h"
#include "check/verdict.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace lumetta::check {
namespace {

using 内部::灰度图;
using 内部::读取器;
using 内部::读取方式;
using 内部::读取结果;

// A symbol painted black on white, 模块像素 a module, with a border of 边距 modules.
struct 画好的符号 {
    int 边 = 0;
    std::vector<std::uint8_t> 字节;
    生成设置 设置;
    RGB图片 视图() const { return {边, 边, static_cast<std::size_t>(边) * 3, 字节}; }
};

画好的符号 画符号(const std::string& 文本, int 模块像素, int 边距) {
    const qr::字节矩阵类 符号 = qr::生成符号矩阵(文本, "M");
    const int 模块数 = 符号.取宽度();
    画好的符号 r;
    r.边 = (模块数 + 2 * 边距) * 模块像素;
    r.字节.assign(static_cast<std::size_t>(r.边) * r.边 * 3, 255);
    for (int y = 0; y < 模块数; ++y)
        for (int x = 0; x < 模块数; ++x) {
            if (符号.取格值(x, y) != 1) continue;
            for (int py = 0; py < 模块像素; ++py)
                for (int px = 0; px < 模块像素; ++px) {
                    const std::size_t 位 = (static_cast<std::size_t>((边距 + y) * 模块像素 + py) * r.边 +
                                            static_cast<std::size_t>((边距 + x) * 模块像素 + px)) *
                                           3;
                    r.字节[位] = r.字节[位 + 1] = r.字节[位 + 2] = 0;
                }
        }
    r.设置.版本 = (模块数 - 17) / 4;
    r.设置.级别 = 容错级别::M;
    r.设置.模块像素 = 模块像素;
    r.设置.符号 = {边距 * 模块像素, 边距 * 模块像素, 模块数 * 模块像素, 模块数 * 模块像素};
    r.设置.静区模块 = 边距;
    r.设置.深色 = {颜色{0, 0, 0}};
    return r;
}

// A reader that reads nothing, as a broken or very weak one would.
class 读不出的读取器 final : public 读取器 {
public:
    std::string_view 名称() const override { return "blind"; }
    std::optional<读取结果> 读(const 灰度图&, const 读取方式&) const override { return std::nullopt; }
};

// A reader that reads as the first listed one does, under a name of its own.
class 转读的读取器 final : public 读取器 {
public:
    std::string_view 名称() const override { return "echo"; }
    std::optional<读取结果> 读(const 灰度图& 图, const 读取方式& 方式) const override {
        return 内部::读取器列表().front()->读(图, 方式);
    }
};

class 读取器列表检查 : public ::testing::Test {
protected:
    qr::模块作用域 模块_;
    const std::string 文本_ = "https://example.com/lumetta?id=20240601";
    const 画好的符号 图_ = 画符号(文本_, 6, 4);
    const 读不出的读取器 读不出_;
    const 转读的读取器 转读_;

    std::vector<const 读取器*> 默认加(const 读取器& 另) const {
        std::vector<const 读取器*> 列(内部::读取器列表().begin(), 内部::读取器列表().end());
        列.push_back(&另);
        return 列;
    }
};

TEST_F(读取器列表检查, 默认读取器按名列出且都读出) {
    const 检查结果 结果 = 检查扫描性(图_.视图(), 文本_, 图_.设置);
    ASSERT_EQ(结果.判定, 结论::良好) << 结果.摘要英文;
    ASSERT_EQ(结果.各读取器.size(), 2u);
    EXPECT_EQ(结果.各读取器[0].名称, "zxing");
    EXPECT_EQ(结果.各读取器[1].名称, "zbar");
    for (const 读取器读出& r : 结果.各读取器) {
        EXPECT_TRUE(r.可读) << r.名称;
        EXPECT_EQ(r.显示, 文本_) << r.名称;
    }
}

// A third reader that reads nothing keeps a good picture from green: every picture is now
// missed by one reader, and the reasons name the readers from the list.
TEST_F(读取器列表检查, 第三个读取器读不出时不再良好) {
    const std::vector<const 读取器*> 列 = 默认加(读不出_);
    const 检查结果 结果 = 内部::检查扫描性(图_.视图(), 文本_, 图_.设置, 列);
    EXPECT_EQ(结果.判定, 结论::脆弱);
    ASSERT_EQ(结果.各读取器.size(), 3u);
    EXPECT_EQ(结果.各读取器[2].名称, "blind");
    EXPECT_FALSE(结果.各读取器[2].可读);
    EXPECT_FALSE(结果.各读取器[2].显示);
    ASSERT_EQ(结果.情形列表.size(), 4u);
    for (const 情形读取& r : 结果.情形列表) {
        EXPECT_TRUE(r.读出);
        EXPECT_EQ(r.未读出读取器, std::vector<std::string>{"blind"});
    }
    const auto 有 = [&](原因码 码, const std::string& 中文) {
        for (const 原因& r : 结果.原因列表)
            if (r.码 == 码) return r.中文 == 中文;
        return false;
    };
    EXPECT_TRUE(有(原因码::仅一种读取器, "只有zxing、zbar能读出，另一种扫码软件读不出")) << 结果.摘要中文;
    EXPECT_TRUE(有(原因码::条件下无法识别, "从远处扫、稍微失焦、斜着拍、经聊天软件压缩时有的扫码软件读不出") ||
                有(原因码::缩小后无法识别, "从远处扫、稍微失焦、斜着拍、经聊天软件压缩时有的扫码软件读不出"))
        << 结果.摘要中文;
}

TEST_F(读取器列表检查, 第三个读取器读得出时仍良好) {
    const std::vector<const 读取器*> 列 = 默认加(转读_);
    const 检查结果 结果 = 内部::检查扫描性(图_.视图(), 文本_, 图_.设置, 列);
    EXPECT_EQ(结果.判定, 结论::良好) << 结果.摘要英文;
    ASSERT_EQ(结果.各读取器.size(), 3u);
    EXPECT_TRUE(结果.各读取器[2].可读);
}

TEST_F(读取器列表检查, 只有读不出的读取器时无法识别) {
    const std::vector<const 读取器*> 列{&读不出_};
    const 检查结果 结果 = 内部::检查扫描性(图_.视图(), 文本_, 图_.设置, 列);
    EXPECT_EQ(结果.判定, 结论::无法识别);
    EXPECT_EQ(结果.摘要中文, "无法识别：读不出二维码");
}

// A caption three modules from the symbol lies in a four-module border but outside a
// two-module one. The picture is kept from green by a reader that reads nothing, so that
// the causes are named.
TEST_F(读取器列表检查, 文字遮挡按所画的静区判断) {
    const std::vector<const 读取器*> 列 = 默认加(读不出_);
    for (const int 边距 : {2, 4}) {
        SCOPED_TRACE(边距);
        画好的符号 图 = 画符号(文本_, 6, 4);
        const 矩形& 符 = 图.设置.符号;
        图.设置.文字 = 矩形{符.左, 符.上 + 符.高 + 3 * 6, 符.宽, 6};
        图.设置.静区模块 = 边距;
        const 检查结果 结果 = 内部::检查扫描性(图.视图(), 文本_, 图.设置, 列);
        ASSERT_NE(结果.判定, 结论::良好);
        const bool 遮挡 = std::any_of(结果.原因列表.begin(), 结果.原因列表.end(),
                                      [](const 原因& r) { return r.码 == 原因码::文字遮挡; });
        EXPECT_EQ(遮挡, 边距 == 4);
    }
}

}  // namespace
}  // namespace lumetta::check
