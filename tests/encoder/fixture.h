#pragma once

#include <gtest/gtest.h>

#include "qr/core/error.h"
#include "qr/model/module.h"

namespace lumetta::test {

// Starts the module's shared tables for each test and frees them afterwards.
class 模块测试 : public ::testing::Test {
protected:
    qr::模块作用域 模块_;
};

// Runs f and returns the module fault it reports; fails the test when none is reported.
template <typename F>
qr::异常记录 捕获异常(F&& f) {
    try {
        f();
    } catch (const qr::模块异常& e) {
        return e.记录();
    }
    ADD_FAILURE() << "expected a module fault";
    return {};
}

}  // namespace lumetta::test
