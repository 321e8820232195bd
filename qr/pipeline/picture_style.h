// A picture's style: how its modules and finder patterns are shaped. The default value is
// the plain look (square modules, square finders), which every painter draws as before.
#pragma once

#include "qr/pipeline/fills.h"
#include "qr/pipeline/frame.h"
#include "qr/pipeline/knockout.h"

namespace lumetta::qr {

// A dark module's shape. 连接 joins neighbouring dark modules and rounds the corners
// where both sides are light; 横条 and 竖条 join the runs along a row or a column into
// pills.
enum class 模块形状 { 方形, 圆点, 圆角, 连接, 横条, 竖条 };
// The finder pattern's 7 x 7 ring and its 3 x 3 centre, each drawn as one whole shape.
enum class 定位框形状 { 方形, 圆角, 圆形 };
enum class 定位心形状 { 方形, 圆角, 圆点 };

// The side of a shaped module in percent of the module, and its bounds.
inline constexpr int 最小模块比例 = 50;
inline constexpr int 最大模块比例 = 100;

struct 绘制样式 {
    模块形状 模块 = 模块形状::方形;
    // The module's side (a dot's diameter, a bar's thickness) in percent of the module,
    // 最小模块比例..最大模块比例; 连接 joins whole modules and ignores it.
    int 模块比例 = 100;
    定位框形状 定位框 = 定位框形状::方形;
    定位心形状 定位心 = 定位心形状::方形;
    // Alignment patterns drawn as a small finder (ring and centre in the finder's shapes),
    // or module by module in the module shape.
    bool 对齐随定位 = true;
    // A linear or radial fill of the dark modules, in place of the dark colour and the
    // vertical gradient.
    填充 深色填充{};
    // The background is to be transparent (a picture with alpha, a vector picture without
    // a background); the plan then paints it in a colour no dark pixel has.
    bool 透明 = false;
    // The colours (colour words) of the finder patterns' rings and centres (and of the
    // alignment patterns' when they follow the finder), -1: as the other dark modules.
    int 定位框色 = -1;
    int 定位心色 = -1;
    // A frame around the code picture, with a caption band.
    画框样式 画框{};
    // A logo in the middle, the modules cleared around it and its plate.
    标志选项 标志{};

    // The plain look: every module a whole square, as the painters draw without a style.
    bool 方块() const {
        return (模块 == 模块形状::方形 && 模块比例 == 100) && 定位框 == 定位框形状::方形 && 定位心 == 定位心形状::方形;
    }
    friend bool operator==(const 绘制样式&, const 绘制样式&) = default;
};

}  // namespace lumetta::qr
