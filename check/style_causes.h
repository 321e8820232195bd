// Inside the check: what a picture's style does to reading it (small dots or thin bars,
// finder shapes that break the finder's proportions, light finder colours or fill stops)
// and the style changes worth trying for it.
#pragma once

#include <vector>

#include "check/scan_check.h"

namespace lumetta::check::内部 {

// Whether the style changes the shapes readers meet (modules other than whole squares,
// finder rings or centres other than square): averaged down, such shapes blur into the
// squares they stand for, so the full-size read reads such a picture at its own resolution.
bool 改变形状(const 样式信息& 样);

// The causes the style shows, most important first (the fill's contrast is 颜色原因's).
std::vector<原因> 样式原因(const 生成设置& 设置);

// The style changes worth trying, least disruptive first: those the reasons point at, then
// whole modules and square finders for a styled picture the reads lose.
std::vector<改动> 样式改动(const std::vector<原因>& 原因们, const 生成设置& 设置);

// The colour, darkened (its hue kept) until it contrasts at least 目标 : 1 with 背景;
// unchanged when it does already or when 背景 is the darker.
颜色 加深到(颜色 色, 颜色 背景, double 目标);

// A colour as RRGGBB.
std::string 十六进制(颜色 色);

}  // namespace lumetta::check::内部
