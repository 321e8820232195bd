// The generate command driven through the window's controls: the picture on the surface,
// read back with zxing-cpp and compared with the encoder's own bitmap.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <utility>

#include "app/bmp_image.h"
#include "app/color_picker.h"
#include "app/layout_math.h"
#include "app_test_support.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"

namespace lumetta::app::测试 {
namespace {

constexpr QRgb 白 = 0xFFFFFFFF;

// What the encoder paints for these settings, as a picture.
QImage 编码器图片(const QString& 文本, const char* 级别, int 大小, bool 渐变 = false, QColor 前景 = Qt::black,
                  int 背景色 = 0xFFFFFF) {
    const std::string 字节 = *qr::UTF8转GB18030(文本.toStdString());
    return 位图转图像(qr::生成二维码图片(字节, 级别, 大小, 大小, 渐变, 前景.red(), 前景.green(), 前景.blue(), 背景色));
}

// Whether 图片 sits on the surface at 位置 and everything around it has colour 周围.
void 检查位置(const QImage& 画面, const QImage& 图片, QPoint 位置, QRgb 周围) {
    ASSERT_EQ(画面.size(), QSize(300, 300));
    const QRect 区域 = QRect(位置, 图片.size()).intersected(画面.rect());
    EXPECT_EQ(不同像素数(画面.copy(区域), 图片.copy(区域.translated(-位置)), QRect(QPoint(0, 0), 区域.size())), 0);
    int 外面不同 = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            外面不同 += !区域.contains(x, y) && 画面.pixel(x, y) != 周围 ? 1 : 0;
        }
    }
    EXPECT_EQ(外面不同, 0);
}

using 生成测试 = 窗口测试;

TEST_F(生成测试, 初始状态) {
    EXPECT_EQ(窗口.windowTitle(), QStringLiteral("Lumetta"));
    EXPECT_EQ(窗口.width(), 575 - 窗框宽);
    EXPECT_EQ(控件<QPlainTextEdit>(u"编辑框_Text")->toPlainText(), QStringLiteral("请在此处输入文本"));
    EXPECT_EQ(控件<QComboBox>(u"组合框_大小")->currentText(), QStringLiteral("250"));
    EXPECT_EQ(控件<QComboBox>(u"组合框_容错")->currentText(), QStringLiteral("L（低 - 7%）"));
    EXPECT_EQ(控件<QComboBox>(u"组合框_文件后缀")->currentText(), QStringLiteral("JPG"));
    EXPECT_FALSE(控件<QComboBox>(u"组合框_容错")->isEditable());
    EXPECT_FALSE(控件<QLineEdit>(u"编辑框_LOGO")->isEnabled());
    EXPECT_FALSE(控件<QComboBox>(u"组合框_LOGO大小")->isEnabled());
    EXPECT_EQ(控件<颜色选择器类>(u"颜色选择器_前景色")->颜色值(), 0);
    EXPECT_EQ(控件<颜色选择器类>(u"颜色选择器_背景色")->颜色值(), 0xFFFFFF);
    EXPECT_EQ(控件<QWidget>(u"画板1")->geometry(), QRect(8, 8, 300, 300));
    EXPECT_EQ(控件<QWidget>(u"按钮7")->geometry(), QRect(479, 303, 80, 25));
    const QImage 空白 = 画面();
    for (int y = 0; y < 300; y += 7) {
        for (int x = 0; x < 300; x += 7) {
            ASSERT_EQ(空白.pixel(x, y), 白);
        }
    }
}

TEST_F(生成测试, 初始设置生成提示文本) {
    点击(u"按钮7");
    EXPECT_TRUE(交互->提示列表.empty());
    const QImage 图片 = 编码器图片(QStringLiteral("请在此处输入文本"), "L", 250);
    检查位置(画面(), 图片, QPoint(25, 25), 白);
    EXPECT_EQ(解码(画面()), std::string("请在此处输入文本"));
}

TEST_F(生成测试, 中文文本_颜色与渐变) {
    展开();
    const QString 文本 = QStringLiteral("二维码测试：你好，世界！ABC 123");
    输入(u"编辑框_Text", 文本);
    控件<QComboBox>(u"组合框_容错")->setCurrentIndex(3);
    交互->颜色回答 = QColor(200, 30, 60);
    点击(u"颜色选择器_前景色");
    交互->颜色回答 = QColor(255, 255, 204);
    点击(u"颜色选择器_背景色");
    点击(u"选择框_渐变");
    点击(u"按钮7");

    const QImage 图片 = 编码器图片(文本, "H", 250, true, QColor(200, 30, 60), 0xCCFFFF);
    检查位置(画面(), 图片, QPoint(25, 25), qRgb(255, 255, 204));
    EXPECT_EQ(解码(画面()), 文本.toStdString());

    // Without the gradient every dark pixel has the chosen colour.
    点击(u"选择框_渐变");
    点击(u"按钮7");
    EXPECT_EQ(颜色范围(画面(), QColor(200, 30, 60)).isEmpty(), false);
    检查位置(画面(), 编码器图片(文本, "H", 250, false, QColor(200, 30, 60), 0xCCFFFF), QPoint(25, 25),
             qRgb(255, 255, 204));
}

