// Inside the check: grey pictures, the two readers, and the conditions a phone meets.
// Not part of the check's public face.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumetta::check::内部 {

// A grey picture, one byte per pixel, rows packed.
struct 灰度图 {
    int 宽 = 0, 高 = 0;
    std::vector<std::uint8_t> 像素;
};

struct 读取结果 {
    std::string 字节;  // the symbol's data bytes
    std::string 文本;  // the text the reader shows for them, as UTF-8
};

// zxing-cpp as a phone app uses it: tries hard; 缩小 also lets it try its own
// downscaled views (worth it on the full-size picture, not on the small condition views).
std::optional<读取结果> zxing读取(const 灰度图& 图, bool 缩小);

// zbar's C library. 原始字节 false: the text zbar shows (its own guess of the character
// set, converted to UTF-8) in both fields; true: the raw data bytes in both fields.
// 每模块像素 sets how densely it scans: every line when modules are under 2.8 pixels,
// every other line up to 3.8, every third above (as video scanners do: a finder pattern is
// still crossed by several lines, at a fraction of the time).
std::optional<读取结果> zbar读取(const 灰度图& 图, bool 原始字节, double 每模块像素);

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

// Stored as a JPEG of the given quality and decoded again (libjpeg-turbo). Returns the
// picture unchanged if the codec fails.
灰度图 JPEG往返(const 灰度图& 图, int 质量);

灰度图 反色(灰度图 图);

}  // namespace lumetta::check::内部
