// The English face over the scannability check (检查扫描性): the picture's plan tells the
// check where the symbol is and how it was painted.
#include "lumetta/check.h"

#include <stdexcept>

#include "face/check_settings.h"

namespace lumetta {
namespace {

ScanCheck checkImage(const Image& image, std::string_view utf8, const Symbol& symbol, const RenderOptions& options) {
    (void)place(symbol, options);  // options out of their ranges are refused as render refuses them
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        throw InvalidArgument("the image's pixels do not match its size");
    const check::RGB图片 picture{image.width, image.height, static_cast<std::size_t>(image.width) * 3,
                                 std::span(image.pixels)};
    check::检查结果 found;
    try {
        found = check::检查扫描性(
            picture, utf8,
            face::checkSettings({symbol.side(), symbol.version(), symbol.level(), symbol.eci(), symbol.micro()},
                                options));
    } catch (const std::invalid_argument& error) {
        throw InvalidArgument(error.what());
    }
    ScanCheck result;
    switch (found.判定) {
        case check::结论::良好: result.verdict = Verdict::Good; break;
        case check::结论::脆弱: result.verdict = Verdict::Fragile; break;
        case check::结论::无法识别: result.verdict = Verdict::Unreadable; break;
    }
    for (const check::原因& reason : found.原因列表) result.reasons.push_back(reason.英文);
    result.summary = found.摘要英文;
    result.readsAtFullSize = found.原尺寸可读;
    result.readsScaledDown = found.缩小后可读;
    result.decoded = found.读出字节;
    return result;
}

}  // namespace

ScanCheck checkScan(const Picture& picture, std::string_view utf8) {
    return checkImage(picture.image, utf8, picture.symbol, picture.options);
}

ScanCheck checkScan(const Image& image, std::string_view utf8, const Symbol& symbol, const RenderOptions& options) {
    return checkImage(image, utf8, symbol, options);
}

}  // namespace lumetta
