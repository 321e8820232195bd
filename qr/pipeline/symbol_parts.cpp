#include "qr/pipeline/symbol_parts.h"

#include <algorithm>

#include "qr/matrix/pattern_tables.h"

namespace lumetta::qr {
namespace {

constexpr int 定位图边 = 7;

bool QR边长(int 边长) { return 边长 >= 21 && 边长 <= 177 && (边长 - 17) % 4 == 0; }

}  // namespace

bool 微型边长(int 边长) { return 边长 >= 11 && 边长 <= 17 && 边长 % 2 == 1; }

void 符号部位::标记(int x0, int y0, int 宽, int 高, 模块部位 部位) {
    for (int y = std::max(y0, 0); y < std::min(y0 + 高, 边长_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + 宽, 边长_); ++x)
            部位_[static_cast<std::size_t>(y) * static_cast<std::size_t>(边长_) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(部位);
}

符号部位::符号部位(int 边长, bool 微型) : 边长_(std::max(边长, 0)), 微型_(微型) {
    部位_.assign(static_cast<std::size_t>(边长_) * static_cast<std::size_t>(边长_),
                 static_cast<std::uint8_t>(模块部位::数据));
    const int n = 边长_;
    if (微型 ? !微型边长(n) : !QR边长(n)) return;
    定位图_.push_back({0, 0});
    if (!微型) {
        定位图_.push_back({n - 定位图边, 0});
        定位图_.push_back({0, n - 定位图边});
    }
    // Timing, then the format (and version) information over it where they meet.
    if (微型) {
        标记(0, 0, n, 1, 模块部位::功能);
        标记(0, 0, 1, n, 模块部位::功能);
        标记(1, 8, 8, 1, 模块部位::功能);  // the format information along row and column 8
        标记(8, 1, 1, 8, 模块部位::功能);
    } else {
        标记(0, 6, n, 1, 模块部位::功能);
        标记(6, 0, 1, n, 模块部位::功能);
        标记(0, 8, 9, 1, 模块部位::功能);
        标记(8, 0, 1, 9, 模块部位::功能);
        标记(n - 8, 8, 8, 1, 模块部位::功能);
        标记(8, n - 8, 1, 8, 模块部位::功能);  // with the dark module at (8, n - 8)
        const int 版本 = (n - 17) / 4;
        if (版本 >= 7) {
            标记(0, n - 11, 6, 3, 模块部位::功能);
            标记(n - 11, 0, 3, 6, 模块部位::功能);
        }
        // The alignment centres of the version: every pair of the list's values but the
        // three that fall on the finders.
        const 图形网格& 坐标表 = 内置图形表()->方位调整坐标表;
        std::vector<int> 中心;
        for (const int c : 坐标表.行(版本 - 1))
            if (c >= 0) 中心.push_back(c);
        for (const int cy : 中心)
            for (const int cx : 中心) {
                const bool 在定位图上 = (cx < 9 && cy < 9) || (cx > n - 10 && cy < 9) || (cx < 9 && cy > n - 10);
                if (!在定位图上) 对齐图_.push_back({cx, cy});
            }
        for (const 模块点& c : 对齐图_) 标记(c.x - 2, c.y - 2, 5, 5, 模块部位::对齐);
    }
    // The finders with their separators: the 7 x 7 ring (the light ring inside it is the
    // ring's hole), then the 3 x 3 centre.
    for (const 模块点& f : 定位图_) {
        标记(f.x - 1, f.y - 1, 定位图边 + 2, 定位图边 + 2, 模块部位::分隔);
        标记(f.x, f.y, 定位图边, 定位图边, 模块部位::定位框);
        标记(f.x + 2, f.y + 2, 3, 3, 模块部位::定位心);
    }
}

}  // namespace lumetta::qr
