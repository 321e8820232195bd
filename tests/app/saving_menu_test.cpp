// Saving what the surface shows, the menus and the window behaviours.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include "app/bmp_image.h"
#include "app/layout_math.h"
#include "app/system_info.h"
#include "app_test_support.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"

namespace lumetta::app::测试 {
namespace {

// Saves pictures, triggers menu items and resizes the window, then checks the files, messages and
// geometry that result. Dialogs are answered by 交互, which is given its answers beforehand and
// records each message and question. A save test usually draws with 按钮7, saves with 按钮8 and reads
// the file back from a temporary folder. File names come from the clock, which the tests replace
// with 时刻. The recorded messages pile up, so they are cleared between saves for the next check to
// find exactly one.
class 保存测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        ASSERT_TRUE(目录.isValid());
        // The clock reads the member at each call, so a test picks the next file name by changing
        // 时刻 before it clicks 按钮8.
        窗口.置时钟([this] { return 时刻; });
    }

    // Folders are listed as well, so a directory created by mistake would also fail the checks on
    // what was written.
    QStringList 文件() const { return QDir(目录.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    // A file that cannot be opened reads as empty, which then fails the signature checks of the
    // callers.
    QByteArray 读文件(const QString& 名称) const {
        QFile 文件(名称);
        return 文件.open(QIODevice::ReadOnly) ? 文件.readAll() : QByteArray();
    }

    // Requires exactly one message and then clears the list, so it can be called after each save
    // in a loop. An earlier message left uncleared makes it fail.
    void 期望成功提示(const QString& 名称) {
        ASSERT_EQ(交互->提示列表.size(), 1u);
        EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("文件写出成功，位置：") + 名称);
        EXPECT_EQ(交互->提示列表[0].图标, 消息图标::信息);
        EXPECT_EQ(交互->提示列表[0].所有者, &窗口);
        交互->提示列表.clear();
    }

    QTemporaryDir 目录;
    QDateTime 时刻{QDate(2024, 5, 6), QTime(13, 5, 9)};
};

TEST_F(保存测试, 浏览选择文件夹) {
    交互->文件夹回答 = QStringLiteral("/home/user/pics");
    点击(u"按钮6");
    // The chosen folder is shown with a slash added at its end.
    EXPECT_EQ(控件<QLineEdit>(u"编辑框_保存到")->text(), QStringLiteral("/home/user/pics/"));
    // Cancelling leaves the box as it was.
    交互->文件夹回答.reset();
    点击(u"按钮6");
    EXPECT_EQ(控件<QLineEdit>(u"编辑框_保存到")->text(), QStringLiteral("/home/user/pics/"));
    // With a custom file name the button does nothing.
    点击(u"选择框_自定义文件名");
    交互->文件夹回答 = QStringLiteral("/elsewhere");
    点击(u"按钮6");
    // Three clicks but two questions: with a custom file name the third click never opens the
    // folder dialog.
    EXPECT_EQ(交互->文件夹询问次数, 2);
    EXPECT_EQ(控件<QLineEdit>(u"编辑框_保存到")->text(), QStringLiteral("/home/user/pics/"));
}

TEST_F(保存测试, 没有保存位置时拒绝) {
    for (bool 自定义 : {false, true}) {
        if (自定义) {
            // The first round runs with names made from the time, the second with custom names;
            // this click switches between them.
            点击(u"选择框_自定义文件名");
        }
        点击(u"按钮8");
        ASSERT_EQ(交互->提示列表.size(), 1u);
        EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("未选择保存位置."));
        EXPECT_EQ(交互->提示列表[0].图标, 消息图标::警告);
        EXPECT_EQ(交互->提示列表[0].所有者, &窗口);
        交互->提示列表.clear();
    }
    // Even with custom names the refusal comes before the save dialog, so the user is not asked
    // for a name in vain.
    EXPECT_EQ(交互->保存询问次数, 0);
    EXPECT_TRUE(文件().isEmpty());
}

