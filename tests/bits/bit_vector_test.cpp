/*
 * Checks a growable bit vector and the helper that joins and XORs such vectors. Bits fill each
 * byte from the top, and the byte buffer comes back at full capacity, with zeros after the last
 * bit. Known bit patterns fix the layout first; the random tests then compare the fast multi-bit
 * and whole-byte appends with slower appends of the same data. The helper works on a target that
 * must be set before use, and its results are read back from that target. The last test covers the
 * faults raised for bad indexes, bit values and lengths.
 */
#include "qr/bits/bit_vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "qr/core/error.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

// Goes through 追加位, so each element must be 0 or 1; another value raises a fault.
位向量类 由位构造(const std::vector<int>& 位) {
    位向量类 v;
    for (int b : 位) v.追加位(b);
    return v;
}

TEST(BitVector, NewVectorIsEmptyWith32ZeroBytes) {
    位向量类 v;
    EXPECT_EQ(v.取位数(), 0);
    EXPECT_EQ(v.取字节数(), 0);
    EXPECT_EQ(v.取字节缓冲(), 字节序列(32, 0));
    EXPECT_EQ(v.到字符串(), "");
    EXPECT_EQ(v.类名(), "位向量类");
}

// The first eight bits 10110000 make 0xB0. Index 0 is therefore the top bit of byte 0, and index 8
// the top bit of byte 1.
TEST(BitVector, BitsArePackedMostSignificantFirst) {
    位向量类 v = 由位构造({1, 0, 1, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(v.取位数(), 9);
    EXPECT_EQ(v.取字节数(), 2);
    const 字节序列 b = v.取字节缓冲();
    EXPECT_EQ(b[0], 0xB0);
    EXPECT_EQ(b[1], 0x80);  // ninth bit at the top, the other seven 0
    EXPECT_EQ(v.取位值(0), 1);
    EXPECT_EQ(v.取位值(1), 0);
    EXPECT_EQ(v.取位值(8), 1);
    EXPECT_EQ(由位构造({1, 0, 1}).到字符串(), "1,0,1");
}

// Each row: bits already held, then 追加多位(值, 位数); expected bit text (when
// short enough to read) and bytes.
TEST(BitVector, AppendBitsCases) {
    struct 用例 {
        const char* 名;
        std::vector<int> 前缀;
        int 值;
        int 位数;
        std::string 位文本;
        std::vector<int> 字节;
    };
    // A count outside 1 to 32 leaves the vector as it was, without a fault. In the last row 010 is
    // followed by 0001 0010 and so on, so the first byte is 0100 0010, or 0x42; 35 bits need five
    // bytes.
    const std::vector<用例> 用例表 = {
        {"four bits of 5", {}, 5, 4, "0,1,0,1", {0x50}},
        {"whole byte at a boundary", {}, 0xEC, 8, "1,1,1,0,1,1,0,0", {0xEC}},
        {"byte spread over two bytes", {1}, 0xED, 8, "1,1,1,1,0,1,1,0,1", {0xF6, 0x80}},
        {"only the low bits are used", {}, 0xFF3, 4, "0,0,1,1", {0x30}},
        {"count 0 appends nothing", {1}, 7, 0, "1", {0x80}},
        {"count 33 appends nothing", {1}, 7, 33, "1", {0x80}},
        {"count -1 appends nothing", {1}, 7, -1, "1", {0x80}},
        {"negative value, 32 bits", {}, -1, 32, "", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"32 bits after 3", {0, 1, 0}, 0x12345678, 32, "", {0x42, 0x46, 0x8A, 0xCF, 0x00}},
    };
    for (const auto& c : 用例表) {
        SCOPED_TRACE(c.名);
        位向量类 v = 由位构造(c.前缀);
        v.追加多位(c.值, c.位数);
        // Rows with an empty bit text are judged by their bytes alone.
        if (!c.位文本.empty()) {
            EXPECT_EQ(v.到字符串(), c.位文本);
        }
        ASSERT_EQ(v.取字节数(), static_cast<int>(c.字节.size()));
        const 字节序列 b = v.取字节缓冲();
        for (std::size_t i = 0; i < c.字节.size(); ++i) EXPECT_EQ(b[i], c.字节[i]) << "byte " << i;
        // Capacity beyond the used bytes must stay zero, or comparing whole buffers would fail for
        // equal bits.
        for (std::size_t i = c.字节.size(); i < b.size(); ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
    }
}

// 追加多位 fills whole bytes at once; it must give exactly the bits that
// appending them one by one gives, wherever it starts within a byte.
TEST(BitVector, AppendBitsMatchesBitByBitOnRandomInput) {
    std::mt19937 随机(20240611);
    位向量类 快, 慢;
    for (int 次 = 0; 次 < 3000; ++次) {
        // Counts run from 0 to 32, so empty appends and full words are both drawn. The fixed seed
        // makes a failure repeatable.
        const int 位数 = static_cast<int>(随机() % 33);
        const int 值 = static_cast<int>(随机());
        快.追加多位(值, 位数);
        // The cast to unsigned makes the right shift bring in zeros for negative values as well.
        // Counting down sends the highest bit first.
        for (int i = 位数 - 1; i >= 0; --i) 慢.追加位(static_cast<int>((static_cast<unsigned>(值) >> i) & 1u));
        // 追加字节 is compared just when the length is a multiple of 8, with an eight-bit append as
        // its reference.
        if (随机() % 7 == 0 && 慢.取位数() % 8 == 0) {
            const int 字节 = static_cast<int>(随机() % 256);
            快.追加字节(字节);
            慢.追加多位(字节, 8);
        }
    }
    ASSERT_EQ(快.取位数(), 慢.取位数());
    EXPECT_EQ(快.取字节缓冲(), 慢.取字节缓冲());
}

// Runs of whole bytes (and whole vectors) at every offset within a byte give the bits of
// appending each byte with 追加多位, buffer growth included.
TEST(BitVector, ByteRunsAndVectorsMatchByteByByteAtEveryOffset) {
    std::mt19937 随机(20240612);
    for (int 偏移 = 0; 偏移 < 8; ++偏移) {
        // 快 and 慢 receive whole bytes and so keep their starting offset throughout. 拼接 and 逐位 also
        // receive the odd tail bits, so they need a comparison of their own.
        位向量类 快, 慢, 逐位;
        位向量子类 拼接;
        快.追加多位(0x5A, 偏移);
        慢.追加多位(0x5A, 偏移);
        逐位.追加多位(0x5A, 偏移);
        拼接.置目标(快);
        for (int 次 = 0; 次 < 40; ++次) {
            // Lengths run from 0 to 18, which includes empty runs.
            std::vector<std::uint8_t> 字节(随机() % 19);
            for (auto& b : 字节) b = static_cast<std::uint8_t>(随机());
            快.追加字节序列(字节.data(), 字节.size());
            位向量类 其他;
            for (const auto b : 字节) {
                慢.追加多位(b, 8);
                其他.追加多位(b, 8);
            }
            其他.追加多位(static_cast<int>(随机()), 次 % 8);  // a partly filled last byte
            拼接.追加位向量(其他);
            for (int i = 0; i < 其他.取位数(); ++i) 逐位.追加位(其他.取位值(i));
        }
        ASSERT_EQ(快.取位数(), 慢.取位数());
        EXPECT_EQ(快.取字节缓冲(), 慢.取字节缓冲()) << "offset " << 偏移;
        EXPECT_EQ(拼接.取目标().取字节缓冲(), 逐位.取字节缓冲()) << "offset " << 偏移;
    }
}

TEST(BitVector, BufferDoublesAndKeepsItsBytes) {
    位向量类 v;
    // 32 appends of 8 bits fill the initial 256 bits exactly, so the buffer must not have grown
    // yet. The values reach 31 * 7 + 1 = 218 and fit a byte.
    for (int i = 0; i < 32; ++i) v.追加多位(i * 7 + 1, 8);
    ASSERT_EQ(v.取位数(), 256);
    EXPECT_EQ(v.取字节缓冲().size(), 32u);
    v.追加位(1);  // the 257th bit starts byte 33
    const 字节序列 b = v.取字节缓冲();
    ASSERT_EQ(b.size(), 64u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(b[static_cast<std::size_t>(i)], (i * 7 + 1) & 0xFF);
    EXPECT_EQ(b[32], 0x80);
    for (std::size_t i = 33; i < 64; ++i) EXPECT_EQ(b[i], 0);

    // Clearing also gives up the grown capacity: the buffer is back to 32 zero bytes, not 64.
    v.清空();
    EXPECT_EQ(v.取位数(), 0);
    EXPECT_EQ(v.取字节缓冲(), 字节序列(32, 0));
}

TEST(BitVector, CopiesAreIndependent) {
    位向量类 a = 由位构造({1, 1});
    位向量类 b = a;
    b.追加位(0);
    字节序列 取出 = a.取字节缓冲();
    取出[0] = 0;
    EXPECT_EQ(a.到字符串(), "1,1");
    EXPECT_EQ(b.到字符串(), "1,1,0");
    EXPECT_EQ(a.取字节缓冲()[0], 0xC0);
}

TEST(BitVector, SetBufferKeepsBitCount) {
    位向量类 v = 由位构造({1, 0, 1});
    字节序列 新(32, 0);
    新[0] = 0x40;
    // Replacing the buffer changes the bits but not the length: 0x40 is 01000000, of which the
    // three counted bits read 0,1,0.
    v.置字节缓冲(新);
    EXPECT_EQ(v.取位数(), 3);
    EXPECT_EQ(v.到字符串(), "0,1,0");
}

TEST(BitVectorHelper, AppendVectorAppendsEveryBitInOrder) {
    位向量子类 帮手;
    帮手.置目标(由位构造({1, 0, 1}));
    帮手.追加位向量(位向量类{});
    EXPECT_EQ(帮手.取目标().到字符串(), "1,0,1");
    // Three bits plus ten make 13. The first five new bits complete byte 0, and the other five,
    // 11110, open byte 1 as 0xF0.
    帮手.追加位向量(由位构造({0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(帮手.取目标().到字符串(), "1,0,1,0,1,1,1,1,1,1,1,1,0");
    EXPECT_EQ(帮手.取目标().取字节缓冲()[1], 0xF0);
}

TEST(BitVectorHelper, XorChangesTargetAndKeepsBitsBeyondLengthZero) {
    位向量类 a, b;
    a.追加多位(0x5555, 15);
    b.追加多位(0x7FFF, 15);
    位向量子类 帮手;
    帮手.置目标(a);
    // XOR with all ones flips each of the 15 bits. The result is returned and also stored as the
    // new target, so a second call would start from it.
    const 位向量类 结果 = 帮手.异或(b);
    EXPECT_EQ(结果.取位数(), 15);
    EXPECT_EQ(结果.到字符串(), "0,1,0,1,0,1,0,1,0,1,0,1,0,1,0");
    EXPECT_EQ(结果.取字节缓冲()[1] & 1, 0);  // the 16th bit stays 0
    EXPECT_EQ(帮手.取目标().取字节缓冲(), 结果.取字节缓冲());
    EXPECT_EQ(b.到字符串(), std::string("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"));  // argument untouched
    EXPECT_EQ(帮手.类名(), "位向量子类");
}

TEST(BitVector, FaultsNameClassMethodAndMessage) {
    const 位向量类 三位 = 由位构造({1, 0, 1});
    // The limit for reading is the bit count, not the buffer: an empty vector holds 32 bytes, yet
    // bit 0 is refused. Likewise 15 and 16 bits both take two bytes but may not be combined.
    测试::检查故障表({
        {"read at -1", [&] { (void)三位.取位值(-1); }, "位向量类", "取位值", "索引超限"},
        {"read at bit count", [&] { (void)三位.取位值(3); }, "位向量类", "取位值", "索引超限"},
        {"read empty", [] { (void)位向量类{}.取位值(0); }, "位向量类", "取位值", "索引超限"},
        {"append 2",
         [] {
             位向量类 v;
             v.追加位(2);
         },
         "位向量类", "追加位", "位数据只能是0或1"},
        {"append -1",
         [] {
             位向量类 v;
             v.追加位(-1);
         },
         "位向量类", "追加位", "位数据只能是0或1"},
        {"xor 15 with 16 bits",
         [] {
             位向量类 a, b;
             a.追加多位(0, 15);
             b.追加多位(0, 16);
             位向量子类 h;
             h.置目标(a);
             (void)h.异或(b);
         },
         "位向量子类", "异或", "两个位向量长度不同，不能做异或运算。"},
    });
}

}  // namespace
}  // namespace lumetta::qr
