#include "cli/one_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "cli/style_option.h"
#include "picture/formats.h"

namespace lumetta::cli {
namespace {

// The written file decoded again: by the folder's descriptor when there is one (a link
// in the file's place is not followed), else by its path. nullopt with error set
// ("cannot read 'path': reason"). A transparent PNG is read over the colour under.
std::optional<picture::RgbPicture> readWritten(const std::string& path, int folder, std::string& error,
                                               std::optional<Colour> under) {
    if (folder < 0) return picture::readPicture(path, error, under);
    std::string reason;
    std::optional<picture::RgbPicture> picture;
    const int descriptor = ::openat(folder, path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
    } else {
        const std::optional<std::string> bytes = picture::readAll(descriptor, reason);
        ::close(descriptor);
        if (bytes)
            picture = picture::decodePicture(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), reason, under);
    }
    if (!picture) error = "cannot read '" + path + "': " + reason;
    return picture;
}

// The face's name for a format the options name: the format table keeps the values of
// the face's Format.
Format faceFormat(ImageFormat format) { return static_cast<Format>(static_cast<int>(format)); }

}  // namespace

namespace {

EncodeOptions encodeOptions(const Options& options) {
    return {.eci = options.eci,
            .version = options.symbolVersion,
            .mask = options.mask,
            .boost = options.boost,
            .micro = options.micro,
            .allowM1 = options.micro && !options.levelGiven,
            .optimize = options.optimize,
            .kanji = options.kanji};
}

}  // namespace

Symbol encodeSymbol(std::string_view utf8Text, const Options& options) {
    return encode(utf8Text, options.level, encodeOptions(options));
}

std::vector<Symbol> encodeSymbols(std::string_view utf8Text, const Options& options) {
    if (!options.split) return {encodeSymbol(utf8Text, options)};
    return encodeSequence(utf8Text, options.level, *options.split, encodeOptions(options));
}

std::string partPath(const std::string& path, int index, int total) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
    return path.substr(0, at) + "-" + std::to_string(index + 1) + "-of-" + std::to_string(total) + path.substr(at);
}

RenderOptions renderOptions(const Options& options) {
    // The look the options describe, as --style-export writes it, with the logo's pixels.
    const Look look = lookOf(options);
    RenderOptions rendered;
    rendered.size = options.size;
    rendered.margin = options.margin;
    rendered.dark = look.dark;
    rendered.light = look.light;
    rendered.gradient = look.gradient;
    rendered.style = look.style;
    if (!options.logoPath.empty() || options.knockout) rendered.style.logo.image = options.logo;
    return rendered;
}

std::string transparencyWarning(const Options& options) {
    const bool writes = !options.outputPath.empty() || !options.batchPath.empty();
    if (!options.transparent || !writes || holdsTransparency(faceFormat(options.outputFormat))) return {};
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02X%02X%02X", options.background.red, options.background.green,
                  options.background.blue);
    return std::string(picture::formatRow(options.outputFormat).name) +
           " cannot hold a transparent background: the background colour " + colour + " (--bg) is used";
}

std::string tooSmallReason(const Symbol& symbol, const Options& options) {
    const int smallest = smallestPictureSide(symbol, options.margin);
    if (options.size >= smallest) {
        // The frame adds to the picture, which may then pass the largest.
        if (options.frame.shape == FrameShape::None) return {};
        try {
            place(symbol, renderOptions(options));
        } catch (const InvalidArgument& error) {
            return error.what();
        }
        return {};
    }
    return "size " + std::to_string(options.size) + " is too small for this text: its symbol of " +
           std::to_string(symbol.side()) + " modules with a margin of " + std::to_string(options.margin) +
           " needs at least " + std::to_string(smallest) + " pixels";
}

RenderOptions writtenRenderOptions(const Options& options) {
    RenderOptions rendered = renderOptions(options);
    // A format without transparency paints the background, and is checked as painted.
    if (!holdsTransparency(faceFormat(options.outputFormat))) rendered.style.transparent = false;
    return rendered;
}

WrittenPicture writeOnePicture(std::string_view utf8Text, const Options& options, const std::string& path,
                               const WriteOptions& saving) {
    return writeSymbolPicture(encodeSymbol(utf8Text, options), options, path, saving);
}

WrittenPicture writeSymbolPicture(const Symbol& encoded, const Options& options, const std::string& path,
                                  const WriteOptions& saving) {
    WrittenPicture result;
    const Symbol& symbol = result.symbol.emplace(encoded);
    if (const std::string reason = tooSmallReason(symbol, options); !reason.empty()) {
        result.outcome = WrittenPicture::Outcome::TooSmall;
        result.error = reason;
        return result;
    }
    const RenderOptions rendered = writtenRenderOptions(options);
    try {
        write(symbol, rendered, path, faceFormat(options.outputFormat), saving);
    } catch (const WriteError& error) {
        result.outcome = WrittenPicture::Outcome::NotWritten;
        result.error = error.what();
        return result;
    }
    if (!options.check) return result;

    result.drawn = drawnSymbol(symbol, rendered);
    if (picture::formatRow(options.outputFormat).drawing == picture::Drawing::Vector) {
        // The check reads the pixel rows a vector picture's shapes were drawn from (a
        // transparent one placed on its colour).
        result.readBack = rgbPicture(render(symbol, rendered));
    } else {
        result.readBack =
            readWritten(path, saving.folder, result.error,
                        rendered.style.transparent ? std::optional(rendered.style.placedOn) : std::nullopt);
    }
    if (!result.readBack) result.outcome = WrittenPicture::Outcome::NotReadBack;
    return result;
}

}  // namespace lumetta::cli
