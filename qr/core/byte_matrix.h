// A grid of unsigned 8-bit cells addressed (x, y) = (column, row) from 0.
// Module conventions: 0 light, 1 dark, 255 not yet set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumetta::qr {

// Flat row-major storage: cell (row, col) at index row * 列数 + col.
struct 字节网格 {
    int 行数 = 0;  // rows, >= 0
    int 列数 = 0;  // columns, >= 0
    std::vector<std::uint8_t> 格;

    字节网格() = default;
    字节网格(int 行, int 列, std::uint8_t 值 = 0);

    // Checked access; throws std::out_of_range.
    std::uint8_t 取(int 行, int 列) const;
    void 置(int 行, int 列, std::uint8_t 值);
    // Unchecked access for hot loops that already know the bounds.
    std::uint8_t operator()(int 行, int 列) const { return 格[static_cast<std::size_t>(行) * 列数 + 列]; }
    std::uint8_t& operator()(int 行, int 列) { return 格[static_cast<std::size_t>(行) * 列数 + 列]; }

    friend bool operator==(const 字节网格&, const 字节网格&) = default;
};

class 字节矩阵类 {
public:
    字节矩阵类();

    int 取高度() const { return 高度_; }
    int 取宽度() const { return 宽度_; }
    字节网格 取数组() const { return 数组_; }
    // Read-only view of the grid without a copy, for scans of the whole matrix.
    const 字节网格& 数组() const { return 数组_; }
    std::uint8_t* 数据() { return 数组_.格.data(); }

    // Copies the source's cells into the top-left of the grid; the size stays.
    void 置字节矩阵(const 字节网格& 源);
    // Replaces the grid by a zero-filled one of 高度 rows x 宽度 columns (both >= 1).
    void 置尺寸(int 宽度, int 高度);
    int 取格值(int x, int y) const { return 数组_.取(y, x); }
    // Stores the low 8 bits of 值 (so -1 reads back as 255).
    void 置格值(int x, int y, int 值) { 数组_.置(y, x, static_cast<std::uint8_t>(值)); }
    void 填充(int 值 = 0);
    // Rows of decimal values joined by ",", rows joined by "\r\n".
    std::string 到文本() const;

    const std::string& 类名() const { return 类名_; }

    friend bool operator==(const 字节矩阵类&, const 字节矩阵类&) = default;

private:
    std::string 类名_ = "字节矩阵类";
    字节网格 数组_;
    int 宽度_ = 0;
    int 高度_ = 0;
};

}  // namespace lumetta::qr
