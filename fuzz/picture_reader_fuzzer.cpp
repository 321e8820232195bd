// Fuzzes the picture reader --check reads files back with (PNG through libpng, JPEG
// through libjpeg-turbo, the 24-bit bitmap layout), from bytes. Properties: it never
// throws or crashes; a picture it returns has a size within the largest written (10000
// pixels a side) and exactly width x height x 3 bytes; a failure has a reason.
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "picture/picture.h"

using namespace lumetta;
using namespace lumetta::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string reason;
    const std::optional<picture::RgbPicture> read = picture::decodePicture(std::span(data, size), reason);
    if (!read) {
        断言(!reason.empty(), "a failure has a reason");
        return 0;
    }
    断言(read->width > 0 && read->height > 0 && read->width <= 10000 && read->height <= 10000,
         "a picture's size is within the largest written");
    断言(read->pixels.size() == static_cast<std::size_t>(read->width) * read->height * 3,
         "three bytes for every pixel");
    return 0;
}
