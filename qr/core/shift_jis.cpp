#include "qr/core/shift_jis.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>

namespace lumetta::qr {
namespace {

// The two lead-byte ranges of the Kanji mode, each with the offset its packing subtracts.
struct 汉字区 {
    int 首字节起, 首字节止;  // lead bytes, inclusive
    int 末码;                // the range's last code
    int 偏移;
};
constexpr std::array<汉字区, 2> 汉字区表{{
    {0x81, 0x9F, 0x9FFC, 0x8140},
    {0xE0, 0xEB, 0xEBBF, 0xC140},
}};

int 打包(int 码) {
    for (const 汉字区& 区 : 汉字区表) {
        if ((码 >> 8) >= 区.首字节起 && (码 >> 8) <= 区.首字节止) {
            const int d = 码 - 区.偏移;
            return (d >> 8) * 0xC0 + (d & 0xFF);
        }
    }
    return -1;
}

// Basic Multilingual Plane code point -> Kanji-mode value + 1 (0: none). Every Shift JIS
// double-byte character is in that plane.
using 汉字表 = std::array<std::uint16_t, 0x10000>;

void 填汉字表(汉字表& 表) {
    const iconv_t cd = iconv_open("UTF-32LE", "SHIFT_JIS");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;  // no converter: no Kanji characters
    for (const 汉字区& 区 : 汉字区表) {
        for (int 首 = 区.首字节起; 首 <= 区.首字节止; ++首) {
            for (int 尾 = 0x40; 尾 <= 0xFC; ++尾) {
                const int 码 = 首 << 8 | 尾;
                if (尾 == 0x7F || 码 > 区.末码) continue;
                char 输入[2] = {static_cast<char>(首), static_cast<char>(尾)};
                unsigned char 输出[8];
                char* 读 = 输入;
                char* 写 = reinterpret_cast<char*>(输出);
                std::size_t 剩入 = 2, 剩出 = sizeof 输出;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &读, &剩入, &写, &剩出) == static_cast<std::size_t>(-1) || 剩出 != 4) continue;
                const char32_t 码位 = 输出[0] | 输出[1] << 8 | 输出[2] << 16 | static_cast<char32_t>(输出[3]) << 24;
                // One character each way: the first code of a code point that two share stays.
                if (码位 < 0x10000 && 表[码位] == 0) 表[码位] = static_cast<std::uint16_t>(打包(码) + 1);
            }
        }
    }
    iconv_close(cd);
}

}  // namespace

std::optional<int> 汉字模式值(char32_t 码位) {
    // Made on the first use, on the heap: as a static array its 128 kB of zeroed data would
    // lie between small variables every call touches, a page fault more for calls without
    // Kanji.
    static const std::unique_ptr<const 汉字表> 表 = [] {
        auto 新表 = std::make_unique<汉字表>();
        填汉字表(*新表);
        return 新表;
    }();
    if (码位 >= 0x10000 || (*表)[码位] == 0) return std::nullopt;
    return (*表)[码位] - 1;
}

}  // namespace lumetta::qr
