#include "cli/output.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

namespace lumetta::cli {

namespace {

// The symbol's quiet border, in modules, as the encoder's own pictures have it.
constexpr int kQuietBorder = 2;

bool darkWithBorder(const qr::字节矩阵类& symbol, int x, int y) {
    const int sx = x - kQuietBorder;
    const int sy = y - kQuietBorder;
    if (sx < 0 || sy < 0 || sx >= symbol.取宽度() || sy >= symbol.取高度()) return false;
    return symbol.取格值(sx, sy) == 1;
}

}  // namespace

std::string matrixText(const qr::字节矩阵类& symbol) {
    std::string text;
    text.reserve(static_cast<std::size_t>(symbol.取高度()) * (symbol.取宽度() + 1));
    for (int y = 0; y < symbol.取高度(); ++y) {
        for (int x = 0; x < symbol.取宽度(); ++x) text += symbol.取格值(x, y) == 1 ? '1' : '0';
        text += '\n';
    }
    return text;
}

std::string terminalText(const qr::字节矩阵类& symbol) {
    static constexpr const char* kBlank = " ";
    static constexpr const char* kUpper = "\u2580";  // ▀
    static constexpr const char* kLower = "\u2584";  // ▄
    static constexpr const char* kFull = "\u2588";   // █
    const int width = symbol.取宽度() + 2 * kQuietBorder;
    const int height = symbol.取高度() + 2 * kQuietBorder;
    std::string text;
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; ++x) {
            const bool topInk = !darkWithBorder(symbol, x, y);
            // Below an odd last row there is nothing to draw.
            const bool bottomInk = y + 1 < height && !darkWithBorder(symbol, x, y + 1);
            text += topInk ? (bottomInk ? kFull : kUpper) : (bottomInk ? kLower : kBlank);
        }
        text += '\n';
    }
    return text;
}

bool writePicture(const std::vector<std::uint8_t>& bitmap, const std::string& path, ImageFormat format,
                  std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write '" + path + "': " + file.errorString().toStdString();
        return false;
    }
    if (format == ImageFormat::Bmp) {
        // The encoder's own bitmap layout, byte for byte.
        const auto size = static_cast<qint64>(bitmap.size());
        if (file.write(reinterpret_cast<const char*>(bitmap.data()), size) != size) {
            error = "cannot write '" + path + "': " + file.errorString().toStdString();
            file.cancelWriting();
            return false;
        }
    } else {
        const QImage image = QImage::fromData(bitmap.data(), static_cast<int>(bitmap.size()), "BMP");
        if (image.isNull()) {
            error = "cannot convert the encoder's bitmap for '" + path + "'";
            file.cancelWriting();
            return false;
        }
        QImageWriter writer(&file, format == ImageFormat::Png ? "png" : "jpeg");
        if (format == ImageFormat::Jpeg) writer.setQuality(95);
        if (!writer.write(image)) {
            error = "cannot write '" + path + "': " + writer.errorString().toStdString();
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        error = "cannot write '" + path + "': " + file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace lumetta::cli
