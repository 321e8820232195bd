#include "qr/pipeline/render.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "qr/core/bitmap_file.h"
#include "qr/core/error.h"

namespace lumetta::qr {
namespace {

// A dark colour component for the gradient, clamped to [0, 255 + 高度] before the row
// arithmetic: beyond those bounds every row paints as at the nearest bound (0, or 255
// after 合成颜色 clamps), and inside them "component - row" cannot overflow.
int 渐变分量(int 分量, int 高度) {
    const long long 上限 = std::min<long long>(255LL + 高度, std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp<long long>(分量, 0, 上限));
}

[[noreturn]] void 报告位图内存不足(int 宽度, int 高度) {
    报告异常("二维码模块", "绘制位图",
             "内存不足，无法分配" + std::to_string(宽度) + "×" + std::to_string(高度) + "的位图");
}

// n pixels of one colour: the first written, then doubled by copies.
void 填色(std::uint8_t* p, int n, int 颜色) {
    if (n <= 0) return;
    p[0] = static_cast<std::uint8_t>(颜色 >> 16);  // blue
    p[1] = static_cast<std::uint8_t>(颜色 >> 8);   // green
    p[2] = static_cast<std::uint8_t>(颜色);        // red
    const std::size_t 总 = 3 * static_cast<std::size_t>(n);
    for (std::size_t 已有 = 3; 已有 < 总; 已有 *= 2) std::memcpy(p + 已有, p, std::min(已有, 总 - 已有));
}

// Bit j set when cell j of the eight at p holds exactly 1.
unsigned 暗模块位(const std::uint8_t* p) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t 低7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v ^= 0x0101010101010101ULL;                                // bytes that held 1 are now 0
    const std::uint64_t 零 = ~(((v & 低7) + 低7) | v) & ~低7;  // top bit of each zero byte
    return static_cast<unsigned>(((零 >> 7) * 0x0102040810204080ULL) >> 56);
}

// 表[b]: eight modules of k pixels each, module j dark when bit j of b is set.
void 建立八模块表(std::vector<std::uint8_t>& 表, int k, int 前景, int 背景) {
    const std::size_t 组长 = 24 * static_cast<std::size_t>(k);
    表.resize(256 * 组长);
    for (std::size_t b = 0; b < 256; ++b) {
        for (int j = 0; j < 8; ++j)
            填色(表.data() + b * 组长 + 3 * static_cast<std::size_t>(j * k), k, (b >> j) & 1 ? 前景 : 背景);
    }
}

}  // namespace

int 最小图片边长(int 模块数, int 边距) { return 模块数 + 2 * 边距; }

符号布局 计算符号布局(int 符号宽, int 符号高, int 宽度, int 高度, int 边距) {
    const int qw = 最小图片边长(符号宽, 边距);
    const int qh = 最小图片边长(符号高, 边距);
    const int ow = 宽度 > qw ? 宽度 : qw;
    const int oh = 高度 > qh ? 高度 : qh;
    const double rw = static_cast<double>(ow) / qw;
    const double rh = static_cast<double>(oh) / qh;
    // The smaller ratio; within 1e-7 of each other the height ratio wins.
    const int k = static_cast<int>(rw - rh < -1e-7 ? rw : rh);
    return {ow, oh, k, (ow - 符号宽 * k) / 2, (oh - 符号高 * k) / 2};
}

int 深色行颜色(bool 渐变, int 红, int 绿, int 蓝, int 行, int 高度) {
    if (红 == 0 && 绿 == 0 && 蓝 == 0) return 0;
    if (!渐变) return 合成颜色(红, 绿, 蓝);
    return 合成颜色(static_cast<int>(渐变分量(红, 高度) - 行 / 4.0), static_cast<int>(渐变分量(绿, 高度) - 行 / 2.0),
                    渐变分量(蓝, 高度) - 行);
}

绘制符号信息 取绘制符号信息(int 模块数, int 宽度, int 高度, int 边距, bool 渐变, int 红, int 绿, int 蓝) {
    const 符号布局 布局 = 计算符号布局(模块数, 模块数, 宽度, 高度, 边距);
    绘制符号信息 信息;
    信息.模块像素 = 布局.模块像素;
    信息.左 = 布局.左;
    信息.上 = 布局.上;
    信息.边长 = 模块数 * 布局.模块像素;
    // Rows count from 1 at the top, as the painter counts them.
    for (const int 行 : {std::min(信息.上 + 1, 高度), std::min(信息.上 + 信息.边长, 高度)}) {
        const int 颜色 = 深色行颜色(渐变, 红, 绿, 蓝, 行, 高度);
        if (信息.深色.empty() || 信息.深色.back() != 颜色) 信息.深色.push_back(颜色);
    }
    return 信息;
}

