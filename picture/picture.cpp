#include "picture/picture.h"

#include <png.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "picture/jpeg_library.h"
#include "picture/safe_file.h"
#include "qr/core/bitmap_file.h"
#include "qr/core/colour.h"

namespace lumetta::picture {

using detail::SafeFile;

namespace {

std::uint32_t little32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// Bytes of one 24-bit bitmap row, padded to a multiple of four (the encoder's layout).
std::uint64_t bitmapStride(int width) { return qr::位图行宽(width); }

// Dots per inch as the pixels per metre that PNG and BMP record: 300 dpi is 11811.
std::uint32_t pixelsPerMetre(int dpi) { return static_cast<std::uint32_t>(dpi / 0.0254 + 0.5); }

// ---- BMP: 14-byte file header, 40-byte information header, rows bottom-up as blue,
// green, red, each padded to a multiple of four bytes.
bool writeBmp(SafeFile& file, const Rows& rows, int dpi) {
    const std::uint64_t stride = bitmapStride(rows.width);
    const std::uint64_t fileSize = qr::位图头长度 + stride * static_cast<std::uint64_t>(rows.height);
    if (fileSize > std::numeric_limits<std::uint32_t>::max()) {
        file.fail("the picture is too large for a bitmap file");
        return false;
    }
    std::uint8_t header[qr::位图头长度];
    qr::写位图头(header, rows.width, rows.height);
    if (dpi > 0) {
        // The horizontal and vertical resolution fields, little-endian at 38 and 42.
        const std::uint32_t perMetre = pixelsPerMetre(dpi);
        for (const std::size_t at : {std::size_t{38}, std::size_t{42}}) {
            for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<std::uint8_t>(perMetre >> (8 * i));
        }
    }
    if (!file.write(header, sizeof header)) return false;

    std::vector<std::uint8_t> line(stride, 0);
    for (int y = rows.height - 1; y >= 0; --y) {
        const std::uint8_t* source = rows.row(y);
        if (rows.order == ChannelOrder::Bgr) {
            std::copy(source, source + 3 * static_cast<std::size_t>(rows.width), line.begin());
        } else {
            for (int x = 0; x < rows.width; ++x) {
                line[3 * x] = source[3 * x + 2];
                line[3 * x + 1] = source[3 * x + 1];
                line[3 * x + 2] = source[3 * x];
            }
        }
        if (!file.write(line.data(), line.size())) return false;
    }
    return true;
}

// ---- PNG through libpng. Its errors return here through longjmp; nothing between the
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
};

// Palette rows up to this many bytes are written unfiltered (see writePng): beyond it a
// repeated row takes several matches, and filtered run-length matching is both faster and
// smaller.
constexpr std::size_t kShortPaletteRow = 64;

// One PNG writer for every form: an indexed picture (palette), RGB rows, or fed rows.

bool writePng(SafeFile& file, const IndexedRows* indexed, const Rows* rgb, const RowFeed* feed, int dpi) {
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
        // byte.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_strategy(png, Z_RLE);
        // Run-length matching never consults the hash chains, so a small hash table does
        // the same work while touching a fraction of the memory.
        png_set_compression_mem_level(png, 4);
    }
    png_write_info(png, info);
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

bool writePng(SafeFile& file, const Rows& rows, int dpi) {
    const std::optional<IndexedRows> indexed = indexedRows(rows);
    return indexed ? writePng(file, &*indexed, nullptr, nullptr, dpi) : writePng(file, nullptr, &rows, nullptr, dpi);
}

// ---- JPEG through libjpeg-turbo, with the same longjmp discipline.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    SafeFile* file;
};

void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    errors->file->fail(message);  // a write failure has already recorded the system's reason
    std::longjmp(errors->jump, 1);
}

void jpegOutputMessage(j_common_ptr) {}

struct JpegDestination {
    jpeg_destination_mgr manager;
    SafeFile* file;
    std::uint8_t buffer[1 << 16];
};

