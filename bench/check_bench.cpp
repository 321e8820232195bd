// Times the scannability check on version-40 pictures painted by the generation entry:
// the window runs it after every generation, so it has to fit in a frame or two.
//
// "encode/<side>" paints the picture through the generation entry, as the window does
// before each check; "check/<side>" is the check of that plain symbol (both readers, every
// condition), to be read as a ratio to the encode; "check_logo/<side>" has a logo over half
// the picture, so no read succeeds and the inverted picture is tried too. Each run's label
// is the verdict's English summary; peak_MB is the process's peak resident size during the
// runs beyond what it held before them (the picture itself among that). The check reads
// the tilted view of a big picture on a second thread, so the checks are timed by the clock
// on the wall. "check_fix/<side>" is the check with its remedies on a 1000-byte text whose
// logo hides more than level M restores ("redraws" counts the changes painted and read).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "check/scan_check.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace {

namespace qr = lumetta::qr;
namespace check = lumetta::check;

// 2300 bytes of lowercase letters land on version 40 at level M in byte mode.
std::string textOfVersion40() {
    std::string text(2300, 'a');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return text;
}

struct Picture {
    int side = 0;
    std::vector<std::uint8_t> rgb;  // top row first, packed
    check::生成设置 settings;
};

Picture paint(const std::string& text, int side, int logoSide, const char* level = "M") {
    const std::vector<std::uint8_t> bmp = qr::生成二维码图片(text, level, side, side, false, 0, 0, 0, 0xFFFFFF);
    Picture p;
    p.side = side;
    const std::size_t stride = (static_cast<std::size_t>(side) * 3 + 3) / 4 * 4;
    p.rgb.resize(static_cast<std::size_t>(side) * side * 3);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int c = 0; c < 3; ++c)
                p.rgb[(static_cast<std::size_t>(y) * side + x) * 3 + c] =
                    bmp[54 + static_cast<std::size_t>(side - 1 - y) * stride + 3 * x + 2 - c];

    const int modules = qr::生成符号矩阵(text, level).取宽度();
    const int outer = std::max(side, modules + 4);
    const int k = std::max(1, outer / (modules + 4));
    const int left = (outer - modules * k) / 2;
    p.settings.版本 = (modules - 17) / 4;
    p.settings.级别 = level[0] == 'L'   ? check::容错级别::L
                      : level[0] == 'Q' ? check::容错级别::Q
                      : level[0] == 'H' ? check::容错级别::H
                                        : check::容错级别::M;
    p.settings.模块像素 = k;
    p.settings.符号 = {left, left, modules * k, modules * k};
    p.settings.深色 = {check::颜色{0, 0, 0}};
    if (logoSide > 0) {
        const int at = (side - logoSide) / 2;
        p.settings.标志 = check::矩形{at, at, logoSide, logoSide};
        for (int y = at; y < at + logoSide; ++y)
            std::fill_n(&p.rgb[(static_cast<std::size_t>(y) * side + at) * 3], logoSide * 3, std::uint8_t{200});
    }
    return p;
}

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
}

void run(benchmark::State& state, int logoShare) {
    qr::模块作用域 module;
    const std::string text = textOfVersion40();
    const int side = static_cast<int>(state.range(0));
    const Picture p = paint(text, side, side * logoShare / 100);
    const check::RGB图片 view{p.side, p.side, static_cast<std::size_t>(p.side) * 3, p.rgb};
    std::string summary;
    // The peak from here on, over what the process holds already (the picture among it);
    // memory freed while painting goes back first, so that the check's own shows.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusMegabytes("VmRSS");
    for (auto _ : state) {
        const check::检查结果 result = check::检查扫描性(view, text, p.settings);
        summary = result.摘要英文;
        benchmark::DoNotOptimize(result.原因列表.data());
    }
    state.SetLabel(summary);
    state.counters["peak_MB"] = statusMegabytes("VmHWM") - before;
}

void encode(benchmark::State& state) {
    qr::模块作用域 module;
    const std::string text = textOfVersion40();
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::vector<std::uint8_t> bmp = qr::生成二维码图片(text, "M", side, side, false, 0, 0, 0, 0xFFFFFF);
        benchmark::DoNotOptimize(bmp.data());
    }
}

// The check with its remedies on a picture whose logo hides more than level M restores:
// every change it tries is painted again through the generation entry and read as a remedy
// is read, until one reads with room to spare.
void checkFix(benchmark::State& state) {
    qr::模块作用域 module;
    const std::string text = textOfVersion40().substr(0, 1000);
    const int side = static_cast<int>(state.range(0));
    const int logoSide = side * 2 / 5;
    const Picture p = paint(text, side, logoSide);
    const check::RGB图片 view{p.side, p.side, static_cast<std::size_t>(p.side) * 3, p.rgb};
    const check::当前控件 controls{.图片边长 = side, .标志边长 = logoSide};
    int redraws = 0;
    const check::重绘函数 redraw = [&](const check::改动& change) -> std::optional<check::重绘图片> {
        ++redraws;
        const int s = change.图片边长.value_or(side);
        const int logo = change.去掉标志 ? 0 : change.标志边长.value_or(logoSide * s / side);
        const char letter = !change.级别                         ? 'M'
                            : *change.级别 == check::容错级别::L ? 'L'
                            : *change.级别 == check::容错级别::Q ? 'Q'
                            : *change.级别 == check::容错级别::H ? 'H'
                                                                 : 'M';
        const char level[2] = {letter, '\0'};
        try {
            Picture q = paint(text, s, logo, level);
            return check::重绘图片{q.side, q.side, std::move(q.rgb), q.settings};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    std::string summary;
    for (auto _ : state) {
        redraws = 0;
        const check::检查结果 result = check::检查扫描性(view, text, p.settings, controls, redraw);
        summary = result.摘要英文;
        benchmark::DoNotOptimize(result.原因列表.data());
    }
    state.SetLabel(summary);
    state.counters["redraws"] = redraws;
}

void checkPlain(benchmark::State& state) { run(state, 0); }
void checkLogo(benchmark::State& state) { run(state, 50); }

}  // namespace

BENCHMARK(encode)->Name("encode")->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(checkPlain)
    ->Name("check")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(checkLogo)->Name("check_logo")->Arg(250)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(checkFix)->Name("check_fix")->Arg(1000)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
