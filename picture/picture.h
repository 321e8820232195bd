// Writing pictures to files without Qt: PNG (libpng), JPEG (libjpeg-turbo), BMP (the
// encoder's 24-bit bottom-up layout) from pixel rows, and SVG from the symbol's shapes.
//
// Every entry saves safely: the bytes go to a temporary file beside the target (one
// without a name where the file system allows, so that nothing is left however the
// process ends), every write, the flush, fsync and close are checked, and only then is
// the file linked or renamed into place. A failure leaves no partial file and keeps an existing target untouched; its
// message carries the system's reason ("No space left on device", "File too large").
// A target that exists and is not a regular file (nor a link to one) is refused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumetta/values.h"
#include "picture/formats.h"

namespace lumetta::picture {

// JPEG quality: high, so that module edges stay sharp.
inline constexpr int kJpegQuality = 95;

enum class ChannelOrder { Rgb, Bgr };

// A view of pixel rows, three bytes per pixel. Row y (0 = top) starts at
// top + y * stride; a negative stride describes rows stored bottom-up.
struct Rows {
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    const std::uint8_t* top = nullptr;
    ChannelOrder order = ChannelOrder::Rgb;

    const std::uint8_t* row(int y) const { return top + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The pixel rows of a 24-bit uncompressed bitmap file (the encoder's output) without
// copying them; nullopt when the bytes are not such a file. The view borrows bitmap.
std::optional<Rows> bitmapRows(std::span<const std::uint8_t> bitmap);

// The outcome of a save: empty error on success, else one line naming the file and the
// reason.
struct Result {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// How a file is saved. The defaults save one file durably.
struct SaveOptions {
    // true: fsync the file before the rename and its folder after it. false: only a file
    // that replaces an older one has its data synced before the rename (the older file is
    // never lost); a new file is left to the system to write back, as a batch syncs once
    // for all at the end (Folder::sync) when asked to.
    bool sync = true;
    bool replace = true;  // false: an existing target is a failure ("it exists")
    // false: an existing target the user could not write (by the effective ids, as the
    // shell's > and cp decide) is a failure ("Permission denied") and is kept. Whatever
    // replaces a file keeps its mode, and its owner and group where the process may set them.
    bool replaceUnwritable = true;
    // false: a target that is a symbolic link is refused instead of followed, so a
    // file is only ever written in the target's own folder.
    bool followLinks = true;
    // An open folder (Folder::descriptor): the path is then a plain name inside it, and
    // every step (check, create, rename) is taken relative to that descriptor, never by
    // the folder's path again. -1: the path is an ordinary path.
    int folder = -1;
    // The printing resolution recorded in a PNG (pHYs), JPEG (JFIF density) or BMP (pixels
    // per metre), in dots per inch, so that office programs place the picture at its size on
    // paper; 0 records none.
    int dpi = 0;
};

// A folder opened once for many files: a link in its place is refused, and a folder
// swapped for another (or for a link) after opening does not redirect any file.
class Folder {
public:
    // Creates the folder when missing (create), then opens it; nullopt with error set to
    // one line otherwise.
    static std::optional<Folder> open(const std::string& path, bool create, std::string& error);
    Folder(Folder&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    int descriptor() const { return descriptor_; }
    // Flushes every file written to the folder's file system, then the folder itself.
    Result sync(const std::string& shown) const;
    // Whether the folder's file system treats names that differ only in letter case as
    // one (exFAT, FAT, NTFS, a casefolded ext4 folder): tried with a file of our own.
    bool foldsCase() const;

private:
    explicit Folder(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

// Interrupting saves (a signal). Both are safe to call from a signal handler.
// interruptSaves makes every save in progress fail ("interrupted") and remove its
// temporary file, and no new one start; removeTemporaryFiles removes at once every
// temporary file not yet renamed into place, for a process that is about to end.
void interruptSaves() noexcept;
bool savesInterrupted() noexcept;

// Whether a save in this process had to reserve its file's name with an empty file before
// moving the picture there: the file system (FAT, exFAT) can neither rename without
// replacing nor make hard links. A crash at that moment could leave an empty file, so a
// program may want to say so; the other ways of saving never leave anything behind.
bool namesClaimedBeforeWriting() noexcept;
void removeTemporaryFiles() noexcept;

// Writes rows to path as a raster format (formats.h; a vector format needs the symbol's
// shapes, see writeVector).
Result writeRaster(const std::string& path, Format format, const Rows& rows, SaveOptions options = {});

// A picture read back from a file: rows top first, 3 bytes per pixel (R, G, B).
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * 3 bytes per row, no padding
};

// Everything left to read from an open descriptor, but no more than limit + 1 bytes (a
// result longer than limit says there was more), or nullopt with the system's reason.
// A read interrupted by a signal is retried unless saves were interrupted.
std::optional<std::string> readAll(int descriptor, std::string& reason,
                                   std::size_t limit = static_cast<std::size_t>(-1) - 1);
// A whole file, or nullopt with the system's reason.
std::optional<std::string> readFile(const std::string& path, std::string& reason);

// Reads a PNG (libpng), JPEG (libjpeg-turbo) or a 24-bit uncompressed BMP, chosen by
// the file's contents. nullopt with error set ("cannot read 'path': reason") otherwise.
// A PNG with transparency is shown over the colour under (black when none is given).
std::optional<RgbPicture> readPicture(const std::string& path, std::string& error,
                                      std::optional<Colour> under = std::nullopt);
// The same for the bytes of a file; nullopt with reason set. Never throws for any bytes
// (a picture larger than 10000 x 10000 pixels is refused before it is decoded).
std::optional<RgbPicture> decodePicture(std::span<const std::uint8_t> bytes, std::string& reason,
                                        std::optional<Colour> under = std::nullopt);

// The picture as a file of the raster format written from it gives it back: a JPEG's
// losses (the writer's encoder and quality), the same pixels for a lossless format.
// nullopt with reason set when the codec fails.
std::optional<RgbPicture> asWritten(Format format, RgbPicture picture, std::string& reason);

// The colour type every part of Lumetta shares.
using Rgb = lumetta::Colour;

// Writes a PNG whose rows are made one at a time, so a large picture never exists whole
// in memory: rowAt(y) gives row y, asked for top first (a row that repeats the one above
// may be the same bytes). With an empty palette a row is width * 3 bytes in the channel
// order given; otherwise palette indexes at depth bits a pixel (1, 2, 4 or 8, room for the
// palette), the first pixel in the high bits, (width * depth + 7) / 8 bytes a row.
// Pixels of the colour transparent (with a palette: its first entry of that colour) are
// fully transparent, every other pixel opaque.
Result writePngRows(const std::string& path, int width, int height, const std::vector<Rgb>& palette, int depth,
                    ChannelOrder order, const std::function<const std::uint8_t*(int)>& rowAt, SaveOptions options = {},
                    std::optional<Rgb> transparent = std::nullopt);

// Reads pixel rows: row y's bytes, valid until the next call; rows asked in any order.
using RowReader = std::function<const std::uint8_t*(int)>;

// As writePngRows, for rows that differ from one to the next (styled shapes, a linear or
// radial fill), whose many short runs take several times longer to paint and compress
// than a plain picture's repeated rows: the rows are cut into strips, each painted and
// compressed on a thread of its own through a reader newReader makes for that thread, and
// written in order with only a few strips held at once. The file's bytes do not depend on
// the number of threads.
Result writePngRowsInStrips(const std::string& path, int width, int height, const std::vector<Rgb>& palette, int depth,
                            ChannelOrder order, const std::function<RowReader()>& newReader, SaveOptions options = {},
                            std::optional<Rgb> transparent = std::nullopt);

// A colour at a place down the picture: 0 the top edge, 1 the bottom edge.
struct GradientStop {
    double offset = 0;
    Rgb colour;
};

// A rectangle of dark cells, in cells from the grid's top-left corner.
struct DarkRectangle {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const DarkRectangle&, const DarkRectangle&) = default;
};

// A rectangle with rounded corners, in pixels (any fraction): radii top-left, top-right,
// bottom-right, bottom-left, 0 a sharp corner. A hole is cut from the shapes it lies in.
struct RoundedShape {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::array<double, 4> radii{};
    bool hole = false;
    friend bool operator==(const RoundedShape&, const RoundedShape&) = default;
};

// Where a gradient of several dark colours lies, in the picture's pixels: linear from
// (x1, y1), offset 0, to (x2, y2), offset 1; or radial from the centre (x1, y1) to radius.
struct GradientGeometry {
    bool radial = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
};

// A picture to draw as SVG: its size in pixels, the light background and the dark shapes
// (rectangles of pixels inside the picture, as the encoder's vector path gives them).
// dark holds one colour, or stops for a top-to-bottom gradient (or one along geometry).
// A transparent picture has no background. A styled picture's rounded shapes are drawn in
// the same path, without crisp edges. A frame is path data (an SVG d attribute) filled like
// the shapes by the even-odd rule, and a caption path data filled in the light colour over
// it by the nonzero rule, smoothly (glyphs). Over them, a plate in the light colour
// (corners rounded by plateRadius pixels) and a logo at its rectangle, embedded as PNG
// bytes.
struct SvgPicture {
    int width = 0;
    int height = 0;
    std::vector<DarkRectangle> shapes;
    Rgb light{255, 255, 255};
    std::vector<GradientStop> dark{GradientStop{0, Rgb{}}};
    std::optional<GradientGeometry> geometry{};
    bool transparent = false;
    // Shapes in colours of their own (a finder's ring or centre), each colour one path
    // after the shapes above.
    struct Part {
        Rgb colour;
        std::vector<DarkRectangle> shapes;
        std::vector<RoundedShape> rounded{};  // a styled picture's, not among rounded below
    };
    std::vector<Part> parts{};
    std::vector<RoundedShape> rounded{};
    std::string frame{};
    std::string caption{};
    std::optional<DarkRectangle> plate{};
    int plateRadius = 0;
    std::optional<DarkRectangle> logo{};
    std::string logoPng{};
};

// The SVG text: a background rectangle, one path of the shapes, then the frame and the
// caption when there are, then the plate and the logo.
std::string svgText(const SvgPicture& picture);

// Writes the shapes to path as a vector format (formats.h), or as SVG.
Result writeVector(const std::string& path, Format format, const SvgPicture& picture, SaveOptions options = {});
Result writeSvg(const std::string& path, const SvgPicture& picture, SaveOptions options = {});

// Writes bytes as they are, with the same safe saving.
Result writeBytes(const std::string& path, std::span<const std::uint8_t> bytes, SaveOptions options = {});

}  // namespace lumetta::picture
