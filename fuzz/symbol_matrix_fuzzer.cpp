// Fuzzes 生成符号矩阵 with any text and any level letter.
// Input: the level (see 读级别), then the text bytes.
// Properties: only 模块异常 and std::out_of_range may escape; an invalid letter is a
// fault; a text that must fit does encode; a symbol is square with side 17 + 4v for a
// version v in 1..40, and every module is 0 or 1.
#include <cstdint>
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "qr/core/error.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

using namespace lumetta;
using namespace lumetta::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qr::初始化模块();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* 数据, std::size_t 长度) {
    输入读取器 读(数据, 长度);
    const auto 级别 = 读级别(读);
    const std::string_view 文本 = 读.其余();

    qr::字节矩阵类 符号;
    try {
        符号 = qr::生成符号矩阵(文本, 级别);
    } catch (const qr::模块异常&) {
        断言(!级别有效(级别) || !必能编码(文本), "a valid level and a short ASCII text were refused");
        return 0;
    } catch (const std::out_of_range&) {
        断言(!级别有效(级别) || !必能编码(文本), "a valid level and a short ASCII text were refused");
        return 0;
    }
    断言(级别有效(级别), "an invalid level letter was accepted");

    const int 边 = 符号.取宽度();
    断言(符号.取高度() == 边, "the symbol is not square");
    断言(边 >= 21 && 边 <= 177 && (边 - 17) % 4 == 0, "the symbol side is not 17 + 4v for v in 1..40");
    const qr::字节网格& 网格 = 符号.数组();
    断言(网格.行数 == 边 && 网格.列数 == 边 && 网格.格.size() == static_cast<std::size_t>(边) * 边,
         "the grid does not match the symbol's size");
    for (const std::uint8_t 格 : 网格.格) 断言(格 <= 1, "a module is neither 0 nor 1");
    return 0;
}
