// Format and version information against the standard's tables, data placement and
// the faults of both.
#include <gtest/gtest.h>

#include "matrix_fixtures.h"
#include "qr/bits/bit_vector.h"
#include "qr/matrix/matrix_builder.h"

namespace lumetta::test {
namespace {

using qr::位向量类;
using qr::矩阵应用类;

// Checks the format and version words against the tables in the fixtures, the modules they are
// written to, and the path data bits take through the rest of the symbol. The placement tests
// share one starting state, built by clearing, laying patterns, then writing type and version
// information, because data goes to the modules still holding 255 at that point. Comparing that
// state with the matrix after insertion singles out the data modules. The last test lists faults
// with the class and method that must report them.
std::string 位串(const 位向量类& 位) {
    std::string s;
    for (int i = 0; i < 位.取位数(); ++i) s += static_cast<char>('0' + 位.取位值(i));
    return s;
}

位向量类 位向量(int 个数, int 值 = 0) {
    位向量类 位;
    for (int i = 0; i < 个数; ++i) 位.追加位(值);
    return 位;
}

// Clear, function patterns, type and version information: what data placement sees.
字节矩阵类 数据前矩阵(int 版本号, const 矩阵应用类& b = 矩阵应用类()) {
    字节矩阵类 m;
    m.置尺寸(17 + 4 * 版本号, 17 + 4 * 版本号);
    b.清空矩阵(m);
    b.插入基本图形(版本号, m);
    // Format information takes the same 30 modules for each level and mask, so M with mask 0
    // serves all data tests. It has to be written before data, or those modules would be taken as
    // free.
    b.插入类型信息(四个级别()[1], 0, m);
    b.插入版本信息(版本号, m);
    return m;
}

int 空模块数(const 字节矩阵类& m) {
    int n = 0;
    for (int y = 0; y < m.取高度(); ++y) {
        for (int x = 0; x < m.取宽度(); ++x) n += m.取格值(x, y) == 255;
    }
    return n;
}

TEST(Information, BitArithmetic) {
    const 矩阵应用类 b;
    EXPECT_EQ(b.取最高位(0), 0);
    EXPECT_EQ(b.取最高位(1), 1);
    EXPECT_EQ(b.取最高位(1335), 11);
    EXPECT_EQ(b.取最高位(7973), 13);
    // The argument is read as 32 unsigned bits, so -1 has its top bit at place 32, while 0 has no
    // bit set and gives 0.
    EXPECT_EQ(b.取最高位(-1), 32);
    EXPECT_EQ(qr::无符号右移(-1, 28), 15);
    EXPECT_EQ(qr::无符号右移(-8, 1), 0x7FFFFFFC);
    EXPECT_EQ(qr::无符号右移(12, 2), 3);
    // 5 shifted by 10 is 5120; XOR with 1335 shifted by 2, which is 5340, leaves 220. That is
    // shorter than the 11-bit divisor, so it is the remainder.
    EXPECT_EQ(b.计算BCH码(5, 1335), 220);   // 0011011100
    EXPECT_EQ(b.计算BCH码(7, 7973), 3220);  // 0xC94
}

TEST(Information, FormatInformationMatchesThePublishedTable) {
    const 矩阵应用类 b;
    const auto 级别 = 四个级别();
    for (int l = 0; l < 4; ++l) {
        for (int m = 0; m < 8; ++m) {
            SCOPED_TRACE(级别[l].取名称() + " mask " + std::to_string(m));
            const std::string 期望 = 格式信息表[l][m];
            位向量类 位;
            b.标记类型信息位(级别[l], m, 位);
            // M has format bits 0, so mask 5 gives data 00101, check bits 0011011100 and, after
            // XOR with 101010000010010, the listed 100000011001110.
            EXPECT_EQ(位串(位), 期望);
            // The packed word the mask search scores with, most significant bit first.
            EXPECT_EQ(b.类型信息字(级别[l], m), std::stoi(期望, nullptr, 2));

            // Both copies in a version 1 matrix, read back least significant bit first:
            // (8,0)..(8,5), (8,7), (8,8), (7,8), (5,8)..(0,8) and (20,8)..(13,8), (8,14)..(8,20).
            字节矩阵类 矩阵;
            矩阵.置尺寸(21, 21);
            b.清空矩阵(矩阵);
            b.插入类型信息(级别[l], m, 矩阵);
            const std::pair<int, int> 甲[15] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                                {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
            std::string 第一份, 第二份;
            for (int i = 14; i >= 0; --i) {
                第一份 += static_cast<char>('0' + 矩阵.取格值(甲[i].first, 甲[i].second));
                第二份 += static_cast<char>('0' + (i < 8 ? 矩阵.取格值(20 - i, 8) : 矩阵.取格值(8, 6 + i)));
            }
            EXPECT_EQ(第一份, 期望);
            EXPECT_EQ(第二份, 期望);
            EXPECT_EQ(空模块数(矩阵), 441 - 30);  // the dark module's place (8, 13) stays empty
            EXPECT_EQ(矩阵.取格值(8, 13), 255);
        }
    }
}

TEST(Information, VersionInformationMatchesThePublishedTable) {
    const 矩阵应用类 b;
    for (int v = 7; v <= 40; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        const std::string 期望 = 版本信息表[v - 7];
        位向量类 位;
        b.标记版本信息位(v, 位);
        EXPECT_EQ(位串(位), 期望);

        const int h = 17 + 4 * v;
        字节矩阵类 矩阵;
        矩阵.置尺寸(h, h);
        b.清空矩阵(矩阵);
        b.插入版本信息(v, 矩阵);
        // Bit k (0 least significant) at (k / 3, h - 11 + k % 3) and transposed.
        std::string 左下, 右上;
        for (int k = 17; k >= 0; --k) {
            // For version 7 the side is 45, so bit 17 sits at (5, 36) and bit 0 at (0, 34).
            左下 += static_cast<char>('0' + 矩阵.取格值(k / 3, h - 11 + k % 3));
            右上 += static_cast<char>('0' + 矩阵.取格值(h - 11 + k % 3, k / 3));
        }
        EXPECT_EQ(左下, 期望);
        EXPECT_EQ(右上, 期望);
        EXPECT_EQ(空模块数(矩阵), h * h - 36);
    }
    for (int v = 1; v <= 6; ++v) {
        字节矩阵类 矩阵;
        矩阵.置尺寸(17 + 4 * v, 17 + 4 * v);
        b.清空矩阵(矩阵);
        // Below version 7 the call has to leave the matrix untouched instead of throwing; 数据前矩阵
        // relies on this when it calls it for small versions.
        b.插入版本信息(v, 矩阵);
        EXPECT_EQ(空模块数(矩阵), 矩阵.取宽度() * 矩阵.取宽度()) << "version " << v;
    }
}

TEST(Placement, DataModuleCountsMatchTheStandard) {
    const 矩阵应用类 b;
    for (int v = 1; v <= 40; ++v) {
        // Version 1 holds 8 * 26 + 0 = 208 modules and version 2 holds 8 * 44 + 7 = 359.
        const int 容量 = 8 * 总码字数表[v - 1] + 剩余位表[v - 1];
        EXPECT_EQ(空模块数(数据前矩阵(v, b)), 容量) << "version " << v;
    }
}

TEST(Placement, FirstModulesAndTheSkippedTimingColumn) {
    const 矩阵应用类 b;
    const 字节矩阵类 之前 = 数据前矩阵(1, b);
    // A single 1 at index k shows where bit k goes (mask -1 leaves the data as it is).
    const std::pair<int, int> 期望[] = {{20, 20}, {19, 20}, {20, 19}, {19, 19}};
    for (int k = 0; k < 4; ++k) {
        位向量类 位;
        for (int i = 0; i < 208; ++i) 位.追加位(i == k);
        字节矩阵类 m = 之前;
        b.插入数据信息位(位, -1, m);
        int 暗 = 0;
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 21; ++x) {
                if (之前.取格值(x, y) == 255 && m.取格值(x, y) == 1) {
                    ++暗;
                    EXPECT_EQ(std::pair(x, y), 期望[k]) << "bit " << k;
                }
            }
        }
        EXPECT_EQ(暗, 1);
    }
    // All-dark data: column 6 keeps exactly what the patterns put there.
    字节矩阵类 m = 之前;
    b.插入数据信息位(位向量(208, 1), -1, m);
    EXPECT_EQ(空模块数(m), 0);
    for (int y = 0; y < 21; ++y) EXPECT_EQ(m.取格值(6, y), 之前.取格值(6, y)) << y;
}

TEST(Placement, RemainderModulesGetZeroBeforeMasking) {
    const 矩阵应用类 b;
    const 字节矩阵类 之前 = 数据前矩阵(2, b);
    ASSERT_EQ(空模块数(之前), 359);
    字节矩阵类 m = 之前;
    // 44 codewords give 352 bits for 359 modules, so the last 7 receive no data bit and must come
    // out light.
    b.插入数据信息位(位向量(352, 1), -1, m);
    int 亮 = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) 亮 += 之前.取格值(x, y) == 255 && m.取格值(x, y) == 0;
    }
    EXPECT_EQ(亮, 7);
    // Under a mask the remainder modules carry the mask alone: with all-zero data the
    // whole data area shows the mask condition.
    字节矩阵类 掩 = 之前;
    b.插入数据信息位(位向量(352, 0), 3, 掩);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            if (之前.取格值(x, y) == 255) {
                // The condition takes the row first, so y comes before x, unlike in 取格值.
                EXPECT_EQ(掩.取格值(x, y), 标准掩码条件(3, y, x) ? 1 : 0) << x << "," << y;
            }
        }
    }
}

