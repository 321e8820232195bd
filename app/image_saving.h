// Writing the drawing surface to a picture file through the shared picture library.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

#include "app/vector_export.h"
#include "picture/formats.h"
#include "picture/picture.h"

namespace lumetta::app {

// A format the window saves in: one of the picture library's table (picture/formats.h),
// or PDF, which only the window writes (from its vector scene, through Qt).
struct 图片格式 {
    std::optional<picture::Format> 表中;  // nullopt: PDF
    friend bool operator==(const 图片格式&, const 图片格式&) = default;
};
inline constexpr 图片格式 PDF格式{};

// The format an extension names, case-insensitively: those of the picture table ("BMP",
// "PNG", "JPG"/"JPEG", "SVG") and "PDF". Anything else is written as BMP, the surface's own
// bitmap layout.
图片格式 后缀格式(const QString& 后缀);

// JPEG quality used for saving; high so that the code stays sharp.
inline constexpr int JPEG质量 = picture::kJpegQuality;

// Writes 图像 to 文件名 in the format 后缀 names. The picture library saves through a
// temporary file renamed over the target only once complete, so a failure leaves neither
// a partial file nor a damaged older one. The result's error holds the reason on failure.
// SVG and PDF have no pixels to write: this form writes them as BMP; the form below draws
// the scene. 每英寸点数 above 0 is recorded in PNG, JPEG and BMP files and sets the PDF page
// size, so that office programs place the picture at its printed size; 0 records none (the
// PDF page is then laid out at the canvas's 96 dots per inch).
picture::Result 写出图片(const QString& 文件名, const QImage& 图像, const QString& 后缀, int 每英寸点数 = 0);

// Whether 图像 has clear pixels (a transparent background), which only PNG, SVG and PDF keep.
bool 有透明(const QImage& 图像);

// The same, with SVG and PDF drawn from 场景, the vector form of 图像.
picture::Result 写出图片(const QString& 文件名, const QImage& 图像, const 矢量场景& 场景, const QString& 后缀,
                         int 每英寸点数 = 0);

}  // namespace lumetta::app
