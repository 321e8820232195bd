// The picture library: every format read back by an independent decoder (Qt's readers,
// rsvg-convert, zxing-cpp), and every failure leaving no partial file and an older file
// intact.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "picture/picture.h"
#include "picture/safe_file.h"
#include "qr/core/text_encoding.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"
#include "qr/pipeline/vector_path.h"
#include "support/qr_reader.h"

namespace lumetta::picture {
namespace {

namespace fs = std::filesystem;

class PictureTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    std::string path(const std::string& name) const {
        return folder_.filePath(QString::fromStdString(name)).toStdString();
    }
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path().toStdString()))
            names.insert(entry.path().filename().string());
        return names;
    }

    qr::模块作用域 module_;
    QTemporaryDir folder_;
};

std::vector<std::uint8_t> encoderBitmap(const std::string& text, int size, int red = 0, int green = 0, int blue = 0,
                                        bool gradient = false, int background = 0xFFFFFF) {
    return qr::生成二维码图片(text, "M", size, size, gradient, red, green, blue, background);
}

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

QImage readImage(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAllocationLimit(0);  // the 10000-pixel pictures exceed Qt's default limit
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The encoder's bitmap as an image, parsed by the tests' own reader.
QImage bitmapImage(const std::vector<std::uint8_t>& bitmap) {
    const test::位图 parsed = test::解析位图(bitmap);
    QImage image(parsed.宽, parsed.高, QImage::Format_RGB32);
    for (int y = 0; y < parsed.高; ++y)
        for (int x = 0; x < parsed.宽; ++x)
            image.setPixel(x, y, 0xFF000000u | parsed.颜色[static_cast<std::size_t>(y) * parsed.宽 + x]);
    return image;
}

std::optional<std::string> decode(const QImage& image) {
    // zxing reads large pictures faster once scaled down; modules stay several pixels wide.
    const QImage grey =
        (image.width() > 1500 ? image.scaled(1000, 1000, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image)
            .convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.insert(pixels.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());
    return test::解码(pixels, grey.width(), grey.height());
}

// The same picture as top-down RGB rows, the form the window hands over.
std::vector<std::uint8_t> rgbRows(const QImage& image) {
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                                       static_cast<std::uint8_t>(qBlue(pixel))});
        }
    return bytes;
}

TEST(PictureFormat, ByExtensionIgnoringCase) {
    EXPECT_EQ(formatForPath("a.PNG"), Format::Png);
    EXPECT_EQ(formatForPath("dir.v2/a.jpeg"), Format::Jpeg);
    EXPECT_EQ(formatForPath("a.Jpg"), Format::Jpeg);
    EXPECT_EQ(formatForPath("a.bmp"), Format::Bmp);
    EXPECT_EQ(formatForPath("a.svg"), Format::Svg);
    EXPECT_EQ(formatForPath("a.tiff"), std::nullopt);
    EXPECT_EQ(formatForPath("dir.png/a"), std::nullopt);
    EXPECT_EQ(formatForPath(".png"), std::nullopt);
}

// The table: every format has one row, each extension and label names one format, and
// each row has the writer its drawing needs, which the other entry refuses.
TEST_F(PictureTest, TableOfFormatsHasOneRowAndOneWriterEach) {
    std::set<std::string> extensions, labels;
    for (const Format format : {Format::Png, Format::Jpeg, Format::Bmp, Format::Svg})
        EXPECT_EQ(formatRow(format).format, format);
    EXPECT_EQ(formats().size(), 4u);
    for (const FormatRow& row : formats()) {
        EXPECT_TRUE(labels.insert(std::string(row.label)).second) << row.label;
        EXPECT_EQ(formatForExtension(row.label), row.format) << row.label;
        for (const std::string_view extension : row.extensions) {
            if (extension.empty()) continue;
            EXPECT_TRUE(extensions.insert(std::string(extension)).second) << extension;
            EXPECT_EQ(formatForPath("a." + std::string(extension)), row.format) << extension;
        }
        const bool raster = row.drawing == Drawing::Raster;
        EXPECT_EQ(row.writeRows != nullptr, raster) << row.name;
        EXPECT_EQ(row.writeShapes != nullptr, !raster) << row.name;
        const std::uint8_t pixel[3]{};
        const Result rows = writeRaster(path("r"), row.format, Rows{1, 1, 3, pixel, ChannelOrder::Rgb});
        const Result shapes = writeVector(path("v"), row.format, SvgPicture{1, 1, {}});
        EXPECT_EQ(rows.ok(), raster) << row.name << rows.error;
        EXPECT_EQ(shapes.ok(), !raster) << row.name << shapes.error;
        fs::remove(path("r"));
        fs::remove(path("v"));
    }
    EXPECT_EQ(formatForExtension(""), std::nullopt);
    EXPECT_EQ(writtenExtension(Format::Jpeg), "jpg");
}

