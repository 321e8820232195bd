// The keyboard and screen readers: shortcuts for the common commands, Tab out of the text
// box, and a name and description for every control in both languages, read through
// QAccessible as a screen reader reads them.
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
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

// A screen reader names each box by its label, not by what it holds ("300", "PNG"): the
// combo boxes, the caption dialog's two fields and the dialog itself.
TEST(无障碍测试, 组合框和文字位置对话框按标签命名_两种语言) {
    for (const bool 英文 : {false, true}) {
        SCOPED_TRACE(英文);
        QLocale::setDefault(英文 ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale::c());
        选择界面语言(QLocale());
        无设置 清空;
        auto 交互 = std::make_shared<记录交互>();
        主窗口类 窗口(交互);
        窗口.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&窗口));
        auto 名称 = [](QObject* 对象) { return QAccessible::queryAccessibleInterface(对象)->text(QAccessible::Name); };
        struct 例 {
            const char16_t* 控件;
            const char* 中文;
            const char* 英文;
        };
        const 例 表[] = {
            {u"组合框_大小", "图片大小", "Picture size"},     {u"组合框_文件后缀", "文件格式", "Format"},
            {u"组合框_容错", "容错", "Error correction"},     {u"组合框_LOGO大小", "LOGO边长", "Logo side"},
            {u"组合框_文字大小", "文字大小", "Caption size"},
        };
        for (const 例& e : 表) {
            auto* 框 = 窗口.findChild<QComboBox*>(QString::fromUtf16(e.控件));
            ASSERT_NE(框, nullptr);
            SCOPED_TRACE(框->objectName().toStdString());
            EXPECT_EQ(名称(框), QString::fromUtf8(英文 ? e.英文 : e.中文));
            // What it holds is its value, as before.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(框)->text(QAccessible::Value), 框->currentText());
        }

        窗口.findChild<QPushButton*>(QStringLiteral("按钮_展开"))->click();
        窗口.findChild<QLineEdit*>(QStringLiteral("编辑框_文字"))->setText(QStringLiteral("标题"));
        窗口.findChild<QPushButton*>(QStringLiteral("按钮3"))->click();
        auto* 对话框 = 窗口.findChild<QDialog*>(QStringLiteral("文字位置对话框"));
        ASSERT_NE(对话框, nullptr);
        const QString 左 = 名称(对话框->findChild<QLineEdit*>(QStringLiteral("编辑框1")));
        const QString 顶 = 名称(对话框->findChild<QLineEdit*>(QStringLiteral("编辑框2")));
        EXPECT_EQ(左, 英文 ? QStringLiteral("From left") : QStringLiteral("左边距离"));
        EXPECT_EQ(顶, 英文 ? QStringLiteral("From top") : QStringLiteral("顶边距离"));
        EXPECT_EQ(名称(对话框), 英文 ? QStringLiteral("Caption position") : QStringLiteral("文本在二维码中的位置"));
        对话框->close();
    }
    QLocale::setDefault(QLocale::c());
    选择界面语言(QLocale::c());
}

// The keyboard letter of a menu title or item: the character after a single "&".
std::optional<QChar> 助记键(const QString& 文本) {
    std::optional<QChar> 键;
    for (qsizetype i = 0; i + 1 < 文本.size(); ++i) {
        if (文本[i] != u'&') continue;
        if (文本[i + 1] == u'&') {
            ++i;
            continue;
        }
        if (键) return std::nullopt;  // two of them
        键 = 文本[i + 1].toUpper();
    }
    return 键;
}

// Every menu title and item has a keyboard letter, none twice in one menu; the Chinese
// texts keep their words and add the letter in brackets, as Chinese programs write it.
TEST(键盘菜单测试, 每个菜单和菜单项都有不重复的助记键_两种语言) {
    for (const bool 英文 : {false, true}) {
        SCOPED_TRACE(英文);
        QLocale::setDefault(英文 ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale::c());
        选择界面语言(QLocale());
        无设置 清空;
        主窗口类 窗口(std::make_shared<记录交互>());
        std::vector<std::pair<QString, QList<QAction*>>> 菜单表{
            {QStringLiteral("menu bar"), 窗口.menuBar()->actions()}};
        for (std::size_t i = 0; i < 菜单表.size(); ++i) {
            for (QAction* 项 : 菜单表[i].second) {
                if (项->menu() != nullptr) 菜单表.emplace_back(项->text(), 项->menu()->actions());
            }
        }
        EXPECT_GE(菜单表.size(), 6u);
        for (const auto& [菜单, 项表] : 菜单表) {
            SCOPED_TRACE(菜单.toStdString());
            QList<QChar> 用过;
            for (const QAction* 项 : 项表) {
                if (项->isSeparator()) continue;
                SCOPED_TRACE(项->text().toStdString());
                const std::optional<QChar> 键 = 助记键(项->text());
                ASSERT_TRUE(键.has_value());
                EXPECT_FALSE(用过.contains(*键));
                用过 << *键;
                if (!英文 && 含汉字(项->text())) {
                    EXPECT_TRUE(项->text().endsWith(QStringLiteral("(&") + *键 + u')'));
                }
            }
        }
    }
    QLocale::setDefault(QLocale::c());
    选择界面语言(QLocale::c());
}

TEST_F(键盘测试, Alt加字母打开菜单而不输入到文本框) {
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框->setFocus();
    const QString 之前 = 文本框->toPlainText();
    auto* 其他 = 控件<QMenu>(u"菜单_其他");
    QTest::keyClick(文本框, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return 其他->isVisible(); }, 2000));
    EXPECT_EQ(QApplication::activePopupWidget(), 其他);
    EXPECT_EQ(文本框->toPlainText(), 之前);
    其他->close();
}

}  // namespace
}  // namespace lumetta::app::测试
