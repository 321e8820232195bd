#include "jpeg/jpeg_library.h"

#include <dlfcn.h>

#include <string>

namespace lumetta::jpeg {
namespace {

// The library's file name follows the interface version of the header compiled against:
// 6b-compatible builds are libjpeg.so.62, the 7 and 8 interfaces libjpeg.so.7 and .8.
#if JPEG_LIB_VERSION == 62
constexpr const char* kLibraryName = "libjpeg.so.62";
#elif JPEG_LIB_VERSION == 70
constexpr const char* kLibraryName = "libjpeg.so.7";
#elif JPEG_LIB_VERSION == 80
constexpr const char* kLibraryName = "libjpeg.so.8";
#else
#error "unknown libjpeg interface version"
#endif

struct Loaded {
    JpegLibrary library{};
    std::string failure;  // empty when every entry was found
};

template <typename Function>
bool bind(void* handle, const char* name, Function& entry, std::string& failure) {
    void* address = ::dlsym(handle, name);
    if (address == nullptr) {
        failure = std::string(kLibraryName) + " has no " + name;
        return false;
    }
    entry = reinterpret_cast<Function>(address);
    return true;
}

Loaded load() {
    Loaded loaded;
    // The handle stays open for the life of the process: the entries point into it.
    void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        loaded.failure =
            std::string(kLibraryName) + " could not be loaded" + (why != nullptr ? std::string(": ") + why : "");
        return loaded;
    }
    JpegLibrary& l = loaded.library;
    std::string& f = loaded.failure;
    const bool all =
        bind(handle, "jpeg_std_error", l.stdError, f) &&
        bind(handle, "jpeg_CreateCompress", l.createCompressEntry, f) &&
        bind(handle, "jpeg_mem_dest", l.memoryDestination, f) && bind(handle, "jpeg_set_defaults", l.setDefaults, f) &&
        bind(handle, "jpeg_set_quality", l.setQuality, f) && bind(handle, "jpeg_start_compress", l.startCompress, f) &&
        bind(handle, "jpeg_write_scanlines", l.writeScanlines, f) &&
        bind(handle, "jpeg_finish_compress", l.finishCompress, f) &&
        bind(handle, "jpeg_destroy_compress", l.destroyCompress, f) &&
        bind(handle, "jpeg_CreateDecompress", l.createDecompressEntry, f) &&
        bind(handle, "jpeg_mem_src", l.memorySource, f) && bind(handle, "jpeg_read_header", l.readHeader, f) &&
        bind(handle, "jpeg_start_decompress", l.startDecompress, f) &&
        bind(handle, "jpeg_read_scanlines", l.readScanlines, f) &&
        bind(handle, "jpeg_finish_decompress", l.finishDecompress, f) &&
        bind(handle, "jpeg_destroy_decompress", l.destroyDecompress, f);
    if (!all) ::dlclose(handle);
    return loaded;
}

}  // namespace

const JpegLibrary* jpegLibrary(std::string& reason) {
    static const Loaded loaded = load();
    if (!loaded.failure.empty()) {
        reason = loaded.failure;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace lumetta::jpeg
