// Typed picture sizes: the size box is held against the sizes that paint the current text
// (from its symbol at one pixel a module with the quiet border, to the largest picture),
// marked when it is outside them, and 生成 refuses it with the range.
#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/size_range.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

class 大小框测试 : public 窗口测试 {
protected:
    QComboBox* 大小框() { return 控件<QComboBox>(u"组合框_大小"); }
    // What a screen reader says of the box besides its name.
    QString 无障碍描述() { return QAccessible::queryAccessibleInterface(大小框())->text(QAccessible::Description); }
    bool 已标记() { return !大小框()->toolTip().isEmpty(); }
};

TEST_F(大小框测试, 输入的大小按当前文字能画的范围检查) {
    // "hi" is a version 1 symbol: 21 modules and two on each side at one pixel a module.
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QStringLiteral("hi"));
    const QString 范围说明 = QStringLiteral("图片大小须在25到10000像素之间.");
    struct 例 {
        const char16_t* 文本;
        bool 有效;
        int 画的大小;  // 0: not generated here (10000 would take long)
    };
    const 例 表[] = {
        {u"-5", false, 0},     {u"0", false, 0},      {u"1", false, 0},     {u"abc", false, 0},
        {u"24", false, 0},     {u"12px", false, 0},   {u"10001", false, 0}, {u"25", true, 25},
        {u" 250 ", true, 250}, {u"180.9", true, 180}, {u"", true, 250},     {u"10000", true, 0},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(QString::fromUtf16(e.文本).toStdString());
        交互->提示列表.clear();
        点击(u"按钮5");
        输入(u"组合框_大小", QString::fromUtf16(e.文本));
        EXPECT_EQ(已标记(), !e.有效);
        EXPECT_EQ(大小框()->toolTip(), e.有效 ? QString() : 范围说明);
        EXPECT_EQ(无障碍描述().contains(范围说明), !e.有效) << 无障碍描述().toStdString();
        // The marked box looks different from a box in order.
        const QPalette 调色板 = 大小框()->lineEdit()->palette();
        EXPECT_EQ(调色板.color(QPalette::Base) != 窗口.palette().color(QPalette::Base), !e.有效);
        if (!e.有效) {
            const QImage 之前 = 画面();
            点击(u"按钮7");
            ASSERT_EQ(交互->提示列表.size(), 1u);
            EXPECT_EQ(交互->提示列表[0].图标, 消息图标::警告);
            EXPECT_EQ(交互->提示列表[0].所有者, &窗口);
            EXPECT_EQ(交互->提示列表[0].文本, 范围说明);
            EXPECT_EQ(画面(), 之前);
        } else if (e.画的大小 > 0) {
            点击(u"按钮7");
            EXPECT_TRUE(交互->提示列表.empty());
            EXPECT_EQ(窗口.场景().符号宽, e.画的大小);
            EXPECT_EQ(解码(画面()), std::optional<std::string>("hi"));
        }
    }
}

// The smallest size follows what the symbol needs: a longer text, a four-module border.
// The buttons stop where typing would be refused.
TEST_F(大小框测试, 最小的大小随文字和空白边变化) {
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框->setPlainText(QString(1000, u'a'));
    const int 长文最小 = 图片大小范围(std::string(1000, 'a'), lumetta::Level::L, false, 2).最小;
    // A version 22 symbol: 105 modules.
    EXPECT_EQ(长文最小, 109);
    输入(u"组合框_大小", QStringLiteral("100"));
    EXPECT_TRUE(已标记());
    EXPECT_EQ(大小框()->toolTip(), QStringLiteral("图片大小须在109到10000像素之间."));
    // The box is marked and cleared as the text changes, without being touched.
    文本框->setPlainText(QStringLiteral("hi"));
    EXPECT_FALSE(已标记());
    输入(u"组合框_大小", QStringLiteral("27"));
    EXPECT_FALSE(已标记());
    控件<QAction>(u"菜单_四模块边距")->trigger();
    EXPECT_TRUE(已标记());
    EXPECT_EQ(大小框()->toolTip(), QStringLiteral("图片大小须在29到10000像素之间."));
    控件<QAction>(u"菜单_四模块边距")->trigger();

    文本框->setPlainText(QString(1000, u'a'));
    输入(u"组合框_大小", QStringLiteral("150"));
    点击(u"按钮_减小");
    EXPECT_EQ(大小框()->currentText(), QStringLiteral("109"));
    EXPECT_FALSE(已标记());
    输入(u"组合框_大小", QStringLiteral("9990"));
    点击(u"按钮_加大");
    EXPECT_EQ(大小框()->currentText(), QStringLiteral("10000"));
    EXPECT_FALSE(已标记());
}

TEST(图片大小范围测试, 读出范围内的数) {
    const 大小范围 范围{29, 10000};
    struct 例 {
        const char16_t* 文本;
        std::optional<int> 大小;
    };
    const 例 表[] = {
        {u"", 250},
        {u"29", 29},
        {u"  300\t", 300},
        {u"180.9", 180},
        {u"+40", 40},
        {u"10000", 10000},
        {u"28", std::nullopt},
        {u"10001", std::nullopt},
        {u"-5", std::nullopt},
        {u"0", std::nullopt},
        {u"abc", std::nullopt},
        {u"12px", std::nullopt},
        {u"1e3", std::nullopt},
        {u".", std::nullopt},
        {u"99999999999", std::nullopt},
    };
    for (const 例& e : 表) {
        EXPECT_EQ(有效图片大小(QString::fromUtf16(e.文本), 范围), e.大小) << QString::fromUtf16(e.文本).toStdString();
    }
}

}  // namespace
}  // namespace lumetta::app::测试
