#include "check/scan_check.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace lumetta::check {
namespace {

// Share of the codewords each level restores (L, M, Q, H), and the part of it a logo may
// use: a module partly hidden spoils its whole codeword, and print and camera add errors.
constexpr std::array<double, 4> 可恢复比例 = {0.07, 0.15, 0.25, 0.30};
constexpr double 标志安全系数 = 0.5;
constexpr std::array<const char*, 4> 级别字母 = {"L", "M", "Q", "H"};

constexpr int 静区模块 = 2;         // quiet border on every side, in modules
constexpr double 最低对比度 = 3.0;  // WCAG 2 minimum for graphics
constexpr int 最小模块像素 = 2;
constexpr int 读取模块像素 = 6;  // the "full-size" read uses at most about this many
// Pixels per module of the scaled-down reads, roughly a phone at arm's length from a
// printed code; the second is tried only when the first fails.
constexpr std::array<double, 2> 缩小目标 = {2.0, 2.5};

std::string 格式(const char* 模板, auto... 值) {
    char 缓冲[512];
    std::snprintf(缓冲, sizeof 缓冲, 模板, 值...);
    return 缓冲;
}

double 相对亮度(颜色 c) {
    auto 线性 = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * 线性(c.红) + 0.7152 * 线性(c.绿) + 0.0722 * 线性(c.蓝);
}

// A grey picture, one byte per pixel, rows packed.
struct 灰度图 {
    int 宽 = 0, 高 = 0;
    std::vector<std::uint8_t> 像素;
};

// Grey picture, averaged over 倍数 x 倍数 blocks (1: every pixel). Edge pixels that do not
// fill a whole block are dropped.
灰度图 转灰度(const RGB图片& 图, int 倍数) {
    灰度图 灰{图.宽 / 倍数, 图.高 / 倍数, {}};
    灰.像素.resize(static_cast<std::size_t>(灰.宽) * 灰.高);
    std::uint8_t* 出 = 灰.像素.data();
    if (倍数 == 1) {
        for (int y = 0; y < 图.高; ++y) {
            const std::uint8_t* p = 图.字节.data() + static_cast<std::size_t>(y) * 图.行跨度;
            for (int x = 0; x < 图.宽; ++x, p += 3) *出++ = ZXing::RGBToLum(p[0], p[1], p[2]);
        }
        return 灰;
    }
    std::vector<std::uint32_t> 和(static_cast<std::size_t>(灰.宽));
    const std::uint32_t 个数 = static_cast<std::uint32_t>(倍数 * 倍数);
    for (int oy = 0; oy < 灰.高; ++oy) {
        std::fill(和.begin(), 和.end(), 0u);
        for (int y = oy * 倍数; y < (oy + 1) * 倍数; ++y) {
            const std::uint8_t* p = 图.字节.data() + static_cast<std::size_t>(y) * 图.行跨度;
            for (int ox = 0; ox < 灰.宽; ++ox)
                for (int i = 0; i < 倍数; ++i, p += 3) 和[ox] += ZXing::RGBToLum(p[0], p[1], p[2]);
        }
        for (int ox = 0; ox < 灰.宽; ++ox) *出++ = static_cast<std::uint8_t>((和[ox] + 个数 / 2) / 个数);
    }
    return 灰;
}

// Box filter down to 目标宽 x 目标高: each output pixel is the mean of the source pixels
// its box covers (box edges rounded down to whole pixels).
灰度图 缩小(const 灰度图& 源, int 目标宽, int 目标高) {
    灰度图 出{目标宽, 目标高, std::vector<std::uint8_t>(static_cast<std::size_t>(目标宽) * 目标高)};
    std::vector<int> 列界(static_cast<std::size_t>(目标宽) + 1);
    for (int x = 0; x <= 目标宽; ++x) 列界[x] = static_cast<int>(static_cast<long long>(x) * 源.宽 / 目标宽);
    std::vector<std::uint32_t> 列和(static_cast<std::size_t>(源.宽));
    for (int oy = 0; oy < 目标高; ++oy) {
        const int y0 = static_cast<int>(static_cast<long long>(oy) * 源.高 / 目标高);
        const int y1 = static_cast<int>(static_cast<long long>(oy + 1) * 源.高 / 目标高);
        std::fill(列和.begin(), 列和.end(), 0u);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* 行 = 源.像素.data() + static_cast<std::size_t>(y) * 源.宽;
            for (int x = 0; x < 源.宽; ++x) 列和[x] += 行[x];
        }
        for (int ox = 0; ox < 目标宽; ++ox) {
            std::uint32_t 和 = 0;
            for (int x = 列界[ox]; x < 列界[ox + 1]; ++x) 和 += 列和[x];
            const std::uint32_t 个数 = static_cast<std::uint32_t>((列界[ox + 1] - 列界[ox]) * (y1 - y0));
            出.像素[static_cast<std::size_t>(oy) * 目标宽 + ox] = static_cast<std::uint8_t>((和 + 个数 / 2) / 个数);
        }
    }
    return 出;
}

