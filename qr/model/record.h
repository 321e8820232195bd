// The QR code record: what one encoding decides about a symbol, plus the module
// initialiser and the lookups on the module's shared tables.
#pragma once

#include <string>

#include "qr/core/byte_matrix.h"
#include "qr/model/level_mode.h"
#include "qr/model/version_table.h"

namespace lumetta::qr {

class 二维码类 {
public:
    二维码类() = default;

    // Module initialiser, run once at start-up on the shared record: clears the record,
    // builds modes, versions and levels, then initialises both GF(256) fields.
    void 初始化模块表();
    // 二维码域 from primitive 285, then 第二域 from 301.
    void 初始化GF256();

    void 初始化模式表() { 建立模式表(); }
    模式类 取模式() const { return 模式_; }
    void 置模式(模式类 模式) { 模式_ = std::move(模式); }
    // Copy of the shared numeric, alphanumeric or byte mode for 1, 2 or 4; an empty mode
    // record for any other value.
    模式类 取模式_按位(int 模式位) const;
    void 建立模式表();

    void 初始化版本表() { 建立版本表(); }
    // Copy of shared version 版本号 (1..40).
    版本类 取版本_通过版本号(int 版本号) const;
    // Copy of the shared version whose symbol has 维长度 modules per side.
    版本类 取版本_通过维长度(int 维长度) const;
    void 建立版本表();

    void 初始化容错级别表() { 建立容错级别表(); }
    // Copy of shared level 1..4 (L, M, Q, H).
    容错级别类 取容错级别_按索引(int 索引) const;
    容错级别类 取容错级别() const { return 容错级别_; }
    void 置容错级别(容错级别类 级别) { 容错级别_ = std::move(级别); }
    void 建立容错级别表();

    int 取版本号() const { return 版本号_; }
    void 置版本号(int 值) { 版本号_ = 值; }
    int 取矩阵宽度() const { return 矩阵宽度_; }
    void 置矩阵宽度(int 值) { 矩阵宽度_ = 值; }
    int 取掩图() const { return 掩图_; }
    void 置掩图(int 值) { 掩图_ = 值; }
    字节矩阵类 取矩阵() const { return 矩阵_; }
    void 置矩阵(字节矩阵类 矩阵) { 矩阵_ = std::move(矩阵); }
    int 取总字节数() const { return 总字节数_; }
    void 置总字节数(int 值) { 总字节数_ = 值; }
    int 取数据字节数() const { return 数据字节数_; }
    void 置数据字节数(int 值) { 数据字节数_ = 值; }
    int 取容错字节数() const { return 容错字节数_; }
    void 置容错字节数(int 值) { 容错字节数_ = 值; }
    int 取容错块数() const { return 容错块数_; }
    void 置容错块数(int 值) { 容错块数_ = 值; }

    // True when none of the seven integer fields is -1.
    bool 是否有效() const;
    // Module at column x, row y; a value other than 0 or 1 is a fault.
    int 矩阵取值(int x, int y) const;
    static bool 掩图是否有效(int 掩图) { return 掩图 >= 0 && 掩图 <= 7; }
    // Sets the seven integer fields to -1; mode, level and matrix stay.
    void 清除();

    // Read-only view of the matrix without a copy.
    const 字节矩阵类& 矩阵() const { return 矩阵_; }
    const std::string& 类名() const { return 类名_; }

    friend bool operator==(const 二维码类&, const 二维码类&) = default;

private:
    模式类 模式_;
    容错级别类 容错级别_;
    int 版本号_ = 0;
    int 矩阵宽度_ = 0;
    int 掩图_ = 0;
    int 总字节数_ = 0;
    int 数据字节数_ = 0;
    int 容错字节数_ = 0;
    int 容错块数_ = 0;
    字节矩阵类 矩阵_;
    std::string 类名_ = "二维码类";
};

}  // namespace lumetta::qr
