// Loading a logo at the size it is drawn at, in bounded memory: a 20000 x 20000 picture is
// read row by row and reduced on the way (PNG), or decoded at a reduced scale by its
// format (JPEG, SVG); a picture whose header claims more pixels than any logo needs is
// refused before anything is decoded.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <vector>

namespace lumetta::app {

// The largest logo accepted, in pixels: 20000 x 20000.
inline constexpr qint64 最大LOGO像素 = 20000LL * 20000LL;

struct LOGO读取结果 {
    QImage 图片;   // null when the logo cannot be used
    QString 原因;  // why, in the interface's language; empty when 图片 is good
};

// Reads 路径 scaled to 绘制大小 (the area the logo is stretched to).
LOGO读取结果 读取LOGO图片(const QString& 路径, QSize 绘制大小);

// Logos read once: a picture read for a path and a drawn size is kept while the file's time
// stamp and size stay the same, so that generating again (a live preview follows every
// change) does not decode a big logo again. A changed file is read again; a logo that
// cannot be used is not kept. The window's thread and the worker that makes big pictures
// may use it at once.
class LOGO缓存类 {
public:
    LOGO读取结果 读取(const QString& 路径, QSize 绘制大小);

private:
    struct 条目 {
        QString 路径;
        QDateTime 修改时间;
        qint64 长度 = 0;
        QSize 绘制大小;
        QImage 图片;
    };
    // The surface's and a high-density preview's sizes of one logo.
    static constexpr std::size_t 最多条目 = 2;
    QMutex 锁_;
    std::vector<条目> 条目_;  // the most recently used first
};

// Whether 路径 is a picture, judged from its header alone (a huge picture is still one).
bool 是图片文件(const QString& 路径);

}  // namespace lumetta::app
