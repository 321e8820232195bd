// The module's shared objects: one QR code record, the level and mode containers,
// the version list and the two GF(256) fields. Built once by 初始化模块, freed by
// 清理模块 (or by a 模块作用域 going out of scope).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qr/model/level_mode.h"
#include "qr/model/record.h"
#include "qr/model/version_table.h"
#include "qr/rs/gf256.h"

namespace lumetta::qr {

struct 容错级别容器 {
    容错级别类 L, M, Q, H;
    std::vector<容错级别类> 列表;  // copies of L, M, Q, H (positions 1..4 = indexes 0..3)
};

struct 模式容器 {
    模式类 数字, 字母数字, 字节;
    // Used only when the mixed-mode option allows it; the single-mode choice never picks it.
    模式类 汉字;
};

struct 模块共享数据 {
    std::string 模块名;  // "二维码模块" once started
    二维码类 共享二维码;
    容错级别容器 容错级别;
    模式容器 模式;
    版本列表 版本表;  // version n at index n - 1
    GF256 二维码域;   // primitive 285: every Reed-Solomon computation
    GF256 第二域;     // primitive 301: built, never used afterwards
};

// Creates the shared objects and runs 初始化模块表 on the shared record.
// Calling it again while the module is started does nothing.
void 初始化模块();
// Frees the shared objects; the module must be started again before the next use.
void 清理模块();
bool 模块已初始化();

// The shared objects. Reports class "二维码模块", method "取模块", message
// "模块未初始化" when the module has not been started.
模块共享数据& 模块();

// Fills 表 with everything 初始化模块 builds (module name, cleared record, modes,
// versions, levels, both fields) without touching the module's shared objects.
void 建立模块表(模块共享数据& 表);

// The same tables for the whole process, built on first use (safe when several threads
// ask at once) and never changed afterwards. Independent of 初始化模块 and 清理模块;
// its record is never written, so encoders over it must fill records of their own.
const 模块共享数据& 只读模块表();

// Starts the module for the lifetime of the object (program start-up and shutdown).
class 模块作用域 {
public:
    模块作用域() { 初始化模块(); }
    ~模块作用域() { 清理模块(); }
    模块作用域(const 模块作用域&) = delete;
    模块作用域& operator=(const 模块作用域&) = delete;
};

// Called while the encoder splits a text into characters so that a window can process
// pending events (by the encoders of the window's entries, not by the reentrant ones);
// empty by default. Setting and calling are serialised, so a worker thread never sees a
// half-assigned callback.
void 置待处理事件回调(std::function<void()> 回调);
void 处理待处理事件();

}  // namespace lumetta::qr
