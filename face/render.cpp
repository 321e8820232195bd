// The English face over the encoder's picture plan and row painter: the plan places the
// symbol with its margin, the painter paints the picture's rows.
#include "lumetta/render.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>

#include "face/symbol_grid.h"
#include "qr/core/error.h"
#include "text/caption_text.h"

namespace lumetta {
namespace {

constexpr int kMinMargin = 0;
constexpr int kMaxMargin = 100;

void checkStyle(const Style& style) {
    if (style.moduleScale < kMinModuleScale || style.moduleScale > kMaxModuleScale)
        throw InvalidArgument("moduleScale " + std::to_string(style.moduleScale) + " is outside " +
                              std::to_string(kMinModuleScale) + ".." + std::to_string(kMaxModuleScale));
    const auto within = [](auto value, auto last) {
        return static_cast<int>(value) >= 0 && static_cast<int>(value) <= static_cast<int>(last);
    };
    if (!within(style.moduleShape, ModuleShape::VerticalBars) || !within(style.finderShape, FinderShape::Circle) ||
        !within(style.finderCenter, FinderCenter::Dot))
        throw InvalidArgument("the style names a shape that does not exist");
}

void checkLogo(const LogoStyle& logo) {
    if (logo.size == 0) return;
    if (!(logo.size >= kMinLogoSize && logo.size <= kMaxLogoSize))
        throw InvalidArgument("logo size " + std::to_string(logo.size) + " is outside " + std::to_string(kMinLogoSize) +
                              ".." + std::to_string(kMaxLogoSize) + " of the symbol's side");
    if (logo.margin < 0 || logo.margin > kMaxKnockoutMargin)
        throw InvalidArgument("knock-out margin " + std::to_string(logo.margin) + " is outside 0.." +
                              std::to_string(kMaxKnockoutMargin));
    if (const LogoImage* image = logo.image.get();
        image != nullptr &&
        (image->width < 1 || image->height < 1 ||
         image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4))
        throw InvalidArgument("the logo's pixels do not match its size");
}

// The side of the picture render paints, once the options are checked.
int pictureSide(const Symbol& symbol, const RenderOptions& options) {
    checkStyle(options.style);
    checkLogo(options.style.logo);
    if (options.margin < kMinMargin || options.margin > kMaxMargin)
        throw InvalidArgument("margin " + std::to_string(options.margin) + " is outside " + std::to_string(kMinMargin) +
                              ".." + std::to_string(kMaxMargin));
    if (options.style.fill.kind != Fill::Kind::Plain && options.style.fill.stops.size() < 2)
        throw InvalidArgument("a linear or radial fill needs two or more colours");
    if (!std::isfinite(options.style.fill.angle)) throw InvalidArgument("the fill's angle is not a number of degrees");
    const int withMargin = qr::最小图片边长(symbol.side(), options.margin);
    if (options.size == 0) {
        if (options.modulePixels < 1 || options.modulePixels > kMaxPictureSide / withMargin)
            throw InvalidArgument("modulePixels " + std::to_string(options.modulePixels) + " is outside 1.." +
                                  std::to_string(kMaxPictureSide / withMargin) + " for a symbol of " +
                                  std::to_string(symbol.side()) + " modules");
        return withMargin * options.modulePixels;
    }
    if (options.size < withMargin || options.size > kMaxPictureSide)
        throw InvalidArgument("size " + std::to_string(options.size) + " is outside " + std::to_string(withMargin) +
                              ".." + std::to_string(kMaxPictureSide) + " for a symbol of " +
                              std::to_string(symbol.side()) + " modules and a margin of " +
                              std::to_string(options.margin));
    return options.size;
}

}  // namespace

namespace face {

qr::字节矩阵类 symbolCells(const Symbol& symbol) {
    const int side = symbol.side();
    qr::字节矩阵类 grid;
    grid.置尺寸(side, side);
    for (int y = 0; y < side; ++y) {
        const std::span<const std::uint8_t> row = symbol.row(y);
        std::memcpy(grid.数据() + static_cast<std::size_t>(y) * static_cast<std::size_t>(side), row.data(), row.size());
    }
    return grid;
}

qr::画框样式 frameStyle(const Frame& frame) {
    constexpr qr::画框形状 shapes[] = {qr::画框形状::无, qr::画框形状::方形, qr::画框形状::圆角};
    if (static_cast<unsigned>(frame.shape) >= std::size(shapes)) throw InvalidArgument("no such frame shape");
    return {.形状 = shapes[static_cast<int>(frame.shape)],
            .有文字 = !frame.caption.empty(),
            .文字在上 = frame.captionSide == CaptionSide::Above,
            .文字遮罩 = {}};
}

qr::标志选项 logoOptions(const LogoStyle& logo) {
    qr::标志选项 placed{.比例 = logo.size,
                        .挖空 = logo.knockout,
                        .留边 = logo.margin,
                        .底板 = logo.plate == Plate::Square    ? qr::底板形状::方形
                                : logo.plate == Plate::Rounded ? qr::底板形状::圆角
                                                               : qr::底板形状::无};
    if (const LogoImage* image = logo.image.get(); image != nullptr && !image->rgba.empty())
        placed.图 = {image->width, image->height, image->rgba.data()};
    return placed;
}

// The face's style as the plan's: the enumerations list the same shapes in the same order.
qr::绘制样式 drawingStyle(const Style& style) {
    static_assert(static_cast<int>(ModuleShape::VerticalBars) == static_cast<int>(qr::模块形状::竖条));
    static_assert(static_cast<int>(FinderShape::Circle) == static_cast<int>(qr::定位框形状::圆形));
    static_assert(static_cast<int>(FinderCenter::Dot) == static_cast<int>(qr::定位心形状::圆点));
    static_assert(kMinModuleScale == qr::最小模块比例 && kMaxModuleScale == qr::最大模块比例);
    qr::绘制样式 drawing{.模块 = static_cast<qr::模块形状>(style.moduleShape),
                         .模块比例 = style.moduleScale,
                         .定位框 = static_cast<qr::定位框形状>(style.finderShape),
                         .定位心 = static_cast<qr::定位心形状>(style.finderCenter),
                         .对齐随定位 = style.alignmentFollowsFinder,
                         .画框 = frameStyle(style.frame)};
    if (style.fill.kind != Fill::Kind::Plain) {
        drawing.深色填充.种类 = style.fill.kind == Fill::Kind::Linear ? qr::填充种类::线性 : qr::填充种类::径向;
        drawing.深色填充.角度 = style.fill.angle;
        for (const Colour stop : style.fill.stops)
            drawing.深色填充.色标.push_back(static_cast<int>(wordOfColour(stop)));
    }
    if (style.finderColour) drawing.定位框色 = static_cast<int>(wordOfColour(*style.finderColour));
    if (style.finderCenterColour) drawing.定位心色 = static_cast<int>(wordOfColour(*style.finderCenterColour));
    drawing.标志 = logoOptions(style.logo);
    return drawing;
}

qr::绘制选项 drawingOptions(const RenderOptions& options, int side, Surface surface) {
    const bool transparent = options.style.transparent;
    const bool shownOn = transparent && surface == Surface::Pixels;
    qr::绘制选项 drawing{.宽度 = side,
                         .高度 = side,
                         .边距 = options.margin,
                         .渐变 = options.gradient,
                         .红 = options.dark.red,
                         .绿 = options.dark.green,
                         .蓝 = options.dark.blue,
                         .背景色 = static_cast<int>(wordOfColour(shownOn ? options.style.placedOn : options.light)),
                         .样式 = drawingStyle(options.style)};
    drawing.样式.透明 = transparent && surface == Surface::Alpha;
    return drawing;
}

qr::图片计划 plan(const Symbol& symbol, const RenderOptions& options, Surface surface, text::SetCaption* caption,
                  bool setCaption) {
    const int side = pictureSide(symbol, options);
    qr::绘制选项 drawing = drawingOptions(options, side, surface);
    if (options.style.frame.shape == FrameShape::None) {
        if (!options.style.frame.caption.empty()) throw InvalidArgument("a caption needs a frame (square or rounded)");
        return qr::图片计划(symbol.side(), symbol.side(), drawing);
    }
    const qr::画框几何 frame = qr::计算画框几何(drawing.样式.画框, side, side);
    if (frame.宽 > kMaxPictureSide || frame.高 > kMaxPictureSide)
        throw InvalidArgument("with its frame the picture would be " + std::to_string(frame.宽) + " x " +
                              std::to_string(frame.高) + " pixels, more than " + std::to_string(kMaxPictureSide));
    if (drawing.样式.画框.有文字 && setCaption) {
        text::SetCaption set;
        try {
            set = text::setCaption(options.style.frame.caption, frame.文字框.宽, frame.文字框.高);
        } catch (const std::runtime_error& error) {
            throw Error(std::string("cannot set the caption: ") + error.what());
        }
        drawing.样式.画框.文字遮罩 = std::move(set.alpha);
        if (caption != nullptr) *caption = std::move(set);
    }
    return qr::图片计划(symbol.side(), symbol.side(), drawing);
}

}  // namespace face

namespace face {

Placement placement(const qr::图片计划& plan) {
    const qr::像素矩形 placed = plan.符号矩形();
    Placement placement;
    placement.modulePixels = plan.模块像素();
    placement.left = placed.左;
    placement.top = placed.上;
    placement.side = placed.宽;
    placement.pictureSide = plan.画框().代码.宽;
    placement.width = plan.宽度();
    placement.height = plan.高度();
    return placement;
}

std::vector<std::uint8_t> paintRows(const Symbol& symbol, const qr::图片计划& plan, qr::行格式 format) {
    const qr::字节矩阵类 cells = symbolCells(symbol);
    const int width = plan.宽度();
    const int height = plan.高度();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> pixels;
    try {
        pixels.reserve(rowBytes * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        throw OutOfMemory("out of memory for a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels");
    }
    // Each row appended as painted: the pixels are written once, never cleared first.
    qr::行画家 painter(plan, cells, format);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = painter.画行(y);
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
}

Image paint(const Symbol& symbol, const qr::图片计划& plan) {
    return {plan.宽度(), plan.高度(), paintRows(symbol, plan, qr::行格式::RGB)};
}

}  // namespace face

int smallestPictureSide(const Symbol& symbol, int margin) { return qr::最小图片边长(symbol.side(), margin); }

Placement place(const Symbol& symbol, const RenderOptions& options) {
    // Where things go does not depend on the caption's letters: they are not set.
    return face::placement(face::plan(symbol, options, face::Surface::Pixels, nullptr, false));
}

Image render(const Symbol& symbol, const RenderOptions& options) {
    return face::paint(symbol, face::plan(symbol, options));
}

Picture renderPicture(const Symbol& symbol, const RenderOptions& options) {
    const qr::图片计划 plan = face::plan(symbol, options);
    return {face::paint(symbol, plan), face::placement(plan), symbol, options};
}

// The painter reads the plan and the cells it is given by reference: they live beside it,
// and the state stays where it was made.
struct RowPainter::State {
    State(const Symbol& symbol, const RenderOptions& options)
        : plan(face::plan(symbol, options)),
          cells(face::symbolCells(symbol)),
          placement(face::placement(plan)),
          painter(plan, cells, qr::行格式::RGB) {}
    const qr::图片计划 plan;
    const qr::字节矩阵类 cells;
    const Placement placement;
    qr::行画家 painter;
};

RowPainter::RowPainter(const Symbol& symbol, const RenderOptions& options)
    : state_(std::make_unique<State>(symbol, options)) {}
RowPainter::RowPainter(RowPainter&&) noexcept = default;
RowPainter& RowPainter::operator=(RowPainter&&) noexcept = default;
RowPainter::~RowPainter() = default;

const Placement& RowPainter::placement() const noexcept { return state_->placement; }

std::span<const std::uint8_t> RowPainter::row(int y) {
    if (y < 0 || y >= state_->placement.height)
        throw std::out_of_range("lumetta::RowPainter::row: no row " + std::to_string(y));
    return {state_->painter.画行(y), static_cast<std::size_t>(state_->placement.width) * 3};
}

}  // namespace lumetta
