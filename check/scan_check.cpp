#include "check/scan_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>

#include "check/readers.h"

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
// The full-size read sees at most about 3 pixels per module: beyond it a reader finds
// nothing new, and the time would grow with the picture. A reader that fails there gets
// views of about 4 and 8 (each reader has sizes it happens to fail at, and a faint code
// may need more pixels).
constexpr double 读取模块像素 = 3.0;
constexpr std::array<double, 2> 复读模块像素 = {4.0, 8.0};
// The largest grey picture the check makes, whatever the settings claim.
constexpr long long 最大灰度边 = 4096;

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
    return 0.2126 * 线性(c.red) + 0.7152 * 线性(c.green) + 0.0722 * 线性(c.blue);
}

using 内部::灰度图;

using 内部::亮度;

// Pictures of at least this many pixels are averaged down on two threads.
constexpr std::uint64_t 并行像素下限 = 4'000'000;

// 任务 on a second thread when 并行 and a thread can be had; otherwise it runs on this one
// when its result is taken.
template <class 函数>
std::future<std::invoke_result_t<函数&>> 另线程(bool 并行, 函数 任务) {
    if (并行) {
        try {
            return std::async(std::launch::async, std::move(任务));
        } catch (const std::system_error&) {
            // no thread to be had
        }
    }
    return std::async(std::launch::deferred, std::move(任务));
}

// Grey picture, averaged over 倍数 x 倍数 blocks (1: every pixel). Edge pixels that do not
// fill a whole block are dropped. Sizes are computed in 64 bits. A big picture is averaged
// in two halves, the lower one on a second thread.
灰度图 转灰度(const RGB图片& 图, int 倍数) {
    灰度图 灰{图.宽 / 倍数, 图.高 / 倍数, {}};
    灰.像素.resize(static_cast<std::size_t>(灰.宽) * static_cast<std::size_t>(灰.高));
    if (倍数 == 1) {
        std::uint8_t* 出 = 灰.像素.data();
        for (int y = 0; y < 图.高; ++y) {
            const std::uint8_t* p = 图.字节.data() + static_cast<std::size_t>(y) * 图.行跨度;
            for (int x = 0; x < 图.宽; ++x, p += 3) *出++ = 亮度(p);
        }
        return 灰;
    }
    const std::uint64_t 个数 = static_cast<std::uint64_t>(倍数) * static_cast<std::uint64_t>(倍数);
    auto 平均行 = [&](int 首行, int 尾行) {
        std::vector<std::uint64_t> 和(static_cast<std::size_t>(灰.宽));
        std::uint8_t* 出 = 灰.像素.data() + static_cast<std::size_t>(首行) * static_cast<std::size_t>(灰.宽);
        for (int oy = 首行; oy < 尾行; ++oy) {
            std::fill(和.begin(), 和.end(), 0u);
            for (long long y = static_cast<long long>(oy) * 倍数; y < static_cast<long long>(oy + 1) * 倍数; ++y) {
                const std::uint8_t* p = 图.字节.data() + static_cast<std::size_t>(y) * 图.行跨度;
                for (int ox = 0; ox < 灰.宽; ++ox)
                    for (int i = 0; i < 倍数; ++i, p += 3) 和[static_cast<std::size_t>(ox)] += 亮度(p);
            }
            for (int ox = 0; ox < 灰.宽; ++ox)
                *出++ = static_cast<std::uint8_t>((和[static_cast<std::size_t>(ox)] + 个数 / 2) / 个数);
        }
    };
    const bool 并行 = static_cast<std::uint64_t>(图.宽) * static_cast<std::uint64_t>(图.高) >= 并行像素下限 &&
                      灰.高 >= 2 && std::thread::hardware_concurrency() > 1;
    const int 中行 = 并行 ? 灰.高 / 2 : 灰.高;
    auto 下半 = 另线程(并行, [&] { 平均行(中行, 灰.高); });
    平均行(0, 中行);
    下半.get();
    return 灰;
}

