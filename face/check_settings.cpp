#include "face/check_settings.h"

#include "face/symbol_grid.h"
#include "qr/pipeline/knockout_risk.h"
#include "qr/pipeline/picture_plan.h"

namespace lumetta::face {
namespace {

check::生成设置 settingsOfPlan(const qr::图片计划& plan, const PaintedSymbol& symbol, bool logoDrawn) {
    check::生成设置 s;
    s.版本 = symbol.version;
    s.级别 = symbol.level;
    s.带ECI = symbol.eci;
    s.微型 = symbol.micro;
    s.优化版本 = symbol.smallerVersion;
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
    // The logo the plan draws (its plate, when it has one, hides as much), and what its
    // knock-out clears.
    if (plan.标志矩形().宽 > 0 && logoDrawn) {
        const qr::像素矩形 hidden = plan.底板() != qr::底板形状::无 ? plan.留边矩形() : plan.标志矩形();
        s.标志 = check::矩形{hidden.左, hidden.上, hidden.宽, hidden.高};
    }
    if (const qr::模块范围& cleared = plan.清除范围(); !cleared.空()) {
        const qr::码字风险 risk = qr::计算码字风险(symbol.version, static_cast<int>(symbol.level), cleared);
        s.挖空 = check::挖空信息{.清除模块 = cleared.个数(),
                                 .模块总数 = symbol.side * symbol.side,
                                 .风险码字 = risk.风险码字,
                                 .可纠码字 = risk.可纠码字,
                                 .最差块比例 = risk.最差块比例};
    }
    return s;
}

// The check names the shapes in the same order.
static_assert(static_cast<int>(check::模块样式::竖条) == static_cast<int>(ModuleShape::VerticalBars));
static_assert(static_cast<int>(check::定位框样式::圆形) == static_cast<int>(FinderShape::Circle));
static_assert(static_cast<int>(check::定位心样式::圆点) == static_cast<int>(FinderCenter::Dot));

check::样式信息 styleInfo(const Style& style) {
    check::样式信息 info;
    info.模块 = static_cast<check::模块样式>(style.moduleShape);
    info.模块比例 = style.moduleScale;
    info.定位框 = static_cast<check::定位框样式>(style.finderShape);
    info.定位心 = static_cast<check::定位心样式>(style.finderCenter);
    info.定位框色 = style.finderColour;
    info.定位心色 = style.finderCenterColour;
    if (style.fill.kind != Fill::Kind::Plain) info.填充色标 = style.fill.stops;
    return info;
}

}  // namespace

check::生成设置 checkSettings(const PaintedSymbol& symbol, const RenderOptions& options, const Canvas& canvas) {
    const int side =
        options.size > 0 ? options.size : qr::最小图片边长(symbol.side, options.margin) * options.modulePixels;
    // The logo's place is all the settings need of it: its pixels are not scaled here.
    qr::绘制选项 drawing = drawingOptions(options, side);
    drawing.样式.标志.图 = {};
    const qr::图片计划 plan(symbol.side, symbol.side, drawing);
    check::生成设置 s = settingsOfPlan(plan, symbol, options.style.logo.image != nullptr || canvas.logoDrawn);
    s.符号.左 += canvas.left;
    s.符号.上 += canvas.top;
    if (s.标志) {
        s.标志->左 += canvas.left;
        s.标志->上 += canvas.top;
    }
    if (canvas.logo) s.标志 = canvas.logo;
    s.文字 = canvas.caption;
    s.样式 = styleInfo(options.style);
    return s;
}

}  // namespace lumetta::face
