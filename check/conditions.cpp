// What a phone's camera does to a picture, on grey pictures: resampling, blur, a turned
// and tilted view with noise, JPEG compression.
#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

#include "check/views.h"
#include "jpeg/jpeg_library.h"

namespace lumetta::check::内部 {
namespace {

// For each output pixel along an axis: the first source pixel it draws on and the
// weights of 抽头 consecutive source pixels from there (unused ones are zero).
struct 轴权重 {
    int 抽头 = 1;
    std::vector<int> 首;
    std::vector<float> 值;  // 抽头 per output pixel
};

// Area weights for shrinking (each output pixel the mean of the source span it covers,
// partly covered pixels by their share); linear interpolation for enlarging (area weights
// would give blocks, a lens gives ramps).
轴权重 计算轴权重(int 入, int 出) {
    轴权重 w;
    const double 比 = double(入) / 出;
    w.抽头 = 比 > 1.0 ? static_cast<int>(std::ceil(比)) + 1 : 2;
    w.首.resize(static_cast<std::size_t>(出));
    w.值.assign(static_cast<std::size_t>(出) * w.抽头, 0.0f);
    for (int o = 0; o < 出; ++o) {
        float* 值 = w.值.data() + static_cast<std::size_t>(o) * w.抽头;
        if (比 > 1.0) {
            const double a = o * 比, b = (o + 1) * 比;
            const int 首 = std::min(入 - 1, static_cast<int>(a));
            w.首[static_cast<std::size_t>(o)] = 首;
            for (int i = 首; i < 入 && i < b && i - 首 < w.抽头; ++i)
                值[i - 首] = static_cast<float>(std::max(0.0, std::min(b, i + 1.0) - std::max(a, double(i))) / 比);
        } else {
            const double 中 = std::clamp((o + 0.5) * 比 - 0.5, 0.0, double(入 - 1));
            const int i = std::min(入 - 2, static_cast<int>(中));
            if (i < 0) {  // a source of one pixel
                w.首[static_cast<std::size_t>(o)] = 0;
                值[0] = 1.0f;
                continue;
            }
            w.首[static_cast<std::size_t>(o)] = i;
            值[1] = static_cast<float>(中 - i);
            值[0] = 1.0f - 值[1];
        }
    }
    return w;
}

std::uint8_t 截断(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// A small fixed-seed generator: the same picture always meets the same noise.
struct 噪声源 {
    std::uint32_t 状态 = 0x9E3779B9u;
    int 下一个(int 幅度) {
        状态 ^= 状态 << 13;
        状态 ^= 状态 >> 17;
        状态 ^= 状态 << 5;
        const auto 档数 = static_cast<std::uint64_t>(2 * 幅度 + 1);
        return static_cast<int>((状态 * 档数) >> 32) - 幅度;  // uniform in -幅度 .. 幅度
    }
};

// Resampling of a 源宽 x 源高 picture whose rows 取行(y, 行) writes as floats.
template <class 取行函数>
灰度图 重采样行(int 源宽, int 源高, int 宽, int 高, 取行函数 取行) {
    宽 = std::max(1, 宽);
    高 = std::max(1, 高);
    if (源宽 <= 0 || 源高 <= 0) return {宽, 高, std::vector<std::uint8_t>(static_cast<std::size_t>(宽) * 高, 255)};
    // A source narrower than the taps is padded by repeating its last pixel.
    const 轴权重 横 = 计算轴权重(源宽, 宽), 纵 = 计算轴权重(源高, 高);
    // Left uninitialised: every entry is written before it is read.
    const std::unique_ptr<float[]> 中间(new float[static_cast<std::size_t>(宽) * 源高]);
    std::vector<float> 行(static_cast<std::size_t>(源宽 + 横.抽头));  // the row, its last pixel repeated
    for (int y = 0; y < 源高; ++y) {
        取行(y, 行.data());
        std::fill(行.begin() + 源宽, 行.end(), 行[static_cast<std::size_t>(源宽 - 1)]);
        float* 出 = 中间.get() + static_cast<std::size_t>(y) * 宽;
        const float* 值 = 横.值.data();
        for (int x = 0; x < 宽; ++x, 值 += 横.抽头) {
            const float* 段 = 行.data() + 横.首[static_cast<std::size_t>(x)];
            float v = 0;
            for (int i = 0; i < 横.抽头; ++i) v += 值[i] * 段[i];
            出[x] = v;
        }
    }
    灰度图 结果{宽, 高, std::vector<std::uint8_t>(static_cast<std::size_t>(宽) * 高)};
    std::vector<float> 累加(static_cast<std::size_t>(宽));
    for (int y = 0; y < 高; ++y) {
        const int 首 = 纵.首[static_cast<std::size_t>(y)];
        const float* 值 = 纵.值.data() + static_cast<std::size_t>(y) * 纵.抽头;
        std::fill(累加.begin(), 累加.end(), 0.0f);
        for (int i = 0; i < 纵.抽头; ++i) {
            if (值[i] == 0.0f) continue;
            const float* 行 = 中间.get() + static_cast<std::size_t>(std::min(源高 - 1, 首 + i)) * 宽;
            for (int x = 0; x < 宽; ++x) 累加[static_cast<std::size_t>(x)] += 值[i] * 行[x];
        }
        std::uint8_t* 出 = 结果.像素.data() + static_cast<std::size_t>(y) * 宽;
        for (int x = 0; x < 宽; ++x) 出[x] = 截断(累加[static_cast<std::size_t>(x)]);
    }
    return 结果;
}

}  // namespace

灰度图 重采样(const 灰度图& 源, int 宽, int 高) {
    if (源.宽 > 0 && 源.高 > 0 && 宽 == 源.宽 && 高 == 源.高) return 源;
    return 重采样行(源.宽, 源.高, 宽, 高, [&](int y, float* 行) {
        const std::uint8_t* 源行 = 源.像素.data() + static_cast<std::size_t>(y) * 源.宽;
        for (int x = 0; x < 源.宽; ++x) 行[x] = 源行[x];
    });
}

灰度图 重采样RGB(const std::uint8_t* 字节, std::size_t 行跨度, int 源宽, int 源高, int 宽, int 高) {
    return 重采样行(源宽, 源高, 宽, 高, [&](int y, float* 行) {
        const std::uint8_t* p = 字节 + static_cast<std::size_t>(y) * 行跨度;
        for (int x = 0; x < 源宽; ++x, p += 3) 行[x] = 亮度(p);
    });
}

灰度图 模糊(灰度图 图) {
    const int w = 图.宽, h = 图.高;
    if (w < 7 || h < 7) return 图;
    // exp(-i^2 / 2) for i = 0..3, scaled so that the seven taps sum to 65536.
    constexpr std::array<std::uint32_t, 4> 权{26154, 15862, 3539, 290};
    constexpr std::uint32_t 半 = 1u << 15;
    std::vector<std::uint8_t> 暂存(图.像素.size());
    // Across each row; the three pixels at either end repeat the edge pixel.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* r = 图.像素.data() + static_cast<std::size_t>(y) * w;
        std::uint8_t* o = 暂存.data() + static_cast<std::size_t>(y) * w;
        auto 边 = [&](int x) {
            std::uint32_t 和 = 权[0] * r[x];
            for (int i = 1; i <= 3; ++i) 和 += 权[i] * (r[std::max(0, x - i)] + r[std::min(w - 1, x + i)]);
            return static_cast<std::uint8_t>((和 + 半) >> 16);
        };
        for (int x = 0; x < 3; ++x) o[x] = 边(x), o[w - 1 - x] = 边(w - 1 - x);
        for (int x = 3; x + 3 < w; ++x)
            o[x] = static_cast<std::uint8_t>((权[0] * r[x] + 权[1] * (r[x - 1] + r[x + 1]) +
                                              权[2] * (r[x - 2] + r[x + 2]) + 权[3] * (r[x - 3] + r[x + 3]) + 半) >>
                                             16);
    }
    // Down each column, a row at a time.
    const auto 行 = [&](int y) { return 暂存.data() + static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w; };
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *中 = 行(y), *上1 = 行(y - 1), *下1 = 行(y + 1), *上2 = 行(y - 2), *下2 = 行(y + 2),
                           *上3 = 行(y - 3), *下3 = 行(y + 3);
        std::uint8_t* o = 图.像素.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            o[x] = static_cast<std::uint8_t>((权[0] * 中[x] + 权[1] * (上1[x] + 下1[x]) + 权[2] * (上2[x] + 下2[x]) +
                                              权[3] * (上3[x] + 下3[x]) + 半) >>
                                             16);
    }
    return 图;
}

