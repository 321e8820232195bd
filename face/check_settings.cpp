#include "face/check_settings.h"

#include "face/symbol_grid.h"
#include "qr/pipeline/picture_plan.h"

namespace lumetta::face {
namespace {

check::生成设置 settingsOfPlan(const qr::图片计划& plan, const PaintedSymbol& symbol) {
    check::生成设置 s;
    s.版本 = symbol.version;
    s.级别 = symbol.level;
    s.带ECI = symbol.eci;
    s.微型 = symbol.micro;
    s.背景 = colourFromWord(static_cast<std::uint32_t>(plan.背景色()));
    s.静区模块 = plan.边距();
    const qr::绘制符号信息 placed = qr::取绘制符号信息(plan);
    if (placed.模块像素 == 0) {  // no module fits the picture
        s.符号 = {0, 0, plan.宽度(), plan.宽度()};
        s.深色 = {s.背景};
        return s;
    }
    s.模块像素 = placed.模块像素;
    s.符号 = {placed.左, placed.上, placed.边长, placed.边长};
    for (const int colour : placed.深色) s.深色.push_back(colourFromWord(static_cast<std::uint32_t>(colour)));
    return s;
}

}  // namespace

check::生成设置 checkSettings(const PaintedSymbol& symbol, const RenderOptions& options, const Canvas& canvas) {
    const int side =
        options.size > 0 ? options.size : qr::最小图片边长(symbol.side, options.margin) * options.modulePixels;
    const qr::图片计划 plan(symbol.side, symbol.side, drawingOptions(options, side));
    check::生成设置 s = settingsOfPlan(plan, symbol);
    s.符号.左 += canvas.left;
    s.符号.上 += canvas.top;
    s.标志 = canvas.logo;
    s.文字 = canvas.caption;
    return s;
}

}  // namespace lumetta::face
