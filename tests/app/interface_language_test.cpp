// The interface language: an English locale shows English texts everywhere in the window,
// its dialogs and its messages, and they fit the fixed control sizes; every other locale
// shows the original Chinese texts.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/translation.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

bool 含汉字(const QString& 文本) {
    return std::any_of(文本.begin(), 文本.end(), [](QChar 字) {
        const char16_t 码 = 字.unicode();
        return (码 >= 0x3000 && 码 <= 0x9FFF) || (码 >= 0xFF00 && 码 <= 0xFFEF);
    });
}

// Every text a user sees on 根 and its children, and the texts that do not fit their control.
struct 文本清单 {
    QStringList 全部;
    QStringList 放不下;
};

文本清单 收集(QWidget& 根) {
    文本清单 清单;
    const auto 记 = [&清单](const QString& 文本, int 所需, int 可用, const QObject* 控件) {
        清单.全部 << 文本;
        if (所需 > 可用) {
            清单.放不下 << QStringLiteral("%1 \"%2\" %3>%4").arg(控件->objectName(), 文本).arg(所需).arg(可用);
        }
    };
    QList<QWidget*> 控件列表 = 根.findChildren<QWidget*>();
    控件列表.prepend(&根);
    for (QWidget* 控件 : 控件列表) {
        const QFontMetrics 度量 = 控件->fontMetrics();
        if (auto* 勾 = dynamic_cast<QCheckBox*>(控件)) {
            记(勾->text(), 勾->sizeHint().width(), 勾->width(), 勾);
        } else if (auto* 按钮 = dynamic_cast<QPushButton*>(控件)) {
            记(按钮->text(), 度量.horizontalAdvance(按钮->text()) + 6, 按钮->width(), 按钮);
        } else if (auto* 标签 = dynamic_cast<QLabel*>(控件)) {
            记(标签->text(), 度量.horizontalAdvance(标签->text()), 标签->width(), 标签);
        } else if (auto* 分组 = dynamic_cast<QGroupBox*>(控件)) {
            记(分组->title(), 度量.horizontalAdvance(分组->title()) + 16, 分组->width(), 分组);
        } else if (auto* 列表 = dynamic_cast<QComboBox*>(控件)) {
            for (int i = 0; i < 列表->count(); ++i) {
                记(列表->itemText(i), 度量.horizontalAdvance(列表->itemText(i)) + 20, 列表->width(), 列表);
            }
        } else if (auto* 文本框 = dynamic_cast<QPlainTextEdit*>(控件)) {
            清单.全部 << 文本框->toPlainText();
        }
        清单.全部 << 控件->windowTitle() << 控件->toolTip();
    }
    for (const QAction* 项 : 根.findChildren<QAction*>()) {
        清单.全部 << 项->text();
    }
    return 清单;
}

QStringList 汉字文本(const QStringList& 文本) {
    QStringList 结果;
    for (const QString& 一条 : 文本) {
        if (含汉字(一条)) {
            结果 << 一条;
        }
    }
    return 结果;
}

class 界面语言测试 : public ::testing::Test {
protected:
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        选择界面语言(QLocale::c());
    }

    // Chooses the language the way the program does at start, for 区域 as the locale.
    bool 选语言(const QLocale& 区域) {
        QLocale::setDefault(区域);
        return 选择界面语言(QLocale());
    }
};

TEST_F(界面语言测试, 只有英语区域选英文) {
    const std::pair<QLocale, bool> 表[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), true},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), true},
        {QLocale(QLocale::English, QLocale::India), true},
        {QLocale::c(), false},
        {QLocale(QLocale::Chinese, QLocale::China), false},
        {QLocale(QLocale::German, QLocale::Germany), false},
    };
    for (const auto& [区域, 英文] : 表) {
        EXPECT_EQ(选语言(区域), 英文) << 区域.name().toStdString();
        EXPECT_EQ(界面为英文(), 英文);
    }
}

// Qt's own buttons and dialogs follow the interface: Chinese with the Chinese interface
// (Debian's qt6-translations-l10n), English with the English one.
TEST_F(界面语言测试, Qt自己的文字跟随界面语言) {
    const auto 取消 = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    ASSERT_FALSE(选语言(QLocale(QLocale::Chinese, QLocale::China)));
    EXPECT_EQ(取消(), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
    ASSERT_TRUE(选语言(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(取消(), QStringLiteral("Cancel"));
    ASSERT_FALSE(选语言(QLocale::c()));
    EXPECT_EQ(取消(), QStringLiteral("取消"));
}

// The encoder's fault box: its labels in the interface's language, the class and method
// names it quotes as they are; the same for a small picture, made on the window's thread by
// the generation entry, and a large one, made on a worker through the face.
TEST_F(界面语言测试, 编码器异常框的标签跟随界面语言) {
    for (const bool 英文 : {false, true}) {
        for (const char* 大小 : {"250", "2000"}) {
            SCOPED_TRACE(英文);
            SCOPED_TRACE(大小);
            选语言(英文 ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale::c());
            auto 交互 = std::make_shared<记录交互>();
            主窗口类 窗口(交互);
            窗口.findChild<QComboBox*>(QStringLiteral("组合框_大小"))->setEditText(QString::fromLatin1(大小));
            窗口.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_Text"))->setPlainText(QString(2954, u'a'));
            窗口.findChild<QPushButton*>(QStringLiteral("按钮7"))->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !窗口.正在生成(); }, 60000));
            ASSERT_EQ(交互->提示列表.size(), 1u);
            EXPECT_EQ(交互->提示列表[0].文本.toStdString(),
                      (英文 ? QStringLiteral(
                                  "Source: [编码类]\r\nMethod: 初始化二维码()\r\nMessage: Text too long: needs "
                                  "2954 bytes, level L holds at most 2953 bytes; no level holds it, shorten the text")
                            : QStringLiteral(
                                  "异常来源：[编码类]\r\n方法名称：初始化二维码()\r\n异常信息：文本太长：需要2954字节，"
                                  "L级最多容纳2953字节，任何容错级别都放不下，请缩短文字"))
                          .toStdString());
        }
    }
}

