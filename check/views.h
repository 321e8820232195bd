// Inside the check: grey pictures and the views a phone's camera makes of them (distance,
// focus, tilt, compression). Not part of the check's public face.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "check/scan_check.h"

namespace lumetta::check::内部 {

// A grey picture, one byte per pixel, rows packed.
struct 灰度图 {
    int 宽 = 0, 高 = 0;
    std::vector<std::uint8_t> 像素;
};

// Luminance as the readers compute it (ITU-R BT.601 weights) of an R, G, B pixel.
inline std::uint8_t 亮度(const std::uint8_t* p) {
    return static_cast<std::uint8_t>((306u * p[0] + 601u * p[1] + 117u * p[2] + 512u) >> 10);
}

// Area-weighted resampling to 宽 x 高 (each output pixel the mean of the source area it
// covers, partly covered pixels weighted by their share), up or down.
灰度图 重采样(const 灰度图& 源, int 宽, int 高);

// The same from an R, G, B picture (源宽 x 源高, rows 行跨度 bytes apart), each pixel
// taken at its 亮度: the grey picture of the full size is never made.
灰度图 重采样RGB(const std::uint8_t* 字节, std::size_t 行跨度, int 源宽, int 源高, int 宽, int 高);

// A slight blur: a Gaussian of sigma 1 pixel each way (seven taps: the tails beyond three
// pixels, under half a percent, are dropped), the edge pixels repeated.
灰度图 模糊(灰度图 图);

// The picture resampled to 缩放 times its size, turned by 角度 degrees with a mild
// keystone (the top 梯形 narrower than the bottom, as a phone held below the code sees
// it), with sensor noise (sigma about 5 levels), on a canvas that holds it whole with a
// fortieth of its side to spare, in the colour of its top-left corner.
灰度图 倾斜(const 灰度图& 源, double 缩放, double 角度, double 梯形);

// Stored as a JPEG of the given quality and decoded again (libjpeg-turbo, through
// jpeg/jpeg_library.h). Returns the picture unchanged if the codec fails or libjpeg
// cannot be loaded.
灰度图 JPEG往返(const 灰度图& 图, int 质量);

灰度图 反色(灰度图 图);

// The views the readers are given, made from the picture itself.

// The picture in grey at about 目标 pixels per module (or fewer when its modules, 模块像素
// pixels, are smaller; never larger than 4096 a side), and the pixels per module it ends up
// with. A picture of 4 million pixels or more is averaged down on two threads.
std::pair<灰度图, double> 读取底图(const RGB图片& 图片, int 模块像素, double 目标);

// The grey view resampled to 比 times its size.
灰度图 按比重采样(const 灰度图& 图, double 比);

// The picture moved 移 pixels right and down on a canvas of its top-left colour (the paper
// or screen around it): the module edges fall elsewhere on the pixels of a view made from
// it. 半像素: moved half a pixel more, each pixel the mean of the four it then straddles
// (the edges that lay on pixel edges fall between them).
灰度图 错位(const 灰度图& 图, int 移, bool 半像素);

}  // namespace lumetta::check::内部
