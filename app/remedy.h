// 修复: the settings of the picture the generate command composed, kept so that the
// scannability check can compose it again with a change (its remedies are tried on the real
// placement of symbol, logo and caption), and the change as the controls show it.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/composer.h"
#include "check/scan_check.h"

namespace lumetta::app {

// The inputs with a change applied, as the controls will show it after 修复. A caption
// moved off the code goes just below the symbol, at its left distance.
构图输入 应用改动(构图输入 输入, const check::改动& 改);

// The picture with a change, composed as 修复 makes it (by the composer): nullopt when the
// composer refuses it (a text too long for the level, a size beyond the largest picture),
// and when the change moves the caption below the symbol where the surface has no room
// for it (a picture larger than the surface fills it, so the caption would be lost).
std::optional<check::重绘图片> 补救构图(const 构图输入& 输入, const check::改动& 改);

// The settings as the check's 当前控件.
check::当前控件 当前控件值(const 构图输入& 输入);

// A change in the window's words, in the interface's language: "建议容错级别选Q，图片尺寸改为400"
// (English: "try: level Q, size 400"); the optimiser's change names 较小's versions.
QString 补救说法(const check::改动& 改, const std::optional<check::较小符号>& 较小 = std::nullopt);

// The changes tried, each part once in the order first tried (they combine a few parts,
// so a list of whole changes would name the same part again and again), and of the sizes
// the largest: "容错级别选Q、图片尺寸最大改为600".
QString 试过说法(const std::vector<check::改动>& 试过);

// The check's summary as the window shows it: the verdict and its first reason, then the
// remedy, or what was tried when none reads well; in the interface's language.
QString 检查摘要(const check::检查结果& 结果);

}  // namespace lumetta::app
