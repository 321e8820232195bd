// Golden hashes of whole symbols and pictures, taken from the encoder before its speed
// work: every faster path must give exactly these bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "encoder/fixture.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"

namespace lumetta::qr {
namespace {

// 64-bit FNV-1a.
struct 散列 {
    std::uint64_t 值 = 14695981039346656037ULL;
    // The running value carries over from call to call, so the result depends on the order in
    // which data is added. Unsigned overflow in the multiply is the intended reduction modulo
    // 2^64.
    void 加(const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) 值 = (值 ^ p[i]) * 1099511628211ULL;
    }
    // Feeds the number low byte first by shifting, so the hash is the same whatever the byte order
    // of the machine.
    void 加(int v) {
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<std::uint8_t>(v >> (8 * i));
            加(&b, 1);
        }
    }
};

// Appends whole units, then cuts: 41 digits from the 23-digit unit grow to 46 first. The unit must
// not be empty, or the loop would never end.
std::string 重复(const std::string& 单元, std::size_t 长度) {
    std::string s;
    while (s.size() < 长度) s += 单元;
    s.resize(长度);
    return s;
}

// Lowercase letters in a scrambled order: byte mode.
std::string 字节文本(int n) {
    std::string s(static_cast<std::size_t>(n), 'a');
    // 7 and 26 share no factor, so each full run of 26 holds every letter once; i / 26 shifts the
    // next run by one: i = 0 gives 'a', 1 gives 'h', 26 gives 'b'.
    for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return s;
}

// Texts of every mode and of many versions; the longest only at the levels that hold them.
std::vector<std::string> 文本表(const std::string& 级别) {
    std::vector<std::string> t;
    for (int n : {1, 7, 8, 41, 100, 500, 1000, 3000}) t.push_back(重复("31415926535897932384626", n));
    for (int n : {1, 11, 60, 300, 1500}) t.push_back(重复("HELLO WORLD $%*+-./:0123", n));
    for (int n : {0, 1, 10, 13, 14, 80, 200, 333, 640, 1200}) t.push_back(字节文本(n));
    if (级别 == "L" || 级别 == "M") t.push_back(字节文本(2300));
    const std::string 中文 = *UTF8转GB18030("二维码测试，中文文本。");
    // Lengths are whole multiples of the phrase, so the cut never splits a multi-byte character.
    for (int n : {1, 3, 30}) t.push_back(重复(中文, 中文.size() * n));
    return t;
}

class 金样测试 : public test::模块测试 {};

TEST_F(金样测试, SymbolsAreUnchanged) {
    散列 h;
    // Loop order and the text list are part of the expected hash; reordering or adding a case
    // changes it.
    for (const std::string 级别 : {"L", "M", "Q", "H"}) {
        for (const std::string& 文本 : 文本表(级别)) {
            for (const bool eci : {false, true}) {
                const 字节矩阵类 m = 生成符号矩阵(文本, 级别, eci);
                h.加(m.取宽度());
                h.加(m.数组().格.data(), m.数组().格.size());
            }
        }
    }
    EXPECT_EQ(h.值, 1724404776026277965ULL);
}

TEST_F(金样测试, PicturesAreUnchanged) {
    struct 尺寸 {
        int 宽, 高;
    };
    struct 颜色 {
        bool 渐变;
        int 红, 绿, 蓝, 背景;
    };
    const 尺寸 尺寸表[] = {{250, 250}, {100, 100}, {37, 300}, {1000, 60}, {1, 1}, {333, 251}};
    const 颜色 颜色表[] = {{false, 0, 0, 0, 0xFFFFFF},
                           {true, 0, 0, 0, 0x123456},
                           {true, 255, 255, 255, 0xFFFFFF},
                           {false, 300, -4, 0, 0x7F000000},
                           {true, 12, 200, 90, 0x00FF00}};
    散列 图;
    散列 缩放;
    for (const std::string& 文本 : {字节文本(10), 字节文本(200), 字节文本(2300)}) {
        for (const 尺寸 s : 尺寸表) {
            for (const 颜色 c : 颜色表) {
                const auto 位图 = 生成二维码图片(文本, "M", s.宽, s.高, c.渐变, c.红, c.绿, c.蓝, c.背景);
                图.加(位图.data(), 位图.size());
            }
            // The grid takes no colours, so one per size is enough. Its separate hash tells a
            // scaling change from one in painting alone.
            const 字节矩阵类 m = 编码为矩阵(文本, 模块().容错级别.M, s.宽, s.高);
            缩放.加(m.取宽度());
            缩放.加(m.数组().格.data(), m.数组().格.size());
        }
    }
    EXPECT_EQ(图.值, 218991897805445396ULL);
    EXPECT_EQ(缩放.值, 2188438704211761397ULL);
}

}  // namespace
}  // namespace lumetta::qr
