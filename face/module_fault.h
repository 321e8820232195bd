// The encoder module's faults as the face's typed errors.
#pragma once

#include "qr/core/error.h"

namespace lumetta::face {

// Throws fault as OutOfMemory when the module ran out of memory, else as EncoderFault;
// both carry the module's report.
[[noreturn]] void throwModuleFault(const qr::模块异常& fault);

}  // namespace lumetta::face
