// Polynomials over GF(256): a value class, an arithmetic class holding one
// operand, and a division class holding one arithmetic object.
#pragma once

#include <string>
#include <vector>

#include "qr/rs/gf256.h"

namespace lumetta::qr {

// Coefficients highest degree first. After 建立 the array is never empty and
// its first entry is non-zero, except for the zero polynomial {0}.
class 多项式类 {
public:
    多项式类() = default;

    GF256 取域() const { return 域_; }
    std::vector<int> 取系数() const { return 系数_; }
    int 取次数() const { return static_cast<int>(系数_.size()) - 1; }
    bool 是否为零() const;
    int 取项系数(int 次) const;  // coefficient of x^次, 次 in 0..degree
    // Stores the field and the coefficients with leading zeros stripped.
    // An empty array is the generic fault.
    void 建立(const GF256& 域, const std::vector<int>& 系数);
    void 建立(const GF256& 域, std::vector<int>&& 系数);
    int 求值(int a) const;
    std::string 转文本() const;  // e.g. "x^2 + a^25x + a"

    const std::string& 类名() const { return 类名_; }  // empty: no display name
    // Read-only views, without a copy.
    const std::vector<int>& 系数() const { return 系数_; }
    const GF256& 域() const { return 域_; }

private:
    std::string 类名_;
    std::vector<int> 系数_;
    GF256 域_;
};

// Arithmetic on one operand p; every operation returns a new polynomial over
// p's field and leaves p unchanged. The inherited polynomial is not used.
class GFP : public 多项式类 {
public:
    void 置运算多项式(const 多项式类& p) { 运算多项式_ = p; }
    多项式类 取运算多项式() const { return 运算多项式_; }
    多项式类 加或减(const 多项式类& q) const;    // p + q, which equals p - q
    多项式类 乘多项式(const 多项式类& q) const;  // p * q
    多项式类 乘常数(int c) const;                // c * p
    多项式类 叠加单项式(int 次, int c) const;    // p * c x^次
    多项式类 构造单项式(int 次, int c) const;    // c x^次 over p's field

    const std::string& 类名() const { return 子类名_; }

private:
    多项式类 零多项式() const;

    std::string 子类名_ = "GFP";
    多项式类 运算多项式_;
};

// Division of the operand of 运算器 (the dividend) by a divisor.
class GFPP : public GFP {
public:
    void 置运算器(const GFP& 运算器) { 运算器_ = 运算器; }
    GFP 取运算器() const { return 运算器_; }
    // Appends the quotient and then the remainder to 结果.
    void 分离(const 多项式类& 除数, std::vector<多项式类>& 结果) const;

    const std::string& 类名() const { return 除法类名_; }

private:
    std::string 除法类名_ = "GFPP";
    GFP 运算器_;
};

}  // namespace lumetta::qr
