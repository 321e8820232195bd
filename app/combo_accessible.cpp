#include "app/combo_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace lumetta::app {
namespace {

class 命名组合框接口 : public QAccessibleWidget {
public:
    explicit 命名组合框接口(QComboBox* 框) : QAccessibleWidget(框, QAccessible::ComboBox) {}

    QString text(QAccessible::Text 种类) const override {
        switch (种类) {
            case QAccessible::Name:
                // A box without a name of its own is named by its value, as Qt names it.
                return 框().accessibleName().isEmpty() ? 值() : 框().accessibleName();
            case QAccessible::Value: return 值();
            default: return QAccessibleWidget::text(种类);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State 状态 = QAccessibleWidget::state();
        状态.expandable = true;
        状态.expanded = 框().view() != nullptr && 框().view()->isVisible();
        状态.collapsed = !状态.expanded;
        状态.editable = 框().isEditable();
        return 状态;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& 动作) override {
        if (动作 == showMenuAction() || 动作 == pressAction()) {
            框().showPopup();
        } else {
            QAccessibleWidget::doAction(动作);
        }
    }

private:
    QComboBox& 框() const { return *static_cast<QComboBox*>(widget()); }
    QString 值() const {
        return 框().isEditable() && 框().lineEdit() != nullptr ? 框().lineEdit()->text() : 框().currentText();
    }
};

QAccessibleInterface* 组合框接口工厂(const QString& 类名, QObject* 对象) {
    auto* 框 = qobject_cast<QComboBox*>(对象);
    if (类名 != QStringLiteral("QComboBox") || 框 == nullptr ||
        !框->objectName().startsWith(QStringLiteral("组合框_"))) {
        return nullptr;
    }
    return new 命名组合框接口(框);
}

}  // namespace

void 安装组合框无障碍() {
    static const bool 已安装 = [] {
        QAccessible::installFactory(组合框接口工厂);
        return true;
    }();
    static_cast<void>(已安装);
}

}  // namespace lumetta::app
