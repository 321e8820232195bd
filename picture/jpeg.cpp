// JPEG through libjpeg-turbo, loaded when first used (jpeg/jpeg_library.h). Its errors return
// through longjmp; nothing between the setjmp and the calls that may jump owns resources
// beyond the library's own structures.
#include <csetjmp>
#include <string>
#include <vector>

#include "jpeg/jpeg_library.h"
#include "picture/format_files.h"

namespace lumetta::picture::detail {
namespace {

// Where a JPEG's bytes go: a SafeFile, or MemorySink for a picture encoded only to be
// decoded again. Each has write, fail and ok as SafeFile has them.
struct MemorySink {
    std::vector<std::uint8_t> bytes;
    std::string error;
    bool write(const void* data, std::size_t size) {
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size);
        return true;
    }
    void fail(const std::string& reason) { error = reason; }
    bool ok() const { return error.empty(); }
};

template <class Sink>
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    Sink* file;
};

template <class Sink>
void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors<Sink>*>(info->err);
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    errors->file->fail(message);  // a write failure has already recorded the system's reason
    std::longjmp(errors->jump, 1);
}

void jpegOutputMessage(j_common_ptr) {}

template <class Sink>
struct JpegDestination {
    jpeg_destination_mgr manager;
    Sink* file;
    std::uint8_t buffer[1 << 16];
};

template <class Sink>
void jpegInit(j_compress_ptr info) {
    auto* destination = reinterpret_cast<JpegDestination<Sink>*>(info->dest);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = sizeof destination->buffer;
}

void jpegWriteFailed(j_compress_ptr info) {
    info->err->msg_code = JERR_FILE_WRITE;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
}

template <class Sink>
boolean jpegEmpty(j_compress_ptr info) {
    auto* destination = reinterpret_cast<JpegDestination<Sink>*>(info->dest);
    if (!destination->file->write(destination->buffer, sizeof destination->buffer)) jpegWriteFailed(info);
    jpegInit<Sink>(info);
    return TRUE;
}

template <class Sink>
void jpegTerm(j_compress_ptr info) {
    auto* destination = reinterpret_cast<JpegDestination<Sink>*>(info->dest);
    const std::size_t used = sizeof destination->buffer - destination->manager.free_in_buffer;
    if (!destination->file->write(destination->buffer, used)) jpegWriteFailed(info);
}

struct JpegReadErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    std::string message;
};

template <class Sink>
bool encodeJpeg(Sink& file, const Rows& rows, int dpi) {
    std::string missing;
    const jpeg::JpegLibrary* jpeg = jpeg::jpegLibrary(missing);
    if (jpeg == nullptr) {
        file.fail(missing);
        return false;
    }
    jpeg_compress_struct info{};
    JpegErrors<Sink> errors{};
    JpegDestination<Sink> destination{};
    info.err = jpeg->stdError(&errors.manager);
    errors.manager.error_exit = jpegErrorExit<Sink>;
    errors.manager.output_message = jpegOutputMessage;
    errors.file = &file;
    if (setjmp(errors.jump)) {
        jpeg->destroyCompress(&info);
        return false;
    }
    jpeg->createCompress(&info);
    destination.manager.init_destination = jpegInit<Sink>;
    destination.manager.empty_output_buffer = jpegEmpty<Sink>;
    destination.manager.term_destination = jpegTerm<Sink>;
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

}  // namespace

bool writeJpeg(SafeFile& file, const Rows& rows, int dpi) { return encodeJpeg(file, rows, dpi); }

std::optional<RgbPicture> jpegRoundTrip(const Rows& rows, std::string& reason) {
    MemorySink sink;
    if (!encodeJpeg(sink, rows, 0)) {
        reason = sink.error;
        return std::nullopt;
    }
    return readJpeg(sink.bytes, reason);
}

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<RgbPicture> readJpeg(std::span<const std::uint8_t> bytes, std::string& reason) {
    const jpeg::JpegLibrary* jpeg = jpeg::jpegLibrary(reason);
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

}  // namespace lumetta::picture::detail
