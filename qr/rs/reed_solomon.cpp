#include "qr/rs/reed_solomon.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>

#include "qr/core/error.h"

namespace lumetta::qr {

namespace {

// The identifier GF256 gives the QR field.
const std::string& 二维码域标识() {
    static const std::string 标识 = "GF256:" + std::to_string(二维码域本原多项式);
    return 标识;
}

constexpr GF256::表集 域表 = GF256::计算表(二维码域本原多项式);

// Stands for the logarithm of 0: every exponent entry from here on is 0, so a
// zero coefficient contributes nothing without a branch. Real sums of two
// logarithms stay below 509.
constexpr int 零对数 = 510;

// 指数[i] = alpha^(i mod 255) for i < 510, 0 from 510 on.
constexpr std::array<int, 1024> 指数 = [] {
    std::array<int, 1024> t{};
    for (int i = 0; i < 零对数; ++i) t[static_cast<std::size_t>(i)] = 域表.指数[static_cast<std::size_t>(i % 255)];
    return t;
}();
constexpr const std::array<int, 256>& 对数 = 域表.对数;

// Generators up to this degree (a QR block has at most 30 EC codewords) are made while
// compiling, their product rows on first use; higher degrees are built on first use.
constexpr int 常量最高次数 = 30;
constexpr std::size_t 系数起点(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2; }

constexpr int 域乘(int a, int b) {
    return a == 0 || b == 0
               ? 0
               : 指数[static_cast<std::size_t>(对数[static_cast<std::size_t>(a)] + 对数[static_cast<std::size_t>(b)])];
}

// Degree n's coefficient logs after the leading 1 at 系数起点(n), n entries.
constexpr std::array<int, 系数起点(常量最高次数 + 1)> 常量对数系数 = [] {
    std::array<int, 系数起点(常量最高次数 + 1)> t{};
    // g(x) highest power first; g_0 = 1, g_d = g_(d-1) * (x + alpha^(d-1)).
    std::array<int, 常量最高次数 + 1> g{};
    g[0] = 1;
    for (int d = 1; d <= 常量最高次数; ++d) {
        const int 根 = 指数[static_cast<std::size_t>(d - 1)];
        for (int i = d; i >= 1; --i) g[static_cast<std::size_t>(i)] ^= 域乘(g[static_cast<std::size_t>(i - 1)], 根);
        for (int j = 0; j < d; ++j) {
            const int c = g[static_cast<std::size_t>(j + 1)];
            t[系数起点(d) + static_cast<std::size_t>(j)] = c == 0 ? 零对数 : 对数[static_cast<std::size_t>(c)];
        }
    }
    return t;
}();

// Degree n's products as words: row f (0..255) holds f times each coefficient after the
// leading 1, coefficient j in byte j % 8 of word j / 8 (counting bytes from the low end),
// and 0 past the n-th. The register is held the same way, so one step is a shift by a
// byte and a word-wise exclusive-or. A degree's rows are filled once it has encoded about
// as many codewords as the rows cost (before that the register multiplies through the
// logarithms: one small code never pays for 255 rows); a table of every degree made
// while compiling takes compilers beyond their step limits. The table lies in zeroed
// memory, of which only the degrees filled are ever touched.
constexpr int 字数(int n) { return (n + 7) / 8; }
constexpr std::size_t 字行起点(int n) {
    std::size_t 起点 = 0;
    for (int d = 1; d < n; ++d) 起点 += 256 * static_cast<std::size_t>(字数(d));
    return 起点;
}
constexpr int 建表前码字数 = 256;
struct 乘积缓存 {
    std::mutex 锁;
    std::array<std::atomic<bool>, 常量最高次数 + 1> 已建{};
    std::array<std::atomic<int>, 常量最高次数 + 1> 已编码{};  // codewords encoded without the rows
    std::array<std::uint64_t, 字行起点(常量最高次数 + 1)> 乘积{};
};
constinit 乘积缓存 常量乘积;

const std::uint64_t* 常量乘积行(int n) {
    const auto 宽 = static_cast<std::size_t>(字数(n));
    std::uint64_t* const 行 = 常量乘积.乘积.data() + 字行起点(n);
    std::atomic<bool>& 已建 = 常量乘积.已建[static_cast<std::size_t>(n)];
    if (!已建.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> 守(常量乘积.锁);
        if (!已建.load(std::memory_order_relaxed)) {
            const int* const 对数g = 常量对数系数.data() + 系数起点(n);
            for (std::size_t f = 1; f < 256; ++f)  // row 0 stays zero
                for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
                    行[f * 宽 + j / 8] |= static_cast<std::uint64_t>(指数[static_cast<std::size_t>(对数[f] + 对数g[j])])
                                          << (8 * (j % 8));
            已建.store(true, std::memory_order_release);
        }
    }
    return 行;
}

struct 生成项 {
    多项式类 多项式;            // built by polynomial multiplication, degree n
    std::vector<int> 对数系数;  // logs of the coefficients after the leading 1
};

// Generator polynomials of every degree asked for so far, built once per
// process and never changed afterwards. Entries of a deque keep their address
// when the table grows, so a reference handed out stays valid.
class 生成多项式表 {
public:
    static 生成多项式表& 实例() {
        static 生成多项式表 表;
        return 表;
    }

