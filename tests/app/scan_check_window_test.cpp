// The scannability check as the window runs it: on a worker thread after every generation,
// its verdict on a badge over the surface's corner and in the status line of the menu bar,
// and the question before an unreadable picture is saved.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstring>

#include "app/remedy.h"
#include "app_test_support.h"
#include "check/scan_check.h"

namespace lumetta::app::测试 {
namespace {

class 检查测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        ASSERT_TRUE(目录.isValid());
        ASSERT_TRUE(保存目录.isValid());
        展开();
    }

    // A logo as people draw them: a dark rounded square with a light frame and a coloured
    // centre, 64 x 64.
    QString 标志文件() {
        QImage 图(64, 64, QImage::Format_RGB32);
        图.fill(Qt::white);
        {
            QPainter 笔(&图);
            笔.setRenderHint(QPainter::Antialiasing);
            笔.setPen(Qt::NoPen);
            笔.setBrush(QColor(0x1f, 0x5f, 0x7a));
            笔.drawRoundedRect(QRectF(0, 0, 64, 64), 12, 12);
            笔.setBrush(Qt::white);
            笔.drawRect(16, 16, 32, 32);
            笔.setBrush(QColor(0x2a, 0x9d, 0x8f));
            笔.drawRect(24, 24, 16, 16);
        }
        const QString 名称 = 目录.filePath(QStringLiteral("logo.png"));
        EXPECT_TRUE(图.save(名称));
        return 名称;
    }

    // Ticks 使用LOGO, chooses the logo through 选择, ticks LOGO大小 and types the side.
    void 使用标志(const QString& 边长) {
        点击(u"选择框_LOGO可用");
        交互->打开文件回答 = 标志文件();
        点击(u"按钮4");
        点击(u"选择框_LOGO大小");
        输入(u"组合框_LOGO大小", 边长);
    }

    void 选级别(int 序号) { 控件<QComboBox>(u"组合框_容错")->setCurrentIndex(序号); }

    // Processes events until the check of the picture on the surface has reported.
    [[nodiscard]] bool 等检查() {
        return QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 10000);
    }

    QString 状态() { return 控件<QLabel>(u"标签_检查状态")->toolTip(); }
    QStringList 文件() const { return QDir(保存目录.path()).entryList(QDir::Files); }

    QTemporaryDir 目录;      // the logo
    QTemporaryDir 保存目录;  // what saving writes
};

// Keeps every thread of a pool busy until released, so that a check started meanwhile
// waits in the queue: its result then comes after whatever the test does next.
class 线程池占用 {
public:
    explicit 线程池占用(QThreadPool& 池) : 线程数_(池.maxThreadCount()) {
        for (int i = 0; i < 线程数_; ++i) {
            池.start([this] { 放行_.acquire(); });
        }
    }
    ~线程池占用() { 放开(); }
    void 放开() {
        放行_.release(线程数_);
        线程数_ = 0;
    }

private:
    int 线程数_;
    QSemaphore 放行_;
};

// The badge's own pixels: those of the preview that the canvas does not have.
int 徽标像素(const QImage& 预览图, const QImage& 画布, const QRect& 区) { return 不同像素数(预览图, 画布, 区); }

