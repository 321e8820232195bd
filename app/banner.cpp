/*
 * Paints the banner in one pass onto a picture in memory: a diagonal gradient, then a motif of
 * nested squares, then the title and the smaller translated subtitle. Later steps cover earlier
 * ones, so their order matters.
 */
#include "app/banner.h"

#include <QCoreApplication>

#include <QLinearGradient>
#include <QPainter>

namespace lumetta::app {

QImage 绘制横幅() {
    QImage 图像(240, 100, QImage::Format_RGB32);
    QPainter 画笔(&图像);
    画笔.setRenderHint(QPainter::Antialiasing);

    QLinearGradient 渐变(0, 0, 240, 100);
    渐变.setColorAt(0.0, QColor(0x1d, 0x3a, 0x5f));
    渐变.setColorAt(1.0, QColor(0x2a, 0x8c, 0x8c));
    画笔.fillRect(图像.rect(), 渐变);

    // A small finder-pattern motif on the left: dark ring, light ring, dark centre.
    const QRect 外框(16, 22, 56, 56);
    // Each inset below is taken from all four sides of the outer square, so the filled squares are
    // 56, 40, 24 and 16 pixels wide, leaving rings of 8, 8 and 4 pixels.
    画笔.fillRect(外框, Qt::white);
    画笔.fillRect(外框.adjusted(8, 8, -8, -8), QColor(0x1d, 0x3a, 0x5f));
    画笔.fillRect(外框.adjusted(16, 16, -16, -16), Qt::white);
    画笔.fillRect(外框.adjusted(20, 20, -20, -20), QColor(0x1d, 0x3a, 0x5f));

    QFont 标题字体;
    标题字体.setPixelSize(30);
    标题字体.setBold(true);
    画笔.setFont(标题字体);
    画笔.setPen(Qt::white);
    画笔.drawText(QRect(84, 18, 150, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lumetta"));

    QFont 副标题字体;
    副标题字体.setPixelSize(13);
    画笔.setFont(副标题字体);
    画笔.setPen(QColor(0xd8, 0xee, 0xee));
    画笔.drawText(QRect(86, 56, 150, 24), Qt::AlignLeft | Qt::AlignVCenter,
                  QCoreApplication::translate("Banner", "二维码生成工具"));
    return 图像;
}

}  // namespace lumetta::app
