#include "app/vector_export.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace lumetta::app {
namespace {

// Canvas pixels are 96 to the inch, as the canvas's fonts assume.
constexpr int 每英寸点数 = 96;

}  // namespace

QPainterPath 深色路径(const 矢量场景& 场景) {
    QPainterPath 路径;
    路径.setFillRule(Qt::WindingFill);
    for (const QRect& 块 : 场景.深色块) {
        路径.addRect(块);
    }
    if (!场景.深色形状.isEmpty()) 路径.addPath(场景.深色形状);
    return 路径;
}

namespace {

// The dark colour's brush over the symbol picture placed at 原点: one colour, the stops
// down the picture, along a line or from a centre.
QBrush 深色画刷(const 矢量场景& 场景, QPointF 原点) {
    if (场景.渐变.isEmpty()) return 场景.深色;
    if (场景.渐变种类 == 矢量场景::渐变形::径向) {
        QRadialGradient 渐变(原点 + 场景.渐变起, 场景.渐变半径);
        渐变.setStops(场景.渐变);
        return 渐变;
    }
    if (场景.渐变种类 == 矢量场景::渐变形::线性) {
        QLinearGradient 渐变(原点 + 场景.渐变起, 原点 + 场景.渐变止);
        渐变.setStops(场景.渐变);
        return 渐变;
    }
    QLinearGradient 渐变(0, 原点.y(), 0, 原点.y() + 场景.符号高);
    渐变.setStops(场景.渐变);
    return 渐变;
}

}  // namespace

void 绘制场景(QPainter& 画笔, const 矢量场景& 场景) {
    if (!场景.透明) 画笔.fillRect(QRect(QPoint(0, 0), 场景.画布), 场景.背景);
    const QPointF 原点(场景.符号位置);
    // Over a transparent background the plate is a hole in what lies under it.
    const bool 底板挖孔 = 场景.透明 && !场景.底板.isEmpty();

    QPainterPath 路径 = 深色路径(场景);
    if (!路径.isEmpty()) {
        if (底板挖孔) 路径 = 路径.subtracted(场景.底板);
        路径.translate(场景.符号位置);
        画笔.fillPath(路径, 深色画刷(场景, 原点));
    }
    for (const auto& [颜色, 块表] : 场景.部位) {
        QPainterPath 部位路径;
        部位路径.setFillRule(Qt::WindingFill);
        for (const QRect& 块 : 块表) 部位路径.addRect(块);
        if (底板挖孔) 部位路径 = 部位路径.subtracted(场景.底板);
        部位路径.translate(场景.符号位置);
        画笔.fillPath(部位路径, 颜色);
    }
    for (auto [颜色, 形状] : 场景.部位形状) {
        if (底板挖孔) 形状 = 形状.subtracted(场景.底板);
        画笔.fillPath(形状.translated(场景.符号位置), 颜色);
    }
    if (!场景.画框.isEmpty()) {
        // The frame in the dark colour, or a fill's first colour; the caption's letters in
        // the background colour, or holes when there is none.
        QPainterPath 框 = 场景.画框;
        if (场景.透明 && !场景.框文字.isEmpty()) 框 = 框.subtracted(场景.框文字);
        框.translate(场景.符号位置);
        const bool 竖直 = 场景.渐变种类 == 矢量场景::渐变形::竖直;
        画笔.fillPath(框,
                      竖直 ? 深色画刷(场景, 原点) : QBrush(场景.渐变.isEmpty() ? 场景.深色 : 场景.渐变.front().second));
        if (!场景.透明 && !场景.框文字.isEmpty()) 画笔.fillPath(场景.框文字.translated(原点), 场景.背景);
    }
    if (!场景.底板.isEmpty() && !场景.透明) 画笔.fillPath(场景.底板.translated(原点), 场景.背景);

    if (!场景.LOGO.isNull() && !场景.LOGO区域.isEmpty()) {
        画笔.setRenderHint(QPainter::SmoothPixmapTransform);
        画笔.drawImage(场景.LOGO区域, 场景.LOGO);
    }

    if (!场景.文字.isEmpty()) {
        画笔.setFont(场景.字体);
        画笔.setPen(场景.文本颜色);
        画笔.drawText(QRect(场景.文字位置, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, 场景.文字);
    }
}

QByteArray 场景转SVG(const 矢量场景& 场景) {
    QByteArray 字节;
    QBuffer 缓冲(&字节);
    缓冲.open(QIODevice::WriteOnly);
    QSvgGenerator 生成器;
    生成器.setOutputDevice(&缓冲);
    生成器.setResolution(每英寸点数);
    生成器.setSize(场景.画布);
    生成器.setViewBox(QRect(QPoint(0, 0), 场景.画布));
    生成器.setTitle(QStringLiteral("QR code"));
    {
        // The painter's scope must close before the bytes are read, since the generator writes the
        // document when painting ends.
        QPainter 画笔(&生成器);
        绘制场景(画笔, 场景);
    }
    // The generator gives the size in millimetres, which readers turn into pixels at their
    // own resolution; the picture's size is its canvas size in pixels.
    const QString 尺寸 = QStringLiteral(R"(width="%1" height="%2")").arg(场景.画布.width()).arg(场景.画布.height());
    QString 文本 = QString::fromUtf8(字节);
    文本.replace(QRegularExpression(QStringLiteral(R"(width="[0-9.]+mm" height="[0-9.]+mm")")), 尺寸);
    return 文本.toUtf8();
}

QByteArray 场景转PDF(const 矢量场景& 场景, int 页面每英寸点数) {
    if (页面每英寸点数 <= 0) {
        页面每英寸点数 = 每英寸点数;
    }
    QByteArray 字节;
    QBuffer 缓冲(&字节);
    缓冲.open(QIODevice::WriteOnly);
    QPdfWriter 写者(&缓冲);
    写者.setResolution(每英寸点数);
    写者.setCreator(QStringLiteral("Lumetta"));
    const QSizeF 点数(场景.画布.width() * 72.0 / 页面每英寸点数, 场景.画布.height() * 72.0 / 页面每英寸点数);
    写者.setPageLayout(QPageLayout(QPageSize(点数, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    {
        // The writer stays at the canvas's 96 dots per inch, at which the caption's points
        // are drawn; the whole scene is scaled to the page, so the caption with it.
        QPainter 画笔(&写者);
        const double 比例 = static_cast<double>(每英寸点数) / 页面每英寸点数;
        画笔.scale(比例, 比例);
        绘制场景(画笔, 场景);
    }
    return 字节;
}

}  // namespace lumetta::app
