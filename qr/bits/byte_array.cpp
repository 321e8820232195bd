#include "qr/bits/byte_array.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lumetta::qr {

namespace {

[[noreturn]] void 越界(const char* 方法, int 值) {
    throw std::out_of_range(std::string("字节数组类::") + 方法 + ": 索引越界 " + std::to_string(值));
}

}  // namespace

void 字节数组类::置长度(int n) {
    if (n < 0) 越界("置长度", n);
    字节缓冲_.assign(static_cast<std::size_t>(n), 0);
    长度_ = n;
}

void 字节数组类::置字节集(const 字节序列& 字节) {
    字节缓冲_ = 字节;
    长度_ = static_cast<int>(字节.size());
}

// Positions are checked against the buffer, not the length: bytes between the
// length and the capacity are readable, as the array access allows.
int 字节数组类::取字节(int 位置) const {
    if (位置 < 1 || 位置 > static_cast<int>(字节缓冲_.size())) 越界("取字节", 位置);
    return 字节缓冲_[static_cast<std::size_t>(位置 - 1)];
}

void 字节数组类::置字节(int 位置, int 值) {
    if (位置 < 1 || 位置 > static_cast<int>(字节缓冲_.size())) 越界("置字节", 位置);
    字节缓冲_[static_cast<std::size_t>(位置 - 1)] = static_cast<std::uint8_t>(值 & 0xFF);
}

void 字节数组类::复制自(const 字节序列& 源, int 偏移, int 数量) {
    if (偏移 < 0) 越界("复制自", 偏移);
    if (数量 < 0 || static_cast<std::size_t>(偏移) + static_cast<std::size_t>(数量) > 源.size())
        越界("复制自", 偏移 + 数量);
    字节缓冲_.assign(源.begin() + 偏移, 源.begin() + 偏移 + 数量);
    长度_ = 数量;
}

void 字节数组类::追加字节(int 值) {
    if (长度_ == 0 || 长度_ >= static_cast<int>(字节缓冲_.size())) 预留(std::max(32, 2 * 长度_));
    字节缓冲_[static_cast<std::size_t>(长度_)] = static_cast<std::uint8_t>(值 & 0xFF);
    ++长度_;
}

void 字节数组类::预留(int 容量) {
    if (容量 < 0) 越界("预留", 容量);
    // resize keeps the old bytes at the front and zero-fills the rest.
    if (字节缓冲_.empty() || static_cast<int>(字节缓冲_.size()) < 容量)
        字节缓冲_.resize(static_cast<std::size_t>(容量), 0);
}

void 块对类::置字节对(const 字节数组类& 数据, const 字节数组类& 容错) {
    数据字节_ = 数据;
    容错字节_ = 容错;
}

}  // namespace lumetta::qr