TEST_F(保存测试, 按时间命名_三种格式) {
    点击(u"按钮7");
    const QImage 画 = 画面();
    输入(u"编辑框_保存到", 目录.path());
    struct 例 {
        int 序号;
        QTime 时间;
        const char16_t* 文件名;
        QByteArray 签名;
    };
    // Trailing zero parts of the time are left out of the name: 13:05:00 ends at the minute,
    // 13:00:00 at the hour, and midnight leaves the date alone. The numbers are positions in the
    // format box: 0 JPG, 1 PNG, 2 BMP.
    const 例 表[] = {
        {1, QTime(13, 5, 9), u"2024年5月6日13时5分9秒.PNG", "\x89PNG"},
        {2, QTime(13, 5, 0), u"2024年5月6日13时5分.BMP", "BM"},
        {0, QTime(13, 0, 0), u"2024年5月6日13时.JPG", "\xFF\xD8\xFF"},
        {1, QTime(0, 0, 0), u"2024年5月6日.PNG", "\x89PNG"},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(QString::fromUtf16(e.文件名).toStdString());
        控件<QComboBox>(u"组合框_文件后缀")->setCurrentIndex(e.序号);
        时刻.setTime(e.时间);
        点击(u"按钮8");
        // The folder was typed without a slash at its end, so this also checks that one is put
        // between folder and name.
        const QString 名称 = 目录.path() + u'/' + QString::fromUtf16(e.文件名);
        期望成功提示(名称);
        const QByteArray 内容 = 读文件(名称);
        EXPECT_TRUE(内容.startsWith(e.签名));
        const QImage 读回 = QImage::fromData(内容).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(读回.size(), QSize(300, 300));
        EXPECT_EQ(解码(读回), std::string("请在此处输入文本"));
        // JPEG is lossy, so its picture only has to decode; PNG and BMP must match pixel for
        // pixel.
        if (e.序号 != 0) {
            EXPECT_EQ(读回, 画);
        }
    }
    const std::vector<std::uint8_t> 位图 = 图像转位图(画);
    EXPECT_EQ(读文件(目录.filePath(QStringLiteral("2024年5月6日13时5分.BMP"))),
              QByteArray(reinterpret_cast<const char*>(位图.data()), static_cast<qsizetype>(位图.size())));
    // Four different times give four names, so no save replaced another.
    EXPECT_EQ(文件().size(), 4);
}

// 设置 › 保存分辨率 is recorded in saved PNG and JPEG files, read back by Qt's readers as an
// office program reads it: 354 pixels saved at 300 dpi are 30 mm wide on paper.
TEST_F(保存测试, 分辨率写入PNG和JPEG_记住) {
    const auto 分辨率项 = [this](int 每英寸) {
        return 窗口.findChild<QAction*>(QStringLiteral("菜单_保存分辨率_%1").arg(每英寸));
    };
    ASSERT_NE(分辨率项(96), nullptr);
    EXPECT_TRUE(分辨率项(96)->isChecked());  // the canvas's own, as the PDF and SVG are laid out
    输入(u"编辑框_保存到", 目录.path());
    const auto 存为 = [&](int 格式序号, QTime 时间) {
        控件<QComboBox>(u"组合框_文件后缀")->setCurrentIndex(格式序号);
        时刻.setTime(时间);
        点击(u"按钮8");
        // EXPECT is used because ASSERT cannot return from a lambda that yields a value. The empty
        // name below keeps a failed save from indexing an empty list.
        EXPECT_EQ(交互->提示列表.size(), 1u);
        // The path is everything after the first full-width colon of the success message.
        const QString 名称 = 交互->提示列表.empty() ? QString() : 交互->提示列表[0].文本.section(u'：', 1);
        交互->提示列表.clear();
        return 名称;
    };
    // The printed width in millimetres Qt's reader gives: pixels over dots per metre.
    const auto 毫米宽 = [](const QString& 名称) {
        QImageReader 读取(名称);
        const QImage 图 = 读取.read();
        EXPECT_FALSE(图.isNull()) << 名称.toStdString();
        // Gives 0 where the file records no resolution, which avoids dividing by zero and fails
        // the width checks.
        return 图.dotsPerMeterX() > 0 ? 图.width() * 1000.0 / 图.dotsPerMeterX() : 0.0;
    };

    点击(u"按钮7");
    const QString 默认PNG = 存为(1, QTime(13, 5, 9));
    // 96 / 0.0254 = 3779.5 dots per metre, stored as a whole number.
    EXPECT_EQ(QImage(默认PNG).dotsPerMeterX(), 3780);  // 96 dpi
    EXPECT_NEAR(毫米宽(默认PNG), 300 * 25.4 / 96, 0.1);

    分辨率项(300)->trigger();
    EXPECT_TRUE(分辨率项(300)->isChecked());
    EXPECT_FALSE(分辨率项(96)->isChecked());
    输入(u"组合框_大小", QStringLiteral("354"));
    点击(u"按钮7");
    ASSERT_EQ(画面().width(), 354);
    for (const int 格式序号 : {1, 0}) {  // PNG, JPG
        // The time depends on the format, so PNG is saved at second 2 and JPG at second 1. Adding
        // 1 keeps the seconds from being zero and dropping out of the name.
        const QString 名称 = 存为(格式序号, QTime(14, 0, 格式序号 + 1));
        SCOPED_TRACE(名称.toStdString());
        const QImage 读回(名称);
        EXPECT_EQ(读回.dotsPerMeterX(), 11811);  // 300 dpi
        EXPECT_EQ(读回.dotsPerMeterY(), 11811);
        // 354 / 300 * 25.4 = 29.97 mm.
        EXPECT_NEAR(毫米宽(名称), 30.0, 0.1);
        EXPECT_EQ(解码(读回.convertToFormat(QImage::Format_RGB32)), std::string("请在此处输入文本"));
    }

    // Each item says how wide the current picture prints at it.
    QMenu* 菜单 = 窗口.findChild<QMenu*>(QStringLiteral("菜单_保存分辨率"));
    ASSERT_NE(菜单, nullptr);
    菜单->popup(QPoint(0, 0));
    EXPECT_EQ(分辨率项(300)->toolTip(), QStringLiteral("宽354像素的图片打印为30.0毫米"));
    菜单->hide();

    // Remembered for the next start.
    主窗口类 下次(交互);
    EXPECT_TRUE(下次.findChild<QAction*>(QStringLiteral("菜单_保存分辨率_300"))->isChecked());
    EXPECT_FALSE(下次.findChild<QAction*>(QStringLiteral("菜单_保存分辨率_96"))->isChecked());
}

