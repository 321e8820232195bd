#include "qr/pipeline/render.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "qr/core/bitmap_file.h"
#include "qr/core/error.h"
#include "qr/pipeline/module_shapes.h"

namespace lumetta::qr {
namespace {

[[noreturn]] void 报告位图内存不足(int 宽度, int 高度) {
    报告异常(异常种类::内存不足, "二维码模块", "绘制位图",
             "内存不足，无法分配" + std::to_string(宽度) + "×" + std::to_string(高度) + "的位图");
}

// The grid a scaled matrix is drawn into, all light; running out of memory is the
// module's report of 缩放矩阵.
字节矩阵类 缩放网格(int ow, int oh) {
    字节矩阵类 输出;
    try {
        输出.置尺寸(ow, oh);
    } catch (const std::bad_alloc&) {
        报告异常(异常种类::内存不足, "二维码模块", "缩放矩阵",
                 "内存不足，无法分配" + std::to_string(ow) + "×" + std::to_string(oh) + "的矩阵");
    }
    return 输出;
}

}  // namespace

字节矩阵类 缩放矩阵(const 字节矩阵类& 符号, int 宽度, int 高度, int 边距) {
    const int iw = 符号.取宽度();
    const int ih = 符号.取高度();
    const 图片计划 计划(iw, ih, {.宽度 = 宽度, .高度 = 高度, .边距 = 边距});
    const int ow = 计划.网格宽();
    const int oh = 计划.网格高();

    字节矩阵类 输出 = 缩放网格(ow, oh);
    const 字节网格& 源 = 符号.数组();
    std::uint8_t* 目标 = 输出.数据();
    for (int y = 0; y < ih; ++y) {
        for (int x = 0; x < iw; ++x) {
            if (源(y, x) != 1) continue;  // light and unset modules stay 0
            const 像素矩形 块 = 计划.模块矩形(x, y);
            for (int dy = 0; dy < 块.高; ++dy) {
                std::uint8_t* 行 = 目标 + static_cast<std::size_t>(块.上 + dy) * ow + 块.左;
                std::memset(行, 1, static_cast<std::size_t>(块.宽));
            }
        }
    }
    return 输出;
}

字节矩阵类 缩放矩阵(const 字节矩阵类& 符号, const 图片计划& 计划) {
    const int ow = 计划.网格宽();
    const int oh = 计划.网格高();
    字节矩阵类 输出 = 缩放网格(ow, oh);
    for (const 深色形状& 形 : 样式形状表(计划, 符号)) {
        const int 上 = std::max(static_cast<int>(形.外.上) - 1, 0), 下 = std::min(static_cast<int>(形.外.下) + 1, oh);
        const int 左 = std::max(static_cast<int>(形.外.左) - 1, 0), 右 = std::min(static_cast<int>(形.外.右) + 1, ow);
        for (int y = 上; y < 下; ++y)
            for (int x = 左; x < 右; ++x)
                if (含点(形, x + 0.5, y + 0.5)) 输出.置格值(x, y, 1);
    }
    return 输出;
}

std::vector<int> 逐像素颜色(const 字节矩阵类& 符号, const 图片计划& 计划) {
    const int 宽 = 计划.宽度(), 高 = 计划.高度();
    std::vector<int> 颜色(static_cast<std::size_t>(宽) * static_cast<std::size_t>(高), 计划.背景色() & 0xFFFFFF);
    for (const 深色形状& 形 : 样式形状表(计划, 符号)) {
        const int 上 = std::max(static_cast<int>(形.外.上) - 1, 0), 下 = std::min(static_cast<int>(形.外.下) + 1, 高);
        const int 左 = std::max(static_cast<int>(形.外.左) - 1, 0), 右 = std::min(static_cast<int>(形.外.右) + 1, 宽);
        const int 部位色 = 计划.部位颜色(形.部位);
        for (int y = 上; y < 下; ++y)
            for (int x = 左; x < 右; ++x) {
                if (!含点(形, x + 0.5, y + 0.5)) continue;
                颜色[static_cast<std::size_t>(y) * static_cast<std::size_t>(宽) + static_cast<std::size_t>(x)] =
                    部位色 >= 0       ? 部位色
                    : 计划.行内变色() ? 计划.像素深色(x, y)
                                      : 计划.行深色(y) & 0xFFFFFF;
            }
    }
    return 颜色;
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

std::vector<std::uint8_t> 绘制符号位图(const 字节矩阵类& 符号, const 图片计划& 计划) {
    const int 宽度 = 计划.宽度();
    const int 高度 = 计划.高度();
    const std::size_t 行宽 = 位图行宽(宽度);
    const std::size_t 文件大小 = 位图头长度 + 行宽 * static_cast<std::size_t>(高度);

    // Every byte is written once: the header, then each row appended bottom-up.
    std::vector<std::uint8_t> 文件;
    try {
        文件.reserve(文件大小);
        文件.resize(位图头长度);
        写位图头(文件.data(), 宽度, 高度);
        行画家 画家(计划, 符号, 行格式::BGR);
        for (int y = 高度 - 1; y >= 0; --y) {
            const std::uint8_t* 行 = 画家.画行(y);
            文件.insert(文件.end(), 行, 行 + 行宽);  // the row's padding is the painter's zeros
        }
    } catch (const std::bad_alloc&) {
        报告位图内存不足(宽度, 高度);
    } catch (const std::length_error&) {
        报告位图内存不足(宽度, 高度);
    }
    return 文件;
}

std::vector<std::uint8_t> 绘制符号位图(const 字节矩阵类& 符号, int 宽度, int 高度, bool 渐变, int 红, int 绿, int 蓝,
                                       int 背景色, int 边距) {
    绘制选项 选项{宽度, 高度, 边距, 渐变, 红, 绿, 蓝, 背景色};
    std::optional<图片计划> 计划;
    try {
        计划.emplace(符号.取宽度(), 符号.取高度(), 选项);
    } catch (const std::bad_alloc&) {
        报告位图内存不足(宽度, 高度);
    } catch (const std::length_error&) {
        报告位图内存不足(宽度, 高度);
    }
    return 绘制符号位图(符号, *计划);
}

}  // namespace lumetta::qr
