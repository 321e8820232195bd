// Logo and caption drawn over the symbol, and the caption placement dialog.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/color_picker.h"
#include "app/layout_math.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

// Drives the main window through its controls and measures the logo and caption by colour in the
// picture it draws. Each test sets the boxes, clicks 按钮7 to draw, then reads the result with 画面()
// or 预览(). Logos are solid red, so 红色范围 finds them without knowing the symbol, and the colour
// limits leave room for JPEG loss. Captions are found by comparing with 无文字画面, a picture of the
// same symbol without a caption, which has to be taken again whenever the picture size changes.
bool 近红(QRgb 像素) { return qRed(像素) > 230 && qGreen(像素) < 25 && qBlue(像素) < 25; }

// The smallest rectangle of near-red pixels.
QRect 红色范围(const QImage& 图像) {
    // Starts as a null rectangle, which |= replaces with the first pixel found. A picture without
    // red therefore gives QRect(), the value the test for an unticked logo compares with.
    QRect 范围;
    for (int y = 0; y < 图像.height(); ++y) {
        for (int x = 0; x < 图像.width(); ++x) {
            if (近红(图像.pixel(x, y))) {
                范围 |= QRect(x, y, 1, 1);
            }
        }
    }
    return 范围;
}

class 标志测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder for its logo files.
        ASSERT_TRUE(目录.isValid());
        展开();
    }

    // A solid red 16 x 16 logo in the given format.
    QString 红色标志(const char* 格式) {
        QImage 图像(16, 16, QImage::Format_RGB32);
        图像.fill(Qt::red);
        const QString 名称 = 目录.filePath(QStringLiteral("logo.") + QString::fromLatin1(格式).toLower());
        // The format is passed explicitly and does not depend on the extension. Quality 100 keeps
        // the JPEG's red within the limits of 近红.
        EXPECT_TRUE(图像.save(名称, 格式, 100));
        return 名称;
    }

    // The click toggles the check box, so call this once and only while it is unticked; a second
    // call would turn the logo off. It comes before the typing because the path box is enabled
    // only while the box is ticked.
    void 使用标志(const QString& 路径) {
        点击(u"选择框_LOGO可用");
        输入(u"编辑框_LOGO", 路径);
    }

    QTemporaryDir 目录;
};

