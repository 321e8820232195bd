#include "qr/matrix/micro_matrix.h"

#include <algorithm>

#include "qr/core/error.h"
#include "qr/matrix/format_information.h"
#include "qr/matrix/mask_condition.h"
#include "qr/matrix/pattern_tables.h"
#include "qr/matrix/placement.h"

namespace lumetta::qr {
namespace {

constexpr int 空 = 255;

// The finder's 7 x 7 modules, from the builder's table.
void 插入探测图(字节矩阵类& 矩阵) {
    const 图形网格& 探测图 = 内置图形表()->位置探测图;
    for (int y = 0; y < 探测图.行数; ++y)
        for (int x = 0; x < 探测图.列数; ++x) 矩阵.置格值(x, y, 探测图.取(y, x));
}

// The format bit i (0 = least significant): bits 0..7 down column 8 from row 1, bits
// 8..14 leftwards along row 8 from column 7.
模块坐标 微型类型信息位置(int i) { return i < 8 ? 模块坐标{8, i + 1} : 模块坐标{15 - i, 8}; }

}  // namespace

int 微型类型信息字(int 符号编号, int 掩图) {
    if (掩图 < 0 || 掩图 >= 微型掩码数) 报告异常("矩阵应用类", "标记类型信息位", "掩图无效");
    const std::uint32_t t = static_cast<std::uint32_t>(符号编号) << 2 | static_cast<std::uint32_t>(掩图);
    return static_cast<int>((t << 10 | BCH余数(t, 类型信息生成多项式)) ^ 微型类型信息掩码);
}

void 构建微型矩阵(const 位向量类& 码字位, int 符号编号, int 掩图, 字节矩阵类& 矩阵) {
    const int 边 = 矩阵.取宽度();
    矩阵.填充(空);
    插入探测图(矩阵);
    for (int i = 0; i < 8; ++i) {  // the separator, right of and below the finder
        矩阵.置格值(7, i, 0);
        矩阵.置格值(i, 7, 0);
    }
    for (int i = 8; i < 边; ++i) {  // timing: dark at even positions
        矩阵.置格值(i, 0, (i + 1) % 2);
        矩阵.置格值(0, i, (i + 1) % 2);
    }
    const int 字 = 微型类型信息字(符号编号, 掩图);
    for (int i = 0; i < 15; ++i) {
        const 模块坐标 p = 微型类型信息位置(i);
        矩阵.置格值(p.x, p.y, (字 >> i) & 1);
    }

    // Two-column strips from the right edge, upwards then downwards; column 0 is timing
    // and finder, so no column is skipped.
    const int 掩码 = 微型掩码对应表[static_cast<std::size_t>(掩图)];
    const int 位数 = 码字位.取位数();
    int 索引 = 0;
    int 方向 = -1;
    int y = 边 - 1;
    for (int x = 边 - 1; x > 0; x -= 2) {
        for (; y >= 0 && y < 边; y += 方向) {
            for (int c = x; c >= x - 1; --c) {
                if (矩阵.取格值(c, y) != 空) continue;
                int 位 = 索引 < 位数 ? 码字位.取位值(索引++) : 0;
                if (掩码条件值(掩码, c, y) == 0) 位 ^= 1;
                矩阵.置格值(c, y, 位);
            }
        }
        方向 = -方向;
        y += 方向;
    }
    if (索引 != 位数) 报告数据未填满("矩阵应用类", 索引, 位数);
}

int 微型掩码评分(const 字节矩阵类& 矩阵) {
    const int 边 = 矩阵.取宽度();
    int 右 = 0;
    int 下 = 0;
    for (int i = 1; i < 边; ++i) {
        右 += 矩阵.取格值(边 - 1, i);
        下 += 矩阵.取格值(i, 边 - 1);
    }
    return 右 <= 下 ? 右 * 16 + 下 : 下 * 16 + 右;
}

}  // namespace lumetta::qr
