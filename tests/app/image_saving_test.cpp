// Writing pictures: the format the extension names, and no partial files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <csignal>

#include "app/bmp_image.h"
#include "app/image_saving.h"
#include "app_test_support.h"
#include "qr/pipeline/generate.h"

namespace lumetta::app {
namespace {

// Tests writing a picture to disk by passing a generated QR code or a tiny image to 写出图片, then
// examining the bytes, the picture read back and the folder. The extension picks the format; BMP
// and PNG must return the same pixels, and JPEG must stay close enough to decode. The failure
// cases check that no new file is left behind and that an older one survives. Tests that write use
// a temporary folder of their own.
QImage 示例图像() {
    return 位图转图像(qr::生成二维码图片("https://example.org/", "M", 300, 300, false, 0, 0, 0, 0xFFFFFF));
}

QByteArray 读文件(const QString& 名称) {
    QFile 文件(名称);
    return 文件.open(QIODevice::ReadOnly) ? 文件.readAll() : QByteArray();
}

TEST(图片写出测试, 后缀决定格式) {
    EXPECT_EQ(后缀格式(QStringLiteral("PNG")), 图片格式{picture::Format::Png});
    EXPECT_EQ(后缀格式(QStringLiteral("png")), 图片格式{picture::Format::Png});
    EXPECT_EQ(后缀格式(QStringLiteral("JPG")), 图片格式{picture::Format::Jpeg});
    EXPECT_EQ(后缀格式(QStringLiteral("jpeg")), 图片格式{picture::Format::Jpeg});
    EXPECT_EQ(后缀格式(QStringLiteral("BMP")), 图片格式{picture::Format::Bmp});
    EXPECT_EQ(后缀格式(QStringLiteral("SVG")), 图片格式{picture::Format::Svg});
    EXPECT_EQ(后缀格式(QStringLiteral("pdf")), PDF格式);
    EXPECT_EQ(后缀格式(QStringLiteral("GIF")), 图片格式{picture::Format::Bmp});
}

TEST(图片写出测试, 三种格式读回各是其名) {
    QTemporaryDir 目录;
    ASSERT_TRUE(目录.isValid());
    const QImage 图像 = 示例图像();
    // Each file starts with its format's signature and reads back as a picture of that format.
    struct 例 {
        const char* 后缀;
        QByteArray 签名;
        QByteArray 格式;
    };
    for (const 例& e : {例{"BMP", "BM", "bmp"}, 例{"PNG", "\x89PNG\r\n", "png"}, 例{"JPG", "\xFF\xD8\xFF", "jpeg"}}) {
        const QString 名称 = 目录.filePath(QStringLiteral("a.") + QLatin1String(e.后缀));
        ASSERT_TRUE(写出图片(名称, 图像, QLatin1String(e.后缀))) << e.后缀;
        EXPECT_TRUE(读文件(名称).startsWith(e.签名)) << e.后缀;
        QFile 文件(名称);
        ASSERT_TRUE(文件.open(QIODevice::ReadOnly));
        EXPECT_EQ(QImageReader::imageFormat(&文件), e.格式);
        文件.close();
        const QImage 读回(名称, e.格式.constData());
        ASSERT_EQ(读回.size(), 图像.size());
        EXPECT_EQ(测试::解码(读回), "https://example.org/") << e.后缀;
        // JPEG is lossy, so only BMP and PNG are compared pixel for pixel. The conversion is
        // needed because QImage equality also compares formats.
        if (e.格式 != "jpeg") {
            EXPECT_EQ(读回.convertToFormat(QImage::Format_RGB32), 图像) << e.后缀;
        }
    }
    const QByteArray 位图 = 读文件(目录.filePath(QStringLiteral("a.BMP")));
    const std::vector<std::uint8_t> 期望 = 图像转位图(图像);
    EXPECT_EQ(位图, QByteArray(reinterpret_cast<const char*>(期望.data()), static_cast<qsizetype>(期望.size())));
}

TEST(图片写出测试, 高质量JPEG保持清晰) {
    QTemporaryDir 目录;
    const QImage 图像 = 示例图像();
    const QString 名称 = 目录.filePath(QStringLiteral("b.JPG"));
    ASSERT_TRUE(写出图片(名称, 图像, QStringLiteral("JPG")));
    const QImage 读回 = QImage(名称).convertToFormat(QImage::Format_RGB32);
    // Every pixel within a small distance of the original: quality 95 keeps module edges.
    int 最大差 = 0;
    for (int y = 0; y < 图像.height(); ++y) {
        for (int x = 0; x < 图像.width(); ++x) {
            最大差 = std::max(最大差, std::abs(qGray(图像.pixel(x, y)) - qGray(读回.pixel(x, y))));
        }
    }
    // Grey levels run from 0 to 255, so a limit of 64 tolerates slight ringing at module edges but
    // fails once black and white drift well towards each other.
    EXPECT_LT(最大差, 64);
}

TEST(图片写出测试, 写不出时不留文件) {
    QTemporaryDir 目录;
    const QString 缺失 = 目录.filePath(QStringLiteral("不存在/c.PNG"));
    EXPECT_FALSE(写出图片(缺失, 示例图像(), QStringLiteral("PNG")));
    EXPECT_FALSE(QDir(目录.filePath(QStringLiteral("不存在"))).exists());
    // Hidden entries count too, so a leftover temporary file with a dot name would fail this.
    EXPECT_TRUE(QDir(目录.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_FALSE(写出图片(QString(), 示例图像(), QStringLiteral("PNG")));
    // A folder in the file's place cannot be replaced.
    ASSERT_TRUE(QDir(目录.path()).mkdir(QStringLiteral("d.BMP")));
    EXPECT_FALSE(写出图片(目录.filePath(QStringLiteral("d.BMP")), 示例图像(), QStringLiteral("BMP")));
}

TEST(图片写出测试, 替换旧文件不留旧尾巴) {
    QTemporaryDir 目录;
    const QString 名称 = 目录.filePath(QStringLiteral("e.BMP"));
    QFile 旧(名称);
    ASSERT_TRUE(旧.open(QIODevice::WriteOnly));
    旧.write(QByteArray(1'000'000, 'x'));
    旧.close();
    QImage 小(2, 2, QImage::Format_RGB32);
    小.fill(Qt::red);
    ASSERT_TRUE(写出图片(名称, 小, QStringLiteral("BMP")));
    // 54 header bytes plus two rows: two pixels of three bytes make 6, padded to a multiple of
    // four, 8, so 70 in all. Leftovers of the million old bytes would show here.
    EXPECT_EQ(读文件(名称).size(), 54 + 2 * 8);
    EXPECT_EQ(QDir(目录.path()).entryList(QDir::Files).size(), 1);
}

// A write cut short by the file-size limit: the reason comes back and the older file stays.
TEST(图片写出测试, 写到一半失败时旧文件不变) {
    QTemporaryDir 目录;
    const QString 名称 = 目录.filePath(QStringLiteral("f.BMP"));
    QFile 旧(名称);
    ASSERT_TRUE(旧.open(QIODevice::WriteOnly));
    旧.write("ORIGINAL");
    旧.close();
    rlimit 原限制{};
    ::getrlimit(RLIMIT_FSIZE, &原限制);
    rlimit 限制 = 原限制;
    // The example picture, 300 by 300 at three bytes a pixel, needs about 270,000 bytes, so a soft
    // limit of 10,240 stops the write partway.
    限制.rlim_cur = 10240;
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error that
    // can be reported.
    const auto 原处理 = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &限制);
    const picture::Result 结果 = 写出图片(名称, 示例图像(), QStringLiteral("BMP"));
    ::setrlimit(RLIMIT_FSIZE, &原限制);
    // Limit and handler are process-wide, so both are restored before the assertions and cannot
    // affect later tests.
    std::signal(SIGXFSZ, 原处理);
    EXPECT_FALSE(结果);
    EXPECT_NE(结果.error.find("File too large"), std::string::npos) << 结果.error;
    EXPECT_EQ(读文件(名称), QByteArray("ORIGINAL"));
    EXPECT_EQ(QDir(目录.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.BMP")});
}

}  // namespace
}  // namespace lumetta::app