TEST_F(标志测试, 各种格式的标志画在中间) {
    for (const char* 格式 : {"PNG", "BMP", "JPG", "ICO"}) {
        SCOPED_TRACE(格式);
        输入(u"编辑框_LOGO", QString());
        // The first round ticks the box and the later ones find it ticked. An unconditional click
        // would turn the logo off for every second format.
        if (!控件<QCheckBox>(u"选择框_LOGO可用")->isChecked()) {
            点击(u"选择框_LOGO可用");
        }
        输入(u"编辑框_LOGO", 红色标志(格式));
        点击(u"按钮7");
        // The 16 x 16 file is scaled to the default side of 50 and centred on the 300-pixel
        // surface: (300 - 50) / 2 = 125.
        EXPECT_EQ(红色范围(画面()), QRect(125, 125, 50, 50));
        // Every pixel of that square is the logo's, covering the symbol.
        const QImage 画 = 画面();
        // The bounding rectangle alone would also fit a hollow or patchy logo, so the pixels
        // inside that are not red are counted too.
        int 非红 = 0;
        for (int y = 125; y < 175; ++y) {
            for (int x = 125; x < 175; ++x) {
                非红 += 近红(画.pixel(x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(非红, 0);
    }
}

TEST_F(标志测试, 勾选LOGO大小后按框里的边长画) {
    使用标志(红色标志("PNG"));
    点击(u"选择框_LOGO大小");
    EXPECT_TRUE(控件<QComboBox>(u"组合框_LOGO大小")->isEnabled());
    输入(u"组合框_LOGO大小", QStringLiteral("80"));
    点击(u"按钮7");
    // A side of 80 starts at (300 - 80) / 2 = 110.
    EXPECT_EQ(红色范围(画面()), QRect(110, 110, 80, 80));

    // Unchecked, the box is disabled and its number ignored.
    点击(u"选择框_LOGO大小");
    EXPECT_FALSE(控件<QComboBox>(u"组合框_LOGO大小")->isEnabled());
    点击(u"按钮7");
    EXPECT_EQ(红色范围(画面()), QRect(125, 125, 50, 50));
}

TEST_F(标志测试, 大于画板时标志按比例放大_预览缩回原处) {
    使用标志(红色标志("PNG"));
    输入(u"组合框_大小", QStringLiteral("600"));
    点击(u"按钮7");
    ASSERT_EQ(画面().size(), QSize(600, 600));
    // 600 is twice the surface, so the side becomes 2 * 50 = 100 and starts at (600 - 100) / 2 =
    // 250. The preview halves both again, giving 50 at 125.
    EXPECT_EQ(红色范围(画面()), QRect(250, 250, 100, 100));
    EXPECT_EQ(红色范围(预览()), QRect(125, 125, 50, 50));
}

TEST_F(标志测试, 未勾选使用LOGO时不画) {
    使用标志(红色标志("PNG"));
    // The second click unticks the box while the path stays typed in, so the check box alone
    // decides that nothing is drawn.
    点击(u"选择框_LOGO可用");
    EXPECT_FALSE(控件<QLineEdit>(u"编辑框_LOGO")->isEnabled());
    点击(u"按钮7");
    EXPECT_EQ(红色范围(画面()), QRect());
    EXPECT_EQ(解码(画面()), std::string("请在此处输入文本"));
}

TEST_F(标志测试, 不是图片或不存在的文件什么也不画) {
    点击(u"按钮7");
    const QImage 无标志 = 画面();
    QFile 假图片(目录.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(假图片.open(QIODevice::WriteOnly));
    假图片.write("this is no picture");
    // Closing flushes the text to disk before the window reads the file. The content, not the .png
    // name, is what makes it no picture.
    假图片.close();
    使用标志(假图片.fileName());
    点击(u"按钮7");
    EXPECT_EQ(画面(), 无标志);
    // Only the path is replaced here; going through 使用标志 again would untick the logo and make the
    // comparison meaningless.
    输入(u"编辑框_LOGO", 目录.filePath(QStringLiteral("missing.png")));
    点击(u"按钮7");
    EXPECT_EQ(画面(), 无标志);
    EXPECT_TRUE(交互->提示列表.empty());
}

TEST_F(标志测试, 选择按钮填入路径_清除按钮清空画板) {
    交互->打开文件回答 = QStringLiteral("/pictures/logo.png");
    点击(u"按钮4");
    EXPECT_EQ(交互->打开标题, QStringLiteral("浏览文件"));
    // All pictures come first, then the formats one by one.
    EXPECT_EQ(交互->打开筛选器, QStringLiteral("全部图片 (*.jpg *.jpeg *.png *.bmp *.ico *.gif *.webp *.svg);;"
                                               "图片文件（*.jpg） (*.jpg);;（*.png） (*.png);;（*.ICO） (*.ICO)"));
    // Choosing a logo ticks 使用LOGO, which enables the path box.
    EXPECT_TRUE(控件<QCheckBox>(u"选择框_LOGO可用")->isChecked());
    EXPECT_TRUE(控件<QLineEdit>(u"编辑框_LOGO")->isEnabled());
    EXPECT_EQ(控件<QLineEdit>(u"编辑框_LOGO")->text(), QStringLiteral("/pictures/logo.png"));
    // An empty answer stands for a cancelled dialog, which has to leave the path from the first
    // choice in place.
    交互->打开文件回答.reset();
    点击(u"按钮4");
    EXPECT_EQ(控件<QLineEdit>(u"编辑框_LOGO")->text(), QStringLiteral("/pictures/logo.png"));

    点击(u"按钮7");
    // Proves that a symbol is on the surface first, so the all-white picture below is the work of
    // 按钮5.
    ASSERT_TRUE(解码(画面()).has_value());
    点击(u"按钮5");
    EXPECT_EQ(颜色范围(画面(), Qt::white), QRect(0, 0, 300, 300));
    EXPECT_EQ(颜色范围(画面(), Qt::black), QRect());
}

// Fixture that keeps a captionless picture to subtract. The caption is red because black ink over
// dark modules, or white over light ones, would not show up as a difference.
class 文字测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        展开();
        交互->颜色回答 = QColor(255, 0, 0);
        点击(u"颜色选择器_文本颜色");
        点击(u"按钮7");
        无文字画面 = 画面();
    }

    // Opens the caption dialog with 按钮3; null when it did not open.
    QDialog* 打开对话框() {
        // Destroys dialogs already waiting for deferred deletion, which findChild could otherwise
        // return in place of the newly opened one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        点击(u"按钮3");
        auto* 对话框 = 窗口.findChild<QDialog*>(QStringLiteral("文字位置对话框"));
        return 对话框 != nullptr && 对话框->isVisible() ? 对话框 : nullptr;
    }

    template <typename 类型>
    类型* 对话框控件(QDialog* 对话框, const char16_t* 名称) {
        auto* 结果 = 对话框->findChild<类型*>(QString::fromUtf16(名称));
        EXPECT_NE(结果, nullptr);
        return 结果;
    }

    // Types both distances and confirms with 按钮1, which stores the place and hides the dialog;
    // closing the dialog instead stores nothing. A failed ASSERT leaves only this helper, not the
    // calling test.
    void 置位置(const QString& 左, const QString& 顶, bool 水平居中 = false) {
        QDialog* 对话框 = 打开对话框();
        ASSERT_NE(对话框, nullptr);
        输入到(对话框控件<QLineEdit>(对话框, u"编辑框1"), 左);
        输入到(对话框控件<QLineEdit>(对话框, u"编辑框2"), 顶);
        if (水平居中) {
            QTest::mouseClick(对话框控件<QCheckBox>(对话框, u"选择框1"), Qt::LeftButton);
        }
        QTest::mouseClick(对话框控件<QAbstractButton>(对话框, u"按钮1"), Qt::LeftButton);
        EXPECT_FALSE(对话框->isVisible());
    }

    // Empties the box first because keyClicks inserts at the cursor: "20" typed into a box showing
    // "0" would otherwise give a three-digit text.
    static void 输入到(QLineEdit* 框, const QString& 文本) {
        框->selectAll();
        QTest::keyClick(框, Qt::Key_Delete);
        QTest::keyClicks(框, 文本);
    }

    // The caption's ink: every pixel that differs from the same picture without a caption.
    QRect 文字范围() {
        const QImage 有文字 = 画面();
        QRect 范围;
        for (int y = 0; y < 有文字.height(); ++y) {
            for (int x = 0; x < 有文字.width(); ++x) {
                // Both pictures are read at the same coordinates, so they must have the same size
                // and the same symbol.
                if (有文字.pixel(x, y) != 无文字画面.pixel(x, y)) {
                    范围 |= QRect(x, y, 1, 1);
                }
            }
        }
        return 范围;
    }

    QImage 无文字画面;
};

TEST_F(文字测试, 没有文字时拒绝打开对话框) {
    EXPECT_EQ(打开对话框(), nullptr);
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表[0].文本, QStringLiteral("请先设置文本."));
    EXPECT_EQ(交互->提示列表[0].图标, 消息图标::警告);
    EXPECT_EQ(交互->提示列表[0].所有者, &窗口);
}

TEST_F(文字测试, 对话框初次显示零_设置后文字移到该处) {
    输入(u"编辑框_文字", QStringLiteral("HiQR"));
    点击(u"按钮7");
    // Until the dialog sets a place the caption is written at (0, 0), in "宋体" at size 10.
    const QRect 原点范围 = 文字范围();
    ASSERT_FALSE(原点范围.isEmpty());
    EXPECT_LT(原点范围.left(), 5);
    EXPECT_LT(原点范围.top(), 8);
    // QFont::family() returns the name asked for, so this also holds where that font is not
    // installed.
    EXPECT_EQ(窗口.画板().字体().family(), QStringLiteral("宋体"));
    EXPECT_EQ(窗口.画板().字体().pointSize(), 10);
    EXPECT_FALSE(窗口.画板().字体().bold());

    QDialog* 对话框 = 打开对话框();
    ASSERT_NE(对话框, nullptr);
    EXPECT_FALSE(对话框->isModal());
    EXPECT_EQ(对话框->parent(), &窗口);
    EXPECT_EQ(对话框控件<QLineEdit>(对话框, u"编辑框1")->text(), QStringLiteral("0"));
    EXPECT_EQ(对话框控件<QLineEdit>(对话框, u"编辑框2")->text(), QStringLiteral("0"));
    对话框->close();

    置位置(QStringLiteral("20"), QStringLiteral("30"));
    EXPECT_EQ(窗口.取文字位置(), (文字位置{20, 30}));
    点击(u"按钮7");
    // The same glyphs at the same scale move by whole pixels, so the match is exact and needs no
    // tolerance.
    EXPECT_EQ(文字范围(), 原点范围.translated(20, 30));
    EXPECT_EQ(解码(画面()), std::string("请在此处输入文本"));
}

TEST_F(文字测试, 对话框的窗框在50_50) {
    输入(u"编辑框_文字", QStringLiteral("A"));
    QDialog* 对话框 = 打开对话框();
    ASSERT_NE(对话框, nullptr);
    // The frame's position is only reliable once the window system has shown the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(对话框));
    EXPECT_EQ(对话框->frameGeometry().topLeft(), QPoint(50, 50));
    EXPECT_EQ(对话框->size(), 去掉窗框(QSize(190, 155)));
}

TEST_F(文字测试, 大于画板时文字位置和字号按比例放大) {
    输入(u"编辑框_文字", QStringLiteral("HiQR"));
    置位置(QStringLiteral("20"), QStringLiteral("30"));
    点击(u"按钮7");
    const QRect 原大 = 文字范围();
    ASSERT_FALSE(原大.isEmpty());

    输入(u"组合框_大小", QStringLiteral("600"));
    // The caption is emptied and the symbol redrawn at 600 to get a matching baseline; the one
    // from SetUp is 300 pixels wide.
    输入(u"编辑框_文字", QString());
    点击(u"按钮7");
    无文字画面 = 画面();
    输入(u"编辑框_文字", QStringLiteral("HiQR"));
    点击(u"按钮7");
    const QRect 放大 = 文字范围();
    // Twice the place and twice the size, within a few pixels of glyph hinting.
    EXPECT_NEAR(放大.left(), 2 * 原大.left(), 3);
    EXPECT_NEAR(放大.top(), 2 * 原大.top(), 3);
    EXPECT_NEAR(放大.width(), 2 * 原大.width(), 4);
    EXPECT_NEAR(放大.height(), 2 * 原大.height(), 4);
    // The surface keeps the font the caption dialog measures with.
    EXPECT_EQ(窗口.画板().字体().pointSize(), 10);
    // The stored place stays in surface units; the doubling to (40, 60) happens only in the
    // drawing.
    EXPECT_EQ(窗口.取文字位置(), (文字位置{20, 30}));
}

TEST_F(文字测试, 关闭框关闭对话框不改变位置) {
    输入(u"编辑框_文字", QStringLiteral("A"));
    QDialog* 对话框 = 打开对话框();
    ASSERT_NE(对话框, nullptr);
    输入到(对话框控件<QLineEdit>(对话框, u"编辑框1"), QStringLiteral("77"));
    对话框->close();
    EXPECT_EQ(窗口.取文字位置(), (文字位置{0, 0}));
}

TEST_F(文字测试, 水平居中_重开显示算出的数) {
    输入(u"编辑框_文字", QStringLiteral("Centred caption"));
    点击(u"按钮7");  // sets the surface's caption font, which the dialog measures with
    // The typed 999 is far off the surface, so centred ink shows that the check box overrides the
    // left distance while the top distance still counts.
    置位置(QStringLiteral("999"), QStringLiteral("30"), true);
    const 文字位置 位置 = 窗口.取文字位置();
    EXPECT_EQ(位置.顶边距离, 30);
    点击(u"按钮7");
    const QRect 范围 = 文字范围();
    ASSERT_FALSE(范围.isEmpty());
    // The ink is centred within a pixel or two of side bearing.
    EXPECT_NEAR(范围.left() + 范围.width() / 2.0, 150.0, 3.0);
    EXPECT_GE(范围.top(), 30);

    QDialog* 对话框 = 打开对话框();
    ASSERT_NE(对话框, nullptr);
    // The reopened dialog shows the computed left distance, not 999, and the check box starts
    // unticked, so confirming again would keep the place.
    EXPECT_EQ(对话框控件<QLineEdit>(对话框, u"编辑框1")->text(), QString::number(位置.左边距离));
    EXPECT_EQ(对话框控件<QLineEdit>(对话框, u"编辑框2")->text(), QStringLiteral("30"));
    EXPECT_FALSE(对话框控件<QCheckBox>(对话框, u"选择框1")->isChecked());
}

TEST_F(文字测试, 字号字体加粗取自控件) {
    输入(u"编辑框_文字", QStringLiteral("Big"));
    输入(u"组合框_文字大小", QStringLiteral("20"));
    输入(u"编辑框_文字字体", QStringLiteral("DejaVu Serif"));
    点击(u"选择框_加粗");
    点击(u"按钮7");
    EXPECT_EQ(窗口.画板().字体().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(窗口.画板().字体().pointSize(), 20);
    EXPECT_TRUE(窗口.画板().字体().bold());
    const QRect 大 = 文字范围();
    // An empty size box falls back to 10 points, which must also show as lower ink than at 20.
    输入(u"组合框_文字大小", QString());
    点击(u"按钮7");
    EXPECT_EQ(窗口.画板().字体().pointSize(), 10);
    EXPECT_LT(文字范围().height(), 大.height());
}

}  // namespace
}  // namespace lumetta::app::测试
