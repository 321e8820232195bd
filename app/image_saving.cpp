#include "app/image_saving.h"

namespace lumetta::app {

图片格式 后缀格式(const QString& 后缀) {
    if (后缀.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0) return PDF格式;
    return {picture::formatForExtension(后缀.toStdString()).value_or(picture::Format::Bmp)};
}

bool 有透明(const QImage& 图像) {
    if (!图像.hasAlphaChannel()) return false;
    for (int y = 0; y < 图像.height(); ++y) {
        const auto* 行 = reinterpret_cast<const QRgb*>(图像.constScanLine(y));
        for (int x = 0; x < 图像.width(); ++x)
            if (qAlpha(行[x]) == 0) return true;
    }
    return false;
}

picture::Result 写出图片(const QString& 文件名, const QImage& 图像, const QString& 后缀, int 每英寸点数) {
    if (图像.isNull()) return picture::Result{"nothing to write"};
    if (文件名.isEmpty()) return picture::Result{"cannot write a file without a name"};
    // The formats drawn from shapes have no pixels to write: the surface's bitmap instead.
    const std::optional<picture::Format> 表中 = 后缀格式(后缀).表中;
    const picture::Format 格式 =
        表中 && picture::formatRow(*表中).drawing == picture::Drawing::Raster ? *表中 : picture::Format::Bmp;
    // A transparent canvas is clear where it shows its background colour, which the clear
    // pixels still hold: a PNG keys that colour as transparent, the others show it.
    QImage 不透明 = 图像;
    std::optional<picture::Rgb> 透明色;
    if (图像.hasAlphaChannel()) 不透明 = 图像.convertToFormat(QImage::Format_ARGB32);
    if (不透明.isNull()) return picture::Result{"out of memory"};
    for (int y = 0; 不透明.hasAlphaChannel() && y < 不透明.height(); ++y) {
        auto* 行 = reinterpret_cast<QRgb*>(不透明.scanLine(y));
        for (int x = 0; x < 不透明.width(); ++x) {
            if (qAlpha(行[x]) == 0 && !透明色)
                透明色 = picture::Rgb{static_cast<std::uint8_t>(qRed(行[x])), static_cast<std::uint8_t>(qGreen(行[x])),
                                      static_cast<std::uint8_t>(qBlue(行[x]))};
            行[x] |= 0xFF000000u;
        }
    }
    const QImage 行图 = 不透明.convertToFormat(QImage::Format_RGB888);
    if (行图.isNull()) return picture::Result{"out of memory"};
    picture::Rows 行;
    行.width = 行图.width();
    行.height = 行图.height();
    行.stride = 行图.bytesPerLine();
    行.top = 行图.constBits();
    行.order = picture::ChannelOrder::Rgb;
    picture::SaveOptions 选项;
    选项.dpi = 每英寸点数;
    if (透明色 && picture::formatRow(格式).transparency) {
        return picture::writePngRows(
            文件名.toStdString(), 行.width, 行.height, {}, 8, 行.order, [&行](int y) { return 行.row(y); }, 选项,
            透明色);
    }
    return picture::writeRaster(文件名.toStdString(), 格式, 行, 选项);
}

picture::Result 写出图片(const QString& 文件名, const QImage& 图像, const 矢量场景& 场景, const QString& 后缀,
                         int 每英寸点数) {
    const 图片格式 格式 = 后缀格式(后缀);
    const bool 是SVG = 格式 == 图片格式{picture::Format::Svg};
    if (!是SVG && 格式 != PDF格式) return 写出图片(文件名, 图像, 后缀, 每英寸点数);
    if (文件名.isEmpty()) return picture::Result{"cannot write a file without a name"};
    const QByteArray 字节 = 是SVG ? 场景转SVG(场景) : 场景转PDF(场景, 每英寸点数);
    if (字节.isEmpty()) return picture::Result{"cannot draw the picture"};
    return picture::writeBytes(文件名.toStdString(), {reinterpret_cast<const std::uint8_t*>(字节.constData()),
                                                      static_cast<std::size_t>(字节.size())});
}

}  // namespace lumetta::app
