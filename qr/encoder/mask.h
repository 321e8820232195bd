// The four mask penalty rules of ISO/IEC 18004 (the conditions themselves are the
// matrix builder's, in qr/matrix/mask_condition.h).
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "qr/core/byte_matrix.h"
#include "qr/matrix/mask_condition.h"
#include "qr/matrix/packed_symbol.h"

namespace lumetta::qr {

class 掩码辅助类 {
public:
    // True when mask 掩图 (0..7) inverts the data module at column x, row y.
    bool 取数据掩码位(int 掩图, int x, int y) const;
    // Runs of five or more equal modules along rows and columns: 3 + (n - 5) per run of n.
    int 惩罚规则1(const 字节矩阵类& 矩阵) const;
    // 3 for every 2 x 2 block of equal modules, overlapping blocks each counting.
    int 惩罚规则2(const 字节矩阵类& 矩阵) const;
    // 40 for every 1011101 with four light modules on one side, along rows and columns.
    int 惩罚规则3(const 字节矩阵类& 矩阵) const;
    // 10 for every full 5 percentage points that the dark share lies away from 50 %.
    int 惩罚规则4(const 字节矩阵类& 矩阵) const;
    // Rule 1 along rows (水平 true) or along columns.
    int 惩罚规则1单向(const 字节矩阵类& 矩阵, bool 水平) const;
    // The sum of the four rules, scanning the matrix once.
    int 惩罚总分(const 字节矩阵类& 矩阵) const;

    const std::string& 类名() const { return 类名_; }

private:
    std::string 类名_ = "掩码辅助类";
};

// The sum of the four rules on a packed 0/1 plane, one, two or three words a row; the
// same total as 掩码辅助类::惩罚总分 on the plane's byte matrix when that is below 上限.
// Otherwise the scan may stop early and return some value of at least 上限.
int 打包惩罚总分(const 位平面<1>& p, int 上限 = INT_MAX);
int 打包惩罚总分(const 位平面<2>& p, int 上限 = INT_MAX);
int 打包惩罚总分(const 位平面<3>& p, int 上限 = INT_MAX);
int 打包惩罚总分(const 车道平面& p, int 上限 = INT_MAX);

}  // namespace lumetta::qr
