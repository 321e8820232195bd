/*
 * Implements bounds-checked access to a row-major grid and the matrix that wraps it. The matrix
 * keeps its reported width and height apart from the grid's own dimensions, and the two agree only
 * once 置尺寸 has run.
 */
#include "qr/core/byte_matrix.h"

#include <algorithm>
#include <stdexcept>

#include "qr/core/error.h"

namespace lumetta::qr {

字节网格::字节网格(int 行, int 列, std::uint8_t 值) : 行数(行), 列数(列) {
    if (行 < 0 || 列 < 0) throw std::out_of_range("字节网格: 尺寸为负");
    格.assign(static_cast<std::size_t>(行) * 列, 值);
}

std::uint8_t 字节网格::取(int 行, int 列) const {
    if (行 < 0 || 行 >= 行数 || 列 < 0 || 列 >= 列数) {
        throw std::out_of_range("数组下标越界: 行 " + std::to_string(行) + ", 列 " + std::to_string(列));
    }
    return (*this)(行, 列);
}

void 字节网格::置(int 行, int 列, std::uint8_t 值) {
    if (行 < 0 || 行 >= 行数 || 列 < 0 || 列 >= 列数) {
        throw std::out_of_range("数组下标越界: 行 " + std::to_string(行) + ", 列 " + std::to_string(列));
    }
    (*this)(行, 列) = 值;
}

// A new matrix reports 0 x 0 but holds a single cell, so 取格值(0, 0) reads 0.
字节矩阵类::字节矩阵类() : 数组_(1, 1, 0) {}

void 字节矩阵类::置字节矩阵(const 字节网格& 源) {
    if (源.行数 < 1 || 源.列数 < 1) 报告异常(类名_, "置字节矩阵", "不是矩阵");
    // Measured against the grid, not 宽度_ and 高度_, so a new matrix accepts a 1 x 1 source while
    // still reporting 0 x 0.
    if (源.行数 > 数组_.行数 || 源.列数 > 数组_.列数) {
        throw std::out_of_range("置字节矩阵: 源矩阵大于目标矩阵");
    }
    for (int i = 0; i < 源.行数; ++i) {
        // Copied row by row because the grids may differ in width: with 2 source and 5 target
        // columns, row 1 moves from index 2 to index 5.
        std::copy_n(&源.格[static_cast<std::size_t>(i) * 源.列数], 源.列数,
                    &数组_.格[static_cast<std::size_t>(i) * 数组_.列数]);
    }
}

void 字节矩阵类::置尺寸(int 宽度, int 高度) {
    if (宽度 < 1 || 高度 < 1) throw std::out_of_range("置尺寸: 尺寸小于1");
    // The grid is built before the sizes change, so a failed allocation leaves the old grid and
    // sizes matching.
    数组_ = 字节网格(高度, 宽度, 0);
    宽度_ = 宽度;
    高度_ = 高度;
}

void 字节矩阵类::填充(int 值) { std::fill(数组_.格.begin(), 数组_.格.end(), static_cast<std::uint8_t>(值)); }

std::string 字节矩阵类::到文本() const {
    std::string 文本;
    for (int y = 0; y < 数组_.行数; ++y) {
        if (y > 0) 文本 += "\r\n";
        for (int x = 0; x < 数组_.列数; ++x) {
            if (x > 0) 文本 += ',';
            文本 += std::to_string(数组_(y, x));
        }
    }
    return 文本;
}

}  // namespace lumetta::qr
