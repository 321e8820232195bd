#include "app/canvas.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

#include "app/bmp_image.h"

namespace lumetta::app {
namespace {

// 96 / 0.0254 is about 3779.5, rounded up. Fonts sized in points use this density, so 10 points
// come to about 13.3 pixels on any screen.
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
    // expandedTo takes the larger value for each side: on a 300 x 300 surface, a request for 400 x
    // 200 gives 400 x 300.
    图像_ = 新画布(大小.expandedTo(画板大小_), 背景颜色_);
    已改变();
}

void 画板类::置预览(QImage 预览) {
    // This must not go through 已改变, which would drop the preview just stored. For the same reason
    // a preview has to be set after the last change to the canvas.
    预览_ = std::move(预览);
    update();
}

void 画板类::置画布(QImage 画布, const QColor& 背景) {
    背景颜色_ = 背景;
    图像_ = std::move(画布);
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

QRect 画板类::写文本(QPoint 位置, const QString& 文本, double 字号比例) {
    QFont 字体 = 字体_;
    if (字号比例 != 1.0) {
        // Needs a font sized in points; pointSizeF gives -1 for one sized in pixels.
        字体.setPointSizeF(字体_.pointSizeF() * 字号比例);
    }
    QPainter 画笔(&图像_);
    画笔.setFont(字体);
    画笔.setPen(文本颜色_);
    QRect 所占;
    // The 1 x 1 rectangle only anchors the text. Without clipping or word wrap the text runs past
    // it, and 所占 receives the area really used.
    画笔.drawText(QRect(位置, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, 文本, &所占);
    已改变();
    return 所占;
}

QSize 画板类::文本大小(const QString& 文本) const {
    // Measuring against the canvas applies its density rather than the screen's, so the result
    // agrees with 写文本 at a ratio of 1.
    const QFontMetrics 度量(字体_, &图像_);
    return 度量.boundingRect(QRect(0, 0, 1, 1), Qt::AlignLeft | Qt::AlignTop, 文本).size();
}

std::vector<std::uint8_t> 画板类::取位图() const { return 图像转位图(图像_); }

// Every change to the canvas pixels must end here, or the widget could go on showing an old copy.
// The scaled copy is made again when painting needs it; the preview has to be supplied anew.
void 画板类::已改变() {
    显示图像_ = QImage();
    预览_ = QImage();
    update();
}

void 画板类::置徽标(徽标状态 状态, const QString& 提示) {
    if (状态 == 徽标_ && 提示 == 徽标提示_) {
        return;
    }
    徽标_ = 状态;
    徽标提示_ = 提示;
    update(徽标区域().adjusted(-2, -2, 2, 2));
}

QRect 画板类::徽标区域() const {
    constexpr int 边 = 16;
    constexpr int 留边 = 4;
    // On a surface 300 pixels wide the badge starts at x = 300 - 4 - 16 = 280, y = 4.
    return {画板大小_.width() - 留边 - 边, 留边, 边, 边};
}

bool 画板类::event(QEvent* 事件) {
    if (事件->type() == QEvent::ToolTip) {
        const auto* 帮助 = static_cast<QHelpEvent*>(事件);
        // The stale mark has its own tooltip even when there is no verdict, and it takes
        // precedence over the verdict's, just as in paintEvent.
        if ((徽标_ != 徽标状态::无 || 过时_) && 徽标区域().contains(帮助->pos())) {
            QToolTip::showText(帮助->globalPos(), 过时_ ? 过时提示_ : 徽标提示_, this, 徽标区域());
        } else {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer it to the parent widget.
            事件->ignore();
        }
        return true;
    }
    return QWidget::event(事件);
}

namespace {

// A filled disc in the verdict's colour with a white sign: a tick, an exclamation mark, a
// cross, or three dots while the check runs.
void 画徽标(QPainter& 画笔, const QRectF& 区, 徽标状态 状态) {
    QColor 底色;
    switch (状态) {
        case 徽标状态::无: return;
        case 徽标状态::检查中: 底色 = QColor(0x9e, 0x9e, 0x9e); break;
        case 徽标状态::良好: 底色 = QColor(0x2e, 0x9d, 0x3a); break;
        case 徽标状态::脆弱: 底色 = QColor(0xe6, 0x9a, 0x00); break;
        case 徽标状态::无法识别: 底色 = QColor(0xd3, 0x2f, 0x2f); break;
    }
    画笔.save();
    画笔.setRenderHint(QPainter::Antialiasing);
    画笔.setPen(QPen(Qt::white, 1.5));
    画笔.setBrush(底色);
    画笔.drawEllipse(区.adjusted(0.75, 0.75, -0.75, -0.75));

    const double x = 区.left(), y = 区.top(), w = 区.width();
    // Maps fractions of the badge's width to surface points, so the signs scale with it: for a
    // 16-pixel badge at (280, 4), (0.5, 0.27) becomes (288, 8.32).
    auto 点 = [&](double 横, double 纵) { return QPointF(x + 横 * w, y + 纵 * w); };
    画笔.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    画笔.setBrush(Qt::NoBrush);
    switch (状态) {
        case 徽标状态::良好: {
            QPainterPath 勾;
            勾.moveTo(点(0.28, 0.52));
            勾.lineTo(点(0.44, 0.68));
            勾.lineTo(点(0.72, 0.34));
            画笔.drawPath(勾);
            break;
        }
        case 徽标状态::脆弱:
            画笔.drawLine(点(0.5, 0.27), 点(0.5, 0.56));
            画笔.drawPoint(点(0.5, 0.74));
            break;
        case 徽标状态::无法识别:
            画笔.drawLine(点(0.33, 0.33), 点(0.67, 0.67));
            画笔.drawLine(点(0.67, 0.33), 点(0.33, 0.67));
            break;
        case 徽标状态::检查中:
            for (double 横 : {0.3, 0.5, 0.7}) 画笔.drawPoint(点(横, 0.5));
            break;
        case 徽标状态::无: break;
    }
    画笔.restore();
}

// A grey disc with a white circular arrow: the picture is out of date.
void 画过时徽标(QPainter& 画笔, const QRectF& 区) {
    画笔.save();
    画笔.setRenderHint(QPainter::Antialiasing);
    画笔.setPen(QPen(Qt::white, 1.5));
    画笔.setBrush(QColor(0x75, 0x75, 0x75));
    画笔.drawEllipse(区.adjusted(0.75, 0.75, -0.75, -0.75));
    const QRectF 圈 = 区.adjusted(区.width() * 0.27, 区.width() * 0.27, -区.width() * 0.27, -区.width() * 0.27);
    画笔.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    画笔.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // runs from 60 to 330 degrees; 0.5 and 0.866 below are the cosine and sine of 60 degrees,
    // which put the arrow head on its start.
    画笔.drawArc(圈, 60 * 16, 270 * 16);
    // The arrow head at the arc's start, pointing along it.
    const QPointF 头(圈.center().x() + 圈.width() / 2 * 0.5, 圈.top() + 圈.height() / 2 * (1 - 0.866));
    画笔.drawLine(头, 头 + QPointF(-区.width() * 0.18, -区.width() * 0.02));
    画笔.drawLine(头, 头 + QPointF(-区.width() * 0.02, 区.width() * 0.18));
    画笔.restore();
}

}  // namespace

void 画板类::置过时(bool 过时, const QString& 提示) {
    if (过时 == 过时_ && 提示 == 过时提示_) {
        return;
    }
    过时_ = 过时;
    过时提示_ = 提示;
    update();
}

void 画板类::置衬底(const QColor& 颜色) {
    衬底_ = 颜色;
    update();
}

void 画板类::paintEvent(QPaintEvent*) {
    QPainter 画笔(this);
    const qreal 比例 = devicePixelRatioF();
    if (图像_.hasAlphaChannel()) 画笔.fillRect(QRect(QPoint(0, 0), 画板大小_), 衬底_);
    if (!预览_.isNull() && 预览_.devicePixelRatio() == 比例) {
        画笔.drawImage(QPoint(0, 0), 预览_);
    } else if (图像_.size() == 画板大小_) {
        画笔.drawImage(QPoint(0, 0), 图像_);
    } else {
        // Scaled down to the screen's own pixels, so that it is as sharp as they allow.
        if (显示图像_.isNull() || 显示图像_.devicePixelRatio() != 比例) {
            显示图像_ = 图像_.scaled(画板大小_ * 比例, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            显示图像_.setDevicePixelRatio(比例);
        }
        画笔.drawImage(QPoint(0, 0), 显示图像_);
    }
    if (过时_) {
        // A light veil over the preview only; the canvas stays as generated.
        画笔.fillRect(QRect(QPoint(0, 0), 画板大小_), QColor(255, 255, 255, 150));
        画过时徽标(画笔, 徽标区域());
        return;
    }
    画徽标(画笔, 徽标区域(), 徽标_);
}

}  // namespace lumetta::app
