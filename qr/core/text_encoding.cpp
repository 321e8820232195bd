#include "qr/core/text_encoding.h"

#include <iconv.h>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace lumetta::qr {
namespace {

// An iconv descriptor opened once per thread and direction, on the first text that needs
// it, and reused: opening one (which loads the converter's module) costs far more than
// converting a short text, and an ASCII text needs none. A descriptor is not safe to
// share between threads, so each thread has its own, kept under a thread key: a
// thread_local object with a destructor has the C library allocate at a thread's first
// use and end the program when that fails, where a key's slot needs no allocation. The
// key's destructor closes a thread's descriptor when the thread ends.
class 转换器缓存 {
public:
    // No destructor: the keys live as long as the program, and its static objects need no
    // cleanup registered at exit.
    转换器缓存(const char* 目标, const char* 来源) : 目标_(目标), 来源_(来源) {
        已建键_ = pthread_key_create(&键_, [](void* 值) { iconv_close(static_cast<iconv_t>(值)); }) == 0;
    }
    // This thread's descriptor, or 无效 when none can be opened; 用后关闭 is set when it
    // could not be kept and the caller closes it after use.
    iconv_t 描述符(bool& 用后关闭) const {
        用后关闭 = false;
        if (已建键_) {
            if (void* 已有 = pthread_getspecific(键_)) return static_cast<iconv_t>(已有);
        }
        const iconv_t 新 = iconv_open(目标_, 来源_);
        if (新 == 无效) return 无效;
        用后关闭 = !已建键_ || pthread_setspecific(键_, 新) != 0;
        return 新;
    }
    static inline const iconv_t 无效 = reinterpret_cast<iconv_t>(-1);

private:
    const char* 目标_;
    const char* 来源_;
    pthread_key_t 键_{};
    bool 已建键_ = false;
};

// Converts the whole input or nothing: a partial result is never returned.
std::optional<std::string> 转换(std::string_view 文本, const 转换器缓存& 转换器) {
    if (文本.empty()) return std::string();
    // ASCII is the same bytes in UTF-8 and GB18030: no need to ask iconv.
    bool 全ASCII = true;
    for (const char c : 文本) 全ASCII &= static_cast<unsigned char>(c) < 0x80;
    if (全ASCII) return std::string(文本);
    bool 用后关闭 = false;
    const iconv_t cd = 转换器.描述符(用后关闭);
    if (cd == 转换器缓存::无效) return std::nullopt;
    struct 关闭 {
        iconv_t cd;
        bool 要;
        ~关闭() {
            if (要) iconv_close(cd);
        }
    } 关闭描述符{cd, 用后关闭};
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string 输出(文本.size() * 4 + 16, '\0');
    char* 读 = const_cast<char*>(文本.data());  // iconv does not write its input
    std::size_t 剩余输入 = 文本.size();
    char* 写 = 输出.data();
    std::size_t 剩余输出 = 输出.size();
    std::size_t 结果 = iconv(cd, &读, &剩余输入, &写, &剩余输出);
    bool 成功 = 结果 != static_cast<std::size_t>(-1) && 剩余输入 == 0;
    if (成功) {
        // Flush any shift state (none for these encodings, but cheap to be correct).
        成功 = iconv(cd, nullptr, nullptr, &写, &剩余输出) != static_cast<std::size_t>(-1);
    }
    if (!成功) return std::nullopt;
    输出.resize(static_cast<std::size_t>(写 - 输出.data()));
    return 输出;
}

// Length of the well-formed UTF-8 sequence at the start of 文本 and its code point:
// no overlong forms, no surrogates, nothing above U+10FFFF. 0 when malformed.
std::size_t 读UTF8字符(std::string_view 文本, char32_t& 码位) {
    const auto 字节 = [&](std::size_t i) { return static_cast<unsigned char>(文本[i]); };
    const unsigned char 首 = 字节(0);
    std::size_t 长度 = 0;
    char32_t 最小 = 0;
    if (首 < 0x80) {
        码位 = 首;
        return 1;
    } else if ((首 & 0xE0) == 0xC0) {
        长度 = 2, 码位 = 首 & 0x1F, 最小 = 0x80;
    } else if ((首 & 0xF0) == 0xE0) {
        长度 = 3, 码位 = 首 & 0x0F, 最小 = 0x800;
    } else if ((首 & 0xF8) == 0xF0) {
        长度 = 4, 码位 = 首 & 0x07, 最小 = 0x10000;
    } else {
        return 0;
    }
    if (文本.size() < 长度) return 0;
    for (std::size_t i = 1; i < 长度; ++i) {
        if ((字节(i) & 0xC0) != 0x80) return 0;
        码位 = 码位 << 6 | (字节(i) & 0x3F);
    }
    if (码位 < 最小 || 码位 > 0x10FFFF || (码位 >= 0xD800 && 码位 <= 0xDFFF)) return 0;
    return 长度;
}

}  // namespace

std::optional<char32_t> 首个无GB18030形式字符(std::string_view UTF8文本) {
    // Every ASCII character has its GB18030 form (the same byte).
    if (std::all_of(UTF8文本.begin(), UTF8文本.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::nullopt;
    iconv_t 转换器 = iconv_open("GB18030", "UTF-8");
    if (转换器 == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::optional<char32_t> 结果;
    for (std::size_t 位置 = 0; 位置 < UTF8文本.size();) {
        char32_t 码位 = 0;
        const std::size_t 长度 = 读UTF8字符(UTF8文本.substr(位置), 码位);
        if (长度 == 0) {
            结果.reset();  // not UTF-8 at all: no character to name
            break;
        }
        if (!结果) {
            std::string 输入(UTF8文本.substr(位置, 长度));
            char 输出[16];
            char* 读 = 输入.data();
            std::size_t 剩余输入 = 输入.size();
            char* 写 = 输出;
            std::size_t 剩余输出 = sizeof 输出;
            iconv(转换器, nullptr, nullptr, nullptr, nullptr);
            if (iconv(转换器, &读, &剩余输入, &写, &剩余输出) == static_cast<std::size_t>(-1) || 剩余输入 != 0) {
                结果 = 码位;
            }
        }
        位置 += 长度;
    }
    iconv_close(转换器);
    return 结果;
}

std::string 码位文本(char32_t 码位) {
    char 文本[16];
    std::snprintf(文本, sizeof 文本, "U+%04X", static_cast<unsigned>(码位));
    return 文本;
}

std::optional<std::string> GB18030转UTF8(std::string_view 文本) {
    // Trivially destructible: nothing is registered for the program's exit.
    static const 转换器缓存 转换器("UTF-8", "GB18030");
    return 转换(文本, 转换器);
}

std::optional<std::string> UTF8转GB18030(std::string_view 文本) {
    static const 转换器缓存 转换器("GB18030", "UTF-8");
    return 转换(文本, 转换器);
}

}  // namespace lumetta::qr
