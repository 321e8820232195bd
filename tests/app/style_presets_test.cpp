// The 样式 panel's presets: a built-in look chosen in the window sets the panel and the
// colours and paints the face's picture of that look pixel for pixel (what lumetta-qr
// --style NAME writes); the user's looks are saved, renamed, deleted, kept across a
// restart, exported and imported as JSON files the face reads, and a bad file is refused
// with the face's reason, changing nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "app/color_picker.h"
#include "app/preset_box.h"
#include "app/style_panel.h"
#include "app_test_support.h"
#include "lumetta/encode.h"
#include "lumetta/presets.h"
#include "lumetta/render.h"

namespace lumetta::app::测试 {
namespace {

class 预设测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        展开();
        点击(u"按钮_样式");
        ASSERT_TRUE(窗口.样式面板().isVisible());
    }

    QComboBox* 列表() { return 控件<QComboBox>(u"组合框_预设样式"); }
    // Chooses the list's entry of that text as a user does, by the keyboard.
    void 选择(const QString& 名称) {
        QComboBox* 框 = 列表();
        const int 项 = 框->findText(名称);
        ASSERT_GE(项, 0) << 名称.toStdString();
        框->setFocus();
        while (框->currentIndex() != 项) QTest::keyClick(框, 框->currentIndex() < 项 ? Qt::Key_Down : Qt::Key_Up);
    }
    void 生成() {
        点击(u"按钮7");
        窗口.等待生成();
        ASSERT_FALSE(窗口.图片已过时());
    }
    // The look the window shows: the panel's style and the window's colours.
    Look 所示() {
        Look 样子;
        样子.style = 窗口.样式面板().样式();
        样子.dark = colourFromWord(static_cast<std::uint32_t>(控件<颜色选择器类>(u"颜色选择器_前景色")->颜色值()));
        样子.light = colourFromWord(static_cast<std::uint32_t>(控件<颜色选择器类>(u"颜色选择器_背景色")->颜色值()));
        样子.gradient = 控件<QCheckBox>(u"选择框_渐变")->isChecked();
        return 样子;
    }
    // A look of the user's: bars with a radial fill and a square frame.
    void 改样式() {
        控件<QComboBox>(u"组合框_模块形状")->setCurrentIndex(5);
        控件<QSpinBox>(u"数值框_模块比例")->setValue(80);
        控件<QComboBox>(u"组合框_填充")->setCurrentIndex(3);
        控件<颜色选择器类>(u"颜色选择器_背景色")->置颜色(QColor(255, 250, 230));
        控件<QComboBox>(u"组合框_边框")->setCurrentIndex(1);
    }
    void 保存为(const QString& 名称) {
        交互->文本回答 = 名称;
        点击(u"按钮_保存样式");
    }
    std::vector<QString> 用户名称() {
        std::vector<QString> 名;
        for (const 用户样式& 样式 : 窗口.样式面板().预设框().用户样式表()) 名.push_back(样式.名称);
        return 名;
    }

    QTemporaryDir 目录;
};

TEST_F(预设测试, 每个内置样式在窗口中画出与命令行相同的图片) {
    const std::span<const Preset> 内置 = builtInPresets();
    ASSERT_EQ(列表()->count(), static_cast<int>(内置.size())) << "no user looks on a first start";
    const Symbol 符号 = encode("请在此处输入文本", Level::L);
    for (const Preset& 预设 : 内置) {
        SCOPED_TRACE(std::string(预设.name));
        选择(QString::fromUtf8(预设.chinese.data(), static_cast<qsizetype>(预设.chinese.size())));
        EXPECT_EQ(所示(), 预设.look) << "the panel and the colours show the look";
        生成();
        const Image 图 = render(符号, {.size = 250,
                                       .dark = 预设.look.dark,
                                       .light = 预设.look.light,
                                       .gradient = 预设.look.gradient,
                                       .style = 预设.look.style});
        const QImage 期望 = QImage(图.pixels.data(), 图.width, 图.height, 图.width * 3, QImage::Format_RGB888)
                                .convertToFormat(QImage::Format_RGB32);
        const QImage 画 = 画面().convertToFormat(QImage::Format_RGB32);
        const QPoint 左上((画.width() - 图.width) / 2, (画.height() - 图.height) / 2);
        EXPECT_EQ(画.copy(QRect(左上, 期望.size())), 期望);
        EXPECT_EQ(解码(画), "请在此处输入文本");
    }
}