TEST_F(界面语言测试, C区域显示原来的中文) {
    ASSERT_FALSE(选语言(QLocale::c()));
    主窗口类 窗口(std::make_shared<记录交互>());
    EXPECT_EQ(窗口.findChild<QPushButton*>(QStringLiteral("按钮7"))->text(), QStringLiteral("生成"));
    EXPECT_EQ(窗口.findChild<QGroupBox*>(QStringLiteral("分组框2"))->title(), QStringLiteral("容错"));
    EXPECT_EQ(窗口.menuBar()->actions().front()->text(), QStringLiteral("其他(&F)"));
}

TEST_F(界面语言测试, 英语区域的窗口对话框和消息都是英文且放得下) {
    ASSERT_TRUE(选语言(QLocale(QLocale::English, QLocale::UnitedStates)));
    auto 交互 = std::make_shared<记录交互>();
    主窗口类 窗口(交互);
    窗口.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&窗口));
    QTest::mouseClick(窗口.findChild<QPushButton*>(QStringLiteral("按钮_展开")), Qt::LeftButton);
    EXPECT_EQ(窗口.findChild<QPushButton*>(QStringLiteral("按钮7"))->text(), QStringLiteral("Generate"));

    // A look of no preset's is "Custom".
    auto* 比例 = 窗口.findChild<QSpinBox*>(QStringLiteral("数值框_模块比例"));
    比例->setValue(比例->value() - 5);
    EXPECT_EQ(窗口.findChild<QComboBox*>(QStringLiteral("组合框_预设样式"))->currentText(), QStringLiteral("Custom"));

    文本清单 清单 = 收集(窗口);
    EXPECT_TRUE(清单.放不下.isEmpty()) << 清单.放不下.join(u'\n').toStdString();

    // The caption dialog and every template dialog.
    窗口.findChild<QLineEdit*>(QStringLiteral("编辑框_文字"))->setText(QStringLiteral("x"));
    QTest::mouseClick(窗口.findChild<QPushButton*>(QStringLiteral("按钮3")), Qt::LeftButton);
    auto* 文字对话框 = 窗口.findChild<QDialog*>(QStringLiteral("文字位置对话框"));
    ASSERT_NE(文字对话框, nullptr);
    const 文本清单 对话框清单 = 收集(*文字对话框);
    清单.全部 << 对话框清单.全部;
    EXPECT_TRUE(对话框清单.放不下.isEmpty()) << 对话框清单.放不下.join(u'\n').toStdString();
    for (QAction* 项 : 窗口.findChildren<QAction*>()) {
        if (项->objectName().startsWith(QStringLiteral("菜单_模板_"))) {
            项->trigger();
            auto* 对话框 = 窗口.findChild<QDialog*>(QStringLiteral("模板对话框_") + 项->objectName().mid(6));
            ASSERT_NE(对话框, nullptr) << 项->objectName().toStdString();
            清单.全部 << 收集(*对话框).全部;
            // Accepting the empty dialog shows the refusal (the e-mail and link dialogs need
            // an address, the others a name or a number).
            QTest::mouseClick(对话框->findChild<QPushButton*>(QStringLiteral("按钮_确定")), Qt::LeftButton);
            对话框->reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The menus' messages, and the check's verdict on a generated picture.
    for (const char* 名称 : {"菜单_帮助", "菜单_使用方法", "菜单_关于"}) {
        窗口.findChild<QAction*>(QString::fromUtf8(名称))->trigger();
    }
    窗口.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_Text"))->setPlainText(QStringLiteral("hello"));
    QTest::mouseClick(窗口.findChild<QPushButton*>(QStringLiteral("按钮7")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 10000));
    const QLabel* 状态 = 窗口.findChild<QLabel*>(QStringLiteral("标签_检查状态"));
    EXPECT_EQ(状态->toolTip(), QString::fromStdString(窗口.当前检查结果()->摘要英文));
    清单.全部 << 状态->text() << 状态->toolTip() << 窗口.画板().toolTip();
    EXPECT_EQ(交互->提示列表.size(), 10U);
    for (const 提示记录& 提示 : 交互->提示列表) {
        清单.全部 << 提示.标题 << 提示.文本;
    }
    EXPECT_TRUE(汉字文本(清单.全部).isEmpty()) << 汉字文本(清单.全部).join(u'\n').toStdString();
}

}  // namespace
}  // namespace lumetta::app::测试
