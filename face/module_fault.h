// The encoder module's faults as the face's typed errors.
#pragma once

#include "qr/core/error.h"

#include "lumetta/error.h"

namespace lumetta::face {

// The module's report of fault, field by field.
ModuleReport moduleReport(const qr::模块异常& fault);

// Throws fault as OutOfMemory when the module ran out of memory, else as EncoderFault;
// both carry the module's report.
[[noreturn]] void throwModuleFault(const qr::模块异常& fault);

}  // namespace lumetta::face
