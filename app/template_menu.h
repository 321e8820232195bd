// The "模板" menu: one small dialog per kind of ready-made content (Wi-Fi network, contact,
// e-mail, phone, text message, place, web link) that builds the text and hands it over.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/presenter.h"

class QMenuBar;
class QWidget;

namespace lumetta::app {

class 模板对话框类 : public QDialog {
    // No Q_OBJECT: moc cannot read a Chinese class name. Find it with its object name,
    // "模板对话框_" followed by the kind; its fields and buttons are named too.
public:
    enum class 种类 { 单行, 多行, 列表, 勾选 };
    struct 字段 {
        const char16_t* 名称;
        QString 标签;
        种类 类型 = 种类::单行;
        QStringList 选项 = {};
    };
    // The built text, or the refusal shown to the user.
    struct 结果 {
        std::optional<QString> 文本;
        QString 错误;
    };
    using 构建函数 = std::function<结果(const 模板对话框类&)>;

    // A window-modal dialog owned by 父 that destroys itself when closed. 确定 builds the
    // text: a refusal is shown through 交互 and the dialog stays open, a text goes to 填入.
    模板对话框类(const QString& 种类名, const QString& 标题, std::vector<字段> 字段列表, 构建函数 构建,
                 std::shared_ptr<交互接口> 交互, std::function<void(const QString&)> 填入, QWidget* 父);

    // The field's text (single or multi-line), the chosen entry of a list, a check box's state.
    QString 文本(const char16_t* 名称) const;
    int 选中(const char16_t* 名称) const;
    bool 勾选(const char16_t* 名称) const;

    void 确定();

private:
    构建函数 构建_;
    std::shared_ptr<交互接口> 交互_;
    std::function<void(const QString&)> 填入_;
};

// Appends the menu to 菜单栏; each item opens its dialog over 窗口.
void 建立模板菜单(QMenuBar& 菜单栏, QWidget& 窗口, std::shared_ptr<交互接口> 交互,
                  std::function<void(const QString&)> 填入);

}  // namespace lumetta::app
