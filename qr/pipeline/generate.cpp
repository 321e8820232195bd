#include "qr/pipeline/generate.h"

#include <string>

#include "qr/core/error.h"
#include "qr/encoder/encoder.h"
#include "qr/encoder/micro_encoder.h"
#include "qr/model/module.h"
#include "qr/pipeline/render.h"

namespace lumetta::qr {
namespace {

// The level named by a letter, compared after upper-casing ASCII letters; an omitted letter means L.
// Anything else is a fault rather than an empty level the encoder cannot use.
容错级别类 按字母取级别(const 容错级别容器& 级别, std::optional<std::string_view> 字母) {
    if (!字母) return 级别.L;
    std::string 大写(*字母);
    for (char& c : 大写) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;  // ASCII only
    if (大写 == "L") return 级别.L;
    if (大写 == "M") return 级别.M;
    if (大写 == "Q") return 级别.Q;
    if (大写 == "H") return 级别.H;
    报告异常("二维码模块", "生成二维码图片", "容错级别无效：" + std::string(*字母));
}

}  // namespace

字节矩阵类 编码为矩阵(std::string_view 文本, const 容错级别类& 级别, int 宽度, int 高度, bool 加ECI) {
    二维码类& 共享 = 模块().共享二维码;
    {
        编码类 编码器;
        编码器.置ECI(加ECI);
        编码器.编码(文本, 级别, 共享);
    }
    // Sizes below the symbol plus its border are raised to it, so the result can exceed 宽度 x 高度.
    return 缩放矩阵(共享.取矩阵(), 宽度, 高度);
}

std::vector<std::uint8_t> 生成二维码图片(std::string_view 文本, std::optional<std::string_view> 级别,
                                         std::optional<int> 宽度, std::optional<int> 高度, std::optional<bool> 渐变,
                                         std::optional<int> 红, std::optional<int> 绿, std::optional<int> 蓝,
                                         std::optional<int> 背景色, bool 加ECI, int 边距) {
    // Resolved before the shared record is touched: a bad letter throws and leaves the previous
    // symbol there.
    const 容错级别类 所选级别 = 按字母取级别(模块().容错级别, 级别);
    const int w = 宽度 && *宽度 > 0 ? *宽度 : 100;
    const int h = 高度 && *高度 > 0 ? *高度 : 100;
    二维码类& 共享 = 模块().共享二维码;
    {
        // The encoder ends with this block; only the shared record carries the symbol into
        // drawing.
        编码类 编码器;
        编码器.置ECI(加ECI);
        编码器.编码(文本, 所选级别, 共享);
    }
    return 绘制符号位图(共享.矩阵(), w, h, 渐变.value_or(false), 红.value_or(255), 绿.value_or(255), 蓝.value_or(255),
                        背景色.value_or(0xFFFFFF), 边距);
}

字节矩阵类 生成符号矩阵(std::string_view 文本, std::optional<std::string_view> 级别, bool 加ECI) {
    const 容错级别类 所选级别 = 按字母取级别(模块().容错级别, 级别);
    二维码类& 共享 = 模块().共享二维码;
    编码类 编码器;
    编码器.置ECI(加ECI);
    编码器.编码(文本, 所选级别, 共享);
    return 共享.取矩阵();
}

namespace {

符号结果 可重入编码(std::string_view 文本, std::string_view 级别, bool 加ECI, 文本编码 编码, const 符号选项& 选项) {
    const 模块共享数据& 表 = 只读模块表();
    const 容错级别类 所选级别 = 按字母取级别(表.容错级别, 级别);
    二维码类 记录;
    编码类 编码器(表);
    编码器.置处理待处理事件(false);  // any thread may call this: never enter the window's events
    编码器.置ECI(加ECI);
    编码器.置文本编码(编码);
    编码器.置符号选项(选项);
    编码器.编码(文本, 所选级别, 记录);
    return {记录.取矩阵(), 记录.取版本号(), 记录.取掩图(), 记录.取容错级别()};
}

}  // namespace

符号结果 编码符号(std::string_view 文本, std::string_view 级别, bool 加ECI, const 符号选项& 选项) {
    return 可重入编码(文本, 级别, 加ECI, 文本编码::GB18030, 选项);
}

符号结果 编码UTF8符号(std::string_view 文本, std::string_view 级别, bool 加ECI, const 符号选项& 选项) {
    return 可重入编码(文本, 级别, 加ECI, 文本编码::UTF8, 选项);
}

符号结果 编码微型UTF8符号(std::string_view 文本, std::string_view 级别, bool 允许仅检错, bool 优化, bool 汉字) {
    const 模块共享数据& 表 = 只读模块表();
    微型编码设置 设置;
    设置.级别 = 按字母取级别(表.容错级别, 级别);
    设置.允许仅检错 = 允许仅检错;
    设置.优化 = 优化;
    设置.汉字 = 汉字;
    二维码类 记录;
    微型编码类 编码器(表);
    编码器.置文本编码(文本编码::UTF8);
    编码器.编码(文本, 设置, 记录);
    return {记录.取矩阵(), 记录.取版本号(), 记录.取掩图(), 记录.取容错级别()};
}

}  // namespace lumetta::qr
