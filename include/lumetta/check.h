// The scannability check: reads a finished picture back as phones would and says
// whether it scans. Link Lumetta::check (pkg-config: lumetta-check); it reads with
// zxing-cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumetta/render.h"

namespace lumetta {

enum class Verdict {
    Good,        // reads at full size and at about 2 pixels a module
    Fragile,     // reads, but a setting makes it likely to fail on some phones
    Unreadable,  // does not read back to the text
};

struct ScanCheck {
    Verdict verdict = Verdict::Unreadable;
    // The problems found, most important first, each one English line with its remedy.
    std::vector<std::string> reasons;
    // The verdict and the first reason in one line.
    std::string summary;
    bool readsAtFullSize = false;        // read back to exactly the text at full size
    bool readsScaledDown = false;        // ... and at about 2 pixels a module
    std::optional<std::string> decoded;  // what the full-size read returned, if anything
};

// Checks image, a picture of symbol drawn with options (as render draws it, possibly
// changed since: compressed, drawn over), against utf8, the text the symbol should carry.
// Throws InvalidArgument when image's pixels do not match its size, or as place() does
// for options. Thread-safe. Cost: a few reads of the picture with zxing-cpp, growing
// with its pixels.
ScanCheck checkScan(const Image& image, std::string_view utf8, const Symbol& symbol, const RenderOptions& options);

}  // namespace lumetta
