// Reed-Solomon error-correction codewords over the QR field (primitive 285):
// the remainder of data(x) * x^n divided by the generator
// g(x) = (x + a^0)(x + a^1)...(x + a^(n-1)).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qr/rs/gf256.h"
#include "qr/rs/polynomial.h"

namespace lumetta::qr {

class RS编码器类 {
public:
    RS编码器类() = default;

    // Accepts only the QR field (identifier "GF256:285") and keeps a copy.
    void RS编码器(const GF256& 域);
    // The generator polynomial of degree n >= 0; degree 0 is the constant 1.
    多项式类 取生成多项式(int n) const;
    // 块 holds k data codewords (0..255) followed by n entries that are
    // overwritten with the n error-correction codewords, highest power first.
    void 编码(std::vector<int>& 块, int n) const;
    // The same codewords for k data bytes at 数据, written to 容错[0 .. n), with the same
    // faults; no allocation once degree n has been asked for.
    void 编码字节(const std::uint8_t* 数据, int k, std::uint8_t* 容错, int n) const;
    // 编码字节 for 块数 blocks lying one after another at 数据: the first 短块数 hold k data
    // bytes each, the others k + 1. Block b's n codewords go to 容错[b * n .. (b + 1) * n).
    // The blocks' registers advance together, codeword index by codeword index, so the
    // processor overlaps their steps; the codewords are those of one block at a time.
    void 编码多块(const std::uint8_t* 数据, int 块数, int 短块数, int k, std::uint8_t* 容错, int n) const;

    const std::string& 类名() const { return 类名_; }

private:
    std::string 类名_ = "RS编码器类";
    // The generators live in one table shared by all encoders (the field is
    // always the QR field), so the encoder itself only remembers that it was
    // initialised; before that it has no generators at all.
    bool 已初始化_ = false;
};

}  // namespace lumetta::qr
