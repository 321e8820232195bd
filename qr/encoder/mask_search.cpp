#include "qr/encoder/mask_search.h"

#include <array>
#include <climits>
#include <cstdint>
#include <mutex>

#include "qr/encoder/mask.h"
#include "qr/matrix/matrix_builder.h"
#include "qr/matrix/packed_symbol.h"

namespace lumetta::qr {
namespace {

// Applies each mask to the packed symbol and scores it; the matrix receives the symbol
// under mask 留存掩图, or under the chosen mask when that is -1. Returns the chosen mask:
// the lowest penalty, ties going to the lower mask number. Not inlined: its plane (up to
// 4.5 KB) then takes stack only when a symbol is too wide for the lanes.
template <int W>
[[gnu::noinline]] int 按打包行选择掩图(const 打包符号& 符号, const std::array<int, 8>& 类型信息字, int 留存掩图,
                                       字节矩阵类& 矩阵) {
    位平面<W> 平面;
    int 最低 = INT_MAX;
    int 最佳 = -1;
    for (int m = 0; m < 8; ++m) {
        施加掩码(符号, 类型信息字[static_cast<std::size_t>(m)], m, 平面);
        const int 惩罚 = 打包惩罚总分(平面, 最低);  // a mask reaching 最低 cannot be chosen
        if (惩罚 < 最低) {
            最低 = 惩罚;
            最佳 = m;
        }
    }
    const int 留 = 留存掩图 < 0 ? 最佳 : 留存掩图;
    if (留 != 7) 施加掩码(符号, 类型信息字[static_cast<std::size_t>(留)], 留, 平面);
    展开到矩阵(平面, 矩阵);
    return 最佳;
}

// For symbols narrow enough to score several rows a word: the lane layout and, per mask,
// what turns the unmasked symbol into the masked one with its type information (both
// are 0 where the other is not). These depend only on the version and the level.
struct 车道掩码层 {
    车道平面 布局;
    // Mask m's words at m * 扩展数(): packed together, a small symbol's layers take a page
    // or less.
    std::array<std::uint64_t, 8 * 车道扩展长度> 层字{};

    // The plane's extended words.
    int 扩展数() const { return 布局.每道行数 + 车道前伸 + 车道后伸; }
    std::uint64_t* 层(std::size_t m) { return 层字.data() + m * static_cast<std::size_t>(扩展数()); }
    const std::uint64_t* 层(std::size_t m) const { return 层字.data() + m * static_cast<std::size_t>(扩展数()); }
};

void 建立车道掩码层(const 打包符号& 符号, const std::array<int, 8>& 类型信息字, 车道掩码层& 结果) {
    置车道布局(结果.布局, 符号.宽, 符号.宽);
    for (std::size_t m = 0; m < 8; ++m) {
        std::array<std::uint64_t, 车道最大字数> 字{};
        行装入车道(结果.布局, 符号.掩码行[m], 符号.字数, 字.data());
        类型信息入车道(符号, 类型信息字[m], 结果.布局, 字.data());
        车道扩展(结果.布局, 字.data(), 结果.层(m));
    }
}

// Built once per version and level, for the versions narrow enough (1 to 3).
constexpr int 车道版本数 = (车道最大宽 - 17) / 4;

const 车道掩码层& 取车道掩码层(const 打包符号& 符号, int 版本号, int 格式位, const std::array<int, 8>& 类型信息字) {
    static std::array<std::once_flag, 4 * 车道版本数> 已建立;
    static std::array<车道掩码层, 4 * 车道版本数> 表;
    const auto i = static_cast<std::size_t>((版本号 - 1) * 4 + 格式位);
    std::call_once(已建立[i], [&] { 建立车道掩码层(符号, 类型信息字, 表[i]); });
    return 表[i];
}

int 按车道选择掩图(const 打包符号& 符号, const 车道掩码层& 掩码层, const std::array<int, 8>& 类型信息字, int 留存掩图,
                   字节矩阵类& 矩阵) {
    车道平面 车道 = 掩码层.布局;
    std::array<std::uint64_t, 车道最大字数> 字;
    行装入车道(车道, 符号.行.data(), 符号.字数, 字.data());
    std::array<std::uint64_t, 车道扩展长度> 未掩码;
    车道扩展(车道, 字.data(), 未掩码.data());
    const int 扩展数 = 掩码层.扩展数();
    int 最低 = INT_MAX;
    int 最佳 = -1;
    for (std::size_t m = 0; m < 8; ++m) {
        const std::uint64_t* const 层 = 掩码层.层(m);
        for (int i = 0; i < 扩展数; ++i) 车道.字[i] = 未掩码[i] ^ 层[i];
        const int 惩罚 = 打包惩罚总分(车道, 最低);
        if (惩罚 < 最低) {
            最低 = 惩罚;
            最佳 = static_cast<int>(m);
        }
    }
    const int 留 = 留存掩图 < 0 ? 最佳 : 留存掩图;
    位平面<1> 平面;
    施加掩码(符号, 类型信息字[static_cast<std::size_t>(留)], 留, 平面);
    展开到矩阵(平面, 矩阵);
    return 最佳;
}

// 按车道选择掩图 for a level with other format bits, its mask layers built for this call.
// Not inlined, so that their 3.6 KB take stack only then.
[[gnu::noinline]] int 按临时车道选择掩图(const 打包符号& 符号, const std::array<int, 8>& 类型信息字, int 留存掩图,
                                         字节矩阵类& 矩阵) {
    车道掩码层 临时;
    建立车道掩码层(符号, 类型信息字, 临时);
    return 按车道选择掩图(符号, 临时, 类型信息字, 留存掩图, 矩阵);
}

}  // namespace

int 掩码搜索(const 位向量类& 位, const 容错级别类& 级别, int 版本号, int 留存掩图, 字节矩阵类& 矩阵) {
    static const 矩阵应用类 构建器;  // built-in tables; only its const operations are used
    std::array<int, 8> 类型信息字{};
    for (int m = 0; m < 8; ++m) 类型信息字[static_cast<std::size_t>(m)] = 构建器.类型信息字(级别, m);
    打包符号 符号;
    构建器.构建打包符号(位, 版本号, 符号);
    if (可用车道(符号.宽, 符号.宽)) {
        const int 格式位 = 级别.取格式位();
        if (格式位 >= 0 && 格式位 < 4 && 版本号 <= 车道版本数)
            return 按车道选择掩图(符号, 取车道掩码层(符号, 版本号, 格式位, 类型信息字), 类型信息字, 留存掩图, 矩阵);
        return 按临时车道选择掩图(符号, 类型信息字, 留存掩图, 矩阵);
    }
    switch (符号.字数) {
        case 1: return 按打包行选择掩图<1>(符号, 类型信息字, 留存掩图, 矩阵);
        case 2: return 按打包行选择掩图<2>(符号, 类型信息字, 留存掩图, 矩阵);
        default: return 按打包行选择掩图<3>(符号, 类型信息字, 留存掩图, 矩阵);
    }
}

}  // namespace lumetta::qr
