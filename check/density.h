// Inside the check: a dense symbol's note. In a trial with readers Lumetta does not use,
// a web page's reader (jsQR) read green codes of versions 31 to 40 in a third of mild phone
// captures against nine in ten for versions 1 to 10, while a strong phone reader read both.
#pragma once

#include <optional>

#include "check/scan_check.h"

namespace lumetta::check::内部 {

// The version from which a QR code symbol is dense. The trial measured the loss at 31-40
// and none at 1-10, and nothing between; the note only advises (it never changes the
// verdict), so it starts a little before the measured band: version 25 is 117 modules a
// side, past two thirds of the largest.
inline constexpr int 密集版本 = 25;

// The smaller symbol the optimiser makes, when the settings name one.
std::optional<较小符号> 较小符号之(const 生成设置& 设置);

// The note for a dense QR code symbol (none for a smaller one or Micro QR): dense codes
// lose the simpler readers first, and the optimiser's smaller symbol when there is one.
std::optional<原因> 密度原因(const 生成设置& 设置);

}  // namespace lumetta::check::内部