TEST_F(预设测试, 选择内置样式后稍后自己重新生成) {
    生成();
    选择(QStringLiteral("暮色"));
    EXPECT_TRUE(窗口.图片已过时());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !窗口.图片已过时() && !窗口.正在生成(); }, 3000));
    EXPECT_EQ(窗口.当前构图输入().样式, findPreset("dusk")->look.style);
}

TEST_F(预设测试, 保存_重命名_删除_重新启动后仍在) {
    EXPECT_FALSE(控件<QPushButton>(u"按钮_重命名样式")->isEnabled());
    EXPECT_FALSE(控件<QPushButton>(u"按钮_删除样式")->isEnabled());
    改样式();
    const Look 我的 = 所示();
    保存为(QStringLiteral("  我的 样式 "));
    ASSERT_EQ(用户名称(), std::vector<QString>{QStringLiteral("我的 样式")});
    EXPECT_EQ(列表()->currentText(), QStringLiteral("我的 样式"));
    EXPECT_TRUE(控件<QPushButton>(u"按钮_删除样式")->isEnabled());

    // The name of a built-in look is refused; an empty name or a cancelled box does nothing.
    保存为(QStringLiteral("圆点"));
    EXPECT_TRUE(交互->提示列表.back().文本.contains(QStringLiteral("内置样式")))
        << 交互->提示列表.back().文本.toStdString();
    保存为(QStringLiteral("  "));
    交互->文本回答.reset();
    点击(u"按钮_保存样式");
    EXPECT_EQ(用户名称().size(), 1u);

    // Saving under a name that exists asks first; No keeps the old look.
    选择(QStringLiteral("经典"));
    选择(QStringLiteral("我的 样式"));
    EXPECT_EQ(所示(), 我的);
    控件<QComboBox>(u"组合框_模块形状")->setCurrentIndex(1);
    交互->询问回答 = false;
    保存为(QStringLiteral("我的 样式"));
    ASSERT_FALSE(交互->询问列表.empty());
    EXPECT_EQ(交互->询问列表.back(), QStringLiteral("样式“我的 样式”已存在。\r\n要替换它吗?"));
    EXPECT_TRUE(交互->询问默认为否);
    EXPECT_EQ(窗口.样式面板().预设框().用户样式表()[0].样子, 我的);
    保存为(QStringLiteral("第二"));

    交互->文本回答 = QStringLiteral("第一");
    选择(QStringLiteral("我的 样式"));
    点击(u"按钮_重命名样式");
    EXPECT_EQ(交互->文本初始, QStringLiteral("我的 样式"));
    EXPECT_EQ(用户名称(), (std::vector<QString>{QStringLiteral("第一"), QStringLiteral("第二")}));
    // A rename onto another of the user's names is refused.
    交互->文本回答 = QStringLiteral("第二");
    点击(u"按钮_重命名样式");
    EXPECT_EQ(用户名称(), (std::vector<QString>{QStringLiteral("第一"), QStringLiteral("第二")}));

    // Delete asks as the window does, No by default; No keeps it.
    选择(QStringLiteral("第二"));
    交互->询问回答 = false;
    点击(u"按钮_删除样式");
    EXPECT_EQ(交互->询问列表.back(), QStringLiteral("确定要删除样式“第二”吗?"));
    EXPECT_TRUE(交互->询问默认为否);
    EXPECT_EQ(用户名称().size(), 2u);
    交互->询问回答 = true;
    点击(u"按钮_删除样式");
    EXPECT_EQ(用户名称(), std::vector<QString>{QStringLiteral("第一")});

    // Kept with the settings at once, and across a restart.
    const std::vector<用户样式> 所存 = 窗口.样式面板().预设框().用户样式表();
    EXPECT_EQ(读用户样式(读取设置(QSettings(设置组织名, 设置程序名)).用户样式), 所存);
    窗口.close();
    主窗口类 新窗口{交互};
    EXPECT_EQ(新窗口.样式面板().预设框().用户样式表(), 所存);
    auto* 新列表 = 新窗口.findChild<QComboBox*>(QStringLiteral("组合框_预设样式"));
    ASSERT_NE(新列表, nullptr);
    EXPECT_GE(新列表->findText(QStringLiteral("第一")), 0);
}

