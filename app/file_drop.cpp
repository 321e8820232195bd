#include "app/file_drop.h"

#include "app/logo_loading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>

namespace lumetta::app {

拖放文件 判断拖放文件(const QString& 路径) {
    const QFileInfo 信息(路径);
    if (!信息.isFile()) {
        return {拖放文件::种类::拒绝, QCoreApplication::translate("MainWindow", "只能拖入文件.")};
    }
    // Judged from the header: a picture too big to decode whole is still a picture, and
    // the logo loading says why it cannot be used.
    if (是图片文件(路径)) {
        return {拖放文件::种类::图片, QString()};
    }
    const QString 拒绝原因 =
        QCoreApplication::translate("MainWindow", "无法使用此文件：只能拖入图片，或64KB以内的UTF-8文本文件.");
    if (信息.size() > 最大拖放文本字节) {
        return {拖放文件::种类::拒绝, 拒绝原因};
    }
    QFile 文件(路径);
    if (!文件.open(QIODevice::ReadOnly)) {
        return {拖放文件::种类::拒绝, QCoreApplication::translate("MainWindow", "无法读取此文件.")};
    }
    // Read one byte past the limit: the file may have grown since it was looked at.
    const QByteArray 字节 = 文件.read(最大拖放文本字节 + 1);
    if (字节.size() > 最大拖放文本字节 || 字节.contains('\0')) {
        return {拖放文件::种类::拒绝, 拒绝原因};
    }
    QStringDecoder 解码器(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString 文本 = 解码器.decode(字节);
    if (解码器.hasError()) {
        return {拖放文件::种类::拒绝, 拒绝原因};
    }
    if (文本.startsWith(QChar::ByteOrderMark)) {
        文本.remove(0, 1);
    }
    return {拖放文件::种类::文本, 文本};
}

}  // namespace lumetta::app
