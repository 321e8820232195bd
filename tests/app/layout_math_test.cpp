// Centring arithmetic and the caption dialog's position rules.
#include <gtest/gtest.h>

#include <climits>

#include "app/layout_math.h"

namespace lumetta::app {
namespace {

// Pins down the integer results of the placement helpers: centring one size in another or a window
// on a screen, placing the caption, and composing the canvas. Centring halves the leftover space
// and drops the fraction towards zero, even when the item is larger than its container and the
// position turns negative.
TEST(居中测试, 截断到零) {
    EXPECT_EQ(居中位置(QSize(300, 300), QSize(250, 250)), QPoint(25, 25));
    EXPECT_EQ(居中位置(QSize(300, 300), QSize(0, 0)), QPoint(150, 150));
    EXPECT_EQ(居中位置(QSize(300, 300), QSize(80, 80)), QPoint(110, 110));
    EXPECT_EQ(居中位置(QSize(300, 300), QSize(301, 301)), QPoint(0, 0));    // -0.5 -> 0
    EXPECT_EQ(居中位置(QSize(300, 300), QSize(303, 303)), QPoint(-1, -1));  // -1.5 -> -1
    EXPECT_EQ(居中位置(QSize(300, 300), QSize(-5, -5)), QPoint(152, 152));
    // 300 - INT_MIN does not fit in an int, so the difference needs a wider type before halving:
    // 2147483948 / 2 = 1073741974.
    EXPECT_EQ(居中偏移(300, INT_MIN), 1073741974);
}

TEST(居中测试, 窗口居中到屏幕上) {
    EXPECT_EQ(窗口居中位置(QRect(0, 0, 1920, 1080), QSize(575, 386)), QPoint(672, 347));
    // A second screen to the right of the first.
    EXPECT_EQ(窗口居中位置(QRect(1920, 0, 1280, 1024), QSize(810, 386)), QPoint(1920 + 235, 319));
}

TEST(文字位置测试, 距离框与居中) {
    const QSize 画板(300, 300);
    const QSize 文字(100, 17);
    EXPECT_EQ(计算文字位置(QStringLiteral("20"), QStringLiteral("30"), false, false, 画板, 文字), (文字位置{20, 30}));
    // Text that is not a number reads as 0, and 7.9 is cut to 7.
    EXPECT_EQ(计算文字位置(QStringLiteral("abc"), QStringLiteral("7.9"), false, false, 画板, 文字), (文字位置{0, 7}));
    // Horizontal centring ignores the left box; the top still comes from its box.
    EXPECT_EQ(计算文字位置(QStringLiteral("999"), QStringLiteral("30"), true, false, 画板, 文字), (文字位置{100, 30}));
    EXPECT_EQ(计算文字位置(QStringLiteral("20"), QStringLiteral("999"), false, true, 画板, 文字), (文字位置{20, 141}));
    EXPECT_EQ(计算文字位置(QString(), QString(), true, true, 画板, QSize(401, 9)), (文字位置{-50, 145}));
    // Typed distances are not clamped to the canvas.
    EXPECT_EQ(计算文字位置(QStringLiteral("-40"), QStringLiteral("500"), false, false, 画板, 文字),
              (文字位置{-40, 500}));
}

TEST(构图测试, 画板以内照原样_更大时按比例放大) {
    const QSize 画板(300, 300);
    struct 例 {
        int 大小, LOGO边长;
        文字位置 文字;
        QSize 画布;
        double 比例;
        QPoint 符号位置;
        QRect LOGO区域;
        QPoint 文字处;
    };
    // Up to 300 the canvas stays 300 at ratio 1; beyond that it takes the asked size, and logo and
    // caption scale by size / 300. In the last row the scaled logo side and caption left exceed
    // int and saturate at INT_MAX and INT_MIN, with the logo centred at (10000 - INT_MAX) / 2.
    const 例 表[] = {
        {250, 50, {20, 30}, {300, 300}, 1.0, {25, 25}, {125, 125, 50, 50}, {20, 30}},
        {0, 80, {-5, 400}, {300, 300}, 1.0, {150, 150}, {110, 110, 80, 80}, {-5, 400}},
        {300, 50, {0, 0}, {300, 300}, 1.0, {0, 0}, {125, 125, 50, 50}, {0, 0}},
        {600, 50, {20, 30}, {600, 600}, 2.0, {0, 0}, {250, 250, 100, 100}, {40, 60}},
        // 50 x 1000 / 300 = 166.7 and -20 x 1000 / 300 = -66.7 truncate toward zero.
        {1000, 50, {-20, 31}, {1000, 1000}, 1000.0 / 300, {0, 0}, {417, 417, 166, 166}, {-66, 103}},
        {10000,
         INT_MAX,
         {INT_MIN, 0},
         {10000, 10000},
         10000.0 / 300,
         {0, 0},
         {-1073736823, -1073736823, INT_MAX, INT_MAX},
         {INT_MIN, 0}},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.大小);
        const 构图 结果 = 计算构图(画板, e.大小, e.LOGO边长, e.文字);
        EXPECT_EQ(结果.画布, e.画布);
        EXPECT_DOUBLE_EQ(结果.比例, e.比例);
        EXPECT_EQ(结果.符号位置, e.符号位置);
        EXPECT_EQ(结果.LOGO区域, e.LOGO区域);
        EXPECT_EQ(结果.文字位置, e.文字处);
    }
}

}  // namespace
}  // namespace lumetta::app