// Every raster format of the table reads back (a --check reads such a file from disk).
TEST_F(PictureTest, EveryRasterFormatReadsBackFromEitherRowLayout) {
    std::vector<Format> raster;
    for (const FormatRow& row : formats())
        if (row.drawing == Drawing::Raster) raster.push_back(row.format);
    ASSERT_FALSE(raster.empty());
    // 37 pixels wide: a padded bitmap row (111 bytes of pixels in 112).
    for (const int size : {37, 250}) {
        const std::vector<std::uint8_t> bitmap = encoderBitmap("picture", size, 0x10, 0x20, 0x30, false, 0xF0E0D0);
        const QImage expected = bitmapImage(bitmap);
        const std::vector<std::uint8_t> rgb = rgbRows(expected);
        const Rows bottomUp = *bitmapRows(bitmap);
        const Rows topDown{size, size, 3 * size, rgb.data(), ChannelOrder::Rgb};
        for (const Format format : raster) {
            for (const Rows& rows : {bottomUp, topDown}) {
                SCOPED_TRACE(testing::Message() << "size " << size << " format " << static_cast<int>(format)
                                                << (rows.order == ChannelOrder::Bgr ? " BGR" : " RGB"));
                const std::string target = path("p");
                const Result result = writeRaster(target, format, rows);
                ASSERT_TRUE(result.ok()) << result.error;
                const QImage read = readImage(target);
                ASSERT_EQ(read.size(), QSize(size, size));
                if (format == Format::Jpeg) {
                    if (size == 250) {
                        EXPECT_EQ(decode(read), "picture");
                    }
                } else {
                    EXPECT_EQ(read, expected);
                }
                if (format == Format::Bmp) {
                    const std::string bytes = readAll(target);
                    EXPECT_EQ(bytes, std::string(bitmap.begin(), bitmap.end())) << "the encoder's own layout";
                }
                EXPECT_EQ(entries(), std::set<std::string>{"p"});
                fs::remove(target);
            }
        }
    }
}

// asWritten gives what the written file reads back as, pixel for pixel: a JPEG's losses,
// the same pixels for the lossless formats (a check's remedy is read that way).
TEST_F(PictureTest, AsWrittenIsTheWrittenFileReadBack) {
    const std::vector<std::uint8_t> bitmap = encoderBitmap("as written", 203, 0x60, 0x20, 0x90, true, 0xE0F0D0);
    const std::vector<std::uint8_t> rgb = rgbRows(bitmapImage(bitmap));
    const Rows rows{203, 203, 3 * 203, rgb.data(), ChannelOrder::Rgb};
    for (const FormatRow& row : formats()) {
        if (row.drawing != Drawing::Raster) continue;
        SCOPED_TRACE(row.name);
        const std::string target = path("w");
        ASSERT_TRUE(writeRaster(target, row.format, rows).ok());
        std::string error, reason;
        const std::optional<RgbPicture> read = readPicture(target, error);
        ASSERT_TRUE(read) << error;
        const std::optional<RgbPicture> made = asWritten(row.format, {203, 203, rgb}, reason);
        ASSERT_TRUE(made) << reason;
        EXPECT_EQ(made->width, read->width);
        EXPECT_EQ(made->height, read->height);
        EXPECT_EQ(made->pixels, read->pixels);
        EXPECT_EQ(made->pixels == rgb, row.format != Format::Jpeg);
        fs::remove(target);
    }
}

