#include "picture/logo.h"

#include <png.h>

#include <new>

#include "picture/format_files.h"

namespace lumetta::picture {
namespace {

// A PNG through libpng's simplified reading, every colour type as RGBA.
std::optional<RgbaPicture> pngLogo(std::span<const std::uint8_t> bytes, std::string& reason) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        reason = image.message;
        return std::nullopt;
    }
    if (image.width > detail::kLargestSide || image.height > detail::kLargestSide) {
        png_image_free(&image);
        reason = "the picture is larger than " + std::to_string(detail::kLargestSide) + " pixels a side";
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture picture;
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

}  // namespace

std::optional<RgbaPicture> decodeLogo(std::span<const std::uint8_t> bytes, std::string& reason) {
    try {
        if (detail::isPng(bytes)) return pngLogo(bytes, reason);
        // The other formats have no alpha: every pixel is opaque.
        const std::optional<RgbPicture> opaque = decodePicture(bytes, reason);
        if (!opaque) return std::nullopt;
        RgbaPicture picture{opaque->width, opaque->height, {}};
        picture.pixels.reserve(opaque->pixels.size() / 3 * 4);
        for (std::size_t i = 0; i + 2 < opaque->pixels.size(); i += 3) {
            picture.pixels.insert(picture.pixels.end(), opaque->pixels.begin() + static_cast<std::ptrdiff_t>(i),
                                  opaque->pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
            picture.pixels.push_back(255);
        }
        return picture;
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return std::nullopt;
    }
}

std::optional<RgbaPicture> readLogo(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<RgbaPicture> picture;
    if (const std::optional<std::string> file = readFile(path, reason))
        picture = decodeLogo(std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), reason);
    if (!picture) error = "cannot read logo '" + path + "': " + reason;
    return picture;
}

std::string rgbaPng(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

}  // namespace lumetta::picture
