#include "cli/one_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "cli/output.h"
#include "qr/pipeline/render.h"

namespace lumetta::cli {
namespace {

// The written file decoded again: by the folder's descriptor when there is one (a link
// in the file's place is not followed), else by its path. nullopt with error set
// ("cannot read 'path': reason").
std::optional<picture::RgbPicture> readWritten(const std::string& path, int folder, std::string& error) {
    if (folder < 0) return picture::readPicture(path, error);
    std::string reason;
    std::optional<picture::RgbPicture> picture;
    const int descriptor = ::openat(folder, path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
    } else {
        const std::optional<std::string> bytes = picture::readAll(descriptor, reason);
        ::close(descriptor);
        if (bytes)
            picture = picture::decodePicture(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), reason);
    }
    if (!picture) error = "cannot read '" + path + "': " + reason;
    return picture;
}

}  // namespace

std::string tooSmallReason(int modules, const Options& options) {
    const int smallest = qr::最小图片边长(modules, options.margin);
    if (options.size >= smallest) return {};
    return "size " + std::to_string(options.size) + " is too small for this text: its symbol of " +
           std::to_string(modules) + " modules with a margin of " + std::to_string(options.margin) +
           " needs at least " + std::to_string(smallest) + " pixels";
}

qr::符号结果 encodeSymbol(std::string_view gb18030Text, const Options& options) {
    const char letter = levelLetter(options.level);
    return qr::编码符号(gb18030Text, std::string_view(&letter, 1), options.eci);
}

WrittenPicture writeOnePicture(std::string_view gb18030Text, const Options& options, const std::string& path,
                               const picture::SaveOptions& save) {
    WrittenPicture result;
    result.symbol = encodeSymbol(gb18030Text, options);
    const qr::字节矩阵类& symbol = result.symbol.矩阵;
    if (const std::string reason = tooSmallReason(symbol.取宽度(), options); !reason.empty()) {
        result.outcome = WrittenPicture::Outcome::TooSmall;
        result.error = reason;
        return result;
    }
    // The painter's bitmap: what BMP and JPEG are written from, and the rows the check
    // reads for an SVG.
    std::vector<std::uint8_t> bitmap;
    const auto paint = [&] { return qr::绘制符号位图(symbol, picturePlan(symbol, options)); };
    switch (options.outputFormat) {
        case ImageFormat::Png: result.error = writeSymbolPng(symbol, options, path, save); break;
        case ImageFormat::Svg:
            result.error = picture::writeSvg(path, svgPicture(symbol, options), save).error;
            if (options.check) bitmap = paint();
            break;
        case ImageFormat::Jpeg:
        case ImageFormat::Bmp:
            bitmap = paint();
            result.error = writePicture(bitmap, path, options.outputFormat, save);
            break;
    }
    if (!result.error.empty()) {
        result.outcome = WrittenPicture::Outcome::NotWritten;
        return result;
    }
    if (!options.check) return result;

    result.drawn = drawnSymbol(symbol.取宽度(), result.symbol.版本号, options);
    if (options.outputFormat == ImageFormat::Svg) {
        if (const std::optional<picture::Rows> rows = picture::bitmapRows(bitmap)) {
            result.readBack = rgbPicture(*rows);
        } else {
            result.error = "cannot read the encoder's bitmap";
        }
    } else {
        result.readBack = readWritten(path, save.folder, result.error);
    }
    if (!result.readBack) result.outcome = WrittenPicture::Outcome::NotReadBack;
    return result;
}

}  // namespace lumetta::cli
