// The window's traps: boxes hidden behind a window that stays on top, a second caption
// dialog, drops that move files, and a window that could be resized around a fixed layout.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>

#include "app/caption_dialog.h"
#include "app/layout_math.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

// With 窗口置顶 on, the boxes without an owner (help, usage, the exit question) must open
// above the window, not behind it. The real presenter shows them; a timer inside the box's
// own event loop looks at it and answers No / OK.
TEST(置顶窗口测试, 无主的提示框也在窗口之上) {
    无设置 清空;
    主窗口类 窗口(std::make_shared<对话框交互>());
    窗口.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&窗口));
    auto* 置顶 = 窗口.findChild<QAction*>(QStringLiteral("菜单_窗口置顶"));
    置顶->trigger();
    ASSERT_TRUE(窗口.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (const char* 名称 : {"菜单_帮助", "菜单_使用方法", "菜单_Exit"}) {
        SCOPED_TRACE(名称);
        bool 见到 = false;
        Qt::WindowFlags 标志;
        QTimer::singleShot(0, [&] {
            if (auto* 框 = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                见到 = true;
                标志 = 框->windowFlags();
                框->reject();
            }
        });
        窗口.findChild<QAction*>(QString::fromUtf8(名称))->trigger();
        EXPECT_TRUE(见到);
        EXPECT_TRUE(标志.testFlag(Qt::WindowStaysOnTopHint));
    }
    置顶->trigger();
    EXPECT_FALSE(窗口.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

class 窗口陷阱测试 : public 窗口测试 {};

TEST_F(窗口陷阱测试, 文字位置对话框只开一个) {
    展开();
    输入(u"编辑框_文字", QStringLiteral("标题"));
    点击(u"按钮3");
    点击(u"按钮3");
    EXPECT_EQ(窗口.findChildren<文字位置对话框类*>().size(), 1);
    // Once closed, the next press opens a new one.
    窗口.findChild<文字位置对话框类*>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(窗口.findChildren<文字位置对话框类*>().isEmpty());
    点击(u"按钮3");
    EXPECT_EQ(窗口.findChildren<文字位置对话框类*>().size(), 1);
}

TEST_F(窗口陷阱测试, 拖放总是复制) {
    QTemporaryDir 目录;
    QImage 图(16, 16, QImage::Format_RGB32);
    图.fill(Qt::red);
    const QString 名称 = 目录.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(图.save(名称));
    QMimeData 数据;
    数据.setUrls({QUrl::fromLocalFile(名称)});
    // A file manager proposes a move; the window takes a copy, on the window and on the
    // text box alike.
    for (QWidget* 目标 : {static_cast<QWidget*>(&窗口), 控件<QPlainTextEdit>(u"编辑框_Text")->viewport()}) {
        const QPoint 点 = 目标->rect().center();
        QDragEnterEvent 进入(点, Qt::CopyAction | Qt::MoveAction, &数据, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(目标, &进入);
        EXPECT_TRUE(进入.isAccepted());
        EXPECT_EQ(进入.dropAction(), Qt::CopyAction);
        QDropEvent 放下(QPointF(点), Qt::CopyAction | Qt::MoveAction, &数据, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(目标, &放下);
        EXPECT_TRUE(放下.isAccepted());
        EXPECT_EQ(放下.dropAction(), Qt::CopyAction);
    }
    EXPECT_TRUE(QFileInfo::exists(名称));
}

// Text dragged from another program, which proposes a move (Shift held): every box that
// takes it takes a copy, so the other program keeps its text.
TEST_F(窗口陷阱测试, 拖入文字也是复制) {
    展开();
    QMimeData 数据;
    数据.setText(QStringLiteral("拖来的字"));
    auto* 文本框 = 控件<QPlainTextEdit>(u"编辑框_Text");
    文本框->clear();
    QWidget* 目标表[] = {文本框->viewport(), 控件<QLineEdit>(u"编辑框_文字"), 控件<QLineEdit>(u"编辑框_保存到"),
                         控件<QComboBox>(u"组合框_大小")->lineEdit()};
    for (QWidget* 目标 : 目标表) {
        SCOPED_TRACE(目标->objectName().toStdString() + " in " + 目标->parentWidget()->objectName().toStdString());
        const QPoint 点 = 目标->rect().center();
        const Qt::DropActions 可选 = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent 进入(点, 可选, &数据, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(进入.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(目标, &进入);
        EXPECT_TRUE(进入.isAccepted());
        EXPECT_EQ(进入.dropAction(), Qt::CopyAction);
        QDragMoveEvent 移动(点, 可选, &数据, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(目标, &移动);
        EXPECT_TRUE(移动.isAccepted());
        EXPECT_EQ(移动.dropAction(), Qt::CopyAction);
        QDropEvent 放下(QPointF(点), 可选, &数据, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(放下.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(目标, &放下);
        EXPECT_TRUE(放下.isAccepted());
        EXPECT_EQ(放下.dropAction(), Qt::CopyAction);
    }
    // The text arrived where it was dropped.
    EXPECT_EQ(文本框->toPlainText(), QStringLiteral("拖来的字"));
    EXPECT_TRUE(控件<QLineEdit>(u"编辑框_文字")->text().contains(QStringLiteral("拖来的字")));
    // A program that offers only to move its text is refused.
    QDropEvent 只能移动(QPointF(文本框->viewport()->rect().center()), Qt::MoveAction, &数据, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(文本框->viewport(), &只能移动);
    EXPECT_FALSE(只能移动.isAccepted());
    EXPECT_EQ(文本框->toPlainText(), QStringLiteral("拖来的字"));
}

TEST_F(窗口陷阱测试, 窗口大小固定_收起展开都一样) {
    for (const int 宽 : {575, 810}) {
        SCOPED_TRACE(宽);
        const QSize 大小 = 窗口.size();
        EXPECT_EQ(大小, QSize(宽 - 窗框宽, 386 - 窗框高));
        EXPECT_EQ(窗口.minimumSize(), 大小);
        EXPECT_EQ(窗口.maximumSize(), 大小);
        窗口.resize(大小 + QSize(200, 200));
        EXPECT_EQ(窗口.size(), 大小);
        窗口.resize(大小 - QSize(100, 100));
        EXPECT_EQ(窗口.size(), 大小);
        if (宽 == 575) {
            展开();
        }
    }
}

// A reason longer than the status line (here collapsed) is written whole on a panel beside
// the preview, where it can be read without hovering; once the line holds it, the panel
// goes.
TEST_F(窗口陷阱测试, 状态栏放不下的原因整句写在预览旁) {
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QString(2954, u'a'));
    点击(u"按钮7");
    auto* 状态 = 控件<QLabel>(u"标签_检查状态");
    auto* 说明 = 控件<QLabel>(u"标签_检查说明");
    const QString 全文 = 状态->toolTip();
    ASSERT_TRUE(全文.startsWith(QStringLiteral("文本太长"))) << 全文.toStdString();
    EXPECT_NE(状态->text(), 全文);
    EXPECT_TRUE(说明->isVisible());
    EXPECT_EQ(说明->text(), 全文);
    展开();
    EXPECT_EQ(状态->text(), 全文);
    EXPECT_FALSE(说明->isVisible());
}

// The panel never lies over the code: at sizes smaller than the preview, filling it, and
// larger (shown scaled down), the symbol's place on the surface and the panel are apart.
TEST_F(窗口陷阱测试, 原因不遮住二维码) {
    QTemporaryDir 目录;
    QImage 标志(64, 64, QImage::Format_RGB32);
    标志.fill(QColor(0x1f, 0x5f, 0x7a));
    const QString 名称 = 目录.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(标志.save(名称));
    // A logo that hides too much: a long reason in the collapsed window's short status line.
    窗口.使用拖放文件(名称);
    控件<QComboBox>(u"组合框_LOGO大小")->setEditText(QStringLiteral("120"));
    控件<QCheckBox>(u"选择框_LOGO大小")->setChecked(true);
    auto* 说明 = 控件<QLabel>(u"标签_检查说明");
    for (const int 大小 : {100, 300, 600}) {
        SCOPED_TRACE(大小);
        输入(u"组合框_大小", QString::number(大小));
        点击(u"按钮7");
        ASSERT_TRUE(QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 20000));
        ASSERT_TRUE(说明->isVisible()) << 控件<QLabel>(u"标签_检查状态")->toolTip().toStdString();
        // The symbol as the surface shows it, scaled down with a canvas larger than it.
        const 矢量场景& 场景 = 窗口.场景();
        const double 比例 = double(窗口.画板().画板大小().width()) / 场景.画布.width();
        const QRect 符号(QPoint(int(场景.符号位置.x() * 比例), int(场景.符号位置.y() * 比例)),
                         QSize(int(std::ceil(场景.符号宽 * 比例)), int(std::ceil(场景.符号高 * 比例))));
        const QRect 符号在窗口(窗口.画板().mapTo(&窗口, 符号.topLeft()), 符号.size());
        const QRect 说明在窗口(说明->mapTo(&窗口, QPoint(0, 0)), 说明->size());
        EXPECT_FALSE(符号在窗口.intersects(说明在窗口)) << 大小;
        // It sits beside the preview, not under its corner either.
        const QRect 画板在窗口(窗口.画板().mapTo(&窗口, QPoint(0, 0)), 窗口.画板().size());
        EXPECT_FALSE(画板在窗口.intersects(说明在窗口));
    }
}

}  // namespace
}  // namespace lumetta::app::测试
