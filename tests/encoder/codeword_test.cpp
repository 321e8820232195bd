// Termination, padding, block sizes, interleaving, and the standard's worked example.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "encoder/fixture.h"
#include "qr/encoder/encoder.h"
#include "qr/model/module.h"
#include "support/fault_table.h"
#include "support/qr_reader.h"

namespace lumetta::qr {
namespace {

using 码字测试 = test::模块测试;

std::vector<int> 字节值(const 位向量类& 位) {
    std::vector<int> v;
    const 字节序列 b = 位.取字节缓冲();
    for (int i = 0; i < 位.取字节数(); ++i) v.push_back(b[static_cast<std::size_t>(i)]);
    return v;
}

// The 41 one-bits fill five bytes and one bit of the sixth. Four terminator zeros bring the count
// to 45 and three alignment zeros to 48, so the sixth byte is 0x80. The remaining ten of the 16
// bytes alternate 236 and 17, starting with 236.
TEST_F(码字测试, TerminatorAlignmentAndAlternatingPads) {
    const 编码类 e;
    位向量类 位;
    位.追加多位(0x1FFFFFFF, 29);
    位.追加多位(0xFFF, 12);  // 41 bits of ones
    e.结束数据位(16, 位);
    ASSERT_EQ(位.取位数(), 128);
    const std::vector<int> 期望{255, 255, 255, 255, 255, 0x80, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    EXPECT_EQ(字节值(位), 期望);

    // Data that already fills all 128 bits gets neither terminator nor pads.
    位向量类 满;
    for (int i = 0; i < 16; ++i) 满.追加多位(0xAB, 8);
    e.结束数据位(16, 满);
    EXPECT_EQ(满.取位数(), 128);
    EXPECT_EQ(字节值(满).back(), 0xAB);
}

// The remainder goes to the last blocks, one data byte each, while the error correction length
// stays equal. For 196 total and 66 data in 5 blocks, 66 / 5 gives 13 with 1 left, so block 4 has
// 14; 39 - 13 and 40 - 14 both leave 26. For 134 and 62 in 4 blocks, two are left over, so blocks
// 2 and 3 have 16.
TEST_F(码字测试, BlockSizesOfBothGroups) {
    const 编码类 e;
    struct 例 {
        int 总, 数据, 块, 号, 期望数据, 期望容错;
    } 例表[] = {{196, 66, 5, 0, 13, 26}, {196, 66, 5, 3, 13, 26}, {196, 66, 5, 4, 14, 26},
                {134, 62, 4, 1, 15, 18}, {134, 62, 4, 2, 16, 18}, {26, 16, 1, 0, 16, 10}};
    for (const 例& c : 例表) {
        int d = 0, ec = 0;
        e.根据块ID取数据字节数和容错字节数(c.总, c.数据, c.块, c.号, d, ec);
        EXPECT_EQ(d, c.期望数据) << c.总 << "/" << c.块 << "#" << c.号;
        EXPECT_EQ(ec, c.期望容错) << c.总 << "/" << c.块 << "#" << c.号;
    }
}

TEST_F(码字测试, InterleavesDataColumnByColumnThenErrorCorrection) {
    // 2 blocks: totals 2x(2+2)+1 -> block 0 has 2 data + 2 ec, block 1 has 3 data + 2 ec.
    const 编码类 e;
    位向量类 位;
    for (int v : {0xA1, 0xA2, 0xB1, 0xB2, 0xB3}) 位.追加多位(v, 8);
    位向量类 结果;
    e.交错容错字节(位, 9, 5, 2, 结果);
    const std::vector<int> 出 = 字节值(结果);
    ASSERT_EQ(出.size(), 9u);
    // Block 0 has no third byte, so B3 follows B2 directly.
    EXPECT_EQ(std::vector<int>(出.begin(), 出.begin() + 5), (std::vector<int>{0xA1, 0xB1, 0xA2, 0xB2, 0xB3}));
    字节数组类 a, b;
    a.复制自(位.取字节缓冲(), 0, 2);
    b.复制自(位.取字节缓冲(), 2, 3);
    const 字节数组类 ea = e.生成容错字节(a, 2), eb = e.生成容错字节(b, 2);
    // Error correction is computed per block before interleaving, and 取字节 counts from 1 here.
    EXPECT_EQ(std::vector<int>(出.begin() + 5, 出.end()),
              (std::vector<int>{ea.取字节(1), eb.取字节(1), ea.取字节(2), eb.取字节(2)}));
}

// Every version and level: the blocks' error correction computed together and interleaved
// in one buffer gives what one block at a time gives, each block made by 生成容错字节 (the
// integer form of the encoder) and the codewords taken column by column as written here.
TEST_F(码字测试, BlocksTogetherEqualOneBlockAtATimeAtEveryVersionAndLevel) {
    const 编码类 e;
    std::mt19937 随机(20240629);
    const 容错级别容器& 级别 = 模块().容错级别;
    for (const 版本类& 版本 : 模块().版本表) {
        for (const 容错级别类& l : {级别.L, 级别.M, 级别.Q, 级别.H}) {
            const int 总数 = 版本.取总字节数();
            const int 块数 = 版本.取容错块组(l).取块数();
            const int 数据数 = 总数 - 版本.取容错块组(l).取容错字节总数();
            SCOPED_TRACE("version " + std::to_string(版本.取版本号()) + "-" + l.取名称());
            位向量类 位;
            for (int i = 0; i < 数据数; ++i) 位.追加多位(static_cast<int>(随机() % 256), 8);
            位向量类 结果;
            e.交错容错字节(位, 总数, 数据数, 块数, 结果);

            std::vector<字节数组类> 数据块, 容错块;
            int 偏移 = 0;
            for (int b = 0; b < 块数; ++b) {
                int d = 0, c = 0;
                e.根据块ID取数据字节数和容错字节数(总数, 数据数, 块数, b, d, c);
                数据块.emplace_back().复制自(位.取字节缓冲(), 偏移, d);
                容错块.push_back(e.生成容错字节(数据块.back(), c));
                偏移 += d;
            }
            std::vector<int> 期望;
            for (const std::vector<字节数组类>* 组 : {&数据块, &容错块})
                for (int i = 1; i <= 组->back().取长度(); ++i)
                    for (const 字节数组类& b : *组)
                        if (i <= b.取长度()) 期望.push_back(b.取字节(i));
            ASSERT_EQ(字节值(结果), 期望);
        }
    }
}

// Each case breaks one precondition: 17 bits for a room of 2 bytes, block number 5 where 0 to 4
// exist, and one byte of data where 16 are announced.
TEST_F(码字测试, FaultsNameClassMethodAndMessage) {
    const 编码类 e;
    struct 例 {
        std::function<void()> 动作;
        const char* 方法;
        const char* 信息;
    } 例表[] = {
        {[&] {
             位向量类 b;
             b.追加多位(0, 17);
             e.结束数据位(2, b);
         },
         "结束数据位", "数据无法填充"},
        {[&] {
             int d, c;
             e.根据块ID取数据字节数和容错字节数(196, 66, 5, 5, d, c);
         },
         "根据块ID取数据字节数和容错字节数", "无效值"},
        {[&] {
             位向量类 b, r;
             b.追加多位(0, 8);
             e.交错容错字节(b, 26, 16, 1, r);
         },
         "交错容错字节", "位数和数据字节数不匹配"},
    };
    for (const 例& c : 例表) {
        测试::期望模块异常(c.动作, "编码类", c.方法, c.信息);
    }
}

// ISO/IEC 18004's worked example: "01234567" at 1-M. The symbol is read back with the
// test's own reader, so this checks segment, padding, Reed-Solomon and placement at once.
TEST_F(码字测试, StandardExample01234567AtVersion1M) {
    编码类 e;
    二维码类& 记录 = 模块().共享二维码;
    e.编码("01234567", 模块().容错级别.M, 记录);
    EXPECT_EQ(记录.取版本号(), 1);
    EXPECT_EQ(记录.取数据字节数(), 16);
    const test::读出符号 符号 = test::读取版本1(记录.取矩阵());
    EXPECT_EQ(符号.级别位, 0);  // M
    EXPECT_EQ(符号.掩图, 记录.取掩图());
    // The first 16 values are data: mode 0001, count 0000001000, then 012, 345 and 67 as 10, 10
    // and 7 bits, 41 bits in all, closed by zeros at 128 and padded. The last 10 are error
    // correction. One block means no interleaving to undo.
    const std::vector<int> 期望{16, 32,  12, 86,  97, 128, 236, 17,  236, 17,  236, 17, 236,
                                17, 236, 17, 165, 36, 212, 193, 237, 54,  199, 135, 44, 85};
    EXPECT_EQ(符号.码字, 期望);
}

}  // namespace
}  // namespace lumetta::qr
