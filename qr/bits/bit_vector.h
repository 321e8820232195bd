// Append-only bit sequence, packed eight to a byte, most significant bit first,
// so the backing bytes are the codewords themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumetta::qr {

using 字节序列 = std::vector<std::uint8_t>;

class 位向量类 {
public:
    位向量类();

    字节序列 取字节缓冲() const { return 字节缓冲_; }  // whole buffer, capacity included
    void 置字节缓冲(const 字节序列& 字节);             // the bit count stays
    int 取位数() const { return 位数_; }
    int 取字节数() const { return (位数_ + 7) >> 3; }
    int 取位值(int 索引) const;       // 0 or 1; index outside 0..位数-1 is a fault
    void 追加位(int 位);              // 0 or 1, anything else is a fault
    void 追加字节(int 值);            // low 8 bits; called only at a byte boundary
    void 追加多位(int 值, int 位数);  // low 位数 bits, most significant first; 0..32
    void 清空();
    std::string 到字符串() const;  // "1,0,1"
    // Appends 数量 whole bytes at any bit position: the bits 追加多位(字节[i], 8) would
    // append, a byte at a time.
    void 追加字节序列(const std::uint8_t* 字节, std::size_t 数量);

    // Read-only view of the backing bytes, without a copy.
    const 字节序列& 字节() const { return 字节缓冲_; }

    const std::string& 类名() const { return 类名_; }

private:
    字节序列 字节缓冲_;
    int 位数_ = 0;
    std::string 类名_ = "位向量类";
};

// Carries a target vector that its two operations change.
class 位向量子类 : public 位向量类 {
public:
    void 置目标(const 位向量类& 目标) { 目标_ = 目标; }
    位向量类 取目标() const { return 目标_; }
    void 追加位向量(const 位向量类& 其他);
    位向量类 异或(const 位向量类& 其他);  // lengths must be equal

    const std::string& 类名() const { return 子类名_; }

private:
    位向量类 目标_;
    std::string 子类名_ = "位向量子类";
};

}  // namespace lumetta::qr
