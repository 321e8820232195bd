// The face over the encoder's vector path: the same plan render paints by, as shapes.
#include "face/symbol_grid.h"
#include "lumetta/render.h"
#include "qr/pipeline/vector_path.h"
#include "text/caption_text.h"

namespace lumetta {
namespace {

PixelRect pixelRect(const qr::像素矩形& rect) { return {rect.左, rect.上, rect.宽, rect.高}; }

RoundedRect roundedRect(const qr::圆角矩形& rect, bool hole) {
    return {rect.左, rect.上, rect.右, rect.下, rect.半径, hole};
}

}  // namespace

namespace face {

StyledShapes roundedShapes(const qr::图片计划& plan, const Symbol& symbol) {
    const auto add = [](std::vector<RoundedRect>& to, const std::vector<qr::深色形状>& from) {
        for (const qr::深色形状& shape : from) {
            to.push_back(roundedRect(shape.外, false));
            if (shape.有孔) to.push_back(roundedRect(shape.孔, true));
        }
    };
    const qr::分色形状 split = qr::分色形状表(plan, symbolCells(symbol));
    StyledShapes shapes;
    add(shapes.dark, split.其余);
    for (const qr::着色形状组& part : split.部位) {
        shapes.parts.emplace_back(colourFromWord(static_cast<std::uint32_t>(part.颜色)), std::vector<RoundedRect>{});
        add(shapes.parts.back().second, part.形状);
    }
    return shapes;
}

}  // namespace face

VectorShapes vectorShapes(const Symbol& symbol, const RenderOptions& options) {
    text::SetCaption caption;
    const qr::图片计划 plan = face::plan(symbol, options, face::Surface::Alpha, &caption);
    VectorShapes shapes;
    if (!plan.选项().样式.方块()) {
        face::StyledShapes styled = face::roundedShapes(plan, symbol);
        shapes.rounded = std::move(styled.dark);
        for (auto& [colour, rounded] : styled.parts) shapes.parts.push_back({colour, {}, std::move(rounded)});
    } else
        for (const qr::像素矩形& rect : qr::深色矩形表(plan, face::symbolCells(symbol)))
            shapes.dark.push_back(pixelRect(rect));
    for (const qr::渐变节点& stop : plan.取渐变节点())
        shapes.stops.push_back({stop.位置, colourFromWord(static_cast<std::uint32_t>(stop.颜色))});
    if (plan.行内变色()) {
        const qr::填充几何& g = plan.深色几何();
        shapes.geometry = {g.种类 == qr::填充种类::径向 ? FillGeometry::Kind::Radial : FillGeometry::Kind::Linear,
                           g.x1,
                           g.y1,
                           g.x2,
                           g.y2,
                           g.半径};
    }
    shapes.border = pixelRect(plan.边框矩形());
    shapes.transparent = plan.透明();
    // A plain picture's parts are rectangles over dark, which holds them too.
    if (plan.选项().样式.方块())
        for (const qr::着色矩形组& part : qr::分色矩形表(plan, face::symbolCells(symbol)).部位) {
            shapes.parts.push_back({colourFromWord(static_cast<std::uint32_t>(part.颜色)), {}});
            for (const qr::像素矩形& rect : part.矩形) shapes.parts.back().rects.push_back(pixelRect(rect));
        }
    shapes.width = plan.宽度();
    shapes.height = plan.高度();
    const qr::画框几何& frame = plan.画框();
    if (frame.形状 != qr::画框形状::无) {
        FrameShapes& drawn = shapes.frame.emplace();
        drawn.outer = {0, 0, frame.宽, frame.高};
        drawn.outerRadius = frame.外圆角;
        drawn.window = pixelRect(frame.窗口);
        drawn.windowRadius = frame.内圆角;
        // The caption's outlines moved from its box to the picture.
        for (const text::OutlineStep& step : caption.outline) {
            OutlineStep& moved = drawn.caption.emplace_back();
            moved.kind = static_cast<OutlineStep::Kind>(static_cast<int>(step.kind));
            if (step.kind == text::OutlineStep::Kind::Close) continue;
            for (int i = 0; i < 3; ++i) {
                moved.x[i] = step.x[i] + frame.文字框.左;
                moved.y[i] = step.y[i] + frame.文字框.上;
            }
        }
    }
    shapes.logo = pixelRect(plan.标志矩形());
    if (plan.底板() != qr::底板形状::无) {
        shapes.plate = plan.底板() == qr::底板形状::圆角 ? Plate::Rounded : Plate::Square;
        shapes.plateRect = pixelRect(plan.留边矩形());
        if (shapes.plate == Plate::Rounded)
            shapes.plateRadius = qr::底板圆角(shapes.plateRect.width, shapes.plateRect.height);
    }
    return shapes;
}

}  // namespace lumetta
