// The check's verdict on a picture composed as the window composes it: calls
// lumetta::check::检查扫描性 with the settings the window would pass.
//
//   scan_harness_verdict PICTURE TEXTFILE VERSION LEVEL MODULE X,Y,SIDE DARK[,DARK2] LIGHT
//                        [--logo X,Y,W,H] [--caption X,Y,W,H] [--eci]
//
// PICTURE is a PNG, JPEG or BMP; TEXTFILE holds the UTF-8 text; LEVEL is L, M, Q or H;
// colours are RRGGBB. Prints "verdict=green|amber|red", then the English summary and one
// line per reason.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/scan_check.h"
#include "picture/picture.h"

namespace {

namespace check = lumetta::check;

// Splits a comma-separated list into integers: "10,20,300" gives {10, 20, 300}. An empty item, as
// in "10,," or an empty text, makes std::stoi throw instead of being skipped, so callers only have
// to check the count.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> values;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = text.find(',', at);
        // For the last item comma is npos, and substr clamps the huge length to the end of the
        // text.
        values.push_back(std::stoi(text.substr(at, comma - at)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return values;
}

// Takes the bytes from the top down, each cast dropping the higher bits: "FF8000" gives 255, 128,
// 0.
check::颜色 colour(const std::string& hex) {
    const int word = std::stoi(hex, nullptr, 16);
    return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word)};
}

check::矩形 rectangle(const std::string& text) {
    const std::vector<int> v = numbers(text);
    if (v.size() != 4) throw std::invalid_argument("a rectangle is X,Y,W,H: " + text);
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

int main(int argc, char** argv) {
    // Eight positional arguments plus the program name; options start at argv[9].
    if (argc < 9) {
        std::fprintf(stderr,
                     "usage: %s PICTURE TEXTFILE VERSION LEVEL MODULE X,Y,SIDE DARK[,DARK2] LIGHT "
                     "[--logo X,Y,W,H] [--caption X,Y,W,H] [--eci]\n",
                     argv[0]);
        return 2;
    }
    try {
        std::string error;
        const std::optional<lumetta::picture::RgbPicture> picture = lumetta::picture::readPicture(argv[1], error);
        if (!picture) throw std::runtime_error(error);
        const std::optional<std::string> text = lumetta::picture::readFile(argv[2], error);
        if (!text) throw std::runtime_error(error);

        check::生成设置 settings;
        settings.版本 = std::stoi(argv[3]);
        const std::string level = argv[4];
        // Any other letter, lower case included, falls through to L.
        settings.级别 = level == "H"   ? check::容错级别::H
                        : level == "Q" ? check::容错级别::Q
                        : level == "M" ? check::容错级别::M
                                       : check::容错级别::L;
        settings.模块像素 = std::stoi(argv[5]);
        const std::vector<int> symbol = numbers(argv[6]);
        if (symbol.size() != 3) throw std::invalid_argument("the symbol is X,Y,SIDE");
        // The symbol is square, so SIDE serves as both width and height.
        settings.符号 = {symbol[0], symbol[1], symbol[2], symbol[2]};
        const std::string dark = argv[7];
        // The step of 7 is six digits and a comma: "112233,445566" is read at 0 and 7, giving two
        // dark colours, and the loop ends at 14.
        for (std::size_t at = 0; at < dark.size(); at += 7) settings.深色.push_back(colour(dark.substr(at, 6)));
        settings.背景 = colour(argv[8]);
        // An option that takes a value consumes it with ++i. When the value is missing, the option
        // falls to the last branch and is reported as unknown.
        for (int i = 9; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--eci") {
                settings.带ECI = true;
            } else if ((option == "--logo" || option == "--caption") && i + 1 < argc) {
                (option == "--logo" ? settings.标志 : settings.文字) = rectangle(argv[++i]);
            } else {
                throw std::invalid_argument("unknown option " + option);
            }
        }

        // The third value is the bytes per row: three a pixel, with no padding.
        const check::RGB图片 view{picture->width, picture->height, static_cast<std::size_t>(picture->width) * 3,
                                  picture->pixels};
        // No redraw function is passed here, unlike in window.cpp, so only the verdict, summary
        // and reasons are printed.
        const check::检查结果 result = check::检查扫描性(view, *text, settings);
        const char* verdict = result.判定 == check::结论::良好   ? "green"
                              : result.判定 == check::结论::脆弱 ? "amber"
                                                                 : "red";
        std::printf("verdict=%s\nsummary: %s\n", verdict, result.摘要英文.c_str());
        for (const check::原因& reason : result.原因列表) std::printf("reason: %s\n", reason.英文.c_str());
        // A red verdict still exits with 0; 1 means the run failed and 2 a usage error, so callers
        // must read the verdict line.
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "scan_harness_verdict: %s\n", failure.what());
        return 1;
    }
}
