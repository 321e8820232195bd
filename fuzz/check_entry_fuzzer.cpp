// Fuzzes the scannability check's entry, 检查扫描性, with small pictures and any settings.
// Input: a flag byte, the picture's width and height (0..95) and a stride change, the
// settings (version, level, module side, the symbol's rectangle, up to three dark colours,
// the background, an optional logo and caption rectangle, the ECI flag), then the text.
// Flag bit 0 paints a real symbol of the text (from our encoder, at the module side and
// place the settings give when they fit) so that the readers find something; otherwise
// the pixels are the rest of the input, repeated.
// Properties: only std::invalid_argument may escape, and only for a picture whose sizes do
// not match its bytes or settings that do not fit it (a symbol running past the right or
// bottom edge is clipped there); a verdict comes with a summary in
// both languages, and a green one with the conditions it was read under.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/scan_check.h"
#include "fuzz/fuzz_support.h"
#include "qr/pipeline/generate.h"

using namespace lumetta;
using namespace lumetta::fuzz;

namespace {

// Any int, the extremes included: the entry must refuse what does not fit, not overflow.
int 任意整数(输入读取器& 读) {
    switch (读.字节() % 4) {
        case 0: return 读.字节() % 8;
        case 1: return 读.十六位() % 200;
        case 2: return -static_cast<int>(读.十六位());
        default: return 读.三十二位();
    }
}

check::矩形 读矩形(输入读取器& 读) { return {任意整数(读), 任意整数(读), 任意整数(读), 任意整数(读)}; }

Colour 读颜色(输入读取器& 读) { return {读.字节(), 读.字节(), 读.字节()}; }

// The symbol of 文本 painted dark on light at 设置's place and module side; nothing when
// the text does not encode or the symbol does not fit.
void 画符号(std::string_view 文本, const check::生成设置& 设置, int 宽, int 高, std::size_t 跨度,
            std::vector<std::uint8_t>& 字节) {
    const int 像素 = 设置.模块像素;
    if (像素 < 1 || 设置.符号.左 < 0 || 设置.符号.上 < 0) return;
    qr::符号结果 符号;
    try {
        符号 = qr::编码符号(文本, std::string_view("LMQH").substr(static_cast<std::size_t>(设置.级别), 1), 设置.带ECI);
    } catch (const std::exception&) {
        return;  // too long, or a text the encoder refuses
    }
    const int 边 = 符号.矩阵.取宽度();
    const long long 符号边 = static_cast<long long>(边) * 像素;
    if (设置.符号.左 + 符号边 > 宽 || 设置.符号.上 + 符号边 > 高) return;
    std::fill(字节.begin(), 字节.end(), std::uint8_t{255});
    for (int y = 0; y < 边 * 像素; ++y)
        for (int x = 0; x < 边 * 像素; ++x)
            if (符号.矩阵.取格值(x / 像素, y / 像素) == 1) {
                std::uint8_t* p = &字节[static_cast<std::size_t>(设置.符号.上 + y) * 跨度 +
                                        static_cast<std::size_t>(设置.符号.左 + x) * 3];
                p[0] = p[1] = p[2] = 0;
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* 数据, std::size_t 长度) {
    输入读取器 读(数据, 长度);
    const std::uint8_t 标志 = 读.字节();
    const int 宽 = 读.字节() % 96;
    const int 高 = 读.字节() % 96;
    // Mostly the tight stride; sometimes wider, or one byte short of a row.
    const std::uint8_t 跨度方式 = 读.字节();
    const std::size_t 紧 = 3 * static_cast<std::size_t>(宽);
    const std::size_t 跨度 = 跨度方式 < 200 ? 紧 : 跨度方式 < 240 ? 紧 + 跨度方式 % 8 : (紧 > 0 ? 紧 - 1 : 0);
    const bool 少一行 = (标志 & 2) != 0;

    check::生成设置 设置;
    设置.版本 = 读.字节() % 44 - 2;
    设置.级别 = static_cast<Level>(读.字节() % 4);
    设置.模块像素 = 任意整数(读);
    设置.符号 = 读矩形(读);
    设置.深色.resize(读.字节() % 4);
    for (Colour& c : 设置.深色) c = 读颜色(读);
    设置.背景 = 读颜色(读);
    if (标志 & 4) 设置.标志 = 读矩形(读);
    if (标志 & 8) 设置.文字 = 读矩形(读);
    设置.带ECI = (标志 & 16) != 0;
    const std::string 文本(读.字节串(读.字节() % 64));

    std::size_t 字节数 = 高 > 0 ? 跨度 * static_cast<std::size_t>(高 - 1) + 紧 : 0;
    if (少一行 && 字节数 >= 跨度) 字节数 -= 跨度;
    std::vector<std::uint8_t> 字节(字节数);
    const std::string_view 其余 = 读.其余();
    for (std::size_t i = 0; i < 字节.size() && !其余.empty(); ++i)
        字节[i] = static_cast<std::uint8_t>(其余[i % 其余.size()]);
    if ((标志 & 1) && !少一行 && 跨度 >= 紧) 画符号(文本, 设置, 宽, 高, 跨度, 字节);

    const bool 尺寸相符 = 宽 > 0 && 高 > 0 && 跨度 >= 紧 && 字节.size() >= 跨度 * static_cast<std::size_t>(高 - 1) + 紧;
    // A symbol that starts inside the picture and runs past its right or bottom edge is
    // taken as clipped there (a picture asked smaller than its symbol shows its top-left).
    const check::矩形& 符 = 设置.符号;
    const bool 起点在内 = 符.左 < 宽 && 符.上 < 高;
    const bool 符号相符 =
        符.左 >= 0 && 符.上 >= 0 && 符.宽 >= 0 && 符.高 >= 0 &&
        (起点在内 || (static_cast<long long>(符.左) + 符.宽 <= 宽 && static_cast<long long>(符.上) + 符.高 <= 高));
    const bool 设置相符 =
        设置.版本 >= 1 && 设置.版本 <= 40 && 设置.模块像素 >= 0 && 设置.模块像素 <= std::min(宽, 高) && 符号相符;
    const check::RGB图片 图片{宽, 高, 跨度, 字节};
    try {
        const check::检查结果 结果 = check::检查扫描性(图片, 文本, 设置);
        if (!尺寸相符 || !设置相符) 发现("a picture or settings that do not fit were checked");
        断言(!结果.摘要中文.empty() && !结果.摘要英文.empty(), "a verdict without a summary");
        断言(结果.判定 != check::结论::良好 || !结果.情形列表.empty(), "green without the conditions read");
    } catch (const std::invalid_argument&) {
        if (尺寸相符 && 设置相符) 发现("fitting settings were refused");
    }
    return 0;
}
