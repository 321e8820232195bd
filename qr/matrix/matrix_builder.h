// The matrix builder: lays a complete symbol into a byte matrix — finder patterns with
// their separators, the dark module, alignment and timing patterns, format (type) and
// version information, and the data bits in zig-zag order under a data mask.
//
// Modules are addressed (x, y) = (column, row) from 0 at the top-left; values are
// 0 light, 1 dark, 255 empty (not yet written). Versions are passed as numbers 1..40.
//
// The operations are defined by concern: the whole build and the function patterns in
// matrix_builder.cpp, type and version information in format_information.cpp, the data
// bits in placement.cpp. The tables are in pattern_tables.h, the per-version layouts the
// whole build copies in version_template.h.
#pragma once

#include <memory>
#include <string>

#include "qr/bits/bit_vector.h"
#include "qr/core/byte_matrix.h"
#include "qr/matrix/packed_symbol.h"
#include "qr/matrix/pattern_tables.h"
#include "qr/model/level_mode.h"

namespace lumetta::qr {

class 矩阵应用类 {
public:
    // A builder with the built-in tables (parsed once per process and shared).
    矩阵应用类();
    // A builder whose tables are parsed from the given texts.
    explicit 矩阵应用类(const 图形表文本& 文本);

    // Clears the matrix and lays the whole symbol: function patterns, type information,
    // version information and the data bits under mask 掩图 (0..7).
    void 构建矩阵(const 位向量类& 数据位, const 容错级别类& 级别, int 版本号, int 掩图, 字节矩阵类& 矩阵) const;
    // Every module becomes 255.
    void 清空矩阵(字节矩阵类& 矩阵) const;
    // Finders with separators, the dark module, alignment patterns, timing lines.
    void 插入基本图形(int 版本号, 字节矩阵类& 矩阵) const;
    void 插入探测图与分割图(字节矩阵类& 矩阵) const;
    bool 是否空值(int 值) const { return 值 == 255; }
    bool 是否有效值(int 值) const { return 值 == 0 || 值 == 1 || 值 == 255; }
    // (Re)parses the six tables from this builder's texts.
    void 初始化图形表();
    void 插入位置探测图(int x0, int y0, 字节矩阵类& 矩阵) const;
    // Dark module at (8, h - 8).
    void 左下角插入黑点(字节矩阵类& 矩阵) const;
    void 插入方位调整标识组(int 版本号, 字节矩阵类& 矩阵) const;
    // Alignment pattern with its top-left module at (x0, y0).
    void 插入方位调整标识(int x0, int y0, 字节矩阵类& 矩阵) const;
    void 插入定位基线(字节矩阵类& 矩阵) const;
    // Number of significant bits: 0 -> 0, 1 -> 1, 1335 -> 11.
    int 取最高位(int 值) const;
    // Remainder of 值 * 2^(m-1) divided by 生成多项式 over GF(2), m = 取最高位(生成多项式).
    int 计算BCH码(int 值, int 生成多项式) const;
    // Appends the 15 masked type information bits to 位 (which must be empty).
    void 标记类型信息位(const 容错级别类& 级别, int 掩图, 位向量类& 位) const;
    void 插入类型信息(const 容错级别类& 级别, int 掩图, 字节矩阵类& 矩阵) const;
    // Appends the 18 version information bits to 位 (which must be empty).
    void 标记版本信息位(int 版本号, 位向量类& 位) const;
    // Both 6 x 3 blocks for versions 7..40; nothing below 7.
    void 插入版本信息(int 版本号, 字节矩阵类& 矩阵) const;
    // Fills every empty module in zig-zag order; mask -1 leaves the data unmasked.
    void 插入数据信息位(const 位向量类& 数据位, int 掩图, 字节矩阵类& 矩阵) const;
    void 插入水平分割图(int x0, int y0, 字节矩阵类& 矩阵) const;
    void 插入垂直分割图(int x0, int y0, 字节矩阵类& 矩阵) const;

    // The symbol of version 版本号 (1..40) with the data bits in place but no mask and no
    // type information, packed, in the built-in layout whatever tables this builder has.
    // Data bits that do not fit are reported as 插入数据信息位 does.
    void 构建打包符号(const 位向量类& 数据位, int 版本号, 打包符号& 符号) const;
    // Type information word, most significant bit first as 标记类型信息位 appends it:
    // 5 level/mask bits, 10 BCH bits, XOR 0x5412. An invalid mask is reported as
    // 标记类型信息位 does.
    int 类型信息字(const 容错级别类& 级别, int 掩图) const;

    const std::string& 类名() const { return 类名_; }

private:
    std::string 类名_ = "矩阵应用类";
    std::shared_ptr<const 图形表文本> 文本_;  // null: the built-in texts
    std::shared_ptr<const 图形表集> 表_;
};

}  // namespace lumetta::qr
