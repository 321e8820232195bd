// The English face over the scannability check (检查扫描性): describes a picture render
// drew to the check, from the symbol and the options.
#include "lumetta/check.h"

#include <stdexcept>

#include "check/scan_check.h"
#include "face/symbol_grid.h"
#include "qr/pipeline/picture_plan.h"

namespace lumetta {
namespace {

// What the check needs to know of the picture: the symbol's place and module size, the
// dark colour of its first and last pixel rows (a gradient's two ends), the background,
// as the picture's plan gives them (the plan render paints by).
check::生成设置 settings(const Symbol& symbol, const RenderOptions& options) {
    const qr::绘制符号信息 placed = qr::取绘制符号信息(face::plan(symbol, options));
    check::生成设置 s;
    s.版本 = symbol.version();
    s.级别 = symbol.level();
    s.带ECI = symbol.eci();
    s.模块像素 = placed.模块像素;
    s.符号 = {placed.左, placed.上, placed.边长, placed.边长};
    s.背景 = options.light;
    s.静区模块 = options.margin;
    for (const int colour : placed.深色) s.深色.push_back(colourFromWord(colour));
    return s;
}

}  // namespace

ScanCheck checkScan(const Image& image, std::string_view utf8, const Symbol& symbol, const RenderOptions& options) {
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        throw InvalidArgument("the image's pixels do not match its size");
    const check::RGB图片 picture{image.width, image.height, static_cast<std::size_t>(image.width) * 3,
                                 std::span(image.pixels)};
    check::检查结果 found;
    try {
        found = check::检查扫描性(picture, utf8, settings(symbol, options));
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

}  // namespace lumetta
