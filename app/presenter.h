// Every message box and dialog of the program goes through this interface, so that the
// tests can answer them without blocking.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace lumetta::app {

enum class 消息图标 { 信息, 警告, 错误, 询问 };

class 交互接口 {
public:
    virtual ~交互接口() = default;

    // A modal message with one OK button. 所有者 may be null (a box without owner).
    virtual void 提示(QWidget* 所有者, 消息图标 图标, const QString& 标题, const QString& 文本) = 0;
    // A modal question with Yes and No and the question icon; true for Yes. 默认为否 makes
    // No the default button (Enter answers No).
    virtual bool 询问(QWidget* 所有者, const QString& 标题, const QString& 文本, bool 默认为否) = 0;
    // Open and save dialogs; nullopt when cancelled. 筛选器 is in Qt's form.
    virtual std::optional<QString> 选择打开文件(QWidget* 所有者, const QString& 标题, const QString& 筛选器) = 0;
    // The save dialog starts in 起始目录 (the working folder when empty).
    virtual std::optional<QString> 选择保存文件(QWidget* 所有者, const QString& 标题, const QString& 筛选器,
                                                const QString& 起始目录) = 0;
    // A folder browser; nullopt when cancelled.
    virtual std::optional<QString> 选择文件夹(QWidget* 所有者, const QString& 提示文本) = 0;
    // A colour chooser starting at 初始; nullopt when cancelled.
    virtual std::optional<QColor> 选择颜色(QWidget* 所有者, const QColor& 初始) = 0;
    // A number from 最小 to 最大 with 小数位 decimals, starting at 初始; nullopt when cancelled.
    virtual std::optional<double> 输入数值(QWidget* 所有者, const QString& 标题, const QString& 标签, double 初始,
                                           double 最小, double 最大, int 小数位) = 0;
    // A line of text, starting at 初始; nullopt when cancelled.
    virtual std::optional<QString> 输入文本(QWidget* 所有者, const QString& 标题, const QString& 标签,
                                            const QString& 初始) = 0;
    // The print preview of what 绘制 draws on 打印机, from which the user prints.
    virtual void 打印预览(QWidget* 所有者, QPrinter& 打印机, const std::function<void(QPrinter&)>& 绘制) = 0;
};

// The real dialogs: QMessageBox, QFileDialog and QColorDialog. A box without an owner
// stays on top while a window of the program does, so it never opens behind that window.
class 对话框交互 : public 交互接口 {
public:
    void 提示(QWidget* 所有者, 消息图标 图标, const QString& 标题, const QString& 文本) override;
    bool 询问(QWidget* 所有者, const QString& 标题, const QString& 文本, bool 默认为否) override;
    std::optional<QString> 选择打开文件(QWidget* 所有者, const QString& 标题, const QString& 筛选器) override;
    std::optional<QString> 选择保存文件(QWidget* 所有者, const QString& 标题, const QString& 筛选器,
                                        const QString& 起始目录) override;
    std::optional<QString> 选择文件夹(QWidget* 所有者, const QString& 提示文本) override;
    std::optional<QColor> 选择颜色(QWidget* 所有者, const QColor& 初始) override;
    std::optional<double> 输入数值(QWidget* 所有者, const QString& 标题, const QString& 标签, double 初始, double 最小,
                                   double 最大, int 小数位) override;
    std::optional<QString> 输入文本(QWidget* 所有者, const QString& 标题, const QString& 标签,
                                    const QString& 初始) override;
    void 打印预览(QWidget* 所有者, QPrinter& 打印机, const std::function<void(QPrinter&)>& 绘制) override;
};

}  // namespace lumetta::app
