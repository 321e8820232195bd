#include "qr/bits/bit_vector.h"

#include <cstring>
#include <stdexcept>

#include "qr/core/error.h"

namespace lumetta::qr {

namespace {

constexpr std::size_t 初始容量 = 32;

// Doubles the buffer until byte 字节号 exists; new bytes are 0.
void 确保字节(字节序列& 缓冲, std::size_t 字节号) {
    if (字节号 < 缓冲.size()) return;
    std::size_t 容量 = 缓冲.empty() ? 初始容量 : 缓冲.size();
    while (容量 <= 字节号) 容量 *= 2;
    缓冲.resize(容量, 0);
}

}  // namespace

位向量类::位向量类() : 字节缓冲_(初始容量, 0) {}

void 位向量类::置字节缓冲(const 字节序列& 字节) { 字节缓冲_ = 字节; }

int 位向量类::取位值(int 索引) const {
    if (索引 < 0 || 索引 >= 位数_) 报告异常(类名_, "取位值", "索引超限");
    const auto 字节号 = static_cast<std::size_t>(索引 >> 3);
    if (字节号 >= 字节缓冲_.size()) throw std::out_of_range("位向量类::取位值: 字节缓冲过短");
    return (字节缓冲_[字节号] >> (7 - (索引 & 7))) & 1;
}

void 位向量类::追加位(int 位) {
    if (位 != 0 && 位 != 1) 报告异常(类名_, "追加位", "位数据只能是0或1");
    const int k = 位数_ & 7;
    const auto 字节号 = static_cast<std::size_t>(位数_ >> 3);
    确保字节(字节缓冲_, 字节号);
    if (k == 0)
        字节缓冲_[字节号] = static_cast<std::uint8_t>(位 << 7);  // a fresh byte starts at 0
    else
        字节缓冲_[字节号] = static_cast<std::uint8_t>(字节缓冲_[字节号] | (位 << (7 - k)));
    ++位数_;
}

void 位向量类::追加字节(int 值) {
    const auto 字节号 = static_cast<std::size_t>(位数_ >> 3);
    确保字节(字节缓冲_, 字节号);
    字节缓冲_[字节号] = static_cast<std::uint8_t>(值 & 0xFF);
    位数_ += 8;
}

// Same bits as appending whole bytes at byte boundaries and single bits
// elsewhere, but filled a byte at a time: each step takes as many of the
// remaining bits as fit in the current byte.
void 位向量类::追加多位(int 值, int 位数) {
    if (位数 < 0 || 位数 > 32) return;
    if (位数 == 0) return;
    const auto v = static_cast<std::uint64_t>(static_cast<std::uint32_t>(值));
    确保字节(字节缓冲_, static_cast<std::size_t>((位数_ + 位数 - 1) >> 3));
    int 剩余 = 位数;
    while (剩余 > 0) {
        const int 已用 = 位数_ & 7;
        const int 空位 = 8 - 已用;
        const int 取 = 剩余 < 空位 ? 剩余 : 空位;
        const auto 片 = static_cast<unsigned>((v >> (剩余 - 取)) & ((1u << 取) - 1));
        auto& 字节 = 字节缓冲_[static_cast<std::size_t>(位数_ >> 3)];
        const auto 移入 = static_cast<unsigned>(片 << (空位 - 取));
        字节 = static_cast<std::uint8_t>(已用 == 0 ? 移入 : (字节 | 移入));
        位数_ += 取;
        剩余 -= 取;
    }
}

void 位向量类::追加字节序列(const std::uint8_t* 字节, std::size_t 数量) {
    if (数量 == 0) return;
    const auto 起 = static_cast<std::size_t>(位数_ >> 3);
    const int r = 位数_ & 7;
    确保字节(字节缓冲_, 起 + 数量 - (r == 0 ? 1 : 0));  // a shifted run ends in one more byte
    std::uint8_t* 目标 = 字节缓冲_.data() + 起;
    if (r == 0) {
        std::memcpy(目标, 字节, 数量);
    } else {
        // Each byte splits across two: its top 8 - r bits finish the current byte.
        unsigned 当前 = 目标[0] & (0xFF00u >> r);
        for (std::size_t i = 0; i < 数量; ++i) {
            目标[i] = static_cast<std::uint8_t>(当前 | (字节[i] >> r));
            当前 = (static_cast<unsigned>(字节[i]) << (8 - r)) & 0xFF;
        }
        目标[数量] = static_cast<std::uint8_t>(当前);
    }
    位数_ += static_cast<int>(数量 * 8);
}

void 位向量类::清空() {
    字节缓冲_.assign(初始容量, 0);
    位数_ = 0;
}

std::string 位向量类::到字符串() const {
    std::string 文本;
    文本.reserve(static_cast<std::size_t>(位数_) * 2);
    for (int i = 0; i < 位数_; ++i) {
        if (i > 0) 文本 += ',';
        文本 += 取位值(i) ? '1' : '0';
    }
    return 文本;
}

void 位向量子类::追加位向量(const 位向量类& 其他) {
    // Whole bytes at once, then the bits of a partly filled last byte one by one.
    const int n = 其他.取位数();
    目标_.追加字节序列(其他.字节().data(), static_cast<std::size_t>(n >> 3));
    for (int i = n & ~7; i < n; ++i) 目标_.追加位(其他.取位值(i));
}

位向量类 位向量子类::异或(const 位向量类& 其他) {
    if (目标_.取位数() != 其他.取位数()) 报告异常(子类名_, "异或", "两个位向量长度不同，不能做异或运算。");
    const auto n = static_cast<std::size_t>(目标_.取字节数());
    字节序列 结果 = 目标_.字节();
    const 字节序列& 另 = 其他.字节();
    if (n > 结果.size() || n > 另.size()) throw std::out_of_range("位向量子类::异或: 字节缓冲过短");
    for (std::size_t i = 0; i < n; ++i) 结果[i] = static_cast<std::uint8_t>(结果[i] ^ 另[i]);
    目标_.置字节缓冲(结果);
    return 目标_;
}

}  // namespace lumetta::qr
