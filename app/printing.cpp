#include "app/printing.h"

#include <QPainter>
#include <QPrinter>

namespace lumetta::app {

bool 打印场景(QPrinter& 打印机, const 矢量场景& 场景, double 边长毫米) {
    const QRect& 代码 = 场景.代码区域;
    if (代码.width() <= 0 || 边长毫米 <= 0) {
        return false;
    }
    QRect 印出 = 代码 | 场景.文字区域 | 场景.图片区域;
    if (!场景.LOGO.isNull()) {
        印出 |= 场景.LOGO区域;
    }
    印出 &= QRect(QPoint(0, 0), 场景.画布);
    QPainter 画笔;
    if (!画笔.begin(&打印机)) {
        return false;
    }
    // Device pixels per canvas pixel, so that the code is 边长毫米 wide.
    const double 比例 = 边长毫米 / 25.4 * 打印机.resolution() / 代码.width();
    const QRectF 页 = 打印机.pageLayout().paintRectPixels(打印机.resolution());
    画笔.translate((页.width() - 印出.width() * 比例) / 2, (页.height() - 印出.height() * 比例) / 2);
    画笔.scale(比例, 比例);
    画笔.translate(-印出.topLeft());
    画笔.setClipRect(印出);
    绘制场景(画笔, 场景);
    return 画笔.end();
}

}  // namespace lumetta::app
