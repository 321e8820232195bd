/*
 * Pins down how a byte grid stores, bounds, copies and prints its cells, and the text a module
 * fault carries. Cells are addressed as (x, y), and bad coordinates raise std::out_of_range. A
 * source that is no grid at all raises a module fault instead, whose record has three parts:
 * class, method and message.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "qr/core/byte_matrix.h"
#include "qr/core/error.h"
#include "support/fault_table.h"

namespace lumetta::qr {
namespace {

TEST(字节矩阵, NewMatrixIsEmptyButHoldsOneCell) {
    字节矩阵类 m;
    EXPECT_EQ(m.取宽度(), 0);
    EXPECT_EQ(m.取高度(), 0);
    EXPECT_EQ(m.取格值(0, 0), 0);
    EXPECT_EQ(m.到文本(), "0");
}

TEST(字节矩阵, SizeCellsAndLowEightBits) {
    字节矩阵类 m;
    m.置尺寸(3, 2);
    EXPECT_EQ(m.取宽度(), 3);
    EXPECT_EQ(m.取高度(), 2);
    EXPECT_EQ(m.取格值(2, 1), 0);
    EXPECT_THROW(m.取格值(3, 0), std::out_of_range);
    EXPECT_THROW(m.取格值(0, 2), std::out_of_range);
    EXPECT_THROW(m.置格值(-1, 0, 1), std::out_of_range);
    // Only the low eight bits are kept: -1 becomes 255 and 257 becomes 1.
    m.置格值(0, 0, -1);
    EXPECT_EQ(m.取格值(0, 0), 255);
    m.置格值(0, 0, 257);
    EXPECT_EQ(m.取格值(0, 0), 1);
    m.填充(-1);
    EXPECT_EQ(m.取格值(2, 1), 255);
    m.填充();
    EXPECT_EQ(m.取格值(1, 1), 0);
    EXPECT_THROW(m.置尺寸(0, 3), std::out_of_range);
}

TEST(字节矩阵, SetFromSmallerGridKeepsSizeAndOtherCells) {
    字节矩阵类 m;
    m.置尺寸(3, 3);
    m.填充(7);
    字节网格 源(2, 2, 1);
    m.置字节矩阵(源);
    EXPECT_EQ(m.取宽度(), 3);
    EXPECT_EQ(m.到文本(), "1,1,7\r\n1,1,7\r\n7,7,7");
    // One row would fit, but four columns exceed the width of 3.
    EXPECT_THROW(m.置字节矩阵(字节网格(4, 1, 0)), std::out_of_range);
    测试::期望模块异常([&] { m.置字节矩阵(字节网格(0, 3, 0)); }, "字节矩阵类", "置字节矩阵", "不是矩阵");
    EXPECT_EQ(异常文本(建立异常记录("字节矩阵类", "置字节矩阵", "不是矩阵")),
              "异常来源：[字节矩阵类]\r\n方法名称：置字节矩阵()\r\n异常信息：不是矩阵");
}

TEST(字节矩阵, TextFormAndCopiesAreIndependent) {
    字节矩阵类 m;
    m.置尺寸(2, 2);
    m.置格值(1, 0, 1);
    m.置格值(0, 1, 255);
    EXPECT_EQ(m.到文本(), "0,1\r\n255,0");
    字节矩阵类 副本 = m;
    字节网格 网格 = m.取数组();
    // Writes after both copies were taken, so shared storage would show the 9 in them.
    m.置格值(0, 0, 9);
    EXPECT_EQ(副本.取格值(0, 0), 0);
    EXPECT_EQ(网格(0, 0), 0);
    副本.置格值(1, 1, 5);
    EXPECT_EQ(m.取格值(1, 1), 0);
}

TEST(模块异常报告, GenericFaultAndEmptyMessage) {
    try {
        报告异常();
    } catch (const 模块异常& e) {
        EXPECT_STREQ(e.what(), "异常来源：[无]\r\n方法名称：无()\r\n异常信息：无");
    }
    try {
        // An empty message stays empty; only omitted arguments turn into 无.
        报告异常("编码类", "初始化二维码", "");
    } catch (const 模块异常& e) {
        EXPECT_STREQ(e.what(), "异常来源：[编码类]\r\n方法名称：初始化二维码()\r\n异常信息：");
        EXPECT_EQ(e.记录().异常信息, "");
    }
    EXPECT_THROW(报告异常(建立异常记录("a", "b", "c")), std::runtime_error);
}

}  // namespace
}  // namespace lumetta::qr
