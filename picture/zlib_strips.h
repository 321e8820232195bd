// A PNG's image data from rows that compress slowly, compressed in strips of rows on
// several threads and handed over in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "picture/picture.h"

namespace lumetta::picture::detail {

// Strips hold from kFewestStripBytes to kMostStripBytes of raw rows (a filter byte and the
// row; unless one row is larger), and a picture is cut into kStripsWanted strips where
// those bounds allow: enough strips to keep several threads busy, each with enough work
// to outweigh handing it over, and only a few held at once whatever the picture's size.
inline constexpr std::size_t kFewestStripBytes = 8 * 1024;
inline constexpr std::size_t kMostStripBytes = 64 * 1024;
inline constexpr std::size_t kStripsWanted = 32;

// Pictures of fewer pixels are compressed on the calling thread alone (in the same
// strips, so the same bytes): their strips are too small to be worth waking helpers for,
// and a batch already writes several such pictures at once.
inline constexpr long kFewestPixelsShared = 512L * 512L;

// Rows a strip of a picture of height rows of rowBytes bytes holds, and its strips.
std::size_t rowsPerStrip(int height, std::size_t rowBytes);
std::size_t stripCount(int height, std::size_t rowBytes);

// The zlib stream (as a PNG's IDAT chunks hold it) of height rows of rowBytes bytes, each
// row "up"-filtered and the rows run-length matched. The rows are cut into strips of
// rowsPerStrip rows; each strip is read through a reader newReader makes for the thread
// that takes it (a reader is used by one thread only) and compressed as a deflate stream
// of its own ending on a byte boundary, so the strips joined are one stream. Only a few
// strips are held at once, whatever the height. put takes the stream's pieces in order
// (the first begins with the zlib header, the last ends with its check value); it returns
// false to stop. share: other threads may take strips. The bytes do not depend on the
// number of threads. False when put stopped
// or zlib ran out of memory; a reader's exception is thrown again once every thread has
// stopped. bgr: the rows hold three bytes a pixel, blue first, which the stream holds red
// first.
bool compressInStrips(int height, std::size_t rowBytes, bool bgr, bool share,
                      const std::function<RowReader()>& newReader,
                      const std::function<bool(std::span<const std::uint8_t>)>& put);

}  // namespace lumetta::picture::detail
