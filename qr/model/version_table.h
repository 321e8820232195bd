// The forty symbol versions: alignment centres, total codewords and, per level,
// how the codewords split into Reed-Solomon blocks.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qr/model/level_mode.h"

namespace lumetta::qr {

// A version has at most seven alignment centres across (version 35 and above).
inline constexpr std::size_t 最多方位调整坐标数 = 7;

// One group of equally sized blocks.
class 容错块类 {
public:
    constexpr 容错块类() = default;
    constexpr 容错块类(int 块数, int 数据字节数) { 置值(块数, 数据字节数); }

    constexpr void 置值(int 块数, int 数据字节数) {
        块数_ = 块数;
        数据字节数_ = 数据字节数;
    }
    constexpr int 取块数() const { return 块数_; }              // blocks in the group
    constexpr int 取数据字节数() const { return 数据字节数_; }  // data codewords in each block

    friend bool operator==(const 容错块类&, const 容错块类&) = default;

private:
    int 块数_ = 0;
    int 数据字节数_ = 0;
};

// The block layout of one level: EC codewords per block and one or two groups,
// the group with fewer data codewords first.
class 容错块组类 {
public:
    constexpr 容错块组类() = default;

    constexpr void 置值_一组(int 每块容错字节数, const 容错块类& 组) {
        每块容错字节数_ = 每块容错字节数;
        组_ = {组, 容错块类{}};
        组数_ = 1;
    }
    constexpr void 置值_两组(int 每块容错字节数, const 容错块类& 组1, const 容错块类& 组2) {
        每块容错字节数_ = 每块容错字节数;
        组_ = {组1, 组2};
        组数_ = 2;
    }
    constexpr int 取每块容错字节数() const { return 每块容错字节数_; }
    // Blocks over all groups.
    constexpr int 取块数() const {
        int 和 = 0;
        for (int i = 0; i < 组数_; ++i) 和 += 组_[static_cast<std::size_t>(i)].取块数();
        return 和;
    }
    constexpr int 取容错字节总数() const { return 每块容错字节数_ * 取块数(); }  // EC codewords of all blocks
    std::vector<容错块类> 取容错块表() const;                                    // copy of the 0..2 groups

    // The groups without a copy: 组(0) .. 组(组数() - 1).
    constexpr int 组数() const { return 组数_; }
    constexpr const 容错块类& 组(int 索引) const { return 组_.at(static_cast<std::size_t>(索引)); }

    friend bool operator==(const 容错块组类&, const 容错块组类&) = default;

private:
    int 每块容错字节数_ = 0;
    std::array<容错块类, 2> 组_{};  // a layout never has more than two groups
    int 组数_ = 0;
};

class 版本类 {
public:
    constexpr 版本类() = default;

    constexpr int 取版本号() const { return 版本号_; }  // 1..40; 0 when empty
    // Stores a copy of the alignment centres in 输出 and returns it as well.
    std::vector<int> 取方位调整坐标(std::vector<int>& 输出) const;
    constexpr int 取总字节数() const { return 总字节数_; }     // total codewords of the symbol
    constexpr int 取维数() const { return 4 * 版本号_ + 17; }  // modules per side, 21..177
    // Copies the centres and the four layouts (L, M, Q, H) and computes the total
    // codewords from the L layout. More than 最多方位调整坐标数 centres throw
    // std::out_of_range.
    constexpr void 置值(int 版本号, const std::vector<int>& 方位调整坐标, const 容错块组类& L, const 容错块组类& M,
                        const 容错块组类& Q, const 容错块组类& H) {
        if (方位调整坐标.size() > 最多方位调整坐标数) throw std::out_of_range("版本类: 方位调整坐标多于7个");
        版本号_ = 版本号;
        方位调整坐标_ = {};
        for (std::size_t i = 0; i < 方位调整坐标.size(); ++i) 方位调整坐标_[i] = 方位调整坐标[i];
        坐标数_ = static_cast<int>(方位调整坐标.size());
        容错块组表_ = {L, M, Q, H};
        有容错块组_ = true;
        // Every level splits the same codewords, so the L layout alone gives the total:
        // version 5, L: 1 x (108 + 26) = 134.
        总字节数_ = 0;
        for (int i = 0; i < L.组数(); ++i) {
            const 容错块类& 组 = L.组(i);
            总字节数_ += 组.取块数() * (组.取数据字节数() + L.取每块容错字节数());
        }
    }
    // Copy of the layout at the level's ordinal (1..4); any other ordinal throws
    // std::out_of_range.
    容错块组类 取容错块组(const 容错级别类& 级别) const { return 容错块组(级别); }
    std::string 到文本() const { return std::to_string(版本号_); }

