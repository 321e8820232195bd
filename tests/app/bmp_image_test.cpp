// The adapter between bitmap file bytes and QImage, checked against the encoder's own
// bitmaps and against Qt's BMP reader.
#include <gtest/gtest.h>

#include <QImage>

#include "app/bmp_image.h"
#include "qr/pipeline/generate.h"

namespace lumetta::app {
namespace {

std::uint32_t 读32(const std::vector<std::uint8_t>& 字节, std::size_t 位置) {
    return 字节[位置] | 字节[位置 + 1] << 8 | 字节[位置 + 2] << 16 | static_cast<std::uint32_t>(字节[位置 + 3]) << 24;
}

QImage 从Qt读取(const std::vector<std::uint8_t>& 字节) {
    return QImage::fromData(QByteArray(reinterpret_cast<const char*>(字节.data()), static_cast<qsizetype>(字节.size())),
                            "BMP")
        .convertToFormat(QImage::Format_RGB32);
}

TEST(位图适配测试, 编码器的位图读出后原样写回) {
    // HELLO at level Q, 250 x 250: a version-1 symbol scaled by 10, top-left module at (20, 20).
    const std::vector<std::uint8_t> 位图 = qr::生成二维码图片("HELLO", "Q", 250, 250, false, 0, 0, 0, 0xFFFFFF);
    ASSERT_EQ(位图.size(), 188054u);
    const QImage 图像 = 位图转图像(位图);
    ASSERT_EQ(图像.size(), QSize(250, 250));
    EXPECT_EQ(图像.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(图像.pixel(19, 19), qRgb(255, 255, 255));
    EXPECT_EQ(图像.pixel(229, 20), qRgb(0, 0, 0));  // top-right finder, right edge
    EXPECT_EQ(图像.pixel(230, 20), qRgb(255, 255, 255));
    EXPECT_EQ(图像, 从Qt读取(位图));
    EXPECT_EQ(图像转位图(图像), 位图);
}

TEST(位图适配测试, 颜色通道与行序) {
    const std::vector<std::uint8_t> 位图 =
        qr::生成二维码图片("HELLO", "Q", 101, 101, false, 200, 30, 60, 0x0A141E);  // background 30, 20, 10
    const QImage 图像 = 位图转图像(位图);
    EXPECT_EQ(图像.pixel(0, 0), qRgb(30, 20, 10));
    EXPECT_EQ(图像, 从Qt读取(位图));
    EXPECT_EQ(图像转位图(图像), 位图);
}

TEST(位图适配测试, 写出的头和填充) {
    // 3 x 2: rows of 9 bytes padded to 12; top-left red, bottom-right blue.
    QImage 图像(3, 2, QImage::Format_RGB32);
    图像.fill(Qt::white);
    图像.setPixel(0, 0, qRgb(255, 0, 0));
    图像.setPixel(2, 1, qRgb(0, 0, 255));
    const std::vector<std::uint8_t> 字节 = 图像转位图(图像);
    ASSERT_EQ(字节.size(), 54u + 2 * 12);
    EXPECT_EQ(字节[0], 'B');
    EXPECT_EQ(字节[1], 'M');
    EXPECT_EQ(读32(字节, 2), 78u);
    EXPECT_EQ(读32(字节, 10), 54u);
    EXPECT_EQ(读32(字节, 14), 40u);
    EXPECT_EQ(读32(字节, 18), 3u);
    EXPECT_EQ(读32(字节, 22), 2u);  // positive: bottom-up
    EXPECT_EQ(字节[28], 24);
    EXPECT_EQ(读32(字节, 30), 0u);
    // The bottom row comes first: its last pixel is blue, stored blue, green, red.
    EXPECT_EQ((std::vector<std::uint8_t>(字节.begin() + 54 + 6, 字节.begin() + 54 + 12)),
              (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 0}));
    // The top row is second: its first pixel is red.
    EXPECT_EQ((std::vector<std::uint8_t>(字节.begin() + 66, 字节.begin() + 69)),
              (std::vector<std::uint8_t>{0, 0, 255}));
    EXPECT_EQ(从Qt读取(字节), 图像);
    EXPECT_EQ(位图转图像(字节), 图像);
}

TEST(位图适配测试, 不是24位位图的数据得到空图像) {
    QImage 图像(4, 4, QImage::Format_RGB32);
    图像.fill(Qt::green);
    const std::vector<std::uint8_t> 好 = 图像转位图(图像);
    ASSERT_FALSE(位图转图像(好).isNull());

    std::vector<std::uint8_t> 截断(好.begin(), 好.end() - 1);
    std::vector<std::uint8_t> 签名错(好);
    签名错[0] = 'X';
    std::vector<std::uint8_t> 位深错(好);
    位深错[28] = 32;
    std::vector<std::uint8_t> 压缩(好);
    压缩[30] = 1;
    std::vector<std::uint8_t> 偏移越界(好);
    偏移越界[10] = 0xFF;
    偏移越界[11] = 0xFF;
    for (const auto* 数据 : {&截断, &签名错, &位深错, &压缩, &偏移越界}) {
        EXPECT_TRUE(位图转图像(*数据).isNull());
    }
    EXPECT_TRUE(位图转图像({}).isNull());
}

}  // namespace
}  // namespace lumetta::app