void jpegInit(j_compress_ptr info) {
    auto* destination = reinterpret_cast<JpegDestination*>(info->dest);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = sizeof destination->buffer;
}

void jpegWriteFailed(j_compress_ptr info) {
    info->err->msg_code = JERR_FILE_WRITE;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
}

boolean jpegEmpty(j_compress_ptr info) {
    auto* destination = reinterpret_cast<JpegDestination*>(info->dest);
    if (!destination->file->write(destination->buffer, sizeof destination->buffer)) jpegWriteFailed(info);
    jpegInit(info);
    return TRUE;
}

void jpegTerm(j_compress_ptr info) {
    auto* destination = reinterpret_cast<JpegDestination*>(info->dest);
    const std::size_t used = sizeof destination->buffer - destination->manager.free_in_buffer;
    if (!destination->file->write(destination->buffer, used)) jpegWriteFailed(info);
}

bool writeJpeg(SafeFile& file, const Rows& rows, int dpi) {
    std::string missing;
    const detail::JpegLibrary* jpeg = detail::jpegLibrary(missing);
    if (jpeg == nullptr) {
        file.fail(missing);
        return false;
    }
    jpeg_compress_struct info{};
    JpegErrors errors{};
    JpegDestination destination{};
    info.err = jpeg->stdError(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.output_message = jpegOutputMessage;
    errors.file = &file;
    if (setjmp(errors.jump)) {
        jpeg->destroyCompress(&info);
        return false;
    }
    jpeg->createCompress(&info);
    destination.manager.init_destination = jpegInit;
    destination.manager.empty_output_buffer = jpegEmpty;
    destination.manager.term_destination = jpegTerm;
    destination.file = &file;
    info.dest = &destination.manager;
    info.image_width = static_cast<JDIMENSION>(rows.width);
    info.image_height = static_cast<JDIMENSION>(rows.height);
    info.input_components = 3;
    info.in_color_space = rows.order == ChannelOrder::Bgr ? JCS_EXT_BGR : JCS_EXT_RGB;
    jpeg->setDefaults(&info);
    jpeg->setQuality(&info, kJpegQuality, TRUE);
    if (dpi > 0 && dpi <= 65535) {
        info.density_unit = 1;  // dots per inch
        info.X_density = static_cast<UINT16>(dpi);
        info.Y_density = static_cast<UINT16>(dpi);
    }
    jpeg->startCompress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(static_cast<int>(info.next_scanline)));
        jpeg->writeScanlines(&info, &row, 1);
    }
    jpeg->finishCompress(&info);
    jpeg->destroyCompress(&info);
    return file.ok();
}

// The file a save writes: a path, or a name inside an open folder.
void openFile(std::optional<SafeFile>& file, const std::string& path, const SaveOptions& options) {
    const SafeFile::Settings settings{.sync = options.sync,
                                      .replace = options.replace,
                                      .replaceUnwritable = options.replaceUnwritable,
                                      .followLinks = options.followLinks};
    if (options.folder >= 0)
        file.emplace(options.folder, path, path, settings);
    else
        file.emplace(path, settings);
}

Result finish(SafeFile& file, bool written) {
    if (written && file.ok()) file.commit();
    return Result{file.ok() ? std::string() : file.error()};
}

std::string hex(const Rgb& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

std::optional<Format> formatForExtension(std::string_view extension) {
    std::string lower(extension);
    // ASCII letters only: the names compared are ASCII, whatever the locale.
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == "bmp") return Format::Bmp;
    if (lower == "png") return Format::Png;
    if (lower == "jpg" || lower == "jpeg") return Format::Jpeg;
    if (lower == "svg") return Format::Svg;
    return std::nullopt;
}

std::optional<Format> formatForPath(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    return formatForExtension(name.substr(dot + 1));
}

