#include "app/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lumetta::app {
namespace {

QTranslator& 英文翻译器() {
    static QTranslator 翻译器;
    return 翻译器;
}

// Qt's own texts (OK, Cancel, the file and colour dialogs) in Chinese, from Debian's
// qt6-translations-l10n; without the package they stay English.
QTranslator& Qt中文翻译器() {
    static QTranslator 翻译器;
    return 翻译器;
}

bool 已安装 = false;
bool Qt中文已安装 = false;

}  // namespace

bool 选择界面语言(const QLocale& 区域) {
    QTranslator& 翻译器 = 英文翻译器();
    if (已安装) {
        QCoreApplication::removeTranslator(&翻译器);
        已安装 = false;
    }
    if (区域.language() != QLocale::English) {
        QTranslator& Qt翻译器 = Qt中文翻译器();
        if (!Qt中文已安装 &&
            (!Qt翻译器.isEmpty() ||
             Qt翻译器.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))) {
            Qt中文已安装 = QCoreApplication::installTranslator(&Qt翻译器);
        }
        return false;
    }
    if (Qt中文已安装) {
        QCoreApplication::removeTranslator(&Qt中文翻译器());
        Qt中文已安装 = false;
    }
    if (翻译器.isEmpty() && !翻译器.load(QStringLiteral(":/i18n/lumetta_en.qm"))) {
        return false;
    }
    已安装 = QCoreApplication::installTranslator(&翻译器);
    return 已安装;
}

bool 界面为英文() { return 已安装; }

}  // namespace lumetta::app
