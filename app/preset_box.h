// The 样式 panel's presets: the looks Lumetta ships (named in the interface's language) and
// the user's own, saved under a name, renamed, deleted, kept with the settings as one JSON
// text and exported to or imported from a small JSON file (the face's form of a look with
// its "name"). The list shows the entry whose look the window shows, else "自定义".
#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/presenter.h"
#include "lumetta/presets.h"

class QComboBox;
class QPushButton;

namespace lumetta::app {

// A look of the user's, under its name.
struct 用户样式 {
    QString 名称;
    lumetta::Look 样子;
    friend bool operator==(const 用户样式&, const 用户样式&) = default;
};

// A look as a file's JSON: the face's form with a "name" key first.
QString 样式文件文本(const 用户样式& 样式);
// A look from a file's JSON; its name from "name", else 缺省名. Throws lumetta::InvalidArgument
// with the face's words when the text is no look.
用户样式 读样式文件(const QByteArray& 文本, const QString& 缺省名);
// The user's looks as kept in the settings (a JSON array of 样式文件文本's objects) and back;
// entries that cannot be read are left out.
QString 用户样式文本(const std::vector<用户样式>& 样式表);
std::vector<用户样式> 读用户样式(const QString& 文本);

class 预设框类 : public QGroupBox {
    // No Q_OBJECT: moc cannot read a Chinese class name. Find it with dynamic_cast.
public:
    explicit 预设框类(QWidget* 父 = nullptr);

    // The dialogs and boxes the buttons open.
    void 置交互(std::shared_ptr<交互接口> 交互) { 交互_ = std::move(交互); }
    // The look the window shows now (what 保存… keeps and 导出… writes).
    void 置取样式函数(std::function<lumetta::Look()> 函数) { 取样式_ = std::move(函数); }
    // Shows a chosen or imported look in the window's controls.
    void 置应用函数(std::function<void(const lumetta::Look&)> 函数) { 应用_ = std::move(函数); }
    // Called when the user's looks change (saved, renamed, deleted, imported).
    void 置用户样式改变函数(std::function<void()> 函数) { 用户样式改变_ = std::move(函数); }

    const std::vector<用户样式>& 用户样式表() const { return 用户_; }
    void 置用户样式表(std::vector<用户样式> 样式表);

    // Shows the entry whose look is the window's now (the one shown, while it still is),
    // else "自定义". Called whenever the look may have changed.
    void 跟随样式();

private:
    void 重建列表(int 选中用户 = -1);
    // The user's look chosen in the list, or -1.
    int 所选用户() const;
    // The look of the list's entry, or null for the separator and "自定义".
    const lumetta::Look* 项样式(int 项) const;
    void 选择(int 项);
    // Shows 样子 in the window's controls.
    void 显示(const lumetta::Look& 样子);
    void 保存();
    void 重命名();
    void 删除();
    void 导出();
    void 导入();
    // A name asked for, trimmed; nullopt when cancelled, empty or the name of a built-in look
    // (said).
    std::optional<QString> 询问名称(const QString& 标题, const QString& 初始);
    int 用户序号(const QString& 名称) const;
    void 已改变用户样式();
    void 更新按钮();

    QComboBox* 列表_;
    QPushButton* 保存_;
    QPushButton* 重命名_;
    QPushButton* 删除_;
    QPushButton* 导出_;
    QPushButton* 导入_;
    std::vector<用户样式> 用户_;
    std::shared_ptr<交互接口> 交互_;
    std::function<lumetta::Look()> 取样式_;
    std::function<void(const lumetta::Look&)> 应用_;
    std::function<void()> 用户样式改变_;
    // While a chosen look is shown, its entry stays chosen.
    bool 正在应用_ = false;
};

}  // namespace lumetta::app
