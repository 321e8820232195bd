#include "app/layout_math.h"

#include <algorithm>
#include <climits>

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

namespace {

// 值 × 大小 ÷ 宽度, truncated toward zero and kept within the int range.
int 按比例(int 值, int 大小, int 宽度) {
    const long long 结果 = static_cast<long long>(值) * 大小 / 宽度;
    return static_cast<int>(std::clamp<long long>(结果, INT_MIN, INT_MAX));
}

}  // namespace

构图 计算构图(QSize 画板大小, int 大小, int LOGO边长, 文字位置 文字) {
    const int 宽度 = 画板大小.width();
    if (大小 <= 宽度) {
        return {画板大小, 1.0, 居中位置(画板大小, QSize(大小, 大小)),
                QRect(居中位置(画板大小, QSize(LOGO边长, LOGO边长)), QSize(LOGO边长, LOGO边长)),
                QPoint(文字.左边距离, 文字.顶边距离)};
    }
    const QSize 画布(大小, 大小);
    const int 边长 = 按比例(LOGO边长, 大小, 宽度);
    return {画布, static_cast<double>(大小) / 宽度, QPoint(0, 0),
            QRect(居中位置(画布, QSize(边长, 边长)), QSize(边长, 边长)),
            QPoint(按比例(文字.左边距离, 大小, 宽度), 按比例(文字.顶边距离, 大小, 宽度))};
}

}  // namespace lumetta::app
