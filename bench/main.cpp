// Times our encoder against libqrencode and Zint on the same texts, then whole pictures.
//
// Pairs: "encode/ours/<bytes>", "encode/libqrencode/<bytes>" and "encode/zint/<bytes>"
// all turn a byte-mode text at level M into a finished module matrix (Zint draws no
// picture). After the run a table gives each size's real time per iteration and ours /
// libqrencode's, and a second one ours / Zint's. Zint takes part when the build found
// it (LUMETTA_BENCH_ZINT).
#include <benchmark/benchmark.h>
#include <qrencode.h>
#ifdef LUMETTA_BENCH_ZINT
#include <zint.h>
#endif

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumetta/encode.h"
#include "qr/encoder/encoder.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace {

namespace qr = lumetta::qr;

// Text lengths in bytes and the version each lands on at level M in byte mode
// (640 rather than 600 bytes: 600 still fits version 19; 950 lands on 25).
struct Workload {
    int bytes;
    int version;
};
constexpr Workload kWorkloads[] = {{10, 1}, {80, 5}, {200, 10}, {640, 20}, {950, 25}, {2300, 40}};

// Lowercase letters only, so both encoders choose byte mode.
std::string textOf(int bytes) {
    std::string text(static_cast<std::size_t>(bytes), 'a');
    for (int i = 0; i < bytes; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return text;
}

const std::string& cachedText(int bytes) {
    static std::map<int, std::string> texts;
    auto [at, inserted] = texts.try_emplace(bytes);
    if (inserted) at->second = textOf(bytes);
    return at->second;
}

// As the generation entry does: a fresh encoder filling the shared record.
int encodeOurs(const std::string& text, const qr::容错级别类& level) {
    qr::编码类 encoder;
    encoder.编码(text, level, qr::模块().共享二维码);
    return qr::模块().共享二维码.取版本号();
}

// Through the public symbol-matrix entry, as the command line calls it.
void encodeOursBench(benchmark::State& state) {
    const std::string& text = cachedText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qr::字节矩阵类 matrix = qr::生成符号矩阵(text, "M");
        benchmark::DoNotOptimize(matrix.数组().格.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Through the reentrant call the command line's batches use on every core.
void encodeReentrantBench(benchmark::State& state) {
    const std::string& text = cachedText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qr::符号结果 result = qr::编码符号(text, "M");
        benchmark::DoNotOptimize(result.矩阵.数组().格.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Through the English face other programs link: UTF-8 checked and converted, the length
// checked, the symbol copied out.
void encodeFaceBench(benchmark::State& state) {
    const std::string& text = cachedText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lumetta::Symbol symbol = lumetta::encode(text, lumetta::Level::M);
        benchmark::DoNotOptimize(symbol.modules().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The face with the mixed-mode optimiser on: the same texts (byte mode either way), so the
// difference is what the optimiser adds.
void encodeFaceOptimizeBench(benchmark::State& state) {
    const std::string& text = cachedText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lumetta::Symbol symbol = lumetta::encode(text, lumetta::Level::M, {.optimize = true});
        benchmark::DoNotOptimize(symbol.modules().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void encodeLibqrencodeBench(benchmark::State& state) {
    const std::string& text = cachedText(static_cast<int>(state.range(0)));
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    for (auto _ : state) {
        QRcode* code = QRcode_encodeData(static_cast<int>(text.size()), data, 0, QR_ECLEVEL_M);
        if (code == nullptr) {
            state.SkipWithError("QRcode_encodeData failed");
            break;
        }
        benchmark::DoNotOptimize(code->data);
        QRcode_free(code);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

#ifdef LUMETTA_BENCH_ZINT
// One Zint symbol, reused as its library allows: cleared before each encoding, which
// then fills only the module rows (encoded_data); nothing is drawn.
class ZintEncoder {
public:
    ZintEncoder() : symbol_(ZBarcode_Create(), &ZBarcode_Delete) {}

    // The version of the symbol made for text at level M in byte mode, 0 when Zint fails.
    int encode(const std::string& text) {
        zint_symbol* const symbol = symbol_.get();
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_QRCODE;
        symbol->input_mode = DATA_MODE;  // the bytes as they are: byte mode, no ECI
        symbol->option_1 = 2;            // level M
        symbol->option_2 = 0;            // the smallest version that holds the text
        const int result =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        if (result >= ZINT_ERROR || symbol->width < 21) return 0;
        return (symbol->width - 17) / 4;
    }

    const zint_symbol& symbol() const { return *symbol_; }

private:
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol_;
};

void encodeZintBench(benchmark::State& state) {
    const std::string& text = cachedText(static_cast<int>(state.range(0)));
    ZintEncoder encoder;
    for (auto _ : state) {
        if (encoder.encode(text) == 0) {
            state.SkipWithError("ZBarcode_Encode failed");
            break;
        }
        benchmark::DoNotOptimize(encoder.symbol().encoded_data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
#endif

void picture250Bench(benchmark::State& state) {
    const std::string& text = cachedText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::uint8_t> bitmap = qr::生成二维码图片(text, "M", 250, 250, false, 0, 0, 0, 0xFFFFFF);
        benchmark::DoNotOptimize(bitmap.data());
    }
}

// The floor for a picture: setting every byte of a 250 x 250 bitmap file once.
void memset250Bench(benchmark::State& state) {
    std::vector<std::uint8_t> bitmap(54 + 752 * 250);
    for (auto _ : state) {
        std::memset(bitmap.data(), 0xFF, bitmap.size());
        benchmark::DoNotOptimize(bitmap.data());
        benchmark::ClobberMemory();
    }
}

// Not timed: both encoders must be doing the same work, so each text has to land on
// the version its workload names.
bool checkVersions() {
    bool allMatch = true;
    const qr::容错级别类 level = qr::模块().容错级别.M;
    std::printf("%-8s %-9s %-6s %-12s", "bytes", "expected", "ours", "libqrencode");
#ifdef LUMETTA_BENCH_ZINT
    ZintEncoder zint;
    std::printf(" %-6s", "zint");
#endif
    std::printf("\n");
    for (const Workload& work : kWorkloads) {
        const std::string& text = cachedText(work.bytes);
        const int ours = encodeOurs(text, level);
        QRcode* code =
            QRcode_encodeData(work.bytes, reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M);
        const int peer = code != nullptr ? code->version : 0;
        QRcode_free(code);
        std::printf("%-8d %-9d %-6d %-12d", work.bytes, work.version, ours, peer);
        if (ours != work.version || peer != work.version) {
            std::fprintf(stderr, "warning: %d bytes should give version %d; ours gave %d, libqrencode %d\n", work.bytes,
                         work.version, ours, peer);
            allMatch = false;
        }
#ifdef LUMETTA_BENCH_ZINT
        const int zintVersion = zint.encode(text);
        std::printf(" %-6d", zintVersion);
        if (zintVersion != work.version) {
            std::fprintf(stderr, "warning: %d bytes should give version %d; Zint gave %d\n", work.bytes, work.version,
                         zintVersion);
            allMatch = false;
        }
#endif
        std::printf("\n");
    }
    std::printf("\n");
    return allMatch;
}

// The console output as usual, plus each run's real time per iteration in nanoseconds
// by (family, argument). With repetitions the median is kept.
class PairingReporter : public benchmark::ConsoleReporter {
public:
    explicit PairingReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const double ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            Entry& entry = times_[run.run_name.function_name][run.run_name.args];
            if (median) {
                entry.median = ns;
                sawMedians_ = true;
            } else {
                entry.sum += ns;
                ++entry.count;
            }
        }
    }

    // Real time in ns, or a negative value when the benchmark did not run.
    double nanoseconds(const std::string& family, int bytes) const {
        const auto f = times_.find(family);
        if (f == times_.end()) return -1;
        const auto a = f->second.find(std::to_string(bytes));
        if (a == f->second.end()) return -1;
        const Entry& entry = a->second;
        if (entry.median >= 0) return entry.median;
        return entry.count > 0 ? entry.sum / entry.count : -1;
    }

    bool sawMedians() const { return sawMedians_; }

private:
    bool sawMedians_ = false;
    struct Entry {
        double median = -1;
        double sum = 0;
        int count = 0;
    };
    std::map<std::string, std::map<std::string, Entry>> times_;
};

// What the optimiser adds to the face's encoding, size by size.
void printOptimizeCost(const PairingReporter& reporter) {
    bool header = false;
    for (const Workload& work : kWorkloads) {
        const double face = reporter.nanoseconds("encode/face", work.bytes);
        const double optimized = reporter.nanoseconds("encode/face-optimize", work.bytes);
        if (face <= 0 || optimized < 0) continue;
        if (!header) {
            std::printf("\nThe face with and without optimize (same texts, level M)\n");
            std::printf("%8s %8s %14s %14s %10s\n", "size", "version", "face ns", "optimize ns", "added");
            header = true;
        }
        std::printf("%8d %8d %14.0f %14.0f %9.1f%%\n", work.bytes, work.version, face, optimized,
                    100.0 * (optimized - face) / face);
    }
}

void printRatios(const PairingReporter& reporter) {
    bool header = false;
    for (const Workload& work : kWorkloads) {
        const double ours = reporter.nanoseconds("encode/ours", work.bytes);
        const double peer = reporter.nanoseconds("encode/libqrencode", work.bytes);
        const double reentrant = reporter.nanoseconds("encode/reentrant", work.bytes);
        const double face = reporter.nanoseconds("encode/face", work.bytes);
        if (ours < 0 || peer < 0) continue;
        if (!header) {
            std::printf("\nText to module matrix, level M, byte mode (real time per encoding%s)\n",
                        reporter.sawMedians() ? ", median of the repetitions" : "");
            std::printf("%8s %8s %14s %16s %8s %14s %8s %14s %8s\n", "size", "version", "ours ns", "libqrencode ns",
                        "ratio", "reentrant ns", "ratio", "face ns", "ratio");
            header = true;
        }
        std::printf("%8d %8d %14.0f %16.0f %8.2f", work.bytes, work.version, ours, peer, ours / peer);
        if (reentrant >= 0) std::printf(" %14.0f %8.2f", reentrant, reentrant / peer);
        if (reentrant >= 0 && face >= 0) std::printf(" %14.0f %8.2f", face, face / peer);
        std::printf("\n");
    }
    if (header) {
        std::printf("ours: the symbol-matrix entry; reentrant: the call batches make from every thread;\n");
        std::printf("face: lumetta::encode, the English face other programs link.\n");
        std::printf("ratio = our time / libqrencode's time; below 1.0 we are faster.\n");
    }

    header = false;
    for (const Workload& work : kWorkloads) {
        const double zint = reporter.nanoseconds("encode/zint", work.bytes);
        if (zint < 0) continue;
        if (!header) {
            std::printf("\nThe same against Zint (ZBarcode_Encode: the module rows, no picture)\n");
            std::printf("%8s %8s %14s %8s %10s %8s\n", "size", "version", "zint ns", "ours", "reentrant", "face");
            header = true;
        }
        std::printf("%8d %8d %14.0f", work.bytes, work.version, zint);
        const int widths[] = {8, 10, 8};
        int column = 0;
        for (const char* family : {"encode/ours", "encode/reentrant", "encode/face"}) {
            const double ns = reporter.nanoseconds(family, work.bytes);
            if (ns >= 0) std::printf(" %*.3f", widths[column], ns / zint);
            ++column;
        }
        std::printf("\n");
    }
    if (header) std::printf("ratio = our time / Zint's time; below 1.0 we are faster.\n");

    const double floor = reporter.nanoseconds("picture250/memset", 0);
    header = false;
    for (const Workload& work : kWorkloads) {
        const double ours = reporter.nanoseconds("picture250/ours", work.bytes);
        if (ours < 0 || floor <= 0) continue;
        if (!header) {
            std::printf("\nWhole 250 x 250 picture through the generation entry (memset of the bitmap: %.0f ns)\n",
                        floor);
            std::printf("%8s %8s %14s %12s\n", "size", "version", "ours ns", "/ memset");
            header = true;
        }
        std::printf("%8d %8d %14.0f %12.1f\n", work.bytes, work.version, ours, ours / floor);
    }
}

// The console reporter we pass in replaces the library's own, so honour its colour
// flag here: "auto" (the default) colours only a terminal.
benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv) {
    bool colour = isatty(STDOUT_FILENO) != 0;
    for (int i = 1; i < argc; ++i) {
        constexpr const char* flag = "--benchmark_color=";
        if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) continue;
        const std::string value = argv[i] + std::strlen(flag);
        if (value == "true" || value == "yes" || value == "1") colour = true;
        if (value == "false" || value == "no" || value == "0") colour = false;
    }
    return colour ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;
}

}  // namespace

int main(int argc, char** argv) {
    PairingReporter reporter(consoleOptions(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    qr::模块作用域 module;

    if (!checkVersions()) std::fprintf(stderr, "warning: the encoders are not timed on equal work\n\n");

    for (const Workload& work : kWorkloads) {
        benchmark::RegisterBenchmark("encode/ours", encodeOursBench)->Arg(work.bytes)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("encode/reentrant", encodeReentrantBench)
            ->Arg(work.bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("encode/face", encodeFaceBench)->Arg(work.bytes)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("encode/face-optimize", encodeFaceOptimizeBench)
            ->Arg(work.bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("encode/libqrencode", encodeLibqrencodeBench)
            ->Arg(work.bytes)
            ->Unit(benchmark::kMicrosecond);
#ifdef LUMETTA_BENCH_ZINT
        benchmark::RegisterBenchmark("encode/zint", encodeZintBench)->Arg(work.bytes)->Unit(benchmark::kMicrosecond);
#endif
    }
    for (const Workload& work : kWorkloads)
        benchmark::RegisterBenchmark("picture250/ours", picture250Bench)
            ->Arg(work.bytes)
            ->Unit(benchmark::kMicrosecond);

    benchmark::RegisterBenchmark("picture250/memset", memset250Bench)->Arg(0)->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    printOptimizeCost(reporter);
    benchmark::Shutdown();
    return 0;
}
