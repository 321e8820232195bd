// Error-correction levels and data modes.
#pragma once

#include <string>
#include <vector>

namespace lumetta::qr {

class 版本类;

class 容错级别类 {
public:
    容错级别类() = default;
    容错级别类(int 序号, int 格式位, std::string 名称) { 置值(序号, 格式位, std::move(名称)); }

    void 置值(int 序号, int 格式位, std::string 名称) {
        序号_ = 序号;
        格式位_ = 格式位;
        名称_ = std::move(名称);
    }
    int 取序号() const { return 序号_; }      // 1..4 for L, M, Q, H; 0 when empty
    int 取格式位() const { return 格式位_; }  // the two level bits of the format information
    std::string 取名称() const { return 名称_; }

    friend bool operator==(const 容错级别类&, const 容错级别类&) = default;

private:
    int 序号_ = 0;
    int 格式位_ = 0;
    std::string 名称_;
};

class 模式类 {
public:
    模式类() = default;

    void 置值(std::vector<int> 计数位数表, int 模式位, std::string 名称) {
        计数位数表_ = std::move(计数位数表);
        模式位_ = 模式位;
        名称_ = std::move(名称);
    }
    // Width of the character-count field for the version's band (1-9, 10-26, 27-40).
    int 取计数位数(const 版本类& 版本) const;
    int 取计数位数_按版本号(int 版本号) const;
    int 取模式位() const { return 模式位_; }
    std::string 取名称() const { return 名称_; }
    std::string 到文本() const { return 名称_; }
    std::vector<int> 取计数位数表() const { return 计数位数表_; }

    friend bool operator==(const 模式类&, const 模式类&) = default;

private:
    std::vector<int> 计数位数表_;
    int 模式位_ = 0;
    std::string 名称_;
};

}  // namespace lumetta::qr
