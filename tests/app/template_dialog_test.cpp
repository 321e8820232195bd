// The "模板" menu's dialogs in the window: filled in and accepted they put the built text
// into the text box; a refused field leaves the box as it was and the dialog open.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <utility>
#include <vector>

#include "app/template_menu.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

class 模板窗口测试 : public 窗口测试 {
protected:
    // Opens the dialog of 种类名 through its menu item.
    QDialog* 打开(const QString& 种类名) {
        QAction* 项 = 窗口.findChild<QAction*>(QStringLiteral("菜单_模板_") + 种类名);
        EXPECT_NE(项, nullptr);
        项->trigger();
        auto* 对话框 = 窗口.findChild<QDialog*>(QStringLiteral("模板对话框_") + 种类名);
        EXPECT_NE(对话框, nullptr);
        EXPECT_TRUE(对话框->isVisible());
        return 对话框;
    }

    void 填(QDialog* 对话框, const QString& 名称, const QString& 值) {
        QObject* 控件 = 对话框->findChild<QObject*>(名称);
        ASSERT_NE(控件, nullptr) << 名称.toStdString();
        if (auto* 行 = dynamic_cast<QLineEdit*>(控件)) {
            行->setText(值);
        } else if (auto* 框 = dynamic_cast<QPlainTextEdit*>(控件)) {
            框->setPlainText(值);
        } else if (auto* 列表 = dynamic_cast<QComboBox*>(控件)) {
            列表->setCurrentIndex(值.toInt());
        } else if (auto* 勾 = dynamic_cast<QCheckBox*>(控件)) {
            勾->setChecked(值 == QStringLiteral("1"));
        }
    }

    void 确定(QDialog* 对话框) {
        QTest::mouseClick(对话框->findChild<QPushButton*>(QStringLiteral("按钮_确定")), Qt::LeftButton);
    }

