// Loading a logo at the size it is drawn at, in bounded memory: a 20000 x 20000 picture is
// read row by row and reduced on the way (PNG), or decoded at a reduced scale by its
// format (JPEG, SVG); a picture whose header claims more pixels than any logo needs is
// refused before anything is decoded.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace lumetta::app {

// The largest logo accepted, in pixels: 20000 x 20000.
inline constexpr qint64 最大LOGO像素 = 20000LL * 20000LL;

struct LOGO读取结果 {
    QImage 图片;   // null when the logo cannot be used
    QString 原因;  // why, in the interface's language; empty when 图片 is good
};

// Reads 路径 scaled to 绘制大小 (the area the logo is stretched to).
LOGO读取结果 读取LOGO图片(const QString& 路径, QSize 绘制大小);

// Whether 路径 is a picture, judged from its header alone (a huge picture is still one).
bool 是图片文件(const QString& 路径);

}  // namespace lumetta::app
