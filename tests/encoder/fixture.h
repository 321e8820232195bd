#pragma once

#include <gtest/gtest.h>

#include "qr/model/module.h"

namespace lumetta::test {

// Starts the module's shared tables for each test and frees them afterwards.
class 模块测试 : public ::testing::Test {
protected:
    qr::模块作用域 模块_;
};

}  // namespace lumetta::test