std::vector<渐变节点> 渐变节点表(bool 渐变, int 红, int 绿, int 蓝, int 高度) {
    if (!渐变 || (红 == 0 && 绿 == 0 && 蓝 == 0) || 高度 < 1) return {{0, 深色行颜色(false, 红, 绿, 蓝, 1, 高度)}};
    std::vector<int> 拐点{1, 高度};
    for (const int r : {4 * 红, 2 * 绿, 蓝})
        if (r > 1 && r < 高度) 拐点.push_back(r);
    std::sort(拐点.begin(), 拐点.end());
    std::vector<渐变节点> 节点;
    for (const int r : 拐点) 节点.push_back({(r - 0.5) / 高度, 深色行颜色(true, 红, 绿, 蓝, r, 高度)});
    return 节点;
}

字节矩阵类 缩放矩阵(const 字节矩阵类& 符号, int 宽度, int 高度, int 边距) {
    const int iw = 符号.取宽度();
    const int ih = 符号.取高度();
    const 符号布局 布局 = 计算符号布局(iw, ih, 宽度, 高度, 边距);
    const int ow = 布局.网格宽;
    const int oh = 布局.网格高;
    const int k = 布局.模块像素;
    const int 左 = 布局.左;
    const int 上 = 布局.上;

    字节矩阵类 输出;
    try {
        输出.置尺寸(ow, oh);
    } catch (const std::bad_alloc&) {
        报告异常("二维码模块", "缩放矩阵",
                 "内存不足，无法分配" + std::to_string(ow) + "×" + std::to_string(oh) + "的矩阵");
    }
    const 字节网格& 源 = 符号.数组();
    std::uint8_t* 目标 = 输出.数据();
    for (int y = 0; y < ih; ++y) {
        for (int x = 0; x < iw; ++x) {
            if (源(y, x) != 1) continue;  // light and unset modules stay 0
            for (int dy = 0; dy < k; ++dy) {
                std::uint8_t* 行 = 目标 + static_cast<std::size_t>(上 + y * k + dy) * ow + 左 + x * k;
                std::memset(行, 1, static_cast<std::size_t>(k));
            }
        }
    }
    return 输出;
}

std::vector<std::uint8_t> 绘制位图(const 字节网格& 网格, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                   int 背景色) {
    const std::size_t 行宽 = 位图行宽(宽度);
    const std::size_t 文件大小 = 位图头长度 + 行宽 * static_cast<std::size_t>(高度);
    if (网格.行数 < 高度 || 网格.列数 < 宽度) throw std::out_of_range("绘制位图: 网格小于位图");

    std::vector<std::uint8_t> 文件;
    try {
        文件.assign(文件大小, 0);
    } catch (const std::bad_alloc&) {
        报告位图内存不足(宽度, 高度);
    } catch (const std::length_error&) {
        报告位图内存不足(宽度, 高度);
    }
    std::uint8_t* 头 = 文件.data();
    写位图头(头, 宽度, 高度);

    auto 写像素 = [](std::uint8_t* p, int 颜色) {
        p[0] = static_cast<std::uint8_t>(颜色 >> 16);  // blue
        p[1] = static_cast<std::uint8_t>(颜色 >> 8);   // green
        p[2] = static_cast<std::uint8_t>(颜色);        // red
    };
    for (int r = 1; r <= 高度; ++r) {
        // The gradient darkens by row, counted from 1 at the top.
        const int 前景 = 深色行颜色(渐变, 红, 绿, 蓝, r, 高度);
        std::uint8_t* 行 = 头 + 位图头长度 + static_cast<std::size_t>(高度 - r) * 行宽;
        const std::uint8_t* 格 = &网格.格[static_cast<std::size_t>(r - 1) * 网格.列数];
        for (int c = 0; c < 宽度; ++c) 写像素(行 + 3 * c, 格[c] == 1 ? 前景 : 背景色);
    }
    return 文件;
}