灰度图 反色(灰度图 图) {
    for (std::uint8_t& v : 图.像素) v = static_cast<std::uint8_t>(255 - v);
    return 图;
}

struct 读取结果 {
    std::string 字节;
    std::string 文本;  // the reader's own character-set reading of the bytes, as UTF-8
};

// One QR code, searched hard (a phone keeps trying too) but upright: the picture is ours,
// so rotations and the reader's own downscaling would only repeat work.
std::optional<读取结果> 读取(const 灰度图& 图) {
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::QRCode);
    提示.setTryHarder(true);
    提示.setTryRotate(false);
    提示.setTryDownscale(false);
    提示.setMaxNumberOfSymbols(1);
    const ZXing::Result 结果 =
        ZXing::ReadBarcode(ZXing::ImageView(图.像素.data(), 图.宽, 图.高, ZXing::ImageFormat::Lum), 提示);
    if (!结果.isValid()) return std::nullopt;
    const ZXing::ByteArray& 字节 = 结果.bytes();
    return 读取结果{std::string(字节.begin(), 字节.end()), ZXing::TextUtfEncoding::ToUtf8(结果.text())};
}

bool 含非ASCII(std::string_view 文本) {
    return std::any_of(文本.begin(), 文本.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Modules of the symbol that a rectangle touches (any overlap spoils a module).
long long 遮挡模块数(const 矩形& 区, const 矩形& 符号, int 边模块数, int k) {
    if (区.宽 <= 0 || 区.高 <= 0 || k <= 0) return 0;
    auto 跨度 = [&](int 起, int 长, int 符号起) -> long long {
        const long long 首 = std::max(0LL, static_cast<long long>(std::floor(double(起 - 符号起) / k)));
        const long long 末 =
            std::min<long long>(边模块数 - 1, static_cast<long long>(std::floor(double(起 + 长 - 1 - 符号起) / k)));
        return 末 >= 首 ? 末 - 首 + 1 : 0;
    };
    return 跨度(区.左, 区.宽, 符号.左) * 跨度(区.上, 区.高, 符号.上);
}

bool 相交(const 矩形& a, const 矩形& b) {
    return a.宽 > 0 && a.高 > 0 && b.宽 > 0 && b.高 > 0 && a.左 < b.左 + b.宽 && b.左 < a.左 + a.宽 &&
           a.上 < b.上 + b.高 && b.上 < a.上 + a.高;
}

// The logo scaled about its centre so that its longer side is 边, keeping its shape.
矩形 缩放标志(const 矩形& 标志, int 边) {
    const int 长边 = std::max(标志.宽, 标志.高);
    const int w = static_cast<int>(static_cast<long long>(标志.宽) * 边 / 长边);
    const int h = static_cast<int>(static_cast<long long>(标志.高) * 边 / 长边);
    return {标志.左 + (标志.宽 - w) / 2, 标志.上 + (标志.高 - h) / 2, w, h};
}

原因 标志原因(const 矩形& 标志, const 生成设置& 设置, int 边模块数) {
    const double 总数 = double(边模块数) * 边模块数;
    auto 占比 = [&](const 矩形& 区) { return 遮挡模块数(区, 设置.符号, 边模块数, 设置.模块像素) / 总数; };
    auto 容许 = [](int 级) { return 可恢复比例[级] * 标志安全系数; };
    const int 当前级 = static_cast<int>(设置.级别);
    const double 比例 = 占比(标志);

    // A higher level needs a larger version for the same text, but the symbol keeps about
    // the same size in pixels, so the hidden share barely changes.
    int 可用级 = -1;
    for (int 级 = 当前级 + 1; 级 < 4 && 可用级 < 0; ++级)
        if (比例 <= 容许(级)) 可用级 = 级;
    int 最大边 = std::max(标志.宽, 标志.高);
    while (最大边 > 0 && 占比(缩放标志(标志, 最大边)) > 容许(当前级)) --最大边;

    std::string 中 = "LOGO遮挡过多，建议";
    std::string 英 = 格式("the logo hides %.0f%% of the modules, more than level %s safely restores (%.1f%%); ",
                          比例 * 100, 级别字母[当前级], 容许(当前级) * 100);
    if (可用级 >= 0) {
        中 += 格式("容错级别选%s或", 级别字母[可用级]);
        英 += 格式("choose level %s or ", 级别字母[可用级]);
    }
    if (最大边 > 0) {
        中 += 格式("将LOGO缩小到%d像素以下", 最大边);
        英 += 格式("shrink the logo to at most %d px", 最大边);
    } else {
        中 += "去掉LOGO";
        英 += "leave the logo out";
    }
    return {原因码::标志过大, 中, 英};
}

// Reasons that follow from the settings alone, most important first.
std::vector<原因> 设置原因(const 生成设置& 设置) {
    std::vector<原因> 结果;
    const int 边模块数 = 17 + 4 * 设置.版本;

    if (设置.模块像素 < 最小模块像素) {
        const int 最小边 = (边模块数 + 2 * 静区模块) * 最小模块像素;
        结果.push_back(
            {原因码::模块过小,
             格式("模块只有%d像素，图片太小装不下这段文字，建议图片尺寸至少%d像素或缩短文字", 设置.模块像素, 最小边),
             格式("modules are %d px: the picture is too small for its text; make it at least %d px or "
                  "shorten the text",
                  设置.模块像素, 最小边)});
    }

    double 最低 = 21.0;
    bool 反转 = false;
    const double 背景亮度 = 相对亮度(设置.背景);
    for (const 颜色& c : 设置.深色) {
        最低 = std::min(最低, 对比度(c, 设置.背景));
        if (相对亮度(c) > 背景亮度) 反转 = true;
    }
    if (最低 < 最低对比度) {
        // Shown cut to one decimal, never rounded up: 2.96 must not read as "3.0:1".
        const double 显示 = std::floor(最低 * 10.0) / 10.0;
        结果.push_back({原因码::对比度不足,
                        格式("前景色与背景色对比度只有%.1f:1（至少要3:1），建议加深前景色或换浅色背景", 显示),
                        格式("the dark colour and the background contrast only %.1f:1 (3:1 needed); use a darker "
                             "foreground or a lighter background",
                             显示)});
    }
    if (反转) {
        结果.push_back({原因码::颜色反转, "前景色比背景色浅，很多扫码软件读不出反色码，建议深色前景配浅色背景",
                        "the code is inverted (dark colour lighter than the background) and many readers fail; use "
                        "a dark foreground on a light background"});
    }

    if (设置.标志) {
        const double 比例 = 遮挡模块数(*设置.标志, 设置.符号, 边模块数, 设置.模块像素) / (double(边模块数) * 边模块数);
        if (比例 > 可恢复比例[static_cast<int>(设置.级别)] * 标志安全系数)
            结果.push_back(标志原因(*设置.标志, 设置, 边模块数));
    }

    if (设置.文字) {
        const int 静区 = 静区模块 * 设置.模块像素;
        const 矩形 带静区{设置.符号.左 - 静区, 设置.符号.上 - 静区, 设置.符号.宽 + 2 * 静区, 设置.符号.高 + 2 * 静区};
        if (相交(*设置.文字, 带静区)) {
            结果.push_back({原因码::文字遮挡, "文字压在二维码或其留白边框上，建议把文字移到二维码外",
                            "the caption lies over the code or its quiet border; move it outside"});
        }
    }
    return 结果;
}

原因 文本不同原因(std::string_view 文本, const 生成设置& 设置) {
    if (含非ASCII(文本) && !设置.带ECI) {
        return {原因码::读出文本不同, "读出的文字与原文不同，建议勾选“添加UTF-8标识(ECI)”",
                "reads back as different text; turn on the UTF-8 ECI option"};
    }
    return {原因码::读出文本不同, "读出的文字与原文不同，建议提高容错级别",
            "reads back as different text; choose a higher level"};
}

void 写摘要(检查结果& 结果) {
    switch (结果.判定) {
        case 结论::良好:
            结果.摘要中文 = "可以识别：原尺寸和缩小后都能读出原文";
            结果.摘要英文 = "Good: reads back to the text at full size and scaled down";
            return;
        case 结论::脆弱:
            结果.摘要中文 = "可能难以识别：";
            结果.摘要英文 = "Fragile: ";
            break;
        case 结论::无法识别:
            结果.摘要中文 = "无法识别：";
            结果.摘要英文 = "Unreadable: ";
            break;
    }
    结果.摘要中文 += 结果.原因列表.front().中文;
    结果.摘要英文 += 结果.原因列表.front().英文;
}

}  // namespace

颜色 颜色字转颜色(int 颜色字) {
    const auto v = static_cast<std::uint32_t>(颜色字);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16)};
}

