// Everything about one version's symbol that does not depend on the data, the level or
// the mask, laid out once per version and shared by every build of it: the function
// patterns, where the type and version information go, the data modules in placement
// order with the masks that invert them, and the same layout packed into words.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "qr/matrix/packed_symbol.h"

namespace lumetta::qr {

struct 版本模板 {
    int 宽度 = 0;
    std::vector<std::uint8_t> 基础层;  // the cleared matrix with the function patterns
    // Flat indexes of the two copies of type information bit i (i = 0 least significant).
    std::array<std::uint16_t, 15> 类型信息甲{};
    std::array<std::uint16_t, 15> 类型信息乙{};
    std::vector<std::pair<std::uint16_t, std::uint8_t>> 版本信息;  // (flat index, bit); empty below 7
    std::vector<std::uint16_t> 数据顺序;  // flat indexes of the data modules in placement order
    std::vector<std::uint8_t> 掩码位;     // per data module: bit m set when mask m inverts it

    // The same layout packed (rows of 字数 words, as 打包符号 holds them).
    int 字数 = 0;
    std::vector<std::uint64_t> 功能行;    // dark function and version modules
    std::vector<std::uint64_t> 掩码行;    // mask m's rows at m * 字数 * 宽: the data modules it inverts
    std::vector<std::uint32_t> 打包顺序;  // per data module: word index << 6 | bit
    std::array<打包符号::位置, 30> 类型信息位置{};
};

// The template of version 版本号 (1..40), built on first use (once, whichever thread asks).
const 版本模板& 取版本模板(int 版本号);

}  // namespace lumetta::qr
