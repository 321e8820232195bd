// Inside the check: a reader is one decoder the check reads its grey views with. The check
// asks a list of them (读取器列表) and judges by what they read, so a reader is one file
// that implements this and one line in reader_list.cpp.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "check/views.h"

namespace lumetta::check::内部 {

// What a reader made of a view.
struct 读取结果 {
    std::string 文本;                 // what the reader hands its user, as UTF-8
    std::optional<std::string> 字节;  // the symbol's data bytes, where this read gives them
};

// How a view is to be read.
struct 读取方式 {
    double 每模块像素 = 3;  // in this view
    bool 大视图 = false;    // a larger view read after the first failed: worth the reader's own
                            // downscaled tries
    bool 原大小 = false;    // the picture at its own resolution, read as a still picture is
                            // (every line), not as a camera's view of it
};

class 读取器 {
public:
    virtual ~读取器() = default;
    // The name a verdict and its reasons call it by ("zxing").
    virtual std::string_view 名称() const = 0;
    // Reads the one QR code in 图, or nothing.
    virtual std::optional<读取结果> 读(const 灰度图& 图, const 读取方式& 方式) const = 0;
    // The data bytes of what 读 reads, for a reader whose 文本 is its own guess of the
    // character set; only asked when 读 gave no 字节.
    virtual std::optional<std::string> 读字节(const 灰度图& 图, const 读取方式& 方式) const {
        const std::optional<读取结果> r = 读(图, 方式);
        return r ? r->字节 : std::nullopt;
    }
    // Cheap enough to go first where every reader must read a picture (a remedy's): most
    // pictures that fail then cost one quick read.
    virtual bool 快() const { return false; }
};

// The readers the check reads with, in the order it names them: each is made once and
// shared by every check (their reads keep no state, so threads may share them).
std::span<const 读取器* const> 读取器列表();
// The readers of a picture made with 设置: for a Micro QR symbol only those that read it.
std::span<const 读取器* const> 读取器列表(bool 微型);

}  // namespace lumetta::check::内部
