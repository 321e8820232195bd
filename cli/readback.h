// --check: a written picture (or the printed symbol) read back with the scannability
// check, which lives in a plug-in loaded on first use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "picture/picture.h"
#include "qr/core/byte_matrix.h"

namespace lumetta::cli {

// What a picture was drawn with, as the check needs it.
struct DrawnSymbol {
    int version = 1;
    Level level = Level::L;
    int modulePixels = 1;
    int left = 0, top = 0, side = 0;  // the symbol without its quiet border, in pixels
    std::vector<picture::Rgb> dark;   // the dark colour; a gradient's two ends
    picture::Rgb light{255, 255, 255};
    bool eci = false;      // the UTF-8 ECI designator went before the byte segment
    int quietModules = 2;  // the quiet border painted around the symbol, in modules
};

// What a picture of options.size pixels holds for a symbol of `modules` a side: the place
// and module size, and the dark colour of the symbol's first and last pixel rows (a
// gradient's two ends), from the picture's plan (qr::图片计划); the background, level and
// ECI from the options.
DrawnSymbol drawnSymbol(int modules, int version, const Options& options);

// A copy of rows as top-first R, G, B pixels.
picture::RgbPicture rgbPicture(const picture::Rows& rows);

// The quiet border renderSymbol paints, in modules.
inline constexpr int kRenderedSymbolBorder = 4;

// The symbol black on white, modulePixels a module, with a kRenderedSymbolBorder-module
// quiet border.
picture::RgbPicture renderSymbol(const qr::字节矩阵类& symbol, int modulePixels);

struct CheckVerdict {
    // Unavailable: the check is not installed, so it could not run at all.
    enum class Kind { Good, Fragile, Unreadable, Failed, Unavailable };
    Kind kind = Kind::Failed;
    std::string reason;  // the check's one-line English summary, or why it could not run
    // checkPictureAndRemedies: the options with the change that was tried and read good,
    // and that change as options ("-l Q -s 400").
    std::optional<Options> remedy{};
    std::string remedyOptions{};
};

// Reads picture back and compares with utf8Text. Safe from several threads at once.
CheckVerdict checkPicture(const picture::RgbPicture& picture, std::string_view utf8Text, const DrawnSymbol& drawn);

// As checkPicture, and when the verdict is not good, changes to options (level, size,
// swapped colours, no gradient, ECI) are painted in memory as the picture was and read
// back; the first that reads good is the remedy. gb18030Text is the text as the encoder
// takes it.
CheckVerdict checkPictureAndRemedies(const picture::RgbPicture& picture, std::string_view utf8Text,
                                     std::string_view gb18030Text, const DrawnSymbol& drawn, const Options& options);

}  // namespace lumetta::cli
