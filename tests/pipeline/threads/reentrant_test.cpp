// The reentrant encoding run from several threads at once must give exactly the symbols
// the single-threaded entry gives, and must never enter the pending-events callback.
// This program is also built alone with ThreadSanitizer (scripts/test.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "qr/core/error.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace lumetta::qr {
namespace {

struct 用例 {
    std::string 文本;  // GB18030 bytes
    std::string 级别;
};

std::vector<用例> 用例表() {
    std::vector<用例> 表 = {
        {"01234567", "M"},              // numeric
        {"HELLO WORLD", "Q"},           // alphanumeric
        {"hello", "l"},                 // byte, lower-case letter
        {"\xd6\xd0\xce\xc4", "H"},      // 中文 in GB18030
        {std::string(300, 'a'), "M"},   // several blocks
        {std::string(1200, '7'), "L"},  // version with version information
        {"https://example.com/?q=" + std::string(80, 'x'), "Q"},
    };
    for (int i = 0; i < 24; ++i) 表.push_back({"line " + std::to_string(i * 7919), "LMQH"[i % 4] + std::string()});
    return 表;
}

TEST(ReentrantEncoding, ThreadsMatchTheSharedRecordEntry) {
    const std::vector<用例> 表 = 用例表();
    std::vector<字节矩阵类> 期望;
    std::atomic<int> 回调次数{0};
    {
        模块作用域 模块;
        置待处理事件回调([&] { ++回调次数; });
        for (const 用例& c : 表) 期望.push_back(生成符号矩阵(c.文本, c.级别));
    }
    // The specified entry still lets the window process events while it encodes.
    EXPECT_GT(回调次数.load(), 0);
    回调次数 = 0;

    // The module is stopped: the reentrant call depends on nothing it owns.
    ASSERT_FALSE(模块已初始化());
    const unsigned 线程数 = 8;
    std::vector<std::vector<符号结果>> 结果(线程数);
    std::vector<std::thread> 线程;
    for (unsigned t = 0; t < 线程数; ++t)
        线程.emplace_back([&, t] {
            // Every thread walks the cases from a different start, so equal texts meet.
            结果[t].resize(表.size());
            for (std::size_t k = 0; k < 表.size(); ++k) {
                const std::size_t i = (k + t * 5) % 表.size();
                结果[t][i] = 编码符号(表[i].文本, 表[i].级别);
            }
        });
    for (std::thread& t : 线程) t.join();

    for (unsigned t = 0; t < 线程数; ++t)
        for (std::size_t i = 0; i < 表.size(); ++i) {
            SCOPED_TRACE("thread " + std::to_string(t) + ", case " + std::to_string(i));
            EXPECT_EQ(结果[t][i].矩阵.数组().格, 期望[i].数组().格);
            EXPECT_EQ(结果[t][i].矩阵.取宽度(), 期望[i].取宽度());
            EXPECT_EQ(结果[t][i].矩阵.取宽度(), 17 + 4 * 结果[t][i].版本号);
        }
    EXPECT_EQ(回调次数.load(), 0) << "the reentrant call entered the pending-events callback";
    置待处理事件回调({});
}

TEST(ReentrantEncoding, FaultsAreThrownPerCall) {
    EXPECT_THROW(编码符号(std::string(2954, 'a'), "L"), 模块异常);
    EXPECT_THROW(编码符号("x", "Z"), 模块异常);
    // A fault leaves nothing behind for the next call.
    EXPECT_EQ(编码符号("x", "L").版本号, 1);
}

// Setting the callback while another thread runs it must be serialised (ThreadSanitizer
// reports the race otherwise); afterwards the last callback set is the one called.
TEST(ReentrantEncoding, CallbackSetWhileAnotherThreadCallsIt) {
    std::atomic<bool> 停{false};
    std::atomic<long> 次数{0};
    std::atomic<long> 轮数{0};
    std::thread 调用者([&] {
        while (!停) {
            处理待处理事件();
            ++轮数;
        }
    });
    // Keeps changing the callback until the other thread has called it many times.
    for (int i = 0; i < 2000 || 轮数 < 2000; ++i)
        置待处理事件回调(i % 2 ? std::function<void()>([&] { ++次数; }) : nullptr);
    停 = true;
    调用者.join();
    置待处理事件回调([&] { 次数 = -1; });
    处理待处理事件();
    EXPECT_EQ(次数.load(), -1);
    置待处理事件回调({});
    处理待处理事件();
    EXPECT_EQ(次数.load(), -1);
}

}  // namespace
}  // namespace lumetta::qr
