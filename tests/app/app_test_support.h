// Test helpers: a presenter that records every box and answers dialogs from the test, the
// main window with its controls found by name, and a zxing-cpp reader for pictures.
#pragma once

#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/canvas.h"
#include "app/main_window.h"
#include "app/presenter.h"

namespace lumetta::app::测试 {

struct 提示记录 {
    QWidget* 所有者;
    消息图标 图标;
    QString 标题;
    QString 文本;
};

class 记录交互 : public 交互接口 {
public:
    std::vector<提示记录> 提示列表;
    std::vector<QString> 询问列表;
    QWidget* 询问所有者 = nullptr;
    bool 询问默认为否 = false;
    bool 询问回答 = false;
    std::optional<QString> 打开文件回答;
    std::optional<QString> 保存文件回答;
    std::optional<QString> 文件夹回答;
    std::optional<QColor> 颜色回答;
    std::optional<double> 数值回答;
    std::optional<QString> 文本回答;
    QString 文本初始;  // what the last text input started with
    QString 打印文件;  // the print preview prints into this PDF file
    int 打印次数 = 0;
    int 文件夹询问次数 = 0;
    int 保存询问次数 = 0;
    QString 保存起始目录;
    QString 打开标题;
    QString 打开筛选器;

    void 提示(QWidget* 所有者, 消息图标 图标, const QString& 标题, const QString& 文本) override {
        提示列表.push_back({所有者, 图标, 标题, 文本});
    }
    bool 询问(QWidget* 所有者, const QString&, const QString& 文本, bool 默认为否) override {
        询问所有者 = 所有者;
        询问默认为否 = 默认为否;
        询问列表.push_back(文本);
        return 询问回答;
    }
    std::optional<QString> 选择打开文件(QWidget*, const QString& 标题, const QString& 筛选器) override {
        打开标题 = 标题;
        打开筛选器 = 筛选器;
        return 打开文件回答;
    }
    std::optional<QString> 选择保存文件(QWidget*, const QString&, const QString&, const QString& 起始目录) override {
        ++保存询问次数;
        保存起始目录 = 起始目录;
        return 保存文件回答;
    }
    std::optional<QString> 选择文件夹(QWidget*, const QString&) override {
        ++文件夹询问次数;
        return 文件夹回答;
    }
    std::optional<QColor> 选择颜色(QWidget*, const QColor&) override { return 颜色回答; }
    std::optional<double> 输入数值(QWidget*, const QString&, const QString&, double, double, double, int) override {
        return 数值回答;
    }
    std::optional<QString> 输入文本(QWidget*, const QString&, const QString&, const QString& 初始) override {
        文本初始 = 初始;
        return 文本回答;
    }
    void 打印预览(QWidget*, QPrinter& 打印机, const std::function<void(QPrinter&)>& 绘制) override {
        ++打印次数;
        打印机.setOutputFormat(QPrinter::PdfFormat);
        打印机.setOutputFileName(打印文件);
        绘制(打印机);
    }
};

// Raw bytes of the QR code zxing-cpp finds in 图像; the byte mode carries UTF-8, so for
// such texts this is the text itself. nullopt when no code is found.
inline std::optional<std::string> 解码(const QImage& 图像) {
    const QImage 灰度 = 图像.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::QRCode);
    提示.setTryHarder(true);
    const ZXing::Result 结果 =
        ZXing::ReadBarcode(ZXing::ImageView(灰度.constBits(), 灰度.width(), 灰度.height(), ZXing::ImageFormat::Lum,
                                            static_cast<int>(灰度.bytesPerLine())),
                           提示);
    if (!结果.isValid()) {
        return std::nullopt;
    }
    return std::string(结果.bytes().begin(), 结果.bytes().end());
}

// Pixels of 区域 that differ between two images of the same size.
inline int 不同像素数(const QImage& 甲, const QImage& 乙, const QRect& 区域) {
    int 数 = 0;
    for (int y = 区域.top(); y <= 区域.bottom(); ++y) {
        for (int x = 区域.left(); x <= 区域.right(); ++x) {
            数 += 甲.pixel(x, y) != 乙.pixel(x, y) ? 1 : 0;
        }
    }
    return 数;
}

// The smallest rectangle holding every pixel of 颜色 (empty when there is none).
inline QRect 颜色范围(const QImage& 图像, QColor 颜色) {
    QRect 范围;
    for (int y = 0; y < 图像.height(); ++y) {
        for (int x = 0; x < 图像.width(); ++x) {
            if (图像.pixelColor(x, y) == 颜色) {
                范围 |= QRect(x, y, 1, 1);
            }
        }
    }
    return 范围;
}

// Removes the settings a window of an earlier test kept, so that each window starts as on
// a first run.
struct 无设置 {
    无设置() {
        QSettings 存储(QStringLiteral("Lumetta"), QStringLiteral("Lumetta"));
        存储.clear();
        存储.sync();
    }
};

// A shown main window with a recording presenter, started without kept settings.
class 窗口测试 : public ::testing::Test {
protected:
    void SetUp() override {
        窗口.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&窗口));
    }

    template <typename 类型 = QWidget>
    类型* 控件(const char16_t* 名称) {
        auto* 结果 = dynamic_cast<类型*>(窗口.findChild<QObject*>(QString::fromUtf16(名称)));
        EXPECT_NE(结果, nullptr) << QString::fromUtf16(名称).toStdString();
        return 结果;
    }

    void 点击(const char16_t* 名称) { QTest::mouseClick(控件<QAbstractButton>(名称), Qt::LeftButton); }

    // Replaces the text of an editable combo box or a line edit as a user would type it.
    void 输入(const char16_t* 名称, const QString& 文本) {
        QWidget* 框 = 控件(名称);
        if (auto* 组合框 = dynamic_cast<QComboBox*>(框)) {
            框 = 组合框->lineEdit();
        }
        框->setFocus();
        QTest::keyClick(框, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(框, Qt::Key_Delete);
        for (const QChar 字 : 文本) {
            if (字.unicode() < 0x80) {
                QTest::keyClick(框, 字.toLatin1());
            } else {
                // Key events carry other characters as their text, as an input method sends them.
                QTest::sendKeyEvent(QTest::Click, 框, Qt::Key_unknown, QString(字), Qt::NoModifier);
            }
        }
    }

    // Chooses 其他 / Exit from inside a running event loop (the exit question is answered
    // by the presenter) and returns the loop's exit code. A guard ends the loop with 7
    // should the answer not end it; it goes with the call so that it cannot fire later.
    int 经Exit运行事件循环() {
        QTimer::singleShot(0, 控件<QAction>(u"菜单_Exit"), &QAction::trigger);
        QTimer 保险;
        保险.setSingleShot(true);
        QObject::connect(&保险, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        保险.start(5000);
        return QApplication::exec();
    }

    // Expands the window so that the right part is on screen.
    void 展开() { 点击(u"按钮_展开"); }

    // What the surface holds, and what it shows on screen.
    QImage 画面() { return 窗口.画板().图像(); }
    QImage 预览() { return 窗口.画板().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    无设置 清空设置;
    std::shared_ptr<记录交互> 交互 = std::make_shared<记录交互>();
    主窗口类 窗口{交互};
};

}  // namespace lumetta::app::测试
