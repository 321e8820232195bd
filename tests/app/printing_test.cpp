// Printing at a physical size: the code picture (the symbol and its quiet border) is printed
// at the side asked for, measured in the PDF that Qt's PDF printer writes (rendered by
// poppler's pdftoppm at 300 dpi).
#include <QAction>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include "app/color_picker.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

constexpr int 渲染分辨率 = 300;

class 打印测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        ASSERT_TRUE(目录.isValid());
        交互->打印文件 = 目录.filePath(QStringLiteral("print.pdf"));
    }

    // Prints through 编辑 › 打印… at 边长 millimetres and returns the page as pdftoppm
    // renders it (grey); null when nothing was printed.
    QImage 打印(double 边长) {
        QFile::remove(交互->打印文件);
        交互->数值回答 = 边长;
        控件<QAction>(u"菜单_打印")->trigger();
        if (!QFile::exists(交互->打印文件)) {
            return {};
        }
        QProcess 转换;
        转换.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(渲染分辨率), QStringLiteral("-gray"),
                    QStringLiteral("-singlefile"), 交互->打印文件, 目录.filePath(QStringLiteral("page"))});
        EXPECT_TRUE(转换.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
        EXPECT_EQ(转换.exitCode(), 0) << 转换.readAllStandardError().toStdString();
        return QImage(目录.filePath(QStringLiteral("page.pgm"))).convertToFormat(QImage::Format_Grayscale8);
    }

    // The smallest rectangle of the page's pixels darker than 阈值.
    static QRect 范围(const QImage& 页, int 阈值) {
        QRect 结果;
        for (int y = 0; y < 页.height(); ++y) {
            const uchar* 行 = 页.constScanLine(y);
            for (int x = 0; x < 页.width(); ++x) {
                if (行[x] < 阈值) 结果 |= QRect(x, y, 1, 1);
            }
        }
        return 结果;
    }

    static double 毫米(int 像素) { return 像素 * 25.4 / 渲染分辨率; }

    QTemporaryDir 目录;
};

TEST_F(打印测试, 代码按所选边长打印_任何图片大小) {
    // The default text is version 2: 25 modules, and a quiet border of 2 (or 4) a side. On a
    // light yellow background the printed picture shows as a whole beside its dark modules.
    展开();
    控件<颜色选择器类>(u"颜色选择器_背景色")->置颜色(QColor(255, 255, 190));
    struct 例 {
        int 大小;
        bool 四模块边距;
        double 边长;
    };
    for (const 例& e : {例{100, false, 40.0}, 例{300, false, 40.0}, 例{2000, false, 40.0}, 例{300, true, 75.5}}) {
        SCOPED_TRACE(testing::Message() << e.大小 << " px, border " << (e.四模块边距 ? 4 : 2));
        输入(u"组合框_大小", QString::number(e.大小));
        控件<QAction>(u"菜单_四模块边距")->setChecked(e.四模块边距);
        点击(u"按钮7");
        窗口.等待生成();
        const QImage 页 = 打印(e.边长);
        ASSERT_FALSE(页.isNull());
        const int 边距 = e.四模块边距 ? 4 : 2;
        // The dark modules measured on paper, then the code picture they stand for.
        const QRect 深色 = 范围(页, 128);
        const double 模块毫米 = 毫米(深色.width()) / 25;
        EXPECT_NEAR(模块毫米 * (25 + 2 * 边距), e.边长, 0.5) << 深色.width() << " px";
        EXPECT_NEAR(毫米(深色.height()) / 25 * (25 + 2 * 边距), e.边长, 0.5);
        // Around it only the quiet border is printed: the background ends there.
        const QRect 背景 = 范围(页, 250);
        EXPECT_NEAR(毫米(背景.width()), e.边长, 0.5) << 背景.width() << " px";
        EXPECT_NEAR(毫米(背景.height()), e.边长, 0.5);
        EXPECT_NEAR(毫米(深色.left() - 背景.left()), 模块毫米 * 边距, 0.3);
        EXPECT_EQ(解码(页.copy(背景.adjusted(-40, -40, 40, 40))), std::optional<std::string>("请在此处输入文本"));
    }
    EXPECT_EQ(交互->打印次数, 4);
    EXPECT_TRUE(交互->询问列表.empty());
}

TEST_F(打印测试, 过时的图片先重新生成再打印) {
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框->setPlainText(QStringLiteral("first"));
    点击(u"按钮7");
    文本框->setPlainText(QStringLiteral("second"));
    ASSERT_TRUE(窗口.图片已过时());
    const QImage 页 = 打印(30);
    ASSERT_FALSE(页.isNull());
    EXPECT_FALSE(窗口.图片已过时());
    EXPECT_EQ(解码(页.copy(范围(页, 250).adjusted(-40, -40, 40, 40))), std::optional<std::string>("second"));

    // A text that cannot be made is refused with its own reason, and nothing is printed.
    文本框->setPlainText(QString());
    交互->提示列表.clear();
    EXPECT_TRUE(打印(30).isNull());
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("内容不能为空."));
    EXPECT_EQ(交互->打印次数, 1);
}

}  // namespace
}  // namespace lumetta::app::测试