double 对比度(颜色 甲, 颜色 乙) {
    const double a = 相对亮度(甲), b = 相对亮度(乙);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 设置) {
    if (图片.宽 <= 0 || 图片.高 <= 0 || 图片.行跨度 < 3 * static_cast<std::size_t>(图片.宽) ||
        图片.字节.size() < 图片.行跨度 * static_cast<std::size_t>(图片.高 - 1) + 3 * static_cast<std::size_t>(图片.宽))
        throw std::invalid_argument("检查扫描性: 图片尺寸与字节数不符");
    if (设置.版本 < 1 || 设置.版本 > 40) throw std::invalid_argument("检查扫描性: 版本须在1到40之间");

    检查结果 结果;
    结果.原因列表 = 设置原因(设置);
    auto 有原因 = [&](原因码 码) {
        return std::any_of(结果.原因列表.begin(), 结果.原因列表.end(), [&](const 原因& r) { return r.码 == 码; });
    };

    // Beyond 读取模块像素 pixels per module a reader sees nothing new, so large pictures are
    // first averaged down by a whole factor: the time stays bounded by the module count.
    const int 倍数 = std::max(1, 设置.模块像素 / 读取模块像素);
    灰度图 灰 = 转灰度(图片, 倍数);
    std::optional<读取结果> 读出 = 读取(灰);
    if (!读出) {
        // Many phone readers also try the inverted picture; ours reads only dark on light.
        灰 = 反色(std::move(灰));
        读出 = 读取(灰);
        结果.反色后才可读 = 读出 && 读出->字节 == 文本;
        if (!结果.反色后才可读) 灰 = 反色(std::move(灰));
    }
    if (读出) 结果.读出字节 = 读出->字节;
    结果.原尺寸可读 = 读出 && 读出->字节 == 文本;

    if (结果.原尺寸可读) {
        // A phone sees many frames at slightly different distances and needs one to read:
        // a second scale a little closer keeps one unlucky sampling from deciding it.
        const double k = double(设置.模块像素) / 倍数;
        for (const double 目标 : 缩小目标) {
            if (k <= 目标) {
                结果.缩小后可读 = true;  // the full-size read already had this few pixels per module
                break;
            }
            const int 宽 = std::max(1, static_cast<int>(std::lround(灰.宽 * 目标 / k)));
            const int 高 = std::max(1, static_cast<int>(std::lround(灰.高 * 目标 / k)));
            const std::optional<读取结果> 小 = 读取(缩小(灰, 宽, 高));
            结果.缩小后可读 = 小 && 小->字节 == 文本;
            if (结果.缩小后可读) break;
        }
    }

    if (结果.反色后才可读 && !有原因(原因码::颜色反转)) {
        结果.原因列表.push_back({原因码::颜色反转, "二维码是反色的，很多扫码软件读不出，建议深色前景配浅色背景",
                                 "the code is inverted and many readers fail; use a dark foreground on a light "
                                 "background"});
    }
    const bool 字节不同 = 读出 && 读出->字节 != 文本;
    const bool 文本不同 = 结果.原尺寸可读 && 读出->文本 != 文本;  // same bytes, other character set
    if (字节不同 || 文本不同) 结果.原因列表.push_back(文本不同原因(文本, 设置));
    if (结果.原尺寸可读 && !结果.缩小后可读) {
        结果.原因列表.push_back(
            {原因码::缩小后无法识别,
             "缩小到每模块约2像素后读不出，远处扫码或小尺寸打印可能失败，建议缩短文字、降低容错级别或放大打印",
             "does not read at about 2 px per module (a phone at arm's length); shorten the text, "
             "lower the level or print it larger"});
    }

    if (!结果.原尺寸可读) {
        结果.判定 = 结论::无法识别;
        if (结果.原因列表.empty()) {
            结果.原因列表.push_back({原因码::未能识别, "读不出二维码，建议加大图片尺寸、加深前景色或去掉遮挡",
                                     "no code could be read; enlarge the picture, darken the foreground or remove what "
                                     "covers it"});
        }
    } else {
        结果.判定 = 结果.原因列表.empty() ? 结论::良好 : 结论::脆弱;
    }
    写摘要(结果);
    return 结果;
}

}  // namespace lumetta::check
