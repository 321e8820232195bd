#include "app/presenter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace lumetta::app {
namespace {

QMessageBox::Icon 图标值(消息图标 图标) {
    switch (图标) {
        case 消息图标::信息: return QMessageBox::Information;
        case 消息图标::警告: return QMessageBox::Warning;
        case 消息图标::错误: return QMessageBox::Critical;
        case 消息图标::询问: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The program's texts break lines with "\r\n"; a label shows a lone "\n" cleanly.
QString 显示文本(QString 文本) { return 文本.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A box without an owner is a window of its own; while a window of the program stays on
// top, such a box would open behind it and the program would look frozen.
void 置于置顶窗口之上(QWidget& 框, const QWidget* 所有者) {
    if (所有者 != nullptr) {
        return;  // owned boxes stay above their owner
    }
    for (const QWidget* 窗口 : QApplication::topLevelWidgets()) {
        if (窗口 != &框 && 窗口->isVisible() && 窗口->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            框.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
    }
}

}  // namespace

void 对话框交互::提示(QWidget* 所有者, 消息图标 图标, const QString& 标题, const QString& 文本) {
    QMessageBox 框(图标值(图标), 标题, 显示文本(文本), QMessageBox::Ok, 所有者);
    置于置顶窗口之上(框, 所有者);
    框.exec();
}

bool 对话框交互::询问(QWidget* 所有者, const QString& 标题, const QString& 文本, bool 默认为否) {
    QMessageBox 框(QMessageBox::Question, 标题, 显示文本(文本), QMessageBox::Yes | QMessageBox::No, 所有者);
    if (默认为否) {
        框.setDefaultButton(QMessageBox::No);
    }
    置于置顶窗口之上(框, 所有者);
    return 框.exec() == QMessageBox::Yes;
}

std::optional<QString> 对话框交互::选择打开文件(QWidget* 所有者, const QString& 标题, const QString& 筛选器) {
    const QString 名称 = QFileDialog::getOpenFileName(所有者, 标题, QString(), 筛选器);
    return 名称.isEmpty() ? std::nullopt : std::optional<QString>(名称);
}

std::optional<QString> 对话框交互::选择保存文件(QWidget* 所有者, const QString& 标题, const QString& 筛选器,
                                                const QString& 起始目录) {
    // The extension may be added by the caller from the format box, so the caller asks the
    // overwrite question about the name it writes.
    const QString 名称 =
        QFileDialog::getSaveFileName(所有者, 标题, 起始目录, 筛选器, nullptr, QFileDialog::DontConfirmOverwrite);
    return 名称.isEmpty() ? std::nullopt : std::optional<QString>(名称);
}

std::optional<QString> 对话框交互::选择文件夹(QWidget* 所有者, const QString& 提示文本) {
    const QString 文件夹 = QFileDialog::getExistingDirectory(所有者, 提示文本, QString(), QFileDialog::ShowDirsOnly);
    return 文件夹.isEmpty() ? std::nullopt : std::optional<QString>(文件夹);
}

std::optional<QColor> 对话框交互::选择颜色(QWidget* 所有者, const QColor& 初始) {
    const QColor 颜色 = QColorDialog::getColor(初始, 所有者);
    return 颜色.isValid() ? std::optional<QColor>(颜色) : std::nullopt;
}

std::optional<double> 对话框交互::输入数值(QWidget* 所有者, const QString& 标题, const QString& 标签, double 初始,
                                           double 最小, double 最大, int 小数位) {
    bool 确定 = false;
    const double 值 = QInputDialog::getDouble(所有者, 标题, 标签, 初始, 最小, 最大, 小数位, &确定);
    return 确定 ? std::optional<double>(值) : std::nullopt;
}

std::optional<QString> 对话框交互::输入文本(QWidget* 所有者, const QString& 标题, const QString& 标签,
                                            const QString& 初始) {
    bool 确定 = false;
    const QString 文本 = QInputDialog::getText(所有者, 标题, 标签, QLineEdit::Normal, 初始, &确定);
    return 确定 ? std::optional<QString>(文本) : std::nullopt;
}

void 对话框交互::打印预览(QWidget* 所有者, QPrinter& 打印机, const std::function<void(QPrinter&)>& 绘制) {
    QPrintPreviewDialog 预览(&打印机, 所有者);
    QObject::connect(&预览, &QPrintPreviewDialog::paintRequested, &预览, [&绘制](QPrinter* 目标) { 绘制(*目标); });
    预览.exec();
}

}  // namespace lumetta::app
