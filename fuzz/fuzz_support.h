// Helpers shared by the fuzz targets: reading typed values off the front of an input,
// reporting a finding, and the level letter both encoder entries take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace lumetta::fuzz {

// Reads values from the front of the input; past the end every read yields zeros, so
// any byte string is a valid input.
class 输入读取器 {
public:
    输入读取器(const std::uint8_t* 数据, std::size_t 长度) : 剩余_(reinterpret_cast<const char*>(数据), 长度) {}

    std::uint8_t 字节() {
        if (剩余_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(剩余_.front());
        剩余_.remove_prefix(1);
        return b;
    }
    // Little-endian, 16 or 32 bits.
    std::uint16_t 十六位() {
        const std::uint16_t 低 = 字节();
        return static_cast<std::uint16_t>(低 | 字节() << 8);
    }
    std::int32_t 三十二位() {
        const std::uint32_t 低 = 十六位();
        return static_cast<std::int32_t>(低 | static_cast<std::uint32_t>(十六位()) << 16);
    }
    std::string_view 字节串(std::size_t 长度) {
        const std::string_view 段 = 剩余_.substr(0, 长度);
        剩余_.remove_prefix(段.size());
        return 段;
    }
    std::string_view 其余() {
        const std::string_view 段 = 剩余_;
        剩余_ = {};
        return 段;
    }

private:
    std::string_view 剩余_;
};

// A broken property: print it and abort, which libFuzzer reports as a crash and saves.
[[noreturn]] inline void 发现(const char* 说明) {
    std::fprintf(stderr, "fuzz finding: %s\n", 说明);
    std::abort();
}

inline void 断言(bool 条件, const char* 说明) {
    if (!条件) 发现(说明);
}

// The level argument: one byte whose low two bits give the letter's length (0: omitted),
// then that many bytes of letter.
inline std::optional<std::string_view> 读级别(输入读取器& 读) {
    const int 长度 = 读.字节() & 3;
    if (长度 == 0) return std::nullopt;
    return 读.字节串(static_cast<std::size_t>(长度));
}

// The entries accept L, M, Q and H in either case; anything else must be a fault.
inline bool 级别有效(std::optional<std::string_view> 级别) {
    if (!级别) return true;
    if (级别->size() != 1) return false;
    switch ((*级别)[0]) {
        case 'L':
        case 'M':
        case 'Q':
        case 'H':
        case 'l':
        case 'm':
        case 'q':
        case 'h': return true;
        default: return false;
    }
}

// A text that must encode at every level: ASCII only (valid in the code page, one byte
// per character) and well within version 40's byte capacity at level H.
inline bool 必能编码(std::string_view 文本) {
    if (文本.size() > 1000) return false;
    for (const char c : 文本)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace lumetta::fuzz
