#include "app/symbol_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "app/placing.h"
#include "app/saved_settings.h"
#include "app/window_words.h"
#include "lumetta/error.h"

namespace lumetta::app {
namespace {

using 窗口词::译;

// The split box: 不分割, then 2..16 symbols, then 自动 (as few as the text needs).
constexpr int 最多分割 = kMostSequenceParts;
int 分割序号(int 分割) {
    if (分割 == 符号设置::自动分割) return 最多分割;
    return std::clamp(分割, 符号设置::不分割, 最多分割) - 1;
}
int 序号分割(int 序号) { return 序号 == 最多分割 ? 符号设置::自动分割 : 序号 + 1; }

QLabel* 放置标签(QWidget* 父, const char16_t* 名称, QRect 区域, const QString& 文本, QWidget* 伙伴) {
    auto* 标签 = 放置<QLabel>(父, 名称, 区域, 文本);
    标签->setBuddy(伙伴);
    return 标签;
}

}  // namespace

QString 符号错误说明(const std::exception& 异常) {
    const auto 字母 = [](Level 级别) { return QString(QChar::fromLatin1(levelLetter(级别))); };
    if (const auto* 太长 = dynamic_cast<const TextTooLong*>(&异常)) {
        return 译("文本太长：需要%1字节，版本%2的%3级最多容纳%4字节，请选更大的版本或自动")
            .arg(太长->bytesNeeded())
            .arg(太长->version())
            .arg(字母(太长->level()))
            .arg(太长->capacity());
    }
    if (const auto* 微型 = dynamic_cast<const MicroTooLong*>(&异常)) {
        QString 说明 = 微型->capacityBits() == 0 ? 译("微型QR码没有%1级，").arg(字母(微型->level()))
                                                 : 译("文本太长：需要%1位，M4-%2最多容纳%3位，")
                                                       .arg(微型->bitsNeeded())
                                                       .arg(字母(微型->level()))
                                                       .arg(微型->capacityBits());
        QStringList 级别;
        for (const Level 可用 : 微型->levelsThatFit()) 级别 << 字母(可用);
        说明 += 级别.isEmpty() ? 译("任何微型QR码都放不下，请选QR码") : 译("建议容错级别选%1").arg(级别.join(u'/'));
        return 说明;
    }
    return {};
}

符号选项对话框类::符号选项对话框类(QWidget* 父) : QWidget(父, Qt::Dialog) {
    setObjectName(QStringLiteral("符号选项对话框"));
    setWindowTitle(译("符号选项"));
    // The controls are placed in the client area, which the window manager frames.
    setFixedSize(300, 262);
    QFont 字体 = font();
    字体.setPixelSize(11);
    setFont(字体);

    最小符号_ = 放置<QCheckBox>(this, u"选择框_最小符号", {12, 10, 276, 20}, 译("最小符号（混合模式）"));
    汉字_ = 放置<QCheckBox>(this, u"选择框_汉字模式", {12, 34, 276, 20}, 译("汉字模式"));
    汉字_->setToolTip(
        译("日文汉字和许多中文字符以汉字模式（每字13位）编码，符号更小；"
           "但有些手机扫码（如微信）会把汉字模式的中文显示成乱码."));

    类型_ = new QComboBox(this);
    放置标签(this, u"透明标签_符号类型", {12, 64, 64, 20}, 译("类型"), 类型_);
    类型_->setObjectName(QStringLiteral("组合框_符号类型"));
    类型_->setGeometry(80, 62, 150, 22);
    类型_->addItems({译("QR码"), 译("微型QR码")});
    类型_->setToolTip(译("微型QR码（M1至M4）适合很短的文字；zbar和许多手机相机读不出微型QR码."));

    版本_ = new QComboBox(this);
    放置标签(this, u"透明标签_版本", {12, 92, 64, 20}, 译("版本"), 版本_);
    版本_->setObjectName(QStringLiteral("组合框_版本"));
    版本_->setGeometry(80, 90, 70, 22);
    版本_->addItem(译("自动"));
    for (int 版本 = 1; 版本 <= 40; ++版本) 版本_->addItem(QString::number(版本));
    掩模_ = new QComboBox(this);
    放置标签(this, u"透明标签_掩模", {160, 92, 50, 20}, 译("掩模"), 掩模_);
    掩模_->setObjectName(QStringLiteral("组合框_掩模"));
    掩模_->setGeometry(212, 90, 76, 22);
    掩模_->addItem(译("自动"));
    for (int 掩模 = 0; 掩模 <= 7; ++掩模) 掩模_->addItem(QString::number(掩模));
    提升级别_ = 放置<QCheckBox>(this, u"选择框_提升级别", {12, 118, 276, 20}, 译("提升容错级别（版本不变）"));

    分割_ = new QComboBox(this);
    放置标签(this, u"透明标签_分割", {12, 148, 64, 20}, 译("分割"), 分割_);
    分割_->setObjectName(QStringLiteral("组合框_分割"));
    分割_->setGeometry(80, 146, 150, 22);
    分割_->addItem(译("不分割"));
    for (int 个数 = 2; 个数 <= 最多分割; ++个数) 分割_->addItem(译("%1个符号").arg(个数));
    分割_->addItem(译("自动"));
    序列打印_ = new QComboBox(this);
    放置标签(this, u"透明标签_序列打印", {12, 176, 64, 20}, 译("打印"), 序列打印_);
    序列打印_->setObjectName(QStringLiteral("组合框_序列打印"));
    序列打印_->setGeometry(80, 174, 150, 22);
    序列打印_->addItems({译("全部印在一页"), 译("每页印一个")});

    auto* 关闭 = 放置<QPushButton>(this, u"按钮_关闭符号选项", {208, 226, 80, 25}, 译("关闭"));
    connect(关闭, &QPushButton::clicked, this, &QWidget::close);

    // What a screen reader says of each control.
    struct 说明 {
        QWidget* 控件;
        const char* 名称;
        const char* 描述;
    };
    const 说明 表[] = {
        {最小符号_, "最小符号", "把文字分成数字、字母和字节等几段，用尽可能小的符号"},
        {汉字_, "汉字模式", "允许汉字模式；有些手机扫码（如微信）会把汉字模式的中文显示成乱码"},
        {类型_, "符号类型", "QR码或微型QR码；zbar和许多手机相机读不出微型QR码"},
        {版本_, "版本", "符号的版本（1至40），自动为能容纳文字的最小版本"},
        {掩模_, "掩模", "数据掩模（0至7），自动为评分最好的掩模"},
        {提升级别_, "提升容错级别", "在版本不变的情况下使用最高的容错级别"},
        {分割_, "分割", "把文字分到2至16个结构链接符号中，自动为需要的最少个数"},
        {序列打印_, "序列打印", "打印时把各个符号印在同一页上，或每页印一个"},
    };
    for (const 说明& 项 : 表) {
        项.控件->setAccessibleName(译(项.名称));
        项.控件->setAccessibleDescription(译(项.描述));
    }

    const auto 通知 = [this] {
        更新可用();
        if (改变_) 改变_();
    };
    for (QCheckBox* 框 : {最小符号_, 汉字_, 提升级别_}) connect(框, &QCheckBox::toggled, this, 通知);
    for (QComboBox* 框 : {类型_, 版本_, 掩模_, 分割_, 序列打印_})
        connect(框, &QComboBox::currentIndexChanged, this, 通知);
    更新可用();
}

符号设置 符号选项对话框类::设置() const {
    符号设置 设置;
    设置.最小符号 = 最小符号_->isChecked();
    设置.汉字 = 汉字_->isChecked();
    设置.微型 = 类型_->currentIndex() == 1;
    设置.版本 = 版本_->currentIndex();
    设置.掩模 = 掩模_->currentIndex() - 1;
    设置.提升级别 = 提升级别_->isChecked();
    设置.分割 = 序号分割(分割_->currentIndex());
    return 设置;
}

bool 符号选项对话框类::每页一个() const { return 序列打印_->currentIndex() == 1; }

void 符号选项对话框类::置改变函数(std::function<void()> 改变) { 改变_ = std::move(改变); }

void 符号选项对话框类::更新可用() {
    const bool QR码 = 类型_->currentIndex() == 0;
    for (QWidget* 控件 : std::initializer_list<QWidget*>{版本_, 掩模_, 提升级别_, 分割_, 序列打印_}) {
        控件->setEnabled(QR码);
    }
}

std::vector<设置绑定> 符号选项对话框类::绑定表() {
    using 设 = 保存的设置;
    return {
        绑定(&设::最小符号, *最小符号_),
        绑定(&设::汉字模式, *汉字_),
        {[this](设& 设置) { 设置.微型 = 类型_->currentIndex() == 1; },
         [this](const 设& 设置) { 类型_->setCurrentIndex(设置.微型 ? 1 : 0); }},
        绑定序号(&设::版本, *版本_),
        {[this](设& 设置) { 设置.掩模 = 掩模_->currentIndex() - 1; },
         [this](const 设& 设置) { 掩模_->setCurrentIndex(std::clamp(设置.掩模 + 1, 0, 掩模_->count() - 1)); }},
        绑定(&设::提升级别, *提升级别_),
        {[this](设& 设置) { 设置.分割 = 序号分割(分割_->currentIndex()); },
         [this](const 设& 设置) { 分割_->setCurrentIndex(分割序号(设置.分割)); }},
        {[this](设& 设置) { 设置.序列每页一个 = 序列打印_->currentIndex() == 1; },
         [this](const 设& 设置) { 序列打印_->setCurrentIndex(设置.序列每页一个 ? 1 : 0); }},
    };
}

}  // namespace lumetta::app