TEST(Information, Faults) {
    const 矩阵应用类 b;
    const qr::容错级别类 M = 四个级别()[1];
    struct 情形 {
        const char* 名称;
        std::function<void()> 动作;
        std::string 类, 方法, 信息;
    };
    const std::vector<情形> 情形表 = {
        {"type bits, mask -1",
         [&] {
             位向量类 位;
             // Mask -1 means no mask for data placement, but a format word has to name a real mask
             // from 0 to 7.
             b.标记类型信息位(M, -1, 位);
         },
         "矩阵应用类", "标记类型信息位", "掩图无效"},
        {"type bits, mask 8",
         [&] {
             位向量类 位;
             b.标记类型信息位(M, 8, 位);
         },
         "矩阵应用类", "标记类型信息位", "掩图无效"},
        {"type bits into a non-empty vector",
         [&] {
             // The bit already there makes the vector longer than the format mask, so the fault
             // comes from the XOR and names the vector's class.
             位向量类 位 = 位向量(1);
             b.标记类型信息位(M, 0, 位);
         },
         "位向量子类", "异或", "两个位向量长度不同，不能做异或运算。"},
        {"version bits into a non-empty vector",
         [&] {
             // Here the total length gives it away: 1 + 18 bits is not 18.
             位向量类 位 = 位向量(1);
             b.标记版本信息位(7, 位);
         },
         "矩阵应用类", "标记版本信息位", "版本信息不为18位"},
        {"209 bits into version 1",
         [&] {
             字节矩阵类 m = 数据前矩阵(1, b);
             // The message sets the 208 modules that could be filled against the 209 bits given.
             b.插入数据信息位(位向量(209), 0, m);
         },
         "矩阵应用类", "插入数据信息位", "数据位未被全部填充，n：208；位向量大小：209"},
        {"data under mask 8",
         [&] {
             字节矩阵类 m = 数据前矩阵(1, b);
             b.插入数据信息位(位向量(208), 8, m);
         },
         "掩码辅助类", "取数据掩码位", "掩图无效。"},
        {"whole symbol with mask -1",
         [&] {
             字节矩阵类 m;
             m.置尺寸(21, 21);
             // 208 bits fit and placement accepts -1, so the refusal has to come from the type
             // information.
             b.构建矩阵(位向量(208), M, 1, -1, m);
         },
         "矩阵应用类", "标记类型信息位", "掩图无效"},
        {"whole symbol with 209 bits",
         [&] {
             字节矩阵类 m;
             m.置尺寸(21, 21);
             b.构建矩阵(位向量(209), M, 1, 0, m);
         },
         "矩阵应用类", "插入数据信息位", "数据位未被全部填充，n：208；位向量大小：209"},
        {"whole symbol with 209 bits, tables from texts",
         [&] {
             字节矩阵类 m;
             m.置尺寸(21, 21);
             // A builder made from table texts has to report the same fault as the default one.
             矩阵应用类(qr::图形表文本{}).构建矩阵(位向量(209), M, 1, 0, m);
         },
         "矩阵应用类", "插入数据信息位", "数据位未被全部填充，n：208；位向量大小：209"},
    };
    for (const 情形& c : 情形表) {
        SCOPED_TRACE(c.名称);
        期望模块异常(c.动作, c.类, c.方法, c.信息);
    }
}

}  // namespace
}  // namespace lumetta::test
