#include "app/composer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "app/color_picker.h"
#include "app/logo_loading.h"
#include "app/memory_release.h"
#include "app/sequence_composer.h"
#include "face/check_settings.h"
#include "lumetta/error.h"
#include "lumetta/render.h"
#include "picture/picture.h"

namespace lumetta::app {
namespace {

check::矩形 转矩形(const QRect& 区) { return {区.x(), 区.y(), 区.width(), 区.height()}; }

// The drawing options in the face's terms.
RenderOptions 渲染选项(const 构图输入& 入) {
    return {.size = 入.大小,
            .margin = 入.边距,
            .dark = colourFromWord(static_cast<std::uint32_t>(入.前景色)),
            .light = colourFromWord(static_cast<std::uint32_t>(入.背景色)),
            .gradient = 入.渐变};
}

// One painted row of the symbol picture (three bytes a pixel, blue first with 蓝在前,
// else red first) into the canvas row 目标 from column 左 on, cut to the canvas's 画布宽
// columns.
void 放入行(const std::uint8_t* 源, bool 蓝在前, int 图宽, QRgb* 目标, int 左, int 画布宽) {
    const int 起 = std::max(0, -左);
    const int 止 = std::min(图宽, 画布宽 - 左);
    const int 红 = 蓝在前 ? 2 : 0;
    const int 蓝 = 2 - 红;
    for (int x = 起; x < 止; ++x) {
        目标[左 + x] = qRgb(源[3 * x + 红], 源[3 * x + 1], 源[3 * x + 蓝]);
    }
}

// The symbol picture into the canvas at 位置: the rows of the entry's bitmap (blue first)
// when there is one (painted by the same plan) and the style is the plain one, else
// painted here by the row painter.
void 画符号(QImage& 画布, QPoint 位置, const RenderOptions& 选项, 构图符号& 符号) {
    std::optional<RowPainter> 画家;
    std::optional<picture::Rows> 位图行;
    int 宽 = 0, 高 = 0;
    // The entry's bitmap knows no style: a picture with a knock-out is painted here.
    if (!符号.位图.empty() && 选项.style == Style{}) {
        宽 = 高 = place(符号.符号, 选项).pictureSide;
        位图行 = picture::bitmapRows(符号.位图);
        if (!位图行 || 位图行->width != 宽 || 位图行->height != 高) {
            throw std::runtime_error("cannot read the encoder's bitmap");
        }
    } else {
        画家.emplace(符号.符号, 选项);
        宽 = 画家->placement().width;  // with a frame, larger than the code
        高 = 画家->placement().height;
    }
    for (int y = 0; y < 高; ++y) {
        const int 画布行 = 位置.y() + y;
        if (画布行 < 0 || 画布行 >= 画布.height()) continue;
        const std::uint8_t* 源 = 位图行 ? 位图行->row(y) : 画家->row(y).data();
        放入行(源, 位图行.has_value(), 宽, reinterpret_cast<QRgb*>(画布.scanLine(画布行)), 位置.x(), 画布.width());
    }
    if (!符号.位图.empty()) {
        分段归还(符号.位图.data(), 符号.位图.size());
        std::vector<std::uint8_t>().swap(符号.位图);
    }
}

// A rounded rectangle as a closed subpath, clockwise on the screen (a hole anticlockwise),
// so that the winding rule joins the shapes and cuts the holes.
void 加圆角矩形(QPainterPath& 路径, const RoundedRect& 形) {
    const auto& r = 形.radii;
    // The corners in drawing order, each a quarter circle from its start angle (Qt's
    // degrees run anticlockwise on the screen).
    struct 角 {
        double 心x, 心y, 半径, 起角;
    };
    const 角 顺时针[4] = {{形.right - r[1], 形.top + r[1], r[1], 90},
                          {形.right - r[2], 形.bottom - r[2], r[2], 0},
                          {形.left + r[3], 形.bottom - r[3], r[3], 270},
                          {形.left + r[0], 形.top + r[0], r[0], 180}};
    const 角 逆时针[4] = {{形.left + r[0], 形.top + r[0], r[0], 90},
                          {形.left + r[3], 形.bottom - r[3], r[3], 180},
                          {形.right - r[2], 形.bottom - r[2], r[2], 270},
                          {形.right - r[1], 形.top + r[1], r[1], 0}};
    路径.moveTo(形.left + r[0], 形.top);
    for (const 角& c : 形.hole ? 逆时针 : 顺时针) {
        // A sharp corner is the corner itself: arcTo draws nothing for an empty rectangle.
        if (c.半径 <= 0) {
            路径.lineTo(c.心x, c.心y);
            continue;
        }
        const QRectF 外框(c.心x - c.半径, c.心y - c.半径, 2 * c.半径, 2 * c.半径);
        路径.arcTo(外框, c.起角, 形.hole ? 90 : -90);
    }
    路径.closeSubpath();
}

QRectF 矩形(const PixelRect& 块) { return QRectF(块.left, 块.top, 块.width, 块.height); }

// Glyph outlines as a path filled by the nonzero rule.
QPainterPath 轮廓路径(const std::vector<OutlineStep>& 步骤) {
    QPainterPath 路径;
    路径.setFillRule(Qt::WindingFill);
    for (const OutlineStep& 步 : 步骤) {
        switch (步.kind) {
            case OutlineStep::Kind::Move: 路径.moveTo(步.x[0], 步.y[0]); break;
            case OutlineStep::Kind::Line: 路径.lineTo(步.x[0], 步.y[0]); break;
            case OutlineStep::Kind::Quad: 路径.quadTo(步.x[0], 步.y[0], 步.x[1], 步.y[1]); break;
            case OutlineStep::Kind::Cubic: 路径.cubicTo(步.x[0], 步.y[0], 步.x[1], 步.y[1], 步.x[2], 步.y[2]); break;
            case OutlineStep::Kind::Close: 路径.closeSubpath(); break;
        }
    }
    return 路径;
}

// The symbol in vector form, from the same plan: its dark rectangles, colours and border.
void 填场景(矢量场景& 场景, const Symbol& 符号, const RenderOptions& 选项, QPoint 位置) {
    const Placement 放置 = place(符号, 选项);
    const VectorShapes 形状 = vectorShapes(符号, 选项);
    场景.符号位置 = 位置;
    场景.符号宽 = 放置.pictureSide;
    场景.符号高 = 放置.pictureSide;
    for (const PixelRect& 块 : 形状.dark) {
        场景.深色块.push_back(QRect(块.left, 块.top, 块.width, 块.height));
    }
    场景.深色形状.setFillRule(Qt::WindingFill);
    for (const RoundedRect& 形 : 形状.rounded) 加圆角矩形(场景.深色形状, 形);
    // The painter's ramp as the stops where it bends (one stop: a single colour).
    场景.深色 = 颜色(形状.stops.front().colour);
    if (形状.stops.size() > 1) {
        for (const GradientStop& 节点 : 形状.stops) 场景.渐变.append(QGradientStop(节点.position, 颜色(节点.colour)));
    }
    const FillGeometry& 几何 = 形状.geometry;
    场景.渐变种类 = 几何.kind == FillGeometry::Kind::Radial   ? 矢量场景::渐变形::径向
                    : 几何.kind == FillGeometry::Kind::Linear ? 矢量场景::渐变形::线性
                                                              : 矢量场景::渐变形::竖直;
    场景.渐变起 = QPointF(几何.x1, 几何.y1);
    场景.渐变止 = QPointF(几何.x2, 几何.y2);
    场景.渐变半径 = 几何.radius;
    for (const ColouredRects& 部位 : 形状.parts) {
        if (!部位.rounded.empty()) {
            QPainterPath 路径;
            路径.setFillRule(Qt::WindingFill);
            for (const RoundedRect& 形 : 部位.rounded) 加圆角矩形(路径, 形);
            场景.部位形状.emplace_back(颜色(部位.colour), std::move(路径));
            continue;
        }
        std::vector<QRect> 块表;
        for (const PixelRect& 块 : 部位.rects) 块表.push_back(QRect(块.left, 块.top, 块.width, 块.height));
        场景.部位.emplace_back(颜色(部位.colour), std::move(块表));
    }
    if (形状.frame) {
        const FrameShapes& 框 = *形状.frame;
        场景.画框.setFillRule(Qt::OddEvenFill);
        场景.画框.addRoundedRect(矩形(框.outer), 框.outerRadius, 框.outerRadius);
        场景.画框.addRoundedRect(矩形(框.window), 框.windowRadius, 框.windowRadius);
        场景.框文字 = 轮廓路径(框.caption);
    }
    if (形状.plate != Plate::None) {
        场景.底板.addRoundedRect(矩形(形状.plateRect), 形状.plateRadius, 形状.plateRadius);
    }
    场景.模块像素 = 放置.modulePixels;
    const PixelRect& 边框 = 形状.border;
    场景.代码区域 = QRect(位置.x() + 边框.left, 位置.y() + 边框.top, 边框.width, 边框.height);
}

// A transparent canvas: every pixel of the background colour becomes clear (alpha 0), as
// the face's PNG writer keys the background; whatever is drawn stays opaque.
void 清除背景(QImage& 画布, const QColor& 背景) {
    画布 = std::move(画布).convertToFormat(QImage::Format_ARGB32);
    if (画布.isNull()) throw std::bad_alloc();
    const QRgb 底 = 背景.rgb() & 0xFFFFFF;
    for (int y = 0; y < 画布.height(); ++y) {
        auto* 行 = reinterpret_cast<QRgb*>(画布.scanLine(y));
        for (int x = 0; x < 画布.width(); ++x) {
            if ((行[x] & 0xFFFFFF) == 底) 行[x] = 底;  // alpha 0
        }
    }
}

}  // namespace

QColor 颜色(Colour 色) { return app::颜色(static_cast<int>(wordOfColour(色))); }

构图符号 重入编码(const 构图输入& 入) { return {encode(入.文本, 入.级别, 入.符号.编码选项(入.ECI)), {}}; }

QFont 文字所选字体(const QString& 字体名, int 字号, bool 加粗) {
    QFont 字体(字体名);
    字体.setPointSize(std::max(1, 字号));
    字体.setBold(加粗);
    return 字体;
}

绘制的文字 绘制文字(QImage& 画布, const QString& 文字, const QString& 字体名, int 字号, bool 加粗, const QColor& 颜色,
                    QPoint 位置, double 比例) {
    绘制的文字 结果;
    结果.字体 = 文字所选字体(字体名, 字号, 加粗);
    结果.所用字体 = 结果.字体;
    if (比例 != 1.0) 结果.所用字体.setPointSizeF(结果.字体.pointSizeF() * 比例);
    {
        QPainter 画笔(&画布);
        画笔.setFont(结果.所用字体);
        画笔.setPen(颜色);
        画笔.drawText(QRect(位置, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, 文字, &结果.所占);
    }
    结果.所占 &= QRect(QPoint(0, 0), 画布.size());
    return 结果;
}

构图结果 合成图片(const 构图输入& 入, const 符号函数& 编码) {
    if (入.符号.为序列()) {
        return 合成序列(入);
    }
    构图结果 果;
    try {
        if (入.大小 < 1 || 入.大小 > kMaxPictureSide) {
            throw std::out_of_range("picture size out of range");
        }
        构图符号 符号 = 编码(入);
        RenderOptions 选项 = 渲染选项(入);
        选项.style = 入.样式;
        if (选项.style.frame.shape == FrameShape::None) 选项.style.frame.caption.clear();  // only a frame has one
        选项.style.logo = {
            .knockout = 入.样式.logo.knockout, .margin = 入.样式.logo.margin, .plate = 入.样式.logo.plate};
        // A frame makes the picture larger than the size box: it is laid out by its longer side.
        const Placement 放置 = place(符号.符号, 选项);
        const QSize 图片(放置.width, 放置.height);
        const int 外边 = std::max(放置.width, 放置.height);
        构图 布局 = 计算构图(入.画板大小, 外边, 入.LOGO边长, 入.位置);
        布局.符号位置 += QPoint(居中偏移(外边, 放置.width), 居中偏移(外边, 放置.height));
        if (图片.width() != 图片.height()) {
            // The logo on the code's centre, not the picture's.
            const int 边 = 布局.LOGO区域.width();
            布局.LOGO区域.moveTopLeft(布局.符号位置 +
                                      QPoint(放置.left + 居中偏移(放置.side, 边), 放置.top + 居中偏移(放置.side, 边)));
        }
        // The logo is read first: with knock-out the plan clears the modules under it.
        // A logo that cannot be used is said, never silently left out: an empty path too.
        LOGO读取结果 标志;
        if (入.LOGO边长 > 0 && (!入.标志.isNull() || 入.使用LOGO)) {
            if (!入.标志.isNull()) {
                标志.图片 = 入.标志;
            } else {
                标志 = 入.LOGO缓存 ? 入.LOGO缓存->读取(入.LOGO路径, 布局.LOGO区域.size())
                                   : 读取LOGO图片(入.LOGO路径, 布局.LOGO区域.size());
            }
            if (标志.图片.isNull()) 果.LOGO问题 = 标志.原因;
        }
        if ((选项.style.logo.knockout || 选项.style.logo.plate != Plate::None) && !标志.图片.isNull()) {
            // The plan centres the cleared place on the symbol; the window draws the logo
            // itself, centred on the canvas, which lies within a pixel of it.
            选项.style.logo.size =
                std::clamp(static_cast<double>(布局.LOGO区域.width()) / 放置.side, kMinLogoSize, kMaxLogoSize);
        }
        果.画布 = QImage(布局.画布.expandedTo(入.画板大小), QImage::Format_RGB32);
        if (果.画布.isNull()) {
            throw std::bad_alloc();
        }
        果.画布.setDotsPerMeterX(3780);  // 96 dots per inch, as the surface's canvas
        果.画布.setDotsPerMeterY(3780);
        const QColor 背景 = 颜色(入.背景色);
        果.画布.fill(背景);
        // A transparent picture is painted on its background colour, which is then cleared.
        RenderOptions 所画选项 = 选项;
        所画选项.style.transparent = false;
        画符号(果.画布, 布局.符号位置, 所画选项, 符号);

        矢量场景& 场景 = 果.场景;
        场景.画布 = 果.画布.size();
        场景.背景 = 背景;
        场景.透明 = 选项.style.transparent;
        if (选项.style.frame.shape != FrameShape::None) 场景.图片区域 = QRect(布局.符号位置, 图片);
        填场景(场景, 符号.符号, 选项, 布局.符号位置);
        // The check is told where the symbol picture lies on the canvas and what is drawn
        // over it, as it is drawn.
        face::Canvas 所画;
        所画.left = 布局.符号位置.x();
        所画.top = 布局.符号位置.y();

        if (!标志.图片.isNull()) {
            QPainter 画笔(&果.画布);
            画笔.setRenderHint(QPainter::SmoothPixmapTransform);
            画笔.drawImage(布局.LOGO区域, 标志.图片);
            场景.LOGO = std::move(标志.图片);
            场景.LOGO区域 = 布局.LOGO区域;
            所画.logo = 转矩形(布局.LOGO区域);
        }

        if (!入.文字.isEmpty()) {
            const 绘制的文字 文字 = 绘制文字(果.画布, 入.文字, 入.字体名, 入.文字大小, 入.加粗, 入.文本颜色,
                                             布局.文字位置, 布局.比例 * 入.字号比例);
            果.字体 = 文字.字体;
            场景.文字 = 入.文字;
            场景.字体 = 文字.所用字体;
            场景.文本颜色 = 入.文本颜色;
            场景.文字位置 = 布局.文字位置;
            场景.文字区域 = 文字.所占;
            if (!文字.所占.isEmpty()) {
                所画.caption = 转矩形(文字.所占);
            }
        }
        if (选项.style.transparent) 清除背景(果.画布, 背景);
        果.设置 = face::checkSettings(
            {符号.符号.side(), 符号.符号.version(), 符号.符号.level(), 入.ECI && !符号.符号.micro(), 符号.符号.micro()},
            选项, 所画);
        // A big canvas is scaled down for the preview here too: on the window's thread the
        // scaling would hold it up for seconds.
        if (入.预览比例 > 0 && 果.画布.size() != 入.画板大小) {
            果.预览 = 放在衬底上(果.画布, 颜色(选项.style.placedOn))
                          .scaled(入.画板大小 * 入.预览比例, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            果.预览.setDevicePixelRatio(入.预览比例);
        }
        果.符号 = std::move(符号.符号);
    } catch (...) {
        果 = 构图结果();
        果.异常 = std::current_exception();
    }
    return 果;
}

QImage 放在衬底上(const QImage& 画布, const QColor& 衬底) {
    if (!画布.hasAlphaChannel()) return 画布;
    QImage 图(画布.size(), QImage::Format_RGB32);
    if (图.isNull()) throw std::bad_alloc();
    图.setDotsPerMeterX(画布.dotsPerMeterX());
    图.setDotsPerMeterY(画布.dotsPerMeterY());
    图.fill(衬底);
    QPainter 画笔(&图);
    画笔.drawImage(0, 0, 画布);
    return 图;
}

构图输入 放大(构图输入 入, double 比例) {
    const auto 乘 = [比例](int 值) { return static_cast<int>(std::lround(值 * 比例)); };
    入.大小 = 乘(入.大小);
    入.画板大小 = QSize(乘(入.画板大小.width()), 乘(入.画板大小.height()));
    入.LOGO边长 = 乘(入.LOGO边长);
    入.位置 = {乘(入.位置.左边距离), 乘(入.位置.顶边距离)};
    入.字号比例 = 比例;
    return 入;
}

}  // namespace lumetta::app