std::vector<std::uint8_t> 绘制符号位图(const 字节矩阵类& 符号, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                       int 背景色, int 边距) {
    const int iw = 符号.取宽度();
    const int ih = 符号.取高度();
    const 符号布局 布局 = 计算符号布局(iw, ih, 宽度, 高度, 边距);
    const std::size_t 行宽 = 位图行宽(宽度);
    const std::size_t 文件大小 = 位图头长度 + 行宽 * static_cast<std::size_t>(高度);

    // Every byte is written once: the header, then each row appended bottom-up.
    std::vector<std::uint8_t> 文件;
    std::vector<std::uint8_t> 像素行;
    try {
        文件.reserve(文件大小);
        像素行.assign(行宽 + 8, 0);  // the padding stays 0; 8 bytes of slack for the copies
    } catch (const std::bad_alloc&) {
        报告位图内存不足(宽度, 高度);
    } catch (const std::length_error&) {
        报告位图内存不足(宽度, 高度);
    }
    文件.resize(位图头长度);
    写位图头(文件.data(), 宽度, 高度);

    const bool 黑色 = 红 == 0 && 绿 == 0 && 蓝 == 0;
    const 字节网格& 源 = 符号.数组();
    // Rows of all background and all foreground pixels; a painted row is cut from them.
    std::vector<std::uint8_t> 背景行(行宽 + 8, 0);
    std::vector<std::uint8_t> 前景行(行宽 + 8, 0);
    填色(背景行.data(), 宽度, 背景色);
    // The eight-module table serves modules of up to four pixels in a solid colour.
    const bool 用八模块表 = 布局.模块像素 <= 4 && (黑色 || !渐变);
    std::vector<std::uint8_t> 八模块表;
    int 八模块表色 = -1;    // the dark colour the table holds; colours are never negative
    int 画好的模块行 = -2;  // what 像素行 holds: a symbol row, -1 for the border, -2 nothing
    int 画好的前景 = 0;
    bool 有前景行 = false;
    int 前景行颜色 = 0;  // the colour 前景行 holds once 有前景行
    for (int r = 高度; r >= 1; --r) {
        const int g = r - 1;  // the grid row
        const int 模块行 = g >= 布局.上 && g < 布局.上 + ih * 布局.模块像素 ? (g - 布局.上) / 布局.模块像素 : -1;
        const int 前景 = 深色行颜色(渐变, 红, 绿, 蓝, r, 高度);
        if (模块行 != 画好的模块行 || (模块行 >= 0 && 前景 != 画好的前景)) {
            if (模块行 >= 0 && (!有前景行 || 前景 != 前景行颜色)) {
                填色(前景行.data(), 宽度, 前景);
                有前景行 = true;
                前景行颜色 = 前景;
            }
            // Pixels [起, 止) of the row from the foreground or the background row.
            auto 复制段 = [&](int 起, int 止, bool 暗) {
                起 = std::clamp(起, 0, 宽度);
                止 = std::clamp(止, 0, 宽度);
                if (起 >= 止) return;
                // Eight bytes at a time: a run may write up to 7 bytes past its end, which
                // the next run (or, at the row's end, the source's zero padding and the
                // slack) overwrites; runs are copied left to right.
                const std::uint8_t* 源 = (暗 ? 前景行.data() : 背景行.data()) + 3 * 起;
                std::uint8_t* 目标 = 像素行.data() + 3 * 起;
                for (int i = 0; i < 3 * (止 - 起); i += 8) std::memcpy(目标 + i, 源 + i, 8);
            };
            int 段起 = 0;
            bool 段暗 = false;
            if (模块行 >= 0) {
                const std::uint8_t* 格 = &源.格[static_cast<std::size_t>(模块行) * 源.列数];
                int x = 0;
                if (用八模块表) {
                    // Small modules: eight at a time while the group lies within the row,
                    // their pixels from a table of all 256 patterns in this row's colours.
                    if (八模块表色 != 前景) {
                        建立八模块表(八模块表, 布局.模块像素, 前景, 背景色);
                        八模块表色 = 前景;
                    }
                    复制段(0, 布局.左, false);
                    const std::size_t 组长 = 24 * static_cast<std::size_t>(布局.模块像素);
                    std::uint8_t* 目标 = 像素行.data() + 3 * 布局.左;
                    for (; x + 8 <= iw && 布局.左 + (x + 8) * 布局.模块像素 <= 宽度; x += 8, 目标 += 组长) {
                        const unsigned 组 = 暗模块位(格 + x);
                        const std::uint8_t* 图样 = 八模块表.data() + 组 * 组长;
                        for (std::size_t i = 0; i < 组长; i += 8) std::memcpy(目标 + i, 图样 + i, 8);
                    }
                    段起 = 布局.左 + x * 布局.模块像素;
                }
                // The rest: runs of equal modules become one copy each.
                for (; x < iw; ++x) {
                    const bool 暗 = 格[x] == 1;
                    if (暗 == 段暗) continue;
                    const int 起 = 布局.左 + x * 布局.模块像素;
                    复制段(段起, 起, 段暗);
                    段起 = 起;
                    段暗 = 暗;
                }
                if (段暗) {
                    const int 末 = 布局.左 + iw * 布局.模块像素;
                    复制段(段起, 末, true);
                    段起 = 末;
                }
            }
            复制段(段起, 宽度, false);
            画好的模块行 = 模块行;
            画好的前景 = 前景;
        }
        文件.insert(文件.end(), 像素行.begin(), 像素行.begin() + static_cast<std::ptrdiff_t>(行宽));
    }
    return 文件;
}

