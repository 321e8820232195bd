// Fuzzes how the window reads its settings, linked with Qt Core only: no display.
// An input whose first byte has its high bit clear is a box's text (app/settings_reading,
// app/numbers). Properties: nothing crashes; the number reader is deterministic; the
// integer reader is the number truncated and clamped to 32 bits; the start values stand in
// for empty texts; a picture size is never below the smallest that paints; a value a box
// holds, written back by 数值文本 reads back to within its six fraction digits; the level
// letter is at most one character.
// With the high bit set, the rest is a settings file as a user may have edited it
// (app/saved_settings). Properties: every setting read lies in its range, and what is read,
// written and read again is the same.
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "app/numbers.h"
#include "app/saved_settings.h"
#include "app/settings_reading.h"
#include "fuzz/fuzz_support.h"

using namespace lumetta;
using namespace lumetta::fuzz;

namespace {

// Each input gets files of its own: QSettings keeps what it read of a path it has seen.
QString 新文件名() {
    static const QTemporaryDir 目录;
    static unsigned long 序号 = 0;
    return 目录.filePath(QString::number(++序号) + QStringLiteral(".conf"));
}

void 检查设置范围(const app::保存的设置& 设) {
    断言(设.容错索引 >= 0 && 设.容错索引 <= 3, "level index 0..3");
    for (const int 色 : {设.前景色, 设.背景色, 设.文本颜色}) {
        断言(色 >= 0 && 色 <= 0xFFFFFF, "a colour word holds 24 bits");
    }
    bool 是数 = false;
    const double 大小 = 设.大小.toDouble(&是数);
    断言(是数 && 大小 >= app::最小图片边长 && 大小 <= 10000, "picture size within what paints and the largest");
    for (const QString* 数 : {&设.LOGO大小, &设.文字大小}) {
        数->toDouble(&是数);
        断言(是数, "a number box holds a number");
    }
    for (const QString* 文本 : {&设.LOGO路径, &设.文字, &设.文字字体, &设.保存到}) {
        断言(文本->size() <= 4096, "a kept text is at most 4096 characters");
    }
    断言(std::abs(设.文字左边距离) <= 100000 && std::abs(设.文字顶边距离) <= 100000, "caption place");
    断言(app::文件格式列表().contains(设.文件格式), "a format the save box offers");
    断言(app::保存分辨率列表().contains(设.保存分辨率), "a resolution the menu offers");
}

void 检查设置文件(std::string_view 内容) {
    // Qt warns about every damaged @Variant; the reader's answer is what is checked.
    static const auto 旧处理 = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)旧处理;
    const QString 名 = 新文件名();
    {
        QFile 文件(名);
        断言(文件.open(QIODevice::WriteOnly), "the settings file opens");
        文件.write(内容.data(), static_cast<qint64>(内容.size()));
    }
    const app::保存的设置 读到 = app::读取设置(QSettings(名, QSettings::IniFormat));
    检查设置范围(读到);
    QFile::remove(名);

    const QString 回写名 = 新文件名();
    {
        QSettings 回写(回写名, QSettings::IniFormat);
        app::写入设置(回写, 读到);
    }
    断言(app::读取设置(QSettings(回写名, QSettings::IniFormat)) == 读到, "settings written read back the same");
    QFile::remove(回写名);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    输入读取器 读(data, size);
    const std::uint8_t flags = 读.字节();
    const std::string_view bytes = 读.其余();
    if ((flags & 0x80) != 0) {
        检查设置文件(bytes);
        return 0;
    }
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
            // The step is taken and the result kept within the smallest size and the
            // largest integer: a number outside them comes in.
            const double expected = std::clamp<double>(value + step, app::最小图片边长,
                                                       std::numeric_limits<int>::max());
            断言(std::fabs(adjusted - expected) <= 1e-6, "the +/- buttons add their step");
        }
    }
    return 0;
}
