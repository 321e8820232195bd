// Command-line parsing for lumetta-qr, kept apart from main so it can be tested alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumetta/presets.h"
#include "lumetta/render.h"
#include "picture/picture.h"

namespace lumetta::cli {

// How a picture written with -o is encoded, chosen by the file's extension.
using ImageFormat = picture::Format;

// The library's level and colour, so that values go to it unconverted.
using lumetta::Colour;
using lumetta::Level;
using lumetta::Style;

// --logo-size: the logo's side in percent of the symbol's side, and its range.
inline constexpr int 默认标志大小 = 20;
inline constexpr int 最小标志大小 = 1;
inline constexpr int 最大标志大小 = 40;

struct Options {
    std::string text;            // UTF-8 as given; empty when textFromStdin
    bool textFromStdin = false;  // TEXT was "-"
    Level level = Level::L;
    bool levelGiven = false;  // -l was given (with --micro, M1 is used only without it)
    int size = 250;           // picture width and height in pixels, 1..kMaxPictureSide
    Colour foreground{0x00, 0x00, 0x00};
    Colour background{0xFF, 0xFF, 0xFF};
    bool gradient = false;
    std::string outputPath;                       // empty: no picture file
    ImageFormat outputFormat = ImageFormat::Bmp;  // meaningful only with outputPath
    bool matrix = false;                          // print the 0/1 rows
    bool terminal = false;  // draw with half blocks; also the default with neither -o nor --matrix
    bool check = false;     // read back what was written or printed
    bool fix = false;       // with check: write the picture again with the remedy the check tried
    // --batch: lines of name TAB text from this file ("-": standard input) into
    // outputFolder, as outputFormat (png unless --format says otherwise).
    std::string batchPath;              // empty: no batch
    std::string outputFolder;           // --outdir
    bool force = false;                 // replace existing files in a batch
    bool eci = false;                   // put the UTF-8 ECI designator before a byte segment
    bool micro = false;                 // --micro: a Micro QR symbol, M1-M4
    bool sync = false;                  // make new files durable too (replaced ones always are)
    bool verbose = false;               // add the encoder module's own report to a fault's message
    int margin = 2;                     // --margin: quiet modules on every side of the symbol, 0..最大边距
    int dpi = 0;                        // --dpi: resolution recorded in PNG and JPEG files, 1..最大DPI; 0 none
    std::optional<int> symbolVersion;   // --symbol-version: exactly this version, 1..40
    std::optional<int> mask;            // --mask: this data mask, 0..7
    bool boost = false;                 // --boost: the highest level that keeps the version
    bool optimize = false;              // --optimize: mixed segments with the fewest bits
    bool kanji = false;                 // --kanji: those segments may use Kanji mode (implies optimize)
    std::optional<int> split;           // --split: a Structured Append sequence of 2..16 symbols; 0 auto
    Fill fill;                          // --fill: a linear or radial gradient over the dark modules
    bool transparent = false;           // --transparent: no background where the format holds none
    Colour placedOn{0xFF, 0xFF, 0xFF};  // --placed-on: what a transparent picture is checked over
    // --finder-fg and --finder-center-fg: the finder patterns' rings and centres.
    std::optional<Colour> finderColour;
    std::optional<Colour> finderCenterColour;
    Style style;  // --module-shape, --module-scale, --finder-shape, --finder-center, --alignment
    // --frame, --caption, --caption-side: a frame around the code (a caption alone asks
    // for the square one); -s stays the code's size and the frame adds to it.
    Frame frame{};
    std::string logoPath;         // --logo: a picture drawn in the middle of the code
    int logoSize = 默认标志大小;  // --logo-size: the logo's side, percent of the symbol's side
    bool knockout = false;        // --knockout: clear the modules under the logo and one around it
    // --style-export: the look of these options written to this file as JSON; with no
    // TEXT (and no -o, --check or --batch) nothing else is done (styleOnly).
    std::string styleExportPath;
    bool styleOnly = false;
    // The logo read from logoPath (readLogo), once, before any picture is made.
    std::shared_ptr<const LogoImage> logo;

    friend bool operator==(const Options&, const Options&) = default;
};

struct ParseResult {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::UsageError;
    Options options;    // filled for Run
    std::string error;  // one line without a trailing newline, for UsageError
};

// The widest quiet border --margin takes, in modules.
inline constexpr int 最大边距 = 100;
// The highest resolution --dpi takes (what a JPEG header holds is 65535).
inline constexpr int 最大DPI = 10000;

// Parses the arguments after the program name. Never throws, never prints.
ParseResult parseArguments(const std::vector<std::string>& arguments);

// Exactly six hexadecimal digits RRGGBB; false for anything else.
bool parseColour(const std::string& text, Colour& colour);

// The most colours a --fill takes.
inline constexpr std::size_t 最多填充色 = 16;

// A --fill value: linear:ANGLE:RRGGBB,RRGGBB[,...] (ANGLE in degrees, a decimal number that
// may be negative or have a fraction) or radial:RRGGBB,RRGGBB[,...], with 2 to 最多填充色
// colours; false for anything else.
bool parseFill(const std::string& text, Fill& fill);

// The text with control characters (C0, DEL, C1) and invisible format characters
// (bidirectional marks, overrides and isolates, zero-width characters, tags, the line and
// paragraph separators) written as escapes (\n, \t, \x1b, \u0085, \u202e, \U000e0041), so
// that a message quoting it stays on one line, cannot drive the terminal, and shows a name
// as it is rather than as it reads ("a\u202egnp.exe" is no "aexe.png").
std::string printable(std::string_view text);

// Removes one trailing "\n" (or "\r\n") from text read from standard input.
std::string stripOneNewline(std::string text);

std::string usageText();

}  // namespace lumetta::cli
