// Desktop conveniences: copying the picture, dropping files on the window, settings kept
// between runs, and SVG and PDF saving.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "app/color_picker.h"
#include "app/file_drop.h"
#include "app/image_saving.h"
#include "app/saved_settings.h"
#include "app/vector_export.h"
#include "app_test_support.h"
#include "qr/pipeline/vector_path.h"

namespace lumetta::app::测试 {
namespace {

// A file that cannot be opened reads as empty, so a caller that looks for content fails in its own
// expectation. A missing file and an empty one look the same here.
QByteArray 读文件(const QString& 名称) {
    QFile 文件(名称);
    return 文件.open(QIODevice::ReadOnly) ? 文件.readAll() : QByteArray();
}

// Replaces whatever the file held, since WriteOnly truncates. A failed ASSERT leaves only this
// helper: the failure is recorded, but the calling test runs on.
void 写文件(const QString& 名称, const QByteArray& 内容) {
    QFile 文件(名称);
    ASSERT_TRUE(文件.open(QIODevice::WriteOnly));
    ASSERT_EQ(文件.write(内容), 内容.size());
}

QImage 红色方块() {
    QImage 图(40, 40, QImage::Format_RGB32);
    图.fill(Qt::red);
    return 图;
}

// Adds a temporary folder to the window fixture for the files a test drops, saves or exports; the
// folder and its contents go when the test ends.
class 桌面测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        ASSERT_TRUE(目录.isValid());
    }

    // Looks the action up by object name. The expectation puts the missing name in the log before
    // a caller uses the null pointer.
    QAction* 菜单项(const char16_t* 名称) {
        auto* 项 = 窗口.findChild<QAction*>(QString::fromUtf16(名称));
        EXPECT_NE(项, nullptr) << QString::fromUtf16(名称).toStdString();
        return 项;
    }

    // Drops the files on 目标 as a file manager does: the drag enters, then it is dropped.
    bool 拖放(QWidget* 目标, const QStringList& 文件) {
        // Both events keep just a pointer to this data, so it has to live until the drop has been
        // handled.
        QMimeData 数据;
        QList<QUrl> 地址;
        for (const QString& 名称 : 文件) {
            地址.append(QUrl::fromLocalFile(名称));
        }
        数据.setUrls(地址);
        const QPoint 点 = 目标->rect().center();
        QDragEnterEvent 进入(点, Qt::CopyAction, &数据, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(目标, &进入);
        // The events are sent by hand, so nothing else withholds the drop from a widget that
        // refused the drag; this return does what the platform would do.
        if (!进入.isAccepted()) {
            return false;
        }
        QDropEvent 放下(QPointF(点), Qt::CopyAction, &数据, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(目标, &放下);
        return 放下.isAccepted();
    }

    QTemporaryDir 目录;
};

// --- Clipboard --------------------------------------------------------------------------

TEST_F(桌面测试, 复制图片_菜单与快捷键都放入画布) {
    展开();
    控件<QCheckBox>(u"选择框_渐变")->setChecked(true);
    点击(u"按钮7");
    // Wait for the verdict, so the badge is on the surface while copying.
    while (窗口.正在检查()) {
        QTest::qWait(10);
    }
    ASSERT_NE(窗口.画板().徽标(), 徽标状态::无);
    // QImage's comparison also takes the pixel format into account, so this picture and the ones
    // read back are all brought to RGB32 first. It is taken once, so that both ways of copying are
    // held to the same picture.
    const QImage 画布 = 画面().convertToFormat(QImage::Format_RGB32);

    for (const bool 用快捷键 : {false, true}) {
        SCOPED_TRACE(用快捷键 ? "Ctrl+C" : "menu");
        // Without this the second pass could succeed on the picture the first one left behind.
        QGuiApplication::clipboard()->clear();
        if (用快捷键) {
            窗口.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&窗口));
            // The focus has to be away from the text box, which handles Ctrl+C itself, as the next
            // test shows.
            控件(u"按钮7")->setFocus();
            QTest::keyClick(&窗口, Qt::Key_C, Qt::ControlModifier);
        } else {
            菜单项(u"菜单_复制图片")->trigger();
        }
        const QMimeData* 数据 = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(数据, nullptr);
        ASSERT_TRUE(数据->hasImage());
        ASSERT_TRUE(数据->hasFormat(QStringLiteral("image/png")));
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), 画布);
        // The PNG bytes are checked apart from the clipboard's own image, because a program that
        // pastes may ask for that format alone. Decoding them shows that the copy can still be
        // scanned.
        const QImage PNG = QImage::fromData(数据->data(QStringLiteral("image/png")), "PNG");
        EXPECT_EQ(PNG.convertToFormat(QImage::Format_RGB32), 画布);
        EXPECT_EQ(解码(PNG), std::string("请在此处输入文本"));
    }
    EXPECT_TRUE(交互->提示列表.empty());
}