// A chosen resolution reaches BMP files (pixels per metre) and the PDF page (pixels over
// dots per inch, in points); until one is chosen the bitmap says none, as the encoder's does.
TEST_F(保存测试, 所选分辨率写入BMP和PDF) {
    输入(u"编辑框_保存到", 目录.path());
    点击(u"按钮7");
    const auto 存为 = [&](const QString& 格式, QTime 时间) {
        控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(格式);
        时刻.setTime(时间);
        点击(u"按钮8");
        EXPECT_EQ(交互->提示列表.size(), 1u);
        const QString 名称 = 交互->提示列表.empty() ? QString() : 交互->提示列表[0].文本.section(u'：', 1);
        交互->提示列表.clear();
        return 读文件(名称);
    };
    const auto 每米像素 = [](const QByteArray& 位图, int 偏移) {
        return 位图.size() < 偏移 + 4 ? -1 : qFromLittleEndian<qint32>(位图.constData() + 偏移);
    };
    const auto 页面 = [](const QByteArray& PDF) {
        const QRegularExpressionMatch 匹配 =
            QRegularExpression(QStringLiteral(R"(/MediaBox \[\s*0 0 ([0-9.]+) ([0-9.]+)\s*\])"))
                .match(QString::fromLatin1(PDF));
        return 匹配.hasMatch() ? QSizeF(匹配.captured(1).toDouble(), 匹配.captured(2).toDouble()) : QSizeF();
    };
    struct 例 {
        int 每英寸;  // 0: none chosen (96 is checked)
        int 每米;    // in the bitmap
        double 点;   // the page side for the 300-pixel canvas
    };
    for (const 例& e : {例{0, 0, 225.0}, 例{300, 11811, 72.0}, 例{72, 2835, 300.0}, 例{96, 3780, 225.0}}) {
        SCOPED_TRACE(e.每英寸);
        if (e.每英寸 > 0) {
            窗口.findChild<QAction*>(QStringLiteral("菜单_保存分辨率_%1").arg(e.每英寸))->trigger();
        }
        const QByteArray 位图 = 存为(QStringLiteral("BMP"), QTime(10, 0, e.每英寸 % 60 + 1));
        ASSERT_TRUE(位图.startsWith("BM"));
        EXPECT_EQ(每米像素(位图, 38), e.每米);
        EXPECT_EQ(每米像素(位图, 42), e.每米);
        const QSizeF 页 = 页面(存为(QStringLiteral("PDF"), QTime(11, 0, e.每英寸 % 60 + 1)));
        EXPECT_NEAR(页.width(), e.点, 0.01);
        EXPECT_NEAR(页.height(), e.点, 0.01);
    }
    // The choice is remembered with the resolution.
    主窗口类 下次(交互);
    EXPECT_TRUE(下次.当前设置().分辨率已选);
}