    QString 文本框() {
        return 控件<QPlainTextEdit>(u"编辑框_Text")->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
};

TEST_F(模板窗口测试, 每个对话框把构建的文本放进文本框) {
    struct 例 {
        QString 种类名;
        std::vector<std::pair<QString, QString>> 字段;
        QString 期望;
    };
    const std::vector<例> 表 = {
        {QStringLiteral("WiFi"),
         {{QStringLiteral("编辑框_名称"), QStringLiteral("My;Net")},
          {QStringLiteral("编辑框_密码"), QStringLiteral("pa:ss")},
          {QStringLiteral("列表_加密"), QStringLiteral("1")},
          {QStringLiteral("选择框_隐藏"), QStringLiteral("1")}},
         QStringLiteral("WIFI:T:WEP;S:My\\;Net;P:pa\\:ss;H:true;;")},
        {QStringLiteral("名片"),
         {{QStringLiteral("编辑框_姓名"), QStringLiteral("张三")},
          {QStringLiteral("编辑框_电话"), QStringLiteral("123")}},
         QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:张三;;;;\r\nFN:张三\r\nTEL:123\r\nEND:VCARD\r\n")},
        {QStringLiteral("邮件"),
         {{QStringLiteral("编辑框_地址"), QStringLiteral("a@example.org")},
          {QStringLiteral("编辑框_主题"), QStringLiteral("你好")},
          {QStringLiteral("编辑框_正文"), QStringLiteral("line 1\nline 2")}},
         QStringLiteral("mailto:a@example.org?subject=%E4%BD%A0%E5%A5%BD&body=line%201%0D%0Aline%202")},
        {QStringLiteral("电话"),
         {{QStringLiteral("编辑框_号码"), QStringLiteral("+1 201 555 0123")}},
         QStringLiteral("tel:+12015550123")},
        {QStringLiteral("短信"),
         {{QStringLiteral("编辑框_号码"), QStringLiteral("10086")},
          {QStringLiteral("编辑框_正文"), QStringLiteral("CXLL")}},
         QStringLiteral("SMSTO:10086:CXLL")},
        {QStringLiteral("位置"),
         {{QStringLiteral("编辑框_纬度"), QStringLiteral("39.9042")},
          {QStringLiteral("编辑框_经度"), QStringLiteral("116.4074")}},
         QStringLiteral("geo:39.9042,116.4074")},
        {QStringLiteral("网址"),
         {{QStringLiteral("编辑框_网址"), QStringLiteral("example.org")}},
         QStringLiteral("https://example.org")},
    };
    for (const 例& 项 : 表) {
        SCOPED_TRACE(项.种类名.toStdString());
        QDialog* 对话框 = 打开(项.种类名);
        for (const auto& [名称, 值] : 项.字段) {
            填(对话框, 名称, 值);
        }
        确定(对话框);
        EXPECT_FALSE(对话框->isVisible());
        // The text box keeps line breaks as line feeds, so a vCard's CRLF reads as "\n" there.
        EXPECT_EQ(文本框(), QString(项.期望).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Let the closed dialog go before the next one is looked up by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(交互->提示列表.empty());
}

// The text box holds line feeds (CR is a paragraph break there), so the symbol carries the
// card with LF line ends, which card readers accept.
TEST_F(模板窗口测试, 名片经文本框进入二维码) {
    QDialog* 对话框 = 打开(QStringLiteral("名片"));
    填(对话框, QStringLiteral("编辑框_姓名"), QStringLiteral("Ann Lee"));
    填(对话框, QStringLiteral("编辑框_邮箱"), QStringLiteral("ann@example.org"));
    确定(对话框);
    点击(u"按钮7");
    EXPECT_EQ(解码(画面()), std::optional<std::string>("BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;;;\nFN:Ann Lee\n"
                                                       "EMAIL;TYPE=INTERNET:ann@example.org\nEND:VCARD\n"));
}

TEST_F(模板窗口测试, 无效输入被拒绝且文本框不变) {
    struct 例 {
        QString 种类名;
        std::vector<std::pair<QString, QString>> 字段;
    };
    const std::vector<例> 表 = {
        {QStringLiteral("位置"),
         {{QStringLiteral("编辑框_纬度"), QStringLiteral("91")}, {QStringLiteral("编辑框_经度"), QStringLiteral("0")}}},
        {QStringLiteral("位置"),
         {{QStringLiteral("编辑框_纬度"), QStringLiteral("0")},
          {QStringLiteral("编辑框_经度"), QStringLiteral("-180.5")}}},
        {QStringLiteral("电话"), {{QStringLiteral("编辑框_号码"), QStringLiteral("12ab")}}},
        {QStringLiteral("WiFi"), {{QStringLiteral("编辑框_名称"), QString()}}},
        {QStringLiteral("名片"), {{QStringLiteral("编辑框_姓名"), QStringLiteral("  ")}}},
        {QStringLiteral("网址"), {{QStringLiteral("编辑框_网址"), QString()}}},
    };
    const QString 原文 = 文本框();
    for (const 例& 项 : 表) {
        SCOPED_TRACE(项.种类名.toStdString());
        交互->提示列表.clear();
        QDialog* 对话框 = 打开(项.种类名);
        for (const auto& [名称, 值] : 项.字段) {
            填(对话框, 名称, 值);
        }
        确定(对话框);
        ASSERT_EQ(交互->提示列表.size(), 1U);
        EXPECT_EQ(交互->提示列表[0].图标, 消息图标::警告);
        EXPECT_EQ(交互->提示列表[0].所有者, 对话框);
        EXPECT_FALSE(交互->提示列表[0].文本.isEmpty());
        EXPECT_TRUE(对话框->isVisible());
        EXPECT_EQ(文本框(), 原文);
        对话框->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A template replaces the text through the text box's undo history: Ctrl+Z brings the
// note back, Ctrl+Shift+Z the template's text again.
TEST_F(模板窗口测试, 模板文本可以撤销) {
    输入(u"编辑框_Text", QStringLiteral("my note"));
    QDialog* 对话框 = 打开(QStringLiteral("短信"));
    填(对话框, QStringLiteral("编辑框_号码"), QStringLiteral("10086"));
    确定(对话框);
    EXPECT_EQ(文本框(), QStringLiteral("SMSTO:10086:"));
    auto* 文本框控件 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框控件->setFocus();
    QTest::keyClick(文本框控件, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(文本框(), QStringLiteral("my note"));
    QTest::keyClick(文本框控件, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(文本框(), QStringLiteral("SMSTO:10086:"));
}

}  // namespace
}  // namespace lumetta::app::测试
