#include "app/main_window.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "app/banner.h"
#include "app/bmp_image.h"
#include "app/canvas.h"
#include "app/caption_dialog.h"
#include "app/check_panel.h"
#include "app/color_picker.h"
#include "app/combo_accessible.h"
#include "app/file_drop.h"
#include "app/file_naming.h"
#include "app/image_saving.h"
#include "app/layout_math.h"
#include "app/logo_loading.h"
#include "app/memory_release.h"
#include "app/placing.h"
#include "app/preset_box.h"
#include "app/printing.h"
#include "app/sequence_composer.h"
#include "app/settings_binding.h"
#include "app/settings_reading.h"
#include "app/size_range.h"
#include "app/style_panel.h"
#include "app/symbol_dialog.h"
#include "app/translation.h"
#include "app/window_words.h"
#include "lumetta/encode.h"
#include "lumetta/error.h"
#include "lumetta/render.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace lumetta::app {
namespace {

// Outer sizes of the main window, collapsed and expanded.
constexpr QSize 收起大小(575, 386);
constexpr QSize 展开大小(810, 386);

using 窗口词::译;

// The quiet border the window draws unless four modules are asked for.
const int 默认边距 = lumetta::RenderOptions{}.margin;

QString 错误标题() { return 译("程序运行异常提示"); }

// A module fault's report by field: the generation entry's, or one the face carries.
std::optional<lumetta::ModuleReport> 模块报告(const std::exception& 异常) {
    if (const auto* 模块 = dynamic_cast<const qr::模块异常*>(&异常)) {
        const qr::异常记录& 记录 = 模块->记录();
        return lumetta::ModuleReport{记录.异常来源, 记录.方法名称, 记录.异常信息};
    }
    if (const auto* 面 = dynamic_cast<const lumetta::Error*>(&异常)) {
        return 面->moduleReportFields();
    }
    return std::nullopt;
}

// The text of the error box. A module fault is the three-line report with its labels in
// the interface's language; the class and method names it quotes stay as they are, and a
// message is translated when it is a known one (a number after its "：" is kept). An
// empty message (the module reports a text too long without one) becomes 空信息说明, and
// with 换信息 any message does (the window's own words for a refusal it can explain).
QString 异常提示文本(const std::exception& 异常, const QString& 空信息说明 = {}, bool 换信息 = false) {
    const std::optional<lumetta::ModuleReport> 报告 = 模块报告(异常);
    if (!报告) {
        return 换信息 && !空信息说明.isEmpty() ? 空信息说明 : QString::fromUtf8(异常.what());
    }
    const bool 补说明 = (换信息 || 报告->message.empty()) && !空信息说明.isEmpty();
    QString 信息 = QString::fromStdString(报告->message);
    if (补说明) {
        信息 = 空信息说明;
    } else if (界面为英文()) {
        const qsizetype 冒号 = 信息.indexOf(u'：');
        信息 = 冒号 >= 0 ? 译(信息.left(冒号 + 1).toUtf8().constData()) + 信息.mid(冒号 + 1)
                         : 译(信息.toUtf8().constData());
    }
    return 译("异常来源：[%1]\r\n方法名称：%2()\r\n异常信息：%3")
        .arg(QString::fromStdString(报告->className), QString::fromStdString(报告->method), 信息);
}

QLabel* 放置标签(QWidget* 父, const char16_t* 名称, QRect 区域, const QString& 文本) {
    auto* 标签 = 放置<QLabel>(父, 名称, 区域, 文本);
    标签->setAutoFillBackground(false);
    标签->setAttribute(Qt::WA_TranslucentBackground);
    return 标签;
}

// An editable combo box with a starting text and a list. Typed text is neither completed
// from the list (typing "30" must not read as "300") nor added to it.
QComboBox* 放置可编辑组合框(QWidget* 父, const char16_t* 名称, QRect 区域, const QString& 文本,
                            const QStringList& 列表) {
    auto* 组合框 = 放置<QComboBox>(父, 名称, 区域);
    组合框->setEditable(true);
    组合框->setCompleter(nullptr);
    组合框->setInsertPolicy(QComboBox::NoInsert);
    组合框->addItems(列表);
    组合框->setEditText(文本);
    return 组合框;
}

QComboBox* 放置列表框(QWidget* 父, const char16_t* 名称, QRect 区域, const QStringList& 列表) {
    auto* 组合框 = 放置<QComboBox>(父, 名称, 区域);
    组合框->addItems(列表);
    组合框->setCurrentIndex(0);
    return 组合框;
}

// The text as typed. QPlainTextEdit::toPlainText turns no-break spaces into spaces and line
// separators into line feeds, which would change what the symbol holds; here only the
// breaks between paragraphs become "\n".
QString 输入文本(const QPlainTextEdit& 编辑框) {
    QString 文本 = 编辑框.document()->toRawText();
    文本.replace(QChar::ParagraphSeparator, u'\n');
    return 文本;
}

// The level the level box's letter names (L when it names none).
lumetta::Level 所选级别(const std::string& 字母) {
    return lumetta::levelForLetter(字母.empty() ? 'L' : 字母.front()).value_or(lumetta::Level::L);
}

const qr::容错级别类& 模块级别(const std::string& 字母) {
    const qr::容错级别容器& 级别 = qr::模块().容错级别;
    switch (所选级别(字母)) {
        case lumetta::Level::L: return 级别.L;
        case lumetta::Level::M: return 级别.M;
        case lumetta::Level::Q: return 级别.Q;
        case lumetta::Level::H: break;
    }
    return 级别.H;
}

QString 大小范围说明(const 大小范围& 范围) { return 译("图片大小须在%1到%2像素之间.").arg(范围.最小).arg(范围.最大); }

}  // namespace

