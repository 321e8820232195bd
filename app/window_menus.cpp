// The main window's menus with their keys, its desktop functions (copy, print, drops) and
// its keyboard shortcuts and what screen readers say of its controls.
#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/canvas.h"
#include "app/saved_settings.h"
#include "app/symbol_dialog.h"
#include "app/system_info.h"
#include "app/template_menu.h"
#include "app/window_words.h"

namespace lumetta::app {
namespace {

using 窗口词::菜单名;
using 窗口词::译;

QString 使用方法文本() {
    return 译(
        "LOGO类：\r\nLOGO可加可不加，加的话输入文件路径即可."
        "\r\nLOGO大小：\r\n看你需要，需要就设置，不需要的话不管他即可."
        "\r\n"
        "文字类：\r\n文字可加可不加，位置需要单独设置，另外如果加了文字，二维码需要重新生成.");
}

}  // namespace

void 主窗口类::建立菜单() {
    auto 加项 = [this](QMenu* 菜单, const char16_t* 名称, const QString& 文本) {
        QAction* 项 = 菜单->addAction(文本);
        项->setObjectName(QString::fromUtf16(名称));
        return 项;
    };

    QMenu* 其他 = menuBar()->addMenu(菜单名("其他(&F)"));
    其他->setObjectName(QStringLiteral("菜单_其他"));
    QAction* 帮助 = 加项(其他, u"菜单_帮助", 译("帮助(&H)"));
    帮助->setShortcut(QKeySequence::HelpContents);
    connect(帮助, &QAction::triggered, this,
            [this] { 交互_->提示(nullptr, 消息图标::信息, QString(), 译("一个可以生成二维码的小工具.")); });
    connect(加项(其他, u"菜单_使用方法", 译("使用方法(&U)")), &QAction::triggered, this,
            [this] { 交互_->提示(nullptr, 消息图标::信息, 译("使用帮助"), 使用方法文本()); });
    其他->addSeparator();
    connect(加项(其他, u"菜单_关于", 译("关于(&A)")), &QAction::triggered, this,
            [this] { 交互_->提示(this, 消息图标::信息, QString(), 关于文本(系统名称(), 处理器品牌())); });
    QAction* 退出 = 加项(其他, u"菜单_Exit", 译("Exit(&X)"));
    退出->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(退出, &QAction::triggered, this, &主窗口类::确认退出);

    QMenu* 设置 = menuBar()->addMenu(菜单名("设置(&S)"));
    设置->setObjectName(QStringLiteral("菜单_设置"));
    QAction* 置顶 = 加项(设置, u"菜单_窗口置顶", 译("窗口置顶(&T)"));
    置顶->setCheckable(true);
    菜单_窗口置顶_ = 置顶;
    connect(置顶, &QAction::triggered, this, &主窗口类::切换置顶);
    connect(加项(设置, u"菜单_恢复窗口位置", 译("恢复窗口位置(&R)")), &QAction::triggered, this, &主窗口类::居中);
    // Off by default: without it every symbol is exactly what it has always been.
    菜单_ECI_ = 加项(设置, u"菜单_ECI", 译("添加UTF-8标识(ECI)(&E)"));
    菜单_ECI_->setCheckable(true);
    // The standard's four-module quiet border in place of the usual two.
    菜单_四模块边距_ = 加项(设置, u"菜单_四模块边距", 译("标准空白边(4模块)(&M)"));
    菜单_四模块边距_->setCheckable(true);
    // Off at first start: the picture follows the text and the settings as they change.
    菜单_实时预览_ = 加项(设置, u"菜单_实时预览", 译("实时预览(&L)"));
    菜单_实时预览_->setCheckable(true);
    建立分辨率菜单(*设置);
    // The symbol options: smallest symbol, Kanji, Micro QR, version, mask, boost, sequence.
    符号选项_ = new 符号选项对话框类(this);
    QAction* 符号选项 = 加项(设置, u"菜单_符号选项", 译("符号选项…(&Y)"));
    connect(符号选项, &QAction::triggered, this, [this] {
        符号选项_->show();
        符号选项_->raise();
        符号选项_->activateWindow();
    });

    建立模板菜单(*menuBar(), *this, 交互_, [this](const QString& 文本) { 替换文本(文本); });
}

void 主窗口类::建立分辨率菜单(QMenu& 设置) {
    // Recorded in saved PNG and JPEG files and the PDF page, so that an office program places
    // the picture at the size it was made for: 354 pixels at 300 dpi are 30 mm on paper. A
    // BMP records it once one has been chosen; until then it says none, as the encoder's does.
    菜单_保存分辨率_ = 设置.addMenu(译("保存分辨率(&D)"));
    菜单_保存分辨率_->setObjectName(QStringLiteral("菜单_保存分辨率"));
    菜单_保存分辨率_->setToolTipsVisible(true);
    auto* 组 = new QActionGroup(菜单_保存分辨率_);
    for (const int 分辨率 : 保存分辨率列表()) {
        QAction* 项 = 菜单_保存分辨率_->addAction(QStringLiteral("&%1 dpi").arg(分辨率));
        项->setObjectName(QStringLiteral("菜单_保存分辨率_%1").arg(分辨率));
        项->setData(分辨率);
        项->setCheckable(true);
        项->setChecked(分辨率 == 保存的设置().保存分辨率);
        组->addAction(项);
    }
    // Each item says how wide the current picture prints at it.
    connect(菜单_保存分辨率_, &QMenu::aboutToShow, this, [this] {
        const int 宽 = 画板1_->画布大小().width();
        for (QAction* 项 : 菜单_保存分辨率_->actions()) {
            const double 毫米 = 宽 * 25.4 / 项->data().toInt();
            项->setToolTip(译("宽%1像素的图片打印为%2毫米").arg(宽).arg(毫米, 0, 'f', 1));
        }
    });
    connect(组, &QActionGroup::triggered, this, [this] {
        分辨率已选_ = true;
        记住设置();
    });
}

int 主窗口类::保存分辨率() const {
    for (const QAction* 项 : 菜单_保存分辨率_->actions()) {
        if (项->isChecked()) {
            return 项->data().toInt();
        }
    }
    return 保存的设置().保存分辨率;
}

void 主窗口类::建立桌面功能() {
    auto* 编辑 = menuBar()->addMenu(菜单名("编辑(&E)"));
    编辑->setObjectName(QStringLiteral("菜单_编辑"));
    QAction* 复制 = 编辑->addAction(译("复制图片(&C)"));
    复制->setObjectName(QStringLiteral("菜单_复制图片"));
    // A text box with the focus keeps Ctrl+C for its own text.
    复制->setShortcut(QKeySequence::Copy);
    connect(复制, &QAction::triggered, this, &主窗口类::复制图片);

    // Printing at a side in millimetres, through Qt's print preview and print dialog.
    QAction* 打印 = 编辑->addAction(译("打印…(&P)"));
    打印->setObjectName(QStringLiteral("菜单_打印"));
    打印->setShortcut(QKeySequence::Print);
    connect(打印, &QAction::triggered, this, &主窗口类::打印);

    setAcceptDrops(true);
    // The text box takes text drops itself; dropped files go to the window.
    编辑框_Text_->viewport()->installEventFilter(this);
    // Text dropped into any box is taken as a copy (拖入文字为复制).
    for (QLineEdit* 框 : centralWidget()->findChildren<QLineEdit*>()) {
        框->installEventFilter(this);
    }
}

void 主窗口类::建立键盘与无障碍() {
    // Shortcuts for the two buttons everybody uses; the window's own actions, so they work
    // from every control.
    auto 快捷键 = [this](const char16_t* 名称, const QKeySequence& 键, void (主窗口类::*命令)()) {
        auto* 项 = new QAction(this);
        项->setObjectName(QString::fromUtf16(名称));
        项->setShortcut(键);
        项->setShortcutContext(Qt::WindowShortcut);
        addAction(项);
        connect(项, &QAction::triggered, this, 命令);
    };
    快捷键(u"快捷键_另存为", QKeySequence::Save, &主窗口类::另存为);
    快捷键(u"快捷键_生成", QKeySequence(Qt::CTRL | Qt::Key_Return), &主窗口类::生成);
    快捷键(u"快捷键_生成_小键盘", QKeySequence(Qt::CTRL | Qt::Key_Enter), &主窗口类::生成);

    // A tab typed into a code is almost never meant: Tab moves on to the next control.
    编辑框_Text_->setTabChangesFocus(true);

    // What a screen reader says for each control: a name and what it does.
    struct 说明 {
        const char16_t* 控件;
        const char* 名称;
        const char* 描述;
    };
    static const 说明 表[] = {
        {u"画板1", "二维码预览", "生成的二维码图片；右上角的标记表示能否识别"},
        {u"按钮_加大", "加大", "图片大小增加50像素"},
        {u"按钮_减小", "减小", "图片大小减少50像素"},
        {u"组合框_大小", "图片大小", "二维码图片的边长，单位为像素"},
        {u"按钮_展开", "展开或收起", "显示或隐藏容错、颜色、LOGO和文字设置"},
        {u"编辑框_Text", "文本", "要编入二维码的文字"},
        {u"编辑框_保存到", "保存位置", "图片保存到的文件夹"},
        {u"按钮6", "浏览", "选择保存图片的文件夹"},
        {u"组合框_文件后缀", "文件格式", "保存图片的文件格式"},
        {u"选择框_自定义文件名", "自定义文件名", "保存时自己输入文件名，而不是按时间命名"},
        {u"按钮8", "另存为", "保存当前的二维码图片"},
        {u"按钮7", "生成", "按当前的文字和设置生成二维码"},
        {u"组合框_容错", "容错", "二维码的纠错级别；级别越高越耐损坏，容纳的文字越少"},
        {u"颜色选择器_前景色", "前景色", "二维码深色模块的颜色"},
        {u"颜色选择器_背景色", "背景色", "二维码背景的颜色"},
        {u"选择框_渐变", "渐变", "深色模块使用由上到下的渐变色"},
        {u"按钮_样式", "样式", "打开样式面板：模块和定位图形的形状、颜色、填充、透明背景、LOGO挖空和边框"},
        {u"编辑框_LOGO", "LOGO文件", "放在二维码中间的图片文件"},
        {u"按钮4", "选择LOGO", "选择放在二维码中间的图片文件"},
        {u"选择框_LOGO大小", "LOGO大小", "自己设定LOGO的边长"},
        {u"组合框_LOGO大小", "LOGO边长", "LOGO的边长，单位为像素"},
        {u"选择框_LOGO可用", "使用LOGO", "在二维码中间画出LOGO"},
        {u"按钮5", "清除", "清除预览中的二维码"},
        {u"编辑框_文字", "文字内容", "写在二维码图片上的文字"},
        {u"组合框_文字大小", "文字大小", "文字的字号"},
        {u"编辑框_文字字体", "文字字体", "文字的字体名称"},
        {u"选择框_加粗", "加粗", "文字使用粗体"},
        {u"颜色选择器_文本颜色", "文字颜色", "文字的颜色"},
        {u"按钮3", "文字位置", "设置文字在图片上的位置"},
        {u"标签_检查状态", "识别检查", "能否识别的结论、原因和建议"},
    };
    for (const 说明& 项 : 表) {
        if (auto* 控件 = findChild<QWidget*>(QString::fromUtf16(项.控件))) {
            控件->setAccessibleName(译(项.名称));
            控件->setAccessibleDescription(译(项.描述));
            // An editable box's line edit, where the cursor is, goes by the box's name.
            if (auto* 组合框 = qobject_cast<QComboBox*>(控件); 组合框 != nullptr && 组合框->lineEdit() != nullptr) {
                组合框->lineEdit()->setAccessibleName(译(项.名称));
            }
        }
    }
    // Each label belongs to the control beside it.
    static const std::pair<const char16_t*, const char16_t*> 标签表[] = {
        {u"透明标签2", u"组合框_文件后缀"},     {u"透明标签1", u"颜色选择器_前景色"},
        {u"透明标签8", u"颜色选择器_背景色"},   {u"透明标签3", u"编辑框_文字"},
        {u"透明标签4", u"组合框_文字大小"},     {u"透明标签5", u"编辑框_文字字体"},
        {u"透明标签6", u"颜色选择器_文本颜色"},
    };
    for (const auto& [标签名, 控件名] : 标签表) {
        auto* 标签 = findChild<QLabel*>(QString::fromUtf16(标签名));
        auto* 控件 = findChild<QWidget*>(QString::fromUtf16(控件名));
        if (标签 != nullptr && 控件 != nullptr) {
            标签->setBuddy(控件);
        }
    }
}

}  // namespace lumetta::app