TEST_F(保存测试, 同一秒再存替换前一个) {
    输入(u"编辑框_保存到", 目录.path() + u'/');
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentIndex(2);
    // 时刻 is not changed between the two saves, so both get the same name. The first file is blank
    // and the second holds the code, which tells apart a replaced file and one that was kept.
    点击(u"按钮8");  // the empty white surface
    点击(u"按钮7");
    点击(u"按钮8");
    ASSERT_EQ(文件(), QStringList{QStringLiteral("2024年5月6日13时5分9秒.BMP")});
    const QByteArray 内容 = 读文件(目录.filePath(文件()[0]));
    const QImage 读回 = 位图转图像(
        std::span(reinterpret_cast<const std::uint8_t*>(内容.constData()), static_cast<std::size_t>(内容.size())));
    EXPECT_EQ(读回, 画面());
}

// The smallest rectangle of dark pixels.
QRect 暗范围(const QImage& 图像) {
    // Stays null when no pixel is dark.
    QRect 范围;
    for (int y = 0; y < 图像.height(); ++y) {
        for (int x = 0; x < 图像.width(); ++x) {
            // Half brightness puts the edge in the middle of the grey pixels that scaling leaves,
            // so the measure also suits the reduced preview.
            if (qGray(图像.pixel(x, y)) < 128) {
                范围 |= QRect(x, y, 1, 1);
            }
        }
    }
    return 范围;
}

