// The harness's readers: zxing-cpp and zbar, called directly with their own settings and
// nothing from the scannability check, to decide what a picture really reads as.
//
// Reads requests from standard input, one a line: "PATH<TAB>HEX", PATH a binary PGM (P5,
// 8 bits) and HEX the UTF-8 bytes the code should carry. Answers one line per request:
// "zxing=R zbar=R", each R one of
//   Y  read exactly the text;
//   I  read exactly the text only from the inverted picture (as phone apps try);
//   W  decoded, but the bytes or the text the reader shows differ (then ":HEX" follows);
//   N  nothing decoded.
// A picture that cannot be read from disk answers "error <reason>".
// zbar first: its C++ wrappers do not compile after zxing-cpp's headers.
#include <zbar.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zbar;  // the C interface, declared inside a namespace in C++

struct Grey {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

std::optional<Grey> readPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    if (!(in >> magic >> width >> height >> maximum) || magic != "P5" || maximum != 255 || width <= 0 || height <= 0)
        return std::nullopt;
    in.get();  // the single white space before the pixels
    Grey grey{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    if (!in.read(reinterpret_cast<char*>(grey.pixels.data()), static_cast<std::streamsize>(grey.pixels.size())))
        return std::nullopt;
    return grey;
}

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::optional<std::string> fromHex(const std::string& hex) {
    if (hex.size() % 2) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Every text the reader returned (a picture may hold more than one code).
std::vector<std::string> readZxing(const Grey& grey) {
    const ZXing::ImageView view(grey.pixels.data(), grey.width, grey.height, ZXing::ImageFormat::Lum);
    const auto hints = ZXing::DecodeHints()
                           .setFormats(ZXing::BarcodeFormat::QRCode)
                           .setTryHarder(true)
                           .setTryRotate(true)
                           .setTryDownscale(true);
    std::vector<std::string> texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) continue;
        const std::string bytes(result.bytes().begin(), result.bytes().end());
        // Both what it decoded and what it shows must match; a mismatch is kept as seen.
        texts.push_back(bytes == result.text() ? bytes : result.text());
    }
    return texts;
}

std::vector<std::string> readZbar(const Grey& grey) {
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(grey.width), static_cast<unsigned>(grey.height));
    zbar_image_set_data(image, grey.pixels.data(), grey.pixels.size(), nullptr);
    std::vector<std::string> texts;
    if (zbar_scan_image(scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol))
            texts.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return texts;
}

template <typename Reader>
std::string judge(Reader read, const Grey& grey, const Grey& inverted, const std::string& expected) {
    std::string seen;
    for (const Grey* picture : {&grey, &inverted}) {
        for (const std::string& text : read(*picture)) {
            if (text == expected) return picture == &grey ? "Y" : "I";
            if (seen.empty()) seen = text;
        }
    }
    return seen.empty() ? "N" : "W:" + toHex(seen);
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto tab = line.find('\t');
        const std::string path = line.substr(0, tab);
        const std::optional<std::string> expected =
            tab == std::string::npos ? std::optional<std::string>("") : fromHex(line.substr(tab + 1));
        const std::optional<Grey> grey = readPgm(path);
        if (!grey || !expected) {
            std::cout << "error cannot read " << path << std::endl;
            continue;
        }
        Grey inverted = *grey;
        for (std::uint8_t& v : inverted.pixels) v = static_cast<std::uint8_t>(255 - v);
        std::cout << "zxing=" << judge(readZxing, *grey, inverted, *expected)
                  << " zbar=" << judge(readZbar, *grey, inverted, *expected) << std::endl;
    }
    return 0;
}