// Pictures painted straight into palette indexes write the same PNG pixels as the RGB
// rows of the painter; every depth, BGR rows beyond a palette, and a malformed palette
// leaves no file.
TEST_F(PictureTest, IndexedPngMatchesTheRgbPicture) {
    const qr::字节矩阵类 symbol = qr::生成符号矩阵("indexed", "M");
    struct Case {
        int size;
        bool gradient;
        int red, green, blue, background;
        int depth;  // 0: no palette (more than 256 colours)
    };
    for (const Case& c : {Case{37, false, 0, 0, 0, 0xFFFFFF, 1}, Case{250, false, 0x10, 0x20, 0x30, 0xF0E0D0, 1},
                          Case{12, true, 200, 90, 255, 0x102030, 4}, Case{60, true, 200, 90, 255, 0x102030, 8},
                          Case{1500, true, 255, 255, 255, 0x102030, 0}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << (c.gradient ? " gradient" : ""));
        const qr::图片计划 plan(symbol.取宽度(), symbol.取高度(),
                                {c.size, c.size, qr::默认边距, c.gradient, c.red, c.green, c.blue, c.background});
        std::vector<Rgb> palette;
        for (const int colour : plan.调色板())
            palette.push_back(Rgb{static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                                  static_cast<std::uint8_t>(colour >> 16)});
        EXPECT_EQ(palette.empty() ? 0 : plan.位深(), c.depth);
        qr::行画家 painter(plan, symbol, palette.empty() ? qr::行格式::BGR : qr::行格式::索引);
        const std::string target = path("i.png");
        const Result result = writePngRows(target, c.size, c.size, palette, plan.位深(), ChannelOrder::Bgr,
                                           [&](int y) { return painter.画行(y); });
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(readImage(target), bitmapImage(qr::绘制符号位图(symbol, c.size, c.size, c.gradient, c.red, c.green,
                                                                  c.blue, c.background)));
        fs::remove(target);
    }
    const std::vector<std::uint8_t> row(1, 0);
    const auto rowAt = [&](int) { return row.data(); };
    EXPECT_FALSE(writePngRows(path("bad.png"), 4, 2, {Rgb{}, Rgb{255, 255, 255}}, 3, ChannelOrder::Rgb, rowAt).ok());
    // Three colours do not fit one bit.
    EXPECT_FALSE(
        writePngRows(path("bad.png"), 4, 2, {Rgb{}, Rgb{255, 255, 255}, Rgb{1, 2, 3}}, 1, ChannelOrder::Rgb, rowAt)
            .ok());
    EXPECT_TRUE(entries().empty());
}

// The SVG of a symbol at side pixels, drawn from its plan as the programs draw it.
SvgPicture symbolSvg(const qr::字节矩阵类& symbol, int side) {
    const qr::图片计划 plan(symbol.取宽度(), symbol.取高度(), {.宽度 = side, .高度 = side});
    SvgPicture svg;
    svg.width = svg.height = side;
    for (const qr::像素矩形& shape : qr::深色矩形表(plan, symbol))
        svg.shapes.push_back({shape.左, shape.上, shape.宽, shape.高});
    return svg;
}

// Renders an SVG file with rsvg-convert (librsvg) into a PNG beside it.
QImage renderSvg(const std::string& svg) {
    const std::string png = svg + ".png";
    const std::string command = "rsvg-convert -o '" + png + "' '" + svg + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const QImage image = readImage(png);
    fs::remove(png);
    return image;
}

