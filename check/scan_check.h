// Scannability check: reads a finished QR code picture back as phones read it (a list of
// independent readers, zxing-cpp and zbar, at full size and under what a camera meets:
// distance, slight blur, a tilted view, JPEG compression), decides the verdict
// from those reads, and from the settings the picture was made with names the cause.
// No Qt; the window and the command line both call 检查扫描性.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumetta/values.h"

namespace lumetta::check {

// The colour and the level are the types every part of Lumetta shares.
using 颜色 = lumetta::Colour;
using 容错级别 = lumetta::Level;

// A rectangle in picture pixels: columns 左 .. 左 + 宽 - 1, rows 上 .. 上 + 高 - 1.
struct 矩形 {
    int 左 = 0, 上 = 0, 宽 = 0, 高 = 0;
};

// The picture, borrowed: rows top first, 行跨度 bytes apart, 3 bytes per pixel (R, G, B).
struct RGB图片 {
    int 宽 = 0;
    int 高 = 0;
    std::size_t 行跨度 = 0;
    std::span<const std::uint8_t> 字节;
};

// The modules a knock-out cleared around a logo, and what that puts at risk.
struct 挖空信息 {
    int 清除模块 = 0;       // modules cleared
    int 模块总数 = 0;       // modules of the symbol
    int 风险码字 = 0;       // codewords with a module cleared, over all blocks
    int 可纠码字 = 0;       // codewords the level corrects, over all blocks (half the EC codewords)
    double 最差块比例 = 0;  // the block with the most at risk: codewords at risk over those it corrects
};

// The style a picture was drawn in, as far as it bears on reading it. The default is the
// plain look.
enum class 模块样式 { 方形, 圆点, 圆角, 连接, 横条, 竖条 };
enum class 定位框样式 { 方形, 圆角, 圆形 };
enum class 定位心样式 { 方形, 圆角, 圆点 };
struct 样式信息 {
    模块样式 模块 = 模块样式::方形;
    int 模块比例 = 100;  // a module's side, a dot's diameter or a bar's thickness, percent of the module
    定位框样式 定位框 = 定位框样式::方形;
    定位心样式 定位心 = 定位心样式::方形;
    // The finder patterns' rings' and centres' colours of their own (none: the dark colour).
    std::optional<颜色> 定位框色{};
    std::optional<颜色> 定位心色{};
    // A linear or radial fill of the dark modules through these colours (empty: none).
    std::vector<颜色> 填充色标{};
    friend bool operator==(const 样式信息&, const 样式信息&) = default;
};

// What the picture was made with.
struct 生成设置 {
    int 版本 = 1;  // 1..40: the symbol is 17 + 4 x 版本 modules a side (Micro QR: 1..4, 9 + 2 x 版本)
    // A Micro QR symbol: only the readers that read Micro QR (zxing-cpp) are asked, since
    // zbar and many phone cameras do not read it at all.
    bool 微型 = false;
    容错级别 级别 = 容错级别::L;
    int 模块像素 = 1;  // side of one module in pixels
    // The symbol's own modules, WITHOUT the quiet border around them.
    矩形 符号;
    int 静区模块 = 2;  // the quiet border painted around the symbol, in modules, on every side
    // The dark colour; with a gradient, its two ends (every entry is checked).
    std::vector<颜色> 深色;
    颜色 背景{255, 255, 255};
    std::optional<矩形> 标志;      // logo drawn over the picture
    std::optional<矩形> 文字;      // caption drawn over the picture
    bool 带ECI = false;            // the UTF-8 ECI designator was put before the byte segment
    std::optional<挖空信息> 挖空;  // a knock-out cleared modules around the logo
    // The version the optimiser (mixed segments) makes of the same text with the same
    // options, when it is smaller than 版本; the caller works it out, as the check knows no
    // encoder. Set, it is offered as a remedy and named where the symbol is dense.
    std::optional<int> 优化版本;
    样式信息 样式{};  // the module and finder shapes, the finder colours and the fill
};

enum class 结论 { 良好, 脆弱, 无法识别 };

enum class 原因码 {
    模块过小,        // modules under 2 pixels
    模块图形过小,    // dots, bars or shaped modules drawn well under the module's size
    定位图形不符,    // a finder ring and centre whose shapes break its proportions on the diagonals
    定位色对比不足,  // a finder colour of its own contrasts too little with the background
    对比度不足,      // dark colour and background under 3 : 1
    颜色反转,        // dark colour lighter than the background
    标志过大,        // the logo hides more modules than the level safely restores
    挖空过多,        // the knock-out clears more codewords than the level safely corrects
    文字遮挡,        // the caption lies over the symbol or its quiet border
    读出文本不同,    // a reader returned other bytes, or showed the right bytes as other text
    未能识别,        // no reader result, no setting explains it
    缩小后无法识别,  // reads at full size but is lost from a distance (2 to 3 pixels per module)
    条件下无法识别,  // reads at full size but is lost under other conditions (blur, angle, ...)
    仅一种读取器,    // some readers read it at full size and others do not
    微型码,          // a Micro QR symbol, which zbar and many phone cameras do not read
    符号过密,        // a dense symbol (a high version): the simpler readers lose it first
};

// What a phone meets, each tried on the picture after the full-size read, on a border of
// its own edge colour. A picture whose modules are already smaller than stated is taken
// as it is.
enum class 情形 {
    远处,      // resampled to 2.5 pixels per module (and, when lost there, to 2.8)
    轻微失焦,  // 3 pixels per module, Gaussian-like blur of sigma 1 pixel
    倾斜,      // 3 pixels per module, turned 7 degrees, leaning back a little, sensor noise
    压缩,      // 3 pixels per module through JPEG at quality 60
};

struct 情形读取 {
    情形 种类 = 情形::远处;
    double 每模块像素 = 0;                  // in the picture the readers were given
    bool 读出 = false;                      // at least one reader read it
    std::vector<std::string> 未读出读取器;  // the readers that did not, by name, as listed
};

// One reader's read of the full-size picture.
struct 读取器读出 {
    std::string 名称;                 // "zxing", "zbar"
    bool 可读 = false;                // read exactly the text (as its user is shown it)
    std::optional<std::string> 显示;  // what it showed, if it read anything
};

struct 原因 {
    原因码 码;
    std::string 中文;  // one line for the window: the problem and its remedy
    std::string 英文;  // the same for the command line
};

// A change to the settings, in the units of the controls the user changes: the size box
// (pixels), the LOGO大小 box (its own units), the level, and switches.
struct 改动 {
    std::optional<容错级别> 级别{};
    std::optional<int> 图片边长{};  // the size box
    std::optional<int> 标志边长{};  // the LOGO大小 box
    bool 去掉标志 = false;
    bool 挖空 = false;      // clear the modules under the logo
    bool 交换颜色 = false;  // the dark colour becomes the background and the other way round
    bool 去掉渐变 = false;
    bool 移开文字 = false;  // the caption below the code instead of over it
    bool 加ECI = false;     // turn on the UTF-8 ECI designator
    bool 优化 = false;      // turn on the optimiser: the same text in a smaller symbol
    // The style: a module scale (percent), square modules, square finder rings and
    // centres, finder colours and fill stops (empty: the fill kept) darkened to read.
    std::optional<int> 模块比例{};
    bool 方形模块 = false;
    bool 方形定位 = false;
    std::optional<颜色> 定位框色{};
    std::optional<颜色> 定位心色{};
    std::vector<颜色> 填充色标{};
    friend bool operator==(const 改动&, const 改动&) = default;
};

// A picture the caller built again with a change, composed exactly as it would compose it
// (logo side and place, caption, colours), with the settings that describe it.
struct 重绘图片 {
    int 宽 = 0, 高 = 0;
    std::vector<std::uint8_t> 字节;  // R, G, B per pixel, rows top first, packed
    生成设置 设置;
};

// Builds the picture again with a change; nullopt when the change cannot be made (the
// text does not fit that level, a size beyond the largest picture, ...). The check knows
// no encoder and no window: the window and the command line each supply their own.
using 重绘函数 = std::function<std::optional<重绘图片>(const 改动&)>;

// What the controls show now, so that proposals are in their units.
struct 当前控件 {
    int 图片边长 = 0;  // the size box
    int 标志边长 = 0;  // the LOGO大小 box; 0 when no logo is drawn
    int 最大图片边长 = 10000;
    bool 渐变 = false;
    bool 有文字 = false;  // a caption is drawn
    bool 可挖空 = false;  // knock-out can be turned on (a logo drawn without it)
};

// The same text in a smaller symbol: the picture's version and the optimiser's.
struct 较小符号 {
    int 现版本 = 0;
    int 新版本 = 0;
};

// A change that was tried and read green, and the reasons of the verdict it answers (those
// the changed picture's settings no longer show; what the reads showed is gone, since it
// reads well). Each program says it in its own words.
struct 补救 {
    改动 改;
    std::vector<原因码> 原因;
};

struct 检查结果 {
    结论 判定 = 结论::无法识别;
    std::vector<原因> 原因列表;  // most important first
    std::string 摘要中文;        // the verdict and the first reason in one line (a remedy is the caller's to add)
    std::string 摘要英文;
    bool 原尺寸可读 = false;              // at least one reader read exactly the text at full size
    bool 缩小后可读 = false;              // ... and from a distance too
    bool 反色后才可读 = false;            // read only once the picture was inverted (as some apps do)
    std::optional<std::string> 读出字节;  // what the full-size read returned, if anything
    std::vector<读取器读出> 各读取器;     // each reader at full size, as listed
    bool 乱码 = false;                    // a reader read the right bytes but showed them as other text
    bool 微型 = false;                    // a Micro QR symbol: read by zxing only, and the summary says why
    std::vector<情形读取> 情形列表;       // each condition tried, in order (empty when unreadable)
    // The smaller symbol the optimiser makes of the text (生成设置::优化版本), for the
    // callers' words of the remedy 改动::优化.
    std::optional<较小符号> 较小;
    // A dense symbol's note (符号过密): on a green verdict the summary ends with it; on
    // another it is the last of 原因列表 too.
    std::optional<原因> 密度提示;
    // With a 重绘函数, for amber and red only: the change chosen (see below), and the changes
    // tried before it that did not read well (all that were tried, when none did).
    std::optional<补救> 建议;
    std::vector<改动> 已试;
};

// WCAG 2 contrast ratio between two colours, 1 .. 21.
double 对比度(颜色 甲, 颜色 乙);

// Reads 图片 (QR code only) with every reader at full size and under each 情形, compares
// with 文本 (the UTF-8 bytes the symbol should carry) and names causes from the settings.
//   无法识别 (red): no reader reads the text at full size;
//   脆弱 (amber): read at full size, but lost under some condition, or missed by some
//                 reader in two of the pictures, or only once inverted, or shown as
//                 other text by a reader;
//   良好 (green): read by some reader in every picture (full size and each condition),
//                 and by every reader in all of them but one. Where the reader that goes
//                 first reads a condition's picture, the others are not asked and are taken
//                 to read it as well when they read the full-size picture.
// Settings explain a verdict; they never make it worse than the reads do (an inverted or
// garbled code, which many phone apps fail, is amber at most).
// Large pictures are averaged down to about 3 pixels per module before reading (and to
// about 4 for a reader that fails at 3). Safe to call from several threads at once; on a
// big picture (a view of 150,000 pixels or more at 3 pixels a module: about version 28 and
// up) the check reads on a second thread of its own, and a picture of 4 million pixels or
// more is averaged down on two; it waits for that thread before returning.
// Throws std::invalid_argument when the picture's sizes do not match its bytes or the
// settings do not fit the picture.
检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 设置);

// The same, and when the verdict is amber or red, changes tried one by one through 重绘
// (least disruptive first, at most a dozen, and no more pixels than about three 3000 px
// pictures in all, so larger pictures get none). Each change's picture is read as above but
// with every reader asked on every picture, and with room to spare: from a little further
// away and a little more out of focus (0.92 and 0.96 of the module sizes), every condition
// once more from the picture moved half a module, and tilted eight ways, of which one may
// be lost. The first change that every reader reads in every one of these pictures becomes
// 建议, so that a remedy offered works at once; one that reads only just is not offered.
检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 设置, const 当前控件& 控件,
                    const 重绘函数& 重绘);

}  // namespace lumetta::check
