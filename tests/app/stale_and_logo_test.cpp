// A picture that no longer matches the text or the settings is marked stale and made again
// before it is saved; live preview follows the changes; logos that cannot be used are said,
// and big ones are read at the size they are drawn at.
#include <png.h>
#include <zlib.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/color_picker.h"
#include "app/file_drop.h"
#include "app/logo_loading.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

class 过时测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        ASSERT_TRUE(目录.isValid());
        展开();
    }
    QString 状态() { return 控件<QLabel>(u"标签_检查状态")->toolTip(); }
    QTemporaryDir 目录;
};

TEST_F(过时测试, 改了文字或设置后图片标为过时_另存为先重新生成) {
    输入(u"编辑框_保存到", 目录.path());
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(QStringLiteral("PNG"));
    点击(u"按钮7");
    EXPECT_FALSE(窗口.图片已过时());
    EXPECT_FALSE(窗口.画板().过时());

    // Each kind of change marks the picture; a new generation takes the mark away.
    const std::vector<std::function<void()>> 改变 = {
        [&] { 控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QStringLiteral("changed")); },
        [&] { 控件<QComboBox>(u"组合框_容错")->setCurrentIndex(2); },
        [&] { 输入(u"组合框_大小", QStringLiteral("200")); },
        [&] { 点击(u"选择框_渐变"); },
        [&] { 输入(u"编辑框_文字", QStringLiteral("cap")); },
        [&] { 控件<颜色选择器类>(u"颜色选择器_前景色")->置颜色(QColor(0x20, 0x40, 0x80)); },
        [&] { 控件<QAction>(u"菜单_ECI")->trigger(); },
    };
    for (std::size_t i = 0; i < 改变.size(); ++i) {
        SCOPED_TRACE(i);
        改变[i]();
        EXPECT_TRUE(窗口.图片已过时());
        EXPECT_TRUE(窗口.画板().过时());
        EXPECT_TRUE(状态().contains(QStringLiteral("请重新生成"))) << 状态().toStdString();
        // The veil is on the preview only, never on the canvas.
        const QRect 左上(0, 0, 200, 200);  // away from the badge
        EXPECT_GT(不同像素数(预览(), 画面().convertToFormat(QImage::Format_RGB32), 左上), 1000);
        点击(u"按钮7");
        EXPECT_FALSE(窗口.图片已过时());
        EXPECT_FALSE(窗口.画板().过时());
        EXPECT_EQ(不同像素数(预览(), 画面().convertToFormat(QImage::Format_RGB32), 左上), 0);
    }

    // Saving a stale picture makes it again from what the window shows, then saves that.
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QStringLiteral("saved text"));
    ASSERT_TRUE(窗口.图片已过时());
    点击(u"按钮8");
    EXPECT_FALSE(窗口.图片已过时());
    const QStringList 文件 = QDir(目录.path()).entryList(QDir::Files);
    ASSERT_EQ(文件.size(), 1);
    EXPECT_EQ(解码(QImage(目录.filePath(文件[0]))), std::optional<std::string>("saved text"));
}

TEST_F(过时测试, 实时预览跟随文字_错误不弹框) {
    auto* 实时 = 控件<QAction>(u"菜单_实时预览");
    EXPECT_FALSE(实时->isChecked());  // off at first start
    实时->trigger();
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    // The first picture comes without 生成; then each change is followed (the time it takes
    // is measured outside the tests).
    ASSERT_TRUE(QTest::qWaitFor([&] { return 解码(画面()).has_value(); }, 2000));
    for (const QString& 文本 : {QStringLiteral("live 1"), QStringLiteral("live two"), QString(900, u'x')}) {
        SCOPED_TRACE(文本.left(10).toStdString());
        文本框->setPlainText(文本);
        EXPECT_TRUE(窗口.图片已过时());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !窗口.图片已过时(); }, 2000));
        EXPECT_EQ(解码(画面()), std::optional<std::string>(文本.toStdString()));
    }
    // A text too long for any level: no box while typing, the status line says it.
    文本框->setPlainText(QString(3000, u'a'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return 状态().startsWith(QStringLiteral("文本太长")); }, 2000));
    EXPECT_TRUE(交互->提示列表.empty());
    EXPECT_TRUE(窗口.图片已过时());

    // Remembered for the next start.
    窗口.close();
    主窗口类 下次(交互);
    EXPECT_TRUE(下次.findChild<QAction*>(QStringLiteral("菜单_实时预览"))->isChecked());
}

// --- Logos ------------------------------------------------------------------------------

struct 文件关闭 {
    void operator()(std::FILE* 文件) const { std::fclose(文件); }
};

