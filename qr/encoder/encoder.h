// The encoder: a text and a level become a finished QR code symbol in a record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qr/bits/bit_vector.h"
#include "qr/bits/byte_array.h"
#include "qr/core/byte_matrix.h"
#include "qr/encoder/symbol_options.h"
#include "qr/model/level_mode.h"
#include "qr/model/module.h"
#include "qr/model/record.h"

namespace lumetta::qr {

// Codewords the version choice keeps free beside the data, for the mode indicator and the
// character count.
inline constexpr int 版本预留字节数 = 3;

// How the text handed to the encoder is written. The byte mode carries UTF-8 either way;
// the numeric and alphanumeric modes take only ASCII, which both share.
enum class 文本编码 { GB18030, UTF8 };

class 编码类 {
public:
    // An encoder over the started module's shared tables (modes, versions, the field);
    // when the module is not started this reports as 模块() does.
    编码类();
    // An encoder over the given tables, which must outlive it.
    explicit 编码类(const 模块共享数据& 表);

    // Fills 二维码 with mode, level, version, counts, mask and the finished matrix.
    // 文本 is GB18030 bytes, or UTF-8 once 置文本编码(文本编码::UTF8).
    void 编码(std::string_view 文本, const 容错级别类& 级别, 二维码类& 二维码);
    // Sets level and mode and picks the smallest version with room for 字节数 + 版本预留字节数
    // codewords, and 12 bits more when an ECI designator goes in front of the segment
    // (20 more for a Structured Append header). A version in the symbol options is the only
    // one tried; with their boost the level becomes the highest that still fits it.
    void 初始化二维码(int 字节数, const 容错级别类& 级别, const 模式类& 模式, 二维码类& 二维码);

    // With a chosen version or the boost (按位数选择), the version and level are chosen by
    // the segment's exact bits (indicator, count, data, and the ECI and Structured Append
    // headers) rather than 初始化二维码's three kept codewords: a text that fills a version to
    // the bit fits it, as ISO/IEC 18004 counts. The default choice stays as it was.
    bool 按位数选择() const { return 选项_.版本号 > 0 || 选项_.提升级别; }
    void 按位数初始化(long long 数据位数, const 容错级别类& 级别, const 模式类& 模式, 二维码类& 二维码);
    // The bits of one segment in 模式 of 数据位数 data bits at 版本号, with its headers.
    long long 单段位数(long long 数据位数, int 版本号, const 模式类& 模式) const;

    // The ECI option: when on, a byte-mode segment is preceded by the ECI designator
    // 000026, which declares its bytes UTF-8 so readers need not guess. Numeric and
    // alphanumeric segments are unchanged. Off by default, giving the symbols as before.
    void 置ECI(bool 加ECI) { 加ECI_ = 加ECI; }
    bool 取ECI() const { return 加ECI_; }
    // A chosen version or mask, the level boost and a Structured Append header (see
    // 符号选项); the defaults leave every choice to the encoder. A version outside 1..40 or
    // a mask outside 0..7 is a fault.
    void 置符号选项(const 符号选项& 选项);
    const 符号选项& 取符号选项() const { return 选项_; }
    // GB18030 by default; UTF-8 text goes into the byte mode as it is, unconverted.
    void 置文本编码(文本编码 编码) { 编码_ = 编码; }
    // On by default: walking the text's characters (选择模式, the count in 编码) lets the
    // window process pending events after every byte and every character. Off for
    // encodings outside the window's thread, which then pay nothing per byte for it.
    void 置处理待处理事件(bool 处理) { 处理事件_ = 处理; }
    // True when the option is on and 模式 is the byte mode.
    bool 是否加ECI(const 模式类& 模式) const;
    // Appends the ECI header for UTF-8: indicator 0111, then designator 26 in 8 bits.
    void 追加ECI信息(位向量类& 位) const;
    // Appends the Structured Append header of the options, when they carry one.
    void 追加结构链接信息(位向量类& 位) const;

    // Segment encoding.
    void 追加数据(std::string_view 文本, const 模式类& 模式, 位向量类& 位) const;
    void 追加数字字节(std::string_view 文本, 位向量类& 位) const;
    void 追加字母数字字节(std::string_view 文本, 位向量类& 位) const;
    void 追加8位字节(std::string_view 文本, 位向量类& 位) const;
    模式类 选择模式(std::string_view 文本) const;
    int 取字母数字码(int 字符码) const;  // -1 outside the alphanumeric set
    void 追加模式信息(const 模式类& 模式, 位向量类& 位) const;
    void 追加长度信息(int 计数, int 版本号, const 模式类& 模式, 位向量类& 位) const;

    // Termination and interleaving.
    void 结束数据位(int 数据字节数, 位向量类& 位) const;
    void 交错容错字节(const 位向量类& 位, int 总字节数, int 数据字节数, int 块数, 位向量类& 结果) const;
    void 根据块ID取数据字节数和容错字节数(int 总字节数, int 数据字节数, int 块数, int 块号, int& 块数据字节数,
                                          int& 块容错字节数) const;
    字节数组类 生成容错字节(const 字节数组类& 数据, int 容错字节数) const;

    // Mask choice.
    int 计算掩码惩罚(const 字节矩阵类& 矩阵) const;
    int 选择掩图(const 位向量类& 位, const 容错级别类& 级别, int 版本号, 字节矩阵类& 矩阵) const;

    // Splits a GB18030 text into characters (a byte above 'z' starts a two-byte character).
    static std::vector<std::string> 分解字符(std::string_view 文本);
    static bool 是否数字(std::string_view 字符);
    // GB18030 -> UTF-8. Bytes that do not decode are a fault of class "编码类", method "转换为UTF8".
    std::string 转换为UTF8(std::string_view 文本) const;

    const std::string& 类名() const { return 类名_; }

private:
    // 编码 with mixed modes: what the symbol options' 混合模式 turns on.
    void 混合编码(std::string_view 文本, const 容错级别类& 级别, 二维码类& 二维码);
    // Records version v's counts and width in 二维码 when its data codewords hold 所需位数
    // at 级别 (with the boost, at the highest level that still holds them); false otherwise.
    bool 试版本(int v, long long 所需位数, const 容错级别类& 级别, 二维码类& 二维码) const;
    // From the header and data bits to the finished matrix: termination, blocks, mask.
    void 完成符号(位向量类& 头部位, 二维码类& 二维码) const;
    // 交错容错字节 for counts whose blocks all hold data and error correction and add up.
    void 交错整齐块(const 位向量类& 位, int 总字节数, int 数据字节数, int 块数, 位向量类& 结果) const;

    const 模块共享数据& 表_;
    std::string 类名_ = "编码类";
    const std::array<int, 96>* 字母数字表_;  // parsed once per process
    bool 加ECI_ = false;
    bool 处理事件_ = true;
    符号选项 选项_;
    文本编码 编码_ = 文本编码::GB18030;
};

}  // namespace lumetta::qr
