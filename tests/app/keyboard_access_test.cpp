// The keyboard and screen readers: shortcuts for the common commands, Tab out of the text
// box, and a name and description for every control in both languages, read through
// QAccessible as a screen reader reads them.
#include <QAccessible>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "app/translation.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

class 键盘测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        窗口.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&窗口));
    }
    // A key pressed where the focus is, as a user would.
    void 按(QKeyCombination 键) {
        QWidget* 焦点 = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &窗口;
        QTest::keyClick(焦点, 键.key(), 键.keyboardModifiers());
    }
};

TEST_F(键盘测试, 快捷键生成_保存_帮助_退出) {
    QTemporaryDir 目录;
    输入(u"编辑框_保存到", 目录.path());
    控件<QPlainTextEdit>(u"编辑框_Text")->setFocus();
    按(Qt::CTRL | Qt::Key_Return);
    EXPECT_EQ(解码(画面()), std::optional<std::string>("请在此处输入文本"));
    按(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(QDir(目录.path()).entryList(QDir::Files).size(), 1);
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表[0].图标, 消息图标::信息);

    按(QKeyCombination(Qt::Key_F1));
    ASSERT_EQ(交互->提示列表.size(), 2u);
    EXPECT_EQ(交互->提示列表[1].文本, QStringLiteral("一个可以生成二维码的小工具."));
    // Ctrl+Q goes through the exit question (answered No here).
    按(Qt::CTRL | Qt::Key_Q);
    ASSERT_EQ(交互->询问列表.size(), 1u);
    EXPECT_EQ(交互->询问列表[0], QStringLiteral("确定要退出程序吗?"));
}

TEST_F(键盘测试, Tab离开文本框_不输入制表符) {
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框->setFocus();
    QTest::keyClick(文本框, Qt::Key_Tab);
    EXPECT_FALSE(文本框->hasFocus());
    EXPECT_FALSE(文本框->toPlainText().contains(u'\t'));
}

bool 含汉字(const QString& 文本) {
    return std::any_of(文本.begin(), 文本.end(),
                       [](QChar 字) { return 字.unicode() >= 0x3000 && 字.unicode() <= 0x9FFF; });
}

// Every control a user can reach, and the preview and the status, has a name and a
// description for a screen reader, in the interface's language.
TEST(无障碍测试, 每个控件都有名称和描述_两种语言) {
    for (const bool 英文 : {false, true}) {
        SCOPED_TRACE(英文);
        QLocale::setDefault(英文 ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale::c());
        选择界面语言(QLocale());
        无设置 清空;
        主窗口类 窗口(std::make_shared<记录交互>());
        窗口.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&窗口));
        QList<QWidget*> 控件列表;
        for (QWidget* 控件 : 窗口.centralWidget()->findChildren<QWidget*>()) {
            // The combo boxes' own line edits are read as part of their box.
            if (控件->focusPolicy() != Qt::NoFocus && 控件->window() == &窗口 &&
                qobject_cast<QComboBox*>(控件->parentWidget()) == nullptr) {
                控件列表 << 控件;
            }
        }
        控件列表 << &窗口.画板() << 窗口.findChild<QWidget*>(QStringLiteral("标签_检查状态"));
        EXPECT_GE(控件列表.size(), 28);
        QStringList 名称表;
        for (QWidget* 控件 : 控件列表) {
            SCOPED_TRACE(控件->objectName().toStdString());
            QAccessibleInterface* 接口 = QAccessible::queryAccessibleInterface(控件);
            ASSERT_NE(接口, nullptr);
            const QString 名称 = 接口->text(QAccessible::Name);
            const QString 描述 = 接口->text(QAccessible::Description);
            EXPECT_FALSE(名称.isEmpty());
            EXPECT_FALSE(描述.isEmpty());
            EXPECT_EQ(含汉字(名称 + 描述), !英文) << (名称 + u' ' + 描述).toStdString();
            名称表 << 名称;
        }
        // Two controls never share a name.
        名称表.removeDuplicates();
        EXPECT_EQ(名称表.size(), 控件列表.size());
    }
    QLocale::setDefault(QLocale::c());
    选择界面语言(QLocale::c());
}

}  // namespace
}  // namespace lumetta::app::测试
