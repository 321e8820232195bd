// The one fault check of the tests: an action must report exactly one module fault with
// the expected class, method and message. Single cases and tables of cases.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qr/core/error.h"

namespace lumetta::qr::测试 {

struct 期望故障 {
    std::string 类;
    std::string 方法;
    std::string 信息;
};

inline void 期望模块异常(const std::function<void()>& 动作, const 期望故障& 期望) {
    try {
        动作();
        ADD_FAILURE() << "no fault reported; expected " << 期望.类 << "." << 期望.方法 << ": " << 期望.信息;
    } catch (const 模块异常& e) {
        EXPECT_EQ(e.记录().异常来源, 期望.类);
        EXPECT_EQ(e.记录().方法名称, 期望.方法);
        EXPECT_EQ(e.记录().异常信息, 期望.信息);
    }
}

inline void 期望模块异常(const std::function<void()>& 动作, const std::string& 类, const std::string& 方法,
                         const std::string& 信息) {
    期望模块异常(动作, 期望故障{类, 方法, 信息});
}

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
        期望模块异常(c.动作, c.类, c.方法, c.信息);
    }
}

}  // namespace lumetta::qr::测试
