#include "app/main_window.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

#include "app/banner.h"
#include "app/bmp_image.h"
#include "app/canvas.h"
#include "app/caption_dialog.h"
#include "app/color_picker.h"
#include "app/file_drop.h"
#include "app/file_naming.h"
#include "app/image_saving.h"
#include "app/layout_math.h"
#include "app/placing.h"
#include "app/settings_reading.h"
#include "app/system_info.h"
#include "app/template_menu.h"
#include "app/translation.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/encoder/capacity.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

namespace lumetta::app {
namespace {

// Outer sizes of the main window, collapsed and expanded.
constexpr QSize 收起大小(575, 386);
constexpr QSize 展开大小(810, 386);

QString 译(const char* 源) { return QCoreApplication::translate("MainWindow", 源); }

QString 错误标题() { return 译("程序运行异常提示"); }
QString 使用方法文本() {
    return 译(
        "LOGO类：\r\nLOGO可加可不加，加的话输入文件路径即可."
        "\r\nLOGO大小：\r\n看你需要，需要就设置，不需要的话不管他即可."
        "\r\n"
        "文字类：\r\n文字可加可不加，位置需要单独设置，另外如果加了文字，二维码需要重新生成.");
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

// A logo file as a picture; a null image for a missing file or one that is no picture.
QImage 读取LOGO(const QString& 路径) {
    if (路径.isEmpty() || !QFileInfo(路径).isFile()) {
        return {};
    }
    QImageReader 读取器(路径);
    读取器.setDecideFormatFromContent(true);
    return 读取器.read();
}

// The text as typed. QPlainTextEdit::toPlainText turns no-break spaces into spaces and line
// separators into line feeds, which would change what the symbol holds; here only the
// breaks between paragraphs become "\n".
QString 输入文本(const QPlainTextEdit& 编辑框) {
    QString 文本 = 编辑框.document()->toRawText();
    文本.replace(QChar::ParagraphSeparator, u'\n');
    return 文本;
}

check::容错级别 检查级别(const std::string& 字母) {
    return 字母 == "M"   ? check::容错级别::M
           : 字母 == "Q" ? check::容错级别::Q
           : 字母 == "H" ? check::容错级别::H
                         : check::容错级别::L;
}

const qr::容错级别类& 模块级别(const std::string& 字母) {
    const qr::容错级别容器& 级别 = qr::模块().容错级别;
    return 字母 == "M" ? 级别.M : 字母 == "Q" ? 级别.Q : 字母 == "H" ? 级别.H : 级别.L;
}

check::矩形 转矩形(const QRect& 区) { return {区.x(), 区.y(), 区.width(), 区.height()}; }

const QColor 状态色_进行(0x60, 0x60, 0x60);
const QColor 状态色_良好(0x1e, 0x7d, 0x2a);
const QColor 状态色_脆弱(0x9a, 0x5b, 0x00);
const QColor 状态色_无法识别(0xc6, 0x28, 0x28);

// Clears the flag when the generation ends, however it ends.
class 生成标志 {
public:
    explicit 生成标志(bool& 标志) : 标志_(标志) { 标志_ = true; }
    ~生成标志() { 标志_ = false; }
    生成标志(const 生成标志&) = delete;
    生成标志& operator=(const 生成标志&) = delete;

private:
    bool& 标志_;
};

}  // namespace

主窗口类::主窗口类(std::shared_ptr<交互接口> 交互, QWidget* 父)
    : QMainWindow(父), 交互_(std::move(交互)), 时钟_([] { return QDateTime::currentDateTime(); }) {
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

    // The check's one-line status sits in the free part of the menu bar, right of the menus,
    // so that no control of the window moves.
    标签_检查状态_ = new QLabel(menuBar());
    标签_检查状态_->setObjectName(QStringLiteral("标签_检查状态"));
    标签_检查状态_->setAttribute(Qt::WA_TranslucentBackground);
    按钮_修复_ = new QPushButton(译("修复"), menuBar());
    按钮_修复_->setObjectName(QStringLiteral("按钮_修复"));
    按钮_修复_->hide();
    connect(按钮_修复_, &QPushButton::clicked, this, &主窗口类::修复);
    menuBar()->installEventFilter(this);
    检查线程池_.setMaxThreadCount(1);
    connect(&检查观察_, &QFutureWatcherBase::finished, this, [this] {
        if (观察序号_ == 检查序号_) {
            显示检查结果(检查观察_.result());
        }
    });

    const auto 选择颜色 = [this](QWidget* 所有者, const QColor& 初始) { return 交互_->选择颜色(所有者, 初始); };
    颜色选择器_前景色_->置选择函数(选择颜色);
    颜色选择器_背景色_->置选择函数(选择颜色);
    颜色选择器_文本颜色_->置选择函数(选择颜色);

    // Created collapsed: only the left and middle parts show.
    move(50, 50);
    // The menu bar takes its share of the height, as it does inside a framed window.
    resize(去掉窗框(收起大小));
    画板1_->置字体(10, 画板1_->字体().family(), false);
    场景_.背景 = 画板1_->背景颜色();
    场景_.画布 = 画板1_->画布大小();

    // The settings of the last run; without a settings file everything stays as above.
    应用设置(读取设置(QSettings(设置组织名, 设置程序名)));

    // The encoder hands control back while it works, so the window stays responsive.
    qr::置待处理事件回调([] { QCoreApplication::processEvents(); });
}

主窗口类::~主窗口类() {
    qr::置待处理事件回调({});
    // Only a check already running is waited for, when the pool goes.
    检查线程池_.clear();
}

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

void 主窗口类::建立菜单() {
    auto 加项 = [this](QMenu* 菜单, const char16_t* 名称, const QString& 文本) {
        QAction* 项 = 菜单->addAction(文本);
        项->setObjectName(QString::fromUtf16(名称));
        return 项;
    };

    QMenu* 其他 = menuBar()->addMenu(译("其他"));
    其他->setObjectName(QStringLiteral("菜单_其他"));
    connect(加项(其他, u"菜单_帮助", 译("帮助")), &QAction::triggered, this,
            [this] { 交互_->提示(nullptr, 消息图标::信息, QString(), 译("一个可以生成二维码的小工具.")); });
    connect(加项(其他, u"菜单_使用方法", 译("使用方法")), &QAction::triggered, this,
            [this] { 交互_->提示(nullptr, 消息图标::信息, 译("使用帮助"), 使用方法文本()); });
    其他->addSeparator();
    connect(加项(其他, u"菜单_关于", 译("关于")), &QAction::triggered, this,
            [this] { 交互_->提示(this, 消息图标::信息, QString(), 关于文本(系统名称(), 处理器品牌())); });
    connect(加项(其他, u"菜单_Exit", QStringLiteral("Exit")), &QAction::triggered, this, &主窗口类::确认退出);

    QMenu* 设置 = menuBar()->addMenu(译("设置"));
    设置->setObjectName(QStringLiteral("菜单_设置"));
    QAction* 置顶 = 加项(设置, u"菜单_窗口置顶", 译("窗口置顶"));
    置顶->setCheckable(true);
    菜单_窗口置顶_ = 置顶;
    connect(置顶, &QAction::triggered, this, &主窗口类::切换置顶);
    connect(加项(设置, u"菜单_恢复窗口位置", 译("恢复窗口位置")), &QAction::triggered, this, &主窗口类::居中);
    // Off by default: without it every symbol is exactly what it has always been.
    菜单_ECI_ = 加项(设置, u"菜单_ECI", 译("添加UTF-8标识(ECI)"));
    菜单_ECI_->setCheckable(true);

    建立模板菜单(*menuBar(), *this, 交互_, [this](const QString& 文本) { 编辑框_Text_->setPlainText(文本); });
}

void 主窗口类::展开或收起() {
    if (按钮_展开_->text() == QStringLiteral("→")) {
        resize(去掉窗框(展开大小).width(), height());
        透明标签_提示_->setText(译("点击右边的按钮关闭"));
        按钮_展开_->setText(QStringLiteral("←"));
    } else {
        resize(去掉窗框(收起大小).width(), height());
        透明标签_提示_->setText(译("点击右边的按钮展开"));
        按钮_展开_->setText(QStringLiteral("→"));
    }
}

void 主窗口类::调整大小(double 增量) { 组合框_大小_->setEditText(调整大小文本(组合框_大小_->currentText(), 增量)); }

void 主窗口类::选择LOGO() {
    const std::optional<QString> 文件 = 交互_->选择打开文件(
        this, 译("浏览文件"), 对话框筛选器(译("图片文件（*.jpg）|*.jpg|（*.png）|*.png|（*.ICO）|*.ICO")));
    if (文件) {
        编辑框_LOGO_->setText(*文件);
    }
}

void 主窗口类::生成() {
    // Pending events are processed while the encoder runs; a second click then must not
    // start a second generation on the module's shared record.
    if (正在生成_) {
        return;
    }
    if (编辑框_Text_->toPlainText().isEmpty()) {
        交互_->提示(this, 消息图标::警告, QString(), 译("内容不能为空."));
        return;
    }
    {
        生成标志 标志(正在生成_);
        执行生成();
    }
    if (生成后关闭_) {
        close();
    }
}

void 主窗口类::执行生成() {
    // Every setting is read before the encoder runs, so changes made while it works wait
    // for the next generation.
    const int 大小 = 读图片大小(组合框_大小_->currentText());
    if (大小 > qr::最大图片边长) {
        交互_->提示(this, 消息图标::警告, QString(), 译("图片大小不能超过%1像素.").arg(qr::最大图片边长));
        return;
    }
    const int 前景色 = 颜色选择器_前景色_->颜色值();
    const int 背景色 = 颜色选择器_背景色_->颜色值();
    const std::string 级别 = 级别字母(组合框_容错_->currentText()).toStdString();
    const bool 渐变 = 选择框_渐变_->isChecked();
    const QString LOGO路径 = 选择框_LOGO可用_->isChecked() ? 编辑框_LOGO_->text() : QString();
    const int LOGO边长 = 读LOGO边长(选择框_LOGO大小_->isChecked(), 组合框_LOGO大小_->currentText());
    const QString 文字 = 编辑框_文字_->text();
    const int 文字大小 = 读文字大小(组合框_文字大小_->currentText());
    const QString 字体名 = 读字体名(编辑框_文字字体_->text());
    const bool 加粗 = 选择框_加粗_->isChecked();
    const QColor 文本颜色 = 颜色选择器_文本颜色_->颜色();

    const int 红 = 前景色 & 0xFF, 绿 = (前景色 >> 8) & 0xFF, 蓝 = (前景色 >> 16) & 0xFF;
    const std::string 原文 = 输入文本(*编辑框_Text_).toStdString();
    QImage 图片;
    int 版本 = 0;
    std::optional<std::string> 文本;
    try {
        文本 = qr::UTF8转GB18030(原文);
        if (!文本) {
            // Name the character glibc cannot map (a few private-use code points).
            const std::string 原文 = 编辑框_Text_->toPlainText().toStdString();
            const std::optional<char32_t> 字符 = qr::首个无GB18030形式字符(原文);
            交互_->提示(nullptr, 消息图标::错误, 错误标题(),
                        字符 ? 译("文本含有无法转换为GB18030编码的字符：") + QString::fromStdString(qr::码位文本(*字符))
                             : 译("文本无法转换为GB18030编码."));
            return;
        }
        const std::vector<std::uint8_t> 位图 =
            qr::生成二维码图片(*文本, 级别, 大小, 大小, 渐变, 红, 绿, 蓝, 背景色, 菜单_ECI_->isChecked());
        版本 = qr::模块().共享二维码.取版本号();
        图片 = 位图转图像(位图);
    } catch (const std::exception& 异常) {
        // Module faults (qr::模块异常, std::out_of_range, a failed allocation) are reported
        // and the program goes on with every setting as it was.
        交互_->提示(nullptr, 消息图标::错误, 错误标题(), QString::fromUtf8(异常.what()));
        if (文本) {
            显示长度提示(*文本, 级别);
        }
        return;
    }

    // A picture larger than the surface is composed at its own size and shown scaled down.
    const 构图 布局 = 计算构图(画板1_->画板大小(), 大小, LOGO边长, 文字位置_);
    画板1_->清除();
    画板1_->置背景颜色(颜色(背景色));
    if (布局.画布 != 画板1_->画板大小()) {
        画板1_->置画布大小(布局.画布);
    }
    画板1_->画图片(布局.符号位置, 图片);

    // The same picture in vector form: the dark cells of the symbol picture and its colours.
    矢量场景 场景;
    场景.画布 = 画板1_->画布大小();
    场景.背景 = 颜色(背景色);
    场景.符号位置 = 布局.符号位置;
    场景.符号宽 = 图片.width();
    场景.符号高 = 图片.height();
    场景.深色格.resize(static_cast<std::size_t>(图片.width()) * 图片.height());
    const QRgb 背景像素 = 颜色(背景色).rgb();
    for (int y = 0; y < 图片.height(); ++y) {
        const auto* 像素 = reinterpret_cast<const QRgb*>(图片.constScanLine(y));
        for (int x = 0; x < 图片.width(); ++x) {
            场景.深色格[static_cast<std::size_t>(y) * 图片.width() + x] = (像素[x] | 0xFF000000u) != 背景像素 ? 1 : 0;
        }
    }
    场景.深色 = 颜色(qr::深色行颜色(渐变, 红, 绿, 蓝, 1, 图片.height()));
    if (渐变 && 颜色(qr::深色行颜色(渐变, 红, 绿, 蓝, 图片.height(), 图片.height())) != 场景.深色) {
        // Row r (1 at the top) is painted in the colour of its middle; enough stops to
        // follow the clamped ends of the ramp.
        const int 高 = 图片.height();
        const int 步长 = std::max(1, 高 / 64);
        for (int 行 = 1; 行 <= 高; 行 = 行 < 高 ? std::min(高, 行 + 步长) : 高 + 1) {
            场景.渐变.append({(行 - 0.5) / 高, 颜色(qr::深色行颜色(渐变, 红, 绿, 蓝, 行, 高))});
        }
    }

    // What the check is told: the symbol's place and module size by the painter's own rule,
    // the dark colours of its first and last rows, and what covers it.
    check::生成设置 设置;
    设置.版本 = 版本;
    设置.级别 = 检查级别(级别);
    设置.带ECI = 菜单_ECI_->isChecked();
    const int 边 = 17 + 4 * 版本;
    const qr::符号布局 符号 = qr::计算符号布局(边, 边, 图片.width(), 图片.height());
    设置.模块像素 = 符号.模块像素;
    设置.符号 = {布局.符号位置.x() + 符号.左, 布局.符号位置.y() + 符号.上, 边 * 符号.模块像素, 边 * 符号.模块像素};
    for (const int 行 : {std::min(符号.上 + 1, 图片.height()), std::min(符号.上 + 边 * 符号.模块像素, 图片.height())}) {
        const check::颜色 色 = check::颜色字转颜色(qr::深色行颜色(渐变, 红, 绿, 蓝, 行, 图片.height()));
        if (std::find(设置.深色.begin(), 设置.深色.end(), 色) == 设置.深色.end()) {
            设置.深色.push_back(色);
        }
    }
    设置.背景 = check::颜色字转颜色(背景色);

    if (const QImage 标志 = 读取LOGO(LOGO路径); !标志.isNull() && LOGO边长 > 0) {
        画板1_->画图片(布局.LOGO区域, 标志);
        场景.LOGO = 标志;
        场景.LOGO区域 = 布局.LOGO区域;
        设置.标志 = 转矩形(布局.LOGO区域);
    }

    if (!文字.isEmpty()) {
        画板1_->置字体(文字大小, 字体名, 加粗);
        画板1_->置文本颜色(文本颜色);
        const QRect 所占 = 画板1_->写文本(布局.文字位置, 文字, 布局.比例) & QRect(QPoint(0, 0), 画板1_->画布大小());
        场景.文字 = 文字;
        场景.字体 = 画板1_->字体();
        if (布局.比例 != 1.0) {
            场景.字体.setPointSizeF(场景.字体.pointSizeF() * 布局.比例);
        }
        场景.文本颜色 = 文本颜色;
        场景.文字位置 = 布局.文字位置;
        if (!所占.isEmpty()) {
            设置.文字 = 转矩形(所占);
        }
    }
    场景_ = std::move(场景);
    已生成_ = true;
    // What the picture was composed from, for the check to compose it again with a change.
    构图输入 输入;
    输入.文本 = *文本;
    输入.级别 = static_cast<int>(设置.级别);
    输入.大小 = 大小;
    输入.前景色 = 前景色;
    输入.背景色 = 背景色;
    输入.渐变 = 渐变;
    输入.ECI = 菜单_ECI_->isChecked();
    输入.标志 = 场景_.LOGO;
    输入.LOGO边长 = LOGO边长;
    输入.文字 = 文字;
    输入.文字大小 = 文字大小;
    输入.字体名 = 字体名;
    输入.加粗 = 加粗;
    输入.文本颜色 = 文本颜色;
    输入.位置 = 文字位置_;
    输入.画板大小 = 画板1_->画板大小();
    开始检查(原文, std::move(设置), std::move(输入));
    记住设置();
}

void 主窗口类::开始检查(std::string 文本, check::生成设置 设置, 构图输入 输入) {
    // The check reads its own copy of the canvas on a worker thread; the window goes on.
    QImage 图 = 画板1_->图像().convertToFormat(QImage::Format_RGB888);
    观察序号_ = ++检查序号_;
    检查结果_.reset();
    // Checks of older pictures that have not started yet are of no use any more.
    检查线程池_.clear();
    显示长度提示_ = false;
    按钮_修复_->hide();
    画板1_->置徽标(徽标状态::检查中, 译("正在检查…"));
    置检查状态(译("正在检查…"), 状态色_进行);
    检查观察_.setFuture(QtConcurrent::run(
        &检查线程池_, [图 = std::move(图), 文本 = std::move(文本), 设置 = std::move(设置), 输入 = std::move(输入)] {
            const check::RGB图片 视图{图.width(),
                                      图.height(),
                                      static_cast<std::size_t>(图.bytesPerLine()),
                                      {图.constBits(), static_cast<std::size_t>(图.sizeInBytes())}};
            // Remedies are composed again as the generate command composes, on this thread.
            const check::重绘函数 重绘 = [&输入](const check::改动& 改) { return 构图重绘(应用改动(输入, 改)); };
            try {
                return std::optional<check::检查结果>(check::检查扫描性(视图, 文本, 设置, 当前控件值(输入), 重绘));
            } catch (const std::exception&) {
                return std::optional<check::检查结果>();
            }
        }));
}

void 主窗口类::显示检查结果(const std::optional<check::检查结果>& 结果) {
    检查结果_ = 结果;
    if (!结果) {
        画板1_->置徽标(徽标状态::无, QString());
        置检查状态(QString(), 状态色_进行);
        return;
    }
    徽标状态 状态 = 徽标状态::良好;
    QColor 颜色 = 状态色_良好;
    if (结果->判定 == check::结论::脆弱) {
        状态 = 徽标状态::脆弱;
        颜色 = 状态色_脆弱;
    } else if (结果->判定 == check::结论::无法识别) {
        状态 = 徽标状态::无法识别;
        颜色 = 状态色_无法识别;
    }
    // The tooltip leads with the summary and lists the further reasons below it.
    const bool 英文 = 界面为英文();
    const QString 摘要 = QString::fromStdString(英文 ? 结果->摘要英文 : 结果->摘要中文);
    QString 提示 = 摘要;
    for (std::size_t i = 1; i < 结果->原因列表.size(); ++i) {
        提示 += QStringLiteral("\n") + QString::fromStdString(英文 ? 结果->原因列表[i].英文 : 结果->原因列表[i].中文);
    }
    // 修复 beside the status applies the remedy the check tried; the tooltip names it.
    if (结果->建议) {
        const QString 建议 = QString::fromStdString(英文 ? 结果->建议->英文 : 结果->建议->中文);
        提示 += QStringLiteral("\n") + 译("修复：") + 建议;
        按钮_修复_->setToolTip(建议);
    }
    按钮_修复_->setVisible(结果->建议.has_value());
    放置检查状态();
    画板1_->置徽标(状态, 提示);
    if (!显示长度提示_) {
        置检查状态(摘要, 颜色);
    }
}

void 主窗口类::显示长度提示(std::string_view 文本, const std::string& 级别) {
    const qr::长度检查 长度 = qr::检查长度(文本, 模块级别(级别), 菜单_ECI_->isChecked());
    if (长度.放得下()) {
        return;
    }
    QString 说明 = 译("文本太长：需要%1字节，%2级最多容纳%3字节，")
                       .arg(长度.需要字节数)
                       .arg(QString::fromStdString(级别))
                       .arg(长度.容量);
    说明 += 长度.可用级别 ? 译("建议容错级别选%1").arg(QString::fromStdString(长度.可用级别->取名称()))
                          : 译("任何容错级别都放不下，请缩短文字");
    显示长度提示_ = true;
    置检查状态(说明, 状态色_无法识别);
}

void 主窗口类::置检查状态(const QString& 文本, const QColor& 颜色) {
    检查状态全文_ = 文本;
    QPalette 调色板 = 标签_检查状态_->palette();
    调色板.setColor(QPalette::WindowText, 颜色);
    标签_检查状态_->setPalette(调色板);
    标签_检查状态_->setToolTip(文本);
    放置检查状态();
}

void 主窗口类::放置检查状态() {
    // Right of the last menu, as wide as the bar allows; a longer text ends in "…" and
    // shows whole in the tooltip.
    const QMenuBar* 菜单栏 = menuBar();
    int 左 = 0;
    for (QAction* 项 : 菜单栏->actions()) {
        左 = std::max(左, 菜单栏->actionGeometry(项).right() + 1);
    }
    左 += 16;
    int 右 = 菜单栏->width() - 6;
    if (!按钮_修复_->isHidden()) {
        const int 按钮宽 = 按钮_修复_->sizeHint().width();
        按钮_修复_->setGeometry(右 - 按钮宽, 1, 按钮宽, 菜单栏->height() - 2);
        右 -= 按钮宽 + 6;
    }
    const int 宽 = std::max(0, 右 - 左);
    标签_检查状态_->setGeometry(左, 0, 宽, 菜单栏->height());
    标签_检查状态_->setText(标签_检查状态_->fontMetrics().elidedText(检查状态全文_, Qt::ElideRight, 宽));
}

void 主窗口类::清除画板() {
    画板1_->清除();
    场景_ = 矢量场景();
    场景_.画布 = 画板1_->画布大小();
    场景_.背景 = 画板1_->背景颜色();
    已生成_ = false;
    // The verdict belonged to the picture that is gone.
    ++检查序号_;
    检查结果_.reset();
    显示长度提示_ = false;
    画板1_->置徽标(徽标状态::无, QString());
    按钮_修复_->hide();
    置检查状态(QString(), 状态色_进行);
}

void 主窗口类::修复() {
    if (!检查结果_ || !检查结果_->建议) {
        return;
    }
    const check::改动 改 = 检查结果_->建议->改;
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
    生成();
}

bool 主窗口类::确认可保存() {
    if (检查序号_ > 0 && 观察序号_ == 检查序号_ && !检查结果_) {
        // Decide on the verdict of the picture about to be written, waiting for it if the
        // check still runs.
        检查观察_.waitForFinished();
        显示检查结果(检查观察_.result());
    }
    if (!检查结果_ || 检查结果_->判定 != check::结论::无法识别) {
        return true;
    }
    return 交互_->询问(
        this, QString(),
        QString::fromStdString(界面为英文() ? 检查结果_->摘要英文 : 检查结果_->摘要中文) + 译("\r\n仍要保存吗?"), true);
}

void 主窗口类::打开文字位置对话框() {
    if (编辑框_文字_->text().isEmpty()) {
        交互_->提示(this, 消息图标::警告, QString(), 译("请先设置文本."));
        return;
    }
    文字位置对话框类::环境 环境值{
        文字位置_,
        画板1_->画板大小(),
        [this] { return 画板1_->文本大小(编辑框_文字_->text()); },
        [this](文字位置 新位置) { 文字位置_ = 新位置; },
    };
    auto* 对话框 = new 文字位置对话框类(std::move(环境值), this);
    对话框->show();
}

void 主窗口类::浏览文件夹() {
    if (选择框_自定义文件名_->isChecked()) {
        return;
    }
    if (const std::optional<QString> 文件夹 = 交互_->选择文件夹(this, 译("预览文件"))) {
        编辑框_保存到_->setText(补分隔符(*文件夹));
    }
}

void 主窗口类::另存为() {
    if (编辑框_保存到_->text().isEmpty()) {
        交互_->提示(this, 消息图标::警告, QString(), 译("未选择保存位置."));
        return;
    }
    if (!确认可保存()) {
        return;
    }
    const QString 后缀 = 组合框_文件后缀_->currentText();
    if (!选择框_自定义文件名_->isChecked()) {
        写出并报告(自动文件名(编辑框_保存到_->text(), 时钟_(), 后缀));
        return;
    }
    const std::optional<QString> 所选 = 交互_->选择保存文件(this, 译("浏览文件"), 对话框筛选器(译("图片文件")));
    if (所选) {
        写出并报告(对话框文件名(*所选, 后缀));
    }
}

void 主窗口类::写出并报告(const QString& 文件名) {
    if (写出图片(文件名, 画板1_->图像(), 场景_, 组合框_文件后缀_->currentText())) {
        交互_->提示(this, 消息图标::信息, QString(), 译("文件写出成功，位置：") + 文件名);
    } else {
        交互_->提示(this, 消息图标::警告, QString(), 译("文件写出失败."));
    }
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
    if (对象 == menuBar() && 事件->type() == QEvent::Resize) {
        放置检查状态();
    }
    if (对象 == 编辑框_Text_->viewport() && 处理拖放(事件)) {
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

void 主窗口类::建立桌面功能() {
    auto* 编辑 = menuBar()->addMenu(译("编辑"));
    编辑->setObjectName(QStringLiteral("菜单_编辑"));
    QAction* 复制 = 编辑->addAction(译("复制图片"));
    复制->setObjectName(QStringLiteral("菜单_复制图片"));
    // A text box with the focus keeps Ctrl+C for its own text.
    复制->setShortcut(QKeySequence::Copy);
    connect(复制, &QAction::triggered, this, &主窗口类::复制图片);

    setAcceptDrops(true);
    // The text box takes text drops itself; dropped files go to the window.
    编辑框_Text_->viewport()->installEventFilter(this);
}

void 主窗口类::复制图片() {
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
            拖动->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* 放下 = static_cast<QDropEvent*>(事件);
            const QStringList 文件 = 拖动的文件(放下->mimeData());
            if (文件.isEmpty()) {
                return false;
            }
            放下->acceptProposedAction();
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
        case 拖放文件::种类::文本: 编辑框_Text_->setPlainText(文件.文本); break;
        case 拖放文件::种类::拒绝: 交互_->提示(this, 消息图标::警告, QString(), 文件.文本); break;
    }
}

保存的设置 主窗口类::当前设置() const {
    保存的设置 设置;
    设置.容错索引 = 组合框_容错_->currentIndex();
    设置.大小 = 组合框_大小_->currentText();
    设置.前景色 = 颜色选择器_前景色_->颜色值();
    设置.背景色 = 颜色选择器_背景色_->颜色值();
    设置.渐变 = 选择框_渐变_->isChecked();
    设置.LOGO路径 = 编辑框_LOGO_->text();
    设置.LOGO可用 = 选择框_LOGO可用_->isChecked();
    设置.LOGO大小选中 = 选择框_LOGO大小_->isChecked();
    设置.LOGO大小 = 组合框_LOGO大小_->currentText();
    设置.文字 = 编辑框_文字_->text();
    设置.文字字体 = 编辑框_文字字体_->text();
    设置.文字大小 = 组合框_文字大小_->currentText();
    设置.加粗 = 选择框_加粗_->isChecked();
    设置.文本颜色 = 颜色选择器_文本颜色_->颜色值();
    设置.文字左边距离 = 文字位置_.左边距离;
    设置.文字顶边距离 = 文字位置_.顶边距离;
    设置.保存到 = 编辑框_保存到_->text();
    设置.文件格式 = 组合框_文件后缀_->currentText();
    设置.自定义文件名 = 选择框_自定义文件名_->isChecked();
    设置.展开 = 按钮_展开_->text() != QStringLiteral("→");
    设置.置顶 = 菜单_窗口置顶_->isChecked();
    设置.ECI = 菜单_ECI_->isChecked();
    return 设置;
}

void 主窗口类::应用设置(const 保存的设置& 设置) {
    组合框_容错_->setCurrentIndex(std::clamp(设置.容错索引, 0, 组合框_容错_->count() - 1));
    组合框_大小_->setEditText(设置.大小);
    颜色选择器_前景色_->置颜色(颜色(设置.前景色));
    颜色选择器_背景色_->置颜色(颜色(设置.背景色));
    选择框_渐变_->setChecked(设置.渐变);
    编辑框_LOGO_->setText(设置.LOGO路径);
    选择框_LOGO可用_->setChecked(设置.LOGO可用);
    选择框_LOGO大小_->setChecked(设置.LOGO大小选中);
    组合框_LOGO大小_->setEditText(设置.LOGO大小);
    编辑框_文字_->setText(设置.文字);
    编辑框_文字字体_->setText(设置.文字字体);
    组合框_文字大小_->setEditText(设置.文字大小);
    选择框_加粗_->setChecked(设置.加粗);
    颜色选择器_文本颜色_->置颜色(颜色(设置.文本颜色));
    文字位置_ = {设置.文字左边距离, 设置.文字顶边距离};
    编辑框_保存到_->setText(设置.保存到);
    if (const int 序号 = 组合框_文件后缀_->findText(设置.文件格式); 序号 >= 0) {
        组合框_文件后缀_->setCurrentIndex(序号);
    }
    选择框_自定义文件名_->setChecked(设置.自定义文件名);
    if (设置.展开 != (按钮_展开_->text() != QStringLiteral("→"))) {
        展开或收起();
    }
    if (设置.置顶 != 菜单_窗口置顶_->isChecked()) {
        菜单_窗口置顶_->setChecked(设置.置顶);
        切换置顶(设置.置顶);
    }
    菜单_ECI_->setChecked(设置.ECI);
}

void 主窗口类::记住设置() {
    QSettings 存储(设置组织名, 设置程序名);
    写入设置(存储, 当前设置());
}

}  // namespace lumetta::app
