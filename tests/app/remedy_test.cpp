// 修复's composition of a change: the caption moved below the symbol lands there whole,
// and where the surface has no room for it the change is refused instead of losing it.
#include <gtest/gtest.h>

#include "app/composer.h"
#include "app/remedy.h"
#include "app/translation.h"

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

namespace lumetta::app {
namespace {

// A remedy and what was tried are said in the window's words, each part once, and of the
// sizes tried the largest; in English once the interface is.
TEST(补救说法测试, 按控件的说法) {
    using check::改动;
    EXPECT_EQ(补救说法(改动{.级别 = check::容错级别::Q, .图片边长 = 400}),
              QStringLiteral("建议容错级别选Q，图片尺寸改为400"));
    EXPECT_EQ(补救说法(改动{.加ECI = true}), QStringLiteral("建议勾选“添加UTF-8标识(ECI)”"));
    EXPECT_EQ(补救说法(改动{.标志边长 = 48, .移开文字 = true}),
              QStringLiteral("建议把文字移到二维码下方，LOGO大小改为48"));
    const std::vector<改动> 试过{{.交换颜色 = true},
                                 {.级别 = check::容错级别::H, .图片边长 = 300},
                                 {.级别 = check::容错级别::H, .去掉渐变 = true},
                                 {.图片边长 = 600, .移开文字 = true},
                                 {.去掉标志 = true, .交换颜色 = true}};
    EXPECT_EQ(试过说法(试过),
              QStringLiteral("交换前景色和背景色、容错级别选H、图片尺寸最大改为600、关掉渐变、把文字移到"
                             "二维码下方、去掉LOGO"));
    EXPECT_EQ(试过说法({{.图片边长 = 300}, {.图片边长 = 300, .移开文字 = true}}),
              QStringLiteral("图片尺寸改为300、把文字移到二维码下方"));

    check::检查结果 结果;
    结果.判定 = check::结论::脆弱;
    结果.摘要中文 = "可能难以识别：斜着拍时可能读不出";
    结果.摘要英文 = "Fragile: may not read at a slight angle";
    结果.已试 = 试过;
    EXPECT_EQ(检查摘要(结果), QStringLiteral("可能难以识别：斜着拍时可能读不出；试过") + 试过说法(试过) +
                                  QStringLiteral("，都不能稳妥识别"));
    结果.建议 = check::补救{{.级别 = check::容错级别::Q}, {check::原因码::条件下无法识别}};
    EXPECT_EQ(检查摘要(结果), QStringLiteral("可能难以识别：斜着拍时可能读不出；建议容错级别选Q"));

    ASSERT_TRUE(选择界面语言(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(补救说法(改动{.级别 = check::容错级别::Q, .图片边长 = 400}), QStringLiteral("try: level Q, size 400"));
    EXPECT_EQ(检查摘要(结果), QStringLiteral("Fragile: may not read at a slight angle; try: level Q"));
    结果.建议.reset();
    EXPECT_EQ(检查摘要(结果), QStringLiteral("Fragile: may not read at a slight angle; tried swap the two colours, "
                                             "level H, size up to 600, no gradient, the caption below the code, no "
                                             "logo: none reads well"));
    选择界面语言(QLocale(QLocale::Chinese, QLocale::China));
}

// The optimiser's change names the versions where the check gave them, in both languages;
// the window has no switch for it yet, so 修复 does not make it.
TEST(补救说法测试, 最小符号说出版本) {
    using check::改动;
    check::检查结果 结果;
    结果.判定 = check::结论::脆弱;
    结果.摘要中文 = "可能难以识别：稍微失焦时可能读不出";
    结果.摘要英文 = "Fragile: may not read slightly out of focus";
    结果.建议 = check::补救{{.优化 = true}, {check::原因码::条件下无法识别}};
    结果.较小 = check::较小符号{12, 9};
    EXPECT_EQ(检查摘要(结果), QStringLiteral("可能难以识别：稍微失焦时可能读不出；建议勾选“最小符号（混合模式）”"
                                             "（同样的文字用更小的符号：版本12 → 9）"));
    EXPECT_EQ(试过说法({{.优化 = true}, {.级别 = check::容错级别::L}}),
              QStringLiteral("勾选“最小符号（混合模式）”、容错级别选L"));
    ASSERT_TRUE(选择界面语言(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(检查摘要(结果), QStringLiteral("Fragile: may not read slightly out of focus; try: turn on Smallest "
                                             "symbol (mixed modes) (the same text in a smaller symbol: version 12 → "
                                             "9)"));
    选择界面语言(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_FALSE(补救构图(带文字的输入(250), 改动{.优化 = true}));
}

}  // namespace
}  // namespace lumetta::app

namespace lumetta::app {
namespace {

// The knock-out reaches the window through the face's style: the plan clears the modules
// under the window's logo (the vector scene misses them, the check counts them), and the
// window draws the logo over them as before.
TEST(挖空构图测试, 计划清空标志下的模块_窗口照画标志) {
    构图输入 输入;
    输入.文本 = "https://example.com/lumetta/logo";
    输入.级别 = check::容错级别::H;
    QImage 标志(40, 40, QImage::Format_RGB32);
    标志.fill(QColor(200, 30, 30));
    输入.标志 = 标志;
    输入.LOGO边长 = 50;
    const 构图结果 平常 = 合成图片(输入);
    输入.样式.logo.knockout = true;
    const 构图结果 挖空 = 合成图片(输入);
    ASSERT_FALSE(平常.异常);
    ASSERT_FALSE(挖空.异常);
    EXPECT_FALSE(平常.设置.挖空);
    ASSERT_TRUE(挖空.设置.挖空);
    EXPECT_GT(挖空.设置.挖空->清除模块, 0);
    // No dark rectangle of the knocked-out scene reaches into the logo's place.
    const QRect 标志区 = 挖空.场景.LOGO区域.translated(-挖空.场景.符号位置);
    for (const QRect& 块 : 挖空.场景.深色块) EXPECT_FALSE(块.intersects(标志区)) << 块.x() << ", " << 块.y();
    // The logo is drawn on the canvas as before, and what surrounds it is background.
    EXPECT_EQ(挖空.画布.pixelColor(150, 150), QColor(200, 30, 30));
    EXPECT_EQ(挖空.画布.pixelColor(挖空.场景.LOGO区域.left() - 1, 150), Qt::white);
    EXPECT_EQ(挖空.设置.标志->宽, 50) << "the check judges the window's logo";
}

}  // namespace
}  // namespace lumetta::app
