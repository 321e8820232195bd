// The picture plan: everything a painter, the vector path or the check needs to know of a
// finished picture, worked out once from the symbol's size and the drawing options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qr/core/colour.h"
#include "qr/pipeline/knockout.h"
#include "qr/pipeline/picture_style.h"
#include "qr/pipeline/symbol_parts.h"

namespace lumetta::qr {

// The quiet border, in modules on every side, that the painting leaves unless told otherwise.
inline constexpr int 默认边距 = 2;

// The smallest picture side, in pixels, that holds a symbol of 模块数 modules a side with
// 边距 quiet modules on every side at one pixel a module: 模块数 + 2 x 边距. A smaller
// picture would show only a crop of the symbol.
int 最小图片边长(int 模块数, int 边距 = 默认边距);

// How a picture is drawn: its size in pixels (both >= 1), the quiet border in modules on
// every side, the dark colour's components (any int; 0..255 are painted as given) with or
// without the vertical gradient, the background as a colour word, and the style with
// its frame (which makes the picture larger than 宽度 x 高度).
struct 绘制选项 {
    int 宽度 = 100;
    int 高度 = 100;
    int 边距 = 默认边距;
    bool 渐变 = false;
    int 红 = 255, 绿 = 255, 蓝 = 255;
    int 背景色 = 0xFFFFFF;
    绘制样式 样式{};  // {}: aggregate initialisers may leave it out; the logo is 样式.标志
};

// Modules [起列, 止列) of a module row whose dark pixels take 颜色 (a colour word) rather
// than the row's dark colour: a finder's ring or centre in a colour of its own.
struct 部位色段 {
    int 起列 = 0, 止列 = 0;
    int 颜色 = 0;
    std::uint8_t 索引 = 0;  // the colour's palette index, when the plan has a palette
    friend bool operator==(const 部位色段&, const 部位色段&) = default;
};

// A colour where the dark colour changes down a picture: 位置 0 is the top edge, 1 the
// bottom edge, 颜色 a colour word. Without a gradient (or in black) one stop.
struct 渐变节点 {
    double 位置 = 0;
    int 颜色 = 0;
};

// The dark colour (a colour word) of pixel row 行 (1 at the top) of a picture 高度 rows
// high: black stays black, a gradient darkens row by row to red - 行/4, green - 行/2,
// blue - 行 (each component clamped to 0..255), otherwise the colour itself.
int 深色行颜色(bool 渐变, int 红, int 绿, int 蓝, int 行, int 高度);

// The stops a vector picture needs to draw 深色行颜色's rows: pixel row r (1 at the top,
// centred at r - 0.5) darkens linearly until each component reaches 0, so the first and
// last rows and the rows where a component reaches 0 are enough. Components in 0..255.
std::vector<渐变节点> 渐变节点表(bool 渐变, int 红, int 绿, int 蓝, int 高度);

// A symbol of 符号宽 x 符号高 modules drawn by 选项. The symbol, its quiet border of
// 边距 modules on every side and the code picture are laid out as the scaling rule says:
// the grid is at least the code picture and the bordered symbol; the module side k is the
// largest whole number of pixels the smaller of the two ratios allows (at least 1); the
// symbol is centred in the grid. The code picture is the grid's top-left 宽度 x 高度 part,
// so a picture smaller than the bordered symbol shows only its top-left crop. Without a
// frame the code picture is the picture; with one it lies inside the frame (画框几何), and
// every place below is in the whole picture's pixels.
class 图片计划 {
public:
    图片计划(int 符号宽, int 符号高, const 绘制选项& 选项);

    const 绘制选项& 选项() const { return 选项_; }
    // The whole picture, frame included.
    int 宽度() const { return 画框_.宽; }
    int 高度() const { return 画框_.高; }
    const 画框几何& 画框() const { return 画框_; }
    // The caption's coverage of 画框().文字框 (empty: none).
    const std::vector<std::uint8_t>& 文字遮罩() const { return 选项_.样式.画框.文字遮罩; }
    int 边距() const { return 选项_.边距; }
    int 背景色() const { return 选项_.背景色; }
    int 符号宽() const { return 符号宽_; }
    int 符号高() const { return 符号高_; }
    // The grid the picture is cut from: at least 宽度 x 高度 and the bordered symbol.
    int 网格宽() const { return 网格宽_; }
    int 网格高() const { return 网格高_; }
    int 模块像素() const { return 模块像素_; }
    // Where the symbol lands (without its border); it may reach past the code picture's
    // right and bottom edges.
    像素矩形 符号矩形() const { return {左_, 上_, 符号宽_ * 模块像素_, 符号高_ * 模块像素_}; }
    // The symbol with its quiet border.
    像素矩形 边框矩形() const {
        const int b = 选项_.边距 * 模块像素_;
        return {左_ - b, 上_ - b, 符号宽_ * 模块像素_ + 2 * b, 符号高_ * 模块像素_ + 2 * b};
    }

    // The logo's rectangle, centred on the symbol (its side the logo's share of the
    // symbol's, at least one pixel); empty without a logo.
    const 像素矩形& 标志矩形() const { return 标志矩形_; }
    // The logo's rectangle grown by its margin of whole modules: what the clearing meets
    // and the plate covers.
    const 像素矩形& 留边矩形() const { return 留边矩形_; }
    // The modules cleared around the logo (painted light whatever the symbol holds): every
    // module whose square meets 留边矩形; empty without knock-out.
    const 模块范围& 清除范围() const { return 清除范围_; }
    bool 清除(int x, int y) const { return 清除范围_.含(x, y); }
    底板形状 底板() const { return 选项_.样式.标志.底板; }
    // The pixels of row y the plate covers (none without a plate).
    像素区间 底板段(int y) const;
    // The logo's pixels scaled to 标志矩形, premultiplied; null when the plan draws no logo.
    const 标志图* 标志像素() const { return 标志像素_.get(); }

