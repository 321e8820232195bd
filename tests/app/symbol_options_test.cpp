// 设置 › 符号选项 driven through its controls: each option reaches the symbol on the
// surface (compared module by module with the face's symbol for the same options and read
// back with zxing-cpp), the options are remembered across a restart, the start values give
// the encoder's own picture, and a Structured Append sequence is shown side by side, saved
// as NAME-1-of-3 files that zxing-cpp reads with their sequence index, and printed.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include "app/bmp_image.h"
#include "app/symbol_dialog.h"
#include "app_test_support.h"
#include "lumetta/encode.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"

namespace lumetta::app::测试 {
namespace {

// What zxing-cpp finds in 图像 with the formats given.
ZXing::Result 读取(const QImage& 图像, ZXing::BarcodeFormats 格式 = ZXing::BarcodeFormat::QRCode) {
    const QImage 灰度 = 图像.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints 提示;
    提示.setFormats(格式);
    提示.setTryHarder(true);
    return ZXing::ReadBarcode(ZXing::ImageView(灰度.constBits(), 灰度.width(), 灰度.height(), ZXing::ImageFormat::Lum,
                                               static_cast<int>(灰度.bytesPerLine())),
                              提示);
}

class 符号选项测试 : public 窗口测试 {
public:
    void 选(const char16_t* 名称, int 序号) { 控件<QComboBox>(名称)->setCurrentIndex(序号); }
    void 勾(const char16_t* 名称, bool 开 = true) { 控件<QCheckBox>(名称)->setChecked(开); }
    void 生成(const QString& 文本) {
        控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(文本);
        点击(u"按钮7");
        窗口.等待生成();
    }

