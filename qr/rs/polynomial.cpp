/*
 * Polynomial arithmetic over a GF256 field, the basis for building generators and for long
 * division. Each operation that computes new coefficients fills a plain array, highest power
 * first, and hands it to 建立, which restores the normal form that the degree and zero tests depend
 * on. An operand has to be set before an operation is called, because the results take their field
 * from it. Division repeats these same operations until the remainder's degree drops below the
 * divisor's.
 */
#include "qr/rs/polynomial.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "qr/core/error.h"

namespace lumetta::qr {

// ---- 多项式类 ----

bool 多项式类::是否为零() const {
    if (系数_.empty()) throw std::out_of_range("多项式类::是否为零: 系数为空");
    return 系数_.front() == 0;
}

int 多项式类::取项系数(int 次) const {
    const int 长度 = static_cast<int>(系数_.size());
    if (次 < 0 || 次 >= 长度) throw std::out_of_range("多项式类::取项系数: 次数越界 " + std::to_string(次));
    // The constant term sits last: with three coefficients, 次 0 reads index 2 and 次 2 reads index
    // 0.
    return 系数_[static_cast<std::size_t>(长度 - 1 - 次)];
}

void 多项式类::建立(const GF256& 域, const std::vector<int>& 系数) {
    建立(域, std::vector<int>(系数));  // a copy first, so a polynomial may be rebuilt from its own array
}

void 多项式类::建立(const GF256& 域, std::vector<int>&& 系数) {
    if (系数.empty()) 报告异常();
    域_ = 域;
    // {0, 0, 5, 1} becomes {5, 1}, while {0, 0} keeps a single 0 so that the array never ends up
    // empty.
    if (系数.size() > 1 && 系数.front() == 0) {
        const auto 首 = std::find_if(系数.begin() + 1, 系数.end(), [](int c) { return c != 0; });
        if (首 == 系数.end())
            系数.assign(1, 0);
        else
            系数.erase(系数.begin(), 首);
    }
    系数_ = std::move(系数);
}

int 多项式类::求值(int a) const {
    if (a == 0) return 取项系数(0);
    if (a == 1) {
        int 和 = 0;
        for (int c : 系数_) 和 ^= c;
        return 和;
    }
    if (系数_.empty()) throw std::out_of_range("多项式类::求值: 系数为空");
    int r = 系数_.front();
    // Horner's rule: {1, 3, 2} at a = 2 runs 1, then 2 ^ 3 = 1, then 2 ^ 2 = 0, so 2 is a root.
    for (std::size_t i = 1; i < 系数_.size(); ++i) r = 域_.相乘(a, r) ^ 系数_[i];
    return r;
}

std::string 多项式类::转文本() const {
    std::string 文本;
    for (int 次 = 取次数(); 次 >= 0; --次) {
        int c = 取项系数(次);
        // The zero polynomial loses its only term here and gives an empty text.
        if (c == 0) continue;
        if (c < 0) {
            文本 += " - ";
            c = -c;
        } else if (!文本.empty()) {
            文本 += " + ";
        }
        if (次 == 0 || c != 1) {
            const int e = 域_.取对数(c);
            if (e == 0)
                文本 += "1";
            else if (e == 1)
                文本 += "a";
            else
                文本 += "a^" + std::to_string(e);
        }
        if (次 != 0) 文本 += 次 == 1 ? std::string("x") : "x^" + std::to_string(次);
    }
    return 文本;
}

// ---- GFP ----

多项式类 GFP::零多项式() const {
    多项式类 零;
    零.建立(运算多项式_.域(), std::vector<int>{0});
    return 零;
}

多项式类 GFP::加或减(const 多项式类& q) const {
    const 多项式类& p = 运算多项式_;
    if (p.域().标识() != q.域().标识()) 报告异常(子类名_, "加或减", "GF256信息不相同");
    if (p.是否为零()) return q;
    if (q.是否为零()) return p;
    const std::vector<int>* s = &p.系数();
    const std::vector<int>* l = &q.系数();
    if (l->size() < s->size()) std::swap(s, l);
    // Aligns the constant terms: for lengths 3 and 2, k is 1 and the longer array's first entry
    // stays as it is. With equal lengths the leading entries may cancel, which 建立 then strips.
    const std::size_t k = l->size() - s->size();
    std::vector<int> 和(*l);
    for (std::size_t i = k; i < 和.size(); ++i) 和[i] ^= (*s)[i - k];
    多项式类 结果;
    结果.建立(p.域(), std::move(和));
    return 结果;
}

多项式类 GFP::乘多项式(const 多项式类& q) const {
    const 多项式类& p = 运算多项式_;
    if (p.域().标识() != q.域().标识()) 报告异常(子类名_, "乘多项式", "GF256信息不相同");
    if (p.是否为零() || q.是否为零()) return 零多项式();
    const auto& a = p.系数();
    const auto& b = q.系数();
    const GF256& 域 = p.域();
    std::vector<int> 积(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) 积[i + j] ^= 域.相乘(a[i], b[j]);
    多项式类 结果;
    结果.建立(域, std::move(积));
    return 结果;
}

多项式类 GFP::乘常数(int c) const {
    if (c == 0) return 零多项式();
    if (c == 1) return 运算多项式_;
    std::vector<int> 积 = 运算多项式_.系数();
    for (int& x : 积) x = 运算多项式_.域().相乘(x, c);
    多项式类 结果;
    结果.建立(运算多项式_.域(), std::move(积));
    return 结果;
}

多项式类 GFP::叠加单项式(int 次, int c) const {
    if (次 < 0) 报告异常(子类名_, "叠加单项式", "维度小于0");
    if (c == 0) return 零多项式();
    const auto& a = 运算多项式_.系数();
    // The trailing zeros are the factor x^次: {1, 3} with 次 = 2 and c = 2 gives {2, 6, 0, 0}.
    std::vector<int> 积(a.size() + static_cast<std::size_t>(次), 0);
    for (std::size_t i = 0; i < a.size(); ++i) 积[i] = 运算多项式_.域().相乘(a[i], c);
    多项式类 结果;
    结果.建立(运算多项式_.域(), std::move(积));
    return 结果;
}

多项式类 GFP::构造单项式(int 次, int c) const {
    if (次 < 0) 报告异常(子类名_, "构造单项式", "度小于0");
    if (c == 0) return 零多项式();
    std::vector<int> 项(static_cast<std::size_t>(次) + 1, 0);
    项.front() = c;
    多项式类 结果;
    结果.建立(运算多项式_.域(), std::move(项));
    return 结果;
}

// ---- GFPP ----

void GFPP::分离(const 多项式类& 除数, std::vector<多项式类>& 结果) const {
    const 多项式类 被除数 = 运算器_.取运算多项式();
    if (被除数.域().标识() != 除数.域().标识()) 报告异常(除法类名_, "分离", "GF256不同");
    if (除数.是否为零()) 报告异常(除法类名_, "分离", "除数为0");

    多项式类 商;
    商.建立(被除数.域(), std::vector<int>{0});
    多项式类 余式 = 被除数;
    const int 除数次数 = 除数.取次数();
    const int 逆 = 被除数.域().取逆元(除数.取项系数(除数次数));

    GFP 除数运算;
    除数运算.置运算多项式(除数);
    GFP 累加;
    // Each pass cancels the remainder's leading term. The zero test is needed because {0} has
    // degree 0, so a constant divisor would otherwise loop forever. Dividing x^2 + 3x + 2 by x + 1
    // leaves 2x + 2, then 0, with quotient x + 2.
    while (余式.取次数() >= 除数次数 && !余式.是否为零()) {
        const int 差 = 余式.取次数() - 除数次数;
        const int 比例 = 被除数.域().相乘(余式.取项系数(余式.取次数()), 逆);
        const 多项式类 项 = 除数运算.叠加单项式(差, 比例);
        const 多项式类 步 = 运算器_.构造单项式(差, 比例);
        累加.置运算多项式(商);
        商 = 累加.加或减(步);
        累加.置运算多项式(余式);
        余式 = 累加.加或减(项);
    }
    结果.push_back(std::move(商));
    结果.push_back(std::move(余式));
}

}  // namespace lumetta::qr