主窗口类::主窗口类(std::shared_ptr<交互接口> 交互, QWidget* 父)
    : QMainWindow(父), 交互_(std::move(交互)), 时钟_([] { return QDateTime::currentDateTime(); }) {
    // Before any combo box is made: a screen reader names them by their labels.
    安装组合框无障碍();
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("Lumetta"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("lumetta")));

    // The control sizes are laid out for an 11-pixel interface font and a narrow gap
    // between a check box and its text.
    setStyleSheet(QStringLiteral("* { font-size: 11px; } QCheckBox { spacing: 2px; }"));

    auto* 客户区 = new QWidget(this);
    客户区->setObjectName(QStringLiteral("客户区"));
    setCentralWidget(客户区);
    建立左部(客户区);
    建立中部(客户区);
    建立右部(客户区);
    建立菜单();
    建立桌面功能();

    检查面板_ = std::make_unique<检查面板类>(
        *menuBar(), *客户区, *画板1_, [this] { 修复(); }, [this] { return 已过时_; });
    建立键盘与无障碍();
    生成线程池_.setMaxThreadCount(1);
    connect(&生成观察_, &QFutureWatcherBase::finished, this, [this] {
        QGuiApplication::restoreOverrideCursor();
        // Taken out of the future, so that the finished picture is held once.
        完成生成(生成观察_.future().takeResult());
    });

    const auto 选择颜色 = [this](QWidget* 所有者, const QColor& 初始) { return 交互_->选择颜色(所有者, 初始); };
    颜色选择器_前景色_->置选择函数(选择颜色);
    颜色选择器_背景色_->置选择函数(选择颜色);
    颜色选择器_文本颜色_->置选择函数(选择颜色);
    样式面板_->置选择颜色函数(选择颜色);

    // Created collapsed: only the left and middle parts show.
    move(50, 50);
    // The menu bar takes its share of the height, as it does inside a framed window.
    setFixedSize(去掉窗框(收起大小));
    画板1_->置字体(10, 画板1_->字体().family(), false);
    场景_.背景 = 画板1_->背景颜色();
    场景_.画布 = 画板1_->画布大小();

    // The settings of the last run; without a settings file everything stays as above.
    建立设置绑定();
    应用设置(读取设置(QSettings(设置组织名, 设置程序名)));
    连接改变通知();
    大小框描述_ = 组合框_大小_->accessibleDescription();
    检查大小框();

    // The encoder hands control back while it works, so the window stays responsive.
    qr::置待处理事件回调([] { QCoreApplication::processEvents(); });
}

主窗口类::~主窗口类() { qr::置待处理事件回调({}); }

void 主窗口类::建立左部(QWidget* 客户区) {
    画板1_ = new 画板类(300, 300, 客户区);
    画板1_->setObjectName(QStringLiteral("画板1"));
    画板1_->move(8, 8);

    auto* 按钮_加大 = 放置<QPushButton>(客户区, u"按钮_加大", {8, 310, 24, 24}, QStringLiteral("+"));
    auto* 按钮_减小 = 放置<QPushButton>(客户区, u"按钮_减小", {31, 310, 24, 24}, QStringLiteral("-"));
    组合框_大小_ = 放置可编辑组合框(客户区, u"组合框_大小", {55, 311, 80, 24}, QStringLiteral("250"),
                                    {QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"),
                                     QStringLiteral("250"), QStringLiteral("300")});
    透明标签_提示_ = 放置标签(客户区, u"透明标签_提示", {150, 310, 115, 24}, 译("点击右边的按钮展开"));
    按钮_展开_ = 放置<QPushButton>(客户区, u"按钮_展开", {268, 310, 40, 24}, QStringLiteral("→"));

    connect(按钮_加大, &QPushButton::clicked, this, [this] { 调整大小(50); });
    connect(按钮_减小, &QPushButton::clicked, this, [this] { 调整大小(-50); });
    connect(按钮_展开_, &QPushButton::clicked, this, &主窗口类::展开或收起);
}

void 主窗口类::建立中部(QWidget* 客户区) {
    auto* 分组框1 = 放置<QGroupBox>(客户区, u"分组框1", {319, 8, 240, 104}, QStringLiteral("Text"));
    编辑框_Text_ = 放置<QPlainTextEdit>(分组框1, u"编辑框_Text", {8, 15, 224, 80}, 译("请在此处输入文本"));

    auto* 图片框_软件 = 放置<QLabel>(客户区, u"图片框_软件", {319, 119, 240, 100});
    图片框_软件->setPixmap(QPixmap::fromImage(绘制横幅()));

    auto* 分组框3 = 放置<QGroupBox>(客户区, u"分组框3", {319, 225, 240, 68}, 译("保存位置/文件格式"));
    编辑框_保存到_ = 放置<QLineEdit>(分组框3, u"编辑框_保存到", {9, 16, 170, 22});
    auto* 按钮6 = 放置<QPushButton>(分组框3, u"按钮6", {180, 16, 50, 22}, 译("浏览"));
    放置标签(分组框3, u"透明标签2", {8, 42, 50, 18}, 译("文件格式"));
    组合框_文件后缀_ = 放置列表框(分组框3, u"组合框_文件后缀", {61, 42, 70, 23}, 文件格式列表());
    选择框_自定义文件名_ = 放置<QCheckBox>(分组框3, u"选择框_自定义文件名", {140, 45, 95, 16}, 译("自定义文件名"));

    auto* 按钮8 = 放置<QPushButton>(客户区, u"按钮8", {392, 303, 80, 25}, 译("另存为"));
    auto* 按钮7 = 放置<QPushButton>(客户区, u"按钮7", {479, 303, 80, 25}, 译("生成"));

    connect(按钮6, &QPushButton::clicked, this, &主窗口类::浏览文件夹);
    connect(按钮8, &QPushButton::clicked, this, &主窗口类::另存为);
    connect(按钮7, &QPushButton::clicked, this, &主窗口类::生成);
}

