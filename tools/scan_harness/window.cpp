// The window's side of the harness: composes a picture exactly as the window's generate
// command does (app/composer.h), asks the check for its verdict with the window's remedies
// (each tried on the real placement of symbol, logo and caption), and writes the picture
// and, when a remedy is offered, the picture that 修复 would make, for the readers.
//
//   scan_harness_window TEXTFILE OUT.png LEVEL SIZE FG BG [--gradient] [--eci]
//                       [--logo FILE BOX] [--caption TEXTFILE POINTS LEFT TOP RRGGBB]
//
// LEVEL is L, M, Q or H; colours are RRGGBB; BOX is the LOGO大小 box; LEFT and TOP are the
// caption's distances on the 300-pixel surface. Prints "verdict=green|amber|red",
// "module=K" (pixels a module in OUT.png), "summary: ..." and "reason: ..." lines; with a
// remedy, "remedy: ...", "fixed_module=K" and "fixed_verdict=..." (the check's verdict on
// the repaired picture, read again from scratch), and the repaired picture in
// OUT-fixed.png.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/remedy.h"
#include "app/translation.h"
#include "check/scan_check.h"
#include "lumetta/error.h"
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

bool writePicture(const check::重绘图片& picture, const QString& path) {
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
                     "[--caption TEXTFILE POINTS LEFT TOP RRGGBB]\n",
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
            } else {
                throw std::invalid_argument("unknown option " + option);
            }
        }

        // The picture itself is the remedy that changes nothing.
        const std::optional<check::重绘图片> picture = app::补救构图(input, check::改动{});
        if (!picture) throw std::runtime_error("the window would not compose this picture");
        const QString out = QString::fromLocal8Bit(argv[2]);
        if (!writePicture(*picture, out)) throw std::runtime_error("cannot write the picture");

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
            if (!writePicture(*fixed, fixedPath)) throw std::runtime_error("cannot write the repaired picture");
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