TEST_F(PictureTest, SvgRendersLikeTheEncodersBitmap) {
    // 260 pixels: 25 bordered modules of 10 pixels with 5 pixels to spare on each side.
    SvgPicture svg = symbolSvg(qr::生成符号矩阵("vector", "M"), 260);
    svg.light = Rgb{0xD0, 0xE0, 0xF0};  // the colour value 0xF0E0D0: red in the low byte
    svg.dark = {{0, Rgb{0x10, 0x20, 0x30}}};
    ASSERT_TRUE(writeSvg(path("a.svg"), svg).ok());
    const std::string text = readAll(path("a.svg"));
    EXPECT_EQ(text.find("<path"), text.rfind("<path")) << "one path";
    const QImage rendered = renderSvg(path("a.svg"));
    EXPECT_NE(text.find("v10h"), std::string::npos) << "a module's ten rows are one rectangle";
    ASSERT_EQ(rendered.size(), QSize(260, 260));
    const QImage painted = bitmapImage(encoderBitmap("vector", 260, 0x10, 0x20, 0x30, false, 0xF0E0D0));
    int differing = 0;
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 260; ++x)
            if (rendered.pixel(x, y) != painted.pixel(x, y) && differing++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << rendered.pixel(x, y) << " painted "
                              << painted.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(decode(rendered), "vector");

    // A gradient: stops give the colour down the picture, the modules between them blend.
    svg.dark = {{0, Rgb{120, 80, 60}}, {0.2, Rgb{100, 40, 0}}, {1, Rgb{20, 0, 0}}};
    ASSERT_TRUE(writeSvg(path("g.svg"), svg).ok());
    const QImage gradient = renderSvg(path("g.svg"));
    EXPECT_LE(std::abs(qRed(gradient.pixel(25, 25)) - 110), 3);  // offset 25.5 / 260
    EXPECT_LE(std::abs(qRed(gradient.pixel(25, 234)) - 30), 3);  // offset 234.5 / 260
    EXPECT_EQ(qBlue(gradient.pixel(25, 234)), 0);
    EXPECT_EQ(gradient.pixel(0, 0), QColor(0xD0, 0xE0, 0xF0).rgb()) << "the background is not painted";
    EXPECT_EQ(decode(gradient), "vector");
}

TEST_F(PictureTest, LargestSvgRenders) {
    const std::string text(2000, 'x');
    const SvgPicture svg = symbolSvg(qr::生成符号矩阵(text, "L"), 10000);
    ASSERT_TRUE(writeSvg(path("big.svg"), svg).ok());
    const QImage rendered = renderSvg(path("big.svg"));
    ASSERT_EQ(rendered.size(), QSize(10000, 10000));
    EXPECT_EQ(decode(rendered), text);
}

// A symbolic link to the file is followed: the link stays and names the new picture.
TEST_F(PictureTest, LinkToARegularFileIsFollowed) {
    writeText(path("real.png"), "OLD");
    fs::create_symlink("real.png", path("link.png"));
    const std::vector<std::uint8_t> bitmap = encoderBitmap("link", 100);
    ASSERT_TRUE(writeRaster(path("link.png"), Format::Png, *bitmapRows(bitmap)).ok());
    EXPECT_TRUE(fs::is_symlink(path("link.png")));
    EXPECT_EQ(decode(readImage(path("real.png"))), "link");
    EXPECT_EQ(entries(), (std::set<std::string>{"link.png", "real.png"}));
}

TEST_F(PictureTest, NewFilesGetTheUsualModeAndReplacedFilesKeepTheirs) {
    const std::vector<std::uint8_t> bitmap = encoderBitmap("mode", 50);
    const mode_t old = ::umask(022);
    ASSERT_TRUE(writeRaster(path("new.bmp"), Format::Bmp, *bitmapRows(bitmap)).ok());
    writeText(path("kept.bmp"), "OLD");
    ::chmod(path("kept.bmp").c_str(), 0640);
    ASSERT_TRUE(writeRaster(path("kept.bmp"), Format::Bmp, *bitmapRows(bitmap)).ok());
    ::umask(old);
    EXPECT_EQ(fs::status(path("new.bmp")).permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status(path("kept.bmp")).permissions(), fs::perms(0640));
}

