// Inside the check: the verdict from the reads of a picture and the causes its settings show.
#pragma once

#include <string>
#include <string_view>

#include "check/reading.h"

namespace lumetta::check::内部 {

// The verdict, its reasons (the causes the settings show first) and its summaries.
检查结果 判定(const 判读& 读, std::string_view 文本, const 生成设置& 设置, 读取器组 读取器们);

// The summaries: the verdict and its first reason.
void 写摘要(检查结果& 结果);
// The note every Micro QR verdict carries: zbar and many phone cameras do not read it.
原因 微型码原因();

// A reader showed the right bytes as other text; with 带建议, the reason advises the
// designator.
原因 乱码原因(const 判读& 读, 读取器组 读取器们, bool 带建议);

// Throws std::invalid_argument when the picture's sizes do not match its bytes or the
// settings do not fit the picture.
void 校验(const RGB图片& 图片, const 生成设置& 设置);

// The settings with the symbol's rectangle cut at the picture's right and bottom edges.
生成设置 裁到图片(const RGB图片& 图片, 生成设置 设置);

// 检查扫描性 with the readers given.
检查结果 检查扫描性(const RGB图片& 图片, std::string_view 文本, const 生成设置& 设置, 读取器组 读取器们);

}  // namespace lumetta::check::内部