TEST_F(生成测试, 加减按钮) {
    点击(u"按钮_加大");
    EXPECT_EQ(控件<QComboBox>(u"组合框_大小")->currentText(), QStringLiteral("300"));
    for (int i = 0; i < 6; ++i) {
        点击(u"按钮_减小");
    }
    // Six presses from 300 stop at the smallest size that paints the text (a version 2
    // symbol, 25 modules and the border), not at 0.
    EXPECT_EQ(控件<QComboBox>(u"组合框_大小")->currentText(), QStringLiteral("29"));
}

TEST_F(生成测试, 大小框的读法) {
    // An empty box is 250; blanks around a number and its fraction do not count. Sizes
    // that do not paint are refused (size_box_test.cpp).
    struct 例 {
        const char16_t* 文本;
        int 画的大小;
        QPoint 位置;
    };
    const 例 表[] = {
        {u"", 250, {25, 25}},
        {u"29", 29, {135, 135}},
        {u" 180.9 ", 180, {60, 60}},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(QString::fromUtf16(e.文本).toStdString());
        输入(u"组合框_大小", QString::fromUtf16(e.文本));
        点击(u"按钮7");
        检查位置(画面(), 编码器图片(QStringLiteral("请在此处输入文本"), "L", e.画的大小), e.位置, 白);
    }
    EXPECT_TRUE(交互->提示列表.empty());
}

TEST_F(生成测试, 组合框不补全输入的数) {
    // Each text is the start of an item in its box's list ("300", "100", "50").
    展开();
    点击(u"选择框_LOGO大小");
    const std::pair<const char16_t*, QString> 表[] = {
        {u"组合框_大小", QStringLiteral("30")},
        {u"组合框_LOGO大小", QStringLiteral("1")},
        {u"组合框_文字大小", QStringLiteral("5")},
    };
    for (const auto& [名称, 文本] : 表) {
        SCOPED_TRACE(QString::fromUtf16(名称).toStdString());
        输入(名称, 文本);
        EXPECT_EQ(控件<QComboBox>(名称)->currentText(), 文本);
    }
    点击(u"按钮7");
    检查位置(画面(), 编码器图片(QStringLiteral("请在此处输入文本"), "L", 30), QPoint(135, 135), 白);
}

TEST_F(生成测试, 特殊空白原样编码_段落换行成为换行符) {
    // A no-break space and a line separator are typed as they are; Return starts a new
    // paragraph, as does a typed paragraph separator.
    输入(u"编辑框_Text", QStringLiteral("a\u00A0b\u2028c"));
    QTest::keyClick(控件(u"编辑框_Text"), Qt::Key_Return);
    QTest::keyClicks(控件(u"编辑框_Text"), QStringLiteral("d"));
    QTest::sendKeyEvent(QTest::Click, 控件(u"编辑框_Text"), Qt::Key_unknown, QStringLiteral("\u2029"), Qt::NoModifier);
    QTest::keyClicks(控件(u"编辑框_Text"), QStringLiteral("e"));
    点击(u"按钮7");
    EXPECT_TRUE(交互->提示列表.empty());
    EXPECT_EQ(解码(画面()), QStringLiteral("a\u00A0b\u2028c\nd\ne").toStdString());
}

TEST_F(生成测试, 空文本警告) {
    输入(u"编辑框_Text", QString());
    点击(u"按钮7");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    const 提示记录& 提示 = 交互->提示列表[0];
    EXPECT_EQ(提示.文本, QStringLiteral("内容不能为空."));
    EXPECT_EQ(提示.图标, 消息图标::警告);
    EXPECT_EQ(提示.标题, QString());
    EXPECT_EQ(提示.所有者, &窗口);
    EXPECT_EQ(颜色范围(画面(), Qt::black), QRect());
}

TEST_F(生成测试, 超过上限的大小被拒绝) {
    点击(u"按钮7");
    const QImage 之前 = 画面();
    输入(u"组合框_大小", QStringLiteral("10001"));
    点击(u"按钮7");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("图片大小须在29到10000像素之间."));
    EXPECT_EQ(交互->提示列表[0].图标, 消息图标::警告);
    EXPECT_EQ(交互->提示列表[0].所有者, &窗口);
    EXPECT_EQ(画面(), 之前);
}