bool 含非ASCII(std::string_view 文本) {
    return std::any_of(文本.begin(), 文本.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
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
    const int 边模块数 = 17 + 4 * 设置.版本;
    return 遮挡模块数(区, 设置.符号, 边模块数, 设置.模块像素) / (double(边模块数) * 边模块数);
}

// Causes that follow from the settings alone, most important first. They explain a
// verdict the reads gave; they never decide it.
std::vector<原因> 设置原因(const 生成设置& 设置) {
    std::vector<原因> 结果;
    if (设置.模块像素 < 最小模块像素) {
        结果.push_back({原因码::模块过小, 格式("模块只有%d像素，图片太小装不下这段文字", 设置.模块像素),
                        格式("modules are %d px: the picture is too small for its text", 设置.模块像素)});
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
        结果.push_back({原因码::对比度不足, 格式("前景色与背景色对比度只有%.1f:1（至少要3:1）", 显示),
                        格式("the dark colour and the background contrast only %.1f:1 (3:1 needed)", 显示)});
    }
    if (反转) {
        结果.push_back({原因码::颜色反转, "前景色比背景色浅，很多扫码软件读不出反色码",
                        "the code is inverted (dark colour lighter than the background) and many readers fail"});
    }

    if (设置.标志) {
        const double 比例 = 遮挡比例(*设置.标志, 设置);
        const int 级 = static_cast<int>(设置.级别);
        if (比例 > 可恢复比例[级] * 标志安全系数)
            结果.push_back({原因码::标志过大,
                            格式("LOGO遮挡过多：遮住了%.0f%%的模块，超过%s级能稳妥恢复的%.1f%%", 比例 * 100,
                                 级别字母[级], 可恢复比例[级] * 标志安全系数 * 100),
                            格式("the logo hides %.0f%% of the modules, more than level %s safely restores (%.1f%%)",
                                 比例 * 100, 级别字母[级], 可恢复比例[级] * 标志安全系数 * 100)});
    }

    if (设置.文字) {
        const long long 静区 = static_cast<long long>(静区模块) * 设置.模块像素;
        const 矩形& 符 = 设置.符号;
        const long long 左 = 符.左 - 静区, 上 = 符.上 - 静区, 宽 = 符.宽 + 2 * 静区, 高 = 符.高 + 2 * 静区;
        const 矩形 带静区{
            static_cast<int>(std::max<long long>(左, INT32_MIN)), static_cast<int>(std::max<long long>(上, INT32_MIN)),
            static_cast<int>(std::min<long long>(宽, INT32_MAX)), static_cast<int>(std::min<long long>(高, INT32_MAX))};
        if (相交(*设置.文字, 带静区)) {
            结果.push_back({原因码::文字遮挡, "文字压在二维码或其留白边框上",
                            "the caption lies over the code or its quiet border"});
        }
    }
    return 结果;
}

const char* 情形中文(情形 种类) {
    switch (种类) {
        case 情形::远处: return "从远处扫";
        case 情形::轻微失焦: return "稍微失焦";
        case 情形::倾斜: return "斜着拍";
        case 情形::压缩: return "经聊天软件压缩";
    }
    return "";
}

const char* 情形英文(情形 种类) {
    switch (种类) {
        case 情形::远处: return "from a distance";
        case 情形::轻微失焦: return "slightly out of focus";
        case 情形::倾斜: return "at a slight angle";
        case 情形::压缩: return "once compressed (as chat apps send pictures)";
    }
    return "";
}

// The reads of one picture: both readers at full size, then each condition.
struct 判读 {
    bool zxing = false, zbar = false;  // read exactly the text at full size
    bool 反色 = false;                 // ... only once inverted
    bool 乱码 = false;                 // zbar: right bytes shown as other text
    std::optional<std::string> 读出字节, zbar显示;
    std::vector<情形读取> 情形列表;
    int 丢失数 = 0;  // conditions under which no reader read it
    int 单读数 = 0;  // pictures (full size and conditions) that only one reader read

    bool 可读() const { return zxing || zbar; }
    // Green: read by both readers in all the pictures but one, and by one of them at least
    // in every picture.
    bool 良好() const { return 可读() && !反色 && !乱码 && 丢失数 == 0 && 单读数 <= 1; }
    // What a remedy must be: read by both readers in every picture.
    bool 稳妥() const { return 良好() && 单读数 == 0; }
};

// The grey view resampled to 比 times its size.
灰度图 按比重采样(const 灰度图& 图, double 比) {
    return 内部::重采样(图, static_cast<int>(std::lround(图.宽 * 比)), static_cast<int>(std::lround(图.高 * 比)));
}

// The picture in grey at about 目标 pixels per module (or fewer when its modules are
// smaller), and the pixels per module it ends up with.
std::pair<灰度图, double> 读取底图(const RGB图片& 图片, int 模块像素, double 目标) {
    const long long k = std::max(1, 模块像素);
    long long 倍数 = std::max(1LL, static_cast<long long>(k / 目标));
    倍数 = std::max(倍数, (std::max(图片.宽, 图片.高) + 最大灰度边 - 1) / 最大灰度边);
    倍数 = std::min<long long>(倍数, std::min(图片.宽, 图片.高));
    double 每模块 = double(k) / 倍数;
    if (每模块 > 目标 + 0.25) {
        const double 比 = 目标 / 每模块;
        if (倍数 == 1)  // straight from the picture, without a grey copy of its full size
            return {内部::重采样RGB(图片.字节.data(), 图片.行跨度, 图片.宽, 图片.高,
                                    static_cast<int>(std::lround(图片.宽 * 比)),
                                    static_cast<int>(std::lround(图片.高 * 比))),
                    目标};
        灰度图 灰 = 转灰度(图片, static_cast<int>(倍数));
        灰 = 按比重采样(灰, 比);
        return {std::move(灰), 目标};
    }
    return {转灰度(图片, static_cast<int>(倍数)), 每模块};
}

// What a phone meets, in the order the verdict names them, with the pixels per module the
// camera sees (a picture whose modules are already smaller is taken as it is).
struct 条件 {
    情形 种类;
    double 目标;
};
constexpr double 倾斜目标 = 3.0;
constexpr std::array<条件, 4> 条件表{
    {{情形::远处, 2.5}, {情形::轻微失焦, 3.0}, {情形::倾斜, 倾斜目标}, {情形::压缩, 3.0}}};
// "From a distance" is one distance among several: a picture lost at 2.5 px a module by
// both readers is tried once more at this size before the condition counts as lost.
constexpr double 远处另一尺寸 = 2.8;
constexpr double 倾斜角度 = 7.0, 倾斜梯形 = 0.03;
// A remedy is also read tilted these ways, (angle, keystone): both readers must read all
// of them but one.
constexpr std::array<std::pair<double, double>, 8> 另外倾斜{
    {{-7.5, -0.03}, {-7.5, 0.03}, {-5.5, -0.03}, {-5.5, 0.03}, {5.5, -0.03}, {5.5, 0.03}, {7.5, -0.03}, {7.5, 0.03}}};
// A change is offered only when it also reads with room to spare: the distance and the
// focus are read once more at this share of their module sizes (2.3 px a module from a
// distance, 2.88 out of focus; the blur already takes a third of a module each way there).
// A picture that reads only just reads or not by where the module edges fall on the
// camera's pixels, which no check can know.
constexpr double 补救余量(情形 种类) {
    switch (种类) {
        case 情形::远处: return 0.92;
        case 情形::轻微失焦: return 0.96;
        default: return 1.0;
    }
}
// Grey views of at least this many pixels (about version 28 at 3 pixels a module) are
// read on two threads.
constexpr std::size_t 并行下限 = 150'000;

// The picture moved 移 pixels right and down on a canvas of its top-left colour (the paper
// or screen around it): the module edges fall elsewhere on the pixels of a view made from it.
灰度图 错位(const 灰度图& 图, int 移) {
    灰度图 结果{图.宽 + 移, 图.高 + 移,
                std::vector<std::uint8_t>(static_cast<std::size_t>(图.宽 + 移) * static_cast<std::size_t>(图.高 + 移),
                                          图.像素.front())};
    for (int y = 0; y < 图.高; ++y)
        std::copy_n(图.像素.begin() + static_cast<std::ptrdiff_t>(y) * 图.宽, 图.宽,
                    结果.像素.begin() + static_cast<std::ptrdiff_t>(y + 移) * 结果.宽 + 移);
    return 结果;
}

// A remedy that both readers read so far is read once more as a phone may meet it just as
// well: every condition from the picture moved half a module (where the module edges fall
// on the camera's pixels decides whether a picture that only just reads is read), and
// tilted eight ways (a picture that reads only just tilted reads at some angles and not at
// others; one of the eight lost is within "nearly all"). Each view is read by both readers
// and counted as the first reading counts them; the reads stop once one reader loses it.
template <class 读函数>
void 错位再读(const 灰度图& 底图, double 每模块, 读函数&& 读, 判读& 结果) {
    if (!结果.稳妥() || 底图.宽 == 0 || 底图.高 == 0) return;
    const 灰度图 移图 = 错位(底图, std::max(1, static_cast<int>(std::lround(每模块 / 2))));
    auto 缩放 = [&](double 目标) { return 目标 >= 每模块 ? 移图 : 按比重采样(移图, 目标 / 每模块); };
    auto 计入 = [&](bool 甲, bool 乙) {
        结果.单读数 += 甲 != 乙;
        结果.丢失数 += !甲 && !乙;
        return 结果.稳妥();
    };
    auto 双读 = [&](const 灰度图& 图, double 目标) {
        const bool 甲 = 读(true, 图, 目标);
        return 计入(甲, 读(false, 图, 目标));
    };
    for (const 条件& c : 条件表) {
        const double 目标 = std::min(c.目标, 每模块);
        bool 好 = true;
        switch (c.种类) {
            case 情形::远处: 好 = 双读(缩放(目标), 目标); break;
            case 情形::轻微失焦: 好 = 双读(内部::模糊(缩放(目标)), 目标); break;
            case 情形::压缩: 好 = 双读(内部::JPEG往返(缩放(目标), 60), 目标); break;
            case 情形::倾斜: {
                // The first view lost is forgiven; the second is counted.
                int 失读 = 0;
                for (const auto& [角度, 梯形] : 另外倾斜) {
                    const 灰度图 图 = 内部::倾斜(底图, std::min(1.0, 目标 / 每模块), 角度, 梯形);
                    const bool 甲 = 读(true, 图, 目标), 乙 = 读(false, 图, 目标);
                    if ((甲 && 乙) || ++失读 < 2) continue;
                    好 = 计入(甲, 乙);
                    break;
                }
                break;
            }
        }
        if (!好) return;
    }
}

// Reads the picture as phones would. The reader that read the full-size picture goes
// first on each condition and the other only where it fails: where the first reads, the
// other is taken to read too when it read the full-size picture (a close second reader;
// this halves the time of a big picture); every condition is tried, so that the verdict
// can name those that are lost. A remedy is read without that assumption (严格): the
// second reader is asked on every picture, the distance and the focus are read a second
// time with room to spare, every condition once more from the picture moved half a module
// (错位再读), and the reads stop at the first picture that one reader loses.
判读 判读图片(const RGB图片& 图片, int 模块像素, std::string_view 文本, bool 严格) {
    判读 结果;
    // Named rather than bound: lambdas below use both, and clang 14 cannot capture bindings.
    std::pair<灰度图, double> 底图与比 = 读取底图(图片, 模块像素, 读取模块像素);
    灰度图& 底图 = 底图与比.first;
    const double 每模块 = 底图与比.second;
    std::optional<内部::读取结果> 预读乙;  // zbar on the upright view, when already read
    if (严格) {
        // A remedy must be read by both readers in this very view (every condition is made
        // from it): the quicker reader first, so that most changes that fail cost one read.
        // Text zbar shows garbled is noted, so that the change is tried again with the
        // designator.
        预读乙 = 内部::zbar读取(底图, false, 每模块);
        const std::optional<内部::读取结果>& 乙 = 预读乙;
        if (!乙 || 乙->文本 != 文本) {
            if (乙 && 含非ASCII(文本)) {
                const std::optional<内部::读取结果> 原 = 内部::zbar读取(底图, true, 每模块);
                结果.乱码 = 原 && 原->字节 == 文本;
            }
            return 结果;
        }
    }
    // A big picture is read on two threads: zbar beside zxing at full size, and the tilted
    // view beside the other conditions.
    const bool 并行 = 底图.像素.size() >= 并行下限 && std::thread::hardware_concurrency() > 1;
    // Larger views for a reader that fails on the first: about 4 px a module, then about
    // 8 (or the picture's own size when smaller), each made when first needed and skipped
    // when it is no larger than the view before it.
    std::array<std::optional<std::pair<灰度图, double>>, 2> 大图;
    auto 大视图 = [&](std::size_t i) -> const std::pair<灰度图, double>* {
        const double 前 = i == 0 || !大图[0] ? 每模块 : std::max(每模块, 大图[0]->second);
        if (前 >= 模块像素) return nullptr;  // the picture itself was read
        if (!大图[i]) 大图[i] = 读取底图(图片, 模块像素, 复读模块像素[i]);
        return 大图[i]->second > 前 ? &*大图[i] : nullptr;
    };

    // Reads the full-size picture (反 true: inverted, as many phone apps try when the
    // upright picture fails) with both readers; a reader that fails tries the larger views.
    auto 全尺寸读 = [&](bool 反) {
        // The upright view is read where it lies; only an inverted one is a new picture.
        灰度图 反图;
        auto 视图 = [&](const 灰度图& 图) -> const 灰度图& { return 反 ? (反图 = 内部::反色(图)) : 图; };
        const 灰度图& 首图 = 视图(底图);
        const bool 已读乙 = !反 && 预读乙;
        auto 乙读 = 另线程(并行 && !已读乙, [&] { return 已读乙 ? 预读乙 : 内部::zbar读取(首图, false, 每模块); });
        std::optional<内部::读取结果> 甲 = 内部::zxing读取(首图, false);
        std::optional<内部::读取结果> 乙 = 乙读.get();
        std::optional<内部::读取结果> 丙;
        if (乙 && !甲) 丙 = 内部::zbar读取(首图, true, 每模块);  // the raw bytes of what zbar read
        bool 甲对 = 甲 && 甲->字节 == 文本, 乙对 = 乙 && 乙->文本 == 文本;
        for (std::size_t i = 0; i < 大图.size() && (!甲对 || !乙对); ++i) {
            const auto* 大 = 大视图(i);
            if (!大) continue;
            const 灰度图& 次图 = 视图(大->first);
            if (!甲对) {
                std::optional<内部::读取结果> r = 内部::zxing读取(次图, true);
                if (r && (r->字节 == 文本 || !甲)) 甲 = std::move(r);
                甲对 = 甲 && 甲->字节 == 文本;
            }
            if (!乙对) {
                std::optional<内部::读取结果> r = 内部::zbar读取(次图, false, 大->second);
                if (r && (r->文本 == 文本 || !乙)) {
                    乙 = std::move(r);
                    if (!甲) 丙 = 内部::zbar读取(次图, true, 大->second);
                }
                乙对 = 乙 && 乙->文本 == 文本;
            }
        }
        结果.zxing = 甲 && 甲->字节 == 文本;
        结果.zbar = 乙 && 乙->文本 == 文本;
        结果.zbar显示 = 乙 ? std::optional(乙->文本) : std::nullopt;
        结果.读出字节 = 甲 ? std::optional(甲->字节) : 丙 ? std::optional(丙->字节) : std::nullopt;
        return 甲 || 乙;
    };
    if (!全尺寸读(false) && 全尺寸读(true)) {
        结果.反色 = true;
        底图 = 内部::反色(std::move(底图));
    }
    if (结果.zbar显示 && !结果.zbar && 含非ASCII(文本)) {
        // zbar guesses the character set of undeclared bytes; the bytes may still be right.
        const std::optional<内部::读取结果> 原 = 内部::zbar读取(底图, true, 每模块);
        结果.乱码 = 原 && 原->字节 == 文本;
    }
    if (!结果.可读()) return 结果;
    if (结果.zxing != 结果.zbar) ++结果.单读数;

    大图 = {};
    // Each module size is resampled once (several conditions start from the same view); a
    // map keeps the views it hands out where they are.
    std::map<double, 灰度图> 缩放缓存;
    auto 缩放 = [&](double 目标) -> const 灰度图& {
        const double 比 = 目标 / 每模块;
        if (比 >= 1.0) return 底图;
        auto [位置, 新] = 缩放缓存.try_emplace(目标);
        if (新) 位置->second = 按比重采样(底图, 比);
        return 位置->second;
    };
    // Whether a reader reads exactly the text: zxing compares bytes, zbar the text it shows.
    auto 读 = [&](bool 用zxing, const 灰度图& 图, double 目标) {
        if (用zxing) {
            const std::optional<内部::读取结果> r = 内部::zxing读取(图, false);
            return r && r->字节 == 文本;
        }
        const std::optional<内部::读取结果> r = 内部::zbar读取(图, false, 目标);
        return r && r->文本 == 文本;
    };
    const bool 先zxing = 结果.zxing;
    const bool 两者全尺寸 = 结果.zxing && 结果.zbar;
    // One condition read from its picture, its module sizes at 余量 of theirs: what is
    // recorded, and whether it adds a picture that one reader lost (单读) or that both lost
    // (丢失). 另图(k) gives the view at the second distance, k pixels a module.
    struct 条件读出 {
        情形读取 记;
        bool 单读 = false, 丢失 = false;
    };
    auto 读条件 = [&](const 条件& c, const 灰度图& 图, double 目标, double 余量, auto&& 另图) {
        条件读出 出{{c.种类, 目标, true, {}}};
        bool 首读 = 读(先zxing, 图, 目标);
        bool 次读 = false;
        if (首读 && 严格 && 两者全尺寸 && !读(!先zxing, 图, 目标)) {
            出.记.未读出读取器 = 先zxing ? "zbar" : "zxing";
            出.单读 = true;
        } else if (!首读) {
            次读 = 读(!先zxing, 图, 目标);
            const double 另一距离 = 远处另一尺寸 * 余量;
            if (!次读 && c.种类 == 情形::远处 && 每模块 > 另一距离) {
                const 灰度图& 另 = 另图(另一距离);
                首读 = 读(先zxing, 另, 另一距离);
                次读 = !首读 && 读(!先zxing, 另, 另一距离);
            }
        }
        if (!首读 && !次读) {
            出.记 = {c.种类, 目标, false, "zxing, zbar"};
            出.丢失 = true;
        } else if (出.记.未读出读取器.empty() && (!首读 || !两者全尺寸)) {
            // The first reader failed here, or the other already failed at full size.
            const bool zxing未读 = 首读 ? !先zxing : 先zxing;
            出.记.未读出读取器 = zxing未读 ? "zxing" : "zbar";
            出.单读 = true;
        }
        return 出;
    };
    auto 无另图 = [](double) -> const 灰度图& { throw std::logic_error("判读图片: no second distance here"); };
    // The tilted view is the costliest to make and to read.
    auto 读倾斜 = [&](double 余量) {
        const double 目标 = std::min(倾斜目标 * 余量, 每模块);
        const 灰度图 图 = 内部::倾斜(底图, std::min(1.0, 目标 / 每模块), 倾斜角度, 倾斜梯形);
        return 读条件({情形::倾斜, 倾斜目标}, 图, 目标, 余量, 无另图);
    };
    灰度图 自有;  // the picture of the condition at hand, when it is not a scaled view
    auto 造图 = [&](情形 种类, double 目标) -> const 灰度图& {
        switch (种类) {
            case 情形::远处: return 缩放(目标);
            case 情形::轻微失焦: return 自有 = 内部::模糊(缩放(目标));
            case 情形::倾斜: break;
            case 情形::压缩: return 自有 = 内部::JPEG往返(缩放(目标), 60);
        }
        return 缩放(目标);
    };
    // The share of each condition's module size being read: a remedy is read a second time
    // with room to spare.
    for (const bool 首遍 : {true, false}) {
        if (!首遍 && !严格) break;
        // The second pass reads the distance and the focus, where a picture that reads only
        // just is lost first (the tilted view is made at fewer pixels a module than a
        // camera's already, and the JPEG view's blocks at smaller modules test the codec
        // more than the code), and only where it changes the module size (a picture of
        // small modules is read at its own size in both).
        auto 余量之 = [&](const 条件& c) { return 首遍 ? 1.0 : 补救余量(c.种类); };
        auto 要读 = [&](const 条件& c) {
            return 首遍 || std::min(c.目标 * 余量之(c), 每模块) < std::min(c.目标, 每模块);
        };
        std::future<条件读出> 倾斜读出;
        const 条件 倾斜条件{情形::倾斜, 倾斜目标};
        if (要读(倾斜条件)) 倾斜读出 = 另线程(并行, [&, 余量 = 余量之(倾斜条件)] { return 读倾斜(余量); });
        for (const 条件& c : 条件表) {
            if (!要读(c)) continue;
            const double 余量 = 余量之(c);
            条件读出 出;
            if (c.种类 == 情形::倾斜) {
                出 = 倾斜读出.get();
            } else {
                const double 目标 = std::min(c.目标 * 余量, 每模块);
                出 = 读条件(c, 造图(c.种类, 目标), 目标, 余量, 缩放);
            }
            结果.单读数 += 出.单读;
            结果.丢失数 += 出.丢失;
            if (首遍) 结果.情形列表.push_back(std::move(出.记));
            if (严格 && !结果.稳妥()) return 结果;
        }
    }
    if (严格) 错位再读(底图, 每模块, 读, 结果);
    return 结果;
}

void 写摘要(检查结果& 结果) {
    switch (结果.判定) {
        case 结论::良好:
            结果.摘要中文 = "可以识别：原尺寸和模拟手机拍摄的各种情形下都能读出原文";
            结果.摘要英文 = "Good: reads back exactly at full size and as a phone sees it";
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

void 校验(const RGB图片& 图片, const 生成设置& 设置) {
    const auto 宽 = static_cast<std::uint64_t>(std::max(0, 图片.宽)),
               高 = static_cast<std::uint64_t>(std::max(0, 图片.高));
    if (图片.宽 <= 0 || 图片.高 <= 0 || 图片.行跨度 < 3 * 宽 || 图片.字节.size() < 图片.行跨度 * (高 - 1) + 3 * 宽)
        throw std::invalid_argument("检查扫描性: 图片尺寸与字节数不符");
    if (设置.版本 < 1 || 设置.版本 > 40) throw std::invalid_argument("检查扫描性: 版本须在1到40之间");
    // A module no larger than the picture (0: the symbol did not fit at all).
    if (设置.模块像素 < 0 || 设置.模块像素 > std::min(图片.宽, 图片.高))
        throw std::invalid_argument("检查扫描性: 模块像素与图片不符");
    const 矩形& 符 = 设置.符号;
    if (符.左 < 0 || 符.上 < 0 || 符.宽 < 0 || 符.高 < 0 || static_cast<long long>(符.左) + 符.宽 > 图片.宽 ||
        static_cast<long long>(符.上) + 符.高 > 图片.高)
        throw std::invalid_argument("检查扫描性: 符号位置超出图片");
}

// The painter paints the top-left part of a picture asked smaller than its symbol and
// border: the symbol then runs past the picture's right and bottom edges. Such a picture is
// judged as it is (the readers decide), with the symbol's rectangle cut at those edges. A
// rectangle that starts outside the picture is left for 校验 to refuse.
生成设置 裁到图片(const RGB图片& 图片, 生成设置 设置) {
    矩形& 符 = 设置.符号;
    if (符.左 < 0 || 符.上 < 0 || 符.左 >= 图片.宽 || 符.上 >= 图片.高 || 符.宽 < 0 || 符.高 < 0) return 设置;
    符.宽 = static_cast<int>(std::min<long long>(符.宽, static_cast<long long>(图片.宽) - 符.左));
    符.高 = static_cast<int>(std::min<long long>(符.高, static_cast<long long>(图片.高) - 符.上));
    return 设置;
}

std::string 十六进制(颜色 c) { return 格式("%02X%02X%02X", c.red, c.green, c.blue); }

// One part of a change in words: Chinese for the window, English, and as lumetta-qr's
// options (empty where it has none). 尺寸 is the picture size the part sets, when it does.
struct 改动说法 {
    std::string 中, 英, 命令;
    std::optional<int> 尺寸{};
};

std::vector<改动说法> 改动各项(const 改动& 改, const 生成设置& 设置) {
    std::vector<改动说法> 项;
    if (改.加ECI) 项.push_back({"勾选“添加UTF-8标识(ECI)”", "turn on Mark as UTF-8 (ECI)", "--eci"});
    if (改.交换颜色) {
        const 颜色 深 = 设置.深色.empty() ? 颜色{} : 设置.深色.front();
        项.push_back(
            {"交换前景色和背景色", "swap the two colours", "--fg " + 十六进制(设置.背景) + " --bg " + 十六进制(深)});
    }
    if (改.去掉渐变) 项.push_back({"关掉渐变", "no gradient", "without --gradient"});
    if (改.移开文字) 项.push_back({"把文字移到二维码下方", "the caption below the code", {}});
    if (改.级别) {
        const char* 字母 = 级别字母[static_cast<int>(*改.级别)];
        项.push_back({格式("容错级别选%s", 字母), 格式("level %s", 字母), 格式("-l %s", 字母)});
    }
    if (改.图片边长) {
        项.push_back({格式("图片尺寸改为%d", *改.图片边长), 格式("size %d", *改.图片边长), 格式("-s %d", *改.图片边长),
                      *改.图片边长});
    }
    if (改.去掉标志) {
        项.push_back({"去掉LOGO", "no logo", {}});
    } else if (改.标志边长) {
        项.push_back({格式("LOGO大小改为%d", *改.标志边长), 格式("logo size %d", *改.标志边长), {}});
    }
    return 项;
}

std::string 连接(const std::vector<std::string>& 段, const char* 分隔) {
    std::string 结果;
    for (std::size_t i = 0; i < 段.size(); ++i) 结果 += (i == 0 ? "" : 分隔) + 段[i];
    return 结果;
}

补救 描述(const 改动& 改, const 生成设置& 设置) {
    std::vector<std::string> 中, 英, 命令;
    for (const 改动说法& 项 : 改动各项(改, 设置)) {
        中.push_back(项.中);
        英.push_back(项.英);
        if (!项.命令.empty()) 命令.push_back(项.命令);
    }
    补救 结果{改, "建议" + 连接(中, "，"), "try: " + 连接(英, ", "), {}};
    if (!命令.empty()) 结果.命令行 = "try: " + 连接(命令, " ");
    return 结果;
}

// What was tried, each part once in the order first tried: the changes combine a few
// parts (a level with a size, the caption moved off with anything), so a list of whole
// changes would name the same part again and again. Of the sizes, the largest is named.
std::pair<std::string, std::string> 试过说法(const std::vector<改动>& 试过, const 生成设置& 设置) {
    std::vector<std::string> 中, 英;
    std::optional<std::size_t> 尺寸位;
    std::vector<int> 尺寸;
    for (const 改动& 改 : 试过) {
        for (const 改动说法& 项 : 改动各项(改, 设置)) {
            if (项.尺寸) {
                if (!尺寸位) {
                    尺寸位 = 中.size();
                    中.emplace_back();
                    英.emplace_back();
                }
                if (std::find(尺寸.begin(), 尺寸.end(), *项.尺寸) == 尺寸.end()) 尺寸.push_back(*项.尺寸);
            } else if (std::find(中.begin(), 中.end(), 项.中) == 中.end()) {
                中.push_back(项.中);
                英.push_back(项.英);
            }
        }
    }
    if (尺寸位) {
        const int 最大 = *std::max_element(尺寸.begin(), 尺寸.end());
        中[*尺寸位] = 格式(尺寸.size() == 1 ? "图片尺寸改为%d" : "图片尺寸最大改为%d", 最大);
        英[*尺寸位] = 格式(尺寸.size() == 1 ? "size %d" : "size up to %d", 最大);
    }
    return {连接(中, "、"), 连接(英, ", ")};
}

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
    const bool 放大可行 = 控件.图片边长 > 0 && 控件.图片边长 < 控件.最大图片边长;
    auto 放大 = [&](double 倍) { return std::min(控件.最大图片边长, static_cast<int>(std::ceil(控件.图片边长 * 倍))); };
    if (控件.标志边长 > 0) {
        // A higher level restores more of what the logo hides; a smaller logo hides less.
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

}  // namespace

double 对比度(颜色 甲, 颜色 乙) {
    const double a = 相对亮度(甲), b = 相对亮度(乙);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {

// zbar shows the right bytes as other text; with 带建议, the reason advises the designator.
原因 乱码原因(const std::string& 显示, bool 带建议) {
    原因 r{原因码::读出文本不同, "有的扫码软件会把文字显示成乱码（zbar显示为“" + 显示 + "”）",
           "some readers show the text garbled (zbar shows \"" + 显示 + "\")"};
    if (带建议) {
        r.中文 += "，建议勾选“添加UTF-8标识(ECI)”";
        r.英文 += "; turn on Mark as UTF-8 (ECI), --eci on the command line";
    }
    return r;
}

检查结果 判定(const 判读& 读, std::string_view 文本, const 生成设置& 设置) {
    检查结果 结果;
    结果.zxing可读 = 读.zxing;
    结果.zbar可读 = 读.zbar;
    结果.原尺寸可读 = 读.可读();
    结果.反色后才可读 = 读.反色 && 读.可读();
    结果.乱码 = 读.乱码;
    结果.读出字节 = 读.读出字节;
    结果.zbar显示 = 读.zbar显示;
    结果.情形列表 = 读.情形列表;
    结果.缩小后可读 = 读.可读() && std::none_of(读.情形列表.begin(), 读.情形列表.end(),
                                                [](const 情形读取& r) { return r.种类 == 情形::远处 && !r.读出; });
    结果.判定 = 读.良好() ? 结论::良好 : 读.可读() ? 结论::脆弱 : 结论::无法识别;
    if (结果.判定 == 结论::良好) {
        写摘要(结果);
        return 结果;
    }

    // What the reads show, as a user would say it, then the causes the settings explain.
    std::vector<原因>& 列表 = 结果.原因列表;
    if (读.乱码) {
        列表.push_back(乱码原因(读.zbar显示.value_or(""), true));
    } else if (读.读出字节 && *读.读出字节 != 文本) {
        列表.push_back({原因码::读出文本不同, "读出的文字与原文不同", "reads back as different text"});
    }
    if (结果.判定 == 结论::脆弱) {
        // The conditions no reader read it under; failing those, the ones only one reader
        // read it under (two such pictures keep it from green).
        auto 列举 = [&](auto 选) {
            std::vector<情形> 种类;
            for (const 情形读取& r : 读.情形列表)
                if (选(r) && std::find(种类.begin(), 种类.end(), r.种类) == 种类.end()) 种类.push_back(r.种类);
            std::string 中, 英;
            for (std::size_t i = 0; i < 种类.size(); ++i) {
                中 += (i == 0 ? "" : "、") + std::string(情形中文(种类[i]));
                英 += (i == 0 ? "" : i + 1 == 种类.size() ? " or " : ", ") + std::string(情形英文(种类[i]));
            }
            return std::tuple{!种类.empty(), !种类.empty() && 种类.front() == 情形::远处, 中, 英};
        };
        if (const auto [有, 含远处, 中, 英] = 列举([](const 情形读取& r) { return !r.读出; }); 有) {
            列表.push_back(
                {含远处 ? 原因码::缩小后无法识别 : 原因码::条件下无法识别, 中 + "时可能读不出", "may not read " + 英});
        } else if (const auto [有单, 单含远处, 单中, 单英] =
                       列举([](const 情形读取& r) { return r.读出 && !r.未读出读取器.empty(); });
                   有单 && 读.单读数 > 1) {
            列表.push_back({单含远处 ? 原因码::缩小后无法识别 : 原因码::条件下无法识别, 单中 + "时有的扫码软件读不出",
                            "some readers may not read it " + 单英});
        }
        if (读.zxing != 读.zbar && !读.乱码) {
            const char* 读出者 = 读.zxing ? "zxing" : "zbar";
            列表.push_back({原因码::仅一种读取器, 格式("只有%s能读出，另一种扫码软件读不出", 读出者),
                            格式("only %s reads it; another reader does not", 读出者)});
        }
        if (读.反色) {
            列表.push_back({原因码::颜色反转, "二维码是反色的，只有会尝试反色的扫码软件能读出",
                            "the code is inverted: only readers that also try inverted codes read it"});
        }
    }
    // A cause the settings show comes first: what the reads lose (a tilted view, say) is
    // what it leads to. Where the reads name the same cause, their words stand (they say
    // what the readers did).
    std::vector<原因> 规则 = 设置原因(设置);
    for (原因& r : 规则) {
        const auto 同 = std::find_if(列表.begin(), 列表.end(), [&](const 原因& x) { return x.码 == r.码; });
        if (同 != 列表.end()) {
            r = std::move(*同);
            列表.erase(同);
        }
    }
    规则.insert(规则.end(), std::make_move_iterator(列表.begin()), std::make_move_iterator(列表.end()));
    列表 = std::move(规则);
    if (列表.empty()) {
        列表.push_back({原因码::未能识别, "读不出二维码", "no code could be read"});
    }
    写摘要(结果);
    return 结果;
}

// At most this many changes are built and read: each costs about one check. The caller
// paints each picture whole, so the pictures tried together stay under a pixel budget
// (about three 3000 px pictures): a change to a larger picture is not tried.
constexpr std::size_t 最多尝试 = 12;
constexpr double 重绘像素预算 = 3.0 * 3000 * 3000;

}  // namespace

检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 所给设置) {
    const 生成设置 设置 = 裁到图片(图片, 所给设置);
    校验(图片, 设置);
    return 判定(判读图片(图片, 设置.模块像素, 文本, false), 文本, 设置);
}

检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 所给设置, const 当前控件& 控件,
                    const 重绘函数& 重绘) {
    const 生成设置 设置 = 裁到图片(图片, 所给设置);
    校验(图片, 设置);
    const 判读 读 = 判读图片(图片, 设置.模块像素, 文本, false);
    检查结果 结果 = 判定(读, 文本, 设置);
    if (结果.判定 == 结论::良好 || !重绘) return 结果;

    std::vector<改动> 试过;
    std::size_t 次数 = 0;
    double 已用像素 = 0;
    std::vector<改动> 候选 = 候选改动(读, 结果.原因列表, 设置, 控件);
    for (std::size_t 序 = 0; 序 < 候选.size(); ++序) {
        const 改动 改 = 候选[序];
        if (次数 == 最多尝试) break;
        const double 边 = 改.图片边长.value_or(控件.图片边长 > 0 ? 控件.图片边长 : std::max(图片.宽, 图片.高));
        if (已用像素 + 边 * 边 > 重绘像素预算) continue;
        已用像素 += 边 * 边;
        const std::optional<重绘图片> 新图 = 重绘(改);
        if (!新图) continue;
        ++次数;
        const RGB图片 视图{新图->宽, 新图->高, static_cast<std::size_t>(新图->宽) * 3, 新图->字节};
        try {
            校验(视图, 裁到图片(视图, 新图->设置));
        } catch (const std::invalid_argument&) {
            continue;
        }
        const 补救 说法 = 描述(改, 设置);
        // Only a change both readers read in every picture, with room to spare, is offered
        // (判读图片 reads a remedy that way): one that reads only just reads in a phone or
        // not by luck.
        const 判读 新读 = 判读图片(视图, 新图->设置.模块像素, 文本, true);
        if (新读.稳妥()) {
            结果.建议 = 说法;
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
    // The designator a garbled read advises was tried: the remedy or the list of what was
    // tried says so, and the reason does not advise it again.
    const bool 试过ECI = std::any_of(试过.begin(), 试过.end(), [](const 改动& 改) { return 改.加ECI; }) ||
                         (结果.建议 && 结果.建议->改.加ECI);
    if (试过ECI && 读.乱码) {
        for (原因& r : 结果.原因列表)
            if (r.码 == 原因码::读出文本不同) r = 乱码原因(读.zbar显示.value_or(""), false);
        写摘要(结果);
    }
    if (结果.建议) {
        结果.摘要中文 += "；" + 结果.建议->中文;
        结果.摘要英文 += "; " + 结果.建议->英文;
    } else if (!试过.empty()) {
        std::tie(结果.已试中文, 结果.已试英文) = 试过说法(试过, 设置);
        结果.摘要中文 += "；试过" + 结果.已试中文 + "，都不能稳妥识别";
        结果.摘要英文 += "; tried " + 结果.已试英文 + ": none reads well";
    }
    return 结果;
}

}  // namespace lumetta::check