void 主窗口类::建立右部(QWidget* 客户区) {
    auto* 分组框2 = 放置<QGroupBox>(客户区, u"分组框2", {569, 8, 224, 40}, 译("容错"));
    组合框_容错_ = 放置列表框(分组框2, u"组合框_容错", {27, 15, 170, 20},
                              {译("L（低 - 7%）"), 译("M（中 - 15%）"), 译("Q（中高 - 25%）"), 译("H（高 - 30%）")});

    auto* 分组框4 = 放置<QGroupBox>(客户区, u"分组框4", {569, 51, 224, 72}, 译("RGB/背景"));
    放置标签(分组框4, u"透明标签1", {36, 15, 35, 20}, 译("前景色"));
    颜色选择器_前景色_ = 放置<颜色选择器类>(分组框4, u"颜色选择器_前景色", {76, 15, 60, 23}, 颜色(0));
    放置标签(分组框4, u"透明标签8", {36, 42, 35, 20}, 译("背景色"));
    颜色选择器_背景色_ = 放置<颜色选择器类>(分组框4, u"颜色选择器_背景色", {76, 42, 60, 23}, 颜色(0xFFFFFF));
    选择框_渐变_ = 放置<QCheckBox>(分组框4, u"选择框_渐变", {143, 20, 45, 20}, 译("渐变"));
    建立样式面板(分组框4);

    auto* 分组框5 = 放置<QGroupBox>(客户区, u"分组框5", {569, 129, 224, 105}, 译("LOGO (可以為空)"));
    编辑框_LOGO_ = 放置<QLineEdit>(分组框5, u"编辑框_LOGO", {11, 14, 160, 20});
    编辑框_LOGO_->setEnabled(false);
    auto* 按钮4 = 放置<QPushButton>(分组框5, u"按钮4", {173, 14, 40, 20}, 译("选择"));
    选择框_LOGO大小_ = 放置<QCheckBox>(分组框5, u"选择框_LOGO大小", {11, 36, 70, 16}, 译("LOGO大小"));
    组合框_LOGO大小_ =
        放置可编辑组合框(分组框5, u"组合框_LOGO大小", {11, 53, 65, 20}, QStringLiteral("50"),
                         {QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"),
                          QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("100")});
    组合框_LOGO大小_->setEnabled(false);
    放置<QLabel>(分组框5, u"图片框_LOGO", {82, 38, 60, 60});
    选择框_LOGO可用_ = 放置<QCheckBox>(分组框5, u"选择框_LOGO可用", {11, 80, 70, 16}, 译("使用LOGO"));
    auto* 按钮5 = 放置<QPushButton>(分组框5, u"按钮5", {176, 80, 40, 20}, 译("清除"));

    auto* 分组框6 = 放置<QGroupBox>(客户区, u"分组框6", {570, 238, 224, 90}, 译("二维码文字"));
    放置标签(分组框6, u"透明标签3", {15, 17, 25, 15}, 译("内容"));
    编辑框_文字_ = 放置<QLineEdit>(分组框6, u"编辑框_文字", {41, 16, 60, 18});
    放置标签(分组框6, u"透明标签4", {112, 17, 25, 15}, 译("大小"));
    组合框_文字大小_ = 放置可编辑组合框(
        分组框6, u"组合框_文字大小", {139, 16, 70, 20}, QStringLiteral("10"),
        {QStringLiteral("50"), QStringLiteral("55"), QStringLiteral("60"), QStringLiteral("65"), QStringLiteral("70")});
    放置标签(分组框6, u"透明标签5", {15, 41, 25, 15}, 译("字体"));
    编辑框_文字字体_ = 放置<QLineEdit>(分组框6, u"编辑框_文字字体", {41, 39, 70, 18});
    选择框_加粗_ = 放置<QCheckBox>(分组框6, u"选择框_加粗", {115, 40, 45, 16}, 译("加粗"));
    放置标签(分组框6, u"透明标签6", {15, 65, 25, 15}, 译("颜色"));
    颜色选择器_文本颜色_ = 放置<颜色选择器类>(分组框6, u"颜色选择器_文本颜色", {43, 63, 60, 20}, QColor(Qt::black));
    auto* 按钮3 = 放置<QPushButton>(分组框6, u"按钮3", {164, 55, 50, 25}, 译("设置"));

    connect(选择框_LOGO大小_, &QCheckBox::toggled, 组合框_LOGO大小_, &QWidget::setEnabled);
    connect(选择框_LOGO可用_, &QCheckBox::toggled, 编辑框_LOGO_, &QWidget::setEnabled);
    connect(按钮4, &QPushButton::clicked, this, &主窗口类::选择LOGO);
    connect(按钮5, &QPushButton::clicked, this, &主窗口类::清除画板);
    connect(按钮3, &QPushButton::clicked, this, &主窗口类::打开文字位置对话框);
}

void 主窗口类::展开或收起() {
    if (按钮_展开_->text() == QStringLiteral("→")) {
        // The layout is fixed, so the window is too: it can be neither shrunk nor grown.
        setFixedSize(去掉窗框(展开大小).width(), height());
        透明标签_提示_->setText(译("点击右边的按钮关闭"));
        按钮_展开_->setText(QStringLiteral("←"));
    } else {
        setFixedSize(去掉窗框(收起大小).width(), height());
        透明标签_提示_->setText(译("点击右边的按钮展开"));
        按钮_展开_->setText(QStringLiteral("→"));
    }
}

void 主窗口类::调整大小(double 增量) {
    const 大小范围 范围 = 当前大小范围();
    组合框_大小_->setEditText(调整大小文本(组合框_大小_->currentText(), 增量, 范围.最小, 范围.最大));
}

大小范围 主窗口类::当前大小范围() const {
    return 图片大小范围(输入文本(*编辑框_Text_).toStdString(),
                        所选级别(级别字母(组合框_容错_->currentText()).toStdString()), 菜单_ECI_->isChecked(),
                        菜单_四模块边距_->isChecked() ? 4 : 默认边距);
}

void 主窗口类::检查大小框() {
    // A size outside the range is marked where it is typed: tinted, with the range in its
    // tooltip and in what a screen reader says of the box.
    const 大小范围 范围 = 当前大小范围();
    const bool 有效 = 有效图片大小(组合框_大小_->currentText(), 范围).has_value();
    QLineEdit* 编辑 = 组合框_大小_->lineEdit();
    if (有效) {
        编辑->setPalette(QPalette());
        组合框_大小_->setToolTip(QString());
        组合框_大小_->setAccessibleDescription(大小框描述_);
        return;
    }
    QPalette 调色板 = 编辑->palette();
    调色板.setColor(QPalette::Base, QColor(0xfd, 0xe7, 0xe7));
    调色板.setColor(QPalette::Text, 状态色_无法识别);
    编辑->setPalette(调色板);
    组合框_大小_->setToolTip(大小范围说明(范围));
    组合框_大小_->setAccessibleDescription(大小框描述_ + QStringLiteral(" ") + 大小范围说明(范围));
}

void 主窗口类::选择LOGO() {
    // Every picture format first, then the formats one by one.
    const std::optional<QString> 文件 =
        交互_->选择打开文件(this, 译("浏览文件"),
                            对话框筛选器(译("全部图片|*.jpg *.jpeg *.png *.bmp *.ico *.gif *.webp *.svg|"
                                            "图片文件（*.jpg）|*.jpg|（*.png）|*.png|（*.ICO）|*.ICO")));
    if (文件) {
        // A chosen logo is meant to be used, as a dropped one is.
        编辑框_LOGO_->setText(*文件);
        选择框_LOGO可用_->setChecked(true);
    }
}

void 主窗口类::生成() {
    // A second request while a picture is being made is ignored.
    if (正在生成_) {
        return;
    }
    if (编辑框_Text_->toPlainText().isEmpty()) {
        交互_->提示(this, 消息图标::警告, QString(), 译("内容不能为空."));
        return;
    }
    执行生成();
}

void 主窗口类::等待生成() {
    if (!正在生成_) {
        return;
    }
    // The window keeps answering while it waits.
    QEventLoop 循环;
    connect(&生成观察_, &QFutureWatcherBase::finished, &循环, &QEventLoop::quit);
    if (正在生成_) {
        循环.exec();
    }
}