TEST_F(保存测试, 大于画板的图片整张保存_预览显示整个码) {
    const QString 文本 = QStringLiteral("请在此处输入文本");
    输入(u"编辑框_保存到", 目录.path());
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentIndex(1);  // PNG keeps every pixel
    struct 例 {
        QString 大小文本;
        int 加大次数;
        int 大小;
    };
    // 1000 is far above the 300-pixel surface and 301 just above it; 300 reaches 350 through one
    // click on 按钮_加大.
    const 例 表[] = {
        {QStringLiteral("1000"), 0, 1000}, {QStringLiteral("300"), 1, 350}, {QStringLiteral("301"), 0, 301}};
    int 秒 = 0;
    for (const 例& e : 表) {
        SCOPED_TRACE(e.大小);
        输入(u"组合框_大小", e.大小文本);
        for (int i = 0; i < e.加大次数; ++i) {
            点击(u"按钮_加大");
        }
        点击(u"按钮7");
        // Counting up before use gives each round its own second, and the same number then goes
        // into the expected name.
        时刻.setTime(QTime(13, 5, ++秒));
        点击(u"按钮8");
        const QString 名称 = 目录.filePath(QStringLiteral("2024年5月6日13时5分%1秒.PNG").arg(秒));
        期望成功提示(名称);

        const QImage 读回 = QImage(名称).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(读回.size(), QSize(e.大小, e.大小));
        // The expected symbol comes straight from the generator, bypassing window and surface, so
        // scaling or cropping on the way to the file would show as a difference.
        const QImage 符号 = 位图转图像(
            qr::生成二维码图片(*qr::UTF8转GB18030(文本.toStdString()), "L", e.大小, e.大小, false, 0, 0, 0, 0xFFFFFF));
        EXPECT_EQ(读回, 符号.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(解码(读回), 文本.toStdString());

        // The preview is the whole code scaled down to the surface, with the verdict badge
        // over its corner (left out of the measure below).
        QImage 预览图 = 预览();
        ASSERT_EQ(预览图.size(), QSize(300, 300));
        // Paints over the badge in a copy, with one pixel to spare for its soft edge. The
        // temporary painter ends with this statement, before the picture is decoded.
        QPainter(&预览图).fillRect(窗口.画板().徽标区域().adjusted(-1, -1, 1, 1), Qt::white);
        EXPECT_EQ(解码(预览图), 文本.toStdString());
        const QRect 符号范围 = 暗范围(符号);
        const QRect 预览范围 = 暗范围(预览图);
        // For a 1000-pixel picture this is 0.3, so an edge at 100 is expected near 30. The
        // tolerance of 1.5 covers rounding and smoothing.
        const double 比例 = 300.0 / e.大小;
        EXPECT_NEAR(预览范围.left(), 符号范围.left() * 比例, 1.5);
        EXPECT_NEAR(预览范围.top(), 符号范围.top() * 比例, 1.5);
        EXPECT_NEAR(预览范围.right(), 符号范围.right() * 比例, 1.5);
        EXPECT_NEAR(预览范围.bottom(), 符号范围.bottom() * 比例, 1.5);
    }
    // Clearing brings back the empty surface at its own size.
    点击(u"按钮5");
    EXPECT_EQ(画面().size(), QSize(300, 300));
    EXPECT_EQ(颜色范围(画面(), Qt::white), QRect(0, 0, 300, 300));
}

TEST_F(保存测试, 对话框命名_扩展名定格式_替换前询问) {
    点击(u"按钮7");
    输入(u"编辑框_保存到", 目录.path());
    点击(u"选择框_自定义文件名");
    // A typed picture extension names the format, whatever the format box says; the
    // dialog starts in the save folder.
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(QStringLiteral("BMP"));
    交互->保存文件回答 = 目录.filePath(QStringLiteral("report.png"));
    点击(u"按钮8");
    EXPECT_EQ(交互->保存起始目录, 目录.path());
    const QString 名称 = 目录.filePath(QStringLiteral("report.png"));
    期望成功提示(名称);
    EXPECT_EQ(文件(), QStringList{QStringLiteral("report.png")});
    EXPECT_TRUE(读文件(名称).startsWith("\x89PNG"));
    EXPECT_TRUE(交互->询问列表.empty());

    // Without a picture extension the format box's is added.
    交互->保存文件回答 = 目录.filePath(QStringLiteral("report"));
    点击(u"按钮8");
    期望成功提示(目录.filePath(QStringLiteral("report.BMP")));
    EXPECT_TRUE(读文件(目录.filePath(QStringLiteral("report.BMP"))).startsWith("BM"));

    // Saving over an existing file asks first (No is the default); No leaves it as it was.
    const QByteArray 原有 = 读文件(名称);
    交互->保存文件回答 = 名称;
    交互->询问回答 = false;
    // The new text changes the picture. Without it, replacing the file would write the same
    // content and the two comparisons with 原有 could not tell Yes from No.
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QStringLiteral("another"));
    点击(u"按钮7");
    点击(u"按钮8");
    ASSERT_EQ(交互->询问列表.size(), 1u);
    EXPECT_TRUE(交互->询问默认为否);
    EXPECT_TRUE(交互->询问列表[0].contains(名称));
    EXPECT_EQ(读文件(名称), 原有);
    // Answering No is not a failure, so it brings neither a success message nor a warning.
    EXPECT_TRUE(交互->提示列表.empty());
    交互->询问回答 = true;
    点击(u"按钮8");
    期望成功提示(名称);
    EXPECT_NE(读文件(名称), 原有);

    // Cancelled: nothing written, nothing said.
    交互->保存文件回答.reset();
    点击(u"按钮8");
    EXPECT_TRUE(交互->提示列表.empty());
    // Only report.png and report.BMP exist: the replacement reused its name and the cancelled
    // dialog added nothing.
    EXPECT_EQ(文件().size(), 2);
}

