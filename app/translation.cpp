#include "app/translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace lumetta::app {
namespace {

QTranslator& 英文翻译器() {
    static QTranslator 翻译器;
    return 翻译器;
}

bool 已安装 = false;

}  // namespace

bool 选择界面语言(const QLocale& 区域) {
    QTranslator& 翻译器 = 英文翻译器();
    if (已安装) {
        QCoreApplication::removeTranslator(&翻译器);
        已安装 = false;
    }
    if (区域.language() != QLocale::English) {
        return false;
    }
    if (翻译器.isEmpty() && !翻译器.load(QStringLiteral(":/i18n/lumetta_en.qm"))) {
        return false;
    }
    已安装 = QCoreApplication::installTranslator(&翻译器);
    return 已安装;
}

bool 界面为英文() { return 已安装; }

}  // namespace lumetta::app
