/*
 * Checks a resizable byte array and a pair that holds two of them. Single bytes are addressed from
 * 1, whereas the offset of a slice copy counts from 0. Setting a length or copying sizes the
 * buffer exactly, while appending grows it in steps, so the buffer can be longer than the reported
 * length.
 */
#include "qr/bits/byte_array.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumetta::qr {
namespace {

TEST(ByteArray, NewArrayIsEmpty) {
    字节数组类 a;
    EXPECT_TRUE(a.是否为空());
    EXPECT_EQ(a.取长度(), 0);
    EXPECT_TRUE(a.取字节缓冲().empty());
}

TEST(ByteArray, SetLengthZeroFillsAndWritesKeepLowEightBits) {
    字节数组类 a;
    a.置长度(3);
    EXPECT_FALSE(a.是否为空());
    EXPECT_EQ(a.取长度(), 3);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(a.取字节(p), 0);
    // 300 is 256 + 44, so 44 is stored; -1 keeps its low eight bits as 255.
    a.置字节(2, 300);
    a.置字节(3, -1);
    EXPECT_EQ(a.取字节(2), 44);
    EXPECT_EQ(a.取字节(3), 255);  // read back unsigned
    EXPECT_EQ(a.取字节缓冲(), (字节序列{0, 44, 255}));
}

TEST(ByteArray, CopyFromTakesASliceCountingOffsetFromZero) {
    const 字节序列 源{10, 20, 30, 40};
    字节数组类 a;
    a.置长度(9);
    a.复制自(源, 1, 2);
    EXPECT_EQ(a.取长度(), 2);
    EXPECT_EQ(a.取字节(1), 20);
    EXPECT_EQ(a.取字节(2), 30);
    EXPECT_EQ(a.取字节缓冲(), (字节序列{20, 30}));

    // An offset equal to the source size is accepted when the count is 0, and it empties the
    // array.
    a.复制自(源, 4, 0);
    EXPECT_TRUE(a.是否为空());
    EXPECT_TRUE(a.取字节缓冲().empty());

    a.置字节集(源);
    EXPECT_EQ(a.取长度(), 4);
    EXPECT_EQ(a.取字节(4), 40);
}

TEST(ByteArray, AppendGrowsCapacity32ThenDoubles) {
    字节数组类 a;
    a.追加字节(0x101);
    EXPECT_EQ(a.取字节缓冲().size(), 32u);
    // The 33rd byte exceeds 32 and doubles the buffer to 64; below, the 65th doubles it to 128.
    for (int i = 2; i <= 33; ++i) a.追加字节(i);
    EXPECT_EQ(a.取长度(), 33);
    EXPECT_EQ(a.取字节缓冲().size(), 64u);
    EXPECT_EQ(a.取字节(1), 1);
    for (int i = 2; i <= 33; ++i) EXPECT_EQ(a.取字节(i), i);
    for (int i = 34; i <= 65; ++i) a.追加字节(i);
    EXPECT_EQ(a.取字节缓冲().size(), 128u);
}

TEST(ByteArray, ReserveGrowsButNeverShrinks) {
    字节数组类 a;
    a.置字节集({7, 8});
    // Reserving adds zero bytes to the buffer but leaves the length at 2.
    a.预留(5);
    EXPECT_EQ(a.取字节缓冲(), (字节序列{7, 8, 0, 0, 0}));
    EXPECT_EQ(a.取长度(), 2);
    a.预留(1);
    EXPECT_EQ(a.取字节缓冲().size(), 5u);
}

TEST(ByteArray, PositionsOutsideTheBufferAreIndexFaults) {
    字节数组类 a;
    a.置长度(2);
    EXPECT_THROW((void)a.取字节(0), std::out_of_range);
    EXPECT_THROW((void)a.取字节(3), std::out_of_range);
    EXPECT_THROW(a.置字节(3, 1), std::out_of_range);
    // Offset 2 plus count 2 ends at 4, past the three source bytes.
    EXPECT_THROW(a.复制自(字节序列{1, 2, 3}, 2, 2), std::out_of_range);
    EXPECT_THROW(a.复制自(字节序列{1, 2, 3}, -1, 1), std::out_of_range);
    EXPECT_EQ(a.取长度(), 2);  // a refused copy leaves the array as it was
}

TEST(BlockPair, HoldsAndReturnsCopies) {
    块对类 对;
    EXPECT_TRUE(对.取数据字节().是否为空());
    EXPECT_TRUE(对.取容错字节().是否为空());

    字节数组类 数据, 容错;
    数据.置字节集({1, 2, 3});
    容错.置字节集({9, 8});
    对.置字节对(数据, 容错);
    数据.置字节(1, 100);  // the pair keeps its own copy

    字节数组类 取出 = 对.取数据字节();
    // Changes a returned copy, which must not reach the pair.
    取出.置字节(2, 77);
    EXPECT_EQ(对.取数据字节().取字节缓冲(), (字节序列{1, 2, 3}));
    EXPECT_EQ(对.取容错字节().取字节缓冲(), (字节序列{9, 8}));

    块对类 副本 = 对;
    副本.置字节对(容错, 数据);
    EXPECT_EQ(对.取数据字节().取长度(), 3);
    EXPECT_EQ(副本.取数据字节().取长度(), 2);
}

}  // namespace
}  // namespace lumetta::qr