TEST_F(检查测试, 标志遮住中间时红色徽标_保存前询问) {
    选级别(0);
    使用标志(QStringLiteral("120"));
    输入(u"编辑框_保存到", 保存目录.path());
    点击(u"按钮7");
    // The window is back at once; the check runs on.
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::检查中);
    EXPECT_EQ(窗口.画板().徽标提示(), QStringLiteral("正在检查…"));

    // Saving straight away waits for the verdict, then asks, defaulting to No.
    交互->询问回答 = false;
    点击(u"按钮8");
    ASSERT_EQ(交互->询问列表.size(), 1u);
    EXPECT_TRUE(交互->询问默认为否);
    EXPECT_EQ(交互->询问所有者, &窗口);
    EXPECT_TRUE(交互->询问列表[0].contains(QStringLiteral("LOGO遮挡过多"))) << 交互->询问列表[0].toStdString();
    EXPECT_TRUE(交互->询问列表[0].contains(QStringLiteral("仍要保存")));
    EXPECT_TRUE(文件().isEmpty());
    EXPECT_TRUE(交互->提示列表.empty());

    ASSERT_TRUE(等检查());
    EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::无法识别);
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::无法识别);
    for (const QString& 文本 : {窗口.画板().徽标提示(), 状态()}) {
        SCOPED_TRACE(文本.toStdString());
        EXPECT_TRUE(文本.startsWith(QStringLiteral("无法识别：LOGO遮挡过多")));
    }
    // The label shows as much as the bar has room for beside 修复; what it cannot hold is
    // written on the panel beside the preview.
    const QString 显示 = 控件<QLabel>(u"标签_检查状态")->text();
    auto* 说明 = 控件<QLabel>(u"标签_检查说明");
    if (显示 == 状态()) {
        EXPECT_FALSE(说明->isVisible());
    } else {
        EXPECT_TRUE(显示.endsWith(QChar(0x2026)) && 状态().startsWith(显示.chopped(1))) << 显示.toStdString();
        EXPECT_TRUE(说明->isVisible());
        EXPECT_EQ(说明->toolTip(), 状态());
        EXPECT_TRUE(说明->text() == 状态() || 状态().startsWith(说明->text().chopped(1))) << 说明->text().toStdString();
    }

    // The badge is painted over the preview only: the canvas, what saving writes, has
    // nothing of it.
    const QRect 区 = 窗口.画板().徽标区域();
    EXPECT_EQ(颜色范围(画面().copy(区), Qt::white), QRect(QPoint(0, 0), 区.size()));
    EXPECT_GT(徽标像素(预览(), 画面(), 区), 50);

    // Yes saves as usual, and each save asks once.
    交互->询问回答 = true;
    点击(u"按钮8");
    EXPECT_EQ(交互->询问列表.size(), 2u);
    ASSERT_EQ(文件().size(), 1);
    ASSERT_EQ(交互->提示列表.size(), 1u);
    EXPECT_EQ(交互->提示列表[0].图标, 消息图标::信息);

    // With a chosen name, No comes before the save dialog.
    交互->询问回答 = false;
    点击(u"选择框_自定义文件名");
    点击(u"按钮8");
    EXPECT_EQ(交互->询问列表.size(), 3u);
    EXPECT_EQ(交互->保存询问次数, 0);
    EXPECT_EQ(文件().size(), 1);
}

// 修复 beside the status puts the remedy the check tried into the controls and generates
// again: the controls show the change and the new picture is green.
TEST_F(检查测试, 修复把试过的改动放进控件并重新生成) {
    选级别(0);
    使用标志(QStringLiteral("120"));
    点击(u"按钮7");
    ASSERT_TRUE(等检查());
    ASSERT_NE(窗口.当前检查结果()->判定, check::结论::良好);
    ASSERT_TRUE(窗口.当前检查结果()->建议) << 窗口.当前检查结果()->摘要中文;
    auto* 修复 = 控件<QPushButton>(u"按钮_修复");
    EXPECT_TRUE(修复->isVisible());
    const QString 建议 = 补救说法(窗口.当前检查结果()->建议->改);
    EXPECT_TRUE(窗口.画板().徽标提示().contains(QStringLiteral("修复：") + 建议))
        << 窗口.画板().徽标提示().toStdString();
    EXPECT_TRUE(状态().contains(建议));

    const QString 级别前 = 控件<QComboBox>(u"组合框_容错")->currentText();
    const QString 标志前 = 控件<QComboBox>(u"组合框_LOGO大小")->currentText();
    const bool 有标志前 = 控件<QCheckBox>(u"选择框_LOGO可用")->isChecked();
    点击(u"按钮_修复");
    EXPECT_FALSE(修复->isVisible());
    ASSERT_TRUE(等检查());
    // The controls show what changed.
    EXPECT_TRUE(控件<QComboBox>(u"组合框_容错")->currentText() != 级别前 ||
                控件<QComboBox>(u"组合框_LOGO大小")->currentText() != 标志前 ||
                控件<QCheckBox>(u"选择框_LOGO可用")->isChecked() != 有标志前);
    EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::良好) << 窗口.当前检查结果()->摘要中文;
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::良好);
    EXPECT_FALSE(修复->isVisible());
}

// The check composes each remedy by the composer the generate command uses: a remedy's
// picture is exactly what the window makes once 修复 has set the change (logo and caption
// included), or a remedy would be judged on a picture 修复 does not make.
TEST_F(检查测试, 补救的构图与按改动生成的图片相同) {
    使用标志(QStringLiteral("72"));
    输入(u"编辑框_文字", QStringLiteral("Lumetta 二维码"));
    // On the surface; then larger than the surface, with a gradient the change takes away.
    for (const QString& 大小 : {QStringLiteral("250"), QStringLiteral("600")}) {
        SCOPED_TRACE(大小.toStdString());
        check::改动 改{.级别 = check::容错级别::H};
        if (大小 == QStringLiteral("600")) {
            输入(u"组合框_大小", 大小);
            点击(u"选择框_渐变");
            改 = {.级别 = check::容错级别::Q, .去掉渐变 = true};
        }
        选级别(0);
        点击(u"按钮7");
        ASSERT_TRUE(等检查());
        const std::optional<check::重绘图片> 重绘 = 补救构图(窗口.当前构图输入(), 改);
        ASSERT_TRUE(重绘);
        // The window with the change set, as 修复 sets it.
        选级别(static_cast<int>(*改.级别));
        if (改.去掉渐变) 点击(u"选择框_渐变");
        点击(u"按钮7");
        ASSERT_TRUE(等检查());
        const QImage 画布 = 窗口.画板().图像().convertToFormat(QImage::Format_RGB888);
        ASSERT_GE(画布.width(), 大小.toInt());  // the picture asked for was made
        ASSERT_EQ(重绘->宽, 画布.width());
        ASSERT_EQ(重绘->高, 画布.height());
        int 不同 = 0;
        for (int y = 0; y < 画布.height(); ++y)
            不同 +=
                std::memcmp(画布.constScanLine(y), 重绘->字节.data() + static_cast<std::size_t>(y) * 画布.width() * 3,
                            static_cast<std::size_t>(画布.width()) * 3) != 0;
        EXPECT_EQ(不同, 0) << "rows that differ";
    }
}