TEST_F(预设测试, 列表跟随手动修改_不同于任何预设时为自定义) {
    QPushButton* 重命名 = 控件<QPushButton>(u"按钮_重命名样式");
    QPushButton* 删除 = 控件<QPushButton>(u"按钮_删除样式");
    QSpinBox* 比例 = 控件<QSpinBox>(u"数值框_模块比例");
    选择(QStringLiteral("圆点"));
    const int 圆点比例 = 比例->value();
    比例->setValue(圆点比例 - 5);
    EXPECT_EQ(列表()->currentText(), QStringLiteral("自定义"));
    // The entry is shown, never offered: choosing it changes nothing.
    const int 自定义 = 列表()->currentIndex();
    auto* 模型 = qobject_cast<QStandardItemModel*>(列表()->model());
    ASSERT_NE(模型, nullptr);
    EXPECT_FALSE(模型->item(自定义)->isEnabled());
    const Look 手改 = 所示();
    emit 列表()->activated(自定义);
    EXPECT_EQ(所示(), 手改);
    EXPECT_EQ(列表()->currentText(), QStringLiteral("自定义"));
    比例->setValue(圆点比例);
    EXPECT_EQ(列表()->currentText(), QStringLiteral("圆点"));
    EXPECT_EQ(列表()->findText(QStringLiteral("自定义")), -1) << "gone once the look is a preset's again";

    // The window's own colour and gradient are part of the look too.
    控件<QCheckBox>(u"选择框_渐变")->setChecked(!findPreset("dots")->look.gradient);
    EXPECT_EQ(列表()->currentText(), QStringLiteral("自定义"));
    控件<QCheckBox>(u"选择框_渐变")->setChecked(findPreset("dots")->look.gradient);
    EXPECT_EQ(列表()->currentText(), QStringLiteral("圆点"));

    // The user's look is found as the built-ins are; only it may be renamed or deleted.
    改样式();
    保存为(QStringLiteral("我的"));
    EXPECT_TRUE(重命名->isEnabled());
    const QColor 原色 = 控件<颜色选择器类>(u"颜色选择器_前景色")->颜色();
    控件<颜色选择器类>(u"颜色选择器_前景色")->置颜色(QColor(10, 20, 30));
    EXPECT_EQ(列表()->currentText(), QStringLiteral("自定义"));
    EXPECT_FALSE(重命名->isEnabled());
    EXPECT_FALSE(删除->isEnabled());
    控件<颜色选择器类>(u"颜色选择器_前景色")->置颜色(原色);
    EXPECT_EQ(列表()->currentText(), QStringLiteral("我的"));
    EXPECT_TRUE(删除->isEnabled());
    // Deleted, the look it showed is no entry's.
    交互->询问回答 = true;
    点击(u"按钮_删除样式");
    EXPECT_EQ(列表()->currentText(), QStringLiteral("自定义"));
    EXPECT_FALSE(删除->isEnabled());
}

TEST_F(预设测试, 重新启动后显示所记样式的预设_否则自定义) {
    // The window remembers its settings as it closes; a new one reads them.
    const auto 重启后所示 = [this] {
        窗口.show();
        窗口.close();
        主窗口类 新窗口{交互};
        auto* 新列表 = 新窗口.findChild<QComboBox*>(QStringLiteral("组合框_预设样式"));
        return 新列表 ? 新列表->currentText() : QString();
    };
    选择(QStringLiteral("暮色"));
    EXPECT_EQ(重启后所示(), QStringLiteral("暮色"));
    控件<QSpinBox>(u"数值框_模块比例")->setValue(控件<QSpinBox>(u"数值框_模块比例")->value() - 5);
    EXPECT_EQ(重启后所示(), QStringLiteral("自定义"));
    改样式();
    保存为(QStringLiteral("我的"));
    EXPECT_EQ(重启后所示(), QStringLiteral("我的"));
}

