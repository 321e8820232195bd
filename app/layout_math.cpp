#include "app/layout_math.h"

#include "app/numbers.h"

namespace lumetta::app {

int 居中偏移(int 外, int 内) {
    // Computed in 64 bits so that sizes near the int limits cannot overflow; C++ division
    // truncates toward zero.
    return static_cast<int>((static_cast<long long>(外) - 内) / 2);
}

QPoint 居中位置(QSize 画板大小, QSize 大小) {
    return {居中偏移(画板大小.width(), 大小.width()), 居中偏移(画板大小.height(), 大小.height())};
}

QPoint 窗口居中位置(const QRect& 屏幕, QSize 窗口) { return 屏幕.topLeft() + 居中位置(屏幕.size(), 窗口); }

文字位置 计算文字位置(const QString& 左边文本, const QString& 顶边文本, bool 水平居中, bool 垂直居中, QSize 画板大小,
                      QSize 文字大小) {
    文字位置 位置{读整数(左边文本), 读整数(顶边文本)};
    if (水平居中) {
        位置.左边距离 = 居中偏移(画板大小.width(), 文字大小.width());
    }
    if (垂直居中) {
        位置.顶边距离 = 居中偏移(画板大小.height(), 文字大小.height());
    }
    return 位置;
}

}  // namespace lumetta::app