namespace {

// Pictures up to this side are made at once on the window's thread (a few milliseconds);
// larger ones on a worker thread while the window goes on.
constexpr int 同步生成最大边长 = 1000;

// On the window's thread the symbol comes from the module's generation entry on its shared
// record, which hands control back to the window while it encodes; the entry's bitmap is
// the symbol picture, painted by the same plan the composer lays the canvas out by, and the
// same text through the face gives the symbol it shows.
构图符号 共享记录编码(const 构图输入& 入) {
    const std::optional<std::string> 文本 = qr::UTF8转GB18030(入.文本);
    if (!文本) {
        throw std::invalid_argument("the text has no GB18030 form");
    }
    std::vector<std::uint8_t> 位图 = qr::生成二维码图片(*文本, std::string(1, lumetta::levelLetter(入.级别)), 入.大小,
                                                        入.大小, 入.渐变, 入.前景色 & 0xFF, (入.前景色 >> 8) & 0xFF,
                                                        (入.前景色 >> 16) & 0xFF, 入.背景色, 入.ECI, 入.边距);
    return {lumetta::encode(入.文本, 入.级别, {.eci = 入.ECI}), std::move(位图)};
}

// What the check composes again with each remedy it tries; the logo is the one drawn, set
// once the picture is made (never read again on the check's thread).
构图输入 检查构图输入(构图输入 入) {
    入.使用LOGO = false;
    入.LOGO路径.clear();
    入.LOGO缓存.reset();
    入.字号比例 = 1.0;
    入.预览比例 = 0;
    return 入;
}

}  // namespace

void 主窗口类::执行生成() {
    // Every setting is read before the encoder runs, so changes made while it works wait
    // for the next generation (and leave the new picture marked stale).
    std::string 原文;
    std::optional<构图输入> 入 = 读取生成设置(原文);
    if (!入) {
        return;
    }
    检查输入_ = 检查构图输入(*入);
    生成序号_ = 改变序号_;
    生成原文_ = 原文;
    正在生成_ = true;
    if (std::max(入->大小, 画板1_->画板大小().width()) <= 同步生成最大边长) {
        同步生成(*入);
    } else {
        异步生成(std::move(*入));
    }
}

std::optional<构图输入> 主窗口类::读取生成设置(std::string& 原文) {
    const 大小范围 范围 = 当前大小范围();
    const std::optional<int> 大小 = 有效图片大小(组合框_大小_->currentText(), 范围);
    if (!大小) {
        报告生成错误(消息图标::警告, QString(), 大小范围说明(范围));
        return std::nullopt;
    }
    构图输入 入;
    入.大小 = *大小;
    入.前景色 = 颜色选择器_前景色_->颜色值();
    入.背景色 = 颜色选择器_背景色_->颜色值();
    入.级别 = 所选级别(级别字母(组合框_容错_->currentText()).toStdString());
    入.渐变 = 选择框_渐变_->isChecked();
    入.样式 = 样式面板_->样式();
    入.使用LOGO = 选择框_LOGO可用_->isChecked();
    入.LOGO路径 = 入.使用LOGO ? 编辑框_LOGO_->text() : QString();
    入.LOGO缓存 = LOGO缓存_;
    入.LOGO边长 = 读LOGO边长(选择框_LOGO大小_->isChecked(), 组合框_LOGO大小_->currentText());
    入.文字 = 编辑框_文字_->text();
    入.文字大小 = 读文字大小(组合框_文字大小_->currentText());
    入.字体名 = 读字体名(编辑框_文字字体_->text());
    入.加粗 = 选择框_加粗_->isChecked();
    入.文本颜色 = 颜色选择器_文本颜色_->颜色();
    入.边距 = 菜单_四模块边距_->isChecked() ? 4 : 默认边距;
    入.ECI = 菜单_ECI_->isChecked();
    入.符号 = 符号选项_->设置();
    入.位置 = 文字位置_;
    入.画板大小 = 画板1_->画板大小();
    入.预览比例 = 画板1_->devicePixelRatioF();

    原文 = 输入文本(*编辑框_Text_).toStdString();
    if (!qr::UTF8转GB18030(原文)) {
        // Name the character glibc cannot map (a few private-use code points).
        const std::optional<char32_t> 字符 = qr::首个无GB18030形式字符(编辑框_Text_->toPlainText().toStdString());
        报告生成错误(消息图标::错误, 错误标题(),
                     字符 ? 译("文本含有无法转换为GB18030编码的字符：") + QString::fromStdString(qr::码位文本(*字符))
                          : 译("文本无法转换为GB18030编码."));
        return std::nullopt;
    }
    入.文本 = 原文;
    return 入;
}

void 主窗口类::同步生成(const 构图输入& 入) {
    // The symbol options beyond the level are the face's: with any of them the face encodes.
    构图结果 果 = 入.符号.为默认() ? 合成图片(入, 共享记录编码) : 合成图片(入);
    const bool 成功 = !果.异常;
    完成生成(std::move(果));
    // On a high-DPI screen a picture drawn on the surface itself is composed once more
    // at the screen's density for the preview; the canvas, what is saved, stays as asked.
    const qreal 比例 = 画板1_->devicePixelRatioF();
    if (成功 && 比例 > 1.0 && 画板1_->画布大小() == 画板1_->画板大小()) {
        构图输入 高 = 放大(入, 比例);
        构图结果 高清 = 合成图片(高);
        if (!高清.异常) {
            高清.画布.setDevicePixelRatio(比例);
            画板1_->置预览(std::move(高清.画布));
        }
    }
}

void 主窗口类::异步生成(构图输入 入) {
    // A big picture: the surface lets go of the old one (its memory is needed) and shows
    // that work is going on; the window answers meanwhile.
    清除画板();
    画板1_->置徽标(徽标状态::检查中, 译("正在生成…"));
    检查面板_->置状态(译("正在生成…"), 状态色_进行);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    生成观察_.setFuture(QtConcurrent::run(&生成线程池_, [入 = std::move(入)] { return 合成图片(入); }));
}

