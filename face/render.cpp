// The English face over the encoder's painter (绘制符号位图): the painter draws a
// two-module border, so a wider margin is drawn as light modules added around the symbol.
#include "lumetta/render.h"

#include <cstring>
#include <string>

#include "face/symbol_grid.h"
#include "qr/core/bitmap_file.h"
#include "qr/core/error.h"
#include "qr/pipeline/render.h"

namespace lumetta {
namespace {

constexpr int kPainterMargin = 2;
constexpr int kMaxMargin = 100;

}  // namespace

namespace face {

qr::字节矩阵类 paddedSymbol(const Symbol& symbol, int margin) {
    const int pad = margin - kPainterMargin;
    const int side = symbol.side() + 2 * pad;
    qr::字节矩阵类 grid;
    grid.置尺寸(side, side);
    for (int y = 0; y < symbol.side(); ++y) {
        const std::span<const std::uint8_t> row = symbol.row(y);
        std::memcpy(grid.数据() + static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(side) + pad, row.data(),
                    row.size());
    }
    return grid;
}

}  // namespace face

Placement place(const Symbol& symbol, const RenderOptions& options) {
    if (options.margin < kPainterMargin || options.margin > kMaxMargin)
        throw InvalidArgument("margin " + std::to_string(options.margin) + " is outside 2.." +
                              std::to_string(kMaxMargin));
    const int withMargin = qr::最小图片边长(symbol.side(), options.margin);
    int pictureSide = options.size;
    if (options.size == 0) {
        if (options.modulePixels < 1 || options.modulePixels > kMaxPictureSide / withMargin)
            throw InvalidArgument("modulePixels " + std::to_string(options.modulePixels) + " is outside 1.." +
                                  std::to_string(kMaxPictureSide / withMargin) + " for a symbol of " +
                                  std::to_string(symbol.side()) + " modules");
        pictureSide = withMargin * options.modulePixels;
    } else if (options.size < withMargin || options.size > kMaxPictureSide) {
        throw InvalidArgument("size " + std::to_string(options.size) + " is outside " + std::to_string(withMargin) +
                              ".." + std::to_string(kMaxPictureSide) + " for a symbol of " +
                              std::to_string(symbol.side()) + " modules and a margin of " +
                              std::to_string(options.margin));
    }
    // The painter's own layout of the padded symbol, then the symbol inside the padding.
    const int pad = options.margin - kPainterMargin;
    const int padded = symbol.side() + 2 * pad;
    const qr::符号布局 layout = qr::计算符号布局(padded, padded, pictureSide, pictureSide);
    Placement placement;
    placement.modulePixels = layout.模块像素;
    placement.left = layout.左 + pad * layout.模块像素;
    placement.top = layout.上 + pad * layout.模块像素;
    placement.side = symbol.side() * layout.模块像素;
    placement.pictureSide = pictureSide;
    return placement;
}

Image render(const Symbol& symbol, const RenderOptions& options) {
    const int side = place(symbol, options).pictureSide;
    std::vector<std::uint8_t> bitmap;
    try {
        bitmap =
            qr::绘制符号位图(face::paddedSymbol(symbol, options.margin), side, side, options.gradient, options.dark.red,
                             options.dark.green, options.dark.blue, static_cast<int>(wordOfColour(options.light)));
    } catch (const qr::模块异常& fault) {
        throw Error(fault.what());
    }
    // The painter's bitmap rows run bottom-up, blue first; an Image's top-down, red first.
    Image image;
    image.width = side;
    image.height = side;
    image.pixels.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3);
    const std::size_t stride = qr::位图行宽(side);
    const std::size_t rowBytes = static_cast<std::size_t>(side) * 3;
    for (int y = 0; y < side; ++y) {
        const std::uint8_t* from = bitmap.data() + qr::位图头长度 + static_cast<std::size_t>(side - 1 - y) * stride;
        std::uint8_t* to = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; i += 3) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
        }
    }
    return image;
}

}  // namespace lumetta
