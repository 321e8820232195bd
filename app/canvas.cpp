#include "app/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/bmp_image.h"

namespace lumetta::app {
namespace {

constexpr int 每米点数 = 3780;  // 96 dots per inch

QImage 新画布(QSize 大小, const QColor& 颜色) {
    QImage 图像(大小, QImage::Format_RGB32);
    图像.setDotsPerMeterX(每米点数);
    图像.setDotsPerMeterY(每米点数);
    图像.fill(颜色);
    return 图像;
}

}  // namespace

画板类::画板类(int 宽度, int 高度, QWidget* 父) : QWidget(父), 画板大小_(宽度, 高度) {
    图像_ = 新画布(画板大小_, 背景颜色_);
    字体_.setPointSize(10);
    setFixedSize(宽度, 高度);
}

void 画板类::清除() {
    if (图像_.size() != 画板大小_) {
        图像_ = 新画布(画板大小_, 背景颜色_);
    } else {
        图像_.fill(背景颜色_);
    }
    已改变();
}

void 画板类::置画布大小(QSize 大小) {
    图像_ = 新画布(大小.expandedTo(画板大小_), 背景颜色_);
    已改变();
}

void 画板类::置背景颜色(const QColor& 颜色) {
    背景颜色_ = 颜色;
    图像_.fill(背景颜色_);
    已改变();
}

void 画板类::画图片(QPoint 位置, const QImage& 图片) {
    QPainter 画笔(&图像_);
    画笔.drawImage(位置, 图片);
    已改变();
}

void 画板类::画图片(const QRect& 区域, const QImage& 图片) {
    QPainter 画笔(&图像_);
    画笔.setRenderHint(QPainter::SmoothPixmapTransform);
    画笔.drawImage(区域, 图片);
    已改变();
}

void 画板类::置字体(int 大小, const QString& 字体名, bool 加粗) {
    QFont 字体(字体名);
    // Qt refuses sizes below 1 point; the smallest size stands in for them.
    字体.setPointSize(std::max(1, 大小));
    字体.setBold(加粗);
    字体_ = 字体;
}

void 画板类::写文本(QPoint 位置, const QString& 文本, double 字号比例) {
    QFont 字体 = 字体_;
    if (字号比例 != 1.0) {
        字体.setPointSizeF(字体_.pointSizeF() * 字号比例);
    }
    QPainter 画笔(&图像_);
    画笔.setFont(字体);
    画笔.setPen(文本颜色_);
    画笔.drawText(QRect(位置, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, 文本);
    已改变();
}

QSize 画板类::文本大小(const QString& 文本) const {
    const QFontMetrics 度量(字体_, &图像_);
    return 度量.boundingRect(QRect(0, 0, 1, 1), Qt::AlignLeft | Qt::AlignTop, 文本).size();
}

std::vector<std::uint8_t> 画板类::取位图() const { return 图像转位图(图像_); }

void 画板类::已改变() {
    显示图像_ = QImage();
    update();
}

void 画板类::paintEvent(QPaintEvent*) {
    QPainter 画笔(this);
    if (图像_.size() == 画板大小_) {
        画笔.drawImage(QPoint(0, 0), 图像_);
        return;
    }
    if (显示图像_.isNull()) {
        显示图像_ = 图像_.scaled(画板大小_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    画笔.drawImage(QPoint(0, 0), 显示图像_);
}

}  // namespace lumetta::app
