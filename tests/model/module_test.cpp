// Module start-up, cleanup and the pending-events hook.
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "qr/model/module.h"

namespace lumetta::qr::测试 {
namespace {

const 期望故障 模块未初始化{"二维码模块", "取模块", "模块未初始化"};

using 模块启动测试 = 已启动模块;

TEST_F(模块启动测试, 启动后的共享对象) {
    ASSERT_TRUE(模块已初始化());
    模块共享数据& 共享 = 模块();
    EXPECT_EQ(共享.模块名, "二维码模块");

    const 二维码类& 记录 = 共享.共享二维码;
    EXPECT_EQ(记录.类名(), "二维码类");
    for (int 值 : {记录.取版本号(), 记录.取矩阵宽度(), 记录.取掩图(), 记录.取总字节数(), 记录.取数据字节数(),
                   记录.取容错字节数(), 记录.取容错块数()})
        EXPECT_EQ(值, -1);
    EXPECT_FALSE(记录.是否有效());

    ASSERT_EQ(共享.版本表.size(), 40u);
    for (int v = 1; v <= 40; ++v) EXPECT_EQ(共享.版本表[static_cast<std::size_t>(v - 1)].取版本号(), v);

    const 容错级别容器& 级别 = 共享.容错级别;
    EXPECT_EQ(级别.L, 容错级别类(1, 1, "L"));
    EXPECT_EQ(级别.M, 容错级别类(2, 0, "M"));
    EXPECT_EQ(级别.Q, 容错级别类(3, 3, "Q"));
    EXPECT_EQ(级别.H, 容错级别类(4, 2, "H"));
    EXPECT_EQ(级别.列表, (std::vector<容错级别类>{级别.L, 级别.M, 级别.Q, 级别.H}));

    EXPECT_EQ(共享.模式.数字.取模式位(), 1);
    EXPECT_EQ(共享.模式.字母数字.取模式位(), 2);
    EXPECT_EQ(共享.模式.字节.取模式位(), 4);

    EXPECT_EQ(共享.二维码域.取标识(), "GF256:285");
    EXPECT_EQ(共享.第二域.取标识(), "GF256:301");
    EXPECT_EQ(共享.二维码域.类名(), "GF256");
    EXPECT_EQ(共享.第二域.类名(), "GF256");
    // Each field works with its own polynomial: 2 x 128 wraps to 0x11D ^ 0x100 and 0x12D ^ 0x100.
    EXPECT_EQ(共享.二维码域.相乘(2, 128), 29);
    EXPECT_EQ(共享.第二域.相乘(2, 128), 45);
}

TEST_F(模块启动测试, 再次初始化不改变已启动的模块) {
    模块().共享二维码.置版本号(5);
    模块().版本表.pop_back();
    初始化模块();
    EXPECT_EQ(模块().共享二维码.取版本号(), 5);
    EXPECT_EQ(模块().版本表.size(), 39u);
}

TEST_F(模块启动测试, 模块初始化表重建共享表) {
    模块().版本表.clear();
    模块().容错级别.列表[0].置值(0, 0, "");
    模块().模式.字节 = 模式类{};
    模块().共享二维码.置掩图(3);
    模块().共享二维码.初始化模块表();
    EXPECT_EQ(模块().版本表.size(), 40u);
    EXPECT_EQ(模块().容错级别.列表[0], 容错级别类(1, 1, "L"));
    EXPECT_EQ(模块().模式.字节.取名称(), "字节");
    EXPECT_EQ(模块().共享二维码.取掩图(), -1);
}

TEST(模块生命周期测试, 启动前与清理后取模块报告未初始化) {
    清理模块();
    EXPECT_FALSE(模块已初始化());
    期望模块异常([] { 模块(); }, 模块未初始化);
    // Lookups of a record go through the shared objects and report the same way.
    二维码类 记录;
    期望模块异常([&] { 记录.取版本_通过版本号(1); }, 模块未初始化);

    初始化模块();
    EXPECT_TRUE(模块已初始化());
    EXPECT_EQ(记录.取版本_通过版本号(1).取总字节数(), 26);
    清理模块();
    EXPECT_FALSE(模块已初始化());
    期望模块异常([] { 模块(); }, 模块未初始化);
    清理模块();  // cleaning an idle module is harmless

    // A fresh start after cleanup builds everything again.
    初始化模块();
    EXPECT_EQ(模块().版本表.size(), 40u);
    EXPECT_EQ(模块().共享二维码.取版本号(), -1);
    清理模块();
}

TEST(模块生命周期测试, 作用域启动并清理模块) {
    清理模块();
    {
        模块作用域 作用域;
        EXPECT_TRUE(模块已初始化());
        EXPECT_EQ(模块().模块名, "二维码模块");
    }
    EXPECT_FALSE(模块已初始化());
    期望模块异常([] { 模块(); }, 模块未初始化);
}

TEST(待处理事件测试, 默认不做任何事_设置后每次调用回调) {
    处理待处理事件();  // nothing set: no effect, no fault
    int 次数 = 0;
    置待处理事件回调([&] { ++次数; });
    处理待处理事件();
    处理待处理事件();
    EXPECT_EQ(次数, 2);
    置待处理事件回调({});
    处理待处理事件();
    EXPECT_EQ(次数, 2);
}

}  // namespace
}  // namespace lumetta::qr::测试
