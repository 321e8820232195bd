#include "app/memory_release.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace lumetta::app {

void 分段归还(void* 起, std::size_t 字节) {
    constexpr std::size_t 最小 = std::size_t{64} << 20;
    constexpr std::size_t 每段 = std::size_t{16} << 20;
    if (起 == nullptr || 字节 < 最小) {
        return;
    }
    const auto 页 = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto 首 = reinterpret_cast<std::uintptr_t>(起);
    // Only whole pages inside the buffer: the allocator's own bookkeeping around it stays.
    const std::uintptr_t 开始 = (首 + 页 - 1) / 页 * 页;
    const std::uintptr_t 结束 = (首 + 字节) / 页 * 页;
    for (std::uintptr_t 位置 = 开始; 位置 < 结束; 位置 += 每段) {
        const std::size_t 段长 = std::min<std::uintptr_t>(每段, 结束 - 位置);
        // Advice only: a refusal leaves the pages to the free that follows.
        madvise(reinterpret_cast<void*>(位置), 段长, MADV_DONTNEED);
    }
}

void 分段释放(QImage 图片) {
    // Pixels shared with another QImage are still in use there.
    if (!图片.isNull() && 图片.isDetached()) {
        分段归还(图片.bits(), static_cast<std::size_t>(图片.sizeInBytes()));
    }
}

}  // namespace lumetta::app
