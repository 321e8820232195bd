// The main window's words: whichever of its files draws a text (the window, its menus, its
// check panel), it is translated in the window's one context.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace lumetta::app::窗口词 {

inline QString 译(const char* 源) { return QCoreApplication::translate("MainWindow", 源); }
// A menu title, translated. The menus and their items carry a keyboard letter: in Chinese
// after the words, in brackets ("其他(&F)"), as Chinese programs write it.
inline QString 菜单名(const char* 源) { return QCoreApplication::translate("MainWindow", 源, "menu"); }

}  // namespace lumetta::app::窗口词
