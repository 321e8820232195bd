#include "app/printing.h"

#include <QPainter>
#include <QPrinter>

namespace lumetta::app {

bool 打印场景(QPrinter& 打印机, const 矢量场景& 场景, const QRect& 代码区域, double 边长毫米) {
    if (代码区域.width() <= 0 || 边长毫米 <= 0) {
        return false;
    }
    QPainter 画笔;
    if (!画笔.begin(&打印机)) {
        return false;
    }
    // Device pixels per canvas pixel, so that the code picture is 边长毫米 wide.
    const double 比例 = 边长毫米 / 25.4 * 打印机.resolution() / 代码区域.width();
    const QRectF 页 = 打印机.pageLayout().paintRectPixels(打印机.resolution());
    const QSizeF 画布(场景.画布.width() * 比例, 场景.画布.height() * 比例);
    画笔.translate((页.width() - 画布.width()) / 2, (页.height() - 画布.height()) / 2);
    画笔.scale(比例, 比例);
    绘制场景(画笔, 场景);
    return 画笔.end();
}

}  // namespace lumetta::app