void 主窗口类::完成生成(构图结果 果) {
    正在生成_ = false;
    if (果.异常) {
        try {
            std::rethrow_exception(果.异常);
        } catch (const std::exception& 异常) {
            // Module faults (the generation entry's qr::模块异常 or the face's typed faults,
            // std::out_of_range, a failed allocation) are reported and the program goes on
            // with every setting as it was.
            // With the symbol options the face's refusal is said in the window's words, with
            // what the chosen version or Micro QR holds.
            const bool 符号选项 = !检查输入_.符号.为默认();
            QString 说明;
            if (符号选项) {
                说明 = 符号错误说明(异常);
            } else if (const std::optional<std::string> 文本 = qr::UTF8转GB18030(生成原文_)) {
                说明 = 长度说明(*文本, 级别字母(组合框_容错_->currentText()).toStdString());
            }
            报告生成错误(消息图标::错误, 错误标题(), 异常提示文本(异常, 说明, 符号选项));
            if (!说明.isEmpty()) {
                检查面板_->置长度说明(说明);
            }
        }
    } else {
        QImage 旧画布 = 画板1_->图像();
        画板1_->置画布(std::move(果.画布), 果.场景.背景);
        if (!果.预览.isNull()) {
            画板1_->置预览(std::move(果.预览));
        }
        if (果.字体) {
            画板1_->置字体(*果.字体);
            画板1_->置文本颜色(果.场景.文本颜色);
        }
        放下旧图片(std::move(旧画布));
        场景_ = std::move(果.场景);
        检查面板_->置LOGO问题(果.LOGO问题);
        已生成_ = true;
        已过时_ = false;
        画板1_->置过时(false);
        检查输入_.标志 = 场景_.LOGO;
        画板1_->置衬底(颜色(检查输入_.样式.placedOn));
        序列部分_ = std::move(果.部分);
        if (序列部分_.empty()) {
            检查面板_->开始(画板1_->图像(), 生成原文_, std::move(果.设置), 检查输入_);
        } else {
            // Each part carries its own bytes of the text.
            std::vector<检查面板类::序列部分> 部分;
            for (const 构图结果& 一个 : 序列部分_) {
                const SequencePart& 位置 = *一个.符号->sequence();
                部分.push_back({一个.画布, 生成原文_.substr(位置.offset, 位置.length), 一个.设置});
            }
            检查面板_->开始序列(std::move(部分));
        }
        if (改变序号_ != 生成序号_) {
            设置已改变();
        }
        记住设置();
    }
    if (生成后关闭_) {
        close();
    }
}

QString 主窗口类::长度说明(std::string_view 文本, const std::string& 级别) const {
    const qr::长度检查 长度 = qr::检查长度(文本, 模块级别(级别), 菜单_ECI_->isChecked());
    if (长度.放得下()) {
        return {};
    }
    QString 说明 = 译("文本太长：需要%1字节，%2级最多容纳%3字节，")
                       .arg(长度.需要字节数)
                       .arg(QString::fromStdString(级别))
                       .arg(长度.容量);
    说明 += 长度.可用级别 ? 译("建议容错级别选%1").arg(QString::fromStdString(长度.可用级别->取名称()))
                          : 译("任何容错级别都放不下，请缩短文字");
    return 说明;
}

void 主窗口类::连接改变通知() {
    const auto 改变 = [this] { 设置已改变(); };
    connect(编辑框_Text_, &QPlainTextEdit::textChanged, this, 改变);
    for (QComboBox* 框 : {组合框_大小_, 组合框_LOGO大小_, 组合框_文字大小_}) {
        connect(框, &QComboBox::editTextChanged, this, 改变);
    }
    connect(组合框_容错_, &QComboBox::currentIndexChanged, this, 改变);
    for (QCheckBox* 框 : {选择框_渐变_, 选择框_LOGO可用_, 选择框_LOGO大小_, 选择框_加粗_}) {
        connect(框, &QCheckBox::toggled, this, 改变);
    }
    for (QLineEdit* 框 : {编辑框_LOGO_, 编辑框_文字_, 编辑框_文字字体_}) {
        connect(框, &QLineEdit::textChanged, this, 改变);
    }
    for (颜色选择器类* 选择器 : {颜色选择器_前景色_, 颜色选择器_背景色_, 颜色选择器_文本颜色_}) {
        选择器->置改变函数(改变);
    }
    connect(菜单_ECI_, &QAction::toggled, this, 改变);
    connect(菜单_四模块边距_, &QAction::toggled, this, 改变);
    符号选项_->置改变函数(改变);

    预览计时器_ = new QTimer(this);
    预览计时器_->setSingleShot(true);
    // Short enough that the picture follows within 100 ms of the last keystroke.
    预览计时器_->setInterval(30);
    connect(预览计时器_, &QTimer::timeout, this, [this] {
        if (正在生成_) {
            预览计时器_->start();  // the change came during a generation: once more after it
            return;
        }
        if (编辑框_Text_->toPlainText().isEmpty()) {
            return;
        }
        静默生成_ = true;
        生成();
        静默生成_ = false;
    });
    connect(菜单_实时预览_, &QAction::toggled, this, [this](bool 开) {
        if (开) {
            预览计时器_->start();
        }
    });
}

void 主窗口类::设置已改变() {
    // The presets show the look's entry, or "自定义" once a control has left it.
    样式面板_->预设框().跟随样式();
    // The sizes that paint follow the text, the level, ECI and the border.
    检查大小框();
    ++改变序号_;
    if (菜单_实时预览_->isChecked()) {
        预览计时器_->start();
    }
    if (!已生成_ || 已过时_) {
        return;
    }
    已过时_ = true;
    const QString 说明 = 译("图片与当前的文字或设置不符，请重新生成.");
    画板1_->置过时(true, 说明);
    检查面板_->置状态(说明, 状态色_进行);
}

void 主窗口类::报告生成错误(消息图标 图标, const QString& 标题, const QString& 文本) {
    if (静默生成_) {
        // A live preview does not interrupt typing with a box: the status line says it.
        QString 一行 = 文本;
        一行.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        检查面板_->置状态(一行, 状态色_无法识别);
        return;
    }
    // The fault boxes have no owner; the size warning belongs to the window.
    交互_->提示(图标 == 消息图标::错误 ? nullptr : this, 图标, 标题, 文本);
}

void 主窗口类::替换文本(const QString& 文本) {
    QTextCursor 光标(编辑框_Text_->document());
    光标.beginEditBlock();
    光标.select(QTextCursor::Document);
    光标.insertText(文本);
    光标.endEditBlock();
}

void 主窗口类::清除画板() {
    已过时_ = false;
    画板1_->置过时(false);
    QImage 旧画布 = 画板1_->图像();
    画板1_->清除();
    放下旧图片(std::move(旧画布));
    场景_ = 矢量场景();
    序列部分_.clear();
    场景_.画布 = 画板1_->画布大小();
    场景_.背景 = 画板1_->背景颜色();
    已生成_ = false;
    检查面板_->清除();
}

void 主窗口类::放下旧图片(QImage 画布) {
    // Small ones (the surface's own 300 x 300 canvas) go here and now.
    if (画布.sizeInBytes() < (qsizetype{64} << 20)) {
        return;
    }
    // Queued before any next picture on the same one thread, so the two are never held at once.
    生成线程池_.start([画布 = std::move(画布)]() mutable { 分段释放(std::move(画布)); });
}

