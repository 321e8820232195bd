// The window tests need an application object and the encoder module's shared tables,
// built once for the whole run as the program does at start-up; settings go to a temporary
// folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "qr/model/module.h"

int main(int argc, char* argv[]) {
    // The windows keep their settings in a folder of this run, never in the user's ~/.config.
    const QTemporaryDir 设置目录;
    qputenv("XDG_CONFIG_HOME", 设置目录.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, 设置目录.path());
    QApplication 应用(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const lumetta::qr::模块作用域 模块;
    return RUN_ALL_TESTS();
}