    // Read-only views without a copy, for the encoder's version search.
    const 容错块组类& 容错块组(const 容错级别类& 级别) const;
    std::span<const int> 方位调整坐标() const { return {方位调整坐标_.data(), static_cast<std::size_t>(坐标数_)}; }

    friend bool operator==(const 版本类&, const 版本类&) = default;

private:
    int 版本号_ = 0;
    std::array<容错块组类, 4> 容错块组表_{};  // L, M, Q, H at indexes 0..3 once set
    bool 有容错块组_ = false;
    int 总字节数_ = 0;
    std::array<int, 最多方位调整坐标数> 方位调整坐标_{};  // ascending, the first 坐标数_; none for version 1
    int 坐标数_ = 0;
};

// A list of version records that views a constant table until it is changed, and then
// holds a copy of its own: the module reads the built-in table in place.
class 版本列表 {
public:
    版本列表() = default;
    版本列表(const 版本列表& 其他)
        : 自有_(其他.自有_), 视图_(其他.视自有() ? std::span<const 版本类>(自有_) : 其他.视图_) {}
    版本列表(版本列表&& 其他)
    noexcept
        : 自有_(std::move(其他.自有_)), 视图_(std::exchange(其他.视图_, {})) {}  // a moved buffer stays where it is
    版本列表& operator=(版本列表 其他) noexcept {
        std::swap(自有_, 其他.自有_);
        std::swap(视图_, 其他.视图_);
        return *this;
    }

    // Views 常量, which must outlive the list (the built-in table does).
    void 查看(std::span<const 版本类> 常量) {
        自有_.clear();
        视图_ = 常量;
    }
    // A copy of [首, 尾) of its own.
    template <class 迭代器>
    void assign(迭代器 首, 迭代器 尾) {
        自有_.assign(首, 尾);
        视图_ = 自有_;
    }
    void push_back(const 版本类& 版本) {
        拥有();
        自有_.push_back(版本);
        视图_ = 自有_;
    }
    void pop_back() {
        拥有();
        自有_.pop_back();
        视图_ = 自有_;
    }
    void clear() {
        自有_.clear();
        视图_ = {};
    }

    std::size_t size() const { return 视图_.size(); }
    bool empty() const { return 视图_.empty(); }
    const 版本类& operator[](std::size_t 索引) const { return 视图_[索引]; }
    // Throws std::out_of_range beyond the end.
    const 版本类& at(std::size_t 索引) const {
        if (索引 >= 视图_.size()) throw std::out_of_range("版本列表: 索引越界 " + std::to_string(索引));
        return 视图_[索引];
    }
    const 版本类& back() const { return 视图_.back(); }
    auto begin() const { return 视图_.begin(); }
    auto end() const { return 视图_.end(); }

    friend bool operator==(const 版本列表& 甲, const 版本列表& 乙) { return std::ranges::equal(甲.视图_, 乙.视图_); }

private:
    bool 视自有() const { return 视图_.data() == 自有_.data(); }
    void 拥有() {
        if (!视自有()) 自有_.assign(视图_.begin(), 视图_.end());
    }

    std::vector<版本类> 自有_;
    std::span<const 版本类> 视图_;  // over 自有_ or over constants
};

// The built-in table as the forty version records, version n at index n - 1: its text is
// read and the records are made while compiling (a malformed row does not compile), so
// the table is a constant (callers that keep a table of their own copy it).
std::span<const 版本类> 解析版本表();

}  // namespace lumetta::qr
