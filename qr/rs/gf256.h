// Arithmetic in GF(2^8) by exponent and logarithm tables, generator alpha = 2.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lumetta::qr {

// The module's two fields: the QR code field (every Reed-Solomon computation) and a second
// one the module builds alongside it.
inline constexpr int 二维码域本原多项式 = 285;  // x^8 + x^4 + x^3 + x^2 + 1
inline constexpr int 第二域本原多项式 = 301;    // x^8 + x^5 + x^3 + x^2 + 1

class GF256 {
public:
    GF256() = default;

    // Sets the identifier "GF256:<primitive>" and builds both tables.
    void 初始化域(int 本原多项式);

    std::string 取标识() const { return 标识_; }
    // The zero polynomial's coefficients: the single 0 (empty before 初始化域).
    std::vector<int> 取零系数() const { return 表_ ? std::vector<int>{0} : std::vector<int>{}; }
    // a XOR b: addition and subtraction are the same operation.
    static int 元素加减(int a, int b) { return a ^ b; }
    int 取幂(int a) const;    // alpha^a, a in 0..255
    int 取对数(int a) const;  // a in 1..255; 0 is the generic fault
    int 取逆元(int a) const;  // a in 1..255; 0 is the generic fault
    int 相乘(int a, int b) const;
    std::vector<int> 取指数表() const;
    std::vector<int> 取对数表() const;

    const std::string& 类名() const { return 类名_; }
    // Read-only view of the identifier, for comparisons without a copy.
    const std::string& 标识() const { return 标识_; }

    struct 表集 {
        std::array<int, 256> 指数{};  // entry i is alpha^i; entry 255 is 1
        std::array<int, 256> 对数{};  // entry v is log v for v = 1..255; entries 0 and 1 hold 0
    };
    // Both tables of the field with the given primitive polynomial (256..511), usable
    // while compiling.
    static constexpr 表集 计算表(int 本原多项式) {
        表集 t;
        int x = 1;
        for (int i = 0; i < 256; ++i) {
            t.指数[static_cast<std::size_t>(i)] = x;
            x <<= 1;
            if (x >= 256) x ^= 本原多项式;
        }
        // Stops at 254: log 1 stays 0 although alpha^255 is also 1.
        for (int i = 0; i < 255; ++i) t.对数[static_cast<std::size_t>(t.指数[static_cast<std::size_t>(i)])] = i;
        return t;
    }

private:
    const 表集& 表() const;

    std::string 类名_ = "GF256";
    // Tables never change once built, so copies share them: copying a field is cheap
    // and no copy can observe another.
    std::shared_ptr<const 表集> 表_;
    std::string 标识_;
};

}  // namespace lumetta::qr
