// Fuzzes how the window reads its settings from the boxes' texts (app/settings_reading,
// app/numbers), linked with Qt Core only: no display. Properties: nothing crashes; the
// number reader is deterministic; the integer reader is the number truncated and clamped
// to 32 bits; the start values stand in for empty texts; a picture size is never below the
// smallest that paints; a value a box holds, written back by
// 数值文本 reads back to within its six fraction digits; the level letter is at most one
// character.
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/numbers.h"
#include "app/settings_reading.h"
#include "fuzz/fuzz_support.h"

using namespace lumetta;
using namespace lumetta::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    输入读取器 读(data, size);
    const std::uint8_t flags = 读.字节();
    const std::string_view bytes = 读.其余();
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));

    const double value = app::读数值(text);
    断言(!std::isnan(value), "a number is never NaN");
    断言(app::读数值(text) == value, "deterministic");
    const int whole = app::读整数(text);
    const double truncated = std::trunc(value);
    const double clamped = std::fmax(std::fmin(truncated, std::numeric_limits<int>::max()),
                                     std::numeric_limits<int>::min());
    断言(static_cast<double>(whole) == clamped, "the integer is the number truncated and clamped");

    断言(app::读图片大小(text) == (text.isEmpty() ? 250 : std::max(app::最小图片边长, whole)),
         "picture size, never below the smallest that paints");
    断言(app::读LOGO边长(false, text) == 50, "an unchecked logo size is 50");
    断言(app::读LOGO边长(true, text) == (text.isEmpty() ? 50 : whole), "logo size");
    断言(app::读文字大小(text) == (text.isEmpty() ? 10 : whole), "font size");
    断言(!app::读字体名(text).isEmpty(), "a font name is never empty");
    断言(app::级别字母(text).size() <= 1, "one level letter at most");

    // Values a box holds: well within the range where six fraction digits are exact.
    if (std::isfinite(value) && std::fabs(value) < 1e12) {
        const double back = app::读数值(app::数值文本(value));
        断言(std::fabs(back - value) <= 5e-7 + std::fabs(value) * 1e-15, "a value written back reads back");
        if ((flags & 1) != 0) {
            const double step = (flags & 2) != 0 ? 1 : -1;
            const double adjusted = app::读数值(app::调整大小文本(text, step));
            // Going down, or from below the smallest size, stops at the smallest size.
            const double expected = step < 0 || value < app::最小图片边长
                                        ? std::fmax(value + step, app::最小图片边长)
                                        : value + step;
            断言(std::fabs(adjusted - expected) <= 1e-6, "the +/- buttons add their step");
        }
    }
    return 0;
}
