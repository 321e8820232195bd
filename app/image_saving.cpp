#include "app/image_saving.h"

namespace lumetta::app {

图片格式 后缀格式(const QString& 后缀) {
    if (后缀.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0) return 图片格式::PDF;
    switch (picture::formatForExtension(后缀.toStdString()).value_or(picture::Format::Bmp)) {
        case picture::Format::Png: return 图片格式::PNG;
        case picture::Format::Jpeg: return 图片格式::JPEG;
        case picture::Format::Svg: return 图片格式::SVG;
        case picture::Format::Bmp: break;
    }
    return 图片格式::BMP;
}

picture::Result 写出图片(const QString& 文件名, const QImage& 图像, const QString& 后缀, int 每英寸点数) {
    if (图像.isNull()) return picture::Result{"nothing to write"};
    if (文件名.isEmpty()) return picture::Result{"cannot write a file without a name"};
    const QImage 行图 = 图像.convertToFormat(QImage::Format_RGB888);
    if (行图.isNull()) return picture::Result{"out of memory"};
    picture::Rows 行;
    行.width = 行图.width();
    行.height = 行图.height();
    行.stride = 行图.bytesPerLine();
    行.top = 行图.constBits();
    行.order = picture::ChannelOrder::Rgb;
    picture::Format 格式 = picture::Format::Bmp;
    switch (后缀格式(后缀)) {
        case 图片格式::BMP:
        case 图片格式::SVG:
        case 图片格式::PDF: 格式 = picture::Format::Bmp; break;
        case 图片格式::PNG: 格式 = picture::Format::Png; break;
        case 图片格式::JPEG: 格式 = picture::Format::Jpeg; break;
    }
    picture::SaveOptions 选项;
    选项.dpi = 每英寸点数;
    return picture::writeRaster(文件名.toStdString(), 格式, 行, 选项);
}

picture::Result 写出图片(const QString& 文件名, const QImage& 图像, const 矢量场景& 场景, const QString& 后缀,
                         int 每英寸点数) {
    const 图片格式 格式 = 后缀格式(后缀);
    if (格式 != 图片格式::SVG && 格式 != 图片格式::PDF) {
        return 写出图片(文件名, 图像, 后缀, 每英寸点数);
    }
    if (文件名.isEmpty()) return picture::Result{"cannot write a file without a name"};
    const QByteArray 字节 = 格式 == 图片格式::SVG ? 场景转SVG(场景) : 场景转PDF(场景, 每英寸点数);
    if (字节.isEmpty()) return picture::Result{"cannot draw the picture"};
    return picture::writeBytes(文件名.toStdString(), {reinterpret_cast<const std::uint8_t*>(字节.constData()),
                                                      static_cast<std::size_t>(字节.size())});
}

}  // namespace lumetta::app