TEST_F(预设测试, 导出再导入得到同一样式_命令行的格式) {
    改样式();
    const Look 我的 = 所示();
    保存为(QStringLiteral("Mine"));
    const QString 文件 = 目录.filePath(QStringLiteral("mine"));
    交互->保存文件回答 = 文件;
    点击(u"按钮_导出样式");
    const QString 写出 = 文件 + QStringLiteral(".json");
    ASSERT_TRUE(QFile::exists(写出));
    EXPECT_EQ(交互->提示列表.back().图标, 消息图标::信息);
    QFile 读(写出);
    ASSERT_TRUE(读.open(QIODevice::ReadOnly));
    const QByteArray 文本 = 读.readAll();
    // The face reads the file as it is: what lumetta-qr --style FILE takes.
    EXPECT_EQ(lookFromJson(文本.toStdString()), 我的);
    EXPECT_TRUE(文本.contains("\"name\": \"Mine\""));

    // Imported into a window that never saw it: the same look, named as exported, chosen.
    选择(QStringLiteral("经典"));
    ASSERT_NE(所示(), 我的);
    交互->打开文件回答 = 写出;
    点击(u"按钮_导入样式");
    EXPECT_EQ(所示(), 我的);
    // A second look of that name is numbered.
    EXPECT_EQ(用户名称(), (std::vector<QString>{QStringLiteral("Mine"), QStringLiteral("Mine (2)")}));
    EXPECT_EQ(列表()->currentText(), QStringLiteral("Mine (2)"));
    EXPECT_EQ(窗口.样式面板().预设框().用户样式表()[1].样子, 我的);
}

TEST_F(预设测试, 坏文件被拒绝_说出原因_什么也不变) {
    struct 例 {
        const char* 内容;
        const char* 原因;  // the face's words, quoted in the box
    };
    const 例 表[] = {
        {"{\"module-scale\": 30}", "module-scale"},
        {"{\"module-shape\": \"star\"}", "module-shape"},
        {"{\"lumetta-style\": 99}", "99"},
        {"{\"fg\": \"00", "not JSON"},
        {"[1, 2]", "not a JSON object"},
    };
    改样式();
    const Look 之前 = 所示();
    for (const 例& e : 表) {
        SCOPED_TRACE(e.内容);
        const QString 文件 = 目录.filePath(QStringLiteral("bad.json"));
        QFile 写(文件);
        ASSERT_TRUE(写.open(QIODevice::WriteOnly | QIODevice::Truncate));
        写.write(e.内容);
        写.close();
        交互->打开文件回答 = 文件;
        const std::size_t 提示数 = 交互->提示列表.size();
        点击(u"按钮_导入样式");
        ASSERT_EQ(交互->提示列表.size(), 提示数 + 1);
        const 提示记录& 提示 = 交互->提示列表.back();
        EXPECT_EQ(提示.图标, 消息图标::警告);
        EXPECT_TRUE(提示.文本.contains(QStringLiteral("不是可用的样式文件"))) << 提示.文本.toStdString();
        EXPECT_TRUE(提示.文本.contains(QString::fromUtf8(e.原因))) << 提示.文本.toStdString();
        EXPECT_TRUE(用户名称().empty());
        EXPECT_EQ(所示(), 之前);
    }
    // A file that cannot be read says so.
    交互->打开文件回答 = 目录.filePath(QStringLiteral("missing.json"));
    点击(u"按钮_导入样式");
    EXPECT_TRUE(交互->提示列表.back().文本.contains(QStringLiteral("无法读取样式文件")));
    EXPECT_TRUE(用户名称().empty());
}

TEST(用户样式文本测试, 坏条目被略过_其余保留) {
    const std::vector<用户样式> 表{{QStringLiteral("a \"quoted\" name"), findPreset("dots")->look},
                                   {QStringLiteral("暮色 2"), findPreset("dusk")->look}};
    const QString 文本 = 用户样式文本(表);
    EXPECT_EQ(读用户样式(文本), 表);
    EXPECT_TRUE(读用户样式(QString()).empty());
    EXPECT_TRUE(读用户样式(QStringLiteral("not json")).empty());
    QString 损坏 = 文本;
    损坏.replace(QStringLiteral("\"module-scale\": 85"), QStringLiteral("\"module-scale\": 5"));
    ASSERT_NE(损坏, 文本);
    EXPECT_EQ(读用户样式(损坏), std::vector<用户样式>{表[1]});
}

}  // namespace
}  // namespace lumetta::app::测试
