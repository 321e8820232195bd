// zxing-cpp as a phone app uses it: tries hard; on a larger second view also tries its own
// downscaled views (worth it on the full-size picture, not on the small condition views).
// Its caller takes the symbol's bytes, so they are its text too.
#include <ZXing/ReadBarcode.h>

#include <memory>

#include "check/reader.h"

namespace lumetta::check::内部 {
namespace {

class zxing读取器 final : public 读取器 {
public:
    explicit zxing读取器(ZXing::BarcodeFormat 格式) : 格式_(格式) {}
    std::string_view 名称() const override { return "zxing"; }

    std::optional<读取结果> 读(const 灰度图& 图, const 读取方式& 方式) const override {
        if (图.宽 <= 0 || 图.高 <= 0) return std::nullopt;
        ZXing::DecodeHints 提示;
        提示.setFormats(格式_);
        提示.setTryHarder(true);
        提示.setTryRotate(false);  // QR finder patterns are found at any angle anyway
        提示.setTryDownscale(方式.大视图);
        提示.setMaxNumberOfSymbols(1);
        const ZXing::Result 结果 =
            ZXing::ReadBarcode(ZXing::ImageView(图.像素.data(), 图.宽, 图.高, ZXing::ImageFormat::Lum), 提示);
        if (!结果.isValid()) return std::nullopt;
        std::string 字节(结果.bytes().begin(), 结果.bytes().end());
        return 读取结果{字节, 字节};
    }

private:
    ZXing::BarcodeFormat 格式_;
};

}  // namespace

std::unique_ptr<读取器> 造zxing读取器() { return std::make_unique<zxing读取器>(ZXing::BarcodeFormat::QRCode); }
// The same reader for Micro QR symbols.
std::unique_ptr<读取器> 造zxing微型读取器() { return std::make_unique<zxing读取器>(ZXing::BarcodeFormat::MicroQRCode); }

}  // namespace lumetta::check::内部
