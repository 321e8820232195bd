#include "qr/model/module.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

#include "qr/core/error.h"

namespace lumetta::qr {

namespace {

// The one place the shared objects live between 初始化模块 and 清理模块.
std::optional<模块共享数据> 共享数据;
std::mutex 回调锁;
std::function<void()> 待处理事件回调;       // guarded by 回调锁
std::atomic<bool> 有待处理事件回调{false};  // lets the common case skip the lock

}  // namespace

void 初始化模块() {
    if (共享数据) return;
    // Creation: the record (integer fields 0), the level container with four empty
    // entries in its list, the empty modes, the empty version list and the two fields,
    // not yet initialised.
    模块共享数据& 共享 = 共享数据.emplace();
    共享.容错级别.列表.assign(4, 容错级别类{});
    共享.模块名 = "二维码模块";
    try {
        共享.共享二维码.初始化模块表();
    } catch (...) {
        共享数据.reset();  // never leave a half-built module behind
        throw;
    }
}

void 清理模块() { 共享数据.reset(); }

bool 模块已初始化() { return 共享数据.has_value(); }

模块共享数据& 模块() {
    if (!共享数据) 报告异常("二维码模块", "取模块", "模块未初始化");
    return *共享数据;
}

const 模块共享数据& 只读模块表() {
    static const 模块共享数据 表 = [] {
        模块共享数据 t;
        t.容错级别.列表.assign(4, 容错级别类{});
        建立模块表(t);
        return t;
    }();
    return 表;
}

void 置待处理事件回调(std::function<void()> 回调) {
    std::function<void()> 旧;
    {
        std::lock_guard 守(回调锁);
        旧 = std::exchange(待处理事件回调, std::move(回调));
        有待处理事件回调.store(static_cast<bool>(待处理事件回调), std::memory_order_release);
    }
    // The old callback is destroyed outside the lock, which it may not expect to hold.
}

void 处理待处理事件() {
    if (!有待处理事件回调.load(std::memory_order_acquire)) return;
    std::function<void()> 回调;
    {
        std::lock_guard 守(回调锁);
        if (!待处理事件回调) return;
        回调 = 待处理事件回调;
    }
    // Called without the lock: it may process events that set another callback.
    回调();
}

}  // namespace lumetta::qr
