// Codeword containers for one Reed-Solomon block: a byte array with length and
// capacity, and the pair of data and error-correction arrays of one block.
#pragma once

#include <cstdint>
#include <vector>

namespace lumetta::qr {

using 字节序列 = std::vector<std::uint8_t>;

// Bytes 1..长度 are the content; the buffer beyond them is spare capacity.
// Positions count from 1. A position outside the buffer throws std::out_of_range.
class 字节数组类 {
public:
    字节数组类() = default;

    bool 是否为空() const { return 长度_ == 0; }
    void 置长度(int n);                   // n zero bytes
    void 置字节集(const 字节序列& 字节);  // copy of 字节, length = its size
    int 取字节(int 位置) const;           // 1..长度, result 0..255
    int 取长度() const { return 长度_; }
    void 置字节(int 位置, int 值);  // 1..长度, keeps the low 8 bits
    // Takes 数量 bytes of 源 starting at 偏移 (counting from 0).
    void 复制自(const 字节序列& 源, int 偏移, int 数量);
    void 追加字节(int 值);                             // low 8 bits; capacity 32, then doubles
    void 预留(int 容量);                               // capacity becomes at least 容量
    字节序列 取字节缓冲() const { return 字节缓冲_; }  // whole buffer, capacity included

    // Read-only view of the buffer, without a copy.
    const 字节序列& 字节() const { return 字节缓冲_; }

private:
    字节序列 字节缓冲_;
    int 长度_ = 0;
};

// The data and error-correction codewords of one block.
class 块对类 {
public:
    块对类() = default;

    字节数组类 取数据字节() const { return 数据字节_; }
    字节数组类 取容错字节() const { return 容错字节_; }
    void 置字节对(const 字节数组类& 数据, const 字节数组类& 容错);

    // Read-only views, without a copy.
    const 字节数组类& 数据字节() const { return 数据字节_; }
    const 字节数组类& 容错字节() const { return 容错字节_; }

private:
    字节数组类 数据字节_;
    字节数组类 容错字节_;
};

}  // namespace lumetta::qr