// Lowers the file-size limit for the test's own writes; SIGXFSZ is ignored as the
// command line does, so the write fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(PictureTest, FailuresLeaveNothingAndKeepTheOlderFile) {
    const std::vector<std::uint8_t> bitmap = encoderBitmap("failure", 2000);
    const Rows rows = *bitmapRows(bitmap);
    const SvgPicture svg = symbolSvg(qr::生成符号矩阵(std::string(1000, 'x'), "L"), 2000);
    writeText(path("blocker"), "a file, not a folder");
    fs::create_directory(path("folder.png"));
    ASSERT_EQ(::mkfifo(path("fifo.png").c_str(), 0644), 0);
    fs::create_symlink("fifo.png", path("link.png"));
    // A device node of our own (never a link to a system device, which a faulty writer
    // would replace) where the system allows creating one.
    const bool haveNode = ::mknod(path("node.png").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::create_symlink("missing-target.png", path("dangling.png"));
    const std::set<std::string> before = entries();

    const struct {
        const char* name;
        std::string target;
        const char* reason;
        rlim_t sizeLimit;  // 0: none
    } cases[] = {
        {"missing folder", path("no/such/x.png"), "No such file or directory", 0},
        {"under a regular file", path("blocker/x.png"), "Not a directory", 0},
        {"a folder", path("folder.png"), "not a regular file", 0},
        {"a FIFO", path("fifo.png"), "not a regular file", 0},
        {"a link to a FIFO", path("link.png"), "not a regular file", 0},
        {"a device node", haveNode ? path("node.png") : path("fifo.png"), "not a regular file", 0},
        {"a dangling link", path("dangling.png"), "not a regular file", 0},
        // The palette PNG of this symbol is about 3 kB.
        {"file size limit", path("blocker"), "File too large", 1024},
    };
    for (const auto& c : cases) {
        for (const Format format : {Format::Bmp, Format::Png, Format::Jpeg, Format::Svg}) {
            SCOPED_TRACE(testing::Message() << c.name << ", format " << static_cast<int>(format));
            Result result;
            {
                std::optional<FileSizeLimit> limit;
                if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
                result = format == Format::Svg ? writeSvg(c.target, svg) : writeRaster(c.target, format, rows);
            }
            EXPECT_FALSE(result.ok());
            EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
            EXPECT_EQ(result.error.find("Unknown error"), std::string::npos) << result.error;
            EXPECT_EQ(entries(), before);
            EXPECT_EQ(readAll(path("blocker")), "a file, not a folder");
        }
    }
    struct stat status {};
    ASSERT_EQ(::stat(path("fifo.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO is untouched";
    if (haveNode) {
        ASSERT_EQ(::stat(path("node.png").c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device node is untouched";
    }
}

// A full disk: a small tmpfs where mounting is allowed (root on most machines).
TEST_F(PictureTest, FullDiskKeepsTheOlderFile) {
    const std::string mountPoint = path("small");
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const std::string target = mountPoint + "/keep.bmp";
    writeText(target, "ORIGINAL");
    const std::vector<std::uint8_t> bitmap = encoderBitmap("full", 1000);
    const Result result = writeRaster(target, Format::Bmp, *bitmapRows(bitmap));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
    EXPECT_EQ(readAll(target), "ORIGINAL");
    EXPECT_EQ(std::distance(fs::directory_iterator(mountPoint), fs::directory_iterator()), 1);
    ::umount(mountPoint.c_str());
}

// File systems without RENAME_NOREPLACE (exFAT and NTFS through FUSE answer EINVAL) and
// without hard links (FAT), acted out through the publishing calls: a new file is still
// written, an existing one is never replaced.
TEST_F(PictureTest, WithoutNoReplaceRenameOrHardLinksNothingIsReplaced) {
    detail::PublishCalls& calls = detail::publishCalls();
    const detail::PublishCalls saved = calls;
    calls.renameNoReplace = [](int, const char*, const char*) {
        errno = EINVAL;
        return -1;
    };
    calls.openUnnamed = [](int, unsigned) {
        errno = EOPNOTSUPP;
        return -1;
    };
    const SaveOptions keep{.sync = false, .replace = false};
    for (const int method : {1, 2}) {
        SCOPED_TRACE(method);
        if (method == 2)
            calls.link = [](int, const char*, const char*) {
                errno = EPERM;
                return -1;
            };
        const std::string name = "new" + std::to_string(method) + ".svg";
        const std::span<const std::uint8_t> first(reinterpret_cast<const std::uint8_t*>("first"), 5);
        const std::span<const std::uint8_t> second(reinterpret_cast<const std::uint8_t*>("second"), 6);
        const Result written = writeBytes(path(name), first, keep);
        EXPECT_TRUE(written.ok()) << written.error;
        EXPECT_EQ(detail::lastPublishMethod(), method);
        // Only reserving the name with an empty file is worth telling the user.
        EXPECT_EQ(namesClaimedBeforeWriting(), method == 2);
        const Result refused = writeBytes(path(name), second, keep);
        EXPECT_NE(refused.error.find("it exists"), std::string::npos) << refused.error;
        EXPECT_EQ(readAll(path(name)), "first");
    }
    calls = saved;
    EXPECT_EQ(entries(), (std::set<std::string>{"new1.svg", "new2.svg"})) << "no temporary file stays";
}

// Where the folder's file system makes unnamed files (ext4, tmpfs, XFS, Btrfs), a file
// being written has no name until it is complete, so a process killed outright leaves
// nothing; a new file and a replacement alike.
TEST_F(PictureTest, FileBeingWrittenHasNoNameWhereTheFileSystemAllows) {
    const int probe = ::open(folder_.path().toLocal8Bit().constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0) GTEST_SKIP() << "the test folder's file system makes no unnamed files";
    ::close(probe);
    writeText(path("old.png"), "OLD");
    const std::vector<std::uint8_t> row(300 * 3, 0x80);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replacing" : "new");
        const std::string name = replace ? "old.png" : "new.png";
        const std::set<std::string> before = entries();
        std::set<std::string> seen;
        const Result written = writePngRows(
            path(name), 300, 300, {}, 8, ChannelOrder::Rgb,
            [&](int) {
                for (const std::string& entry : entries()) seen.insert(entry);
                return row.data();
            },
            SaveOptions{.sync = false, .replace = replace});
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_EQ(seen, before) << "no name appeared while the rows were written";
        if (!replace) {
            EXPECT_EQ(detail::lastPublishMethod(), 3);
        }
        EXPECT_EQ(readImage(path(name)).width(), 300);
    }
    EXPECT_EQ(entries(), (std::set<std::string>{"new.png", "old.png"}));
}

// Where it does not (FAT, exFAT, NTFS; acted out here), a save removes from its folder the
// temporaries that runs killed outright left behind once they are a day old: regular files
// named as ours are, and nothing fresher.
TEST_F(PictureTest, WithoutUnnamedFilesStaleTemporariesAreRemoved) {
    detail::PublishCalls& calls = detail::publishCalls();
    const detail::PublishCalls saved = calls;
    calls.openUnnamed = [](int, unsigned) {
        errno = EOPNOTSUPP;
        return -1;
    };
    const std::vector<std::string> old = {".lqr-stale123", ".lqr-notes.txt", ".lqr-STALE123", "lqr-stale456"};
    for (const std::string& name : old) writeText(path(name), "left behind");
    fs::create_directory(path(".lqr-folder12"));
    writeText(path(".lqr-fresh123"), "in use");
    const timespec twoDaysAgo{std::time(nullptr) - 2 * 24 * 3600, 0};
    const timespec times[2] = {twoDaysAgo, twoDaysAgo};
    for (const std::string& name : old) ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), times, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, path(".lqr-folder12").c_str(), times, 0), 0);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>("x"), 1);
    const Result written = writeBytes(path("x.svg"), bytes, SaveOptions{.sync = false, .replace = false});
    calls = saved;
    EXPECT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(entries(), (std::set<std::string>{".lqr-STALE123", ".lqr-folder12", ".lqr-fresh123", ".lqr-notes.txt",
                                                "lqr-stale456", "x.svg"}));
}

