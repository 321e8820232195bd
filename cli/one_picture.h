// One picture from a text, the same way for a single call and for each batch line:
// encoded, painted, written and, for --check, read back as the check is to see it, all
// through the library's face.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/readback.h"
#include "lumetta/encode.h"
#include "lumetta/render.h"
#include "lumetta/write.h"
#include "picture/picture.h"

namespace lumetta::cli {

// The symbol for utf8Text at the options' level, with the ECI designator when they ask for
// it. Throws the face's errors (InvalidText, TextTooLong, ...).
Symbol encodeSymbol(std::string_view utf8Text, const Options& options);

// With --split, the Structured Append sequence for utf8Text (one plain symbol when the
// automatic count finds one enough); otherwise the one symbol encodeSymbol gives.
std::vector<Symbol> encodeSymbols(std::string_view utf8Text, const Options& options);

// The file of part index (from 0) of total: "dir/NAME-2-of-3.png" for "dir/NAME.png".
std::string partPath(const std::string& path, int index, int total);

// The picture the options ask for, as the face renders it: size, margin, colours, gradient
// or fill, transparency, what the picture is placed on, the logo and the knock-out.
RenderOptions renderOptions(const Options& options);

// The same for the file the options name: a format that holds no transparency paints the
// background.
RenderOptions writtenRenderOptions(const Options& options);

// The warning for --transparent in a format that holds no transparency ("JPEG cannot
// hold a transparent background: ..."); empty when there is none to give.
std::string transparencyWarning(const Options& options);

// Why a picture of options.size pixels cannot hold symbol with the options' margin ("size
// 100 is too small for this text: ... at least 181 pixels"), or its frame would make it
// larger than the largest picture; empty when it can.
std::string tooSmallReason(const Symbol& symbol, const Options& options);

struct WrittenPicture {
    enum class Outcome {
        Written,      // written (and read back with options.check)
        TooSmall,     // options.size cannot hold the symbol and its margin: nothing written, error says so
        NotWritten,   // the file could not be written: error says why
        NotReadBack,  // written, but not read back for the check: error says why
    };
    Outcome outcome = Outcome::Written;
    std::string error;
    std::optional<Symbol> symbol;
    // With options.check: the picture as the file holds it (for SVG, the pixel rows it was
    // drawn from) and what it was drawn with.
    std::optional<picture::RgbPicture> readBack;
    std::optional<DrawnSymbol> drawn;
};

// Encodes utf8Text and writes it to path in options.outputFormat at options.size, in the
// options' colours, gradient and margin, through the face's write (a PNG painted a row at
// a time). With saving.folder open, path is a name inside that folder and is read back
// through it. A size below the symbol's smallest picture is refused before anything is
// written. Throws the face's encoding errors; a file that cannot be written or read is the
// outcome, not an exception.
WrittenPicture writeOnePicture(std::string_view utf8Text, const Options& options, const std::string& path,
                               const WriteOptions& saving);

// writeOnePicture for a symbol already encoded.
WrittenPicture writeSymbolPicture(const Symbol& symbol, const Options& options, const std::string& path,
                                  const WriteOptions& saving);

}  // namespace lumetta::cli
