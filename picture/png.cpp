// PNG through libpng: a palette picture when the rows hold at most 256 colours, else RGB;
// rows streamed one at a time; and reading back.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "picture/format_files.h"
#include "picture/zlib_strips.h"
#include "qr/core/colour.h"

namespace lumetta::picture {
namespace detail {
namespace {

// libpng's errors return here through longjmp; nothing between the
// setjmp and the calls that may jump owns resources beyond the two libpng structures.
void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<SafeFile*>(png_get_io_ptr(png));
    if (!file->write(data, length)) png_error(png, "write failed");
}

void pngFlush(png_structp) {}

void pngError(png_structp png, png_const_charp message) {
    static_cast<SafeFile*>(png_get_error_ptr(png))->fail(message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

png_color colourAt(const Rows& rows, const std::uint8_t* p) {
    return rows.order == ChannelOrder::Rgb ? png_color{p[0], p[1], p[2]} : png_color{p[2], p[1], p[0]};
}

// Where the colour is in the palette (its size when absent).
std::size_t paletteIndex(const std::vector<png_color>& palette, png_color colour) {
    return static_cast<std::size_t>(std::find_if(palette.begin(), palette.end(),
                                                 [&](const png_color& c) {
                                                     return c.red == colour.red && c.green == colour.green &&
                                                            c.blue == colour.blue;
                                                 }) -
                                    palette.begin());
}

// The picture's colours as a palette, in order of first appearance; nullopt beyond 256.
// A QR code has two colours (a gradient some hundred), so a palette of 1 to 8 bits a
// pixel is a fraction of the RGB data for libpng to filter and zlib to compress.
// repeats[y] is 1 where row y equals the row above: a module is several pixel rows tall.
std::optional<std::vector<png_color>> paletteOf(const Rows& rows, std::vector<std::uint8_t>& repeats) {
    std::vector<png_color> palette;
    const std::uint8_t* last = nullptr;  // the last pixel looked up
    const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * 3;
    repeats.assign(static_cast<std::size_t>(rows.height), 0);
    for (int y = 0; y < rows.height; ++y) {
        if (y > 0 && std::memcmp(rows.row(y), rows.row(y - 1), rowBytes) == 0) {
            repeats[static_cast<std::size_t>(y)] = 1;
            continue;
        }
        const std::uint8_t* p = rows.row(y);
        for (int x = 0; x < rows.width; ++x, p += 3) {
            // Runs of one colour are the rule: compare the bytes before looking anything up.
            if (last != nullptr && p[0] == last[0] && p[1] == last[1] && p[2] == last[2]) continue;
            last = p;
            const png_color colour = colourAt(rows, p);
            if (paletteIndex(palette, colour) < palette.size()) continue;
            if (palette.size() == 256) return std::nullopt;
            palette.push_back(colour);
        }
    }
    return palette;
}

// A picture of at most 256 colours as palette indexes: depth bits a pixel, the first
// pixel in the high bits, stride bytes a row (the fewest that hold width pixels), rows
// top first.
struct IndexedRows {
    int width = 0;
    int height = 0;
    int depth = 8;
    std::vector<Rgb> palette;
    std::size_t stride = 0;
    std::vector<std::uint8_t> packed;
};

// The RGB rows as palette indexes, packed straight from the rows; a repeated row is a
// copy of the packed row above. nullopt beyond 256 colours.
std::optional<IndexedRows> indexedRows(const Rows& rows) {
    std::vector<std::uint8_t> repeats;
    std::optional<std::vector<png_color>> palette = paletteOf(rows, repeats);
    if (!palette) return std::nullopt;
    IndexedRows picture;
    picture.width = rows.width;
    picture.height = rows.height;
    for (const png_color& c : *palette) picture.palette.push_back(Rgb{c.red, c.green, c.blue});
    picture.depth = qr::调色板位深(palette->size());
    picture.stride = (static_cast<std::size_t>(rows.width) * static_cast<std::size_t>(picture.depth) + 7) / 8;
    picture.packed.assign(picture.stride * static_cast<std::size_t>(rows.height), 0);
    const std::uint8_t* last = nullptr;  // the last pixel looked up, and its index
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < rows.height; ++y) {
        std::uint8_t* out = picture.packed.data() + static_cast<std::size_t>(y) * picture.stride;
        if (repeats[static_cast<std::size_t>(y)] != 0) {
            std::memcpy(out, out - picture.stride, picture.stride);
            continue;
        }
        const std::uint8_t* p = rows.row(y);
        unsigned byte = 0;  // pixels gathered from the high bits down
        int bits = 0;
        for (int x = 0; x < rows.width; ++x, p += 3) {
            if (last == nullptr || p[0] != last[0] || p[1] != last[1] || p[2] != last[2]) {
                last = p;
                lastIndex = static_cast<std::uint8_t>(paletteIndex(*palette, colourAt(rows, p)));
            }
            byte = byte << picture.depth | lastIndex;
            bits += picture.depth;
            if (bits == 8) {
                *out++ = static_cast<std::uint8_t>(byte);
                byte = 0;
                bits = 0;
            }
        }
        if (bits > 0) *out = static_cast<std::uint8_t>(byte << (8 - bits));
    }
    return picture;
}

// Rows handed over one at a time, top first: RGB, or palette indexes at depth bits.
struct RowFeed {
    int width = 0;
    int height = 0;
    const std::vector<Rgb>* palette = nullptr;  // empty: RGB rows
    int depth = 8;
    ChannelOrder order = ChannelOrder::Rgb;  // of RGB rows
    const std::function<const std::uint8_t*(int)>* rowAt = nullptr;
    std::optional<Rgb> transparent;  // pixels of this colour are fully transparent
    // Rows compressed in strips on several threads, each through a reader of its own, in
    // place of rowAt.
    const std::function<RowReader()>* newReader = nullptr;
};

// One chunk through libpng, which frames it and sums its CRC; false after a failure. The
// chunk has its jump point of its own, so that a failure returns here, never past the
// threads' owner.
bool putChunk(png_structp png, const char* name, std::span<const std::uint8_t> data) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(name), data.data(), data.size());
    return true;
}

// Palette rows up to this many bytes are written unfiltered (see writePng): beyond it a
// repeated row takes several matches, and filtered run-length matching is both faster and
// smaller.
constexpr std::size_t kShortPaletteRow = 64;

// One PNG writer for every form: an indexed picture (palette), RGB rows, or fed rows.

bool writePngFrom(SafeFile& file, const IndexedRows* indexed, const Rows* rgb, const RowFeed* feed, int dpi) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &file, pngError, pngWarning);
    if (png == nullptr) {
        file.fail("out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        file.fail("out of memory");
        return false;
    }
    std::vector<png_color> palette;  // outside the setjmp's reach: set up before it
    const std::vector<Rgb>* colours = indexed != nullptr ? &indexed->palette
                                      : feed != nullptr  ? feed->palette
                                                         : nullptr;
    if (colours != nullptr)
        for (const Rgb& c : *colours) palette.push_back(png_color{c.red, c.green, c.blue});
    // A transparent colour: with a palette, alpha for the entries up to its first entry (0
    // there, 255 before); else the one colour libpng keys out of RGB rows.
    std::vector<png_byte> alpha;
    png_color_16 key{};
    if (feed != nullptr && feed->transparent) {
        const Rgb colour = *feed->transparent;
        key.red = colour.red;
        key.green = colour.green;
        key.blue = colour.blue;
        const std::size_t at = paletteIndex(palette, png_color{colour.red, colour.green, colour.blue});
        if (at < palette.size()) {
            alpha.assign(at + 1, 255);
            alpha[at] = 0;
        }
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const bool paletted = !palette.empty();
    const int depth = indexed != nullptr ? indexed->depth : feed != nullptr && paletted ? feed->depth : 8;
    png_set_write_fn(png, &file, pngWrite, pngFlush);
    const int width = indexed != nullptr ? indexed->width : rgb != nullptr ? rgb->width : feed->width;
    const int height = indexed != nullptr ? indexed->height : rgb != nullptr ? rgb->height : feed->height;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
                 paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dpi > 0) {
        // PNG records pixels per metre.
        const png_uint_32 perMetre = pixelsPerMetre(dpi);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    if (paletted) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    if (!paletted && feed != nullptr && feed->transparent) png_set_tRNS(png, info, nullptr, 0, &key);
    const std::size_t rowBytes = paletted ? (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8
                                          : static_cast<std::size_t>(width) * 3;
    if (paletted && rowBytes <= kShortPaletteRow) {
        // Short palette rows (a picture of a few hundred pixels): no filter, and the
        // fastest ordinary matching, which takes a row repeating the one above (a module
        // is several rows tall) as a single match back one row. Less work than filtering
        // every row, and a smaller file.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        // The match is one row back, so a 1 KB window (at least fifteen of these rows) and
        // a small hash table find it as well, while touching three pages of memory instead
        // of ten: for one small picture fresh pages cost more than the compression.
        png_set_compression_window_bits(png, 10);
        png_set_compression_mem_level(png, 2);
    } else {
        // One filter for every row, "up": a pixel row repeating the one above (a module is
        // several rows tall, and a gradient changes only the dark pixels' colour from one
        // row to the next) becomes zeros or a few runs of one small difference, which
        // run-length matching takes in a few symbols. The default adaptive choice costs a
        // pass per filter and row, and the default matching searches hash chains for every
        // byte. (Rows in strips are filtered and matched the same way.)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_strategy(png, Z_RLE);
        // Run-length matching never consults the hash chains, so a small hash table does
        // the same work while touching a fraction of the memory.
        png_set_compression_mem_level(png, 4);
    }
    png_write_info(png, info);
    if (feed != nullptr && feed->newReader != nullptr) {
        // The image data from the strips, then the end; libpng writes neither, since it
        // compresses only rows it is given one at a time on this thread.
        const bool bgr = !paletted && feed->order == ChannelOrder::Bgr;
        const bool share = static_cast<long>(width) * height >= kFewestPixelsShared;
        bool written = false;
        try {
            written =
                compressInStrips(height, rowBytes, bgr, share, *feed->newReader,
                                 [&](std::span<const std::uint8_t> bytes) { return putChunk(png, "IDAT", bytes); }) &&
                putChunk(png, "IEND", {});
        } catch (...) {
            png_destroy_write_struct(&png, &info);
            throw;
        }
        png_destroy_write_struct(&png, &info);
        if (!written && file.ok()) file.fail("out of memory");
        return written && file.ok();
    }
    if (indexed != nullptr) {
        for (int y = 0; y < height; ++y)
            png_write_row(
                png, const_cast<png_bytep>(indexed->packed.data()) + static_cast<std::size_t>(y) * indexed->stride);
    } else if (rgb != nullptr) {
        if (rgb->order == ChannelOrder::Bgr) png_set_bgr(png);
        for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rgb->row(y)));
    } else {
        if (!paletted && feed->order == ChannelOrder::Bgr) png_set_bgr(png);
        for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>((*feed->rowAt)(y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file.ok();
}

}  // namespace

bool writePng(SafeFile& file, const Rows& rows, int dpi) {
    const std::optional<IndexedRows> indexed = indexedRows(rows);
    return indexed ? writePngFrom(file, &*indexed, nullptr, nullptr, dpi)
                   : writePngFrom(file, nullptr, &rows, nullptr, dpi);
}

bool isPng(std::span<const std::uint8_t> bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

std::optional<RgbPicture> readPng(std::span<const std::uint8_t> bytes, std::string& reason,
                                  std::optional<Colour> under) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        reason = image.message;
        return std::nullopt;
    }
    if (image.width > kLargestSide || image.height > kLargestSide) {
        png_image_free(&image);
        reason = "the picture is larger than " + std::to_string(kLargestSide) + " pixels a side";
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    RgbPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // Transparent pixels are composited over the colour under, or over the buffer's black.
    const png_color background = under ? png_color{under->red, under->green, under->blue} : png_color{0, 0, 0};
    if (!png_image_finish_read(&image, under ? &background : nullptr, picture.pixels.data(), 0, nullptr)) {
        reason = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

}  // namespace detail

using detail::SafeFile;

namespace {

Result writeFed(const std::string& path, const detail::RowFeed& feed, SaveOptions options) {
    if (feed.width <= 0 || feed.height <= 0) return Result{"cannot write '" + path + "': the picture is empty"};
    const int depth = feed.depth;
    if (!feed.palette->empty() &&
        ((depth != 1 && depth != 2 && depth != 4 && depth != 8) || feed.palette->size() > (std::size_t{1} << depth)))
        return Result{"cannot write '" + path + "': the indexed picture is malformed"};
    std::optional<SafeFile> file;
    detail::openFile(file, path, options);
    if (!file->ok()) return Result{file->error()};
    const bool written = detail::writePngFrom(*file, nullptr, nullptr, &feed, options.dpi);
    return detail::finish(*file, written);
}

}  // namespace

Result writePngRows(const std::string& path, int width, int height, const std::vector<Rgb>& palette, int depth,
                    ChannelOrder order, const std::function<const std::uint8_t*(int)>& rowAt, SaveOptions options,
                    std::optional<Rgb> transparent) {
    return writeFed(path, detail::RowFeed{width, height, &palette, depth, order, &rowAt, transparent}, options);
}

Result writePngRowsInStrips(const std::string& path, int width, int height, const std::vector<Rgb>& palette, int depth,
                            ChannelOrder order, const std::function<RowReader()>& newReader, SaveOptions options,
                            std::optional<Rgb> transparent) {
    return writeFed(path, detail::RowFeed{width, height, &palette, depth, order, nullptr, transparent, &newReader},
                    options);
}

}  // namespace lumetta::picture