    const 生成项& 取(int n) {
        if (n < 0) throw std::out_of_range("RS编码器类: 生成多项式次数越界 " + std::to_string(n));
        std::lock_guard<std::mutex> 守(锁_);
        while (static_cast<int>(项_.size()) <= n) 扩展();
        return 项_[static_cast<std::size_t>(n)];
    }

private:
    生成多项式表() {
        域_.初始化域(二维码域本原多项式);
        生成项 一;
        一.多项式.建立(域_, std::vector<int>{1});
        项_.push_back(std::move(一));
    }

    // The next degree d: the generator of degree d - 1 times (x + alpha^(d-1)).
    void 扩展() {
        const int d = static_cast<int>(项_.size());
        多项式类 因子;
        因子.建立(域_, std::vector<int>{1, 域_.取幂(d - 1)});
        GFP 乘法;
        乘法.置运算多项式(项_.back().多项式);
        生成项 新项;
        新项.多项式 = 乘法.乘多项式(因子);
        const auto& 系数 = 新项.多项式.系数();
        新项.对数系数.reserve(系数.size() - 1);
        for (std::size_t i = 1; i < 系数.size(); ++i)
            新项.对数系数.push_back(系数[i] == 0 ? 零对数 : 对数[static_cast<std::size_t>(系数[i])]);
        项_.push_back(std::move(新项));
    }

