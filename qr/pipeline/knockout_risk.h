// What clearing a range of modules costs a symbol: the codewords it touches, block by
// block, against what the level's Reed-Solomon codewords correct.
#pragma once

#include "qr/pipeline/knockout.h"

namespace lumetta::qr {

struct 码字风险 {
    int 风险码字 = 0;       // codewords with at least one module in the range
    int 可纠码字 = 0;       // codewords the level corrects, over all blocks: half each block's EC codewords
    double 最差块比例 = 0;  // the block with the most at risk: its codewords at risk over those it corrects
};

// For a symbol of version 版本 (1..40) at level 级别序号 (0 L .. 3 H): the codewords whose
// modules (in data placement order, eight a codeword, remainder bits left out) lie in 范围,
// and for each block (codewords interleaved as the encoder writes them) that count against
// half its EC codewords. Anything outside those ranges gives no risk.
码字风险 计算码字风险(int 版本, int 级别序号, const 模块范围& 范围);

}  // namespace lumetta::qr
