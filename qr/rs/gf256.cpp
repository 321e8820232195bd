#include "qr/rs/gf256.h"

#include <stdexcept>

#include "qr/core/error.h"

namespace lumetta::qr {

namespace {

// The tables of the two fields the module builds, made while compiling: a field with one
// of these primitives shares them instead of building its own.
constexpr GF256::表集 二维码域表 = GF256::计算表(二维码域本原多项式);
constexpr GF256::表集 第二域表 = GF256::计算表(第二域本原多项式);

}  // namespace

void GF256::初始化域(int 本原多项式) {
    // Only a polynomial of degree 8 (256..511) keeps every power below 256; any other
    // value would index the logarithm table outside its 256 entries.
    if (本原多项式 < 256 || 本原多项式 > 511) {
        throw std::out_of_range("GF256: 本原多项式不是8次多项式 " + std::to_string(本原多项式));
    }
    标识_ = "GF256:" + std::to_string(本原多项式);
    if (本原多项式 == 二维码域本原多项式 || 本原多项式 == 第二域本原多项式) {
        // A pointer that owns nothing: the tables are constants.
        表_ = std::shared_ptr<const 表集>(std::shared_ptr<const 表集>(),
                                          本原多项式 == 二维码域本原多项式 ? &二维码域表 : &第二域表);
    } else {
        表_ = std::make_shared<const 表集>(计算表(本原多项式));
    }
}

const GF256::表集& GF256::表() const {
    if (!表_) throw std::out_of_range("GF256: 域未初始化");
    return *表_;
}

static int 查表(const std::array<int, 256>& 表, int i) {
    if (i < 0 || i > 255) throw std::out_of_range("GF256: 表索引越界 " + std::to_string(i));
    return 表[static_cast<std::size_t>(i)];
}

int GF256::取幂(int a) const { return 查表(表().指数, a); }

int GF256::取对数(int a) const {
    if (a == 0) 报告异常();
    return 查表(表().对数, a);
}

int GF256::取逆元(int a) const {
    if (a == 0) 报告异常();
    return 表().指数[255 - 查表(表().对数, a)];
}

int GF256::相乘(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    if (a == 1) return b;
    if (b == 1) return a;
    return 表().指数[(查表(表().对数, a) + 查表(表().对数, b)) % 255];
}

std::vector<int> GF256::取指数表() const {
    if (!表_) return {};
    return {表_->指数.begin(), 表_->指数.end()};
}

std::vector<int> GF256::取对数表() const {
    if (!表_) return {};
    return {表_->对数.begin(), 表_->对数.end()};
}

}  // namespace lumetta::qr
