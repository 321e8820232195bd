// The one raster painter: a picture plan and its symbol, painted a pixel row at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "qr/core/byte_matrix.h"
#include "qr/pipeline/module_shapes.h"
#include "qr/pipeline/picture_plan.h"
#include "qr/pipeline/shape_runs.h"

namespace lumetta::qr {

// How a painted row holds its pixels: three bytes a pixel, blue first (as a bitmap file
// holds them) or red first; or palette indexes of the plan's palette at its 位深 bits a
// pixel, the first pixel in the high bits.
enum class 行格式 { BGR, RGB, 索引 };

// Sets pixels [起, 止) of a packed row of 位深 bits a pixel (1, 2, 4 or 8, the first pixel in
// the high bits) to palette index 索引, on a row that holds 0 there: whole bytes at a time
// between the ends.
void 置索引段(std::uint8_t* 行, int 位深, int 起, int 止, unsigned 索引);

// Sets pixels [起, 止) of such a row, which holds 0 there, to the indexes 源[起] .. 源[止 - 1].
void 置索引像素(std::uint8_t* 行, int 位深, int 起, int 止, const std::uint8_t* 源);

// Paints the rows of the picture 计划 describes for 符号 (its cells: 1 dark, anything else
// light). Dark modules and the frame take the plan's module look (模块矩形) and frame
// (画框行段) in their row's dark colour (or, with a fill that changes along rows, each pixel
// in its own), a caption's letters the background blended over the band by their
// coverage, everything else the background; a styled plan's shapes (样式形状表) are painted
// row by row, a pixel dark when its centre lies inside a shape; the modules the plan
// clears are light, its plate is background, and its logo is drawn over all. Borrows both,
// which must outlive the painter. 索引 needs a plan with a palette; a plan for a larger
// symbol than 符号 or 索引 without a palette throws std::invalid_argument. Allocation
// failures throw std::bad_alloc.
class 行画家 {
public:
    行画家(const 图片计划& 计划, const 字节矩阵类& 符号, 行格式 格式);
    // A copy paints the same rows on its own (another thread's painter without working
    // out the shapes again), borrowing the same plan and symbol.
    行画家(const 行画家&) = default;
    行画家& operator=(const 行画家&) = delete;

    // Bytes of one row's pixels: 3 x 宽度, or (宽度 x 位深 + 7) / 8 for indexes.
    std::size_t 行字节() const { return 行字节_; }

    // Pixel row y (0 at the top, 0 <= y < 高度, asked in any order). The bytes stay valid
    // until the next call; a row equal to the one held is not painted again. A BGR or RGB
    // row is followed by zeros up to the bitmap file's padded row width (位图行宽).
    const std::uint8_t* 画行(int y);

private:
    void 画三字节行(int 模块行, int 前景);
    void 画索引行(int 模块行, unsigned 索引);
    void 备变色前景行(int y);
    // With a fill and a palette: pixel row y's palette indexes over the symbol, in 前景索引_.
    void 备变色索引行(int y);
    // A styled row: the runs its shapes cover.
    const std::vector<深色段>& 样式段(int y, int 模块行);
    // The frame's runs and a caption's letters over a painted row.
    void 画画框(int y, int 前景, const 像素区段* 段, int 段数);

    // The plate and the logo over a painted row.
    void 画底板与标志(int y);

    const 图片计划& 计划_;
    // The symbol's cells, or (已清除_) those cells with the plan's cleared modules light.
    const 字节网格& 格网() const { return 已清除_ ? 清除后格_ : *原格_; }
    const 字节网格* 原格_;
    字节网格 清除后格_;
    bool 已清除_ = false;
    行格式 格式_;
    std::size_t 行字节_ = 0;
    std::vector<std::uint8_t> 行_;
    // Three-byte rows: rows of all background and all foreground pixels a painted row is
    // cut from, and the eight-module table of small modules.
    std::vector<std::uint8_t> 背景行_, 前景行_, 八模块表_;
    std::vector<std::uint8_t> 前景索引_;                            // a fill's palette indexes, one byte a pixel
    double 备好的行项_ = std::numeric_limits<double>::quiet_NaN();  // of the row 前景索引_ holds
    int 背景色_ = 0;
    int 前景行颜色_ = -1;    // the colour 前景行_ holds; colours are never negative
    int 八模块表色_ = -1;    // the colour 八模块表_ holds
    int 画好的模块行_ = -2;  // what 行_ holds: a symbol row, -1 the border, -2 nothing
    int 画好的前景_ = 0;     // and its dark colour (or palette index)
    int 画好的像素行_ = -1;  // with a fill that changes along rows: the pixel row 行_ holds
    // Square modules, a colour a row and nothing over them (no frame, caption, plate, logo).
    bool 只有模块_ = false;
    // A styled plan's shapes and the shapes of each module row.
    bool 有样式_ = false;
    std::optional<形状段表> 形状段_;
    // The colours of the finders' rings and centres when they have their own (as painted
    // and as palette indexes), -1 where they take the row's.
    int 框色_ = -1, 心色_ = -1;
    int 框索引_ = -1, 心索引_ = -1;
    std::vector<深色段> 段_;
    std::vector<深色段> 画好的段_;  // the runs of the styled row 行_ holds
    bool 画好的样式行_ = false;
    像素区段 画好的框段_[2];  // and the frame's runs on it
    int 画好的段数_ = 0;
    bool 画好的有字_ = false;  // and whether it crossed the caption's letters
};

}  // namespace lumetta::qr
