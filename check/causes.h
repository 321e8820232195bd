// Inside the check: the causes that follow from the settings a picture was made with.
#pragma once

#include <vector>

#include "check/scan_check.h"

namespace lumetta::check::内部 {

// Causes that follow from the settings alone, most important first. They explain a verdict
// the reads gave; they never decide it.
std::vector<原因> 设置原因(const 生成设置& 设置);

// The symbol with its quiet border (设置.静区模块 modules on every side), in picture pixels,
// clamped to what an int holds.
矩形 带静区符号(const 生成设置& 设置);

}  // namespace lumetta::check::内部
