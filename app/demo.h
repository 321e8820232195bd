// Fills the window with a sample code, logo and caption and generates it; used by the
// hidden --demo and --demo-unreadable options for screenshots. 遮挡 makes the logo 120
// pixels wide at level L, which hides too much of the code for any reader.
#pragma once

#include <QString>

namespace lumetta::app {

class 主窗口类;

void 准备演示(主窗口类& 窗口, const QString& 标志路径, bool 遮挡 = false);

}  // namespace lumetta::app