TEST_F(保存测试, 写不出时报告失败且不留文件) {
    点击(u"按钮7");
    输入(u"编辑框_保存到", 目录.filePath(QStringLiteral("missing/")));
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentIndex(1);
    点击(u"按钮8");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    // The specified line, then the path and the system's reason below it.
    const QStringList 行 = 交互->提示列表[0].文本.split(QStringLiteral("\r\n"));
    ASSERT_EQ(行.size(), 3) << 交互->提示列表[0].文本.toStdString();
    EXPECT_EQ(行[0], QStringLiteral("文件写出失败."));
    EXPECT_TRUE(行[1].startsWith(目录.filePath(QStringLiteral("missing/")))) << 行[1].toStdString();
    // This is the system's English wording, so the test relies on messages in that language.
    EXPECT_TRUE(行[2].contains(QStringLiteral("No such file or directory"))) << 行[2].toStdString();
    EXPECT_EQ(交互->提示列表[0].图标, 消息图标::警告);
    EXPECT_EQ(交互->提示列表[0].所有者, &窗口);
    EXPECT_TRUE(文件().isEmpty());

    // A file where the folder should be.
    交互->提示列表.clear();
    // An ordinary file takes the folder's name, so the path fails for another reason than a
    // missing folder, and the message has to tell the two apart.
    QFile 普通文件(目录.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(普通文件.open(QIODevice::WriteOnly));
    普通文件.close();
    输入(u"编辑框_保存到", 目录.filePath(QStringLiteral("plain")));
    点击(u"按钮8");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_TRUE(交互->提示列表[0].文本.contains(QStringLiteral("Not a directory")))
        << 交互->提示列表[0].文本.toStdString();
}

class 菜单测试 : public 窗口测试 {
protected:
    QAction* 菜单项(const char16_t* 名称) { return 控件<QAction>(名称); }
};

TEST_F(菜单测试, 菜单项的顺序) {
    auto 文本 = [](const QList<QAction*>& 项) {
        QStringList 结果;
        for (const QAction* 一项 : 项) {
            结果 << (一项->isSeparator() ? QStringLiteral("-") : 一项->text());
        }
        return 结果;
    };
    const QList<QAction*> 顶层 = 窗口.menuBar()->actions();
    // The menus' own captions, each with its keyboard letter after it.
    ASSERT_EQ(文本(顶层), (QStringList{QStringLiteral("其他(&F)"), QStringLiteral("设置(&S)"),
                                       QStringLiteral("模板(&T)"), QStringLiteral("编辑(&E)")}));
    EXPECT_EQ(文本(顶层[0]->menu()->actions()),
              (QStringList{QStringLiteral("帮助(&H)"), QStringLiteral("使用方法(&U)"), QStringLiteral("-"),
                           QStringLiteral("关于(&A)"), QStringLiteral("Exit(&X)")}));
    EXPECT_EQ(文本(顶层[1]->menu()->actions()),
              (QStringList{QStringLiteral("窗口置顶(&T)"), QStringLiteral("恢复窗口位置(&R)"),
                           QStringLiteral("添加UTF-8标识(ECI)(&E)"), QStringLiteral("标准空白边(4模块)(&M)"),
                           QStringLiteral("实时预览(&L)"), QStringLiteral("保存分辨率(&D)"),
                           QStringLiteral("符号选项…(&Y)")}));
    EXPECT_EQ(文本(顶层[2]->menu()->actions()),
              (QStringList{QStringLiteral("Wi-Fi网络(&W)"), QStringLiteral("联系人(&C)"),
                           QStringLiteral("电子邮件(&E)"), QStringLiteral("电话(&P)"), QStringLiteral("短信(&S)"),
                           QStringLiteral("地点(&L)"), QStringLiteral("网址(&U)")}));
    EXPECT_EQ(文本(顶层[3]->menu()->actions()),
              (QStringList{QStringLiteral("复制图片(&C)"), QStringLiteral("打印…(&P)")}));
}

// The ECI item is a check item, off at start; on, the symbol declares its bytes UTF-8
// (zxing-cpp reports the designator) and still reads back to the text.
TEST_F(菜单测试, ECI项给字节段加UTF8标识) {
    QAction* 项 = 菜单项(u"菜单_ECI");
    ASSERT_TRUE(项->isCheckable());
    EXPECT_FALSE(项->isChecked());
    auto 读 = [](const QImage& 图像) {
        const QImage 灰度 = 图像.convertToFormat(QImage::Format_Grayscale8);
        ZXing::DecodeHints 提示;
        提示.setFormats(ZXing::BarcodeFormat::QRCode);
        // The row length is passed because QImage pads rows to a multiple of four bytes; without
        // it, other widths would be read skewed. The view only points into 灰度, which therefore has
        // to live until the call returns.
        return ZXing::ReadBarcode(ZXing::ImageView(灰度.constBits(), 灰度.width(), 灰度.height(),
                                                   ZXing::ImageFormat::Lum, static_cast<int>(灰度.bytesPerLine())),
                                  提示);
    };
    // The text mixes ASCII with Chinese because for ASCII alone the bytes would be the same in
    // UTF-8 and GB18030.
    const QString 文本 = QStringLiteral("Hello 世界");
    输入(u"编辑框_Text", 文本);
    点击(u"按钮7");
    const ZXing::Result 无标识 = 读(画面());
    ASSERT_TRUE(无标识.isValid());
    EXPECT_FALSE(无标识.hasECI());

    项->trigger();
    EXPECT_TRUE(项->isChecked());
    点击(u"按钮7");
    const ZXing::Result 有标识 = 读(画面());
    ASSERT_TRUE(有标识.isValid());
    EXPECT_TRUE(有标识.hasECI());
    // Compares the raw bytes, not the decoded text, so it proves that the payload itself is UTF-8
    // as the designator declares.
    EXPECT_EQ(std::string(有标识.bytes().begin(), 有标识.bytes().end()), 文本.toStdString());
    EXPECT_TRUE(交互->提示列表.empty());
}

TEST_F(菜单测试, 帮助_使用方法_关于) {
    菜单项(u"菜单_帮助")->trigger();
    菜单项(u"菜单_使用方法")->trigger();
    菜单项(u"菜单_关于")->trigger();
    ASSERT_EQ(交互->提示列表.size(), 3u);
    const 提示记录& 帮助 = 交互->提示列表[0];
    EXPECT_EQ(帮助.文本, QStringLiteral("一个可以生成二维码的小工具."));
    EXPECT_EQ(帮助.标题, QString());
    EXPECT_EQ(帮助.所有者, nullptr);
    const 提示记录& 用法 = 交互->提示列表[1];
    EXPECT_EQ(用法.标题, QStringLiteral("使用帮助"));
    EXPECT_EQ(用法.所有者, nullptr);
    EXPECT_TRUE(用法.文本.startsWith(QStringLiteral("LOGO类：\r\nLOGO可加可不加，加的话输入文件路径即可.\r\n")));
    EXPECT_TRUE(用法.文本.endsWith(QStringLiteral("另外如果加了文字，二维码需要重新生成.")));
    const 提示记录& 关于 = 交互->提示列表[2];
    EXPECT_EQ(关于.所有者, &窗口);
    EXPECT_EQ(关于.标题, QString());
    // The text depends on the machine, so the expectation is built from the same system name and
    // processor brand.
    EXPECT_EQ(关于.文本, 关于文本(QSysInfo::prettyProductName(), 处理器品牌()));
    for (const 提示记录& 提示 : 交互->提示列表) {
        EXPECT_EQ(提示.图标, 消息图标::信息);
    }
}

TEST_F(菜单测试, 窗口置顶两次恢复原样) {
    QAction* 置顶 = 菜单项(u"菜单_窗口置顶");
    EXPECT_FALSE(置顶->isChecked());
    置顶->trigger();
    EXPECT_TRUE(置顶->isChecked());
    EXPECT_TRUE(窗口.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags are changed, so this shows that it was brought back.
    EXPECT_TRUE(窗口.isVisible());
    置顶->trigger();
    EXPECT_FALSE(置顶->isChecked());
    EXPECT_FALSE(窗口.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(窗口.isVisible());
}

TEST_F(菜单测试, 恢复窗口位置还原并居中) {
    const QRect 屏幕 = 窗口.screen()->geometry();
    // Moves the window off centre first; otherwise an item that did nothing would pass.
    窗口.move(屏幕.topLeft() + QPoint(3, 4));
    菜单项(u"菜单_恢复窗口位置")->trigger();
    EXPECT_EQ(窗口.pos(), 窗口居中位置(屏幕, 窗口.frameGeometry().size()));

    // The second round starts maximized: the item has to restore the normal size before centring,
    // because the centred position depends on the size of the frame.
    窗口.showMaximized();
    ASSERT_TRUE(窗口.isMaximized());
    菜单项(u"菜单_恢复窗口位置")->trigger();
    EXPECT_FALSE(窗口.isMaximized());
    EXPECT_EQ(窗口.width(), 575 - 窗框宽);
    EXPECT_EQ(窗口.pos(), 窗口居中位置(屏幕, 窗口.frameGeometry().size()));
}

TEST_F(菜单测试, 退出问题回答否则什么也不变) {
    点击(u"按钮7");
    const QImage 之前 = 画面();
    // Answers No, after which the window must still be open with its picture unchanged.
    交互->询问回答 = false;
    菜单项(u"菜单_Exit")->trigger();
    ASSERT_EQ(交互->询问列表, std::vector<QString>{QStringLiteral("确定要退出程序吗?")});
    EXPECT_EQ(交互->询问所有者, nullptr);
    EXPECT_TRUE(窗口.isVisible());
    EXPECT_EQ(画面(), 之前);
}

TEST_F(菜单测试, 退出问题回答是则结束事件循环) {
    交互->询问回答 = true;
    // Yes ends the event loop with exit code 0, after a single question.
    EXPECT_EQ(经Exit运行事件循环(), 0);
    EXPECT_EQ(交互->询问列表.size(), 1u);
    EXPECT_FALSE(窗口.isVisible());
}

TEST_F(菜单测试, 关闭框不问就关闭) {
    窗口.close();
    EXPECT_FALSE(窗口.isVisible());
    // The close box skips the question that the Exit item asks.
    EXPECT_TRUE(交互->询问列表.empty());
}

TEST_F(菜单测试, 展开与收起) {
    EXPECT_EQ(窗口.width(), 575 - 窗框宽);
    // Expanding changes only the width, from 575 to 810 with the frame included; the height must
    // stay the same.
    const int 高度 = 窗口.height();
    点击(u"按钮_展开");
    EXPECT_EQ(窗口.width(), 810 - 窗框宽);
    EXPECT_EQ(窗口.height(), 高度);
    EXPECT_EQ(控件<QAbstractButton>(u"按钮_展开")->text(), QStringLiteral("←"));
    EXPECT_EQ(控件<QLabel>(u"透明标签_提示")->text(), QStringLiteral("点击右边的按钮关闭"));
    点击(u"按钮_展开");
    EXPECT_EQ(窗口.width(), 575 - 窗框宽);
    EXPECT_EQ(控件<QAbstractButton>(u"按钮_展开")->text(), QStringLiteral("→"));
    EXPECT_EQ(控件<QLabel>(u"透明标签_提示")->text(), QStringLiteral("点击右边的按钮展开"));
}

// Collapsed, nothing of the right part shows; expanded, all of it does; the bottom row of
// the left and middle parts is inside the window either way.
TEST_F(菜单测试, 收起时右部不露出展开时完整) {
    QWidget* 客户区 = 窗口.centralWidget();
    const char16_t* 右部[] = {u"分组框2", u"分组框4", u"分组框5", u"分组框6"};
    const char16_t* 底行[] = {u"按钮_加大", u"组合框_大小", u"按钮_展开", u"按钮8", u"按钮7"};
    for (const char16_t* 名称 : 右部) {
        // A left edge at or beyond the client width means that no column of the group box shows
        // while the window is collapsed.
        EXPECT_GE(控件<QWidget>(名称)->geometry().left(), 客户区->width()) << QString::fromUtf16(名称).toStdString();
    }
    for (const char16_t* 名称 : 底行) {
        // bottom() is the last row inside the control, not the one below it.
        EXPECT_LE(控件<QWidget>(名称)->geometry().bottom(), 客户区->height()) << QString::fromUtf16(名称).toStdString();
    }
    点击(u"按钮_展开");
    for (const char16_t* 名称 : 右部) {
        EXPECT_LE(控件<QWidget>(名称)->geometry().right(), 客户区->width()) << QString::fromUtf16(名称).toStdString();
    }
}

// Does not use the fixture, because it needs a window that has never been shown or activated.
TEST(首次激活测试, 窗口居中) {
    主窗口类 窗口(std::make_shared<记录交互>());
    窗口.show();
    窗口.activateWindow();
    // The position is read only after activation has arrived, since that is the event under test;
    // reading it right after show() could come too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&窗口));
    EXPECT_EQ(窗口.pos(), 窗口居中位置(窗口.screen()->geometry(), 窗口.frameGeometry().size()));
}

}  // namespace
}  // namespace lumetta::app::测试