// Replacing a file keeps its owner, group and mode where the process may set them, as cp
// writing into it would: root replacing another user's private file leaves it theirs.
TEST_F(PictureTest, ReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    detail::PublishCalls& calls = detail::publishCalls();
    const detail::PublishCalls saved = calls;
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary" : "named temporary");
        if (!unnamed)
            calls.openUnnamed = [](int, unsigned) {
                errno = EOPNOTSUPP;
                return -1;
            };
        const std::string target = path("theirs.svg");
        writeText(target, "OLD");
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>("new"), 3);
        const Result written = writeBytes(target, bytes, SaveOptions{.sync = false});
        EXPECT_TRUE(written.ok()) << written.error;
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_EQ(readAll(target), "new");
    }
    calls = saved;
}

// A file the user could not write is kept unless replacing it is asked for (the shell's >
// and cp refuse it too). Run as nobody in a child when the tests run as root.
TEST_F(PictureTest, FileTheUserCannotWriteIsKeptUnlessReplacingItIsAsked) {
    const bool root = ::geteuid() == 0;
    const std::string readOnly = path("ro.svg");
    const std::string mine = path("mine.svg");
    writeText(readOnly, "OLD");
    writeText(mine, "MINE");
    if (root) {
        for (const std::string& name : {folder_.path().toStdString(), readOnly, mine})
            ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(mine.c_str(), 0644), 0);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        // Three results, one a line: refused, the file it kept, the write that replaced it.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>("new"), 3);
        const SaveOptions careful{.sync = false, .replaceUnwritable = false};
        std::string said;
        for (const auto& [target, options] : {std::pair{readOnly, careful}, std::pair{mine, careful}}) {
            said += writeBytes(target, bytes, options).error + "\n";
            said += readAll(target) + "\n";
        }
        said += writeBytes(readOnly, bytes, SaveOptions{.sync = false}).error + "\n";
        const bool sent = ::write(channel[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, count);
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not become nobody";
    EXPECT_EQ(said, "cannot write '" + readOnly + "': Permission denied\nOLD\n\nnew\n\n");
    EXPECT_EQ(readAll(readOnly), "new");
    EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms(0444));
}

