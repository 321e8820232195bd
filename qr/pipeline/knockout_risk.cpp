#include "qr/pipeline/knockout_risk.h"

#include <algorithm>
#include <vector>

#include "qr/matrix/version_template.h"
#include "qr/model/level_mode.h"
#include "qr/model/version_table.h"

namespace lumetta::qr {

码字风险 计算码字风险(int 版本, int 级别序号, const 模块范围& 范围) {
    码字风险 风险;
    if (版本 < 1 || 版本 > 40 || 级别序号 < 0 || 级别序号 > 3 || 范围.空()) return 风险;
    const 容错块组类& 组 = 解析版本表()[static_cast<std::size_t>(版本 - 1)].容错块组(容错级别类(级别序号 + 1, 0, ""));
    // The data codewords of each block, in block order (the smaller group first).
    std::vector<int> 块数据;
    for (int g = 0; g < 组.组数(); ++g)
        for (int b = 0; b < 组.组(g).取块数(); ++b) 块数据.push_back(组.组(g).取数据字节数());
    const int 纠错 = 组.取每块容错字节数();
    // The block of each codeword as the encoder interleaves them: the data codewords a
    // column at a time over the blocks, then the EC codewords the same way.
    std::vector<int> 所属块;
    const int 最长 = *std::max_element(块数据.begin(), 块数据.end());
    for (int j = 0; j < 最长; ++j)
        for (std::size_t b = 0; b < 块数据.size(); ++b)
            if (j < 块数据[b]) 所属块.push_back(static_cast<int>(b));
    for (int j = 0; j < 纠错; ++j)
        for (std::size_t b = 0; b < 块数据.size(); ++b) 所属块.push_back(static_cast<int>(b));

    const 版本模板& 模板 = 取版本模板(版本);
    std::vector<char> 受损(所属块.size(), 0);
    for (std::size_t k = 0; k < 模板.数据顺序.size() && k / 8 < 所属块.size(); ++k) {
        const int 下标 = 模板.数据顺序[k];
        if (范围.含(下标 % 模板.宽度, 下标 / 模板.宽度)) 受损[k / 8] = 1;
    }
    std::vector<int> 每块(块数据.size(), 0);
    for (std::size_t i = 0; i < 受损.size(); ++i)
        if (受损[i]) {
            ++风险.风险码字;
            ++每块[static_cast<std::size_t>(所属块[i])];
        }
    const int 每块可纠 = 纠错 / 2;
    风险.可纠码字 = 每块可纠 * static_cast<int>(块数据.size());
    for (const int n : 每块) 风险.最差块比例 = std::max(风险.最差块比例, 每块可纠 > 0 ? double(n) / 每块可纠 : 0.0);
    return 风险;
}

}  // namespace lumetta::qr
