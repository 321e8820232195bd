#include "check/style_causes.h"

#include <algorithm>
#include <cmath>

#include "check/wording.h"

namespace lumetta::check::内部 {
namespace {

using 内部::格式;

// Shaped modules under this share of the module lose the distance view first; from it on
// (and for whole modules) the check's views read them as squares.
constexpr int 稳妥模块比例 = 80;
constexpr double 最低对比度 = 3.0;
// A darkened colour is taken to this, for room to spare.
constexpr double 加深目标 = 7.0;

struct 形状说法 {
    const char* 中;
    const char* 英;
};
形状说法 模块说法(模块样式 形) {
    switch (形) {
        case 模块样式::圆点: return {"圆点", "dots"};
        case 模块样式::圆角: return {"圆角方块", "rounded modules"};
        case 模块样式::横条:
        case 模块样式::竖条: return {"条纹", "bars"};
        case 模块样式::连接: return {"连接的模块", "joined modules"};
        case 模块样式::方形: break;
    }
    return {"方块", "squares"};
}

// A ring and a centre that disagree along the diagonals: the 1:1:3:1:1 run through the
// corner is wrong, and zxing-cpp rejects the finder.
bool 定位不符(const 样式信息& 样) {
    return (样.定位框 == 定位框样式::方形 && 样.定位心 == 定位心样式::圆点) ||
           (样.定位框 == 定位框样式::圆形 && 样.定位心 == 定位心样式::方形);
}

bool 缩小了(const 样式信息& 样) { return 样.模块 != 模块样式::连接 && 样.模块比例 < 稳妥模块比例; }

std::optional<原因> 定位色原因(const std::optional<颜色>& 色, 颜色 背景, const char* 中名, const char* 英名) {
    if (!色) return std::nullopt;
    const double 比 = 对比度(*色, 背景);
    if (比 >= 最低对比度) return std::nullopt;
    const double 显示 = std::floor(比 * 10.0) / 10.0;
    const std::string 码 = 十六进制(*色);
    return 原因{
        原因码::定位色对比不足, 格式("%s的颜色%s与背景对比度只有%.1f:1（至少要3:1）", 中名, 码.c_str(), 显示),
        格式("the %s' colour %s contrasts only %.1f:1 with the background (3:1 needed)", 英名, 码.c_str(), 显示)};
}

}  // namespace

bool 改变形状(const 样式信息& 样) {
    return 样.模块 != 模块样式::方形 || 样.模块比例 < 100 || 样.定位框 != 定位框样式::方形 ||
           样.定位心 != 定位心样式::方形;
}

std::string 十六进制(颜色 色) { return 格式("%02X%02X%02X", 色.red, 色.green, 色.blue); }

颜色 加深到(颜色 色, 颜色 背景, double 目标) {
    if (对比度(色, 背景) >= 目标 || 对比度(颜色{0, 0, 0}, 背景) < 目标) return 色;
    // The largest factor (in steps of 1/64) that reaches the contrast.
    for (int 步 = 63; 步 >= 0; --步) {
        const auto 乘 = [步](std::uint8_t v) { return static_cast<std::uint8_t>(v * 步 / 64); };
        const 颜色 暗{乘(色.red), 乘(色.green), 乘(色.blue)};
        if (对比度(暗, 背景) >= 目标) return 暗;
    }
    return {0, 0, 0};
}

std::vector<原因> 样式原因(const 生成设置& 设置) {
    const 样式信息& 样 = 设置.样式;
    std::vector<原因> 结果;
    if (缩小了(样)) {
        const 形状说法 说 = 模块说法(样.模块);
        结果.push_back(
            {原因码::模块图形过小,
             格式("%s只有模块的%d%%，太小，远处扫时读不出（%d%%以上稳妥）", 说.中, 样.模块比例, 稳妥模块比例),
             格式("%s at %d %% are too small to read from a distance (%d %% or more reads well)", 说.英, 样.模块比例,
                  稳妥模块比例)});
    }
    if (定位不符(样)) {
        const bool 方框 = 样.定位框 == 定位框样式::方形;
        结果.push_back({原因码::定位图形不符,
                        方框 ? "方形定位框配圆点定位心，对角线上的比例不对，zxing和很多手机读不出"
                             : "圆形定位框配方形定位心，对角线上的比例不对，zxing和很多手机读不出",
                        方框 ? "a square finder ring around a dot centre breaks the finder's proportions along its "
                               "diagonals: zxing-cpp and many phones miss it"
                             : "a circular finder ring around a square centre breaks the finder's proportions along "
                               "its diagonals: zxing-cpp and many phones miss it"});
    }
    for (std::optional<原因> r : {定位色原因(样.定位框色, 设置.背景, "定位框", "finder rings"),
                                  定位色原因(样.定位心色, 设置.背景, "定位心", "finder centres")})
        if (r) 结果.push_back(std::move(*r));
    return 结果;
}

std::vector<改动> 样式改动(const std::vector<原因>& 原因们, const 生成设置& 设置) {
    const 样式信息& 样 = 设置.样式;
    auto 有 = [&](原因码 码) {
        return std::any_of(原因们.begin(), 原因们.end(), [&](const 原因& r) { return r.码 == 码; });
    };
    std::vector<改动> 列;
    if (有(原因码::定位色对比不足)) {
        改动 改;
        if (样.定位框色 && 对比度(*样.定位框色, 设置.背景) < 最低对比度)
            改.定位框色 = 加深到(*样.定位框色, 设置.背景, 加深目标);
        if (样.定位心色 && 对比度(*样.定位心色, 设置.背景) < 最低对比度)
            改.定位心色 = 加深到(*样.定位心色, 设置.背景, 加深目标);
        列.push_back(改);
    }
    if (有(原因码::对比度不足) && !样.填充色标.empty()) {
        std::vector<颜色> 色标;
        for (const 颜色& c : 样.填充色标) 色标.push_back(加深到(c, 设置.背景, 加深目标));
        if (色标 != 样.填充色标) 列.push_back({.填充色标 = 色标});
    }
    if (定位不符(样)) 列.push_back({.方形定位 = true});
    if (缩小了(样)) 列.push_back({.模块比例 = 稳妥模块比例});
    // A styled picture the reads lose: whole modules in the shape, square modules, square
    // finders, then both.
    const bool 有形 = 样.模块 != 模块样式::方形 || 样.模块比例 < 100;
    const bool 有定位形 = 样.定位框 != 定位框样式::方形 || 样.定位心 != 定位心样式::方形;
    if (样.模块 != 模块样式::连接 && 样.模块比例 < 100) 列.push_back({.模块比例 = 100});
    if (有形 && 样.模块 != 模块样式::方形) 列.push_back({.方形模块 = true});
    if (有定位形 && !定位不符(样)) 列.push_back({.方形定位 = true});
    if (有形 && 有定位形) 列.push_back({.方形模块 = true, .方形定位 = true});
    return 列;
}

}  // namespace lumetta::check::内部
