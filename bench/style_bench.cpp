// A styled 1000 x 1000 PNG against the square one in the same colours: each module shape
// with round finders, the fills and the part colours, written through the face as a
// program writes it. The label names the square case a case is measured against.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lumetta/lumetta.h"

namespace {

struct Case {
    const char* name;
    lumetta::Style style;
    bool gradient = false;  // the vertical gradient on a coloured dark colour
};
const lumetta::Style kDots{lumetta::ModuleShape::Dot, 80, lumetta::FinderShape::Circle, lumetta::FinderCenter::Dot,
                           true};
const lumetta::Fill kLinear{lumetta::Fill::Kind::Linear, 45, {{0, 0x40, 0}, {0x90, 0, 0}, {0, 0, 0x90}}};
const Case kCases[] = {
    // Black on white: square, then each shape.
    {"square", {}},
    {"dot", kDots},
    {"rounded",
     {lumetta::ModuleShape::Rounded, 90, lumetta::FinderShape::Rounded, lumetta::FinderCenter::Rounded, true}},
    {"connected",
     {lumetta::ModuleShape::Connected, 100, lumetta::FinderShape::Rounded, lumetta::FinderCenter::Dot, true}},
    {"hbar",
     {lumetta::ModuleShape::HorizontalBars, 80, lumetta::FinderShape::Circle, lumetta::FinderCenter::Dot, true}},
    {"vbar", {lumetta::ModuleShape::VerticalBars, 80, lumetta::FinderShape::Circle, lumetta::FinderCenter::Dot, true}},
    // Fills and colours on square modules, against black squares: a colour for every
    // pixel, or parts of their own.
    {"linear", {.fill = kLinear}},
    {"radial", {.fill = {lumetta::Fill::Kind::Radial, 0, {{0, 0, 0}, {0x30, 0x50, 0xA0}}}}},
    {"dot-linear",
     {.moduleShape = lumetta::ModuleShape::Dot,
      .moduleScale = 80,
      .finderShape = lumetta::FinderShape::Circle,
      .finderCenter = lumetta::FinderCenter::Dot,
      .fill = kLinear}},
    {"finders-transparent",
     {.transparent = true,
      .finderColour = lumetta::Colour{0xB0, 0, 0},
      .finderCenterColour = lumetta::Colour{0, 0, 0xB0}}},
    // On the vertical gradient (not a style: a colour a row, in every look): square, then
    // dots and connected modules.
    {"gradient-square", {}, true},
    {"gradient-dot", kDots, true},
    {"gradient-connected",
     {lumetta::ModuleShape::Connected, 100, lumetta::FinderShape::Rounded, lumetta::FinderCenter::Dot, true},
     true},
};

const std::string& outputPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("lumetta_style_bench_" + std::to_string(::getpid()) + ".png"))
            .string();
    return path;
}

void stylePngBench(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    // A 200-byte text at level M: version 10, 57 modules, 16 pixels a module.
    const lumetta::Symbol symbol = lumetta::encode(std::string(200, 'q'), lumetta::Level::M);
    lumetta::RenderOptions options;
    options.size = 1000;
    options.style = c.style;
    if (c.gradient) {
        options.dark = {0x40, 0x80, 0xFF};
        options.gradient = true;
    }
    for (auto _ : state) lumetta::write(symbol, options, outputPath());
    state.SetLabel(c.name);
}

}  // namespace

BENCHMARK(stylePngBench)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond);

namespace {

// The console output as usual, and each case's real time (the median with repetitions).
class TimesReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) continue;
            const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            const std::string& arg = run.run_name.args;
            if (median || !times.contains(arg)) times[arg] = ms;
        }
    }
    std::map<std::string, double> times;  // by case number
};

// Each case's time against the square picture in the same colours.
void printRatios(const TimesReporter& reporter) {
    const auto time = [&](std::size_t i) {
        const auto t = reporter.times.find(std::to_string(i));
        return t == reporter.times.end() ? -1.0 : t->second;
    };
    std::printf("\n%-20s %9s  %-16s %6s\n", "case", "ms", "against", "ratio");
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        // The gradient cases against the square one on the gradient, the rest against the first.
        std::size_t square = 0;
        while (kCases[i].gradient && square < std::size(kCases) && !kCases[square].gradient) ++square;
        if (i == square || time(i) < 0 || time(square) <= 0) continue;
        std::printf("%-20s %9.3f  %-16s %6.2f\n", kCases[i].name, time(i), kCases[square].name, time(i) / time(square));
    }
    std::printf("ratio = the styled picture's time / the square one's; the goal is at most 2.\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Coloured output only on a terminal, as the library's own reporter does by default.
    TimesReporter reporter(isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Color
                                                      : benchmark::ConsoleReporter::OO_None);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(outputPath());
    printRatios(reporter);
    return 0;
}