TEST_F(桌面测试, 复制图片_生成前和清除后拒绝_文本框保留自己的复制) {
    // A marker: both refused copies must leave it on the clipboard, which is checked after the
    // loop.
    QGuiApplication::clipboard()->setText(QStringLiteral("之前"));
    菜单项(u"菜单_复制图片")->trigger();
    // Generating and then clearing brings the window back to having nothing to copy, so the second
    // attempt is refused like the first, and two records are expected.
    点击(u"按钮7");
    展开();
    点击(u"按钮5");
    菜单项(u"菜单_复制图片")->trigger();
    ASSERT_EQ(交互->提示列表.size(), 2u);
    for (const 提示记录& 记录 : 交互->提示列表) {
        EXPECT_EQ(记录.文本, QStringLiteral("请先生成二维码."));
        EXPECT_EQ(记录.图标, 消息图标::警告);
        EXPECT_TRUE(记录.标题.isEmpty());
        EXPECT_EQ(记录.所有者, &窗口);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("之前"));

    // Ctrl+C in the text box copies the selected text, not the picture.
    点击(u"按钮7");
    交互->提示列表.clear();
    窗口.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&窗口));
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框->setFocus();
    文本框->selectAll();
    QTest::keyClick(文本框, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("请在此处输入文本"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(桌面测试, 复制图片_过时的图片先重新生成) {
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框->setPlainText(QStringLiteral("first"));
    点击(u"按钮7");
    文本框->setPlainText(QStringLiteral("second"));
    ASSERT_TRUE(窗口.图片已过时());
    QGuiApplication::clipboard()->clear();
    菜单项(u"菜单_复制图片")->trigger();
    EXPECT_FALSE(窗口.图片已过时());
    const QMimeData* 数据 = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(数据, nullptr);
    EXPECT_EQ(解码(QGuiApplication::clipboard()->image()), std::optional<std::string>("second"));
    EXPECT_EQ(解码(QImage::fromData(数据->data(QStringLiteral("image/png")), "PNG")),
              std::optional<std::string>("second"));
    EXPECT_TRUE(交互->提示列表.empty());

    // A text that cannot be made is refused with its own reason; the clipboard keeps what it had.
    文本框->setPlainText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("之前"));
    菜单项(u"菜单_复制图片")->trigger();
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("内容不能为空."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("之前"));
}

// --- Drag and drop ----------------------------------------------------------------------

TEST_F(桌面测试, 拖入图片成为LOGO) {
    const QString 图片 = 目录.filePath(QStringLiteral("标志.png"));
    ASSERT_TRUE(红色方块().save(图片, "PNG"));
    ASSERT_TRUE(拖放(&窗口, {图片}));
    auto* 路径框 = 控件<QLineEdit>(u"编辑框_LOGO");
    EXPECT_EQ(路径框->text(), 图片);
    EXPECT_TRUE(路径框->isEnabled());
    EXPECT_TRUE(控件<QCheckBox>(u"选择框_LOGO可用")->isChecked());
    EXPECT_TRUE(交互->提示列表.empty());
    // The next generation draws it, 50 x 50 in the middle.
    点击(u"按钮7");
    // The canvas for the starting size of 250 is 300 pixels wide, as the SVG test below also
    // finds, so a centred 50 pixel logo starts at (300 - 50) / 2 = 125.
    EXPECT_EQ(颜色范围(画面(), QColor(Qt::red)), QRect(125, 125, 50, 50));
}

TEST_F(桌面测试, 拖入文本文件填入文本框_也可拖到文本框上) {
    const QString 文本 = QStringLiteral("拖放的文字 UTF-8 ✓\n第二行");
    const QString 文件 = 目录.filePath(QStringLiteral("说明.txt"));
    // The file starts with a UTF-8 byte order mark that the expected text lacks, so the test
    // passes only if the mark is dropped on reading.
    写文件(文件, "\xEF\xBB\xBF" + 文本.toUtf8());
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    ASSERT_TRUE(拖放(&窗口, {文件}));
    EXPECT_EQ(文本框->toPlainText(), 文本);

    // Overwrites the first drop's result; otherwise the second drop could do nothing and still
    // pass.
    文本框->setPlainText(QStringLiteral("x"));
    // In a scrolling widget the viewport lies under the pointer and receives the drop, so that is
    // where the event goes.
    ASSERT_TRUE(拖放(文本框->viewport(), {文件}));
    // The file's text, not its path inserted by the box itself.
    EXPECT_EQ(文本框->toPlainText(), 文本);
    EXPECT_TRUE(交互->提示列表.empty());
    点击(u"按钮7");
    EXPECT_EQ(解码(画面()), 文本.toStdString());
}

TEST_F(桌面测试, 拖入其他文件被拒绝) {
    const QString 二进制 = 目录.filePath(QStringLiteral("程序.bin"));
    // The literal is split because E is a hex digit: written in one piece, the escape would run on
    // into it. The length of 10 is given because the data ends in zero bytes, at which a plain
    // string constructor would stop.
    写文件(二进制, QByteArray("\x7F"
                              "ELF\x02\x01\x01\x00\x00\x00",
                              10));
    const QString 非UTF8 = 目录.filePath(QStringLiteral("gbk.txt"));
    写文件(非UTF8, QByteArray("\xC4\xE3\xBA\xC3"));  // GBK, not UTF-8
    const QString 过大 = 目录.filePath(QStringLiteral("过大.txt"));
    写文件(过大, QByteArray(最大拖放文本字节 + 1, 'a'));
    const QString 刚好 = 目录.filePath(QStringLiteral("刚好.txt"));
    写文件(刚好, QByteArray(最大拖放文本字节, 'b'));

    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    // The fourth entry is the folder itself: a local path that is not a file.
    for (const QString& 文件 : {二进制, 非UTF8, 过大, 目录.path()}) {
        SCOPED_TRACE(文件.toStdString());
        交互->提示列表.clear();
        // The result is not looked at; what counts is the one warning and the untouched text, logo
        // path and check box below.
        拖放(&窗口, {文件});
        ASSERT_EQ(交互->提示列表.size(), 1u);
        EXPECT_EQ(交互->提示列表[0].图标, 消息图标::警告);
        EXPECT_EQ(交互->提示列表[0].所有者, &窗口);
        EXPECT_EQ(文本框->toPlainText(), QStringLiteral("请在此处输入文本"));
        EXPECT_TRUE(控件<QLineEdit>(u"编辑框_LOGO")->text().isEmpty());
        EXPECT_FALSE(控件<QCheckBox>(u"选择框_LOGO可用")->isChecked());
    }
    // Two files at once are refused too.
    交互->提示列表.clear();
    // The same file is accepted on its own a few lines further down, so it is the number of files
    // that is refused here and not their content.
    拖放(&窗口, {刚好, 刚好});
    EXPECT_EQ(交互->提示列表.size(), 1u);
    // Exactly 64 KB is still a text.
    交互->提示列表.clear();
    ASSERT_TRUE(拖放(&窗口, {刚好}));
    EXPECT_TRUE(交互->提示列表.empty());
    // The size of a QString counts UTF-16 units; the file is all ASCII, so one byte gives one unit
    // and the two numbers can be compared.
    EXPECT_EQ(文本框->toPlainText().size(), 最大拖放文本字节);
}

// --- Settings kept between runs ---------------------------------------------------------

class 保存设置读取测试 : public ::testing::Test {
protected:
    // QSettings cannot be copied or moved. Returning it works because the object is built directly
    // in the caller's variable, so it must stay an unnamed temporary in the return statement.
    QSettings 打开(const QByteArray& 内容) {
        写文件(文件名, 内容);
        return QSettings(文件名, QSettings::IniFormat);
    }
    QTemporaryDir 目录;
    // Has to be declared after 目录, since members are initialised in order and this one asks the
    // folder for its path.
    QString 文件名 = 目录.filePath(QStringLiteral("Lumetta.conf"));
};

保存的设置 示例设置() {
    保存的设置 设置;
    设置.容错索引 = 3;
    设置.大小 = QStringLiteral("312.5");
    设置.前景色 = 0x123456;
    设置.背景色 = 0xABCDEF;
    设置.渐变 = true;
    设置.LOGO路径 = QStringLiteral("/图片/标志, 1.png");
    设置.LOGO可用 = true;
    设置.LOGO大小选中 = true;
    设置.LOGO大小 = QStringLiteral("80");
    设置.文字 = QStringLiteral("说明=文字; \"引号\"");
    设置.文字字体 = QStringLiteral("Noto Sans");
    设置.文字大小 = QStringLiteral("14");
    设置.加粗 = true;
    设置.文本颜色 = 0x0000FF;
    设置.文字左边距离 = 12;
    设置.文字顶边距离 = -3;
    设置.保存到 = QStringLiteral("/tmp/二维码/");
    设置.文件格式 = QStringLiteral("PDF");
    设置.自定义文件名 = true;
    设置.展开 = true;
    设置.置顶 = true;
    设置.ECI = true;
    设置.实时预览 = true;
    设置.四模块边距 = true;
    设置.保存分辨率 = 300;
    设置.分辨率已选 = true;
    return 设置;
}

TEST_F(保存设置读取测试, 没有文件时为初始值_写入后原样读回) {
    {
        const QSettings 存储 = 打开(QByteArray());
        EXPECT_EQ(读取设置(存储), 保存的设置{});
    }
    // Starts the round trip without a file, so what is read back can come only from the write
    // below.
    QFile::remove(文件名);
    {
        // The inner block ends the writer's life before the reader opens the file; the destructor
        // of QSettings writes out changes still pending.
        QSettings 存储(文件名, QSettings::IniFormat);
        写入设置(存储, 示例设置());
    }
    const QSettings 存储(文件名, QSettings::IniFormat);
    EXPECT_EQ(读取设置(存储), 示例设置());
}

TEST_F(保存设置读取测试, 损坏的文件给出初始值) {
    QByteArray 乱码;
    // Repeatable noise: 7919 is odd, so each run of 256 bytes holds every byte value exactly once,
    // starting with 13, 252. A failure can therefore be reproduced.
    for (int i = 0; i < 4096; ++i) {
        乱码.append(static_cast<char>((i * 7919 + 13) % 256));
    }
    // Three kinds of damage: noise, text with broken INI syntax, and nothing but zero bytes.
    for (const QByteArray& 内容 : {乱码, QByteArray("[qr\nlevel=\nsize==\n[[[\n\\\n"), QByteArray(8, '\0')}) {
        const QSettings 存储 = 打开(内容);
        EXPECT_EQ(读取设置(存储), 保存的设置{});
    }
}

TEST_F(保存设置读取测试, 越界或错误的项回到初始值_其余照用) {
    // Each line is group/key=value and is put into an otherwise good file by the loop below. They
    // cover numbers out of range, wrong types, empty values, and an unquoted comma, which
    // QSettings reads as a list instead of a string.
    const char* 坏项[] = {
        "qr/level=4",
        "qr/level=-1",
        "qr/level=M",
        "qr/size=-50000",
        "qr/size=-5",
        "qr/size=24",
        "qr/size=99999",
        "qr/size=2e3",
        "qr/size=",
        "qr/foreground=16777216",
        "qr/background=-1",
        "qr/gradient=maybe",
        "qr/eci=2",
        "logo/size=10001",
        "logo/use=yes",
        "caption/size=5000",
        "caption/colour=0x1000000",
        "caption/left=999999999",
        "caption/top=abc",
        "save/format=GIF",
        "save/format=jpg",
        "save/dpi=0",
        "save/dpi=123",
        "save/dpi=300dpi",
        "window/expanded=",
        "caption/text=a, b",
        "window/stayOnTop=1 2",
    };
    for (const char* 行 : 坏项) {
        SCOPED_TRACE(行);
        const QByteArray 键 = QByteArray(行).split('=').front();
        const QByteArray 组 = 键.split('/').front();
        const QByteArray 名 = 键.split('/').back();
        // Cuts after the first equals sign, so "qr/size=" gives an empty value.
        const QByteArray 值 = QByteArray(行).mid(键.size() + 1);
        // One bad entry among good ones: only that one falls back.
        const QSettings 存储 =
            打开("[qr]\nlevel=2\n" + (组 == "qr" ? 名 + "=" + 值 + "\n" : QByteArray()) + "[save]\nfolder=/x/\n" +
                 (组 != "qr" ? "[" + 组 + "]\n" + 名 + "=" + 值 + "\n" : QByteArray()));
        const 保存的设置 读出 = 读取设置(存储);
        保存的设置 期望;
        // A bad level has displaced the good 2, so the start value 0 is expected; for the other
        // lines the 2 must survive.
        期望.容错索引 = 名 == "level" ? 0 : 2;
        期望.保存到 = QStringLiteral("/x/");
        EXPECT_EQ(读出, 期望);
    }
}

TEST_F(桌面测试, 设置在关闭时写出_新窗口读回) {
    展开();
    控件<QComboBox>(u"组合框_容错")->setCurrentIndex(2);
    输入(u"组合框_大小", QStringLiteral("200"));
    控件<QCheckBox>(u"选择框_渐变")->setChecked(true);
    控件<颜色选择器类>(u"颜色选择器_前景色")->置颜色(QColor(0x20, 0x40, 0x80));
    输入(u"编辑框_文字", QStringLiteral("标题"));
    控件<QCheckBox>(u"选择框_加粗")->setChecked(true);
    输入(u"编辑框_保存到", 目录.path());
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(QStringLiteral("SVG"));
    菜单项(u"菜单_ECI")->trigger();
    菜单项(u"菜单_窗口置顶")->trigger();
    const 保存的设置 设置 = 窗口.当前设置();
    // Guards the comparison below: if the changes had not reached the settings, two sets of start
    // values would compare equal and prove nothing.
    EXPECT_NE(设置, 保存的设置{});
    窗口.close();

    // Built after the first window has closed, as it takes its state from what that close wrote.
    主窗口类 新窗口(交互);
    EXPECT_EQ(新窗口.当前设置(), 设置);
    EXPECT_TRUE(新窗口.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* 新展开 = 新窗口.findChild<QAbstractButton*>(QStringLiteral("按钮_展开"));
    EXPECT_EQ(新展开->text(), QStringLiteral("←"));
    // 810 is the width of the expanded window; the first-start test below expects 575.
    EXPECT_EQ(新窗口.width(), 去掉窗框(QSize(810, 386)).width());
    EXPECT_EQ(新窗口.findChild<QComboBox*>(QStringLiteral("组合框_容错"))->currentIndex(), 2);
    EXPECT_EQ(新窗口.findChild<QComboBox*>(QStringLiteral("组合框_文件后缀"))->currentText(), QStringLiteral("SVG"));
}

TEST_F(桌面测试, 设置在每次生成后写出) {
    输入(u"组合框_大小", QStringLiteral("150"));
    {
        // Changing the size alone must not write anything: a window made now still starts with
        // 250. The block removes this window before the generation that does write.
        主窗口类 新窗口(交互);
        EXPECT_EQ(新窗口.当前设置().大小, QStringLiteral("250"));
    }
    点击(u"按钮7");
    主窗口类 新窗口(交互);
    EXPECT_EQ(新窗口.当前设置().大小, QStringLiteral("150"));
}

TEST_F(桌面测试, 设置在退出时写出) {
    输入(u"组合框_大小", QStringLiteral("180"));
    交互->询问回答 = true;
    // Nothing is generated in this test, so the 180 found by the new window must have been written
    // on the way out.
    ASSERT_EQ(经Exit运行事件循环(), 0);
    主窗口类 新窗口(交互);
    EXPECT_EQ(新窗口.当前设置().大小, QStringLiteral("180"));
}

// Every saved setting has its control: set all at once, the window shows each of them and
// reads back the same, none left at its start value.
TEST_F(桌面测试, 每个设置都由控件显示并读回) {
    窗口.应用设置(示例设置());
    EXPECT_EQ(窗口.当前设置(), 示例设置());
    EXPECT_EQ(控件<QComboBox>(u"组合框_文件后缀")->currentText(), QStringLiteral("PDF"));
    EXPECT_TRUE(菜单项(u"菜单_保存分辨率_300")->isChecked());
    EXPECT_TRUE(窗口.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    窗口.应用设置(保存的设置{});
    EXPECT_EQ(窗口.当前设置(), 保存的设置{});
}

TEST_F(桌面测试, 第一次启动与损坏的设置文件都是初始状态) {
    // The fixture's window started without a file: exactly the start values.
    EXPECT_EQ(窗口.当前设置(), 保存的设置{});
    EXPECT_EQ(窗口.width(), 去掉窗框(QSize(575, 386)).width());
    EXPECT_FALSE(窗口.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const QString 文件名 = QSettings(设置组织名, 设置程序名).fileName();
    // On a first start the folder for the settings file may not exist yet, and opening a file for
    // writing does not create it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(文件名).path()));
    // The length of 46 covers the three zero bytes at the end, which would otherwise be cut off.
    // The level and size are unusable, but expanded=1 is intact and must still be honoured, hence
    // the one field set in 期望.
    写文件(文件名, QByteArray("\xFF\xFE[qr]\nlevel=9\nsize=\x01\x02\n[window]\nexpanded=1\n\0\0\0", 46));
    主窗口类 新窗口(交互);
    保存的设置 期望;
    期望.展开 = true;
    EXPECT_EQ(新窗口.当前设置(), 期望);
}

// --- SVG and PDF ------------------------------------------------------------------------

class 矢量测试 : public 桌面测试 {
protected:
    // Generates with a gradient, a logo and a caption, and saves as 格式; returns the file.
    QString 生成并保存(const QString& 格式, const QString& 大小 = QStringLiteral("250")) {
        展开();
        const QString 标志 = 目录.filePath(QStringLiteral("标志.png"));
        // EXPECT is used throughout because a fatal ASSERT cannot stand in a function that returns
        // a value.
        EXPECT_TRUE(红色方块().save(标志, "PNG"));
        控件<QLineEdit>(u"编辑框_LOGO")->setText(标志);
        控件<QCheckBox>(u"选择框_LOGO可用")->setChecked(true);
        控件<QComboBox>(u"组合框_容错")->setCurrentIndex(2);
        控件<QCheckBox>(u"选择框_渐变")->setChecked(true);
        控件<颜色选择器类>(u"颜色选择器_前景色")->置颜色(QColor(0x30, 0x60, 0xC0));
        输入(u"编辑框_文字", QStringLiteral("Lumetta"));
        输入(u"组合框_大小", 大小);
        点击(u"按钮7");
        输入(u"编辑框_保存到", 目录.path());
        控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(格式);
        点击(u"按钮8");
        // The picture is readable: saving asks nothing.
        EXPECT_TRUE(交互->询问列表.empty()) << (交互->询问列表.empty() ? "" : 交互->询问列表[0].toStdString());
        EXPECT_EQ(交互->提示列表.size(), 1u);
        // The filter keeps out the logo's PNG, which lies in the same folder.
        const QStringList 文件 = QDir(目录.path()).entryList({QStringLiteral("*.") + 格式}, QDir::Files);
        EXPECT_EQ(文件.size(), 1);
        // With no file the name is empty, so the caller's first assertion fails instead of front()
        // being called on an empty list.
        return 文件.isEmpty() ? QString() : 目录.filePath(文件.front());
    }

    // Pixels whose colour differs clearly between the two pictures, as a fraction.
    static double 差异比例(const QImage& 甲, const QImage& 乙) {
        const QImage a = 甲.convertToFormat(QImage::Format_RGB32), b = 乙.convertToFormat(QImage::Format_RGB32);
        // Different sizes count as wholly different, which fails any bound the callers set.
        if (a.size() != b.size()) return 1.0;
        int 数 = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                // The three channel differences are summed before the comparison, and its true or
                // false is added as 1 or 0. A shift of 32 in each channel gives 96 and is not
                // counted; 33 gives 99 and is.
                数 +=
                    std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 96;
            }
        }
        return static_cast<double>(数) / (a.width() * a.height());
    }
};

TEST_F(矢量测试, SVG_路径渐变LOGO文字_读回可扫描) {
    const QString 文件 = 生成并保存(QStringLiteral("SVG"));
    ASSERT_TRUE(文件.endsWith(QStringLiteral(".SVG")));
    EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("文件写出成功，位置：") + 文件);
    const QByteArray 内容 = 读文件(文件);
    EXPECT_TRUE(内容.contains("<svg"));
    EXPECT_TRUE(内容.contains("linearGradient"));
    EXPECT_TRUE(内容.contains("<image"));
    EXPECT_TRUE(内容.contains("Lumetta</text>"));
    // The dark modules are one path element.
    EXPECT_EQ(内容.count("<path"), 1);

    QSvgRenderer 渲染器(内容);
    ASSERT_TRUE(渲染器.isValid());
    EXPECT_EQ(渲染器.defaultSize(), QSize(300, 300));
    QImage 图(300, 300, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it needs a background before the drawing goes over
    // it.
    图.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter 画笔(&图);
        渲染器.render(&画笔);
    }
    EXPECT_EQ(解码(图), std::string("请在此处输入文本"));
    // Drawn again it is the canvas but for anti-aliased edges and the caption's hinting.
    EXPECT_LT(差异比例(图, 画面()), 0.02);
}

TEST_F(矢量测试, PDF_读回可扫描) {
    const QString 文件 = 生成并保存(QStringLiteral("PDF"), QStringLiteral("400"));
    ASSERT_TRUE(读文件(文件).startsWith("%PDF-"));
    const QString 前缀 = 目录.filePath(QStringLiteral("页"));
    QProcess 进程;
    // A PDF page is measured in points of 1/72 inch: at 96 dpi, 400 pixels correspond to a page of
    // 300 points. With -singlefile the output is the prefix plus ".png", without a page number.
    进程.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), 文件, 前缀});
    // Also false when the program could not be started, which is why the message names the package
    // to install.
    ASSERT_TRUE(进程.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
    ASSERT_EQ(进程.exitCode(), 0) << 进程.readAllStandardError().toStdString();
    const QImage 页(前缀 + QStringLiteral(".png"));
    // A canvas larger than the surface is saved whole.
    ASSERT_EQ(页.size(), QSize(400, 400));
    EXPECT_EQ(解码(页), std::string("请在此处输入文本"));
    EXPECT_LT(差异比例(页, 画面()), 0.02);
}

