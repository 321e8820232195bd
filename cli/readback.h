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
#include "lumetta/encode.h"
#include "lumetta/render.h"
#include "picture/picture.h"

namespace lumetta::cli {

// What a picture was drawn with, as the check needs it: the symbol and the face's options
// it was painted at. The check's plug-in works out the rest from the picture's plan.
struct DrawnSymbol {
    int modules = 21;  // the symbol's side, without its quiet border
    int version = 1;
    Level level = Level::L;
    bool eci = false;  // the UTF-8 ECI designator went before the byte segment
    RenderOptions options;
    bool micro = false;  // a Micro QR symbol
    // The version --optimize makes of the same text, when smaller than version; 0 otherwise.
    int smallerVersion = 0;
};

DrawnSymbol drawnSymbol(const Symbol& symbol, const RenderOptions& options);

// drawn with the version --optimize makes of utf8Text with options, where that is smaller
// (none for Micro QR, a sequence's part, a chosen version or options already optimised).
DrawnSymbol withSmallerVersion(DrawnSymbol drawn, std::string_view utf8Text, const Options& options);

// The face's picture as the check's plug-in reads it.
picture::RgbPicture rgbPicture(Image image);

// The quiet border of the printed symbol's picture, in modules.
inline constexpr int kRenderedSymbolBorder = 4;

struct CheckVerdict {
    // Unavailable: the check is not installed, so it could not run at all.
    enum class Kind { Good, Fragile, Unreadable, Failed, Unavailable };
    Kind kind = Kind::Failed;
    std::string reason;  // the check's one-line English summary, or why it could not run
    bool note = false;   // Good, and reason ends with a note worth showing (a dense symbol's)
    // checkPictureAndRemedies: the options with the change that was tried and read good,
    // and that change as options ("-l Q -s 400").
    std::optional<Options> remedy{};
    std::string remedyOptions{};
};

// Reads picture back and compares with utf8Text. Safe from several threads at once.
CheckVerdict checkPicture(const picture::RgbPicture& picture, std::string_view utf8Text, const DrawnSymbol& drawn);

// One part of a Structured Append sequence as it was written (or printed) and drawn.
struct SequencePicture {
    picture::RgbPicture picture;
    DrawnSymbol drawn;
};

// Reads the parts of a sequence (in order) back together with zxing-cpp: each part's index
// and count as the reader sees them, every part present, and the parts joined equal to
// utf8Text (the whole text). Good, or Unreadable with the first fault.
CheckVerdict checkSequence(const std::vector<SequencePicture>& parts, std::string_view utf8Text);

// As checkPicture, and when the verdict is not good, changes to options (level, size,
// swapped colours, no gradient, ECI) are painted in memory as the picture was and read
// back; the first that reads good is the remedy.
CheckVerdict checkPictureAndRemedies(const picture::RgbPicture& picture, std::string_view utf8Text,
                                     const DrawnSymbol& drawn, const Options& options);

}  // namespace lumetta::cli
