#include "app/printing.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace lumetta::app {
namespace {

// What of 场景 goes on paper: its code and what is drawn beside it (a caption outside it).
QRect 印出区域(const 矢量场景& 场景) {
    QRect 印出 = 场景.代码区域 | 场景.文字区域 | 场景.图片区域;
    if (!场景.LOGO.isNull()) {
        印出 |= 场景.LOGO区域;
    }
    return 印出 & QRect(QPoint(0, 0), 场景.画布);
}

// Device pixels per canvas pixel, so that the code is 边长毫米 wide.
double 打印比例(const QPrinter& 打印机, const 矢量场景& 场景, double 边长毫米) {
    return 边长毫米 / 25.4 * 打印机.resolution() / 场景.代码区域.width();
}

// Draws 场景's printed part with its top-left at 左上 (device pixels).
void 画在(QPainter& 画笔, const 矢量场景& 场景, double 比例, QPointF 左上) {
    const QRect 印出 = 印出区域(场景);
    画笔.save();
    画笔.translate(左上);
    画笔.scale(比例, 比例);
    画笔.translate(-印出.topLeft());
    画笔.setClipRect(印出);
    绘制场景(画笔, 场景);
    画笔.restore();
}

}  // namespace

bool 打印场景(QPrinter& 打印机, const 矢量场景& 场景, double 边长毫米) {
    return 打印序列(打印机, {场景}, 边长毫米, true);
}

bool 打印序列(QPrinter& 打印机, const std::vector<矢量场景>& 场景表, double 边长毫米, bool 每页一个) {
    if (场景表.empty() || 边长毫米 <= 0 ||
        std::any_of(场景表.begin(), 场景表.end(), [](const 矢量场景& 场景) { return 场景.代码区域.width() <= 0; })) {
        return false;
    }
    QPainter 画笔;
    if (!画笔.begin(&打印机)) {
        return false;
    }
    const QRectF 页 = 打印机.pageLayout().paintRectPixels(打印机.resolution());
    const double 间隔 = 5.0 / 25.4 * 打印机.resolution();
    double x = 0, y = 0, 行高 = 0;
    bool 页上有 = false;
    for (const 矢量场景& 场景 : 场景表) {
        const double 比例 = 打印比例(打印机, 场景, 边长毫米);
        const QSizeF 大小 = QSizeF(印出区域(场景).size()) * 比例;
        if (每页一个) {
            if (页上有 && !打印机.newPage()) return false;
            画在(画笔, 场景, 比例, {(页.width() - 大小.width()) / 2, (页.height() - 大小.height()) / 2});
            页上有 = true;
            continue;
        }
        if (页上有 && x + 大小.width() > 页.width()) {
            x = 0;
            y += 行高 + 间隔;
            行高 = 0;
        }
        if (页上有 && y + 大小.height() > 页.height()) {
            if (!打印机.newPage()) return false;
            x = y = 行高 = 0;
        }
        画在(画笔, 场景, 比例, {x, y});
        x += 大小.width() + 间隔;
        行高 = std::max(行高, 大小.height());
        页上有 = true;
    }
    return 画笔.end();
}

}  // namespace lumetta::app
