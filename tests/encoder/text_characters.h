// The characters of a UTF-8 text as the independent bit counts of the encoder tests see
// them: which modes can carry each one, found without the encoder's tables (Kanji forms
// asked of iconv in the direction the encoder does not use).
#pragma once

#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumetta::test {

struct 字 {
    std::string utf8;
    bool 数字 = false, 字母数字 = false, 汉字 = false;
    bool 同形 = false;  // ASCII that reads the same in Shift JIS: not the backslash or the tilde
};

// Whether a character has a Shift JIS double-byte form in the Kanji ranges, asked of
// iconv in the direction the encoder does not use (UTF-8 to Shift JIS).
inline bool 有汉字形式(const std::string& utf8) {
    const iconv_t cd = iconv_open("SHIFT_JIS", "UTF-8");
    char 入[8];
    std::copy(utf8.begin(), utf8.end(), 入);
    unsigned char 出[8];
    char* 读 = 入;
    char* 写 = reinterpret_cast<char*>(出);
    std::size_t 剩入 = utf8.size(), 剩出 = sizeof 出;
    const bool 成 = iconv(cd, &读, &剩入, &写, &剩出) != static_cast<std::size_t>(-1) && 剩出 == sizeof 出 - 2;
    iconv_close(cd);
    if (!成) return false;
    const int 码 = 出[0] << 8 | 出[1];
    return (码 >= 0x8140 && 码 <= 0x9FFC) || (码 >= 0xE040 && 码 <= 0xEBBF);
}

inline std::vector<字> 拆(const std::string& utf8, bool 允许汉字) {
    const std::string 字母数字集 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::vector<字> 结果;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        字 c{utf8.substr(i, n)};
        c.数字 = n == 1 && b >= '0' && b <= '9';
        c.字母数字 = n == 1 && 字母数字集.find(static_cast<char>(b)) != std::string::npos;
        c.汉字 = 允许汉字 && n > 1 && 有汉字形式(c.utf8);
        c.同形 = n == 1 && b != '\\' && b != '~';
        结果.push_back(c);
        i += n;
    }
    return 结果;
}

}  // namespace lumetta::test
