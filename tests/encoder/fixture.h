#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qr/core/byte_matrix.h"
#include "qr/model/module.h"

namespace lumetta::test {

// Starts the module's shared tables for each test and frees them afterwards.
class 模块测试 : public ::testing::Test {
protected:
    qr::模块作用域 模块_;
};

// A matrix as rows of 0 and 1, top first, as segno and Zint are asked to print theirs.
inline std::string 行文本(const qr::字节矩阵类& m) {
    std::string 文;
    for (int y = 0; y < m.取高度(); ++y) {
        for (int x = 0; x < m.取宽度(); ++x) 文 += static_cast<char>('0' + m.取格值(x, y));
        文 += '\n';
    }
    return 文;
}

}  // namespace lumetta::test
