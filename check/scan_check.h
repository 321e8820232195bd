// Scannability check: reads a finished QR code picture back with zxing-cpp and, from the
// settings it was made with, explains why a phone may fail to read it and what to change.
// No Qt; the window and the command line both call 检查扫描性.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumetta::check {

struct 颜色 {
    std::uint8_t 红 = 0, 绿 = 0, 蓝 = 0;
    friend bool operator==(const 颜色&, const 颜色&) = default;
};

// A colour word: red in bits 0-7, green in bits 8-15, blue in bits 16-23; higher bits ignored.
颜色 颜色字转颜色(int 颜色字);

// A rectangle in picture pixels: columns 左 .. 左 + 宽 - 1, rows 上 .. 上 + 高 - 1.
struct 矩形 {
    int 左 = 0, 上 = 0, 宽 = 0, 高 = 0;
};

enum class 容错级别 { L, M, Q, H };

// The picture, borrowed: rows top first, 行跨度 bytes apart, 3 bytes per pixel (R, G, B).
struct RGB图片 {
    int 宽 = 0;
    int 高 = 0;
    std::size_t 行跨度 = 0;
    std::span<const std::uint8_t> 字节;
};

// What the picture was made with.
struct 生成设置 {
    int 版本 = 1;  // 1..40: the symbol is 17 + 4 x 版本 modules a side
    容错级别 级别 = 容错级别::L;
    int 模块像素 = 1;  // side of one module in pixels
    // The symbol's own modules, WITHOUT the two-module quiet border around them.
    矩形 符号;
    // The dark colour; with a gradient, its two ends (every entry is checked).
    std::vector<颜色> 深色;
    颜色 背景{255, 255, 255};
    std::optional<矩形> 标志;  // logo drawn over the picture
    std::optional<矩形> 文字;  // caption drawn over the picture
    bool 带ECI = false;        // the UTF-8 ECI designator was put before the byte segment
};

enum class 结论 { 良好, 脆弱, 无法识别 };

enum class 原因码 {
    模块过小,        // modules under 2 pixels
    对比度不足,      // dark colour and background under 3 : 1
    颜色反转,        // dark colour lighter than the background
    标志过大,        // the logo hides more modules than the level safely restores
    文字遮挡,        // the caption lies over the symbol or its quiet border
    读出文本不同,    // the reader returned other bytes or another text
    未能识别,        // no reader result, no setting explains it
    缩小后无法识别,  // reads at full size but not at about 2 pixels per module
};

struct 原因 {
    原因码 码;
    std::string 中文;  // one line for the window: the problem and its remedy
    std::string 英文;  // the same for the command line
};

struct 检查结果 {
    结论 判定 = 结论::无法识别;
    std::vector<原因> 原因列表;  // most important first
    std::string 摘要中文;        // the verdict and the first reason in one line
    std::string 摘要英文;
    bool 原尺寸可读 = false;              // read back to exactly the text at full size
    bool 缩小后可读 = false;              // ... and again at about 2 pixels per module
    bool 反色后才可读 = false;            // only a reader that also tries inverted pictures read it
    std::optional<std::string> 读出字节;  // what the full-size read returned, if anything
};

// WCAG 2 contrast ratio between two colours, 1 .. 21.
double 对比度(颜色 甲, 颜色 乙);

// Decodes 图片 (QR code only) at full size and scaled down to about 2 pixels per module,
// compares with 文本 (the UTF-8 bytes the symbol should carry) and weighs the settings.
// Throws std::invalid_argument when the picture's sizes do not match its bytes.
检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 设置);

}  // namespace lumetta::check
