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

}  // namespace
}  // namespace lumetta::check::内部
