// Shared helpers of the model tests: a started module per test and fault capture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qr/core/error.h"
#include "qr/model/module.h"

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

struct 期望异常 {
    std::string 类名;
    std::string 方法;
    std::string 信息;
};

// Runs 动作 and checks that it reports exactly the expected module fault.
template <class 动作类型>
void 应报告(动作类型&& 动作, const 期望异常& 期望) {
    try {
        动作();
    } catch (const 模块异常& 异常) {
        EXPECT_EQ(异常.记录().异常来源, 期望.类名);
        EXPECT_EQ(异常.记录().方法名称, 期望.方法);
        EXPECT_EQ(异常.记录().异常信息, 期望.信息);
        return;
    }
    ADD_FAILURE() << "no fault reported, expected " << 期望.方法 << ": " << 期望.信息;
}

}  // namespace lumetta::qr::测试
