#include "qr/matrix/version_template.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <mutex>

#include "qr/bits/bit_vector.h"
#include "qr/core/byte_matrix.h"
#include "qr/matrix/mask_condition.h"
#include "qr/matrix/matrix_builder.h"
#include "qr/matrix/pattern_tables.h"
#include "qr/matrix/placement.h"

namespace lumetta::qr {
namespace {

版本模板 建立版本模板(int 版本号) {
    const 矩阵应用类 构建器;
    const 图形表集& 表 = *内置图形表();
    版本模板 模板;
    const int 宽 = 17 + 4 * 版本号;
    模板.宽度 = 宽;
    auto 下标 = [宽](int x, int y) { return static_cast<std::uint16_t>(y * 宽 + x); };

    字节矩阵类 矩阵;
    矩阵.置尺寸(宽, 宽);
    构建器.清空矩阵(矩阵);
    构建器.插入基本图形(版本号, 矩阵);
    模板.基础层 = 矩阵.数组().格;

    for (int i = 0; i < 15; ++i) {
        const auto [甲, 乙] = 类型信息位置(表.类型信息坐标表, i, 宽, 宽);
        模板.类型信息甲[i] = 下标(甲.x, 甲.y);
        模板.类型信息乙[i] = 下标(乙.x, 乙.y);
    }
    if (版本号 >= 7) {
        位向量类 位;
        构建器.标记版本信息位(版本号, 位);
        for (int n = 0; n < 18; ++n) {
            const auto 位值 = static_cast<std::uint8_t>(位.取位值(17 - n));
            for (const 模块坐标& 处 : 版本信息位置(n, 宽)) 模板.版本信息.emplace_back(下标(处.x, 处.y), 位值);
        }
    }

    // Data modules are those still empty once type and version information are in.
    std::vector<std::uint8_t> 占用 = 模板.基础层;
    for (int i = 0; i < 15; ++i) 占用[模板.类型信息甲[i]] = 占用[模板.类型信息乙[i]] = 0;
    for (const auto& [下标值, 位值] : 模板.版本信息) 占用[下标值] = 位值;
    const 掩码周期表类型& 周期 = 掩码周期表();
    const auto 空位数 = static_cast<std::size_t>(std::count(占用.begin(), 占用.end(), std::uint8_t{255}));
    模板.数据顺序.reserve(空位数);
    模板.掩码位.reserve(空位数);
    模板.打包顺序.reserve(空位数);
    之字形遍历(
        宽, 宽, [&](int c, int y) { return 占用[下标(c, y)] == 255; },
        [&](int c, int y) {
            模板.数据顺序.push_back(下标(c, y));
            模板.掩码位.push_back(周期[y % 12][c % 6]);
        });

    模板.字数 = (宽 + 63) / 64;
    const auto 打包下标 = [字数 = 模板.字数](int x, int y) {
        return static_cast<std::uint32_t>((字数 * y + (x >> 6)) << 6 | (x & 63));
    };
    const auto 置位 = [](std::uint64_t* 行, std::uint32_t 处) { 行[处 >> 6] |= std::uint64_t{1} << (处 & 63); };
    const auto 层字数 = static_cast<std::size_t>(模板.字数 * 宽);
    模板.功能行.assign(层字数, 0);
    模板.掩码行.assign(8 * 层字数, 0);
    for (int y = 0; y < 宽; ++y) {
        for (int x = 0; x < 宽; ++x) {
            if (占用[下标(x, y)] == 1) 置位(模板.功能行.data(), 打包下标(x, y));
        }
    }
    for (std::size_t k = 0; k < 模板.数据顺序.size(); ++k) {
        const int x = 模板.数据顺序[k] % 宽;
        const int y = 模板.数据顺序[k] / 宽;
        const std::uint32_t 处 = 打包下标(x, y);
        模板.打包顺序.push_back(处);
        for (unsigned 余 = 模板.掩码位[k]; 余 != 0; 余 &= 余 - 1)
            置位(模板.掩码行.data() + static_cast<std::size_t>(std::countr_zero(余)) * 层字数, 处);
    }
    for (int i = 0; i < 15; ++i) {
        for (int j = 0; j < 2; ++j) {
            const int 处 = j == 0 ? 模板.类型信息甲[i] : 模板.类型信息乙[i];
            模板.类型信息位置[static_cast<std::size_t>(2 * i + j)] = {static_cast<std::uint8_t>(处 % 宽),
                                                                      static_cast<std::uint8_t>(处 / 宽)};
        }
    }
    return 模板;
}

}  // namespace

const 版本模板& 取版本模板(int 版本号) {
    static std::array<std::once_flag, 40> 已建立;
    static std::array<std::unique_ptr<const 版本模板>, 40> 模板;
    const auto i = static_cast<std::size_t>(版本号 - 1);
    std::call_once(已建立[i], [&] { 模板[i] = std::make_unique<const 版本模板>(建立版本模板(版本号)); });
    return *模板[i];
}

}  // namespace lumetta::qr
