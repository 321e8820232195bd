#include "face/module_fault.h"

#include "lumetta/error.h"

namespace lumetta::face {

ModuleReport moduleReport(const qr::模块异常& fault) {
    const qr::异常记录& 记录 = fault.记录();
    return {记录.异常来源, 记录.方法名称, 记录.异常信息};
}

void throwModuleFault(const qr::模块异常& fault) {
    if (fault.记录().种类 == qr::异常种类::内存不足) throw OutOfMemory("out of memory", moduleReport(fault));
    throw EncoderFault(fault.what(), moduleReport(fault));
}

}  // namespace lumetta::face
