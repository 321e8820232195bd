#include "face/module_fault.h"

#include "lumetta/error.h"

namespace lumetta::face {

void throwModuleFault(const qr::模块异常& fault) {
    if (fault.记录().种类 == qr::异常种类::内存不足) throw OutOfMemory("out of memory", fault.what());
    throw EncoderFault(fault.what(), fault.what());
}

}  // namespace lumetta::face
