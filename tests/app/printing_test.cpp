// Printing at a physical size: the code picture is printed at the side asked for, measured
// in the PDF that Qt's PDF printer writes (rendered by poppler's pdftoppm at 300 dpi).
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "app/printing.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

class 打印测试 : public 窗口测试 {};

TEST_F(打印测试, 打印的边长等于所选毫米数) {
    点击(u"按钮7");
    const 矢量场景& 场景 = 窗口.场景();
    ASSERT_EQ(场景.符号宽, 250);
    const QRect 代码区域(场景.符号位置, QSize(场景.符号宽, 场景.符号高));
    // The dark modules take this part of the 250-pixel code picture.
    const QRect 深色 = 颜色范围(画面(), Qt::black);
    ASSERT_GT(深色.width(), 150);
    const double 深色比例 = 深色.width() / 250.0;

    QTemporaryDir 目录;
    for (const double 边长 : {30.0, 75.5}) {
        SCOPED_TRACE(边长);
        const QString PDF = 目录.filePath(QStringLiteral("print.pdf"));
        {
            QPrinter 打印机(QPrinter::HighResolution);
            打印机.setOutputFormat(QPrinter::PdfFormat);
            打印机.setOutputFileName(PDF);
            ASSERT_TRUE(打印场景(打印机, 场景, 代码区域, 边长));
        }
        QProcess 转换;
        转换.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                    PDF, 目录.filePath(QStringLiteral("page"))});
        ASSERT_TRUE(转换.waitForFinished(60000));
        ASSERT_EQ(转换.exitCode(), 0) << 转换.readAllStandardError().toStdString();
        const QImage 页 = QImage(目录.filePath(QStringLiteral("page.pgm"))).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(页.isNull());
        QRect 印出;
        for (int y = 0; y < 页.height(); ++y) {
            const uchar* 行 = 页.constScanLine(y);
            for (int x = 0; x < 页.width(); ++x) {
                if (行[x] < 128) 印出 |= QRect(x, y, 1, 1);
            }
        }
        // The dark part measured on paper, then the whole code picture it stands for.
        const double 深色毫米 = 印出.width() * 25.4 / 300;
        EXPECT_NEAR(深色毫米 / 深色比例, 边长, 0.5) << 印出.width() << " px";
        EXPECT_NEAR(印出.height() * 25.4 / 300 / 深色比例, 边长, 0.5);
        EXPECT_EQ(解码(页.copy(印出.adjusted(-40, -40, 40, 40))), std::optional<std::string>("请在此处输入文本"));
    }
}

}  // namespace
}  // namespace lumetta::app::测试
