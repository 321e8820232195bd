// The runs a styled picture's shapes cover along each pixel row, worked out once per kind
// of shape rather than once per shape and row. Shapes of one kind (every dot, every ring)
// differ only by whole pixels, and 含点 is exact, so a kind's runs at a row offset are
// every such shape's, moved; the rows between a shape's rounded ends are one straight run.
#pragma once

#include <cstddef>
#include <vector>

#include "qr/pipeline/module_shapes.h"

namespace lumetta::qr {

class 形状段表 {
public:
    // 形状: the plan's shapes (样式形状表), 行形状: those of each module row (按模块行).
    形状段表(const std::vector<深色形状>& 形状, std::vector<std::vector<int>> 行形状);

    // Appends the runs of pixel row y (which shows module row 模块行) that the shapes
    // hold, cut to [0, 宽度): what 形状行段 gives for each of the row's shapes in turn.
    void 行段(int y, int 模块行, int 宽度, std::vector<深色段>& 段);

private:
    // A kind of shape: its outline with its left and top edges moved into [0, 1), the
    // rows near its ends (whose runs are kept once worked out) and the straight runs
    // between them.
    struct 种类 {
        深色形状 形;
        int 顶行数 = 0;  // rows 0 .. 顶行数 - 1 from the top are near the top end
        int 底起 = 0;    // rows 底起 .. 高 - 1 near the bottom end
        int 高 = 0;
        int 直起 = 0, 直止 = 0;      // the straight run of the outline
        int 孔直起 = 0, 孔直止 = 0;  // and of the hole, on rows that cross it
        std::vector<int> 已算;       // per kept row: 0 not yet, else 1 + the number of runs
        std::vector<深色段> 段;      // per kept row: two runs
    };
    struct 放置 {
        int 种 = 0;
        int 左 = 0, 上 = 0;  // the whole pixels the kind is moved by
    };

    const 深色段* 种类行(种类& 种, int 行, int& 个数);

    std::vector<种类> 种类_;
    std::vector<放置> 放置_;
    std::vector<std::vector<int>> 行形状_;
};

}  // namespace lumetta::qr