// A folder opened once: a file named inside it lands there even after the path names
// another folder.
TEST_F(PictureTest, FilesInAnOpenFolderStayThereWhenThePathIsSwapped) {
    std::string error;
    fs::create_directory(path("out"));
    fs::create_directory(path("elsewhere"));
    std::optional<Folder> folder = Folder::open(path("out"), false, error);
    ASSERT_TRUE(folder) << error;
    fs::rename(path("out"), path("real"));
    fs::create_directory_symlink("elsewhere", path("out"));
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>("x"), 1);
    EXPECT_TRUE(writeBytes("a.svg", bytes, SaveOptions{.folder = folder->descriptor()}).ok());
    EXPECT_EQ(readAll(path("real/a.svg")), "x");
    EXPECT_TRUE(fs::is_empty(path("elsewhere")));
    EXPECT_FALSE(folder->foldsCase());
    EXPECT_FALSE(Folder::open(path("out"), false, error)) << "a link in the folder's place is refused";
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
}

// A JPEG cut short is refused, not decoded at its full declared size from nothing (a few
// hundred bytes of a 2000-pixel picture cost seconds that way).
TEST_F(PictureTest, JpegCutShortIsRefused) {
    const std::vector<std::uint8_t> bitmap = encoderBitmap("cut", 2000);
    ASSERT_TRUE(writeRaster(path("cut.jpg"), Format::Jpeg, *bitmapRows(bitmap)).ok());
    const std::string whole = readAll(path("cut.jpg"));
    std::string reason;
    ASSERT_TRUE(decodePicture(std::span(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()), reason))
        << reason;
    // Cut a little after the start of the scan: the headers whole, the pixel data short.
    const std::size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::optional<RgbPicture> cut =
        decodePicture(std::span(reinterpret_cast<const std::uint8_t*>(whole.data()), scan + 300), reason);
    EXPECT_FALSE(cut);
    EXPECT_FALSE(reason.empty());
}

TEST(BitmapRows, RejectsWhatIsNotA24BitBitmap) {
    qr::模块作用域 module;
    std::vector<std::uint8_t> bitmap = encoderBitmap("rows", 30);
    EXPECT_TRUE(bitmapRows(bitmap));
    std::vector<std::uint8_t> truncated(bitmap.begin(), bitmap.end() - 1);
    EXPECT_FALSE(bitmapRows(truncated));
    std::vector<std::uint8_t> paletted = bitmap;
    paletted[28] = 8;
    EXPECT_FALSE(bitmapRows(paletted));
    EXPECT_FALSE(bitmapRows(std::vector<std::uint8_t>(10, 'B')));
}

}  // namespace
}  // namespace lumetta::picture

