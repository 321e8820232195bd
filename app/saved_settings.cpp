#include "app/saved_settings.h"

#include "app/settings_reading.h"
#include "picture/formats.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace lumetta::app {
namespace {

// Longest text kept for a path, a caption or a font name; anything longer is damage.
constexpr int 最长文本 = 4096;

// A picture side or a logo side: at most the largest picture.
constexpr int 最大边长 = 10000;
// Caption sizes in points and caption distances in pixels.
constexpr int 最大字号 = 1000;
constexpr int 最大距离 = 100000;

// The user's looks: some hundred bytes each.
constexpr int 最长样式文本 = 1 << 20;

QString 文本项(const QSettings& 存储, const QString& 键, const QString& 缺省, int 最长 = 最长文本) {
    const QVariant 值 = 存储.value(键);
    if (!值.isValid() || 值.typeId() != QMetaType::QString) {
        return 缺省;
    }
    const QString 文本 = 值.toString();
    return 文本.size() <= 最长 ? 文本 : 缺省;
}

bool 开关项(const QSettings& 存储, const QString& 键, bool 缺省) {
    const QString 文本 = 文本项(存储, 键, QString());
    // The match is exact and case-sensitive, so "True" or "yes" gives the default.
    if (文本 == u"true" || 文本 == u"1") return true;
    if (文本 == u"false" || 文本 == u"0") return false;
    return 缺省;
}

int 整数项(const QSettings& 存储, const QString& 键, int 最小, int 最大, int 缺省) {
    bool 是数 = false;
    // Base 0 accepts C prefixes, so a colour edited by hand may be written 0xFF0000, but "010"
    // reads 8. A number too big for an int fails the conversion.
    const int 值 = 文本项(存储, 键, QString()).trimmed().toInt(&是数, 0);
    // A value out of range is replaced by the default, not moved to the nearest bound: level 7
    // does not become 3.
    return 是数 && 值 >= 最小 && 值 <= 最大 ? 值 : 缺省;
}

// A number box's text: kept when it is a plain decimal number (as "+" and "-" write it,
// so also negative or with a fraction) no further from 0 than 最大.
QString 数字文本项(const QSettings& 存储, const QString& 键, int 最大, const QString& 缺省) {
    static const QRegularExpression 数字(QStringLiteral("^-?[0-9]{1,6}(\\.[0-9]{1,6})?$"));
    const QString 文本 = 文本项(存储, 键, 缺省);
    // The text itself is returned, not the number, so "300.50" keeps its last zero.
    return 数字.match(文本).hasMatch() && std::abs(文本.toDouble()) <= 最大 ? 文本 : 缺省;
}

}  // namespace

const QStringList& 文件格式列表() {
    // The picture library's formats in its order, then PDF, which the window alone writes
    // (Qt draws its page).
    static const QStringList 列表 = [] {
        QStringList 标签;
        for (const picture::FormatRow& 行 : picture::formats())
            标签 << QString::fromLatin1(行.label.data(), static_cast<qsizetype>(行.label.size()));
        return 标签 << QStringLiteral("PDF");
    }();
    return 列表;
}

const QList<int>& 保存分辨率列表() {
    static const QList<int> 列表{72, 96, 150, 300, 600};
    return 列表;
}

