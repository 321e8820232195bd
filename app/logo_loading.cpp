#include "app/logo_loading.h"

#include <png.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace lumetta::app {
namespace {

QString 译(const char* 源) { return QCoreApplication::translate("MainWindow", 源); }

struct 文件关闭 {
    void operator()(std::FILE* 文件) const { std::fclose(文件); }
};

// A PNG read row by row, each row added into the output row it falls in (an average over
// every source pixel of each output pixel), so that only one source row and one row of
// sums are held at a time. Null on any failure, including an interlaced file (whose
// passes need the whole picture), which the caller then reads another way.
QImage 逐行缩小读取PNG(const QString& 路径, QSize 目标) {
    std::unique_ptr<std::FILE, 文件关闭> 文件(std::fopen(QFile::encodeName(路径).constData(), "rb"));
    if (!文件) {
        return {};
    }
    png_structp 读 = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (读 == nullptr) {
        return {};
    }
    png_infop 信息 = png_create_info_struct(读);
    // Everything setjmp may come back to is declared before it.
    std::vector<png_byte> 行;
    std::vector<std::uint32_t> 和;
    std::vector<std::uint32_t> 个数;
    std::vector<int> 列;
    std::vector<png_uint_32> 取样列;
    QImage 结果;
    if (信息 == nullptr || setjmp(png_jmpbuf(读))) {
        png_destroy_read_struct(&读, 信息 != nullptr ? &信息 : nullptr, nullptr);
        return {};
    }
    png_init_io(读, 文件.get());
    png_read_info(读, 信息);
    const png_uint_32 宽 = png_get_image_width(读, 信息);
    const png_uint_32 高 = png_get_image_height(读, 信息);
    if (png_get_interlace_type(读, 信息) != PNG_INTERLACE_NONE || 宽 == 0 || 高 == 0) {
        png_destroy_read_struct(&读, &信息, nullptr);
        return {};
    }
    // Every kind of PNG as 8-bit RGBA.
    png_set_expand(读);
    png_set_strip_16(读);
    png_set_gray_to_rgb(读);
    png_set_filler(读, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(读, 信息);
    const int 目标宽 = std::max(1, std::min(目标.width(), static_cast<int>(宽)));
    const int 目标高 = std::max(1, std::min(目标.height(), static_cast<int>(高)));
    行.resize(static_cast<std::size_t>(宽) * 4);
    和.assign(static_cast<std::size_t>(目标宽) * 4, 0);
    个数.assign(static_cast<std::size_t>(目标宽), 0);
    结果 = QImage(目标宽, 目标高, QImage::Format_RGBA8888);
    if (结果.isNull()) {
        png_destroy_read_struct(&读, &信息, nullptr);
        return {};
    }
    // Every row must be inflated, but a few source pixels a side of each output pixel
    // (up to four) make its average as well as all of them would, at a fraction of the work.
    const png_uint_32 列步 = std::max<png_uint_32>(1, 宽 / (static_cast<png_uint_32>(目标宽) * 4));
    const png_uint_32 行步 = std::max<png_uint_32>(1, 高 / (static_cast<png_uint_32>(目标高) * 4));
    for (png_uint_32 x = 0; x < 宽; x += 列步) {
        取样列.push_back(x);
        列.push_back(static_cast<int>(static_cast<std::uint64_t>(x) * 目标宽 / 宽));
    }
    const auto 写出 = [&](int 输出行) {
        auto* 像素 = 结果.scanLine(输出行);
        for (int x = 0; x < 目标宽; ++x) {
            const std::uint32_t n = std::max<std::uint32_t>(1, 个数[x]);
            for (int c = 0; c < 4; ++c) {
                像素[x * 4 + c] = static_cast<uchar>((和[x * 4 + c] + n / 2) / n);
            }
        }
        std::fill(和.begin(), 和.end(), 0);
        std::fill(个数.begin(), 个数.end(), 0);
    };
    int 当前行 = 0;
    for (png_uint_32 y = 0; y < 高; ++y) {
        png_read_row(读, 行.data(), nullptr);
        const int 输出行 = static_cast<int>(static_cast<std::uint64_t>(y) * 目标高 / 高);
        if (输出行 != 当前行) {
            写出(当前行);
            当前行 = 输出行;
        }
        if (y % 行步 != 0) {
            continue;
        }
        for (std::size_t i = 0; i < 取样列.size(); ++i) {
            std::uint32_t* 格 = &和[static_cast<std::size_t>(列[i]) * 4];
            const png_byte* 源 = &行[static_cast<std::size_t>(取样列[i]) * 4];
            for (int c = 0; c < 4; ++c) {
                格[c] += 源[c];
            }
            ++个数[列[i]];
        }
    }
    写出(当前行);
    png_destroy_read_struct(&读, &信息, nullptr);
    return 结果;
}

}  // namespace

bool 是图片文件(const QString& 路径) {
    QImageReader 读取器(路径);
    读取器.setDecideFormatFromContent(true);
    if (!读取器.canRead()) {
        return false;
    }
    // Formats whose header gives no size (ICO) are read to find out.
    return 读取器.size().isValid() || !读取器.read().isNull();
}

LOGO读取结果 读取LOGO图片(const QString& 路径, QSize 绘制大小) {
    const QString 显示路径 = QDir::toNativeSeparators(路径);
    if (!QFileInfo(路径).isFile()) {
        return {{}, 译("LOGO文件不存在：") + 显示路径};
    }
    QImageReader 读取器(路径);
    读取器.setDecideFormatFromContent(true);
    if (!读取器.canRead()) {
        return {{}, 译("LOGO文件不是图片：") + 显示路径};
    }
    const QSize 原大小 = 读取器.size();
    if (!原大小.isValid()) {
        // A format whose header gives no size (ICO): small by nature, read whole.
        QImage 图 = 读取器.read();
        if (图.isNull()) {
            return {{}, 译("LOGO文件不是图片：") + 显示路径};
        }
        return {std::move(图), {}};
    }
    // A vector picture is drawn at the size asked whatever size it names; a raster one whose
    // header names more pixels than any logo needs is refused before it is decoded.
    const bool 矢量 = 读取器.format().startsWith("svg");
    if (!矢量 && static_cast<qint64>(原大小.width()) * 原大小.height() > 最大LOGO像素) {
        return {
            {},
            译("LOGO图片太大（%1 × %2像素），最大%3 × %3像素.").arg(原大小.width()).arg(原大小.height()).arg(20000)};
    }
    // Never larger than the picture itself, and never larger than drawn.
    const QSize 目标 = 绘制大小.isValid() && !绘制大小.isEmpty() ? 原大小.boundedTo(绘制大小) : 原大小;
    if (读取器.format() == "png" && 目标 != 原大小) {
        if (QImage 图 = 逐行缩小读取PNG(路径, 目标); !图.isNull()) {
            return {std::move(图), {}};
        }
        读取器.setFileName(路径);  // start again for the other way
    }
    if (目标 != 原大小) {
        读取器.setScaledSize(目标);
    }
    QImage 图 = 读取器.read();
    if (图.isNull()) {
        return {{}, 译("LOGO图片无法读取：") + 显示路径 + QStringLiteral(" (") + 读取器.errorString() + u')'};
    }
    return {std::move(图), {}};
}

LOGO读取结果 LOGO缓存类::读取(const QString& 路径, QSize 绘制大小) {
    // The file is looked at before it is read: one changed while being read has a newer
    // time stamp than the one kept, and is read again next time.
    const QFileInfo 信息(路径);
    if (!信息.isFile()) {
        return 读取LOGO图片(路径, 绘制大小);
    }
    const QString 全名 = 信息.absoluteFilePath();
    const QDateTime 修改时间 = 信息.lastModified();
    const qint64 长度 = 信息.size();
    {
        const QMutexLocker 锁(&锁_);
        const auto 相同 = [&](const 条目& 项) {
            return 项.路径 == 全名 && 项.修改时间 == 修改时间 && 项.长度 == 长度 && 项.绘制大小 == 绘制大小;
        };
        if (const auto 项 = std::find_if(条目_.begin(), 条目_.end(), 相同); 项 != 条目_.end()) {
            std::rotate(条目_.begin(), 项, 项 + 1);
            return {条目_.front().图片, {}};
        }
    }
    LOGO读取结果 结果 = 读取LOGO图片(路径, 绘制大小);
    if (!结果.图片.isNull()) {
        const QMutexLocker 锁(&锁_);
        std::erase_if(条目_, [&](const 条目& 项) { return 项.路径 == 全名 && 项.绘制大小 == 绘制大小; });
        条目_.insert(条目_.begin(), {全名, 修改时间, 长度, 绘制大小, 结果.图片});
        if (条目_.size() > 最多条目) {
            条目_.resize(最多条目);
        }
    }
    return 结果;
}

}  // namespace lumetta::app
