#pragma once

// libjpeg-turbo, loaded the first time a JPEG is written, read or compressed for the
// check. A PNG written from a shell loop, the common call, then never pays for mapping
// and binding the library. The picture writer and the check both reach libjpeg only
// through these entries; this folder includes nothing else of the tree.

#include <cstdio>  // jpeglib.h uses FILE and size_t without including them

#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>

#include <string>

namespace lumetta::jpeg {

// The entries the picture writer, its reader and the check call, bound by name from the
// library whose interface jpeglib.h describes.
struct JpegLibrary {
    jpeg_error_mgr* (*stdError)(jpeg_error_mgr*);
    void (*createCompressEntry)(j_compress_ptr, int, std::size_t);
    void (*memoryDestination)(j_compress_ptr, unsigned char**, unsigned long*);
    void (*setDefaults)(j_compress_ptr);
    void (*setQuality)(j_compress_ptr, int, boolean);
    void (*startCompress)(j_compress_ptr, boolean);
    JDIMENSION (*writeScanlines)(j_compress_ptr, JSAMPARRAY, JDIMENSION);
    void (*finishCompress)(j_compress_ptr);
    void (*destroyCompress)(j_compress_ptr);
    void (*createDecompressEntry)(j_decompress_ptr, int, std::size_t);
    void (*memorySource)(j_decompress_ptr, const unsigned char*, unsigned long);
    int (*readHeader)(j_decompress_ptr, boolean);
    boolean (*startDecompress)(j_decompress_ptr);
    JDIMENSION (*readScanlines)(j_decompress_ptr, JSAMPARRAY, JDIMENSION);
    boolean (*finishDecompress)(j_decompress_ptr);
    void (*destroyDecompress)(j_decompress_ptr);

    // jpeg_create_compress and jpeg_create_decompress, which are macros over these.
    void createCompress(j_compress_ptr info) const {
        createCompressEntry(info, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
    }
    void createDecompress(j_decompress_ptr info) const {
        createDecompressEntry(info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    }
};

// The library, loaded once per process; nullptr with `reason` set ("libjpeg.so.62 could
// not be loaded: ...") when it is missing or lacks an entry.
const JpegLibrary* jpegLibrary(std::string& reason);

}  // namespace lumetta::jpeg
