// The readers every check reads with. A new reader is a file that makes it, declared and
// listed here.
#include <memory>
#include <vector>

#include "check/reader.h"

namespace lumetta::check::内部 {

std::unique_ptr<读取器> 造zxing读取器();
std::unique_ptr<读取器> 造zxing微型读取器();
std::unique_ptr<读取器> 造zbar读取器();

std::span<const 读取器* const> 读取器列表() {
    static const std::unique_ptr<读取器> 读取器们[] = {造zxing读取器(), 造zbar读取器()};
    static const std::vector<const 读取器*> 列表 = [] {
        std::vector<const 读取器*> 列;
        for (const std::unique_ptr<读取器>& 读者 : 读取器们) 列.push_back(读者.get());
        return 列;
    }();
    return 列表;
}

std::span<const 读取器* const> 读取器列表(bool 微型) {
    if (!微型) return 读取器列表();
    static const std::unique_ptr<读取器> 微型读取器 = 造zxing微型读取器();
    static const 读取器* const 列表[] = {微型读取器.get()};
    return 列表;
}

}  // namespace lumetta::check::内部
