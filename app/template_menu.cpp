#include "app/template_menu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "app/templates.h"

namespace lumetta::app {
namespace {

QString 译(const char* 源) { return QCoreApplication::translate("Templates", 源); }

// Matches both name and widget type, so a name that belongs to another kind of widget gives null.
// 文本 relies on this to tell a single-line field from a multi-line one.
template <typename 类型>
类型* 找(const QDialog& 对话框, const char16_t* 名称) {
    return 对话框.findChild<类型*>(QString::fromUtf16(名称));
}

std::string 字(const QString& 文本) { return 文本.toStdString(); }
QString 文(const std::string& 文本) { return QString::fromStdString(文本); }

using 结果 = 模板对话框类::结果;
using 种类 = 模板对话框类::种类;

// The message is translated when the refusal happens, whereas titles and field labels are
// translated once, when the menu is built.
结果 拒绝(const char* 源) { return {std::nullopt, 译(源)}; }
结果 接受(const std::string& 文本) { return {文(文本), QString()}; }

}  // namespace

模板对话框类::模板对话框类(const QString& 种类名, const QString& 标题, std::vector<字段> 字段列表, 构建函数 构建,
                           std::shared_ptr<交互接口> 交互, std::function<void(const QString&)> 填入, QWidget* 父)
    : QDialog(父), 构建_(std::move(构建)), 交互_(std::move(交互)), 填入_(std::move(填入)) {
    setObjectName(QStringLiteral("模板对话框_") + 种类名);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(标题);
    auto* 表 = new QFormLayout(this);
    for (const 字段& 项 : 字段列表) {
        QWidget* 控件 = nullptr;
        switch (项.类型) {
            case 种类::单行: 控件 = new QLineEdit(this); break;
            case 种类::多行: {
                auto* 框 = new QPlainTextEdit(this);
                // Tab moves on to the next field instead of typing a tab character into the text.
                框->setTabChangesFocus(true);
                框->setFixedHeight(80);
                控件 = 框;
                break;
            }
            case 种类::列表: {
                auto* 框 = new QComboBox(this);
                框->addItems(项.选项);
                控件 = 框;
                break;
            }
            case 种类::勾选: 控件 = new QCheckBox(this); break;
        }
        // This name is the key for 文本, 选中 and 勾选; it must match the literal used in the item's
        // build function, and the compiler cannot check that.
        控件->setObjectName(QString::fromUtf16(项.名称));
        表->addRow(项.标签, 控件);
    }
    auto* 按钮 = new QDialogButtonBox(this);
    auto* 确定按钮 = 按钮->addButton(译("确定"), QDialogButtonBox::AcceptRole);
    确定按钮->setObjectName(QStringLiteral("按钮_确定"));
    确定按钮->setDefault(true);
    auto* 取消按钮 = 按钮->addButton(译("取消"), QDialogButtonBox::RejectRole);
    取消按钮->setObjectName(QStringLiteral("按钮_取消"));
    表->addRow(按钮);
    connect(确定按钮, &QPushButton::clicked, this, &模板对话框类::确定);
    connect(取消按钮, &QPushButton::clicked, this, &QDialog::reject);
}

QString 模板对话框类::文本(const char16_t* 名称) const {
    if (const auto* 行 = 找<QLineEdit>(*this, 名称)) {
        return 行->text();
    }
    if (const auto* 框 = 找<QPlainTextEdit>(*this, 名称)) {
        // The raw text keeps what was typed; paragraph breaks become "\n".
        return 框->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    // An unknown name reads just like an empty field, so a misspelt one shows up as missing input
    // rather than as an error.
    return {};
}

int 模板对话框类::选中(const char16_t* 名称) const {
    const auto* 框 = 找<QComboBox>(*this, 名称);
    // -1 stands for a missing list as well as for a list with nothing chosen.
    return 框 != nullptr ? 框->currentIndex() : -1;
}

bool 模板对话框类::勾选(const char16_t* 名称) const {
    const auto* 框 = 找<QCheckBox>(*this, 名称);
    return 框 != nullptr && 框->isChecked();
}

void 模板对话框类::确定() {
    const 结果 构建结果 = 构建_(*this);
    // This tests whether a text is present, not whether it has characters: an empty but present
    // text would still be handed over.
    if (!构建结果.文本) {
        交互_->提示(this, 消息图标::警告, QString(), 构建结果.错误);
        return;
    }
    // The text goes out before accept, which closes the dialog and so starts its deletion.
    填入_(*构建结果.文本);
    accept();
}

void 建立模板菜单(QMenuBar& 菜单栏, QWidget& 窗口, std::shared_ptr<交互接口> 交互,
                  std::function<void(const QString&)> 填入) {
    QMenu* 菜单 = 菜单栏.addMenu(QCoreApplication::translate("MainWindow", "模板(&T)", "menu"));
    菜单->setObjectName(QStringLiteral("菜单_模板"));
    // 菜单项 is the item with its keyboard letter; 文本 the dialog's title.
    const auto 加项 = [&](const QString& 种类名, const QString& 菜单项, const QString& 文本,
                          std::vector<模板对话框类::字段> 字段列表, 模板对话框类::构建函数 构建) {
        QAction* 项 = 菜单->addAction(菜单项);
        项->setObjectName(QStringLiteral("菜单_模板_") + 种类名);
        QObject::connect(项, &QAction::triggered, &窗口, [=, &窗口] {
            auto* 对话框 = new 模板对话框类(种类名, 文本, 字段列表, 构建, 交互, 填入, &窗口);
            对话框->open();
        });
    };

    加项(QStringLiteral("WiFi"), 译("Wi-Fi网络(&W)"), 译("Wi-Fi网络"),
         {{u"编辑框_名称", 译("网络名称")},
          {u"编辑框_密码", 译("密码")},
          {u"列表_加密", 译("加密"), 种类::列表, {QStringLiteral("WPA/WPA2"), QStringLiteral("WEP"), 译("无")}},
          {u"选择框_隐藏", 译("隐藏网络"), 种类::勾选}},
         [](const 模板对话框类& 框) {
             WiFi网络 网络{字(框.文本(u"编辑框_名称")), 字(框.文本(u"编辑框_密码"))};
             网络.加密 = 框.选中(u"列表_加密") == 1   ? WiFi加密::WEP
                         : 框.选中(u"列表_加密") == 2 ? WiFi加密::无
                                                      : WiFi加密::WPA;
             网络.隐藏 = 框.勾选(u"选择框_隐藏");
             if (网络.名称.empty()) {
                 return 拒绝("请填写网络名称.");
             }
             if (网络.加密 != WiFi加密::无 && 网络.密码.empty()) {
                 return 拒绝("请填写密码.");
             }
             return 接受(WiFi内容(网络));
         });
    加项(QStringLiteral("名片"), 译("联系人(&C)"), 译("联系人"),
         {{u"编辑框_姓名", 译("姓名")},
          {u"编辑框_电话", 译("电话")},
          {u"编辑框_邮箱", 译("电子邮箱")},
          {u"编辑框_单位", 译("单位")},
          {u"编辑框_地址", 译("地址")},
          {u"编辑框_网址", 译("网址")}},
         [](const 模板对话框类& 框) {
             const 联系人 人{字(框.文本(u"编辑框_姓名")), 字(框.文本(u"编辑框_电话")), 字(框.文本(u"编辑框_邮箱")),
                             字(框.文本(u"编辑框_单位")), 字(框.文本(u"编辑框_地址")), 字(框.文本(u"编辑框_网址"))};
             if (框.文本(u"编辑框_姓名").trimmed().isEmpty()) {
                 return 拒绝("请填写姓名.");
             }
             return 接受(名片内容(人));
         });
    加项(QStringLiteral("邮件"), 译("电子邮件(&E)"), 译("电子邮件"),
         {{u"编辑框_地址", 译("收件人")}, {u"编辑框_主题", 译("主题")}, {u"编辑框_正文", 译("正文"), 种类::多行}},
         [](const 模板对话框类& 框) {
             if (框.文本(u"编辑框_地址").trimmed().isEmpty()) {
                 return 拒绝("请填写收件人地址.");
             }
             return 接受(
                 邮件内容(字(框.文本(u"编辑框_地址")), 字(框.文本(u"编辑框_主题")), 字(框.文本(u"编辑框_正文"))));
         });
    加项(QStringLiteral("电话"), 译("电话(&P)"), 译("电话"), {{u"编辑框_号码", 译("号码")}},
         [](const 模板对话框类& 框) {
             const auto 文本 = 电话内容(字(框.文本(u"编辑框_号码")));
             return 文本 ? 接受(*文本) : 拒绝("电话号码只能含数字、开头的+、-、.、括号和空格.");
         });
    加项(QStringLiteral("短信"), 译("短信(&S)"), 译("短信"),
         {{u"编辑框_号码", 译("号码")}, {u"编辑框_正文", 译("正文"), 种类::多行}}, [](const 模板对话框类& 框) {
             const auto 文本 = 短信内容(字(框.文本(u"编辑框_号码")), 字(框.文本(u"编辑框_正文")));
             return 文本 ? 接受(*文本) : 拒绝("电话号码只能含数字、开头的+、-、.、括号和空格.");
         });
    加项(QStringLiteral("位置"), 译("地点(&L)"), 译("地点"),
         {{u"编辑框_纬度", 译("纬度")}, {u"编辑框_经度", 译("经度")}}, [](const 模板对话框类& 框) {
             if (!坐标有效(字(框.文本(u"编辑框_纬度")), 90)) {
                 return 拒绝("纬度须是-90到90之间的数.");
             }
             if (!坐标有效(字(框.文本(u"编辑框_经度")), 180)) {
                 return 拒绝("经度须是-180到180之间的数.");
             }
             return 接受(*位置内容(字(框.文本(u"编辑框_纬度")), 字(框.文本(u"编辑框_经度"))));
         });
    加项(QStringLiteral("网址"), 译("网址(&U)"), 译("网址"), {{u"编辑框_网址", 译("网址")}},
         [](const 模板对话框类& 框) {
             const auto 文本 = 网址内容(字(框.文本(u"编辑框_网址")));
             return 文本 ? 接受(*文本) : 拒绝("请填写网址.");
         });
}

}  // namespace lumetta::app