灰度图 倾斜(const 灰度图& 源, double 缩放, double 角度, double 梯形) {
    if (源.宽 <= 0 || 源.高 <= 0) return 源;
    const double 弧 = 角度 * std::numbers::pi / 180.0, c = std::cos(弧), s = std::sin(弧);
    // Centred coordinates. The plane leans back about its horizontal axis: a point (x, y)
    // of the scaled picture is seen at (x, y) / (1 + g y), a true perspective (a reader
    // fits a perspective to the finder patterns, so a cruder warp would fail it where a
    // camera would not); g makes the top row 梯形 narrower than the bottom one. The view
    // is then turned by 角度.
    const double 缩宽 = 源.宽 * 缩放, 缩高 = 源.高 * 缩放;
    const double g = -梯形 / 缩高;
    auto 看见 = [&](double x, double y) {
        const double d = 1 + g * y, vx = x / d, vy = y / d;
        return std::pair{c * vx - s * vy, s * vx + c * vy};
    };
    // The canvas holds the whole view plus a margin (a fortieth of its side, at least 8
    // pixels): the corners of the code stay in view, as when a phone frames a code with
    // room to spare.
    double 左 = 0, 右 = 0, 上 = 0, 下 = 0;
    for (const double x : {-缩宽 / 2, 缩宽 / 2})
        for (const double y : {-缩高 / 2, 缩高 / 2}) {
            const auto [vx, vy] = 看见(x, y);
            左 = std::min(左, vx), 右 = std::max(右, vx), 上 = std::min(上, vy), 下 = std::max(下, vy);
        }
    const double 留边 = std::max(8.0, 缩宽 / 40);
    const int 宽 = static_cast<int>(std::ceil(右 - 左 + 2 * 留边)),
              高 = static_cast<int>(std::ceil(下 - 上 + 2 * 留边));
    灰度图 结果{宽, 高, std::vector<std::uint8_t>(static_cast<std::size_t>(宽) * 高)};
    const double 原x = 左 - 留边, 原y = 上 - 留边;  // the canvas's top-left corner, centred
    // Sensor noise from a table of fixed-seed values, so that the pixels of a row do not
    // wait on each other's noise. Values are in 32.32 fixed point, half a grey level added
    // so that the final shift rounds.
    constexpr std::size_t 噪声表长 = 4096;
    std::array<std::int64_t, 噪声表长> 噪声表;
    噪声源 噪声;
    for (std::int64_t& n : 噪声表) n = (std::int64_t{噪声.下一个(9)} << 32) + (std::int64_t{1} << 31);
    std::size_t 噪声位 = 0;
    // Around the picture: the colour of its corner, as the paper or screen it is on.
    const std::int64_t 角色 = std::int64_t{源.像素.front()} << 32;
    // Source coordinates of canvas point (x, y): back through the turn to the leaning view
    // (vx, vy), then through the perspective: x = vx / (1 - g vy), y = vy / (1 - g vy).
    auto 源点 = [&](double x, double y) {
        const double px = 原x + x + 0.5, py = 原y + y + 0.5;
        const double vx = c * px + s * py, vy = -s * px + c * py, 倍 = 1 / ((1 - g * vy) * 缩放);
        return std::pair{vx * 倍 + 源.宽 / 2.0 - 0.5, vy * 倍 + 源.高 / 2.0 - 0.5};
    };
    // Source positions walk in 16.16 fixed point, exact every 段长 pixels of a row and
    // linear in between: the perspective is mild enough that the error stays far below a
    // hundredth of a pixel. Bilinear weights are 16-bit fractions.
    constexpr int 段长 = 32;
    constexpr double 一 = 65536.0;
    const std::int64_t 右界 = std::int64_t{源.宽 - 1} << 16, 下界 = std::int64_t{源.高 - 1} << 16;
    const std::int64_t 一格 = std::int64_t{1} << 16;
    for (int y = 0; y < 高; ++y) {
        std::uint8_t* 出 = 结果.像素.data() + static_cast<std::size_t>(y) * 宽;
        auto [u0, v0] = 源点(0, y);
        auto u = static_cast<std::int64_t>(std::lround(u0 * 一)), v = static_cast<std::int64_t>(std::lround(v0 * 一));
        for (int 段首 = 0; 段首 < 宽; 段首 += 段长) {
            const int 段尾 = std::min(宽, 段首 + 段长);
            const auto [u2f, v2f] = 源点(段尾, y);
            const auto u2 = static_cast<std::int64_t>(std::lround(u2f * 一)),
                       v2 = static_cast<std::int64_t>(std::lround(v2f * 一));
            const std::int64_t du = (u2 - u) / (段尾 - 段首), dv = (v2 - v) / (段尾 - 段首);
            for (int x = 段首; x < 段尾; ++x, u += du, v += dv) {
                std::int64_t 值 = 角色;  // around the picture
                if (u >= -一格 && v >= -一格 && u <= 右界 + 一格 && v <= 下界 + 一格) {
                    const std::int64_t uc = std::clamp<std::int64_t>(u, 0, 右界),
                                       vc = std::clamp<std::int64_t>(v, 0, 下界);
                    const auto x0 = static_cast<int>(uc >> 16), y0 = static_cast<int>(vc >> 16);
                    const int x1 = std::min(源.宽 - 1, x0 + 1), y1 = std::min(源.高 - 1, y0 + 1);
                    const std::int64_t fx = uc & 0xFFFF, fy = vc & 0xFFFF;
                    const std::uint8_t* 行0 = 源.像素.data() + static_cast<std::size_t>(y0) * 源.宽;
                    const std::uint8_t* 行1 = 源.像素.data() + static_cast<std::size_t>(y1) * 源.宽;
                    const std::int64_t 上值 = (std::int64_t{行0[x0]} << 16) + (行0[x1] - 行0[x0]) * fx,
                                       下值 = (std::int64_t{行1[x0]} << 16) + (行1[x1] - 行1[x0]) * fx;
                    值 = (上值 << 16) + (下值 - 上值) * fy;
                }
                出[x] = static_cast<std::uint8_t>(
                    std::clamp<std::int64_t>((值 + 噪声表[噪声位++ % 噪声表长]) >> 32, 0, 255));
            }
            u = u2, v = v2;
        }
    }
    return 结果;
}

