#include "qr/model/level_mode.h"

#include "qr/model/version_table.h"

namespace lumetta::qr {

int 模式类::取计数位数(const 版本类& 版本) const { return 取计数位数_按版本号(版本.取版本号()); }

int 模式类::取计数位数_按版本号(int 版本号) const {
    // Bands 1-9, 10-26, 27-40; anything below 1 counts as the first band.
    const std::size_t 段 = 版本号 <= 9 ? 0 : 版本号 <= 26 ? 1 : 2;
    return 计数位数表_.at(段);  // an empty mode record has no widths: index fault
}

}  // namespace lumetta::qr