TEST_F(生成测试, 模块异常显示错误框后窗口照常工作) {
    点击(u"按钮7");
    const QImage 之前 = 画面();
    // 3000 Chinese characters are 9000 bytes of UTF-8: more than version 40 holds.
    const QString 长文本(3000, QChar(0x6C49));
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(长文本);
    std::string 期望;
    try {
        qr::生成二维码图片(*qr::UTF8转GB18030(长文本.toStdString()), "L", 250, 250, false, 0, 0, 0, 0xFFFFFF);
        FAIL() << "the encoder accepted a text too long for version 40";
    } catch (const qr::模块异常& 异常) {
        期望 = 异常.what();
    }
    点击(u"按钮7");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    const 提示记录& 提示 = 交互->提示列表[0];
    EXPECT_EQ(提示.标题, QStringLiteral("程序运行异常提示"));
    EXPECT_EQ(提示.图标, 消息图标::错误);
    EXPECT_EQ(提示.所有者, nullptr);
    // The module's report, its empty message filled in with why the text does not fit.
    EXPECT_EQ(提示.文本.toStdString(),
              期望 + "文本太长：需要9000字节，L级最多容纳2953字节，任何容错级别都放不下，请缩短文字");

    // Settings and picture as they were; the next generation works.
    EXPECT_EQ(控件<QPlainTextEdit>(u"编辑框_Text")->toPlainText(), 长文本);
    EXPECT_EQ(画面(), 之前);
    EXPECT_FALSE(窗口.正在生成());
    输入(u"编辑框_Text", QStringLiteral("still working"));
    点击(u"按钮7");
    EXPECT_EQ(解码(画面()), std::string("still working"));
}

// At the limit of a level the text is painted; one character more is the fault box,
// whose message says how many bytes the text needs and the level holds. Byte mode
// carries UTF-8: 984 Chinese characters (2952 bytes) are the most level L holds.
TEST_F(生成测试, 级别上限的文本能生成_多一个字符时错误框说明长度) {
    const struct {
        const char* 名称;
        QString 文本;
        int 级别序号;
        QString 信息;  // empty: the text fits
    } 例[] = {
        {"984 Chinese at L", QString(984, QChar(0x4E2D)), 0, {}},
        {"985 Chinese at L", QString(985, QChar(0x4E2D)), 0,
         QStringLiteral("文本太长：需要2955字节，L级最多容纳2953字节，任何容错级别都放不下，请缩短文字")},
        {"1663 y at Q", QString(1663, u'y'), 2, {}},
        {"1664 y at Q", QString(1664, u'y'), 2,
         QStringLiteral("文本太长：需要1664字节，Q级最多容纳1663字节，建议容错级别选M")},
        {"2000 y at Q", QString(2000, u'y'), 2,
         QStringLiteral("文本太长：需要2000字节，Q级最多容纳1663字节，建议容错级别选M")},
    };
    for (const auto& 一例 : 例) {
        SCOPED_TRACE(一例.名称);
        交互->提示列表.clear();
        控件<QComboBox>(u"组合框_容错")->setCurrentIndex(一例.级别序号);
        控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(一例.文本);
        点击(u"按钮7");
        if (一例.信息.isEmpty()) {
            EXPECT_TRUE(交互->提示列表.empty());
            continue;
        }
        ASSERT_EQ(交互->提示列表.size(), 1u);
        EXPECT_EQ(交互->提示列表[0].文本,
                  QStringLiteral("异常来源：[编码类]\r\n方法名称：初始化二维码()\r\n异常信息：") + 一例.信息);
    }
}

TEST_F(生成测试, 生成期间再按生成被忽略) {
    // Pending events are processed while the encoder runs. A click queued before the
    // generation arrives during it, after the text has been emptied: were it not ignored,
    // it would show the empty-text warning.
    bool 在生成中 = false;
    QTimer::singleShot(0, &窗口, [&] {
        在生成中 = 窗口.正在生成();
        控件<QPlainTextEdit>(u"编辑框_Text")->clear();
        控件<QPushButton>(u"按钮7")->click();
    });
    点击(u"按钮7");
    EXPECT_TRUE(在生成中);
    EXPECT_TRUE(交互->提示列表.empty());
    EXPECT_EQ(解码(画面()), std::string("请在此处输入文本"));
}

TEST_F(生成测试, 生成期间关闭窗口等生成结束) {
    bool 关闭时仍可见 = false;
    QTimer::singleShot(0, &窗口, [&] {
        窗口.close();
        关闭时仍可见 = 窗口.正在生成() && 窗口.isVisible();
    });
    点击(u"按钮7");
    EXPECT_TRUE(关闭时仍可见);
    EXPECT_FALSE(窗口.isVisible());
    EXPECT_EQ(解码(画面()), std::string("请在此处输入文本"));
}

}  // namespace
}  // namespace lumetta::app::测试
