// The scannability check: reads a finished picture back as phones would and says
// whether it scans. Link Lumetta::check (pkg-config: lumetta-check); it reads with two
// independent readers, zxing-cpp and zbar.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumetta/render.h"

namespace lumetta {

enum class Verdict {
    Good,        // reads at full size and as a phone sees it: from a distance (2.5 pixels a
                 // module), slightly out of focus, at a slight angle, JPEG-compressed
    Fragile,     // reads at full size, but is lost under some of those, by one of the two
                 // readers, only once inverted, or shows as other text in some readers
    Unreadable,  // no reader reads it back to the text
};

struct ScanCheck {
    Verdict verdict = Verdict::Unreadable;
    // The problems found, most important first, each one English line with its remedy.
    std::vector<std::string> reasons;
    // The verdict and the first reason in one line.
    std::string summary;
    bool readsAtFullSize = false;        // read back to exactly the text at full size
    bool readsScaledDown = false;        // ... and from a distance (2.5 pixels a module)
    std::optional<std::string> decoded;  // what the full-size read returned, if anything
};

// Checks picture.image, a picture renderPicture painted (possibly changed since:
// compressed, drawn over), against utf8, the text the symbol should carry; where the
// symbol lies, its colours and its quiet border come from the picture itself. Throws
// InvalidArgument when the image's pixels do not match its size. Thread-safe. Cost: about ten reads of views of at most
// about 3 pixels a module (4 and 8 for a reader that fails there), a few tens of milliseconds for a version-40 picture;
// a large picture is averaged down first. The reads of a big symbol (about version 28 and up), and the averaging of a
// picture of 4 million pixels or more, are shared with a second thread, which the call starts and waits for.
ScanCheck checkScan(const Picture& picture, std::string_view utf8);

// The same for image, a picture of symbol drawn with options (as render draws it).
// Throws as above, or as place() does for options.
ScanCheck checkScan(const Image& image, std::string_view utf8, const Symbol& symbol, const RenderOptions& options);

}  // namespace lumetta
