#include "app/preset_box.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStandardItemModel>
#include <optional>
#include <span>

#include "app/file_naming.h"
#include "app/translation.h"
#include "app/window_words.h"
#include "lumetta/error.h"

namespace lumetta::app {
namespace {

using 窗口词::译;

// A style file is a few hundred bytes; anything much larger is no style.
constexpr qint64 最大样式文件 = 64 * 1024;
// The list's item data: whether the item is the user's, and its place in its table.
constexpr int 用户角色 = Qt::UserRole;
constexpr int 序号角色 = Qt::UserRole + 1;
// Marks the "自定义" entry, there only while the look is no entry's.
constexpr int 自定义角色 = Qt::UserRole + 2;

QString 内置名称(const Preset& 预设) {
    const std::string_view 名 = 界面为英文() ? 预设.english : 预设.chinese;
    return QString::fromUtf8(名.data(), static_cast<qsizetype>(名.size()));
}

bool 是内置名称(const QString& 名称) {
    for (const Preset& 预设 : builtInPresets()) {
        for (std::string_view 名 : {预设.name, 预设.english, 预设.chinese})
            if (名称 == QString::fromUtf8(名.data(), static_cast<qsizetype>(名.size()))) return true;
    }
    return false;
}

}  // namespace

QString 样式文件文本(const 用户样式& 样式) {
    // The face's text as it stands, with the name as its first key.
    const QString 名 = QString::fromUtf8(QJsonDocument(QJsonArray{样式.名称}).toJson(QJsonDocument::Compact));
    QString 文本 = QString::fromStdString(lookToJson(样式.样子));
    文本.insert(文本.indexOf(u'{') + 1, QStringLiteral("\n  \"name\": ") + 名.mid(1, 名.size() - 2) + u',');
    return 文本;
}

用户样式 读样式文件(const QByteArray& 文本, const QString& 缺省名) {
    用户样式 样式;
    样式.样子 = lookFromJson(std::string_view(文本.constData(), static_cast<std::size_t>(文本.size())));
    // The face has read it: it is one JSON object.
    样式.名称 = QJsonDocument::fromJson(文本).object().value(QStringLiteral("name")).toString().trimmed();
    if (样式.名称.isEmpty()) 样式.名称 = 缺省名;
    return 样式;
}

QString 用户样式文本(const std::vector<用户样式>& 样式表) {
    if (样式表.empty()) return {};
    QStringList 项;
    for (const 用户样式& 样式 : 样式表) 项 << 样式文件文本(样式).trimmed();
    return QStringLiteral("[\n") + 项.join(QStringLiteral(",\n")) + QStringLiteral("\n]\n");
}

std::vector<用户样式> 读用户样式(const QString& 文本) {
    std::vector<用户样式> 样式表;
    const QJsonArray 数组 = QJsonDocument::fromJson(文本.toUtf8()).array();
    for (const QJsonValue& 值 : 数组) {
        if (!值.isObject()) continue;
        const QString 名称 = 值.toObject().value(QStringLiteral("name")).toString().trimmed();
        if (名称.isEmpty()) continue;
        try {
            样式表.push_back(读样式文件(QJsonDocument(值.toObject()).toJson(), 名称));
        } catch (const InvalidArgument&) {
            // A damaged entry is left out; the others stay.
        }
    }
    return 样式表;
}

预设框类::预设框类(QWidget* 父) : QGroupBox(译("预设样式"), 父) {
    setObjectName(QStringLiteral("分组框_预设样式"));
    列表_ = new QComboBox(this);
    列表_->setObjectName(QStringLiteral("组合框_预设样式"));
    const auto 按钮 = [this](const char* 名, const char* 文字, const char* 描述) {
        auto* 件 = new QPushButton(译(文字), this);
        件->setObjectName(QString::fromUtf8(名));
        件->setAccessibleName(件->text().remove(QStringLiteral("…")));
        件->setAccessibleDescription(译(描述));
        return 件;
    };
    保存_ = 按钮("按钮_保存样式", "保存…", "把现在的样式和颜色保存为自己的预设");
    重命名_ = 按钮("按钮_重命名样式", "重命名…", "给所选的自己的预设换个名称");
    删除_ = 按钮("按钮_删除样式", "删除", "删除所选的自己的预设");
    导出_ = 按钮("按钮_导出样式", "导出…", "把现在的样式写成JSON文件");
    导入_ = 按钮("按钮_导入样式", "导入…", "从JSON文件读入一个预设");
    列表_->setAccessibleName(译("预设样式"));
    列表_->setAccessibleDescription(译("选择一个预设，设置样式和颜色"));

    auto* 布局 = new QGridLayout(this);
    布局->addWidget(列表_, 0, 0, 1, 5);
    布局->addWidget(保存_, 1, 0);
    布局->addWidget(重命名_, 1, 1);
    布局->addWidget(删除_, 1, 2);
    布局->addWidget(导出_, 1, 3);
    布局->addWidget(导入_, 1, 4);

    connect(列表_, &QComboBox::activated, this, [this](int 项) { 选择(项); });
    connect(列表_, &QComboBox::currentIndexChanged, this, [this] { 更新按钮(); });
    connect(保存_, &QPushButton::clicked, this, [this] { 保存(); });
    connect(重命名_, &QPushButton::clicked, this, [this] { 重命名(); });
    connect(删除_, &QPushButton::clicked, this, [this] { 删除(); });
    connect(导出_, &QPushButton::clicked, this, [this] { 导出(); });
    connect(导入_, &QPushButton::clicked, this, [this] { 导入(); });
    重建列表();
}

void 预设框类::置用户样式表(std::vector<用户样式> 样式表) {
    用户_ = std::move(样式表);
    重建列表();
}

void 预设框类::重建列表(int 选中用户) {
    const QSignalBlocker 不通知(列表_);
    列表_->clear();
    const std::span<const Preset> 内置 = builtInPresets();
    for (std::size_t i = 0; i < 内置.size(); ++i) {
        列表_->addItem(内置名称(内置[i]));
        列表_->setItemData(列表_->count() - 1, false, 用户角色);
        列表_->setItemData(列表_->count() - 1, static_cast<int>(i), 序号角色);
    }
    if (!用户_.empty()) 列表_->insertSeparator(列表_->count());
    for (std::size_t i = 0; i < 用户_.size(); ++i) {
        列表_->addItem(用户_[i].名称);
        列表_->setItemData(列表_->count() - 1, true, 用户角色);
        列表_->setItemData(列表_->count() - 1, static_cast<int>(i), 序号角色);
        if (static_cast<int>(i) == 选中用户) 列表_->setCurrentIndex(列表_->count() - 1);
    }
    跟随样式();
    更新按钮();
}

const Look* 预设框类::项样式(int 项) const {
    const QVariant 序号 = 列表_->itemData(项, 序号角色);
    if (!序号.isValid()) return nullptr;
    const auto i = static_cast<std::size_t>(序号.toInt());
    return 列表_->itemData(项, 用户角色).toBool() ? &用户_.at(i).样子 : &builtInPresets()[i].look;
}

void 预设框类::跟随样式() {
    if (正在应用_ || !取样式_) return;
    const Look 现在 = 取样式_();
    const QSignalBlocker 不通知(列表_);
    int 项 = 列表_->currentIndex();
    if (const Look* 所示 = 项样式(项); !所示 || *所示 != 现在) {
        项 = -1;
        for (int i = 0; i < 列表_->count() && 项 < 0; ++i)
            if (const Look* 样子 = 项样式(i); 样子 && *样子 == 现在) 项 = i;
    }
    // "自定义" is the last entry: taking it away moves no other.
    const int 自定义 = 列表_->findData(true, 自定义角色);
    if (项 >= 0 && 自定义 >= 0) 列表_->removeItem(自定义);
    if (项 < 0 && 自定义 >= 0) 项 = 自定义;
    if (项 < 0) {
        列表_->addItem(译("自定义"));
        项 = 列表_->count() - 1;
        列表_->setItemData(项, true, 自定义角色);
        // Shown, never chosen: the user picks a look among the others.
        if (auto* 模型 = qobject_cast<QStandardItemModel*>(列表_->model())) 模型->item(项)->setEnabled(false);
    }
    列表_->setCurrentIndex(项);
    更新按钮();
}

int 预设框类::所选用户() const {
    const int 项 = 列表_->currentIndex();
    return 项 >= 0 && 列表_->itemData(项, 用户角色).toBool() ? 列表_->itemData(项, 序号角色).toInt() : -1;
}

int 预设框类::用户序号(const QString& 名称) const {
    for (std::size_t i = 0; i < 用户_.size(); ++i)
        if (用户_[i].名称 == 名称) return static_cast<int>(i);
    return -1;
}

void 预设框类::更新按钮() {
    const bool 用户的 = 所选用户() >= 0;
    重命名_->setEnabled(用户的);
    删除_->setEnabled(用户的);
}

void 预设框类::选择(int 项) {
    // "自定义" chosen changes nothing and stays shown.
    if (const Look* 样子 = 项样式(项)) 显示(Look(*样子));
    跟随样式();
}

void 预设框类::显示(const Look& 样子) {
    if (!应用_) return;
    // The window announces each control it sets; the entry chosen stays until the look is shown.
    正在应用_ = true;
    应用_(样子);
    正在应用_ = false;
}

std::optional<QString> 预设框类::询问名称(const QString& 标题, const QString& 初始) {
    const std::optional<QString> 回答 = 交互_->输入文本(window(), 标题, 译("样式名称："), 初始);
    if (!回答) return std::nullopt;
    const QString 名称 = 回答->simplified();
    if (名称.isEmpty()) return std::nullopt;
    if (是内置名称(名称)) {
        交互_->提示(window(), 消息图标::警告, QString(), 译("“%1”是内置样式的名称，请换一个名称.").arg(名称));
        return std::nullopt;
    }
    return 名称;
}

void 预设框类::保存() {
    const int 所选 = 所选用户();
    const std::optional<QString> 名称 =
        询问名称(译("保存样式"), 所选 >= 0 ? 用户_[static_cast<std::size_t>(所选)].名称 : QString());
    if (!名称) return;
    int 序号 = 用户序号(*名称);
    if (序号 >= 0 && !交互_->询问(window(), QString(), 译("样式“%1”已存在。\r\n要替换它吗?").arg(*名称), true)) return;
    if (序号 < 0) {
        用户_.push_back({*名称, 取样式_()});
        序号 = static_cast<int>(用户_.size()) - 1;
    } else {
        用户_[static_cast<std::size_t>(序号)].样子 = 取样式_();
    }
    重建列表(序号);
    已改变用户样式();
}

void 预设框类::重命名() {
    const int 所选 = 所选用户();
    if (所选 < 0) return;
    用户样式& 样式 = 用户_[static_cast<std::size_t>(所选)];
    const std::optional<QString> 名称 = 询问名称(译("重命名样式"), 样式.名称);
    if (!名称 || *名称 == 样式.名称) return;
    if (用户序号(*名称) >= 0) {
        交互_->提示(window(), 消息图标::警告, QString(), 译("样式“%1”已存在，请换一个名称.").arg(*名称));
        return;
    }
    样式.名称 = *名称;
    重建列表(所选);
    已改变用户样式();
}

void 预设框类::删除() {
    const int 所选 = 所选用户();
    if (所选 < 0) return;
    const QString& 名称 = 用户_[static_cast<std::size_t>(所选)].名称;
    if (!交互_->询问(window(), QString(), 译("确定要删除样式“%1”吗?").arg(名称), true)) return;
    用户_.erase(用户_.begin() + 所选);
    重建列表();
    已改变用户样式();
}

void 预设框类::导出() {
    const std::optional<QString> 所选 =
        交互_->选择保存文件(window(), 译("导出样式"), 对话框筛选器(译("样式文件（*.json）|*.json")), QString());
    if (!所选) return;
    const QString 文件名 = QFileInfo(*所选).suffix().isEmpty() ? *所选 + QStringLiteral(".json") : *所选;
    用户样式 样式{QFileInfo(文件名).completeBaseName(), 取样式_()};
    // Named as the entry of the list that shows its look.
    const int 项 = 列表_->currentIndex();
    if (const Look* 所示 = 项样式(项); 所示 && *所示 == 样式.样子) 样式.名称 = 列表_->itemText(项);
    QFile 文件(文件名);
    const QByteArray 字节 = 样式文件文本(样式).toUtf8();
    if (!文件.open(QIODevice::WriteOnly | QIODevice::Truncate) || 文件.write(字节) != 字节.size() || !文件.flush()) {
        交互_->提示(window(), 消息图标::警告, QString(),
                    译("文件写出失败.") + QStringLiteral("\r\n") + QDir::toNativeSeparators(文件名) +
                        QStringLiteral("\r\n") + 文件.errorString());
        return;
    }
    交互_->提示(window(), 消息图标::信息, QString(), 译("文件写出成功，位置：") + 文件名);
}

void 预设框类::导入() {
    const std::optional<QString> 所选 =
        交互_->选择打开文件(window(), 译("导入样式"), 对话框筛选器(译("样式文件（*.json）|*.json")));
    if (!所选) return;
    const QString 显示名 = QDir::toNativeSeparators(*所选);
    QFile 文件(*所选);
    if (!文件.open(QIODevice::ReadOnly)) {
        交互_->提示(window(), 消息图标::警告, QString(),
                    译("无法读取样式文件 %1：\r\n%2").arg(显示名, 文件.errorString()));
        return;
    }
    const QByteArray 文本 = 文件.read(最大样式文件 + 1);
    用户样式 样式;
    try {
        if (文本.size() > 最大样式文件) throw InvalidArgument("the file is larger than a style can be");
        样式 = 读样式文件(文本, QFileInfo(*所选).completeBaseName());
    } catch (const InvalidArgument& 错误) {
        交互_->提示(window(), 消息图标::警告, QString(),
                    译("%1 不是可用的样式文件：\r\n%2").arg(显示名, QString::fromUtf8(错误.what())));
        return;
    }
    // Another look of the same name keeps its own: the new one is numbered.
    const QString 原名 = 样式.名称;
    for (int 号 = 2; 是内置名称(样式.名称) || 用户序号(样式.名称) >= 0; ++号)
        样式.名称 = QStringLiteral("%1 (%2)").arg(原名).arg(号);
    用户_.push_back(样式);
    显示(样式.样子);
    重建列表(static_cast<int>(用户_.size()) - 1);
    已改变用户样式();
}

void 预设框类::已改变用户样式() {
    if (用户样式改变_) 用户样式改变_();
}

}  // namespace lumetta::app