void 主窗口类::修复() {
    const std::optional<check::检查结果>& 结果 = 检查面板_->结果();
    if (!结果 || !结果->建议) {
        return;
    }
    const check::改动 改 = 结果->建议->改;
    if (改.级别) {
        组合框_容错_->setCurrentIndex(static_cast<int>(*改.级别));
    }
    if (改.图片边长) {
        组合框_大小_->setEditText(QString::number(*改.图片边长));
    }
    if (改.标志边长) {
        选择框_LOGO大小_->setChecked(true);
        组合框_LOGO大小_->setEditText(QString::number(*改.标志边长));
    }
    if (改.去掉标志) {
        选择框_LOGO可用_->setChecked(false);
    }
    if (改.交换颜色) {
        const QColor 前景 = 颜色选择器_前景色_->颜色();
        颜色选择器_前景色_->置颜色(颜色选择器_背景色_->颜色());
        颜色选择器_背景色_->置颜色(前景);
    }
    if (改.去掉渐变) {
        选择框_渐变_->setChecked(false);
    }
    if (改.移开文字) {
        构图输入 位置;
        位置.大小 = 读图片大小(组合框_大小_->currentText());
        位置.位置 = 文字位置_;
        位置.画板大小 = 画板1_->画板大小();
        文字位置_ = 应用改动(位置, 改).位置;
    }
    if (改.加ECI) {
        菜单_ECI_->setChecked(true);
    }
    if (改.挖空) {
        lumetta::Style 样式 = 样式面板_->样式();
        样式.logo.knockout = true;
        样式面板_->置样式(样式);
        样式面板_->预设框().跟随样式();
    }
    生成();
}

bool 主窗口类::确认可保存() {
    // Decide on the verdict of the picture about to be written, waiting for it if the check
    // still runs.
    检查面板_->等待结果();
    const std::optional<check::检查结果>& 结果 = 检查面板_->结果();
    if (!结果 || 结果->判定 != check::结论::无法识别) {
        return true;
    }
    return 交互_->询问(this, QString(), 检查摘要(*结果) + 译("\r\n仍要保存吗?"), true);
}

void 主窗口类::打开文字位置对话框() {
    if (编辑框_文字_->text().isEmpty()) {
        交互_->提示(this, 消息图标::警告, QString(), 译("请先设置文本."));
        return;
    }
    // One caption dialog at a time: a second press brings the open one forward.
    if (文字位置对话框_) {
        文字位置对话框_->raise();
        文字位置对话框_->activateWindow();
        return;
    }
    文字位置对话框类::环境 环境值{
        文字位置_,
        画板1_->画板大小(),
        [this] { return 画板1_->文本大小(编辑框_文字_->text()); },
        [this](文字位置 新位置) {
            if (新位置 != 文字位置_) {
                文字位置_ = 新位置;
                设置已改变();
            }
        },
    };
    文字位置对话框_ = new 文字位置对话框类(std::move(环境值), this);
    文字位置对话框_->show();
}

void 主窗口类::浏览文件夹() {
    if (选择框_自定义文件名_->isChecked()) {
        return;
    }
    if (const std::optional<QString> 文件夹 = 交互_->选择文件夹(this, 译("预览文件"))) {
        编辑框_保存到_->setText(补分隔符(*文件夹));
    }
}

bool 主窗口类::重新生成过时图片() {
    等待生成();
    if (!已过时_) {
        return true;
    }
    // Made again from what the window shows; a picture that cannot be made is reported by
    // the generate command (an empty text, a size out of range) and nothing is handed out.
    生成();
    等待生成();
    return !已过时_ && 已生成_;
}

void 主窗口类::另存为() {
    if (编辑框_保存到_->text().isEmpty()) {
        交互_->提示(this, 消息图标::警告, QString(), 译("未选择保存位置."));
        return;
    }
    if (!重新生成过时图片()) {
        return;
    }
    if (!确认可保存()) {
        return;
    }
    const QString 后缀 = 组合框_文件后缀_->currentText();
    if (!选择框_自定义文件名_->isChecked()) {
        写出并报告(自动文件名(编辑框_保存到_->text(), 时钟_(), 后缀), 后缀);
        return;
    }
    // The dialog opens in the save folder.
    const std::optional<QString> 所选 =
        交互_->选择保存文件(this, 译("浏览文件"), 对话框筛选器(译("图片文件")), 编辑框_保存到_->text());
    if (!所选) {
        return;
    }
    // A typed name that ends in a picture extension names the format itself.
    const QString 名称后缀 = 图片后缀(*所选);
    const QString 文件名 = 名称后缀.isEmpty() ? 对话框文件名(*所选, 后缀) : *所选;
    if (QFileInfo::exists(文件名) &&
        !交互_->询问(this, QString(), 译("%1 已存在。\r\n要替换它吗?").arg(QDir::toNativeSeparators(文件名)), true)) {
        return;
    }
    写出并报告(文件名, 名称后缀.isEmpty() ? 后缀 : 名称后缀);
}

void 主窗口类::写出并报告(const QString& 文件名, const QString& 后缀) {
    const int 每英寸点数 = 后缀格式(后缀) == 图片格式{picture::Format::Bmp} && !分辨率已选_ ? 0 : 保存分辨率();
    if (!序列部分_.empty()) {
        写出序列并报告(文件名, 后缀, 每英寸点数);
        return;
    }
    const picture::Result 结果 = 写出图片(文件名, 画板1_->图像(), 场景_, 后缀, 每英寸点数);
    if (结果) {
        // A format without transparency shows the background colour where the picture is clear.
        const std::optional<picture::Format> 表中 = 后缀格式(后缀).表中;
        const bool 失去透明 = 表中 && !picture::formatRow(*表中).transparency && 有透明(画板1_->图像());
        交互_->提示(
            this, 消息图标::信息, QString(),
            译("文件写出成功，位置：") + 文件名 +
                (失去透明 ? QStringLiteral("\r\n") + 译("JPG和BMP不能保存透明背景，已用背景色填充.") : QString()));
    } else {
        // The specified line, then where and why, as the system says it.
        交互_->提示(this, 消息图标::警告, QString(),
                    译("文件写出失败.") + QStringLiteral("\r\n") + QDir::toNativeSeparators(文件名) +
                        QStringLiteral("\r\n") + QString::fromStdString(结果.error));
    }
}