void 置索引段(std::uint8_t* 行, int 位深, int 起, int 止, unsigned 索引) {
    if (索引 == 0 || 起 >= 止) return;
    unsigned 满字节 = 0;  // the index in every pixel of a byte
    for (int i = 0; i < 8 / 位深; ++i) 满字节 = 满字节 << 位深 | 索引;
    const int 首位 = 起 * 位深;      // first bit, counted from the row's high end
    const int 尾位 = 止 * 位深 - 1;  // last bit
    const int 首字节 = 首位 >> 3;
    const int 尾字节 = 尾位 >> 3;
    const unsigned 首掩码 = 0xFFu >> (首位 & 7);                // bits from the first pixel on
    const unsigned 尾掩码 = 0xFFu << (7 - (尾位 & 7)) & 0xFFu;  // bits up to the last pixel
    if (首字节 == 尾字节) {
        行[首字节] |= static_cast<std::uint8_t>(满字节 & 首掩码 & 尾掩码);
        return;
    }
    行[首字节] |= static_cast<std::uint8_t>(满字节 & 首掩码);
    for (int i = 首字节 + 1; i < 尾字节; ++i) 行[i] = static_cast<std::uint8_t>(满字节);
    行[尾字节] |= static_cast<std::uint8_t>(满字节 & 尾掩码);
}

std::optional<索引位图> 绘制索引位图(const 字节矩阵类& 符号, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                     int 背景色, int 边距) {
    if (宽度 <= 0 || 高度 <= 0) return std::nullopt;
    const int iw = 符号.取宽度();
    const int ih = 符号.取高度();
    const 符号布局 布局 = 计算符号布局(iw, ih, 宽度, 高度, 边距);
    // Pixels are written from the colour word's low three bytes: colours are told apart by those.
    constexpr int 像素色 = 0xFFFFFF;
    索引位图 图;
    图.宽度 = 宽度;
    图.高度 = 高度;
    图.调色板.push_back(背景色 & 像素色);
    // Pixel row g (0 at the top) shows symbol row 模块行(g), or the border (-1).
    const auto 模块行 = [&](int g) {
        return g >= 布局.上 && g < 布局.上 + ih * 布局.模块像素 ? (g - 布局.上) / 布局.模块像素 : -1;
    };
    // Each symbol row's dark colour, as a palette index.
    std::vector<std::uint8_t> 深色索引(static_cast<std::size_t>(高度));
    for (int r = 1; r <= 高度; ++r) {
        if (模块行(r - 1) < 0) continue;
        const int 颜色 = 深色行颜色(渐变, 红, 绿, 蓝, r, 高度) & 像素色;
        auto 处 = std::find(图.调色板.begin(), 图.调色板.end(), 颜色);
        if (处 == 图.调色板.end()) {
            if (图.调色板.size() == 256) return std::nullopt;
            处 = 图.调色板.insert(处, 颜色);
        }
        深色索引[static_cast<std::size_t>(r - 1)] = static_cast<std::uint8_t>(处 - 图.调色板.begin());
    }
    const std::size_t 色数 = 图.调色板.size();
    图.位深 = 色数 <= 2 ? 1 : 色数 <= 4 ? 2 : 色数 <= 16 ? 4 : 8;
    图.行字节 = (static_cast<std::size_t>(宽度) * static_cast<std::size_t>(图.位深) + 7) / 8;
    try {
        图.行.assign(图.行字节 * static_cast<std::size_t>(高度), 0);
    } catch (const std::bad_alloc&) {
        报告位图内存不足(宽度, 高度);
    } catch (const std::length_error&) {
        报告位图内存不足(宽度, 高度);
    }
    const 字节网格& 源 = 符号.数组();
    int 画好的模块行 = -2;  // what the row above holds: a symbol row, -1 the border, -2 nothing
    unsigned 画好的索引 = 0;
    for (int g = 0; g < 高度; ++g) {
        std::uint8_t* 行 = 图.行.data() + static_cast<std::size_t>(g) * 图.行字节;
        const int 本模块行 = 模块行(g);
        const unsigned 索引 = 深色索引[static_cast<std::size_t>(g)];
        if (g > 0 && 本模块行 == 画好的模块行 && (本模块行 < 0 || 索引 == 画好的索引)) {
            std::memcpy(行, 行 - 图.行字节, 图.行字节);
            continue;
        }
        if (本模块行 >= 0) {
            const std::uint8_t* 格 = &源.格[static_cast<std::size_t>(本模块行) * 源.列数];
            for (int x = 0; x < iw;) {
                if (格[x] != 1) {
                    ++x;
                    continue;
                }
                const int 起 = x;
                while (x < iw && 格[x] == 1) ++x;
                置索引段(行, 图.位深, std::clamp(布局.左 + 起 * 布局.模块像素, 0, 宽度),
                         std::clamp(布局.左 + x * 布局.模块像素, 0, 宽度), 索引);
            }
        }
        画好的模块行 = 本模块行;
        画好的索引 = 索引;
    }
    return 图;
}

}  // namespace lumetta::qr
