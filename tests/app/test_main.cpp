// The window tests need an application object and the encoder module's shared tables,
// built once for the whole run as the program does at start-up.
#include <gtest/gtest.h>

#include <QApplication>

#include "qr/model/module.h"

int main(int argc, char* argv[]) {
    QApplication 应用(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const lumetta::qr::模块作用域 模块;
    return RUN_ALL_TESTS();
}