void 主窗口类::写出序列并报告(const QString& 文件名, const QString& 后缀, int 每英寸点数) {
    const int 总数 = static_cast<int>(序列部分_.size());
    QStringList 已写;
    for (int i = 0; i < 总数; ++i) {
        const 构图结果& 一个 = 序列部分_[static_cast<std::size_t>(i)];
        const QString 名 = 序列文件名(文件名, i, 总数);
        const picture::Result 结果 = 写出图片(名, 一个.画布, 一个.场景, 后缀, 每英寸点数);
        if (!结果) {
            交互_->提示(this, 消息图标::警告, QString(),
                        译("文件写出失败.") + QStringLiteral("\r\n") + QDir::toNativeSeparators(名) +
                            QStringLiteral("\r\n") + QString::fromStdString(结果.error));
            return;
        }
        已写 << 名;
    }
    交互_->提示(this, 消息图标::信息, QString(), 译("文件写出成功，位置：") + 已写.join(QStringLiteral("\r\n")));
}

void 主窗口类::切换置顶(bool 置顶) {
    const bool 可见 = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, 置顶);
    // Changing the window flags hides a shown window.
    if (可见) {
        show();
    }
}

void 主窗口类::确认退出() {
    if (交互_->询问(nullptr, QString(), 译("确定要退出程序吗?"), false)) {
        QCoreApplication::quit();
    }
}

void 主窗口类::居中() {
    if (isMinimized() || isMaximized()) {
        showNormal();
    }
    const QScreen* 屏幕 = screen();
    if (屏幕 == nullptr) {
        return;
    }
    const QPoint 位置 = 窗口居中位置(屏幕->geometry(), frameGeometry().size());
    if (pos() != 位置) {
        move(位置);
    }
}

void 主窗口类::changeEvent(QEvent* 事件) {
    QMainWindow::changeEvent(事件);
    if (事件->type() == QEvent::ActivationChange && isActiveWindow() && !已居中_) {
        已居中_ = true;
        居中();
    }
}

bool 主窗口类::eventFilter(QObject* 对象, QEvent* 事件) {
    if (对象 == 编辑框_Text_->viewport() && 处理拖放(事件)) {
        return true;
    }
    if (拖入文字为复制(对象, 事件)) {
        return true;
    }
    return QMainWindow::eventFilter(对象, 事件);
}

void 主窗口类::closeEvent(QCloseEvent* 事件) {
    // A close requested while the encoder processes events waits for the generation to end.
    if (正在生成_) {
        生成后关闭_ = true;
        事件->ignore();
        return;
    }
    记住设置();
    QMainWindow::closeEvent(事件);
}

void 主窗口类::打印() {
    if (!重新生成过时图片()) {
        return;
    }
    if (!已生成_) {
        交互_->提示(this, 消息图标::警告, QString(), 译("请先生成二维码."));
        return;
    }
    static double 上次边长 = 30.0;
    const std::optional<double> 所选边长 =
        交互_->输入数值(this, 译("打印"), 译("二维码边长（毫米）："), 上次边长, 5.0, 2000.0, 1);
    if (!所选边长) {
        return;
    }
    const double 边长 = 上次边长 = *所选边长;
    // The module width on paper, from the code as painted.
    const 矢量场景& 场景 = 场景_;
    const double 模块毫米 = 场景.代码区域.width() > 0 ? 边长 * 场景.模块像素 / 场景.代码区域.width() : 0.0;
    if (模块毫米 < 0.25 &&
        !交互_->询问(
            this, QString(),
            译("打印后每个模块只有%1毫米宽，不到0.25毫米，很多扫描器读不出.\r\n仍要打印吗?").arg(模块毫米, 0, 'f', 2),
            true)) {
        return;
    }
    QPrinter 打印机(QPrinter::HighResolution);
    if (!序列部分_.empty()) {
        std::vector<矢量场景> 场景表;
        for (const 构图结果& 一个 : 序列部分_) 场景表.push_back(一个.场景);
        const bool 每页一个 = 符号选项_->每页一个();
        交互_->打印预览(this, 打印机, [&](QPrinter& 目标) { 打印序列(目标, 场景表, 边长, 每页一个); });
        return;
    }
    交互_->打印预览(this, 打印机, [&](QPrinter& 目标) { 打印场景(目标, 场景_, 边长); });
}

void 主窗口类::复制图片() {
    if (!重新生成过时图片()) {
        return;
    }
    if (!已生成_) {
        交互_->提示(this, 消息图标::警告, QString(), 译("请先生成二维码."));
        return;
    }
    const QImage& 图像 = 画板1_->图像();
    QByteArray PNG;
    QBuffer 缓冲(&PNG);
    缓冲.open(QIODevice::WriteOnly);
    图像.save(&缓冲, "PNG");
    auto* 数据 = new QMimeData;
    数据->setImageData(图像);
    数据->setData(QStringLiteral("image/png"), PNG);
    QGuiApplication::clipboard()->setMimeData(数据);
}

namespace {

// The local files a drag carries; empty when it carries anything else.
QStringList 拖动的文件(const QMimeData* 数据) {
    QStringList 文件;
    if (数据 == nullptr || !数据->hasUrls()) {
        return 文件;
    }
    for (const QUrl& 地址 : 数据->urls()) {
        if (!地址.isLocalFile()) {
            return {};
        }
        文件.append(地址.toLocalFile());
    }
    return 文件;
}

}  // namespace

bool 主窗口类::处理拖放(QEvent* 事件) {
    switch (事件->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* 拖动 = static_cast<QDragMoveEvent*>(事件);
            if (拖动的文件(拖动->mimeData()).isEmpty()) {
                return false;
            }
            // The file stays where it is: always a copy, whatever the source proposes.
            拖动->setDropAction(Qt::CopyAction);
            拖动->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* 放下 = static_cast<QDropEvent*>(事件);
            const QStringList 文件 = 拖动的文件(放下->mimeData());
            if (文件.isEmpty()) {
                return false;
            }
            放下->setDropAction(Qt::CopyAction);
            放下->accept();
            if (文件.size() > 1) {
                交互_->提示(this, 消息图标::警告, QString(), 译("一次只能拖入一个文件."));
            } else {
                使用拖放文件(文件.front());
            }
            return true;
        }
        default: return false;
    }
}

