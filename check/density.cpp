#include "check/density.h"

#include "check/wording.h"

namespace lumetta::check::内部 {

std::optional<较小符号> 较小符号之(const 生成设置& 设置) {
    if (设置.微型 || !设置.优化版本 || *设置.优化版本 >= 设置.版本) return std::nullopt;
    return 较小符号{设置.版本, *设置.优化版本};
}

std::optional<原因> 密度原因(const 生成设置& 设置) {
    if (设置.微型 || 设置.版本 < 密集版本) return std::nullopt;
    原因 r{原因码::符号过密, 格式("版本%d的二维码很密，简单的扫码软件（网页、旧版应用）最先读不出", 设置.版本),
           格式("version %d is dense, and dense symbols lose the simpler readers first (web pages, older apps)",
                设置.版本)};
    if (const std::optional<较小符号> 较小 = 较小符号之(设置)) {
        r.中文 += 格式("；混合模式可以把同样的文字放进更小的符号：版本%d → %d", 较小->现版本, 较小->新版本);
        r.英文 += 格式("; the same text in a smaller symbol: version %d → %d (--optimize)", 较小->现版本, 较小->新版本);
    }
    return r;
}

}  // namespace lumetta::check::内部
