#include "qr/matrix/format_information.h"

#include <cstddef>
#include <cstdint>

#include "qr/core/error.h"
#include "qr/matrix/matrix_builder.h"
#include "qr/matrix/placement.h"
#include "qr/model/record.h"

namespace lumetta::qr {

int 矩阵应用类::取最高位(int 值) const {
    int 位数 = 0;
    while (值 != 0) {
        值 = 无符号右移(值, 1);
        ++位数;
    }
    return 位数;
}

int 矩阵应用类::计算BCH码(int 值, int 生成多项式) const {
    // Unsigned 32-bit arithmetic: bits shifted beyond bit 31 are lost.
    return static_cast<int>(BCH余数(static_cast<std::uint32_t>(值), static_cast<std::uint32_t>(生成多项式)));
}

void 矩阵应用类::标记类型信息位(const 容错级别类& 级别, int 掩图, 位向量类& 位) const {
    if (!二维码类{}.掩图是否有效(掩图)) 报告异常(类名_, "标记类型信息位", "掩图无效");
    const int t = (级别.取格式位() << 3) | 掩图;  // level bits, then the three mask bits
    位.追加多位(t, 5);
    位.追加多位(计算BCH码(t, 类型信息生成多项式), 10);
    位向量类 掩码向量;
    掩码向量.追加多位(类型信息掩码, 15);
    位向量子类 异或器;
    异或器.置目标(位);
    位 = 异或器.异或(掩码向量);
    if (位.取位数() != 15) 报告异常(类名_, "标记类型信息位", "位向量长度不对。");
}

int 矩阵应用类::类型信息字(const 容错级别类& 级别, int 掩图) const {
    const int 格式位 = 级别.取格式位();
    if (二维码类::掩图是否有效(掩图) && 格式位 >= 0 && 格式位 < 4)
        return 类型信息字表[static_cast<std::size_t>(格式位)][static_cast<std::size_t>(掩图)];
    位向量类 位;
    标记类型信息位(级别, 掩图, 位);
    int 字 = 0;
    for (int k = 0; k < 15; ++k) 字 = (字 << 1) | 位.取位值(k);  // most significant first
    return 字;
}

void 矩阵应用类::插入类型信息(const 容错级别类& 级别, int 掩图, 字节矩阵类& 矩阵) const {
    const int 宽 = 矩阵.取宽度();
    const int 高 = 矩阵.取高度();
    位向量类 位;
    标记类型信息位(级别, 掩图, 位);
    const int n = 位.取位数();
    for (int i = 0; i < n; ++i) {
        const int 位值 = 位.取位值(n - 1 - i);  // least significant first
        for (const 模块坐标& 处 : 类型信息位置(表_->类型信息坐标表, i, 宽, 高)) 矩阵.置格值(处.x, 处.y, 位值);
    }
}

void 矩阵应用类::标记版本信息位(int 版本号, 位向量类& 位) const {
    位.追加多位(版本号, 6);
    位.追加多位(计算BCH码(版本号, 版本信息生成多项式), 12);
    if (位.取位数() != 18) 报告异常(类名_, "标记版本信息位", "版本信息不为18位");
}

void 矩阵应用类::插入版本信息(int 版本号, 字节矩阵类& 矩阵) const {
    if (版本号 < 7) return;
    const int 高 = 矩阵.取高度();
    位向量类 位;
    标记版本信息位(版本号, 位);
    for (int n = 0; n < 18; ++n) {
        const int 位值 = 位.取位值(17 - n);  // least significant first
        for (const 模块坐标& 处 : 版本信息位置(n, 高)) 矩阵.置格值(处.x, 处.y, 位值);
    }
}

}  // namespace lumetta::qr