bool 主窗口类::拖入文字为复制(QObject* 对象, QEvent* 事件) {
    const QEvent::Type 类型 = 事件->type();
    if (转发拖放_ || (类型 != QEvent::DragEnter && 类型 != QEvent::DragMove && 类型 != QEvent::Drop)) {
        return false;
    }
    auto* 目标 = qobject_cast<QWidget*>(对象);
    QWidget* 框 =
        目标 == 编辑框_Text_->viewport() ? static_cast<QWidget*>(编辑框_Text_) : qobject_cast<QLineEdit*>(对象);
    if (框 == nullptr) {
        return false;
    }
    auto* 拖动 = static_cast<QDropEvent*>(事件);
    // A drag out of the same box is an edit within it and moves as usual.
    const auto* 来源 = qobject_cast<const QWidget*>(拖动->source());
    if (来源 != nullptr && (来源 == 框 || 框->isAncestorOf(来源))) {
        return false;
    }
    // Another program would delete what it moved out: it is copied, and refused when the
    // other program offers no copy.
    if (!拖动->possibleActions().testFlag(Qt::CopyAction)) {
        拖动->ignore();
        return true;
    }
    // The box gets the same drag offering a copy only, and the answer goes back as a copy.
    const QPoint 点 = 拖动->position().toPoint();
    std::unique_ptr<QDropEvent> 副本;
    if (类型 == QEvent::DragEnter) {
        副本 =
            std::make_unique<QDragEnterEvent>(点, Qt::CopyAction, 拖动->mimeData(), 拖动->buttons(), 拖动->modifiers());
    } else if (类型 == QEvent::DragMove) {
        副本 =
            std::make_unique<QDragMoveEvent>(点, Qt::CopyAction, 拖动->mimeData(), 拖动->buttons(), 拖动->modifiers());
    } else {
        副本 = std::make_unique<QDropEvent>(拖动->position(), Qt::CopyAction, 拖动->mimeData(), 拖动->buttons(),
                                            拖动->modifiers());
    }
    转发拖放_ = true;
    QCoreApplication::sendEvent(目标, 副本.get());
    转发拖放_ = false;
    拖动->setDropAction(Qt::CopyAction);
    拖动->setAccepted(副本->isAccepted());
    return true;
}

void 主窗口类::dragEnterEvent(QDragEnterEvent* 事件) {
    if (!处理拖放(事件)) {
        QMainWindow::dragEnterEvent(事件);
    }
}

void 主窗口类::dropEvent(QDropEvent* 事件) {
    if (!处理拖放(事件)) {
        QMainWindow::dropEvent(事件);
    }
}

void 主窗口类::使用拖放文件(const QString& 路径) {
    const 拖放文件 文件 = 判断拖放文件(路径);
    switch (文件.类型) {
        case 拖放文件::种类::图片:
            编辑框_LOGO_->setText(路径);
            选择框_LOGO可用_->setChecked(true);
            break;
        case 拖放文件::种类::文本: 替换文本(文件.文本); break;
        case 拖放文件::种类::拒绝: 交互_->提示(this, 消息图标::警告, QString(), 文件.文本); break;
    }
}

void 主窗口类::建立设置绑定() {
    using 设 = 保存的设置;
    设置绑定_ = {
        绑定序号(&设::容错索引, *组合框_容错_),
        绑定(&设::大小, *组合框_大小_),
        绑定(&设::前景色, *颜色选择器_前景色_),
        绑定(&设::背景色, *颜色选择器_背景色_),
        绑定(&设::渐变, *选择框_渐变_),
        {[this](设& 设置) { 设置.样式 = 样式面板_->样式(); },
         [this](const 设& 设置) {
             样式面板_->置样式(设置.样式);
             样式面板_->置竖直渐变(设置.渐变);
         }},
        {[this](设& 设置) { 设置.用户样式 = 用户样式文本(样式面板_->预设框().用户样式表()); },
         [this](const 设& 设置) { 样式面板_->预设框().置用户样式表(读用户样式(设置.用户样式)); }},
        绑定(&设::LOGO路径, *编辑框_LOGO_),
        绑定(&设::LOGO可用, *选择框_LOGO可用_),
        绑定(&设::LOGO大小选中, *选择框_LOGO大小_),
        绑定(&设::LOGO大小, *组合框_LOGO大小_),
        绑定(&设::文字, *编辑框_文字_),
        绑定(&设::文字字体, *编辑框_文字字体_),
        绑定(&设::文字大小, *组合框_文字大小_),
        绑定(&设::加粗, *选择框_加粗_),
        绑定(&设::文本颜色, *颜色选择器_文本颜色_),
        // The caption's place, which the caption dialog sets.
        {[this](设& 设置) {
             设置.文字左边距离 = 文字位置_.左边距离;
             设置.文字顶边距离 = 文字位置_.顶边距离;
         },
         [this](const 设& 设置) {
             文字位置_ = {设置.文字左边距离, 设置.文字顶边距离};
         }},
        绑定(&设::保存到, *编辑框_保存到_),
        绑定所选文本(&设::文件格式, *组合框_文件后缀_),
        绑定(&设::自定义文件名, *选择框_自定义文件名_),
        {[this](设& 设置) { 设置.展开 = 按钮_展开_->text() != QStringLiteral("→"); },
         [this](const 设& 设置) {
             if (设置.展开 != (按钮_展开_->text() != QStringLiteral("→"))) {
                 展开或收起();
             }
         }},
        {[this](设& 设置) { 设置.置顶 = 菜单_窗口置顶_->isChecked(); },
         [this](const 设& 设置) {
             if (设置.置顶 != 菜单_窗口置顶_->isChecked()) {
                 菜单_窗口置顶_->setChecked(设置.置顶);
                 切换置顶(设置.置顶);
             }
         }},
        绑定(&设::ECI, *菜单_ECI_),
        绑定(&设::实时预览, *菜单_实时预览_),
        绑定(&设::四模块边距, *菜单_四模块边距_),
        {[this](设& 设置) { 设置.保存分辨率 = 保存分辨率(); },
         [this](const 设& 设置) {
             for (QAction* 项 : 菜单_保存分辨率_->actions()) {
                 项->setChecked(项->data().toInt() == 设置.保存分辨率);
             }
         }},
        {[this](设& 设置) { 设置.分辨率已选 = 分辨率已选_; },
         [this](const 设& 设置) { 分辨率已选_ = 设置.分辨率已选; }},
    };
    for (设置绑定& 项 : 符号选项_->绑定表()) 设置绑定_.push_back(std::move(项));
}

保存的设置 主窗口类::当前设置() const {
    保存的设置 设置;
    for (const 设置绑定& 项 : 设置绑定_) {
        项.取(设置);
    }
    return 设置;
}

void 主窗口类::应用设置(const 保存的设置& 设置) {
    for (const 设置绑定& 项 : 设置绑定_) {
        项.置(设置);
    }
    // The presets show the remembered look's entry.
    样式面板_->预设框().跟随样式();
}

void 主窗口类::记住设置() {
    QSettings 存储(设置组织名, 设置程序名);
    写入设置(存储, 当前设置());
}

}  // namespace lumetta::app
