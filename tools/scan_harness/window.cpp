// The window's side of the harness: composes a picture exactly as the window's generate
// command does (app/composer.h), asks the check for its verdict with the window's remedies
// (each tried on the real placement of symbol, logo and caption), and writes the picture
// and, when a remedy is offered, the picture that 修复 would make, for the readers.
//
//   scan_harness_window TEXTFILE OUT.png LEVEL SIZE FG BG [--gradient] [--eci]
//                       [--logo FILE BOX] [--caption TEXTFILE POINTS LEFT TOP RRGGBB]
//                       [STYLE OPTION]...
//
// LEVEL is L, M, Q or H; colours are RRGGBB; BOX is the LOGO大小 box; LEFT and TOP are the
// caption's distances on the 300-pixel surface. The style options set what the 样式
// panel sets: --module-shape square|dot|rounded|connected|hbar|vbar, --module-scale N,
// --finder-shape square|rounded|circle, --finder-center square|rounded|dot, --alignment
// modules, --fill linear:ANGLE:RRGGBB,RRGGBB[,...]|radial:RRGGBB,RRGGBB[,...], --finder-fg
// RRGGBB, --finder-center-fg RRGGBB, --transparent, --placed-on RRGGBB, --knockout,
// --margin N, --plate square|rounded, --frame square|rounded, --frame-caption TEXT and
// --caption-side below|above. Prints "verdict=green|amber|red", "module=K" (pixels a
// module in OUT.png), "summary: ..." and "reason: ..." lines; with a remedy, "remedy:
// ...", "fixed_module=K" and "fixed_verdict=..." (the check's verdict on the repaired
// picture, read again from scratch), and the repaired picture in OUT-fixed.png. A
// transparent picture is written as the window saves it, with alpha: the readers see it
// placed on its colour, as the check does.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/remedy.h"
#include "app/translation.h"
#include "check/scan_check.h"
#include "lumetta/error.h"
#include "lumetta/style.h"
#include "qr/core/text_encoding.h"

namespace {

namespace app = lumetta::app;
namespace check = lumetta::check;

std::string readFile(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("cannot read ") + path);
    return file.readAll().toStdString();
}

// RRGGBB to the window's colour word (red in the low byte).
int colourWord(const std::string& hex) {
    const int v = std::stoi(hex, nullptr, 16);
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
}