namespace lumetta::picture {
namespace {

// A transparent colour is alpha 0 wherever it is painted and nowhere else, in palette and
// RGB pictures alike; read back, it lies over the colour asked for.
TEST_F(PictureTest, TransparentColourIsAlphaZeroInPaletteAndRgbPngs) {
    const Rgb key{0x20, 0x40, 0x60}, dark{0x20, 0x40, 0x61};
    // Two rows of three pixels: key, dark, key / dark, key, dark.
    const std::vector<std::uint8_t> indexes{0b01000000, 0b10100000};
    const std::vector<std::uint8_t> rgb{0x20, 0x40, 0x60, 0x20, 0x40, 0x61, 0x20, 0x40, 0x60,
                                        0x20, 0x40, 0x61, 0x20, 0x40, 0x60, 0x20, 0x40, 0x61};
    for (const bool paletted : {true, false}) {
        SCOPED_TRACE(paletted ? "palette" : "rgb");
        const auto rowAt = [&](int y) {
            return paletted ? &indexes[static_cast<std::size_t>(y)] : &rgb[static_cast<std::size_t>(9 * y)];
        };
        const std::vector<Rgb> palette = paletted ? std::vector<Rgb>{key, dark} : std::vector<Rgb>{};
        ASSERT_TRUE(writePngRows(path("t.png"), 3, 2, palette, 1, ChannelOrder::Rgb, rowAt, {}, key).ok());
        const QImage read = QImage(QString::fromStdString(path("t.png"))).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(read.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(qAlpha(read.pixel(x, y)), (x + y) % 2 == 0 ? 0 : 255) << x << y;
        std::string error;
        const std::optional<RgbPicture> over = readPicture(path("t.png"), error, Rgb{0xFF, 0xF0, 0x00});
        ASSERT_TRUE(over) << error;
        EXPECT_EQ(std::vector<std::uint8_t>(over->pixels.begin(), over->pixels.begin() + 6),
                  (std::vector<std::uint8_t>{0xFF, 0xF0, 0x00, 0x20, 0x40, 0x61}));
    }
}

TEST_F(PictureTest, SvgDrawsLinearAndRadialGeometryPartsAndNoBackgroundWhenTransparent) {
    SvgPicture svg;
    svg.width = svg.height = 100;
    svg.shapes = {{10, 10, 80, 80}};
    svg.dark = {{0, Rgb{0, 0, 0}}, {1, Rgb{0, 0, 0xFF}}};
    svg.geometry = GradientGeometry{true, 50, 50, 50, 50, 40};
    svg.transparent = true;
    svg.parts = {{Rgb{0xFF, 0, 0}, {{10, 10, 10, 10}}}};
    std::string text = svgText(svg);
    EXPECT_EQ(text.find("<rect"), std::string::npos);
    EXPECT_NE(text.find("<radialGradient id=\"dark\" gradientUnits=\"userSpaceOnUse\" cx=\"50\" cy=\"50\" r=\"40\">"),
              std::string::npos);
    EXPECT_NE(text.find("<path fill=\"#ff0000\" d=\"M10 10h10v10h-10z\"/>"), std::string::npos);
    ASSERT_TRUE(writeSvg(path("r.svg"), svg).ok());
    const std::string png = path("r.svg") + ".png";
    ASSERT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + path("r.svg") + "'").c_str()), 0);
    const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);                  // no background
    EXPECT_EQ(image.pixel(15, 15), qRgba(0xFF, 0, 0, 0xFF));  // the part over the path
    EXPECT_LE(qBlue(image.pixel(50, 50)), 8);                 // the first stop at the centre
    EXPECT_GE(qBlue(image.pixel(89, 89)), 0xF0);              // past the radius, the last
    svg.geometry = GradientGeometry{false, 10, 20, 30, 40, 0};
    svg.transparent = false;
    text = svgText(svg);
    EXPECT_NE(text.find("<linearGradient id=\"dark\" gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"20\" x2=\"30\" "
                        "y2=\"40\">"),
              std::string::npos);
    EXPECT_NE(text.find("<rect"), std::string::npos);
}

}  // namespace
}  // namespace lumetta::picture
