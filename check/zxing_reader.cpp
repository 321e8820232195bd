/*
 * Looks for one QR code in a grey picture with zxing-cpp and returns its raw bytes beside its text
 * as UTF-8, or nullopt when nothing valid is found.
 */
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include "check/readers.h"

namespace lumetta::check::内部 {

std::optional<读取结果> zxing读取(const 灰度图& 图, bool 缩小) {
    if (图.宽 <= 0 || 图.高 <= 0) return std::nullopt;
    ZXing::DecodeHints 提示;
    提示.setFormats(ZXing::BarcodeFormat::QRCode);
    提示.setTryHarder(true);
    提示.setTryRotate(false);  // QR finder patterns are found at any angle anyway
    提示.setTryDownscale(缩小);
    提示.setMaxNumberOfSymbols(1);
    // The view borrows 图's pixels, so 图 must stay alive during the read.
    const ZXing::Result 结果 =
        ZXing::ReadBarcode(ZXing::ImageView(图.像素.data(), 图.宽, 图.高, ZXing::ImageFormat::Lum), 提示);
    if (!结果.isValid()) return std::nullopt;
    const ZXing::ByteArray& 字节 = 结果.bytes();
    return 读取结果{std::string(字节.begin(), 字节.end()), ZXing::TextUtfEncoding::ToUtf8(结果.text())};
}

}  // namespace lumetta::check::内部