// A 宽 x 高 PNG written row by row (left half red, right half blue), so that even a huge
// one never needs the whole picture in memory.
bool 写大PNG(const QString& 名称, int 宽, int 高) {
    std::unique_ptr<std::FILE, 文件关闭> 文件(std::fopen(QFile::encodeName(名称).constData(), "wb"));
    if (!文件) return false;
    png_structp 写 = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop 信息 = png_create_info_struct(写);
    std::vector<png_byte> 行(static_cast<std::size_t>(宽) * 3);
    if (setjmp(png_jmpbuf(写))) {
        png_destroy_write_struct(&写, &信息);
        return false;
    }
    png_init_io(写, 文件.get());
    png_set_compression_level(写, 1);
    png_set_filter(写, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(写, 信息, 宽, 高, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(写, 信息);
    for (int x = 0; x < 宽; ++x) {
        行[x * 3] = x < 宽 / 2 ? 255 : 0;
        行[x * 3 + 2] = x < 宽 / 2 ? 0 : 255;
    }
    for (int y = 0; y < 高; ++y) {
        png_write_row(写, 行.data());
    }
    png_write_end(写, nullptr);
    png_destroy_write_struct(&写, &信息);
    return true;
}

// A PNG signature and header that claim 宽 x 高 pixels, with no picture data: what a
// decompression bomb shows before it is inflated.
bool 写PNG头(const QString& 名称, quint32 宽, quint32 高) {
    QByteArray 块("IHDR");
    for (const quint32 值 : {宽, 高}) {
        for (int i = 3; i >= 0; --i) 块.append(static_cast<char>((值 >> (8 * i)) & 0xFF));
    }
    块.append("\x08\x02\x00\x00\x00", 5);
    const uLong 校验 = crc32(0, reinterpret_cast<const Bytef*>(块.constData()), static_cast<uInt>(块.size()));
    QByteArray 字节("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    字节.append(块);
    for (int i = 3; i >= 0; --i) 字节.append(static_cast<char>((校验 >> (8 * i)) & 0xFF));
    // An empty picture-data chunk and the end: the reader stops at the data, as with a bomb.
    字节.append(QByteArray("\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e\x00\x00\x00\x00IEND\xae\x42\x60\x82", 24));
    QFile 文件(名称);
    return 文件.open(QIODevice::WriteOnly) && 文件.write(字节) == 字节.size();
}

TEST(LOGO读取测试, 两万像素见方的PNG按绘制大小读入) {
    QTemporaryDir 目录;
    const QString 名称 = 目录.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(写大PNG(名称, 20000, 20000));
    const LOGO读取结果 结果 = 读取LOGO图片(名称, QSize(100, 100));
    ASSERT_FALSE(结果.图片.isNull()) << 结果.原因.toStdString();
    EXPECT_TRUE(结果.原因.isEmpty());
    EXPECT_EQ(结果.图片.size(), QSize(100, 100));
    EXPECT_EQ(结果.图片.pixelColor(10, 50), QColor(255, 0, 0));
    EXPECT_EQ(结果.图片.pixelColor(90, 50), QColor(0, 0, 255));
    // Qt alone refuses it: the picture is beyond its allocation limit.
    EXPECT_TRUE(QImage(名称).isNull());
}

TEST(LOGO读取测试, 压缩炸弹按头部拒绝_说出大小_缺失和非图片也说) {
    QTemporaryDir 目录;
    const QString 炸弹 = 目录.filePath(QStringLiteral("bomb.png"));
    ASSERT_TRUE(写PNG头(炸弹, 100000, 100000));
    LOGO读取结果 结果 = 读取LOGO图片(炸弹, QSize(50, 50));
    EXPECT_TRUE(结果.图片.isNull());
    EXPECT_TRUE(结果.原因.contains(QStringLiteral("100000 × 100000"))) << 结果.原因.toStdString();
    // Dropped, it is still a picture (the logo loading says why it cannot be used).
    EXPECT_EQ(判断拖放文件(炸弹).类型, 拖放文件::种类::图片);

    结果 = 读取LOGO图片(目录.filePath(QStringLiteral("missing.png")), QSize(50, 50));
    EXPECT_TRUE(结果.原因.startsWith(QStringLiteral("LOGO文件不存在："))) << 结果.原因.toStdString();
    const QString 文本 = 目录.filePath(QStringLiteral("note.txt"));
    QFile 文件(文本);
    ASSERT_TRUE(文件.open(QIODevice::WriteOnly));
    文件.write("no picture");
    文件.close();
    结果 = 读取LOGO图片(文本, QSize(50, 50));
    EXPECT_TRUE(结果.原因.startsWith(QStringLiteral("LOGO文件不是图片："))) << 结果.原因.toStdString();
}

TEST_F(过时测试, 用不了的LOGO在状态栏说明_徽标为琥珀色) {
    // A file that is gone, and 使用LOGO with no file named at all: both are said alike.
    const QString 缺失 = 目录.filePath(QStringLiteral("gone.png"));
    for (const QString& 路径 : {缺失, QString()}) {
        SCOPED_TRACE(路径.toStdString());
        控件<QLineEdit>(u"编辑框_LOGO")->setText(路径);
        控件<QCheckBox>(u"选择框_LOGO可用")->setChecked(true);
        点击(u"按钮7");
        ASSERT_TRUE(QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 10000));
        EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::良好);
        EXPECT_EQ(窗口.画板().徽标(), 徽标状态::脆弱);
        EXPECT_TRUE(状态().startsWith(QStringLiteral("LOGO文件不存在：") + 路径)) << 状态().toStdString();
        EXPECT_TRUE(窗口.画板().徽标提示().startsWith(QStringLiteral("LOGO文件不存在：")));
        EXPECT_TRUE(交互->提示列表.empty());
    }
    // Chosen through 选择, a logo is ticked for use.
    交互->打开文件回答 = 缺失;
    控件<QCheckBox>(u"选择框_LOGO可用")->setChecked(false);
    点击(u"按钮4");
    EXPECT_TRUE(控件<QCheckBox>(u"选择框_LOGO可用")->isChecked());
    EXPECT_EQ(控件<QLineEdit>(u"编辑框_LOGO")->text(), 缺失);
}

// A logo file is read once: later generations draw the picture kept from it until the
// file's time stamp or size changes. Shown by a file whose content is replaced under the
// same time stamp and size (a bitmap: its size depends on its width and height alone).
TEST_F(过时测试, LOGO只读一次_文件时间改了才重读) {
    const QString 名称 = 目录.filePath(QStringLiteral("logo.bmp"));
    const auto 写 = [&](QColor 颜色) {
        QImage 图(400, 400, QImage::Format_RGB32);
        图.fill(颜色);
        return 图.save(名称, "BMP");
    };
    const auto 置时间 = [&](const QDateTime& 时间) {
        QFile 文件(名称);
        return 文件.open(QIODevice::ReadWrite) && 文件.setFileTime(时间, QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(写(Qt::red));
    const QDateTime 时间 = QFileInfo(名称).lastModified().addSecs(-100);
    ASSERT_TRUE(置时间(时间));
    const qint64 长度 = QFileInfo(名称).size();
    控件<QLineEdit>(u"编辑框_LOGO")->setText(名称);
    控件<QCheckBox>(u"选择框_LOGO可用")->setChecked(true);
    const QPoint 中心(150, 150);
    点击(u"按钮7");
    EXPECT_EQ(画面().pixelColor(中心), QColor(Qt::red));

    ASSERT_TRUE(写(Qt::blue));
    ASSERT_EQ(QFileInfo(名称).size(), 长度);
    ASSERT_TRUE(置时间(时间));
    点击(u"按钮7");
    EXPECT_EQ(画面().pixelColor(中心), QColor(Qt::red));
    // Drawn at another size, the logo is read again at that size.
    点击(u"选择框_LOGO大小");
    输入(u"组合框_LOGO大小", QStringLiteral("80"));
    点击(u"按钮7");
    EXPECT_EQ(画面().pixelColor(中心), QColor(Qt::blue));
    EXPECT_EQ(颜色范围(画面(), QColor(Qt::blue)), QRect(110, 110, 80, 80));

    ASSERT_TRUE(写(Qt::red));
    ASSERT_TRUE(置时间(时间));
    点击(u"按钮7");
    EXPECT_EQ(画面().pixelColor(中心), QColor(Qt::blue));
    // A new time stamp: read again.
    ASSERT_TRUE(置时间(时间.addSecs(10)));
    点击(u"按钮7");
    EXPECT_EQ(画面().pixelColor(中心), QColor(Qt::red));
    EXPECT_TRUE(交互->提示列表.empty());
}

}  // namespace
}  // namespace lumetta::app::测试

namespace lumetta::app::测试 {
namespace {

// 设置 / 标准空白边(4模块): four light modules around the symbol in place of two; the code
// still reads, and the option is remembered.
TEST_F(过时测试, 四模块空白边) {
    // The default text is 24 bytes of UTF-8: version 2, 25 modules. At 264 pixels (at 18, 18
    // on the surface) four modules a side give 8 pixels a module, two give 9.
    输入(u"组合框_大小", QStringLiteral("264"));
    const auto 边距模块数 = [&] {
        const QImage 码 = 画面().copy(18, 18, 264, 264);
        const QRect 暗 = 颜色范围(码, Qt::black);
        const double 模块 = 暗.width() / 25.0;
        EXPECT_EQ(解码(码), std::optional<std::string>("请在此处输入文本"));
        return static_cast<int>(暗.left() / 模块);
    };
    点击(u"按钮7");
    EXPECT_EQ(边距模块数(), 2);
    控件<QAction>(u"菜单_四模块边距")->trigger();
    EXPECT_TRUE(窗口.图片已过时());
    点击(u"按钮7");
    EXPECT_EQ(边距模块数(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 10000));
    EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::良好);
    EXPECT_TRUE(窗口.当前设置().四模块边距);
}

}  // namespace
}  // namespace lumetta::app::测试
