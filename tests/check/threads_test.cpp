// The check reads a big picture on two threads of its own (zbar beside zxing, the tilted
// view beside the other conditions, a very big picture averaged down in two halves), and
// batches run several checks at once. Run under
// ThreadSanitizer in CI: checks side by side give the verdict a check alone gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "check/scan_check.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

namespace lumetta::check {
namespace {

struct 图与设置 {
    int 边 = 0;
    std::vector<std::uint8_t> 字节;  // RGB rows, top first
    生成设置 设置;
};

// A version-40 symbol painted by the generation entry at 边 pixels, with what the check is
// told about it by the painter's own rule.
图与设置 画(const std::string& 文本, int 边) {
    qr::模块作用域 模块;
    const std::vector<std::uint8_t> 位图 = qr::生成二维码图片(文本, "M", 边, 边, false, 0, 0, 0, 0xFFFFFF);
    const int 版本 = qr::模块().共享二维码.取版本号();
    图与设置 图{边, std::vector<std::uint8_t>(static_cast<std::size_t>(边) * 边 * 3), {}};
    const std::size_t 行宽 = (static_cast<std::size_t>(边) * 3 + 3) / 4 * 4;
    for (int y = 0; y < 边; ++y)
        for (int x = 0; x < 边; ++x)
            for (int c = 0; c < 3; ++c)
                图.字节[(static_cast<std::size_t>(y) * 边 + x) * 3 + c] =
                    位图[54 + static_cast<std::size_t>(边 - 1 - y) * 行宽 + 3 * x + 2 - c];
    const qr::绘制符号信息 符号 = qr::取绘制符号信息(17 + 4 * 版本, 边, 边, qr::默认边距, false, 0, 0, 0);
    图.设置.版本 = 版本;
    图.设置.级别 = 容错级别::M;
    图.设置.模块像素 = 符号.模块像素;
    图.设置.符号 = {符号.左, 符号.上, 符号.边长, 符号.边长};
    图.设置.深色 = {颜色{0, 0, 0}};
    return 图;
}

TEST(扫描检查线程, 同时检查与单独检查结论相同) {
    std::string 文本(2300, 'a');
    for (std::size_t i = 0; i < 文本.size(); ++i) 文本[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    // 700 px: the reads on two threads; 2100 px: the averaging down on two threads too.
    for (const int 边 : {700, 2100}) {
        SCOPED_TRACE(边);
        const 图与设置 图 = 画(文本, 边);
        ASSERT_EQ(图.设置.版本, 40);
        const RGB图片 视图{图.边, 图.边, static_cast<std::size_t>(图.边) * 3, 图.字节};

        const 检查结果 单独 = 检查扫描性(视图, 文本, 图.设置);
        ASSERT_TRUE(单独.原尺寸可读) << 单独.摘要英文;
        ASSERT_EQ(单独.情形列表.size(), 4u);

        std::vector<检查结果> 同时(3);
        std::vector<std::thread> 线程;
        for (检查结果& 结果 : 同时) 线程.emplace_back([&] { 结果 = 检查扫描性(视图, 文本, 图.设置); });
        for (std::thread& t : 线程) t.join();
        for (const 检查结果& 结果 : 同时) {
            EXPECT_EQ(结果.判定, 单独.判定);
            EXPECT_EQ(结果.摘要英文, 单独.摘要英文);
            ASSERT_EQ(结果.情形列表.size(), 单独.情形列表.size());
            for (std::size_t i = 0; i < 结果.情形列表.size(); ++i) {
                EXPECT_EQ(结果.情形列表[i].读出, 单独.情形列表[i].读出) << i;
                EXPECT_EQ(结果.情形列表[i].未读出读取器, 单独.情形列表[i].未读出读取器) << i;
            }
        }
    }
}

}  // namespace
}  // namespace lumetta::check