    // Whether the surface shows 符号 where the scene says the code is: every module's centre
    // pixel dark exactly where the symbol's module is.
    bool 画的是(const Symbol& 符号) {
        const QImage 画 = 画面();
        const 矢量场景& 场景 = 窗口.场景();
        const int 模块 = 场景.模块像素;
        const QRect& 区 = 场景.代码区域;
        if (模块 < 1 || 区.width() != (符号.side() + 4) * 模块) return false;
        for (int y = 0; y < 符号.side(); ++y) {
            for (int x = 0; x < 符号.side(); ++x) {
                const QPoint 点 = 区.topLeft() + QPoint((x + 2) * 模块 + 模块 / 2, (y + 2) * 模块 + 模块 / 2);
                if ((qGray(画.pixel(点)) < 128) != 符号.module(x, y)) return false;
            }
        }
        return true;
    }
};

TEST_F(符号选项测试, 初始值与菜单) {
    auto* 对话框 = 控件<符号选项对话框类>(u"符号选项对话框");
    ASSERT_NE(对话框, nullptr);
    EXPECT_FALSE(对话框->isVisible());
    EXPECT_TRUE(对话框->设置().为默认());
    EXPECT_FALSE(控件<QCheckBox>(u"选择框_最小符号")->isChecked());
    EXPECT_FALSE(控件<QCheckBox>(u"选择框_汉字模式")->isChecked());
    EXPECT_EQ(控件<QComboBox>(u"组合框_版本")->currentText(), QStringLiteral("自动"));
    EXPECT_EQ(控件<QComboBox>(u"组合框_掩模")->currentText(), QStringLiteral("自动"));
    EXPECT_EQ(控件<QComboBox>(u"组合框_符号类型")->currentText(), QStringLiteral("QR码"));
    EXPECT_EQ(控件<QComboBox>(u"组合框_分割")->currentText(), QStringLiteral("不分割"));
    EXPECT_EQ(控件<QComboBox>(u"组合框_版本")->count(), 41);
    EXPECT_EQ(控件<QComboBox>(u"组合框_掩模")->count(), 9);
    // The Kanji option says what it risks.
    EXPECT_TRUE(控件<QCheckBox>(u"选择框_汉字模式")->toolTip().contains(QStringLiteral("微信")));
    EXPECT_TRUE(控件<QCheckBox>(u"选择框_汉字模式")->accessibleDescription().contains(QStringLiteral("乱码")));
    控件<QAction>(u"菜单_符号选项")->trigger();
    EXPECT_TRUE(对话框->isVisible());
}

TEST_F(符号选项测试, 选项打开再关上_图片与编码器的逐字节相同) {
    const QString 文本 = QStringLiteral("HTTPS://EXAMPLE.COM/?ID=12345678901234567890");
    const std::string 字节 = *qr::UTF8转GB18030(文本.toStdString());
    const QImage 编码器 = 位图转图像(qr::生成二维码图片(字节, "L", 250, 250, false, 0, 0, 0, 0xFFFFFF));
    勾(u"选择框_最小符号");
    选(u"组合框_掩模", 3);
    生成(文本);
    EXPECT_NE(画面().copy(25, 25, 250, 250), 编码器);
    勾(u"选择框_最小符号", false);
    选(u"组合框_掩模", 0);
    生成(文本);
    EXPECT_EQ(画面().copy(25, 25, 250, 250), 编码器);
}

TEST_F(符号选项测试, 每个选项都到达符号) {
    struct 例 {
        const char* 名;
        QString 文本;
        std::function<void(符号选项测试&)> 设;
        EncodeOptions 选项;
        Level 级别 = Level::L;
    };
    const QString 混合 = QStringLiteral("订单号 12345678901234567890123456789012345678901234567890");
    const 例 表[] = {
        {"版本", QStringLiteral("Hello"), [](符号选项测试& t) { t.选(u"组合框_版本", 7); }, {.version = 7}},
        {"掩模", QStringLiteral("Hello"), [](符号选项测试& t) { t.选(u"组合框_掩模", 6); }, {.mask = 5}},
        {"提升级别", QStringLiteral("Hello"), [](符号选项测试& t) { t.勾(u"选择框_提升级别"); }, {.boost = true}},
        {"最小符号", 混合, [](符号选项测试& t) { t.勾(u"选择框_最小符号"); }, {.optimize = true}},
        {"汉字模式",
         QStringLiteral("漢字のテキストです漢字のテキストです"),
         [](符号选项测试& t) { t.勾(u"选择框_汉字模式"); },
         {.optimize = true, .kanji = true}},
        {"微型", QStringLiteral("12345"), [](符号选项测试& t) { t.选(u"组合框_符号类型", 1); }, {.micro = true}},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        窗口.应用设置(保存的设置());
        e.设(*this);
        生成(e.文本);
        ASSERT_TRUE(交互->提示列表.empty()) << 交互->提示列表.back().文本.toStdString();
        const Symbol 期望 = encode(e.文本.toStdString(), e.级别, e.选项);
        EXPECT_TRUE(画的是(期望));
        EXPECT_FALSE(画的是(encode(e.文本.toStdString(), e.级别)));
        const ZXing::Result 读 =
            读取(画面(), e.选项.micro ? ZXing::BarcodeFormat::MicroQRCode : ZXing::BarcodeFormat::QRCode);
        ASSERT_TRUE(读.isValid());
        EXPECT_EQ(读.text(), e.文本.toStdString());
    }
    // The smallest symbol is smaller than the single mode's for a mixed text, and the boost
    // raised the level of a short text in version 1.
    EXPECT_LT(encode(混合.toStdString(), Level::L, {.optimize = true}).version(),
              encode(混合.toStdString(), Level::L).version());
    EXPECT_EQ(encode("Hello", Level::L, {.boost = true}).level(), Level::H);
}

TEST_F(符号选项测试, 微型码_检查说明且拒绝H级和太长) {
    选(u"组合框_符号类型", 1);
    EXPECT_FALSE(控件<QComboBox>(u"组合框_版本")->isEnabled());
    EXPECT_FALSE(控件<QComboBox>(u"组合框_分割")->isEnabled());
    生成(QStringLiteral("HELLO"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 20000));
    EXPECT_TRUE(窗口.当前检查结果()->微型);
    EXPECT_NE(窗口.当前检查结果()->判定, check::结论::无法识别);

    选(u"组合框_容错", 3);
    生成(QStringLiteral("HELLO"));
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_TRUE(交互->提示列表.back().文本.contains(QStringLiteral("微型QR码没有H级，建议容错级别选L/M/Q")))
        << 交互->提示列表.back().文本.toStdString();
    选(u"组合框_容错", 0);
    生成(QString(60, u'a'));
    ASSERT_EQ(交互->提示列表.size(), 2u);
    EXPECT_TRUE(交互->提示列表.back().文本.contains(QStringLiteral("M4-L最多容纳")))
        << 交互->提示列表.back().文本.toStdString();
}

TEST_F(符号选项测试, 放不下所选版本_说明容量) {
    选(u"组合框_版本", 1);
    生成(QString(40, u'a'));
    ASSERT_EQ(交互->提示列表.size(), 1u);
    const std::optional<TextTooLong> 太长 = textTooLong(std::string(40, 'a'), Level::L, {.version = 1});
    ASSERT_TRUE(太长);
    EXPECT_TRUE(交互->提示列表.back().文本.contains(QStringLiteral("文本太长：需要%1字节，版本1的L级最多容纳%2字节")
                                                        .arg(太长->bytesNeeded())
                                                        .arg(太长->capacity())))
        << 交互->提示列表.back().文本.toStdString();
}

TEST_F(符号选项测试, 重启后记得选项) {
    勾(u"选择框_最小符号");
    勾(u"选择框_汉字模式");
    选(u"组合框_版本", 12);
    选(u"组合框_掩模", 1);
    勾(u"选择框_提升级别");
    选(u"组合框_分割", 16);
    选(u"组合框_序列打印", 1);
    窗口.close();
    主窗口类 再开{交互};
    auto* 对话框 = 再开.findChild<符号选项对话框类*>(QStringLiteral("符号选项对话框"));
    ASSERT_NE(对话框, nullptr);
    const 符号设置 设 = 对话框->设置();
    EXPECT_TRUE(设.最小符号);
    EXPECT_TRUE(设.汉字);
    EXPECT_FALSE(设.微型);
    EXPECT_EQ(设.版本, 12);
    EXPECT_EQ(设.掩模, 0);
    EXPECT_TRUE(设.提升级别);
    EXPECT_EQ(设.分割, 符号设置::自动分割);
    EXPECT_TRUE(对话框->每页一个());
    再开.findChild<QComboBox*>(QStringLiteral("组合框_符号类型"))->setCurrentIndex(1);
    再开.close();
    主窗口类 三开{交互};
    EXPECT_TRUE(三开.findChild<符号选项对话框类*>(QStringLiteral("符号选项对话框"))->设置().微型);
}

TEST_F(符号选项测试, 序列并排显示_存为N个文件_zxing读出序号_打印) {
    QTemporaryDir 目录;
    ASSERT_TRUE(目录.isValid());
    const QString 文本 = QStringLiteral("Structured Append: one text over three symbols, read back part by part.");
    选(u"组合框_分割", 2);  // three symbols
    生成(文本);
    ASSERT_TRUE(交互->提示列表.empty());
    EXPECT_EQ(画面().size(), QSize(900, 300));
    // The surface shows the three side by side, each read with its index.
    for (int i = 0; i < 3; ++i) {
        const ZXing::Result 读 = 读取(画面().copy(300 * i, 0, 300, 300));
        ASSERT_TRUE(读.isValid()) << i;
        EXPECT_EQ(读.sequenceIndex(), i);
        EXPECT_EQ(读.sequenceSize(), 3);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 30000));
    // Every part read at full size; a verdict below good names the part.
    EXPECT_TRUE(窗口.当前检查结果()->原尺寸可读) << 窗口.当前检查结果()->摘要中文;
    if (窗口.当前检查结果()->判定 != check::结论::良好) {
        EXPECT_TRUE(QString::fromStdString(窗口.当前检查结果()->摘要中文).contains(QStringLiteral("个符号（共3个）")));
    }

