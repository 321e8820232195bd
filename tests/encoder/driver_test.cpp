// The encoder driver: version choice, counts, mask choice, and the finished record.
#include <gtest/gtest.h>

#include "encoder/fixture.h"
#include "qr/encoder/encoder.h"
#include "qr/matrix/matrix_builder.h"
#include "qr/model/module.h"
#include "support/fault_table.h"
#include "support/qr_reader.h"

namespace lumetta::qr {
namespace {

using 驱动测试 = test::模块测试;

// Overwrites the shared record, so only the version number outlives the call.
int 编码取版本(std::string_view 文本, const 容错级别类& 级别) {
    编码类 e;
    e.编码(文本, 级别, 模块().共享二维码);
    return 模块().共享二维码.取版本号();
}

// At M, version 1 has 16 data codewords: 13 + 3 fits exactly, 14 + 3 does not. At L, 2953 + 3 uses
// up the 2956 of version 40, and one more byte is a fault with an empty message.
TEST_F(驱动测试, SmallestVersionWithRoomForDataPlusThreeBytes) {
    const 容错级别容器& 级别 = 模块().容错级别;
    EXPECT_EQ(编码取版本(std::string(13, 'a'), 级别.M), 1);
    EXPECT_EQ(编码取版本(std::string(14, 'a'), 级别.M), 2);
    EXPECT_EQ(编码取版本(std::string(2953, 'a'), 级别.L), 40);
    测试::期望模块异常([&] { 编码取版本(std::string(2954, 'a'), 级别.L); }, "编码类", "初始化二维码", "");
}

TEST(驱动未启动, AnEncoderBeforeStartUpReportsTheModuleNotStarted) {
    清理模块();
    二维码类 记录;
    测试::期望模块异常(
        [&] {
            // The level is built by hand, since fetching it from 模块() could raise the fault before
            // the encoder is exercised.
            编码类 e;
            e.编码("1", 容错级别类(1, 1, "L"), 记录);
        },
        "二维码模块", "取模块", "模块未初始化");
}

TEST_F(驱动测试, FinishedRecordIsCompleteAndConsistent) {
    编码类 e;
    二维码类& 记录 = 模块().共享二维码;
    // Eleven alphanumeric characters take 5 x 11 + 6 = 61 bits, or 8 bytes; with the 3 spare bytes
    // that is 11, within the 13 that version 1 offers at Q.
    e.编码("HELLO WORLD", 模块().容错级别.Q, 记录);
    EXPECT_TRUE(记录.是否有效());
    EXPECT_EQ(记录.取模式().取名称(), "字母数字");
    EXPECT_EQ(记录.取容错级别().取名称(), "Q");
    EXPECT_EQ(记录.取版本号(), 1);
    EXPECT_EQ(记录.取矩阵宽度(), 21);
    EXPECT_EQ(记录.取总字节数(), 26);
    EXPECT_EQ(记录.取数据字节数(), 13);
    EXPECT_EQ(记录.取容错字节数(), 13);
    EXPECT_EQ(记录.取容错块数(), 1);
    const 字节矩阵类 m = 记录.取矩阵();
    ASSERT_EQ(m.取宽度(), 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) ASSERT_LE(m.取格值(x, y), 1) << x << "," << y;
}

TEST_F(驱动测试, ChosenMaskHasTheLowestPenaltyAndTiesGoToTheLowerNumber) {
    编码类 e;
    二维码类& 记录 = 模块().共享二维码;
    e.编码("https://example.org/lumetta", 模块().容错级别.M, 记录);
    // Build every mask and score it; the stored mask must be the first of the lowest.
    // The final bits are rebuilt the way the record describes them.
    const int 选中 = 记录.取掩图();
    位向量类 最终;
    {
        编码类 e2;
        const 模式类 模式 = e2.选择模式("https://example.org/lumetta");
        位向量类 数据, 头;
        e2.追加数据("https://example.org/lumetta", 模式, 数据);
        e2.追加模式信息(模式, 头);
        // The byte count serves as the character count because this text is ASCII in byte mode.
        e2.追加长度信息(数据.取字节数(), 记录.取版本号(), 模式, 头);
        // Header and data must form one bit stream before 结束数据位 pads it. Copying goes bit by bit
        // because the header need not end on a byte boundary.
        for (int i = 0; i < 数据.取位数(); ++i) 头.追加位(数据.取位值(i));
        e2.结束数据位(记录.取数据字节数(), 头);
        e2.交错容错字节(头, 记录.取总字节数(), 记录.取数据字节数(), 记录.取容错块数(), 最终);
    }
    std::vector<int> 惩罚;
    for (int m = 0; m < 8; ++m) {
        字节矩阵类 矩阵;
        矩阵.置尺寸(记录.取矩阵宽度(), 记录.取矩阵宽度());
        矩阵应用类 构建器;
        构建器.构建矩阵(最终, 记录.取容错级别(), 记录.取版本号(), m, 矩阵);
        惩罚.push_back(e.计算掩码惩罚(矩阵));
        // Matching the stored matrix proves the rebuilt bits are right, without which the
        // penalties would say nothing about the encoder's choice.
        if (m == 选中) {
            EXPECT_EQ(矩阵, 记录.取矩阵());
        }
    }
    const int 最低 = *std::min_element(惩罚.begin(), 惩罚.end());
    // std::find stops at the first lowest penalty, which is the tie rule: the smaller mask number
    // wins.
    EXPECT_EQ(选中, std::find(惩罚.begin(), 惩罚.end(), 最低) - 惩罚.begin());
}

TEST_F(驱动测试, CountOfChineseTextIsItsUtf8Bytes) {
    编码类 e;
    二维码类& 记录 = 模块().共享二维码;
    e.编码("\xD6\xD0\xCE\xC4", 模块().容错级别.L, 记录);  // 中文
    EXPECT_EQ(记录.取模式().取名称(), "字节");
    const test::读出符号 符号 = test::读取版本1(记录.取矩阵());
    // 0100 | 00000110 | E4 B8 AD E6 96 87 ...
    ASSERT_GE(符号.码字.size(), 2u);
    // The 4-bit mode shifts everything by half a byte: 0100 and the count's upper half 0000 give
    // 0x40, then its lower half 0110 and the first half of E4 give 0x6E. The count is 6, the UTF-8
    // length, not the 4 bytes passed in.
    EXPECT_EQ(符号.码字[0], 0x40);
    EXPECT_EQ(符号.码字[1], 0x6E);
}

}  // namespace
}  // namespace lumetta::qr
