// Remedies: changes to the settings tried one by one on pictures the caller builds again,
// the first that reads well on every reader offered.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "check/causes.h"
#include "check/density.h"
#include "check/style_causes.h"
#include "check/verdict.h"

namespace lumetta::check {
namespace {

using 内部::判读;
using 内部::读取器组;

// Changes worth trying for this picture, least disruptive first: what the reads and the
// settings point at, then a larger picture and other levels.
std::vector<改动> 候选改动(const 判读& 读, const std::vector<原因>& 原因们, const 生成设置& 设置,
                           const 当前控件& 控件) {
    auto 有 = [&](原因码 码) {
        return std::any_of(原因们.begin(), 原因们.end(), [&](const 原因& r) { return r.码 == 码; });
    };
    const int 级 = static_cast<int>(设置.级别);
    std::vector<改动> 列;
    if (读.乱码 && !设置.带ECI) 列.push_back({.加ECI = true});
    if (读.反色 || 有(原因码::颜色反转)) {
        列.push_back({.交换颜色 = true});
        if (控件.渐变) 列.push_back({.交换颜色 = true, .去掉渐变 = true});
    }
    if (控件.渐变) 列.push_back({.去掉渐变 = true});
    if (控件.有文字 && 有(原因码::文字遮挡)) 列.push_back({.移开文字 = true});
    // The same text in a smaller symbol: larger modules in the same picture.
    if (内部::较小符号之(设置)) 列.push_back({.优化 = true});
    // What the style does to the reads: larger or whole modules, square finders, darker
    // finder colours and fill stops.
    for (const 改动& 改 : 内部::样式改动(原因们, 设置)) 列.push_back(改);
    const bool 放大可行 = 控件.图片边长 > 0 && 控件.图片边长 < 控件.最大图片边长;
    auto 放大 = [&](double 倍) { return std::min(控件.最大图片边长, static_cast<int>(std::ceil(控件.图片边长 * 倍))); };
    if (控件.标志边长 > 0) {
        // Modules cleared under the logo read as light instead of as whatever the logo's
        // pixels make of them; a higher level restores more of what the logo hides; a
        // smaller logo hides less.
        if (控件.可挖空) 列.push_back({.挖空 = true});
        for (int 新 = 级 + 1; 新 < 4; ++新) 列.push_back({.级别 = static_cast<容错级别>(新)});
        for (const double 倍 : {0.8, 0.6, 0.45}) {
            const int 边 = std::max(1, static_cast<int>(std::lround(控件.标志边长 * 倍)));
            列.push_back({.标志边长 = 边});
            if (级 < 3) 列.push_back({.级别 = 容错级别::H, .标志边长 = 边});
        }
        列.push_back({.去掉标志 = true});
    }
    if (放大可行) {
        // From 4 px a module on, every view a phone makes of the picture is a scaled-down
        // copy: a larger picture changes only where the module edges fall in them, so one
        // larger size is tried rather than three.
        for (const double 倍 : {1.5, 2.0, 3.0})
            if (倍 == 1.5 || 设置.模块像素 < 4) 列.push_back({.图片边长 = 放大(倍)});
    }
    // A lower level needs a smaller version: larger modules on the same picture.
    if (控件.标志边长 == 0 && !有(原因码::文字遮挡)) {
        for (int 新 = 级 - 1; 新 >= 0; --新) {
            列.push_back({.级别 = static_cast<容错级别>(新)});
            if (放大可行) 列.push_back({.级别 = static_cast<容错级别>(新), .图片边长 = 放大(1.5)});
        }
    }
    // A caption over the code spoils it whatever else changes: every change is tried with
    // the caption moved off, and the changes alone only after them (the caller refuses the
    // move where there is no room for the caption, and those tries then cost nothing).
    if (控件.有文字 && 有(原因码::文字遮挡)) {
        std::vector<改动> 带移开;
        for (改动 改 : 列) {
            改.移开文字 = true;
            带移开.push_back(改);
        }
        带移开.insert(带移开.end(), 列.begin(), 列.end());
        列 = std::move(带移开);
    }
    // Each once, in order.
    std::vector<改动> 结果;
    for (const 改动& 改 : 列)
        if (std::find(结果.begin(), 结果.end(), 改) == 结果.end()) 结果.push_back(改);
    return 结果;
}

// At most this many changes are built and read: each costs about one check. The caller
// paints each picture whole, so the pictures tried together stay under a pixel budget
// (about three 3000 px pictures): a change to a larger picture is not tried.
constexpr std::size_t 最多尝试 = 12;
constexpr double 重绘像素预算 = 3.0 * 3000 * 3000;

// The reasons of the verdict a change answers: all of them but those the changed
// picture's settings still show (a remedy reads well, so what the reads showed is gone).
std::vector<原因码> 所答原因(const std::vector<原因>& 原因们, const 生成设置& 新设置) {
    const std::vector<原因> 仍有 = 内部::设置原因(新设置);
    std::vector<原因码> 码;
    for (const 原因& r : 原因们) {
        const bool 还在 = std::any_of(仍有.begin(), 仍有.end(), [&](const 原因& x) { return x.码 == r.码; });
        if (!还在 && std::find(码.begin(), 码.end(), r.码) == 码.end()) 码.push_back(r.码);
    }
    return 码;
}

// Whether the settings still clear more under the logo than the level safely corrects.
bool 仍超纠错(const 生成设置& 设置) {
    const std::vector<原因> 仍有 = 内部::设置原因(设置);
    return std::any_of(仍有.begin(), 仍有.end(), [](const 原因& r) { return r.码 == 原因码::挖空过多; });
}

// The changes tried in turn (at most 最多尝试, within the pixel budget): the first that
// every reader reads well becomes 结果.建议; 结果.已试 lists those tried before it (all of
// them, when none reads well).
void 试改动(const RGB图片& 图片, std::string_view 文本, const 判读& 读, const 生成设置& 设置, const 当前控件& 控件,
            const 重绘函数& 重绘, 读取器组 读取器们, 检查结果& 结果) {
    std::vector<改动> 试过;
    std::size_t 次数 = 0;
    double 已用像素 = 0;
    std::vector<改动> 候选 = 候选改动(读, 结果.原因列表, 设置, 控件);
    for (std::size_t 序 = 0; 序 < 候选.size() && 次数 < 最多尝试; ++序) {
        const 改动 改 = 候选[序];
        const double 边 = 改.图片边长.value_or(控件.图片边长 > 0 ? 控件.图片边长 : std::max(图片.宽, 图片.高));
        if (已用像素 + 边 * 边 > 重绘像素预算) continue;
        已用像素 += 边 * 边;
        const std::optional<重绘图片> 新图 = 重绘(改);
        if (!新图) continue;
        // A knock-out that clears more codewords than the level safely corrects is not
        // offered, however it reads here: the correction it leaves is for print, dirt and the
        // camera, which clean views do not show (the check names that cause for the picture).
        if (仍超纠错(新图->设置)) {
            试过.push_back(改);
            continue;
        }
        ++次数;
        const RGB图片 视图{新图->宽, 新图->高, static_cast<std::size_t>(新图->宽) * 3, 新图->字节};
        try {
            内部::校验(视图, 内部::裁到图片(视图, 新图->设置));
        } catch (const std::invalid_argument&) {
            continue;
        }
        // Only a change every reader reads in every picture, with room to spare, is offered
        // (判读图片 reads a remedy that way): one that reads only just reads in a phone or
        // not by luck.
        const 判读 新读 =
            内部::判读图片(视图, 新图->设置.模块像素, 文本, true, 内部::改变形状(新图->设置.样式), 读取器们);
        if (新读.稳妥()) {
            结果.建议 = 补救{改, 所答原因(结果.原因列表, 新图->设置)};
            break;
        }
        // Text shown garbled spoils every change (a red picture does not tell): the same
        // change with the UTF-8 designator comes next.
        if (新读.乱码 && !改.加ECI) {
            改动 并 = 改;
            并.加ECI = true;
            if (std::find(候选.begin(), 候选.end(), 并) == 候选.end())
                候选.insert(候选.begin() + static_cast<std::ptrdiff_t>(序) + 1, 并);
        }
        试过.push_back(改);
    }
    结果.已试 = std::move(试过);
}

}  // namespace

检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 所给设置, const 当前控件& 控件,
                    const 重绘函数& 重绘) {
    const 读取器组 读取器们 = 内部::读取器列表(所给设置.微型);
    const 生成设置 设置 = 内部::裁到图片(图片, 所给设置);
    内部::校验(图片, 设置);
    const 判读 读 = 内部::判读图片(图片, 设置.模块像素, 文本, false, 内部::改变形状(设置.样式), 读取器们);
    检查结果 结果 = 内部::判定(读, 文本, 设置, 读取器们);
    if (结果.判定 == 结论::良好 || !重绘) return 结果;
    试改动(图片, 文本, 读, 设置, 控件, 重绘, 读取器们, 结果);
    // The designator a garbled read advises was tried: the remedy or the list of what was
    // tried says so, and the reason does not advise it again.
    const bool 试过ECI = std::any_of(结果.已试.begin(), 结果.已试.end(), [](const 改动& 改) { return 改.加ECI; }) ||
                         (结果.建议 && 结果.建议->改.加ECI);
    if (试过ECI && 读.乱码) {
        for (原因& r : 结果.原因列表)
            if (r.码 == 原因码::读出文本不同) r = 内部::乱码原因(读, 读取器们, false);
        内部::写摘要(结果);
    }
    return 结果;
}

}  // namespace lumetta::check