    窗口.置时钟([] { return QDateTime(QDate(2024, 5, 6), QTime(13, 5, 9)); });
    输入(u"编辑框_保存到", 目录.path());
    选(u"组合框_文件后缀", 1);  // PNG
    点击(u"按钮8");
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表.back().图标, 消息图标::信息);
    QStringList 期望;
    for (int i = 1; i <= 3; ++i) 期望 << QStringLiteral("2024年5月6日13时5分9秒-%1-of-3.PNG").arg(i);
    EXPECT_EQ(QDir(目录.path()).entryList(QDir::Files, QDir::Name), 期望);
    std::string 合起来;
    for (int i = 0; i < 3; ++i) {
        const QImage 图(目录.filePath(期望[i]));
        ASSERT_EQ(图.size(), QSize(300, 300));
        const ZXing::Result 读 = 读取(图);
        ASSERT_TRUE(读.isValid()) << i;
        EXPECT_EQ(读.sequenceIndex(), i);
        EXPECT_EQ(读.sequenceSize(), 3);
        合起来 += 读.text();
    }
    EXPECT_EQ(合起来, 文本.toStdString());

    // Printing: all on one page, or one page per part.
    for (const bool 每页一个 : {false, true}) {
        SCOPED_TRACE(每页一个);
        选(u"组合框_序列打印", 每页一个 ? 1 : 0);
        交互->打印文件 = 目录.filePath(QStringLiteral("print%1.pdf").arg(每页一个));
        交互->数值回答 = 30.0;
        控件<QAction>(u"菜单_打印")->trigger();
        QFile 文件(交互->打印文件);
        ASSERT_TRUE(文件.open(QIODevice::ReadOnly));
        const QByteArray PDF = 文件.readAll();
        EXPECT_EQ(PDF.count("/Type /Page\n") + PDF.count("/Type /Page\r") + PDF.count("/Type /Page "),
                  每页一个 ? 3 : 1);
    }
}

}  // namespace
}  // namespace lumetta::app::测试
