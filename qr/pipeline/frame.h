// A frame around the code: a line in the dark colour around the code picture with a gap
// of background between, and on one side a band in the dark colour that may carry a
// caption in the background colour. The picture grows by the frame; the code keeps its size.
#pragma once

#include <cstdint>
#include <vector>

namespace lumetta::qr {

enum class 画框形状 { 无, 方形, 圆角 };

struct 画框样式 {
    画框形状 形状 = 画框形状::无;
    bool 有文字 = false;    // a caption band on one side (otherwise the line alone)
    bool 文字在上 = false;  // the band above the code, else below
    // The caption's coverage of the band's text box (画框几何::文字框), 0..255 a pixel, rows
    // top first, made by the caller; empty: the band without text.
    std::vector<std::uint8_t> 文字遮罩{};
    friend bool operator==(const 画框样式&, const 画框样式&) = default;
};

// A rectangle of pixels: left and top edges, width and height.
struct 像素矩形 {
    int 左 = 0, 上 = 0, 宽 = 0, 高 = 0;
    friend bool operator==(const 像素矩形&, const 像素矩形&) = default;
};

// A run of pixels [起, 止) on a row.
struct 像素区段 {
    int 起 = 0, 止 = 0;
    friend bool operator==(const 像素区段&, const 像素区段&) = default;
};

// The frame's measures for a code picture of 代码宽 x 代码高 pixels. With u = max(1,
// min(代码宽, 代码高) / 40): the line is u wide, the gap u; a caption's letters are
// f = max(8, 代码宽 / 9) pixels high in a band of f + 2u rows, which takes the place of the
// line on its side. The picture is 代码宽 + 4u wide and 代码高 + 4u high, or 代码高 + 5u + f
// with a caption. A rounded frame's outer corners have a radius of 3u, its inner ones 2u
// (inside the gap, so the code picture is never cut).
struct 画框几何 {
    画框形状 形状 = 画框形状::无;
    int 单位 = 0, 线宽 = 0, 间隙 = 0;
    int 带高 = 0;  // the dark rows on the band's side: the band, or the line
    int 外圆角 = 0, 内圆角 = 0;
    int 宽 = 0, 高 = 0;  // the whole picture
    像素矩形 代码;       // where the code picture lies
    像素矩形 窗口;       // the light inside of the frame: the code picture and the gap
    像素矩形 文字框;     // the caption's box in the band (empty without a caption)
};

// Without a frame: the code picture is the whole picture.
画框几何 计算画框几何(const 画框样式& 样式, int 代码宽, int 代码高);

// The frame's dark pixels on row y (0 <= y < 高): at most two runs, left to right, written
// to 段; returns how many. A pixel is dark when its centre lies inside the outer shape and
// outside the window (the corners are quarter circles where the frame is rounded).
int 画框行段(const 画框几何& 几何, int y, 像素区段 (&段)[2]);

}  // namespace lumetta::qr