lumetta::Colour colour(const std::string& hex) {
    const int v = std::stoi(hex, nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// A name among the panel's items, in their order: its index.
int itemOf(const std::string& name, std::initializer_list<const char*> items) {
    int i = 0;
    for (const char* item : items) {
        if (name == item) return i;
        ++i;
    }
    throw std::invalid_argument("unknown item " + name);
}

// linear:ANGLE:RRGGBB,RRGGBB[,...] or radial:RRGGBB,RRGGBB[,...]
lumetta::Fill fillOf(const std::string& text) {
    lumetta::Fill fill;
    std::string stops;
    if (text.rfind("linear:", 0) == 0) {
        const std::size_t colon = text.find(':', 7);
        if (colon == std::string::npos) throw std::invalid_argument("a linear fill needs an angle");
        fill.kind = lumetta::Fill::Kind::Linear;
        fill.angle = std::stod(text.substr(7, colon - 7));
        stops = text.substr(colon + 1);
    } else if (text.rfind("radial:", 0) == 0) {
        fill.kind = lumetta::Fill::Kind::Radial;
        stops = text.substr(7);
    } else {
        throw std::invalid_argument("unknown fill " + text);
    }
    for (std::size_t at = 0; at <= stops.size(); at += 7) fill.stops.push_back(colour(stops.substr(at, 6)));
    return fill;
}

// One of the 样式 panel's options at argv[i] (moving i past its value); false when it is none.
bool styleOption(lumetta::Style& style, int& i, int argc, char** argv) {
    const std::string option = argv[i];
    const auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        return argv[++i];
    };
    if (option == "--module-shape") {
        style.moduleShape = static_cast<lumetta::ModuleShape>(
            itemOf(value(), {"square", "dot", "rounded", "connected", "hbar", "vbar"}));
    } else if (option == "--module-scale") {
        style.moduleScale = std::stoi(value());
    } else if (option == "--finder-shape") {
        style.finderShape = static_cast<lumetta::FinderShape>(itemOf(value(), {"square", "rounded", "circle"}));
    } else if (option == "--finder-center") {
        style.finderCenter = static_cast<lumetta::FinderCenter>(itemOf(value(), {"square", "rounded", "dot"}));
    } else if (option == "--alignment") {
        style.alignmentFollowsFinder = itemOf(value(), {"modules", "finder"}) == 1;
    } else if (option == "--fill") {
        style.fill = fillOf(value());
    } else if (option == "--finder-fg") {
        style.finderColour = colour(value());
    } else if (option == "--finder-center-fg") {
        style.finderCenterColour = colour(value());
    } else if (option == "--transparent") {
        style.transparent = true;
    } else if (option == "--placed-on") {
        style.placedOn = colour(value());
    } else if (option == "--knockout") {
        style.logo.knockout = true;
    } else if (option == "--margin") {
        style.logo.margin = std::stoi(value());
    } else if (option == "--plate") {
        style.logo.plate = static_cast<lumetta::Plate>(itemOf(value(), {"none", "square", "rounded"}));
    } else if (option == "--frame") {
        style.frame.shape = static_cast<lumetta::FrameShape>(itemOf(value(), {"none", "square", "rounded"}));
    } else if (option == "--frame-caption") {
        style.frame.caption = value();  // UTF-8, as the panel keeps it
    } else if (option == "--caption-side") {
        style.frame.captionSide = static_cast<lumetta::CaptionSide>(itemOf(value(), {"below", "above"}));
    } else {
        return false;
    }
    return true;
}

// The picture as 修复 or the generate command saves it: a transparent one as the canvas
// itself, with alpha, any other as the check sees it.
bool writePicture(const app::构图输入& input, const check::改动& change, const check::重绘图片& picture,
                  const QString& path) {
    if (input.样式.transparent) {
        const app::构图结果 made = app::合成图片(app::应用改动(input, change));
        return !made.异常 && made.画布.save(path, "PNG");
    }
    const QImage image(picture.字节.data(), picture.宽, picture.高, picture.宽 * 3, QImage::Format_RGB888);
    return image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);                // fonts for the caption
    lumetta::app::选择界面语言(QLocale(QLocale::English));  // the remedy in the window's English words
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: %s TEXTFILE OUT.png LEVEL SIZE FG BG [--gradient] [--eci] [--logo FILE BOX] "
                     "[--caption TEXTFILE POINTS LEFT TOP RRGGBB] [STYLE OPTION]...\n",
                     argv[0]);
        return 2;
    }
    try {
        const std::string utf8 = readFile(argv[1]);
        // The window refuses a text with no GB18030 form before composing it.
        if (!lumetta::qr::UTF8转GB18030(utf8)) throw std::runtime_error("the text has no GB18030 form");
        app::构图输入 input;
        input.文本 = utf8;
        input.级别 = lumetta::levelForLetter(argv[3][0]).value_or(lumetta::Level::L);
        input.大小 = std::stoi(argv[4]);
        input.前景色 = colourWord(argv[5]);
        input.背景色 = colourWord(argv[6]);
        for (int i = 7; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--gradient") {
                input.渐变 = true;
            } else if (option == "--eci") {
                input.ECI = true;
            } else if (option == "--logo" && i + 2 < argc) {
                input.标志 = QImage(QString::fromLocal8Bit(argv[++i]));
                if (input.标志.isNull()) throw std::runtime_error("cannot read the logo");
                input.LOGO边长 = std::stoi(argv[++i]);
            } else if (option == "--caption" && i + 5 < argc) {
                input.文字 = QString::fromStdString(readFile(argv[++i]));
                input.文字大小 = std::stoi(argv[++i]);
                input.位置.左边距离 = std::stoi(argv[++i]);
                input.位置.顶边距离 = std::stoi(argv[++i]);
                const int rgb = std::stoi(argv[++i], nullptr, 16);
                input.文本颜色 = QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
                input.字体名 = QStringLiteral("WenQuanYi Micro Hei");
            } else if (!styleOption(input.样式, i, argc, argv)) {
                throw std::invalid_argument("unknown option " + option);
            }
        }

        // The picture itself is the remedy that changes nothing.
        const std::optional<check::重绘图片> picture = app::补救构图(input, check::改动{});
        if (!picture) throw std::runtime_error("the window would not compose this picture");
        const QString out = QString::fromLocal8Bit(argv[2]);
        if (!writePicture(input, check::改动{}, *picture, out)) throw std::runtime_error("cannot write the picture");

        const check::RGB图片 view{picture->宽, picture->高, static_cast<std::size_t>(picture->宽) * 3, picture->字节};
        const check::重绘函数 redraw = [&input](const check::改动& change) { return app::补救构图(input, change); };
        const check::检查结果 result = check::检查扫描性(view, utf8, picture->设置, app::当前控件值(input), redraw);
        const char* verdict = result.判定 == check::结论::良好   ? "green"
                              : result.判定 == check::结论::脆弱 ? "amber"
                                                                 : "red";
        std::printf("verdict=%s\nmodule=%d\nsummary: %s\n", verdict, picture->设置.模块像素, result.摘要英文.c_str());
        for (const check::原因& reason : result.原因列表) std::printf("reason: %s\n", reason.英文.c_str());
        if (result.建议) {
            const std::optional<check::重绘图片> fixed = app::补救构图(input, result.建议->改);
            if (!fixed) throw std::runtime_error("the offered remedy cannot be composed again");
            QString fixedPath = out;
            fixedPath.replace(QStringLiteral(".png"), QStringLiteral("-fixed.png"));
            if (!writePicture(input, result.建议->改, *fixed, fixedPath))
                throw std::runtime_error("cannot write the repaired picture");
            const check::RGB图片 fixedView{fixed->宽, fixed->高, static_cast<std::size_t>(fixed->宽) * 3, fixed->字节};
            const check::结论 again = check::检查扫描性(fixedView, utf8, fixed->设置).判定;
            std::printf("remedy: %s\nfixed_module=%d\nfixed_verdict=%s\n",
                        app::补救说法(result.建议->改).toStdString().c_str(), fixed->设置.模块像素,
                        again == check::结论::良好   ? "green"
                        : again == check::结论::脆弱 ? "amber"
                                                     : "red");
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "scan_harness_window: %s\n", failure.what());
        return 1;
    }
}