    // A module's look: the pixels module (x, y) covers, a square of 模块像素 at its place.
    // Every painter and the vector path draw a dark module as this shape.
    像素矩形 模块矩形(int x, int y) const { return {左_ + x * 模块像素_, 上_ + y * 模块像素_, 模块像素_, 模块像素_}; }

    // The module row pixel row y (0 at the top) shows, -1 where it shows the border or
    // beyond; the same for columns.
    int 模块行(int y) const { return y >= 上_ && y < 上_ + 符号高_ * 模块像素_ ? (y - 上_) / 模块像素_ : -1; }
    int 模块列(int x) const { return x >= 左_ && x < 左_ + 符号宽_ * 模块像素_ ? (x - 左_) / 模块像素_ : -1; }

    // The dark colour (a colour word) of pixel row y, 0 <= y < 高度 (the gradient rule over
    // the whole picture); with a fill that changes along a row, its first colour.
    int 行深色(int y) const { return 行深色_[static_cast<std::size_t>(y)]; }
    // Whether the dark colour changes along a pixel row (a linear or radial fill): then
    // 像素深色 gives it pixel by pixel, from the fill's colour table.
    bool 行内变色() const { return 行内变色_; }
    const 填充几何& 深色几何() const { return 几何_; }
    int 像素深色(int x, int y) const { return 填充像素色(几何_, x, y); }
    // With a fill and a palette: the palette index of each place of the fill's colour table.
    const std::vector<std::uint8_t>& 色表索引() const { return 色表索引_; }
    // The parts of module row 行 (0 <= 行 < 符号高) in colours of their own, left to right;
    // empty on most rows. 有部位色: some row has such a part.
    const std::vector<部位色段>& 部位色(int 行) const { return 部位色_[static_cast<std::size_t>(行)]; }
    bool 有部位色() const { return 有部位色_; }
    // The colour (colour word, low three bytes) of a styled shape of part 部位 (a finder's
    // ring or centre, the alignment patterns drawn as small finders), -1 where it takes the
    // row's dark colour or the fill; and its palette index, when the plan has a palette.
    int 部位颜色(模块部位 部位) const {
        return 部位 == 模块部位::定位框 ? 定位框色_ : 部位 == 模块部位::定位心 ? 定位心色_ : -1;
    }
    unsigned 部位颜色索引(模块部位 部位) const { return 部位 == 模块部位::定位框 ? 定位框索引_ : 定位心索引_; }
    // Whether the background is transparent; 背景色 is then the colour it is painted in,
    // which no dark pixel has.
    bool 透明() const { return 选项_.样式.透明; }
    // The stops a vector picture draws the same colours with: down the picture, or with a
    // fill that changes along rows its colours evenly spaced along its geometry.
    std::vector<渐变节点> 取渐变节点() const;

    // The picture's colours as a palette when it has at most 256: colour words (low three
    // bytes), the background first, then the dark colours of the rows that show the
    // symbol in order of first use (with a fill, its table's colours along it), then the
    // parts' colours of their own (部位色) not among them. Empty beyond 256 colours, and
    // when a logo is drawn.
    const std::vector<int>& 调色板() const { return 调色板_; }
    // Bits a palette index takes: 1, 2, 4 or 8, the fewest that hold the palette.
    int 位深() const { return 位深_; }
    // The palette index of pixel row y's dark colour (0 on rows without modules or frame;
    // with a fill, its first colour's, which the frame takes); only with a palette. A picture with a caption has none
    // (its letters are blended).
    unsigned 行深色索引(int y) const { return 行索引_[static_cast<std::size_t>(y)]; }

private:
    void 收调色板();

    void 安放标志();
    绘制选项 选项_;
    画框几何 画框_;
    int 符号宽_ = 0, 符号高_ = 0;
    int 网格宽_ = 0, 网格高_ = 0;
    int 模块像素_ = 0;
    int 左_ = 0, 上_ = 0;
    std::vector<int> 行深色_;
    std::vector<int> 调色板_;
    int 位深_ = 1;
    std::vector<std::uint8_t> 行索引_;
    std::vector<std::uint8_t> 色表索引_;
    bool 行内变色_ = false;
    填充几何 几何_;
    std::vector<std::vector<部位色段>> 部位色_;
    bool 有部位色_ = false;
    int 定位框色_ = -1, 定位心色_ = -1;
    unsigned 定位框索引_ = 0, 定位心索引_ = 0;
    像素矩形 标志矩形_, 留边矩形_;
    模块范围 清除范围_;
    std::shared_ptr<const 标志图> 标志像素_;
};

// What a reader of a painted picture needs to know of the symbol in it, from the plan:
// the symbol's place and side in pixels, and the dark colours (colour words) of its first
// and last pixel rows (rows past the picture's bottom count as its last): a gradient's two
// ends, one colour when they are the same; a linear or radial fill's colours.
struct 绘制符号信息 {
    int 模块像素 = 0;
    int 左 = 0, 上 = 0;
    int 边长 = 0;  // 模块数 x 模块像素
    std::vector<int> 深色;
};
绘制符号信息 取绘制符号信息(const 图片计划& 计划);
// The same for a square symbol of 模块数 modules in a picture 宽度 x 高度 (both >= 1).
绘制符号信息 取绘制符号信息(int 模块数, int 宽度, int 高度, int 边距, bool 渐变, int 红, int 绿, int 蓝);

}  // namespace lumetta::qr
