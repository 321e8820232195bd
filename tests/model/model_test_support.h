// Shared helpers of the model tests: a started module per test (faults: support/fault_table.h).
#pragma once

#include <gtest/gtest.h>

#include "qr/model/module.h"
#include "support/fault_table.h"

namespace lumetta::qr::测试 {

// Every test starts from a freshly started module and leaves none behind.
class 已启动模块 : public ::testing::Test {
protected:
    void SetUp() override {
        清理模块();
        初始化模块();
    }
    void TearDown() override { 清理模块(); }
};

}  // namespace lumetta::qr::测试