namespace {

// One saved setting: its key in the file, how its text is read back into its member of
// 保存的设置 (which holds the start value until then: a missing, damaged or out-of-range
// entry leaves it) and the text it is written as.
struct 设置项 {
    const char* 键;
    std::function<void(const QSettings&, const QString&, 保存的设置&)> 读;
    std::function<QString(const 保存的设置&)> 写;
};

QString 开关文本(bool 值) { return 值 ? QStringLiteral("true") : QStringLiteral("false"); }

// A number in 最小..最大; with 允许, only the numbers it allows.
设置项 整数(const char* 键, int 保存的设置::*成员, int 最小, int 最大, std::function<bool(int)> 允许 = {}) {
    return {键,
            [=](const QSettings& 存储, const QString& 名, 保存的设置& 设置) {
                const int 值 = 整数项(存储, 名, 最小, 最大, 设置.*成员);
                if (!允许 || 允许(值)) 设置.*成员 = 值;
            },
            [=](const 保存的设置& 设置) { return QString::number(设置.*成员); }};
}

设置项 开关(const char* 键, bool 保存的设置::*成员) {
    return {
        键,
        [=](const QSettings& 存储, const QString& 名, 保存的设置& 设置) { 设置.*成员 = 开关项(存储, 名, 设置.*成员); },
        [=](const 保存的设置& 设置) { return 开关文本(设置.*成员); }};
}

// A text; with 允许, only the texts it allows.
设置项 文本(const char* 键, QString 保存的设置::*成员, std::function<bool(const QString&)> 允许 = {}) {
    return {键,
            [=](const QSettings& 存储, const QString& 名, 保存的设置& 设置) {
                const QString 值 = 文本项(存储, 名, 设置.*成员);
                if (!允许 || 允许(值)) 设置.*成员 = 值;
            },
            [=](const 保存的设置& 设置) { return 设置.*成员; }};
}

// A number box's text no further from 0 than 最大 and not below 最小.
设置项 数字文本(const char* 键, QString 保存的设置::*成员, int 最大,
                double 最小 = -std::numeric_limits<double>::infinity()) {
    return {键,
            [=](const QSettings& 存储, const QString& 名, 保存的设置& 设置) {
                const QString 值 = 数字文本项(存储, 名, 最大, 设置.*成员);
                if (值.toDouble() >= 最小) 设置.*成员 = 值;
            },
            [=](const 保存的设置& 设置) { return 设置.*成员; }};
}

// A number of the style, or one of its enumerations by its place: 成员(设置) is the member.
template <typename 取成员>
设置项 样式数(const char* 键, int 最小, int 最大, 取成员 成员) {
    return {键,
            [=](const QSettings& 存储, const QString& 名, 保存的设置& 设置) {
                auto& 值 = 成员(设置);
                using 类型 = std::remove_reference_t<decltype(值)>;
                值 = static_cast<类型>(整数项(存储, 名, 最小, 最大, static_cast<int>(值)));
            },
            [=](const 保存的设置& 设置) { return QString::number(static_cast<int>(成员(设置))); }};
}

template <typename 取成员>
设置项 样式开关(const char* 键, 取成员 成员) {
    return {
        键,
        [=](const QSettings& 存储, const QString& 名, 保存的设置& 设置) { 成员(设置) = 开关项(存储, 名, 成员(设置)); },
        [=](const 保存的设置& 设置) { return 开关文本(成员(设置)); }};
}

// Colours of the style are colour words, as the window's other colours.
int 颜色字(lumetta::Colour 色) { return 色.red | (色.green << 8) | (色.blue << 16); }
lumetta::Colour 字颜色(int 字) {
    return {static_cast<std::uint8_t>(字 & 0xFF), static_cast<std::uint8_t>((字 >> 8) & 0xFF),
            static_cast<std::uint8_t>((字 >> 16) & 0xFF)};
}

// An optional colour: -1 for none.
template <typename 取成员>
设置项 样式可选色(const char* 键, 取成员 成员) {
    return {键,
            [=](const QSettings& 存储, const QString& 名, 保存的设置& 设置) {
                const int 值 = 整数项(存储, 名, -1, 0xFFFFFF, 成员(设置) ? 颜色字(*成员(设置)) : -1);
                成员(设置) = 值 < 0 ? std::nullopt : std::optional(字颜色(值));
            },
            [=](const 保存的设置& 设置) { return QString::number(成员(设置) ? 颜色字(*成员(设置)) : -1); }};
}

// The fill's stops: two to 最多色标 colour words, separated by commas.
constexpr int 最多色标 = 16;
设置项 色标项() {
    return {"style/fillStops",
            [](const QSettings& 存储, const QString& 名, 保存的设置& 设置) {
                const QStringList 段 = 文本项(存储, 名, QString()).split(u',', Qt::SkipEmptyParts);
                if (段.size() < 2 || 段.size() > 最多色标) return;
                std::vector<lumetta::Colour> 色标;
                for (const QString& 一段 : 段) {
                    bool 是数 = false;
                    const int 值 = 一段.trimmed().toInt(&是数);
                    if (!是数 || 值 < 0 || 值 > 0xFFFFFF) return;
                    色标.push_back(字颜色(值));
                }
                设置.样式.fill.stops = std::move(色标);
            },
            [](const 保存的设置& 设置) {
                QStringList 段;
                for (const lumetta::Colour 色 : 设置.样式.fill.stops) 段 << QString::number(颜色字(色));
                return 段.join(u',');
            }};
}

// The frame's caption, UTF-8 in the style, one line.
设置项 文本样式项() {
    return {"style/caption",
            [](const QSettings& 存储, const QString& 名, 保存的设置& 设置) {
                const QString 文本 = 文本项(存储, 名, QString::fromStdString(设置.样式.frame.caption));
                if (!文本.contains(u'\n') && !文本.contains(u'\r')) 设置.样式.frame.caption = 文本.toStdString();
            },
            [](const 保存的设置& 设置) { return QString::fromStdString(设置.样式.frame.caption); }};
}

// Every saved setting, in the order they are written.
const std::vector<设置项>& 设置项表() {
    using 设 = 保存的设置;
    static const std::vector<设置项> 表{
        整数("qr/level", &设::容错索引, 0, 3),
        // A picture side below the smallest the size box gives is damage too.
        数字文本("qr/size", &设::大小, 最大边长, 最小图片边长),
        整数("qr/foreground", &设::前景色, 0, 0xFFFFFF),
        整数("qr/background", &设::背景色, 0, 0xFFFFFF),
        开关("qr/gradient", &设::渐变),
        开关("qr/eci", &设::ECI),
        // The border in modules, of which the window offers two and four.
        {"qr/quietModules",
         [](const QSettings& 存储, const QString& 名, 设& 设置) { 设置.四模块边距 = 整数项(存储, 名, 2, 4, 2) == 4; },
         [](const 设& 设置) { return QString::number(设置.四模块边距 ? 4 : 2); }},
        文本("logo/path", &设::LOGO路径),
        开关("logo/use", &设::LOGO可用),
        开关("logo/sized", &设::LOGO大小选中),
        数字文本("logo/size", &设::LOGO大小, 最大边长),
        文本("caption/text", &设::文字),
        文本("caption/font", &设::文字字体),
        数字文本("caption/size", &设::文字大小, 最大字号),
        开关("caption/bold", &设::加粗),
        整数("caption/colour", &设::文本颜色, 0, 0xFFFFFF),
        整数("caption/left", &设::文字左边距离, -最大距离, 最大距离),
        整数("caption/top", &设::文字顶边距离, -最大距离, 最大距离),
        文本("save/folder", &设::保存到),
        文本("save/format", &设::文件格式, [](const QString& 格式) { return 文件格式列表().contains(格式); }),
        开关("save/customName", &设::自定义文件名),
        整数("save/dpi", &设::保存分辨率, 1, 10000, [](int 分辨率) { return 保存分辨率列表().contains(分辨率); }),
        开关("save/dpiChosen", &设::分辨率已选),
        开关("window/expanded", &设::展开),
        开关("window/stayOnTop", &设::置顶),
        开关("window/livePreview", &设::实时预览),
        样式数(
            "style/moduleShape", 0, 5, [](auto& 设置) -> auto& { return 设置.样式.moduleShape; }),
        样式数(
            "style/moduleScale", lumetta::kMinModuleScale, lumetta::kMaxModuleScale,
            [](auto& 设置) -> auto& { return 设置.样式.moduleScale; }),
        样式数(
            "style/finderShape", 0, 2, [](auto& 设置) -> auto& { return 设置.样式.finderShape; }),
        样式数(
            "style/finderCenter", 0, 2, [](auto& 设置) -> auto& { return 设置.样式.finderCenter; }),
        样式开关(
            "style/alignmentFollowsFinder", [](auto& 设置) -> auto& { return 设置.样式.alignmentFollowsFinder; }),
        样式可选色(
            "style/finderColour", [](auto& 设置) -> auto& { return 设置.样式.finderColour; }),
        样式可选色(
            "style/finderCenterColour", [](auto& 设置) -> auto& { return 设置.样式.finderCenterColour; }),
        样式数(
            "style/fill", 0, 2, [](auto& 设置) -> auto& { return 设置.样式.fill.kind; }),
        {"style/fillAngle",
         [](const QSettings& 存储, const QString& 名, 设& 设置) {
             设置.样式.fill.angle = 整数项(存储, 名, 0, 359, static_cast<int>(设置.样式.fill.angle));
         },
         [](const 设& 设置) { return QString::number(static_cast<int>(设置.样式.fill.angle)); }},
        色标项(),
        样式开关(
            "style/transparent", [](auto& 设置) -> auto& { return 设置.样式.transparent; }),
        {"style/placedOn",
         [](const QSettings& 存储, const QString& 名, 设& 设置) {
             设置.样式.placedOn = 字颜色(整数项(存储, 名, 0, 0xFFFFFF, 颜色字(设置.样式.placedOn)));
         },
         [](const 设& 设置) { return QString::number(颜色字(设置.样式.placedOn)); }},
        样式开关(
            "style/knockout", [](auto& 设置) -> auto& { return 设置.样式.logo.knockout; }),
        样式数(
            "style/knockoutMargin", 0, lumetta::kMaxKnockoutMargin,
            [](auto& 设置) -> auto& { return 设置.样式.logo.margin; }),
        样式数(
            "style/plate", 0, 2, [](auto& 设置) -> auto& { return 设置.样式.logo.plate; }),
        样式数(
            "style/frame", 0, 2, [](auto& 设置) -> auto& { return 设置.样式.frame.shape; }),
        文本样式项(),
        样式数(
            "style/captionSide", 0, 1, [](auto& 设置) -> auto& { return 设置.样式.frame.captionSide; }),
        // Read as it stands: the presets box skips an entry it cannot read.
        {"style/presets",
         [](const QSettings& 存储, const QString& 名, 设& 设置) {
             设置.用户样式 = 文本项(存储, 名, 设置.用户样式, 最长样式文本);
         },
         [](const 设& 设置) { return 设置.用户样式; }},
        开关("symbol/optimize", &设::最小符号),
        开关("symbol/kanji", &设::汉字模式),
        开关("symbol/micro", &设::微型),
        整数("symbol/version", &设::版本, 0, 40),
        整数("symbol/mask", &设::掩模, -1, 7),
        开关("symbol/boost", &设::提升级别),
        整数("symbol/split", &设::分割, 0, 16),
        开关("symbol/printOnePerPage", &设::序列每页一个),
    };
    return 表;
}

}  // namespace

保存的设置 读取设置(const QSettings& 存储) {
    保存的设置 设置;
    for (const 设置项& 项 : 设置项表()) {
        项.读(存储, QString::fromLatin1(项.键), 设置);
    }
    return 设置;
}

void 写入设置(QSettings& 存储, const 保存的设置& 设置) {
    // Everything is written as text, so a file read back sees what a hand edit would.
    for (const 设置项& 项 : 设置项表()) {
        存储.setValue(QString::fromLatin1(项.键), 项.写(设置));
    }
    存储.sync();
}

}  // namespace lumetta::app