TEST_F(检查测试, 普通的码是绿色_保存不问) {
    输入(u"编辑框_保存到", 保存目录.path());
    点击(u"按钮7");
    ASSERT_TRUE(等检查());
    EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::良好);
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::良好);
    EXPECT_TRUE(状态().startsWith(QStringLiteral("可以识别")));
    点击(u"按钮8");
    EXPECT_TRUE(交互->询问列表.empty());
    EXPECT_EQ(文件().size(), 1);
}

TEST_F(检查测试, 较新的生成取代较旧的检查_清除去掉徽标) {
    选级别(0);
    使用标志(QStringLiteral("120"));
    点击(u"按钮7");
    // A second generation before the first check reports: without the logo.
    点击(u"选择框_LOGO可用");
    点击(u"按钮7");
    ASSERT_TRUE(等检查());
    // Let every check finish and deliver whatever it still would.
    窗口.检查线程池().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::良好);
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::良好);

    // The verdict goes with the picture; the empty surface saves without a question.
    点击(u"按钮5");
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::无);
    EXPECT_FALSE(窗口.当前检查结果());
    EXPECT_TRUE(状态().isEmpty());
    输入(u"编辑框_保存到", 保存目录.path());
    点击(u"按钮8");
    EXPECT_TRUE(交互->询问列表.empty());
    EXPECT_EQ(文件().size(), 1);
}

TEST_F(检查测试, 文本太长时状态说明容量和可用级别) {
    struct 例 {
        int 级别;
        int 长度;
        QString 期望;
    };
    const 例 表[] = {
        {3, 1274, QStringLiteral("文本太长：需要1274字节，H级最多容纳1273字节，建议容错级别选Q")},
        {0, 2954, QStringLiteral("文本太长：需要2954字节，L级最多容纳2953字节，任何容错级别都放不下，请缩短文字")},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.长度);
        // A good picture first, whose check is held back until the long text has failed.
        线程池占用 占用(窗口.检查线程池());
        控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QStringLiteral("short"));
        点击(u"按钮7");
        选级别(e.级别);
        控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QString(e.长度, u'a'));
        交互->提示列表.clear();
        点击(u"按钮7");
        // The module's error box as before, then the explanation in the status line.
        ASSERT_EQ(交互->提示列表.size(), 1u);
        EXPECT_EQ(交互->提示列表[0].图标, 消息图标::错误);
        EXPECT_EQ(状态(), e.期望);
        // The earlier picture's verdict arrives and its badge shows, but the status keeps
        // the explanation.
        EXPECT_FALSE(窗口.当前检查结果());
        占用.放开();
        ASSERT_TRUE(等检查());
        窗口.检查线程池().waitForDone();
        QCoreApplication::processEvents();
        EXPECT_EQ(窗口.画板().徽标(), 徽标状态::良好);
        EXPECT_EQ(状态(), e.期望);
        选级别(0);
    }
}

TEST(检查关闭测试, 检查进行中关闭窗口) {
    auto 交互 = std::make_shared<记录交互>();
    {
        主窗口类 窗口(交互);
        窗口.show();
        auto* 大小 = 窗口.findChild<QComboBox*>(QStringLiteral("组合框_大小"));
        大小->setEditText(QStringLiteral("1000"));
        窗口.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_Text"))->setPlainText(QString(2900, u'a'));
        // The check's thread is held until the window has been closed, so the check is
        // certainly not done when the window closes, however busy the machine. Declared
        // after the window, the latch opens before the window is destroyed.
        线程池占用 占用(窗口.检查线程池());
        窗口.findChild<QAbstractButton*>(QStringLiteral("按钮7"))->click();
        EXPECT_TRUE(窗口.正在检查());
        窗口.close();
        EXPECT_TRUE(窗口.正在检查());
    }
    // The window waited for the running check as it went; nothing arrives afterwards.
    QCoreApplication::processEvents();
    EXPECT_TRUE(交互->提示列表.empty());
}

}  // namespace
}  // namespace lumetta::app::测试
