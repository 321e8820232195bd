// 修复's composition of a change: the caption moved below the symbol lands there whole,
// and where the surface has no room for it the change is refused instead of losing it.
#include <gtest/gtest.h>

#include "app/remedy.h"

namespace lumetta::app {
namespace {

构图输入 带文字的输入(int 大小) {
    构图输入 输入;
    输入.文本 = "https://example.com/lumetta";
    输入.大小 = 大小;
    输入.前景色 = 0x000000;
    输入.背景色 = 0xFFFFFF;
    输入.文字 = QStringLiteral("扫一扫");
    输入.文字大小 = 10;
    输入.文本颜色 = Qt::black;
    输入.位置 = {120, 140};  // over the middle of the code
    return 输入;
}

TEST(补救构图测试, 文字移到符号下方且完整) {
    const std::optional<check::重绘图片> 图 = 补救构图(带文字的输入(200), check::改动{.移开文字 = true});
    ASSERT_TRUE(图);
    ASSERT_TRUE(图->设置.文字);
    const check::矩形& 符号 = 图->设置.符号;
    const check::矩形& 文字 = *图->设置.文字;
    EXPECT_GE(文字.上, 符号.上 + 符号.高);
    EXPECT_LE(文字.上 + 文字.高, 图->高);
}

// Above the surface's size the symbol fills the canvas: no room below it.
TEST(补救构图测试, 没有空间时不移文字) {
    EXPECT_FALSE(补救构图(带文字的输入(600), check::改动{.移开文字 = true}));
    // Other changes of the same picture are still composed.
    EXPECT_TRUE(补救构图(带文字的输入(600), check::改动{.级别 = check::容错级别::H}));
}

}  // namespace
}  // namespace lumetta::app