TEST_F(矢量测试, 生成前保存SVG为空白画布_失败不留文件) {
    输入(u"编辑框_保存到", 目录.path());
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(QStringLiteral("SVG"));
    点击(u"按钮8");
    const QStringList 文件 = QDir(目录.path()).entryList({QStringLiteral("*.SVG")}, QDir::Files);
    ASSERT_EQ(文件.size(), 1);
    // The blank canvas has no dark modules, so the file is written without a path element.
    EXPECT_EQ(读文件(目录.filePath(文件.front())).count("<path"), 0);

    // A folder that does not exist: the failure box and no file anywhere.
    交互->提示列表.clear();
    // The subfolder is never created, so writing the PDF must fail.
    输入(u"编辑框_保存到", 目录.filePath(QStringLiteral("没有/")));
    点击(u"按钮7");
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(QStringLiteral("PDF"));
    点击(u"按钮8");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    // The specified line first, then where and why.
    EXPECT_TRUE(
        交互->提示列表[0].文本.startsWith(QStringLiteral("文件写出失败.\r\n") + 目录.filePath(QStringLiteral("没有/"))))
        << 交互->提示列表[0].文本.toStdString();
}

TEST(矢量路径, 相同的行合并为一个矩形) {
    // Two 2 x 2 blocks side by side with a gap, then a row of one 3-module run, then none,
    // at one pixel a module without a border; the scene takes the plan's vector path.
    const int 格[4][6] = {{1, 1, 0, 1, 1, 0}, {1, 1, 0, 1, 1, 0}, {0, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}};
    qr::字节矩阵类 符号;
    符号.置尺寸(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) 符号.置格值(x, y, 格[y][x]);
    const qr::图片计划 计划(6, 4, {.宽度 = 6, .高度 = 4, .边距 = 0});
    矢量场景 场景;
    场景.符号宽 = 6;
    场景.符号高 = 4;
    for (const qr::像素矩形& 块 : qr::深色矩形表(计划, 符号)) 场景.深色块.push_back(QRect(块.左, 块.上, 块.宽, 块.高));
    const QPainterPath 路径 = 深色路径(场景);
    std::vector<QRectF> 矩形;
    for (const QPolygonF& 多边形 : 路径.toSubpathPolygons()) {
        矩形.push_back(多边形.boundingRect());
    }
    const std::vector<QRectF> 期望{QRectF(0, 0, 2, 2), QRectF(3, 0, 2, 2), QRectF(1, 2, 3, 1)};
    EXPECT_EQ(矩形, 期望);
}

