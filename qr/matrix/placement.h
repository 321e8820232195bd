// Where the information modules go: the data placement order, the two copies of the type
// information, the two blocks of version information. The step-by-step builder and the
// per-version templates both take the positions from here.
#pragma once

#include <array>
#include <string>

#include "qr/matrix/pattern_tables.h"

namespace lumetta::qr {

// A module's (x, y) = (column, row).
struct 模块坐标 {
    int x, y;
};

// Visits the modules of a w x h matrix in data placement order: two-column strips from
// the right, upwards then downwards, skipping the timing column 6. 是否空(c, y) is asked
// when a module is reached; 访问(c, y) runs for the empty ones.
template <class 是否空函数, class 访问函数>
void 之字形遍历(int 宽, int 高, 是否空函数&& 是否空, 访问函数&& 访问) {
    int 方向 = -1;  // -1 upwards, +1 downwards
    int x = 宽 - 1;
    int y = 高 - 1;
    while (x > 0) {
        if (x == 6) x = 5;
        while (y >= 0 && y < 高) {
            for (int c = x; c >= x - 1; --c) {
                if (是否空(c, y)) 访问(c, y);
            }
            y += 方向;
        }
        方向 = -方向;
        y += 方向;
        x -= 2;
    }
}

// The two places of type information bit i (0 = least significant) in a w x h matrix:
// the first copy from the builder's table (row i + 1), the second below the top-right
// finder for bits 0..7 and beside the bottom-left finder for bits 8..14.
std::array<模块坐标, 2> 类型信息位置(const 图形网格& 类型信息坐标表, int i, int 宽, int 高);

// The two places of version information bit n (0 = least significant) in a matrix of
// height h: the lower-left block, six columns by three rows, and its transpose at the
// upper right.
std::array<模块坐标, 2> 版本信息位置(int n, int 高);

// The data placement's fault when the bits do not all fit: class 类名, method
// "插入数据信息位", with the modules placed and the bits given.
[[noreturn]] void 报告数据未填满(const std::string& 类名, int 放置数, int 位数);

}  // namespace lumetta::qr
