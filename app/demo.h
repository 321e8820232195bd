// Fills the window with a sample code, logo and caption and generates it; used by the
// hidden --demo option for screenshots.
#pragma once

#include <QString>

namespace lumetta::app {

class 主窗口类;

void 准备演示(主窗口类& 窗口, const QString& 标志路径);

}  // namespace lumetta::app