    std::mutex 锁_;
    GF256 域_;
    std::deque<生成项> 项_;
};

// The shift register over the n entries at 寄存器 (cleared first) for the k data
// codewords: each shifts it one place and adds (codeword XOR leaving entry) times g, whose
// coefficient logs after the leading 1 are 对数g.
template <class 元素>
void 对数移位(const 元素* 数据, int k, 元素* 寄存器, int n, const int* 对数g) {
    const auto 末 = static_cast<std::size_t>(n - 1);
    std::fill(寄存器, 寄存器 + n, 元素{0});
    for (int i = 0; i < k; ++i) {
        const int 因子 = 数据[i] ^ 寄存器[0];
        if (因子 == 0) {
            for (std::size_t j = 0; j < 末; ++j) 寄存器[j] = 寄存器[j + 1];
            寄存器[末] = 0;
        } else {
            const int* const 行 = 指数.data() + 对数[static_cast<std::size_t>(因子)];
            for (std::size_t j = 0; j < 末; ++j) 寄存器[j] = static_cast<元素>(寄存器[j + 1] ^ 行[对数g[j]]);
            寄存器[末] = static_cast<元素>(行[对数g[末]]);
        }
    }
}

// Degree n's coefficient logs after the leading 1 (n entries).
const int* 取对数系数(int n) {
    if (n >= 1 && n <= 常量最高次数) return 常量对数系数.data() + 系数起点(n);
    return 生成多项式表::实例().取(n).对数系数.data();
}

// Where block b starts when the first 短块数 blocks hold k bytes and the others k + 1.
std::size_t 块起点(int b, int 短块数, int k) {
    return static_cast<std::size_t>(b) * static_cast<std::size_t>(k) +
           static_cast<std::size_t>(std::max(0, b - 短块数));
}

// Up to this many registers advance side by side: enough independent steps for the
// processor to overlap, few enough to stay in the first-level cache.
constexpr int 同步块数 = 16;

// 编码多块 over the word rows 行表 of degree n, W = 字数(n) words a register.
template <int W>
void 同步移位(const std::uint8_t* 数据, int 块数, int 短块数, int k, const std::uint64_t* 行表, std::uint8_t* 容错,
              int n) {
    for (int 首 = 0; 首 < 块数; 首 += 同步块数) {
        const int 组 = std::min(同步块数, 块数 - 首);
        std::uint64_t 寄存器[同步块数][W] = {};
        const std::uint8_t* 起点[同步块数];
        for (int b = 0; b < 组; ++b) 起点[b] = 数据 + 块起点(首 + b, 短块数, k);
        // The entry leaving is byte 0; every byte moves down one place and the row of
        // (codeword XOR leaving entry) is added.
        auto 步 = [行表](std::uint64_t(&r)[W], std::uint8_t 码字) {
            const std::uint64_t* const 行 = 行表 + static_cast<std::size_t>((码字 ^ r[0]) & 0xFF) * W;
            for (int w = 0; w + 1 < W; ++w) r[w] = ((r[w] >> 8) | (r[w + 1] << 56)) ^ 行[w];
            r[W - 1] = (r[W - 1] >> 8) ^ 行[W - 1];
        };
        for (int i = 0; i < k; ++i)
            for (int b = 0; b < 组; ++b) 步(寄存器[b], 起点[b][i]);
        for (int b = std::max(0, 短块数 - 首); b < 组; ++b) 步(寄存器[b], 起点[b][k]);  // the longer blocks' last
        for (int b = 0; b < 组; ++b) {
            std::uint8_t* const 出 = 容错 + static_cast<std::size_t>(首 + b) * static_cast<std::size_t>(n);
            for (int j = 0; j < n; ++j) 出[j] = static_cast<std::uint8_t>(寄存器[b][j / 8] >> (8 * (j % 8)));
        }
    }
}

}  // namespace

void RS编码器类::RS编码器(const GF256& 域) {
    if (域.标识() != 二维码域标识()) 报告异常(类名_, "RS编码器", "GF标识不相同");
    已初始化_ = true;
}

多项式类 RS编码器类::取生成多项式(int n) const {
    if (!已初始化_) throw std::out_of_range("RS编码器类: 生成多项式表为空");
    return 生成多项式表::实例().取(n).多项式;
}

// The remainder of data(x) * x^n mod g(x), computed as a shift register over
// the block's own last n entries: for each data codeword the register shifts
// one place and takes in (codeword XOR leaving entry) times g. Same result as
// the polynomial long division, including the leading zeros of a short remainder.
void RS编码器类::编码(std::vector<int>& 块, int n) const {
    if (n == 0) 报告异常(类名_, "编码", "没有容错字节");
    const int k = static_cast<int>(块.size()) - n;
    if (k <= 0) 报告异常(类名_, "编码", "未提供数据字节");
    if (!已初始化_) throw std::out_of_range("RS编码器类: 生成多项式表为空");
    const int* const 对数g = 取对数系数(n);
    for (int i = 0; i < k; ++i)
        if (块[static_cast<std::size_t>(i)] < 0 || 块[static_cast<std::size_t>(i)] > 255)
            throw std::out_of_range("RS编码器类: 码字越界 " + std::to_string(块[static_cast<std::size_t>(i)]));

    对数移位(块.data(), k, 块.data() + k, n, 对数g);
}

void RS编码器类::编码字节(const std::uint8_t* 数据, int k, std::uint8_t* 容错, int n) const {
    编码多块(数据, 1, 1, k, 容错, n);
}

void RS编码器类::编码多块(const std::uint8_t* 数据, int 块数, int 短块数, int k, std::uint8_t* 容错, int n) const {
    if (n == 0) 报告异常(类名_, "编码", "没有容错字节");
    if (k <= 0) 报告异常(类名_, "编码", "未提供数据字节");
    if (!已初始化_) throw std::out_of_range("RS编码器类: 生成多项式表为空");
    if (块数 < 0 || 短块数 < 0 || 短块数 > 块数)
        throw std::out_of_range("RS编码器类: 块数 " + std::to_string(块数) + ", 短块数 " + std::to_string(短块数));
    const int 码字数 = 块数 * k + (块数 - 短块数);
    if (n > 常量最高次数 ||
        (!常量乘积.已建[static_cast<std::size_t>(n)].load(std::memory_order_acquire) &&
         常量乘积.已编码[static_cast<std::size_t>(n)].fetch_add(码字数, std::memory_order_relaxed) + 码字数 <
             建表前码字数)) {
        const int* const 对数g = 取对数系数(n);
        for (int b = 0; b < 块数; ++b)
            对数移位(数据 + 块起点(b, 短块数, k), k + (b < 短块数 ? 0 : 1), 容错 + static_cast<std::size_t>(b) * n, n,
                     对数g);
        return;
    }
    const std::uint64_t* const 行表 = 常量乘积行(n);
    switch (字数(n)) {
        case 1: 同步移位<1>(数据, 块数, 短块数, k, 行表, 容错, n); break;
        case 2: 同步移位<2>(数据, 块数, 短块数, k, 行表, 容错, n); break;
        case 3: 同步移位<3>(数据, 块数, 短块数, k, 行表, 容错, n); break;
        default: 同步移位<4>(数据, 块数, 短块数, k, 行表, 容错, n); break;
    }
}

}  // namespace lumetta::qr
