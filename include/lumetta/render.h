// Painting a symbol into a picture of pixels. Link Lumetta::qr (pkg-config: lumetta-qr).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "lumetta/encode.h"
#include "lumetta/style.h"
#include "lumetta/values.h"

namespace lumetta {

// The largest picture side render accepts, in pixels.
inline constexpr int kMaxPictureSide = 10000;

struct RenderOptions {
    // The picture's side in pixels, 1..kMaxPictureSide. Modules get the largest whole
    // number of pixels that fits the symbol and its margin; the rest is split evenly
    // around it. 0: the picture is (side + 2 x margin) x modulePixels pixels instead.
    int size = 0;
    // Pixels per module when size is 0; at least 1.
    int modulePixels = 4;
    // Light modules around the symbol on every side, 0..100. ISO/IEC 18004 asks for 4;
    // 2 is what Lumetta's programs draw and most readers need; 0 is for a picture placed
    // on a light background of its own.
    int margin = 2;
    Colour dark{0, 0, 0};
    Colour light{255, 255, 255};
    // Darken the dark colour down the picture: pixel row r (1 at the top) is
    // (red - r/4, green - r/2, blue - r), each stopping at 0. Black stays black.
    bool gradient = false;
    // The shapes of the modules and the finder patterns; the default is the plain look.
    Style style{};
};

// A picture: rows top first, 3 bytes a pixel (red, green, blue), no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height x 3 bytes

    // The pixel at column x, row y; both must be inside the picture.
    Colour pixel(int x, int y) const noexcept {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

// Where render puts the symbol in its picture, in pixels.
struct Placement {
    int modulePixels = 0;       // side of one module
    int left = 0, top = 0;      // the symbol's top-left module, without the margin
    int side = 0;               // the symbol's side: symbol.side() x modulePixels
    int pictureSide = 0;        // the picture's width and height without a frame
    int width = 0, height = 0;  // the whole picture: pictureSide, or more with a frame
};

// The smallest picture side that holds symbol with a margin of margin modules at one
// pixel a module: (side + 2 x margin). A size below it is refused.
int smallestPictureSide(const Symbol& symbol, int margin);

// The placement render uses for symbol and options. Throws InvalidArgument when an
// option is out of its range, the picture (with its frame) would exceed kMaxPictureSide,
// size leaves less than one pixel a module, or a caption is asked for without a frame;
// Error when no font can be found for a caption.
Placement place(const Symbol& symbol, const RenderOptions& options);

// Paints the symbol into a picture of place(symbol, options).width x height pixels (square
// without a frame).
// Throws as place does, OutOfMemory when the picture's memory cannot be had. Thread-safe.
// Cost: one pass over the picture's pixels (10000 x 10000 is 300 MB).
Image render(const Symbol& symbol, const RenderOptions& options = {});

// A rendered picture that carries what it was painted from: the symbol, the options and
// where the symbol landed, so that checking it needs nothing else (checkScan(picture,
// text)). image may be changed afterwards (compressed, drawn over) and checked as it is.
struct Picture {
    Image image;
    Placement placement;
    Symbol symbol;
    RenderOptions options;
};

// render's picture with its placement. Throws as render does.
Picture renderPicture(const Symbol& symbol, const RenderOptions& options = {});

// Paints render's picture a row at a time into a buffer of the caller's own (a window's
// canvas, a stream), so that a large picture is never held twice. Move-only.
class RowPainter {
public:
    // Throws as place does.
    RowPainter(const Symbol& symbol, const RenderOptions& options);
    RowPainter(RowPainter&&) noexcept;
    RowPainter& operator=(RowPainter&&) noexcept;
    ~RowPainter();

    const Placement& placement() const noexcept;
    // Pixel row y (0 at the top, below placement().height) as placement().width x 3 bytes,
    // red, green, blue: render's row y. The view lasts until the next call.
    std::span<const std::uint8_t> row(int y);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A rectangle of a picture's pixels.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the dark colour changes down a picture: position 0 is its top edge, 1 its bottom
// edge; between two stops the colour goes linearly from one to the other.
struct GradientStop {
    double position = 0;
    Colour colour;
};

// A rectangle with rounded corners, in pixels (fractions of a pixel too): the corner
// radii top-left, top-right, bottom-right, bottom-left (0 a sharp corner), and whether it
// is a hole cut from the shape around it (a finder's ring).
struct RoundedRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::array<double, 4> radii{};
    bool hole = false;
    friend bool operator==(const RoundedRect&, const RoundedRect&) = default;
};

// Where the stops of a linear or radial fill lie, in the picture's pixels: linear from
// (x1, y1), position 0, to (x2, y2), position 1; radial from the centre (x1, y1), 0, to
// radius, 1. Beyond the ends the end colours go on. Vertical: the stops run down the
// picture (the gradient option, or one colour).
struct FillGeometry {
    enum class Kind { Vertical, Linear, Radial };
    Kind kind = Kind::Vertical;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
};

// Dark modules in a colour of their own (a finder's ring or centre), as rectangles, or in
// a styled picture as rounded shapes (filled as one path by the nonzero rule, like rounded).
struct ColouredRects {
    Colour colour;
    std::vector<PixelRect> rects;
    std::vector<RoundedRect> rounded{};
};

// A step of an outline in picture pixels: move to, line to, a quadratic curve (one control
// point) or a cubic one (two) ending at the last point, or close the contour.
struct OutlineStep {
    enum class Kind { Move, Line, Quad, Cubic, Close };
    Kind kind = Kind::Move;
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
};

// A frame as shapes: the dark colour fills the outer rectangle less the window (each with
// corners of its radius, 0 for square ones); the caption's glyph outlines, filled by the
// nonzero rule, are drawn over it in the light colour.
struct FrameShapes {
    PixelRect outer;
    double outerRadius = 0;
    PixelRect window;
    double windowRadius = 0;
    std::vector<OutlineStep> caption{};
};

// render's picture as shapes, for a vector picture (SVG, PDF, printing) that shows the same
// pixels: the dark modules as rectangles (runs of dark modules along a row, without the
// modules a knock-out clears), the dark colour's stops (one stop: a single colour) along
// geometry, the symbol with its margin, whether the background is transparent (then left
// undrawn), the parts in colours of their own, to be drawn over dark (which holds them
// too) in order, the frame when there is one, and the logo: its rectangle (empty without
// one) and the plate behind it (in the background colour; a rounded plate's corners are
// circles of plateRadius pixels).
// A styled picture has its dark shapes in rounded instead (dark is empty): filled as one
// path by the nonzero rule, each shape clockwise and each hole anticlockwise, they are
// render's dark pixels, a pixel being dark when its centre lies inside. Its parts in
// colours of their own are in parts' rounded shapes and not in rounded, so that no edge of
// the dark colour shows around them.
struct VectorShapes {
    std::vector<PixelRect> dark;
    std::vector<GradientStop> stops;
    PixelRect border;
    FillGeometry geometry;
    bool transparent = false;
    std::vector<ColouredRects> parts;
    std::vector<RoundedRect> rounded{};
    int width = 0, height = 0;  // the whole picture
    std::optional<FrameShapes> frame{};
    PixelRect logo{};
    Plate plate = Plate::None;
    PixelRect plateRect{};
    int plateRadius = 0;
};

// Throws as place does. Thread-safe. Cost: one pass over the symbol's modules.
VectorShapes vectorShapes(const Symbol& symbol, const RenderOptions& options);

}  // namespace lumetta
