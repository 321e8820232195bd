// The check's compressed view, made through the libjpeg wrapper it shares with the
// picture writer (jpeg/jpeg_library.h).
#include "check/views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace lumetta::check::内部 {
namespace {

// Dark and light squares of 5 pixels, a side that is no multiple of libjpeg's 8-pixel
// blocks, so that the codec's edge blocks are exercised too.
灰度图 方格(int 宽, int 高) {
    灰度图 图{宽, 高, {}};
    图.像素.resize(static_cast<std::size_t>(宽) * 高);
    for (int y = 0; y < 高; ++y) {
        for (int x = 0; x < 宽; ++x) 图.像素[static_cast<std::size_t>(y) * 宽 + x] = (x / 5 + y / 5) % 2 ? 20 : 235;
    }
    return 图;
}

long 总失真(const 灰度图& 甲, const 灰度图& 乙) {
    long 和 = 0;
    for (std::size_t i = 0; i < 甲.像素.size(); ++i) 和 += std::abs(int{甲.像素[i]} - int{乙.像素[i]});
    return 和;
}

// A picture handed back unchanged is what the view gives when libjpeg cannot be loaded or
// the codec fails, so the lossy result shows the round trip ran.
TEST(压缩视图测试, 经JPEG往返有损且质量越高失真越小) {
    const 灰度图 原图 = 方格(101, 77);
    const 灰度图 低 = JPEG往返(原图, 60), 高 = JPEG往返(原图, 95);
    ASSERT_EQ(低.宽, 原图.宽);
    ASSERT_EQ(低.高, 原图.高);
    ASSERT_EQ(低.像素.size(), 原图.像素.size());
    const long 低失真 = 总失真(原图, 低), 高失真 = 总失真(原图, 高);
    EXPECT_GT(低失真, 0);
    EXPECT_LT(高失真, 低失真);
    // Still the same squares: each pixel on its own square's side of the middle grey.
    for (std::size_t i = 0; i < 原图.像素.size(); ++i) {
        ASSERT_EQ(低.像素[i] > 127, 原图.像素[i] > 127) << "pixel " << i << ": " << int{低.像素[i]};
    }
    // The same picture gives the same view every time (the verdicts depend on it).
    EXPECT_EQ(JPEG往返(原图, 60).像素, 低.像素);
}

TEST(压缩视图测试, 空图原样返回) {
    const 灰度图 空{};
    EXPECT_TRUE(JPEG往返(空, 60).像素.empty());
}

// Upright stripes of 模块 px, dark and light in turn, below and right of 边 px of light
// border (RGB).
std::vector<std::uint8_t> 条纹(int 宽, int 高, int 模块, int 边) {
    std::vector<std::uint8_t> 字节(static_cast<std::size_t>(宽) * 高 * 3);
    for (int y = 0; y < 高; ++y)
        for (int x = 0; x < 宽; ++x) {
            const bool 深 = x >= 边 && y >= 边 && ((x - 边) / 模块) % 2 == 0;
            for (int c = 0; c < 3; ++c) 字节[(static_cast<std::size_t>(y) * 宽 + x) * 3 + c] = 深 ? 20 : 235;
        }
    return 字节;
}

// Grey levels between the two stripes' in a row: pixels a module edge runs through.
int 中间灰(const 灰度图& 图, int 行) {
    int 数 = 0;
    for (int x = 0; x < 图.宽; ++x) {
        const int v = 图.像素[static_cast<std::size_t>(行) * 图.宽 + x];
        数 += v > 40 && v < 215;
    }
    return 数;
}

// A view whose module edges lie on its pixel edges is not what a camera meets everywhere:
// the half-pixel move puts them between pixels, as a camera whose pixels lie elsewhere does.
TEST(错位视图测试, 移动后模块边落在像素之间) {
    // 3 px modules read as they are: 错位 moves them a whole pixel and a half.
    const std::vector<std::uint8_t> 三 = 条纹(60, 12, 3, 6);
    const 灰度图 原 = 读取底图({60, 12, 180, 三}, 3, 3.0).first;
    ASSERT_EQ(中间灰(原, 10), 0);
    const 灰度图 移 = 错位(原, 1, true);
    EXPECT_EQ(移.宽, 原.宽 + 2);
    EXPECT_EQ(移.高, 原.高 + 2);
    // Each pixel the mean of the two it straddles: (20 + 235) / 2 on the stripes' first edge.
    EXPECT_EQ(移.像素[static_cast<std::size_t>(11) * 移.宽 + 1 + 6], 128);
    EXPECT_EQ(中间灰(移, 11), 中间灰(错位(原, 0, true), 10));
    EXPECT_GE(中间灰(移, 11), 15);

    // A whole-pixel move keeps the edges on pixel edges.
    const 灰度图 整 = 错位(原, 2, false);
    EXPECT_EQ(整.宽, 原.宽 + 2);
    EXPECT_EQ(中间灰(整, 12), 0);
}

}  // namespace
}  // namespace lumetta::check::内部
