// One picture from a text, the same way for a single call and for each batch line:
// encoded, painted, written and, for --check, read back as the check is to see it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/readback.h"
#include "picture/picture.h"
#include "qr/pipeline/generate.h"

namespace lumetta::cli {

// The symbol for gb18030Text (the text as the encoder takes it) at the options' level,
// with the ECI designator when they ask for it. Throws the encoder's faults.
qr::符号结果 encodeSymbol(std::string_view gb18030Text, const Options& options);

// Why a picture of options.size pixels cannot hold a symbol of `modules` a side with the
// options' margin ("size 100 is too small for this text: ... at least 181 pixels"); empty
// when it can.
std::string tooSmallReason(int modules, const Options& options);

struct WrittenPicture {
    enum class Outcome {
        Written,      // written (and read back with options.check)
        TooSmall,     // options.size cannot hold the symbol and its margin: nothing written, error says so
        NotWritten,   // the file could not be written: error says why
        NotReadBack,  // written, but not read back for the check: error says why
    };
    Outcome outcome = Outcome::Written;
    std::string error;
    qr::符号结果 symbol;
    // With options.check: the picture as the file holds it (for SVG, the pixel rows it was
    // drawn from) and what it was drawn with.
    std::optional<picture::RgbPicture> readBack;
    DrawnSymbol drawn;
};

// Encodes gb18030Text and writes it to path in options.outputFormat at options.size, in
// the options' colours, gradient and margin: a PNG painted straight into palette indexes,
// BMP and JPEG from the painter's bitmap, SVG from the scaled grid. With save.folder open,
// path is a name inside that folder and is read back through it. A size below the
// symbol's smallest picture (qr::最小图片边长) is refused before anything is written, as
// the library's render refuses it. Throws the encoder's
// faults; a file that cannot be written or read is the outcome, not an exception.
WrittenPicture writeOnePicture(std::string_view gb18030Text, const Options& options, const std::string& path,
                               const picture::SaveOptions& save);

}  // namespace lumetta::cli
