// Runs a table of actions that must each report one module fault, and checks
// the class, method and message of every report.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qr/core/error.h"

namespace lumetta::qr::测试 {

struct 故障用例 {
    const char* 名;
    std::function<void()> 动作;
    std::string 类;
    std::string 方法;
    std::string 信息;
};

inline void 检查故障表(const std::vector<故障用例>& 用例表) {
    for (const auto& c : 用例表) {
        SCOPED_TRACE(c.名);
        try {
            c.动作();
            ADD_FAILURE() << "no fault reported";
        } catch (const 模块异常& e) {
            EXPECT_EQ(e.记录().异常来源, c.类);
            EXPECT_EQ(e.记录().方法名称, c.方法);
            EXPECT_EQ(e.记录().异常信息, c.信息);
        }
    }
}

}  // namespace lumetta::qr::测试
