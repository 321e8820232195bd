// zbar's C library (in a file of its own: its C++ headers clash with zxing-cpp's error
// macros). It shows a user its own guess of the character set, converted to UTF-8; the raw
// data bytes take a second scan in its binary mode.
#include <zbar.h>

#include <memory>

#include "check/reader.h"

namespace lumetta::check::内部 {
namespace {

// 原始字节 false: the text zbar shows; true: the raw data bytes. 每模块像素 sets how
// densely it scans: every line when modules are under 2.8 pixels, every other line up to
// 3.8, every third above (as video scanners do: a finder pattern is still crossed by
// several lines, at a fraction of the time). A picture at its own resolution (原大小) is
// scanned every line, as zbar reads a still picture: the sparser scans find or miss round
// finders and dot modules by where their lines fall, both ways.
std::optional<std::string> zbar扫描(const 灰度图& 图, bool 原始字节, double 每模块像素, bool 原大小) {
    if (图.宽 <= 0 || 图.高 <= 0) return std::nullopt;
    const std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)> 扫描器(
        zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    const std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> 图像(zbar::zbar_image_create(),
                                                                                  zbar::zbar_image_destroy);
    if (!扫描器 || !图像) return std::nullopt;
    zbar::zbar_image_scanner_set_config(扫描器.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(扫描器.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(扫描器.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 原始字节 ? 1 : 0);
    const int 密度 = 原大小 || 每模块像素 < 2.8 ? 1 : 每模块像素 < 3.8 ? 2 : 3;
    zbar::zbar_image_scanner_set_config(扫描器.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_X_DENSITY, 密度);
    zbar::zbar_image_scanner_set_config(扫描器.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_Y_DENSITY, 密度);
    zbar::zbar_image_set_format(图像.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(图像.get(), static_cast<unsigned>(图.宽), static_cast<unsigned>(图.高));
    zbar::zbar_image_set_data(图像.get(), 图.像素.data(), 图.像素.size(), nullptr);
    if (zbar::zbar_scan_image(扫描器.get(), 图像.get()) <= 0) return std::nullopt;
    const zbar::zbar_symbol_t* 符号 = zbar::zbar_image_first_symbol(图像.get());
    if (!符号) return std::nullopt;
    return std::string(zbar::zbar_symbol_get_data(符号), zbar::zbar_symbol_get_data_length(符号));
}

class zbar读取器 final : public 读取器 {
public:
    std::string_view 名称() const override { return "zbar"; }

    std::optional<读取结果> 读(const 灰度图& 图, const 读取方式& 方式) const override {
        std::optional<std::string> 文本 = zbar扫描(图, false, 方式.每模块像素, 方式.原大小);
        if (!文本) return std::nullopt;
        return 读取结果{std::move(*文本), std::nullopt};
    }

    std::optional<std::string> 读字节(const 灰度图& 图, const 读取方式& 方式) const override {
        return zbar扫描(图, true, 方式.每模块像素, 方式.原大小);
    }

    bool 快() const override { return true; }
};

}  // namespace

std::unique_ptr<读取器> 造zbar读取器() { return std::make_unique<zbar读取器>(); }

}  // namespace lumetta::check::内部
