#include "app/remedy.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "app/bmp_image.h"
#include "app/translation.h"
#include "lumetta/error.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

namespace lumetta::app {

namespace {

QString 译(const char* 源) { return QCoreApplication::translate("Remedy", 源); }

// One part of a change in the window's words; 尺寸 is the picture size it sets, if any.
struct 改动部分 {
    QString 说法;
    std::optional<int> 尺寸{};
};

std::vector<改动部分> 改动各部分(const check::改动& 改) {
    std::vector<改动部分> 部分;
    if (改.加ECI) 部分.push_back({译("勾选“添加UTF-8标识(ECI)”")});
    if (改.交换颜色) 部分.push_back({译("交换前景色和背景色")});
    if (改.去掉渐变) 部分.push_back({译("关掉渐变")});
    if (改.移开文字) 部分.push_back({译("把文字移到二维码下方")});
    if (改.级别) 部分.push_back({译("容错级别选%1").arg(QChar::fromLatin1(lumetta::levelLetter(*改.级别)))});
    if (改.图片边长) 部分.push_back({译("图片尺寸改为%1").arg(*改.图片边长), *改.图片边长});
    if (改.去掉标志) {
        部分.push_back({译("去掉LOGO")});
    } else if (改.标志边长) {
        部分.push_back({译("LOGO大小改为%1").arg(*改.标志边长)});
    }
    return 部分;
}

// The caption's font as chosen: Qt refuses sizes below 1 point, so the smallest stands in.
QFont 文字字体(const QString& 字体名, int 字号, bool 加粗) {
    QFont 字体(字体名);
    字体.setPointSize(std::max(1, 字号));
    字体.setBold(加粗);
    return 字体;
}

}  // namespace

构图输入 应用改动(构图输入 输入, const check::改动& 改) {
    if (改.级别) 输入.级别 = *改.级别;
    if (改.图片边长) 输入.大小 = *改.图片边长;
    if (改.标志边长) 输入.LOGO边长 = *改.标志边长;
    if (改.去掉标志) 输入.标志 = QImage();
    if (改.交换颜色) std::swap(输入.前景色, 输入.背景色);
    if (改.去掉渐变) 输入.渐变 = false;
    if (改.加ECI) 输入.ECI = true;
    if (改.移开文字) {
        // Below the symbol on the surface; the symbol fills a larger picture's surface.
        const int 符号底边 =
            输入.大小 <= 输入.画板大小.width() ? (输入.画板大小.height() + 输入.大小) / 2 : 输入.画板大小.height();
        输入.位置.顶边距离 = 符号底边 + 2;
    }
    return 输入;
}

check::生成设置 绘制检查设置(int 版本, check::容错级别 级别, bool ECI, QSize 图片大小, QPoint 符号位置, int 边距,
                             bool 渐变, int 红, int 绿, int 蓝, int 背景色) {
    check::生成设置 设置;
    设置.版本 = 版本;
    设置.级别 = 级别;
    设置.带ECI = ECI;
    const qr::绘制符号信息 符号 =
        qr::取绘制符号信息(17 + 4 * 版本, 图片大小.width(), 图片大小.height(), 边距, 渐变, 红, 绿, 蓝);
    设置.模块像素 = 符号.模块像素;
    设置.符号 = {符号位置.x() + 符号.左, 符号位置.y() + 符号.上, 符号.边长, 符号.边长};
    for (const int 色 : 符号.深色) 设置.深色.push_back(colourFromWord(色));
    设置.背景 = colourFromWord(背景色);
    设置.静区模块 = 边距;
    return 设置;
}

绘制的文字 绘制文字(QImage& 画布, const QString& 文字, const QString& 字体名, int 字号, bool 加粗, const QColor& 颜色,
                    QPoint 位置, double 比例) {
    绘制的文字 结果;
    结果.字体 = 文字字体(字体名, 字号, 加粗);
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

check::当前控件 当前控件值(const 构图输入& 输入) {
    check::当前控件 控件;
    控件.图片边长 = 输入.大小;
    控件.标志边长 = 输入.标志.isNull() ? 0 : 输入.LOGO边长;
    控件.最大图片边长 = qr::最大图片边长;
    控件.渐变 = 输入.渐变;
    控件.有文字 = !输入.文字.isEmpty();
    return 控件;
}

QString 补救说法(const check::改动& 改) {
    QStringList 说法;
    for (const 改动部分& 部分 : 改动各部分(改)) 说法 << 部分.说法;
    return 译("建议%1").arg(说法.join(译("，")));
}

QString 试过说法(const std::vector<check::改动>& 试过) {
    QStringList 说法;
    std::optional<qsizetype> 尺寸位;
    std::vector<int> 尺寸;
    for (const check::改动& 改 : 试过) {
        for (const 改动部分& 部分 : 改动各部分(改)) {
            if (部分.尺寸) {
                if (!尺寸位) {
                    尺寸位 = 说法.size();
                    说法 << QString();
                }
                if (std::find(尺寸.begin(), 尺寸.end(), *部分.尺寸) == 尺寸.end()) 尺寸.push_back(*部分.尺寸);
            } else if (!说法.contains(部分.说法)) {
                说法 << 部分.说法;
            }
        }
    }
    if (尺寸位) {
        const int 最大 = *std::max_element(尺寸.begin(), 尺寸.end());
        说法[*尺寸位] = (尺寸.size() == 1 ? 译("图片尺寸改为%1") : 译("图片尺寸最大改为%1")).arg(最大);
    }
    return 说法.join(译("、"));
}

QString 检查摘要(const check::检查结果& 结果) {
    const QString 摘要 = QString::fromStdString(界面为英文() ? 结果.摘要英文 : 结果.摘要中文);
    if (结果.判定 == check::结论::良好) return 摘要;
    if (结果.建议) return 译("%1；%2").arg(摘要, 补救说法(结果.建议->改));
    if (!结果.已试.empty()) return 译("%1；试过%2，都不能稳妥识别").arg(摘要, 试过说法(结果.已试));
    return 摘要;
}

std::optional<check::重绘图片> 补救构图(const 构图输入& 输入, const check::改动& 改) {
    const 构图输入 新 = 应用改动(输入, 改);
    if (改.移开文字 && !新.文字.isEmpty()) {
        const int 文字高 = QFontMetrics(文字字体(新.字体名, 新.文字大小, 新.加粗)).height();
        if (新.大小 > 新.画板大小.width() || 新.位置.顶边距离 + 文字高 > 新.画板大小.height()) return std::nullopt;
    }
    return 构图重绘(新);
}

std::optional<check::重绘图片> 构图重绘(const 构图输入& 输入) {
    if (输入.大小 < 1 || 输入.大小 > qr::最大图片边长) return std::nullopt;
    const int 红 = 输入.前景色 & 0xFF, 绿 = (输入.前景色 >> 8) & 0xFF, 蓝 = (输入.前景色 >> 16) & 0xFF;
    QImage 图片;
    int 版本 = 0;
    try {
        const qr::符号结果 符号 = qr::编码符号(输入.文本, std::string(1, lumetta::levelLetter(输入.级别)), 输入.ECI);
        版本 = 符号.版本号;
        图片 = 位图转图像(
            qr::绘制符号位图(符号.矩阵, 输入.大小, 输入.大小, 输入.渐变, 红, 绿, 蓝, 输入.背景色, 输入.边距));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (图片.isNull()) return std::nullopt;

    // The canvas as the generate command paints it.
    const 构图 布局 = 计算构图(输入.画板大小, 输入.大小, 输入.LOGO边长, 输入.位置);
    QImage 画布(布局.画布, QImage::Format_RGB32);
    画布.fill(QColor(输入.背景色 & 0xFF, (输入.背景色 >> 8) & 0xFF, (输入.背景色 >> 16) & 0xFF));
    std::optional<QRect> 标志区, 文字区;
    {
        QPainter 画笔(&画布);
        画笔.drawImage(布局.符号位置, 图片);
        if (!输入.标志.isNull() && 输入.LOGO边长 > 0) {
            画笔.setRenderHint(QPainter::SmoothPixmapTransform);
            画笔.drawImage(布局.LOGO区域, 输入.标志);
            标志区 = 布局.LOGO区域;
        }
    }
    if (!输入.文字.isEmpty()) {
        const 绘制的文字 文字 =
            绘制文字(画布, 输入.文字, 输入.字体名, 输入.文字大小, 输入.加粗, 输入.文本颜色, 布局.文字位置, 布局.比例);
        if (!文字.所占.isEmpty()) 文字区 = 文字.所占;
    }

    check::重绘图片 结果;
    const QImage 三色 = 画布.convertToFormat(QImage::Format_RGB888);
    结果.宽 = 三色.width();
    结果.高 = 三色.height();
    结果.字节.reserve(static_cast<std::size_t>(结果.宽) * 3 * 结果.高);
    for (int y = 0; y < 结果.高; ++y) {
        const uchar* 行 = 三色.constScanLine(y);
        结果.字节.insert(结果.字节.end(), 行, 行 + static_cast<std::size_t>(结果.宽) * 3);
    }
    check::生成设置& 设置 = 结果.设置;
    设置 = 绘制检查设置(版本, 输入.级别, 输入.ECI, 图片.size(), 布局.符号位置, 输入.边距, 输入.渐变, 红, 绿, 蓝,
                        输入.背景色);
    if (标志区) 设置.标志 = check::矩形{标志区->x(), 标志区->y(), 标志区->width(), 标志区->height()};
    if (文字区) 设置.文字 = check::矩形{文字区->x(), 文字区->y(), 文字区->width(), 文字区->height()};
    return 结果;
}

}  // namespace lumetta::app
