// Lumetta: builds the encoder module's shared tables, shows the main window and runs the
// event loop; the tables are freed once the loop has ended.
#include <QApplication>
#include <QLocale>
#include <QStringList>

#include "app/demo.h"
#include "app/main_window.h"
#include "app/translation.h"
#include "qr/model/module.h"

int main(int argc, char* argv[]) {
    QApplication 应用(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumetta"));
    QApplication::setDesktopFileName(QStringLiteral("lumetta"));
    // English for an English locale, the original texts for any other.
    lumetta::app::选择界面语言(QLocale::system());

    const lumetta::qr::模块作用域 模块;
    lumetta::app::主窗口类 窗口;
    窗口.show();

    // Hidden options for screenshots: --demo [logo file], and --demo-unreadable [logo file]
    // with a logo too large for the code.
    const QStringList 参数 = QApplication::arguments();
    for (const bool 遮挡 : {false, true}) {
        const qsizetype i = 参数.indexOf(遮挡 ? QStringLiteral("--demo-unreadable") : QStringLiteral("--demo"));
        if (i >= 0) {
            lumetta::app::准备演示(窗口, i + 1 < 参数.size() ? 参数[i + 1] : QString(), 遮挡);
        }
    }
    return QApplication::exec();
}
