#include "app/image_saving.h"

#include <QSaveFile>

#include "app/bmp_image.h"

namespace lumetta::app {

图片格式 后缀格式(const QString& 后缀) {
    const QString 大写 = 后缀.toUpper();
    if (大写 == QStringLiteral("PNG")) {
        return 图片格式::PNG;
    }
    if (大写 == QStringLiteral("JPG") || 大写 == QStringLiteral("JPEG")) {
        return 图片格式::JPEG;
    }
    return 图片格式::BMP;
}

bool 写出图片(const QString& 文件名, const QImage& 图像, const QString& 后缀) {
    if (文件名.isEmpty() || 图像.isNull()) {
        return false;
    }
    QSaveFile 文件(文件名);
    if (!文件.open(QIODevice::WriteOnly)) {
        return false;
    }
    bool 写好 = false;
    switch (后缀格式(后缀)) {
        case 图片格式::BMP: {
            const std::vector<std::uint8_t> 字节 = 图像转位图(图像);
            const auto 长度 = static_cast<qint64>(字节.size());
            写好 = 文件.write(reinterpret_cast<const char*>(字节.data()), 长度) == 长度;
            break;
        }
        case 图片格式::PNG: 写好 = 图像.save(&文件, "PNG"); break;
        case 图片格式::JPEG: 写好 = 图像.save(&文件, "JPEG", JPEG质量); break;
    }
    if (!写好) {
        文件.cancelWriting();
        return false;
    }
    return 文件.commit();
}

}  // namespace lumetta::app
