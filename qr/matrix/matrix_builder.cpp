#include "qr/matrix/matrix_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

#include "qr/core/error.h"
#include "qr/matrix/placement.h"
#include "qr/matrix/version_template.h"

namespace lumetta::qr {

矩阵应用类::矩阵应用类() { 初始化图形表(); }

矩阵应用类::矩阵应用类(const 图形表文本& 文本) : 文本_(std::make_shared<const 图形表文本>(文本)) { 初始化图形表(); }

void 矩阵应用类::初始化图形表() {
    if (!文本_) {
        表_ = 内置图形表();
        return;
    }
    表_ = 解析图形表(*文本_);
}

void 矩阵应用类::构建矩阵(const 位向量类& 数据位, const 容错级别类& 级别, int 版本号, int 掩图,
                          字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    const bool 标准尺寸 = 版本号 >= 1 && 版本号 <= 40 && 宽 == 17 + 4 * 版本号 && 矩阵.取高度() == 宽 &&
                          矩阵.数组().列数 == 宽 && 矩阵.数组().行数 == 宽;
    if (!表_->内置 || !标准尺寸) {
        清空矩阵(矩阵);
        插入基本图形(版本号, 矩阵);
        插入类型信息(级别, 掩图, 矩阵);
        插入版本信息(版本号, 矩阵);
        插入数据信息位(数据位, 掩图, 矩阵);
        return;
    }

    // The same steps over the version's shared layout: copy the function patterns, then
    // write the two type information copies, the version information and the data.
    const 版本模板& 模板 = 取版本模板(版本号);
    std::uint8_t* 格 = 矩阵.数据();
    std::memcpy(格, 模板.基础层.data(), 模板.基础层.size());

    const int 类型信息 = 类型信息字(级别, 掩图);
    for (int i = 0; i < 15; ++i) {
        const auto 位 = static_cast<std::uint8_t>((类型信息 >> i) & 1);
        格[模板.类型信息甲[i]] = 位;
        格[模板.类型信息乙[i]] = 位;
    }
    for (const auto& [下标, 位] : 模板.版本信息) 格[下标] = 位;

    const std::uint8_t* 字节 = 数据位.字节().data();
    const int 位数 = 数据位.取位数();
    const int 容量 = static_cast<int>(模板.数据顺序.size());
    const int 放置数 = std::min(位数, 容量);
    const std::uint16_t* 顺序 = 模板.数据顺序.data();
    const std::uint8_t* 掩码位 = 模板.掩码位.data();
    int k = 0;
    for (; k + 8 <= 放置数; k += 8) {  // a whole codeword at a time
        const unsigned 码字 = 字节[k >> 3];
        for (int j = 0; j < 8; ++j) {
            格[顺序[k + j]] = static_cast<std::uint8_t>(((码字 >> (7 - j)) ^ (掩码位[k + j] >> 掩图)) & 1);
        }
    }
    for (; k < 放置数; ++k) {
        const int 位 = (字节[k >> 3] >> (7 - (k & 7))) & 1;
        格[顺序[k]] = static_cast<std::uint8_t>(位 ^ ((掩码位[k] >> 掩图) & 1));
    }
    // Remainder modules carry 0 before masking.
    for (int k = 放置数; k < 容量; ++k) 格[顺序[k]] = static_cast<std::uint8_t>((掩码位[k] >> 掩图) & 1);
    if (放置数 != 位数) 报告数据未填满(类名_, 放置数, 位数);
}

void 矩阵应用类::构建打包符号(const 位向量类& 数据位, int 版本号, 打包符号& 符号) const {
    if (版本号 < 1 || 版本号 > 40) throw std::out_of_range("构建打包符号: 版本号越界 " + std::to_string(版本号));
    const 版本模板& 模板 = 取版本模板(版本号);
    const int 宽 = 模板.宽度;
    符号.宽 = 宽;
    符号.字数 = 模板.字数;
    符号.行.assign(模板.功能行.begin(), 模板.功能行.end());
    for (int m = 0; m < 8; ++m)
        符号.掩码行[static_cast<std::size_t>(m)] =
            模板.掩码行.data() + static_cast<std::size_t>(m) * 模板.功能行.size();
    符号.类型信息位置 = &模板.类型信息位置;

    const std::uint8_t* 字节 = 数据位.字节().data();
    const int 位数 = 数据位.取位数();
    const int 容量 = static_cast<int>(模板.打包顺序.size());
    const int 放置数 = std::min(位数, 容量);
    const std::uint32_t* 顺序 = 模板.打包顺序.data();
    std::uint64_t* 行 = 符号.行.data();
    // Remainder modules carry 0 and stay as the function rows left them.
    int k = 0;
    for (; k + 8 <= 放置数; k += 8) {  // a whole codeword at a time
        const std::uint64_t 码字 = 字节[k >> 3];
        for (int j = 0; j < 8; ++j) 行[顺序[k + j] >> 6] |= ((码字 >> (7 - j)) & 1) << (顺序[k + j] & 63);
    }
    for (; k < 放置数; ++k) {
        const std::uint64_t 位 = (字节[k >> 3] >> (7 - (k & 7))) & 1;
        行[顺序[k] >> 6] |= 位 << (顺序[k] & 63);
    }
    if (放置数 != 位数) 报告数据未填满(类名_, 放置数, 位数);
}

void 矩阵应用类::清空矩阵(字节矩阵类& 矩阵) const { 矩阵.填充(255); }

void 矩阵应用类::插入基本图形(int 版本号, 字节矩阵类& 矩阵) const {
    插入探测图与分割图(矩阵);
    左下角插入黑点(矩阵);
    插入方位调整标识组(版本号, 矩阵);
    插入定位基线(矩阵);
}

void 矩阵应用类::插入探测图与分割图(字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    const int 高 = 矩阵.取高度();
    const int p = 表_->位置探测图.列数;
    插入位置探测图(0, 0, 矩阵);
    插入位置探测图(宽 - p, 0, 矩阵);
    插入位置探测图(0, 宽 - p, 矩阵);
    const int s = 表_->水平分割图.列数;
    插入水平分割图(0, s - 1, 矩阵);
    插入水平分割图(宽 - s, s - 1, 矩阵);
    插入水平分割图(0, 宽 - s, 矩阵);
    const int t = 表_->垂直分割图.行数;
    插入垂直分割图(t, 0, 矩阵);
    插入垂直分割图(高 - t - 1, 0, 矩阵);
    插入垂直分割图(t, 高 - t, 矩阵);
}

void 矩阵应用类::插入位置探测图(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->位置探测图;
    if (图.行数 != 7 || 图.列数 != 7) 报告异常(类名_, "插入位置探测图", "方位检测标识异常，不是7*7矩阵。");
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            if (!是否空值(矩阵.取格值(x0 + x, y0 + y))) {
                报告异常(类名_, "插入位置探测图",
                         "方位检测标识异常，当前位置有空值。当前行索引：" + std::to_string(x0 + x + 1) + "；列索引：" +
                             std::to_string(y0 + y + 1));
            }
            矩阵.置格值(x0 + x, y0 + y, 图.取(y, x));
        }
    }
}

