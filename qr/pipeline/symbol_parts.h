// Which part of a symbol each module belongs to: the finder patterns' rings and centres,
// their separators, the alignment patterns, the other function patterns (timing, format
// and version information) and the data. Styles shape and colour the parts apart.
#pragma once

#include <cstdint>
#include <vector>

namespace lumetta::qr {

enum class 模块部位 : std::uint8_t {
    数据,    // data and error-correction codewords, and the remainder bits
    定位框,  // a finder pattern's 7 x 7 ring, with the light ring inside it
    定位心,  // a finder pattern's 3 x 3 centre
    分隔,    // the light separator around a finder pattern
    对齐,    // an alignment pattern's 5 x 5 modules
    功能,    // timing patterns, format and version information, the dark module
};

// A module position: column x, row y, from 0 at the top-left.
struct 模块点 {
    int x = 0, y = 0;
    friend bool operator==(const 模块点&, const 模块点&) = default;
};

// The parts of a symbol 边长 modules a side. A QR code symbol (21..177, version
// (边长 - 17) / 4) has three finders and the alignment patterns of its version; a Micro QR
// symbol (11..17) one finder at the top left and its timing along the top row and the
// left column. A side that is neither has no function patterns: every module is data.
class 符号部位 {
public:
    符号部位(int 边长, bool 微型);

    int 边长() const { return 边长_; }
    bool 微型() const { return 微型_; }
    // The top-left modules of the finder patterns' 7 x 7 squares.
    const std::vector<模块点>& 定位图() const { return 定位图_; }
    // The centres of the alignment patterns' 5 x 5 squares.
    const std::vector<模块点>& 对齐图() const { return 对齐图_; }
    // The part of module (x, y), 0 <= x, y < 边长.
    模块部位 部位(int x, int y) const {
        return static_cast<模块部位>(
            部位_[static_cast<std::size_t>(y) * static_cast<std::size_t>(边长_) + static_cast<std::size_t>(x)]);
    }

private:
    void 标记(int x0, int y0, int 宽, int 高, 模块部位 部位);

    int 边长_ = 0;
    bool 微型_ = false;
    std::vector<模块点> 定位图_;
    std::vector<模块点> 对齐图_;
    std::vector<std::uint8_t> 部位_;
};

// Whether 边长 is a Micro QR symbol's side (11, 13, 15 or 17) rather than a QR code's.
bool 微型边长(int 边长);

}  // namespace lumetta::qr
