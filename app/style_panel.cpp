#include "app/style_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/preset_box.h"
#include "app/window_words.h"
#include "lumetta/render.h"

namespace lumetta::app {
namespace {

using 窗口词::译;

// The fill box's items, in order.
enum 填充项 { 单色, 竖直, 线性, 径向 };
constexpr int 最多色标 = 6;
// A new gradient's stops until the user picks others: dark enough to read on white.
const QColor 初始色标[最多色标] = {QColor(0, 0, 0),      QColor(31, 58, 147), QColor(0, 105, 92),
                                   QColor(123, 31, 162), QColor(183, 28, 28), QColor(230, 81, 0)};
// Pixels a module of the small pictures, and their side in modules.
constexpr int 图样模块 = 5;
constexpr int 图样模块数 = 8;

Colour 转色(const QColor& 色) {
    return {static_cast<std::uint8_t>(色.red()), static_cast<std::uint8_t>(色.green()),
            static_cast<std::uint8_t>(色.blue())};
}
QColor 转色(Colour 色) { return QColor(色.red, 色.green, 色.blue); }

// A corner of a small symbol painted by the face in 样式: the finder's corner, or the data
// modules right of the top-left finder.
QImage 图样(const Style& 样式, bool 定位角) {
    static const Symbol 符号 = encode("Lumetta style", Level::L);
    const Image 图 = render(符号, {.size = 0, .modulePixels = 图样模块, .margin = 0, .style = 样式});
    QImage 全(图.pixels.data(), 图.width, 图.height, 图.width * 3, QImage::Format_RGB888);
    const int 边 = 图样模块 * 图样模块数;
    const int 左 = 定位角 ? 0 : 图样模块 * 9;
    const int 上 = 定位角 ? 0 : 图样模块 * 11;
    return 全.copy(左, 上, 边, 边);
}

// A drop-down list of the given items; with 图样, each item shows its small picture.
QComboBox* 列表(QWidget* 父, const char16_t* 名, std::initializer_list<const char*> 项,
                const std::vector<QImage>& 图样 = {}) {
    auto* 框 = new QComboBox(父);
    框->setObjectName(QString::fromUtf16(名));
    int i = 0;
    for (const char* 文 : 项) {
        if (i < static_cast<int>(图样.size()))
            框->addItem(QIcon(QPixmap::fromImage(图样[static_cast<std::size_t>(i)])), 译(文));
        else
            框->addItem(译(文));
        ++i;
    }
    if (!图样.empty()) 框->setIconSize(图样.front().size());
    return 框;
}

QSpinBox* 数值框(QWidget* 父, const char16_t* 名, int 最小, int 最大, int 值, const QString& 后缀 = {}) {
    auto* 框 = new QSpinBox(父);
    框->setObjectName(QString::fromUtf16(名));
    框->setRange(最小, 最大);
    框->setValue(值);
    框->setSuffix(后缀);
    return 框;
}

template <typename 控件, typename... 参数>
控件* 命名(const char16_t* 名, 参数&&... 参) {
    auto* 件 = new 控件(std::forward<参数>(参)...);
    件->setObjectName(QString::fromUtf16(名));
    return 件;
}

// What a screen reader says of a control, beside its visible label.
void 说明(QWidget* 控件, const char* 名称, const char* 描述) {
    控件->setAccessibleName(译(名称));
    控件->setAccessibleDescription(译(描述));
}

// Lays out 控件 and the widgets in it at once: a hidden window's layouts otherwise wait for
// it to be shown.
void 排好(QWidget* 控件) {
    if (QLayout* 布局 = 控件->layout()) 布局->setGeometry(控件->contentsRect());
    for (QWidget* 子 : 控件->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) 排好(子);
}

}  // namespace

QImage 样式面板类::模块图样(ModuleShape 形状) {
    Style 样式;
    样式.moduleShape = 形状;
    样式.moduleScale = 形状 == ModuleShape::Dot ? 80 : 100;
    return 图样(样式, false);
}

QImage 样式面板类::定位框图样(FinderShape 形状) {
    Style 样式;
    样式.finderShape = 形状;
    return 图样(样式, true);
}

QImage 样式面板类::定位心图样(FinderCenter 形状) {
    Style 样式;
    样式.finderCenter = 形状;
    return 图样(样式, true);
}

样式面板类::样式面板类(QWidget* 父) : QWidget(父, Qt::Tool) {
    setObjectName(QStringLiteral("样式面板"));
    setWindowTitle(译("样式"));
    // A panel beside the window that stays open while the user works there.

    auto* 总 = new QVBoxLayout(this);
    预设框_ = new 预设框类(this);
    总->addWidget(预设框_);

    auto* 模块组 = 命名<QGroupBox>(u"分组框_模块", 译("模块"), this);
    auto* 模块表 = new QFormLayout(模块组);
    std::vector<QImage> 模块图;
    for (ModuleShape 形 : {ModuleShape::Square, ModuleShape::Dot, ModuleShape::Rounded, ModuleShape::Connected,
                           ModuleShape::HorizontalBars, ModuleShape::VerticalBars})
        模块图.push_back(模块图样(形));
    模块形状_ = 列表(模块组, u"组合框_模块形状", {"方块", "圆点", "圆角方块", "相连", "横条", "竖条"}, 模块图);
    模块比例_ = 数值框(模块组, u"数值框_模块比例", kMinModuleScale, kMaxModuleScale, 100, QStringLiteral(" %"));
    模块表->addRow(译("形状"), 模块形状_);
    模块表->addRow(译("大小"), 模块比例_);

    auto* 定位组 = 命名<QGroupBox>(u"分组框_定位图形", 译("定位图形"), this);
    auto* 定位表 = new QFormLayout(定位组);
    std::vector<QImage> 框图, 心图;
    for (FinderShape 形 : {FinderShape::Square, FinderShape::Rounded, FinderShape::Circle})
        框图.push_back(定位框图样(形));
    for (FinderCenter 形 : {FinderCenter::Square, FinderCenter::Rounded, FinderCenter::Dot})
        心图.push_back(定位心图样(形));
    定位框形状_ = 列表(定位组, u"组合框_定位框形状", {"方形", "圆角", "圆形"}, 框图);
    定位心形状_ = 列表(定位组, u"组合框_定位心形状", {"方形", "圆角", "圆点"}, 心图);
    对齐随定位_ = 命名<QCheckBox>(u"选择框_对齐随定位", 译("校正图形同定位图形"), 定位组);
    对齐随定位_->setChecked(true);
    定位框着色_ = 命名<QCheckBox>(u"选择框_定位框色", 译("外框颜色"), 定位组);
    定位框色_ = 命名<颜色选择器类>(u"颜色选择器_定位框色", QColor(Qt::black), 定位组);
    定位心着色_ = 命名<QCheckBox>(u"选择框_定位心色", 译("中心颜色"), 定位组);
    定位心色_ = 命名<颜色选择器类>(u"颜色选择器_定位心色", QColor(Qt::black), 定位组);
    定位表->addRow(译("外框"), 定位框形状_);
    定位表->addRow(译("中心"), 定位心形状_);
    定位表->addRow(对齐随定位_);
    定位表->addRow(定位框着色_, 定位框色_);
    定位表->addRow(定位心着色_, 定位心色_);

    auto* 颜色组 = 命名<QGroupBox>(u"分组框_填充", 译("填充与背景"), this);
    auto* 颜色表 = new QFormLayout(颜色组);
    填充_ = 列表(颜色组, u"组合框_填充", {"单色", "竖直渐变", "线性渐变", "径向渐变"});
    角度_ = 数值框(颜色组, u"数值框_角度", 0, 359, 0, QStringLiteral("°"));
    角度_->setWrapping(true);
    色标数_ = 数值框(颜色组, u"数值框_色标数", 2, 最多色标, 2);
    auto* 色标行 = new QHBoxLayout;
    for (int i = 0; i < 最多色标; ++i) {
        auto* 选择器 = 命名<颜色选择器类>(u"颜色选择器_色标", 初始色标[i], 颜色组);
        选择器->setObjectName(QStringLiteral("颜色选择器_色标%1").arg(i + 1));
        选择器->setFixedSize(28, 22);
        说明(选择器, "渐变色", "渐变的一种颜色，按顺序排列");
        色标_.push_back(选择器);
        色标行->addWidget(选择器);
    }
    色标行->addStretch();
    透明_ = 命名<QCheckBox>(u"选择框_透明背景", 译("透明背景，放在"), 颜色组);
    衬底_ = 命名<颜色选择器类>(u"颜色选择器_衬底", QColor(Qt::white), 颜色组);
    颜色表->addRow(译("填充"), 填充_);
    颜色表->addRow(译("角度"), 角度_);
    颜色表->addRow(译("颜色数"), 色标数_);
    颜色表->addRow(色标行);
    颜色表->addRow(透明_, 衬底_);
    // A picker's swatch follows its size: in a layout it would grow with it without end.
    for (颜色选择器类* 选择器 : {定位框色_, 定位心色_, 衬底_}) 选择器->setFixedSize(60, 23);

    auto* 标志组 = 命名<QGroupBox>(u"分组框_挖空", 译("LOGO周围"), this);
    auto* 标志表 = new QFormLayout(标志组);
    挖空_ = 命名<QCheckBox>(u"选择框_挖空", 译("清空LOGO下的模块"), 标志组);
    挖空边距_ = 数值框(标志组, u"数值框_挖空边距", 0, kMaxKnockoutMargin, 1, 译(" 模块"));
    底板_ = 列表(标志组, u"组合框_底板", {"无", "方形", "圆角"});
    标志表->addRow(挖空_);
    标志表->addRow(译("留边"), 挖空边距_);
    标志表->addRow(译("底板"), 底板_);

    auto* 边框组 = 命名<QGroupBox>(u"分组框_边框", 译("边框"), this);
    auto* 边框表 = new QFormLayout(边框组);
    边框_ = 列表(边框组, u"组合框_边框", {"无", "方形", "圆角"});
    边框文字_ = 命名<QLineEdit>(u"编辑框_边框文字", 边框组);
    文字位置_ = 列表(边框组, u"组合框_边框文字位置", {"下方", "上方"});
    边框表->addRow(译("形状"), 边框_);
    边框表->addRow(译("文字"), 边框文字_);
    边框表->addRow(译("文字位置"), 文字位置_);

    auto* 两栏 = new QHBoxLayout;
    auto* 左栏 = new QVBoxLayout;
    auto* 右栏 = new QVBoxLayout;
    左栏->addWidget(模块组);
    左栏->addWidget(定位组);
    左栏->addStretch();
    右栏->addWidget(颜色组);
    右栏->addWidget(标志组);
    右栏->addWidget(边框组);
    右栏->addStretch();
    两栏->addLayout(左栏);
    两栏->addLayout(右栏);
    总->addLayout(两栏);

    说明(模块形状_, "模块形状", "深色模块的形状");
    说明(模块比例_, "模块大小", "模块占格子的百分比，圆点、圆角方块和条形适用");
    说明(定位框形状_, "定位框形状", "三个角上定位图形外框的形状");
    说明(定位心形状_, "定位中心形状", "定位图形中心的形状");
    说明(对齐随定位_, "校正图形同定位图形", "校正图形画成小的定位图形，否则按模块画");
    说明(定位框着色_, "定位框单独着色", "定位图形外框使用自己的颜色");
    说明(定位框色_, "定位框颜色", "定位图形外框的颜色");
    说明(定位心着色_, "定位中心单独着色", "定位图形中心使用自己的颜色");
    说明(定位心色_, "定位中心颜色", "定位图形中心的颜色");
    说明(填充_, "填充", "深色模块的填充：单色、竖直渐变、线性渐变或径向渐变");
    说明(角度_, "渐变角度", "线性渐变的方向，0度从左到右，90度从上到下");
    说明(色标数_, "渐变颜色数", "渐变使用的颜色个数");
    说明(透明_, "透明背景", "背景透明；检查时把图片放在右边的颜色上");
    说明(衬底_, "放在的颜色", "透明图片将放在的颜色");
    说明(挖空_, "清空LOGO下的模块", "清空LOGO及其留边下的模块");
    说明(挖空边距_, "留边", "LOGO周围再清空的模块数");
    说明(底板_, "LOGO底板", "LOGO后面的背景色底板");
    说明(边框_, "边框", "二维码周围的边框");
    说明(边框文字_, "边框文字", "边框上的一行文字");
    说明(文字位置_, "边框文字位置", "文字在二维码下方或上方");

    for (QComboBox* 框 : {模块形状_, 定位框形状_, 定位心形状_, 填充_, 底板_, 边框_, 文字位置_})
        connect(框, &QComboBox::currentIndexChanged, this, [this] { 已改变(); });
    for (QSpinBox* 框 : {模块比例_, 角度_, 色标数_, 挖空边距_})
        connect(框, &QSpinBox::valueChanged, this, [this] { 已改变(); });
    for (QCheckBox* 框 : {对齐随定位_, 定位框着色_, 定位心着色_, 透明_, 挖空_})
        connect(框, &QCheckBox::toggled, this, [this] { 已改变(); });
    connect(边框文字_, &QLineEdit::textChanged, this, [this] { 已改变(); });
    for (颜色选择器类* 选择器 : {定位框色_, 定位心色_, 衬底_}) 选择器->置改变函数([this] { 已改变(); });
    for (颜色选择器类* 选择器 : 色标_) 选择器->置改变函数([this] { 已改变(); });
    // Only the user's choice in the fill box reaches the window's 渐变 box.
    connect(填充_, &QComboBox::activated, this, [this](int 项) {
        if (竖直渐变_) 竖直渐变_(项 == 竖直);
    });
    更新可用();
    // Laid out now, so that its controls have their sizes before it is first shown.
    adjustSize();
    排好(this);
}

void 样式面板类::置选择颜色函数(const 颜色选择器类::选择函数& 函数) {
    for (颜色选择器类* 选择器 : {定位框色_, 定位心色_, 衬底_}) 选择器->置选择函数(函数);
    for (颜色选择器类* 选择器 : 色标_) 选择器->置选择函数(函数);
}

Style 样式面板类::样式() const {
    Style 样式;
    样式.moduleShape = static_cast<ModuleShape>(模块形状_->currentIndex());
    样式.moduleScale = 模块比例_->value();
    样式.finderShape = static_cast<FinderShape>(定位框形状_->currentIndex());
    样式.finderCenter = static_cast<FinderCenter>(定位心形状_->currentIndex());
    样式.alignmentFollowsFinder = 对齐随定位_->isChecked();
    if (定位框着色_->isChecked()) 样式.finderColour = 转色(定位框色_->颜色());
    if (定位心着色_->isChecked()) 样式.finderCenterColour = 转色(定位心色_->颜色());
    const int 填充 = 填充_->currentIndex();
    if (填充 == 线性 || 填充 == 径向) {
        样式.fill.kind = 填充 == 线性 ? Fill::Kind::Linear : Fill::Kind::Radial;
        样式.fill.angle = 填充 == 线性 ? 角度_->value() : 0;
        for (int i = 0; i < 色标数_->value(); ++i)
            样式.fill.stops.push_back(转色(色标_[static_cast<std::size_t>(i)]->颜色()));
    }
    样式.transparent = 透明_->isChecked();
    样式.placedOn = 转色(衬底_->颜色());
    样式.logo.knockout = 挖空_->isChecked();
    样式.logo.margin = 挖空边距_->value();
    样式.logo.plate = static_cast<Plate>(底板_->currentIndex());
    样式.frame.shape = static_cast<FrameShape>(边框_->currentIndex());
    // Kept without a frame too, though only a frame draws it.
    样式.frame.caption = 边框文字_->text().toStdString();
    样式.frame.captionSide = static_cast<CaptionSide>(文字位置_->currentIndex());
    return 样式;
}

void 样式面板类::置样式(const Style& 样式) {
    正在设置_ = true;
    模块形状_->setCurrentIndex(static_cast<int>(样式.moduleShape));
    模块比例_->setValue(样式.moduleScale);
    定位框形状_->setCurrentIndex(static_cast<int>(样式.finderShape));
    定位心形状_->setCurrentIndex(static_cast<int>(样式.finderCenter));
    对齐随定位_->setChecked(样式.alignmentFollowsFinder);
    定位框着色_->setChecked(样式.finderColour.has_value());
    if (样式.finderColour) 定位框色_->置颜色(转色(*样式.finderColour));
    定位心着色_->setChecked(样式.finderCenterColour.has_value());
    if (样式.finderCenterColour) 定位心色_->置颜色(转色(*样式.finderCenterColour));
    if (样式.fill.kind == Fill::Kind::Plain) {
        if (填充_->currentIndex() != 竖直) 填充_->setCurrentIndex(单色);
    } else {
        填充_->setCurrentIndex(样式.fill.kind == Fill::Kind::Linear ? 线性 : 径向);
        const double 角 = std::fmod(std::fmod(样式.fill.angle, 360.0) + 360.0, 360.0);
        角度_->setValue(static_cast<int>(std::lround(角)) % 360);
        const int 数 = std::clamp(static_cast<int>(样式.fill.stops.size()), 2, 最多色标);
        色标数_->setValue(数);
        for (int i = 0; i < 数 && i < static_cast<int>(样式.fill.stops.size()); ++i)
            色标_[static_cast<std::size_t>(i)]->置颜色(转色(样式.fill.stops[static_cast<std::size_t>(i)]));
    }
    透明_->setChecked(样式.transparent);
    衬底_->置颜色(转色(样式.placedOn));
    挖空_->setChecked(样式.logo.knockout);
    挖空边距_->setValue(样式.logo.margin);
    底板_->setCurrentIndex(static_cast<int>(样式.logo.plate));
    边框_->setCurrentIndex(static_cast<int>(样式.frame.shape));
    边框文字_->setText(QString::fromStdString(样式.frame.caption));
    文字位置_->setCurrentIndex(static_cast<int>(样式.frame.captionSide));
    正在设置_ = false;
    更新可用();
}

void 样式面板类::置竖直渐变(bool 渐变) {
    const int 填充 = 填充_->currentIndex();
    正在设置_ = true;
    if (渐变 && 填充 == 单色) 填充_->setCurrentIndex(竖直);
    if (!渐变 && 填充 == 竖直) 填充_->setCurrentIndex(单色);
    正在设置_ = false;
    更新可用();
}

void 样式面板类::更新可用() {
    const int 填充 = 填充_->currentIndex();
    const bool 多色 = 填充 == 线性 || 填充 == 径向;
    角度_->setEnabled(填充 == 线性);
    色标数_->setEnabled(多色);
    for (int i = 0; i < 最多色标; ++i) 色标_[static_cast<std::size_t>(i)]->setVisible(i < 色标数_->value());
    for (颜色选择器类* 选择器 : 色标_) 选择器->setEnabled(多色);
    模块比例_->setEnabled(模块形状_->currentIndex() != static_cast<int>(ModuleShape::Connected));
    定位框色_->setEnabled(定位框着色_->isChecked());
    定位心色_->setEnabled(定位心着色_->isChecked());
    衬底_->setEnabled(透明_->isChecked());
    const bool 有框 = 边框_->currentIndex() != static_cast<int>(FrameShape::None);
    边框文字_->setEnabled(有框);
    文字位置_->setEnabled(有框);
}

void 样式面板类::已改变() {
    更新可用();
    if (!正在设置_ && 改变_) 改变_();
}

}  // namespace lumetta::app
