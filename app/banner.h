// The banner picture of the main window: the program's title on a drawn background.
#pragma once

#include <QImage>

namespace lumetta::app {

// A 240 x 100 picture.
QImage 绘制横幅();

}  // namespace lumetta::app