std::optional<Rows> bitmapRows(std::span<const std::uint8_t> bitmap) {
    if (bitmap.size() < 54 || bitmap[0] != 'B' || bitmap[1] != 'M') return std::nullopt;
    const std::uint32_t offset = little32(bitmap, 10);
    const auto width = static_cast<std::int32_t>(little32(bitmap, 18));
    const auto height = static_cast<std::int32_t>(little32(bitmap, 22));
    const unsigned bits = bitmap[28] | bitmap[29] << 8;
    if (little32(bitmap, 14) < 40 || bits != 24 || little32(bitmap, 30) != 0 || width <= 0 || height == 0 ||
        height == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    const int rowsCount = height < 0 ? -height : height;
    const std::uint64_t stride = bitmapStride(width);
    if (offset < 54 || offset > bitmap.size() ||
        (bitmap.size() - offset) / stride < static_cast<std::uint64_t>(rowsCount))
        return std::nullopt;
    Rows rows;
    rows.width = width;
    rows.height = rowsCount;
    rows.order = ChannelOrder::Bgr;
    const std::uint8_t* first = bitmap.data() + offset;
    if (height > 0) {  // stored bottom-up
        rows.top = first + (rowsCount - 1) * stride;
        rows.stride = -static_cast<std::ptrdiff_t>(stride);
    } else {
        rows.top = first;
        rows.stride = static_cast<std::ptrdiff_t>(stride);
    }
    return rows;
}

Result writePngRows(const std::string& path, int width, int height, const std::vector<Rgb>& palette, int depth,
                    ChannelOrder order, const std::function<const std::uint8_t*(int)>& rowAt, SaveOptions options) {
    if (width <= 0 || height <= 0) return Result{"cannot write '" + path + "': the picture is empty"};
    if (!palette.empty() &&
        ((depth != 1 && depth != 2 && depth != 4 && depth != 8) || palette.size() > (std::size_t{1} << depth)))
        return Result{"cannot write '" + path + "': the indexed picture is malformed"};
    std::optional<SafeFile> file;
    openFile(file, path, options);
    if (!file->ok()) return Result{file->error()};
    const RowFeed feed{width, height, &palette, depth, order, &rowAt};
    const bool written = writePng(*file, nullptr, nullptr, &feed, options.dpi);
    return finish(*file, written);
}

Result writeRaster(const std::string& path, Format format, const Rows& rows, SaveOptions options) {
    if (format == Format::Svg) return Result{"cannot write '" + path + "': SVG is drawn from the symbol, not pixels"};
    if (rows.width <= 0 || rows.height <= 0 || rows.top == nullptr)
        return Result{"cannot write '" + path + "': the picture is empty"};
    std::optional<SafeFile> file;
    openFile(file, path, options);
    if (!file->ok()) return Result{file->error()};
    bool written = false;
    switch (format) {
        case Format::Bmp: written = writeBmp(*file, rows, options.dpi); break;
        case Format::Png: written = writePng(*file, rows, options.dpi); break;
        case Format::Jpeg: written = writeJpeg(*file, rows, options.dpi); break;
        case Format::Svg: break;
    }
    return finish(*file, written);
}

std::vector<DarkRectangle> darkRectangles(std::span<const std::uint8_t> cells, int gridColumns, int width, int height) {
    // Dark runs of one row as (start, length); a band of identical rows becomes one
    // rectangle per run.
    using Runs = std::vector<std::pair<int, int>>;
    const auto runsOf = [&](int y) {
        Runs runs;
        const std::uint8_t* row = cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(gridColumns);
        for (int x = 0; x < width;) {
            if (row[x] != 1) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x] == 1) ++x;
            runs.emplace_back(start, x - start);
        }
        return runs;
    };
    std::vector<DarkRectangle> rectangles;
    Runs band;
    int bandTop = 0;
    const auto flush = [&](int bandEnd) {
        for (const auto& [start, length] : band) rectangles.push_back({start, bandTop, length, bandEnd - bandTop});
    };
    for (int y = 0; y < height; ++y) {
        Runs runs = runsOf(y);
        if (runs != band) {
            flush(y);
            band = std::move(runs);
            bandTop = y;
        }
    }
    flush(height);
    return rectangles;
}