void 矩阵应用类::插入水平分割图(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->水平分割图;
    if (图.行数 != 1 || 图.列数 != 8) 报告异常(类名_, "插入水平分割图", "无效的水平分割图");
    for (int i = 1; i <= 8; ++i) {
        if (!是否空值(矩阵.取格值(x0 + i - 1, y0))) {
            报告异常(类名_, "插入水平分割图",
                     "矩阵当前操作位数据不为空。i：" + std::to_string(i) + "；x：" + std::to_string(x0) + "；y：" +
                         std::to_string(y0));
        }
        矩阵.置格值(x0 + i - 1, y0, 图.取(0, i - 1));
    }
}

void 矩阵应用类::插入垂直分割图(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->垂直分割图;
    if (图.行数 != 7 || 图.列数 != 1) 报告异常(类名_, "插入垂直分割图", "无效的垂直分割图");
    for (int i = 1; i <= 7; ++i) {
        if (!是否空值(矩阵.取格值(x0, y0 + i - 1))) {
            报告异常(类名_, "插入垂直分割图",
                     "矩阵当前操作位数据不为空。i：" + std::to_string(i) + "；x：" + std::to_string(x0) + "；y：" +
                         std::to_string(y0));
        }
        矩阵.置格值(x0, y0 + i - 1, 图.取(i - 1, 0));
    }
}

void 矩阵应用类::左下角插入黑点(字节矩阵类& 矩阵) const {
    const int 高 = 矩阵.取高度();
    if (矩阵.取格值(8, 高 - 8) == 0) 报告异常(类名_, "左下角插入黑点", "空值");
    矩阵.置格值(8, 高 - 8, 1);
}

void 矩阵应用类::插入方位调整标识组(int 版本号, 字节矩阵类& 矩阵) const {
    if (版本号 < 2) return;
    const std::span<const int> 中心 = 表_->方位调整坐标表.行(版本号 - 1);
    for (const int y : 中心) {
        for (const int x : 中心) {
            // Centres on a finder pattern are already written and are skipped.
            if (x != -1 && y != -1 && 是否空值(矩阵.取格值(x, y))) 插入方位调整标识(x - 2, y - 2, 矩阵);
        }
    }
}

void 矩阵应用类::插入方位调整标识(int x0, int y0, 字节矩阵类& 矩阵) const {
    const 图形网格& 图 = 表_->方位调整图;
    if (图.行数 != 5 || 图.列数 != 5) 报告异常(类名_, "插入方位调整标识", "定位探测图矩阵维度不正确");
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (!是否空值(矩阵.取格值(x0 + x, y0 + y))) 报告异常(类名_, "插入方位调整标识", "值为空");
            矩阵.置格值(x0 + x, y0 + y, 图.取(y, x));
        }
    }
}

void 矩阵应用类::插入定位基线(字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    for (int i = 8; i <= 宽 - 9; ++i) {
        const int 位 = (i + 1) % 2;  // dark at even positions
        // Modules an alignment pattern already wrote keep their value.
        const int 横 = 矩阵.取格值(i, 6);
        if (!是否有效值(横)) 报告异常(类名_, "插入定位基线", "无效值");
        if (是否空值(横)) 矩阵.置格值(i, 6, 位);
        const int 竖 = 矩阵.取格值(6, i);
        if (!是否有效值(竖)) 报告异常(类名_, "插入定位基线", "无效值");
        if (是否空值(竖)) 矩阵.置格值(6, i, 位);
    }
}

}  // namespace lumetta::qr
