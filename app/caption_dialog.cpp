#include "app/caption_dialog.h"
#include "app/layout_math.h"
#include "app/placing.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace lumetta::app {

文字位置对话框类::文字位置对话框类(环境 环境值, QWidget* 父) : QDialog(父), 环境_(std::move(环境值)) {
    setObjectName(QStringLiteral("文字位置对话框"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QString());
    // The frame's top-left corner goes to 50, 50, as with the main window.
    move(50, 50);
    resize(去掉窗框(QSize(190, 155)));
    // Laid out for an 11-pixel interface font, like the main window.
    QFont 字体 = font();
    字体.setPixelSize(11);
    setFont(字体);

    auto* 分组框1 = 放置<QGroupBox>(this, u"分组框1", {7, 8, 170, 70},
                                    QCoreApplication::translate("CaptionDialog", "文本在二维码中的位置"));
    auto* 标签1 =
        放置<QLabel>(分组框1, u"透明标签1", {11, 16, 50, 20}, QCoreApplication::translate("CaptionDialog", "左边距离"));
    编辑框1_ = 放置<QLineEdit>(分组框1, u"编辑框1", {63, 17, 96, 20}, QString::number(环境_.当前位置.左边距离));
    auto* 标签2 =
        放置<QLabel>(分组框1, u"透明标签2", {11, 40, 50, 20}, QCoreApplication::translate("CaptionDialog", "顶边距离"));
    编辑框2_ = 放置<QLineEdit>(分组框1, u"编辑框2", {63, 41, 96, 20}, QString::number(环境_.当前位置.顶边距离));
    // A screen reader names each field by its label (not both by the group's title) and the
    // dialog, whose title stays empty, by the group's.
    for (auto [标签, 编辑框] : {std::pair{标签1, 编辑框1_}, std::pair{标签2, 编辑框2_}}) {
        标签->setBuddy(编辑框);
        编辑框->setAccessibleName(标签->text());
    }
    setAccessibleName(分组框1->title());
    选择框1_ =
        放置<QCheckBox>(this, u"选择框1", {7, 85, 70, 15}, QCoreApplication::translate("CaptionDialog", "水平居中"));
    选择框2_ =
        放置<QCheckBox>(this, u"选择框2", {7, 105, 70, 15}, QCoreApplication::translate("CaptionDialog", "垂直居中"));
    auto* 按钮1 =
        放置<QPushButton>(this, u"按钮1", {80, 82, 96, 38}, QCoreApplication::translate("CaptionDialog", "确定"));
    connect(按钮1, &QPushButton::clicked, this, &文字位置对话框类::确定);
}

void 文字位置对话框类::确定() {
    const bool 居中 = 选择框1_->isChecked() || 选择框2_->isChecked();
    // The caption is measured only when a centring box is ticked and a measuring function was
    // given; otherwise an invalid QSize is passed on.
    const QSize 文字大小 = 居中 && 环境_.文字大小 ? 环境_.文字大小() : QSize();
    // 应用 is called without a check, so the creator of the dialog must set it.
    环境_.应用(计算文字位置(编辑框1_->text(), 编辑框2_->text(), 选择框1_->isChecked(), 选择框2_->isChecked(),
                            环境_.画板大小, 文字大小));
    close();
}

}  // namespace lumetta::app