TEST(矢量路径, 线性与径向渐变和部位颜色按面的几何绘制) {
    // One dark block of 100 x 100 at (50, 50) on the canvas, in a symbol picture placed at
    // (10, 20); a radial fill from its centre, then a linear one along the top edge, and a
    // part in a colour of its own over its top-left corner.
    矢量场景 场景;
    场景.画布 = QSize(200, 200);
    场景.符号位置 = QPoint(10, 20);
    场景.符号宽 = 场景.符号高 = 150;
    场景.深色块 = {QRect(40, 30, 100, 100)};
    场景.渐变 = {QGradientStop(0, Qt::black), QGradientStop(1, QColor(0, 0, 255))};
    场景.渐变种类 = 矢量场景::渐变形::径向;
    场景.渐变起 = QPointF(90, 80);
    场景.渐变半径 = 50;
    场景.部位 = {{QColor(255, 0, 0), {QRect(40, 30, 10, 10)}}};
    QImage 图(200, 200, QImage::Format_RGB32);
    {
        QPainter 画笔(&图);
        绘制场景(画笔, 场景);
    }
    EXPECT_LE(qBlue(图.pixel(100, 100)), 8);    // the centre: the first stop
    EXPECT_GE(qBlue(图.pixel(148, 148)), 247);  // past the radius: the last
    EXPECT_EQ(图.pixel(52, 52), qRgb(255, 0, 0));
    场景.渐变种类 = 矢量场景::渐变形::线性;
    场景.渐变起 = QPointF(40, 0);
    场景.渐变止 = QPointF(140, 0);
    {
        QPainter 画笔(&图);
        绘制场景(画笔, 场景);
    }
    EXPECT_LE(qBlue(图.pixel(55, 120)), 30);    // left: dark
    EXPECT_GE(qBlue(图.pixel(148, 120)), 230);  // right: blue
}

}  // namespace
}  // namespace lumetta::app::测试
