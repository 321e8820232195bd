// The logo in a picture: where it lies (centred on the symbol), the modules cleared around
// it, the plate behind it, and the logo's own pixels scaled to its place.
#pragma once

#include <cstdint>
#include <vector>

namespace lumetta::qr {

struct 像素矩形;

// The plate behind a logo, in the background colour.
enum class 底板形状 { 无, 方形, 圆角 };

// A logo's pixels: 宽 x 高, four bytes a pixel (red, green, blue, alpha), rows top first.
struct 标志图 {
    int 宽 = 0, 高 = 0;
    std::vector<std::uint8_t> 像素;
};

// The same borrowed: the pixels of a logo a plan scales while it is made.
struct 标志源 {
    int 宽 = 0, 高 = 0;
    const std::uint8_t* 像素 = nullptr;  // 宽 x 高 x 4 bytes
    friend bool operator==(const 标志源&, const 标志源&) = default;
};

// How a logo is placed. 比例 is the logo's side as a share of the symbol's side (0: no
// logo); 挖空 clears every module whose square meets the logo's rectangle grown by 留边
// modules on every side; the plate covers that grown rectangle. 图 is the logo to draw
// (none: the caller draws its logo itself, only the clearing and the plate are painted),
// borrowed until the plan is made.
struct 标志选项 {
    double 比例 = 0;
    bool 挖空 = false;
    int 留边 = 1;
    底板形状 底板 = 底板形状::无;
    标志源 图{};
    friend bool operator==(const 标志选项&, const 标志选项&) = default;
};

// The smallest and largest share a logo's side may take of the symbol's.
inline constexpr double 最小标志比例 = 0.01;
inline constexpr double 最大标志比例 = 0.4;

// A range of modules: columns [列起, 列止), rows [行起, 行止); empty when either is.
struct 模块范围 {
    int 列起 = 0, 列止 = 0, 行起 = 0, 行止 = 0;
    bool 空() const { return 列起 >= 列止 || 行起 >= 行止; }
    bool 含(int x, int y) const { return x >= 列起 && x < 列止 && y >= 行起 && y < 行止; }
    int 个数() const { return 空() ? 0 : (列止 - 列起) * (行止 - 行起); }
    friend bool operator==(const 模块范围&, const 模块范围&) = default;
};

// The modules of a symbol whose squares (k pixels a side, the first at 左, 上) meet 区 (a
// touch along an edge is no meeting), within 符号宽 x 符号高.
模块范围 所碰模块(int 左, int 上, int k, int 符号宽, int 符号高, int 区左, int 区上, int 区宽, int 区高);

// The pixels [起, 止) of row y that a plate of 形状 over 区 (left, top, width, height)
// covers: the whole width of a square plate, a rounded plate's corners cut as circles of
// radius 底板圆角(区) (a pixel is covered when its centre is). 起 >= 止 when none.
struct 像素区间 {
    int 起 = 0, 止 = 0;
    friend bool operator==(const 像素区间&, const 像素区间&) = default;
};
像素区间 底板行段(底板形状 形状, int 区左, int 区上, int 区宽, int 区高, int y);
// A rounded plate's corner radius: a sixth of its shorter side.
int 底板圆角(int 区宽, int 区高);

// 源 scaled to 宽 x 高 (both >= 1) by area averaging (each target pixel the mean of the
// source area it covers, weighted by coverage and alpha), with alpha premultiplied: the
// colour bytes are the colour times alpha / 255.
标志图 缩放标志(const 标志源& 源, int 宽, int 高);

// Draws row 行 of 预乘 (premultiplied, as 缩放标志 gives) over the three-byte pixels of
// 目标 (blue first with 蓝在前), its first pixel at column 左, cut to 宽度 columns.
void 叠加标志行(const 标志图& 预乘, int 行, std::uint8_t* 目标, int 左, int 宽度, bool 蓝在前);

}  // namespace lumetta::qr