std::string svgText(const SvgPicture& picture) {
    const std::string width = std::to_string(picture.width);
    const std::string height = std::to_string(picture.height);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
            "\" viewBox=\"0 0 " + width + " " + height + "\" shape-rendering=\"crispEdges\">\n";
    text += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + hex(picture.light) + "\"/>\n";
    std::string fill = hex(picture.dark.empty() ? Rgb{} : picture.dark.front().colour);
    if (picture.dark.size() > 1) {
        text += "<defs><linearGradient id=\"dark\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" +
                height + "\">\n";
        for (const GradientStop& stop : picture.dark)
            text += "<stop offset=\"" + number(stop.offset) + "\" stop-color=\"" + hex(stop.colour) + "\"/>\n";
        text += "</linearGradient></defs>\n";
        fill = "url(#dark)";
    }
    text += "<path fill=\"" + fill + "\" d=\"";
    for (const DarkRectangle& r : picture.shapes)
        text += "M" + std::to_string(r.x) + " " + std::to_string(r.y) + "h" + std::to_string(r.width) + "v" +
                std::to_string(r.height) + "h-" + std::to_string(r.width) + "z";
    text += "\"/>\n</svg>\n";
    return text;
}

Result writeSvg(const std::string& path, const SvgPicture& picture, SaveOptions options) {
    if (picture.width <= 0 || picture.height <= 0) return Result{"cannot write '" + path + "': the picture is empty"};
    const std::string text = svgText(picture);
    return writeBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

Result writeBytes(const std::string& path, std::span<const std::uint8_t> bytes, SaveOptions options) {
    std::optional<SafeFile> file;
    openFile(file, path, options);
    if (!file->ok()) return Result{file->error()};
    return finish(*file, file->write(bytes.data(), bytes.size()));
}

std::optional<Folder> Folder::open(const std::string& path, bool create, std::string& error) {
    if (create && ::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "cannot create '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int number = errno;
        struct stat status {};
        if (number == ELOOP || (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)))
            error = "'" + path + "' is a symbolic link, not a folder";
        else if (number == ENOTDIR)
            error = "'" + path + "' is not a folder";
        else
            error = "cannot open '" + path + "': " + std::strerror(number);
        return std::nullopt;
    }
    detail::removeStaleTemporaries(descriptor);
    return Folder(descriptor);
}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

Folder::~Folder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Result Folder::sync(const std::string& shown) const {
    const bool synced = ::syncfs(descriptor_) == 0 && ::fsync(descriptor_) == 0;
    if (!synced) return Result{"cannot sync '" + shown + "': " + std::strerror(errno)};
    return {};
}