namespace {

struct JPEG错误 {
    jpeg_error_mgr 管理;
    std::jmp_buf 跳转;
};

[[noreturn]] void JPEG出错(j_common_ptr 信息) { std::longjmp(reinterpret_cast<JPEG错误*>(信息->err)->跳转, 1); }

// Encodes into a buffer that libjpeg allocates; nothing that needs a destructor lives
// between setjmp and the calls that may jump.
bool JPEG编码(const jpeg::JpegLibrary& 库, const 灰度图& 图, int 质量, unsigned char** 输出, unsigned long* 长度) {
    jpeg_compress_struct 信息{};
    JPEG错误 错误{};
    信息.err = 库.stdError(&错误.管理);
    错误.管理.error_exit = JPEG出错;
    if (setjmp(错误.跳转)) {
        库.destroyCompress(&信息);
        return false;
    }
    库.createCompress(&信息);
    库.memoryDestination(&信息, 输出, 长度);
    信息.image_width = static_cast<JDIMENSION>(图.宽);
    信息.image_height = static_cast<JDIMENSION>(图.高);
    信息.input_components = 1;
    信息.in_color_space = JCS_GRAYSCALE;
    库.setDefaults(&信息);
    库.setQuality(&信息, 质量, TRUE);
    信息.dct_method = JDCT_IFAST;  // the fast integer transform: the quality setting decides the loss
    库.startCompress(&信息, TRUE);
    while (信息.next_scanline < 信息.image_height) {
        JSAMPROW 行 = const_cast<JSAMPROW>(图.像素.data() + static_cast<std::size_t>(信息.next_scanline) * 图.宽);
        库.writeScanlines(&信息, &行, 1);
    }
    库.finishCompress(&信息);
    库.destroyCompress(&信息);
    return true;
}

bool JPEG解码(const jpeg::JpegLibrary& 库, const unsigned char* 数据, unsigned long 长度, 灰度图& 图) {
    jpeg_decompress_struct 信息{};
    JPEG错误 错误{};
    信息.err = 库.stdError(&错误.管理);
    错误.管理.error_exit = JPEG出错;
    if (setjmp(错误.跳转)) {
        库.destroyDecompress(&信息);
        return false;
    }
    库.createDecompress(&信息);
    库.memorySource(&信息, 数据, 长度);
    库.readHeader(&信息, TRUE);
    信息.out_color_space = JCS_GRAYSCALE;
    信息.dct_method = JDCT_IFAST;
    库.startDecompress(&信息);
    if (static_cast<int>(信息.output_width) != 图.宽 || static_cast<int>(信息.output_height) != 图.高 ||
        信息.output_components != 1) {
        库.destroyDecompress(&信息);
        return false;
    }
    while (信息.output_scanline < 信息.output_height) {
        JSAMPROW 行 = 图.像素.data() + static_cast<std::size_t>(信息.output_scanline) * 图.宽;
        库.readScanlines(&信息, &行, 1);
    }
    库.finishDecompress(&信息);
    库.destroyDecompress(&信息);
    return true;
}

}  // namespace

灰度图 JPEG往返(const 灰度图& 图, int 质量) {
    unsigned char* 数据 = nullptr;
    unsigned long 长度 = 0;
    灰度图 结果 = 图;
    std::string 缺失;
    const jpeg::JpegLibrary* 库 = jpeg::jpegLibrary(缺失);
    if (库 != nullptr && 图.宽 > 0 && 图.高 > 0 && JPEG编码(*库, 图, 质量, &数据, &长度)) {
        if (!JPEG解码(*库, 数据, 长度, 结果)) 结果 = 图;
    }
    std::free(数据);
    return 结果;
}

灰度图 反色(灰度图 图) {
    for (std::uint8_t& v : 图.像素) v = static_cast<std::uint8_t>(255 - v);
    return 图;
}

}  // namespace lumetta::check::内部
