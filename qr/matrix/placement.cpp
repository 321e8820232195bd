#include "qr/matrix/placement.h"

#include <span>
#include <stdexcept>
#include <string>

#include "qr/core/error.h"
#include "qr/matrix/mask_condition.h"
#include "qr/matrix/matrix_builder.h"

namespace lumetta::qr {

std::array<模块坐标, 2> 类型信息位置(const 图形网格& 类型信息坐标表, int i, int 宽, int 高) {
    const std::span<const int> 第一份 = 类型信息坐标表.行(i);
    if (第一份.size() < 2) throw std::out_of_range("类型信息坐标表: 没有第" + std::to_string(i + 1) + "行的坐标");
    const 模块坐标 第二份 = i < 8 ? 模块坐标{宽 - 1 - i, 8} : 模块坐标{8, 高 - 15 + i};
    return {模块坐标{第一份[0], 第一份[1]}, 第二份};
}

std::array<模块坐标, 2> 版本信息位置(int n, int 高) {
    const int i = n / 3;
    const int j = n % 3;
    return {模块坐标{i, 高 - 11 + j}, 模块坐标{高 - 11 + j, i}};
}

[[noreturn]] void 报告数据未填满(const std::string& 类名, int 放置数, int 位数) {
    报告异常(类名, "插入数据信息位",
             "数据位未被全部填充，n：" + std::to_string(放置数) + "；位向量大小：" + std::to_string(位数));
}

void 矩阵应用类::插入数据信息位(const 位向量类& 数据位, int 掩图, 字节矩阵类& 矩阵) const {
    const 掩码周期表类型& 周期 = 掩码周期表();
    bool 掩图已验证 = false;  // the helper checks the mask at the first data module
    const int 位数 = 数据位.取位数();
    int 索引 = 0;
    之字形遍历(
        矩阵.取宽度(), 矩阵.取高度(), [&](int c, int y) { return 是否空值(矩阵.取格值(c, y)); },
        [&](int c, int y) {
            int 位 = 0;
            if (索引 < 位数) 位 = 数据位.取位值(索引++);
            if (掩图 != -1) {
                bool 反转;
                if (掩图已验证) {
                    反转 = (周期[y % 12][c % 6] >> 掩图) & 1;
                } else {
                    反转 = 数据掩码位(掩图, c, y);
                    掩图已验证 = true;
                }
                位 ^= 反转 ? 1 : 0;
            }
            矩阵.置格值(c, y, 位);
        });
    if (索引 != 位数) 报告数据未填满(类名_, 索引, 位数);
}

}  // namespace lumetta::qr
