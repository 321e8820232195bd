// Giving the memory of a big picture back to the system without holding up the window.
#pragma once

#include <QImage>
#include <cstddef>

namespace lumetta::app {

// Gives the pages of a buffer of 字节 bytes at 起 back to the system, 16 MB at a time; the
// buffer reads as zeros afterwards, so call it only right before the buffer is freed. One
// munmap of a few hundred megabytes holds up every other thread of the process for as long
// as it runs (40-110 ms measured for 300 MB), the window's thread included; in pieces the
// other threads run in between, and the free that follows has nothing left to give back.
// Buffers under 64 MB are left alone.
void 分段归还(void* 起, std::size_t 字节);

// Lets go of 图片: when nobody else holds its pixels, they are given back in pieces first.
// Only for pictures whose pixels Qt allocated, never one made around a buffer of its caller.
void 分段释放(QImage 图片);

}  // namespace lumetta::app
