// A text with a character that has no GB18030 form: the error box names the character.
#include <QPlainTextEdit>

#include "app_test_support.h"

namespace lumetta::app {
namespace {

using 无法转换测试 = 测试::窗口测试;

TEST_F(无法转换测试, 错误框指出字符) {
    点击(u"按钮7");
    const QImage 之前 = 画面();
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QString::fromUtf8("好\uE78D\uE816"));
    点击(u"按钮7");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("文本含有无法转换为GB18030编码的字符：U+E78D"));
    EXPECT_EQ(交互->提示列表[0].图标, 消息图标::错误);
    EXPECT_EQ(画面(), 之前);
}

}  // namespace
}  // namespace lumetta::app
