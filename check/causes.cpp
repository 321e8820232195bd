// The causes a picture's settings show: modules too small, too little contrast, inverted
// colours, a logo hiding too much, a caption over the code or its quiet border.
#include "check/causes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "check/style_causes.h"
#include "check/wording.h"

namespace lumetta::check {
namespace {

using 内部::格式;

// Share of the codewords each level restores (L, M, Q, H), and the part of it a logo may
// use: a module partly hidden spoils its whole codeword, and print and camera add errors.
constexpr std::array<double, 4> 可恢复比例 = {0.07, 0.15, 0.25, 0.30};
constexpr double 标志安全系数 = 0.5;
constexpr std::array<const char*, 4> 级别字母 = {"L", "M", "Q", "H"};

constexpr double 最低对比度 = 3.0;  // WCAG 2 minimum for graphics
constexpr int 最小模块像素 = 2;

double 相对亮度(颜色 c) {
    auto 线性 = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * 线性(c.red) + 0.7152 * 线性(c.green) + 0.0722 * 线性(c.blue);
}

// Modules of the symbol that a rectangle touches (any overlap spoils a module).
long long 遮挡模块数(const 矩形& 区, const 矩形& 符号, int 边模块数, int k) {
    if (区.宽 <= 0 || 区.高 <= 0 || k <= 0) return 0;
    auto 跨度 = [&](long long 起, long long 长, long long 符号起) -> long long {
        auto 向下除 = [k](long long a) { return a >= 0 ? a / k : -((-a + k - 1) / k); };
        const long long 首 = std::max(0LL, 向下除(起 - 符号起));
        const long long 末 = std::min<long long>(边模块数 - 1, 向下除(起 + 长 - 1 - 符号起));
        return 末 >= 首 ? 末 - 首 + 1 : 0;
    };
    return 跨度(区.左, 区.宽, 符号.左) * 跨度(区.上, 区.高, 符号.上);
}

bool 相交(const 矩形& a, const 矩形& b) {
    auto 右 = [](const 矩形& r) { return static_cast<long long>(r.左) + r.宽; };
    auto 下 = [](const 矩形& r) { return static_cast<long long>(r.上) + r.高; };
    return a.宽 > 0 && a.高 > 0 && b.宽 > 0 && b.高 > 0 && a.左 < 右(b) && b.左 < 右(a) && a.上 < 下(b) && b.上 < 下(a);
}

double 遮挡比例(const 矩形& 区, const 生成设置& 设置) {
    const int 边模块数 = 设置.微型 ? 9 + 2 * 设置.版本 : 17 + 4 * 设置.版本;
    return 遮挡模块数(区, 设置.符号, 边模块数, 设置.模块像素) / (double(边模块数) * 边模块数);
}

std::vector<原因> 模块原因(const 生成设置& 设置) {
    if (设置.模块像素 >= 最小模块像素) return {};
    return {{原因码::模块过小, 格式("模块只有%d像素，图片太小装不下这段文字", 设置.模块像素),
             格式("modules are %d px: the picture is too small for its text", 设置.模块像素)}};
}

std::vector<原因> 颜色原因(const 生成设置& 设置) {
    std::vector<原因> 结果;
    double 最低 = 21.0;
    std::optional<颜色> 最浅;
    bool 反转 = false;
    const double 背景亮度 = 相对亮度(设置.背景);
    const 样式信息& 样 = 设置.样式;
    for (const 颜色& c : 设置.深色) {
        if (相对亮度(c) > 背景亮度) 反转 = true;
        // A finder colour of its own has its own reason (样式原因).
        if (c == 样.定位框色 || c == 样.定位心色) continue;
        if (对比度(c, 设置.背景) < 最低) {
            最低 = 对比度(c, 设置.背景);
            最浅 = c;
        }
    }
    if (最低 < 最低对比度) {
        // Shown cut to one decimal, never rounded up: 2.96 must not read as "3.0:1".
        const double 显示 = std::floor(最低 * 10.0) / 10.0;
        if (最浅 && std::find(样.填充色标.begin(), 样.填充色标.end(), *最浅) != 样.填充色标.end()) {
            const std::string 码 = 内部::十六进制(*最浅);
            结果.push_back({原因码::对比度不足,
                            格式("渐变填充最浅的颜色%s与背景对比度只有%.1f:1（至少要3:1）", 码.c_str(), 显示),
                            格式("the fill's lightest colour %s contrasts only %.1f:1 with the background (3:1 needed)",
                                 码.c_str(), 显示)});
        } else {
            结果.push_back({原因码::对比度不足, 格式("前景色与背景色对比度只有%.1f:1（至少要3:1）", 显示),
                            格式("the dark colour and the background contrast only %.1f:1 (3:1 needed)", 显示)});
        }
    }
    if (反转) {
        结果.push_back({原因码::颜色反转, "前景色比背景色浅，很多扫码软件读不出反色码",
                        "the code is inverted (dark colour lighter than the background) and many readers fail"});
    }
    return 结果;
}

// With a knock-out the cleared modules are counted codeword by codeword (挖空原因): the
// logo lies on modules that are already light.
std::vector<原因> 标志原因(const 生成设置& 设置) {
    if (!设置.标志 || 设置.挖空) return {};
    const double 比例 = 遮挡比例(*设置.标志, 设置);
    const int 级 = static_cast<int>(设置.级别);
    if (比例 <= 可恢复比例[级] * 标志安全系数) return {};
    return {{原因码::标志过大,
             格式("LOGO遮挡过多：遮住了%.0f%%的模块，超过%s级能稳妥恢复的%.1f%%", 比例 * 100, 级别字母[级],
                  可恢复比例[级] * 标志安全系数 * 100),
             格式("the logo hides %.0f%% of the modules, more than level %s safely restores (%.1f%%)", 比例 * 100,
                  级别字母[级], 可恢复比例[级] * 标志安全系数 * 100)}};
}

// A knock-out puts a block at risk when it clears more of its codewords than half of what
// the block corrects (the rest is for print and camera).
std::vector<原因> 挖空原因(const 生成设置& 设置) {
    if (!设置.挖空) return {};
    const 挖空信息& 挖 = *设置.挖空;
    if (挖.最差块比例 <= 标志安全系数) return {};
    const char* 级 = 级别字母[static_cast<int>(设置.级别)];
    const double 模块比 = 挖.模块总数 > 0 ? 100.0 * 挖.清除模块 / 挖.模块总数 : 0.0;
    return {
        {原因码::挖空过多,
         格式(
             "LOGO挖空清除了%d个模块（%.0f%%），%d个码字受损，%s级共能纠正%d个，最吃紧的块已用去%.0f%%（稳妥只到50%%）",
             挖.清除模块, 模块比, 挖.风险码字, 级, 挖.可纠码字, 挖.最差块比例 * 100),
         格式("the knock-out clears %d modules (%.0f%%) and puts %d codewords at risk; level %s corrects %d, and "
              "the worst block would use %.0f%% of its correction (50%% is safe)",
              挖.清除模块, 模块比, 挖.风险码字, 级, 挖.可纠码字, 挖.最差块比例 * 100)}};
}

}  // namespace

double 对比度(颜色 甲, 颜色 乙) {
    const double a = 相对亮度(甲), b = 相对亮度(乙);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace 内部 {

矩形 带静区符号(const 生成设置& 设置) {
    const long long 静区 = static_cast<long long>(设置.静区模块) * 设置.模块像素;
    const 矩形& 符 = 设置.符号;
    const long long 左 = 符.左 - 静区, 上 = 符.上 - 静区, 宽 = 符.宽 + 2 * 静区, 高 = 符.高 + 2 * 静区;
    return {static_cast<int>(std::max<long long>(左, INT32_MIN)), static_cast<int>(std::max<long long>(上, INT32_MIN)),
            static_cast<int>(std::min<long long>(宽, INT32_MAX)), static_cast<int>(std::min<long long>(高, INT32_MAX))};
}

std::vector<原因> 设置原因(const 生成设置& 设置) {
    std::vector<原因> 结果 = 模块原因(设置);
    for (std::vector<原因> 另 : {颜色原因(设置), 样式原因(设置), 标志原因(设置), 挖空原因(设置)})
        结果.insert(结果.end(), std::make_move_iterator(另.begin()), std::make_move_iterator(另.end()));
    if (设置.文字 && 相交(*设置.文字, 带静区符号(设置))) {
        结果.push_back(
            {原因码::文字遮挡, "文字压在二维码或其留白边框上", "the caption lies over the code or its quiet border"});
    }
    return 结果;
}

}  // namespace 内部

}  // namespace lumetta::check