bool Folder::foldsCase() const {
    // A file whose name has lower-case letters, looked up by its upper-case name.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string name = ".lqr-case-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + "-abc";
        const int probe = ::openat(descriptor_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (probe < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        ::close(probe);
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        struct stat status {};
        const bool folds = ::fstatat(descriptor_, upper.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        ::unlinkat(descriptor_, name.c_str(), 0);
        return folds;
    }
    return false;
}

std::optional<std::string> readAll(int descriptor, std::string& reason, std::size_t limit) {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size() + 1);
        const ssize_t count = ::read(descriptor, buffer, want);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            reason = std::strerror(errno);
            return std::nullopt;
        } else if (savesInterrupted()) {
            reason = "interrupted";
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<std::string> readFile(const std::string& path, std::string& reason) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes = readAll(descriptor, reason);
    ::close(descriptor);
    return bytes;
}

namespace {

// The largest picture read back: the largest that is written.
constexpr std::uint32_t kLargestSide = 10000;

std::optional<RgbPicture> readPng(std::span<const std::uint8_t> bytes, std::string& reason) {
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
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        reason = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

struct JpegReadErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    std::string message;
};

std::optional<RgbPicture> readJpeg(std::span<const std::uint8_t> bytes, std::string& reason) {
    const detail::JpegLibrary* jpeg = detail::jpegLibrary(reason);
    if (jpeg == nullptr) return std::nullopt;
    jpeg_decompress_struct info{};
    JpegReadErrors errors{};
    info.err = jpeg->stdError(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) {
        auto* own = reinterpret_cast<JpegReadErrors*>(common->err);
        char text[JMSG_LENGTH_MAX];
        (*common->err->format_message)(common, text);
        own->message = text;
        std::longjmp(own->jump, 1);
    };
    // A warning means damaged data (a file cut short, a marker in the wrong place), which
    // the library would otherwise paper over by decoding the whole declared size from
    // nothing: a few hundred bytes could then cost seconds. Pictures we write have none.
    errors.manager.emit_message = [](j_common_ptr common, int level) {
        if (level < 0) common->err->error_exit(common);
    };
    RgbPicture picture;
    if (setjmp(errors.jump)) {
        jpeg->destroyDecompress(&info);
        reason = errors.message;
        return std::nullopt;
    }
    jpeg->createDecompress(&info);
    jpeg->memorySource(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg->readHeader(&info, TRUE);
    if (info.image_width > kLargestSide || info.image_height > kLargestSide) {
        jpeg->destroyDecompress(&info);
        reason = "the picture is larger than " + std::to_string(kLargestSide) + " pixels a side";
        return std::nullopt;
    }
    // Progressive scans can each cover the whole picture with a few bytes; we never write
    // them.
    if (info.progressive_mode) {
        jpeg->destroyDecompress(&info);
        reason = "a progressive JPEG is not read";
        return std::nullopt;
    }
    info.out_color_space = JCS_RGB;
    jpeg->startDecompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * 3 * picture.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.pixels.data() + static_cast<std::size_t>(info.output_scanline) * picture.width * 3;
        jpeg->readScanlines(&info, &row, 1);
    }
    jpeg->finishDecompress(&info);
    jpeg->destroyDecompress(&info);
    return picture;
}

}  // namespace

std::optional<RgbPicture> decodePicture(std::span<const std::uint8_t> b, std::string& reason) {
    try {
        if (b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0) return readPng(b, reason);
        if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return readJpeg(b, reason);
        if (const std::optional<Rows> rows = bitmapRows(b)) {
            if (static_cast<std::uint32_t>(rows->width) > kLargestSide ||
                static_cast<std::uint32_t>(rows->height) > kLargestSide) {
                reason = "the picture is larger than " + std::to_string(kLargestSide) + " pixels a side";
                return std::nullopt;
            }
            RgbPicture picture;
            picture.width = rows->width;
            picture.height = rows->height;
            picture.pixels.reserve(static_cast<std::size_t>(rows->width) * 3 * rows->height);
            for (int y = 0; y < rows->height; ++y)
                for (int x = 0; x < rows->width; ++x) {
                    const std::uint8_t* p = rows->row(y) + 3 * x;
                    // Bitmap rows hold blue, green, red.
                    picture.pixels.insert(picture.pixels.end(), {p[2], p[1], p[0]});
                }
            return picture;
        }
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return std::nullopt;
    }
    reason = "not a PNG, JPEG or 24-bit BMP picture";
    return std::nullopt;
}

std::optional<RgbPicture> readPicture(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<RgbPicture> picture;
    if (const std::optional<std::string> file = readFile(path, reason))
        picture = decodePicture(std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), reason);
    if (!picture) error = "cannot read '" + path + "': " + reason;
    return picture;
}

}  // namespace lumetta::picture
