// Fuzzes lumetta::cli::parseArguments over argument vectors split from the input at
// NUL bytes. Properties: it never throws; it is deterministic; a run's options are in
// range; a usage error has a one-line message; and a run's options, written back as a
// canonical argument vector, parse to the same options.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "fuzz/fuzz_support.h"
#include "picture/formats.h"
#include "qr/pipeline/generate.h"

using namespace lumetta;
using namespace lumetta::fuzz;
using cli::ParseResult;

namespace {

std::string 十六进制(const cli::Colour& c) {
    char 文字[8];
    std::snprintf(文字, sizeof 文字, "%02X%02X%02X", c.red, c.green, c.blue);
    return 文字;
}

bool 分量有效(const cli::Colour& c) {
    const auto 有效 = [](int v) { return v >= 0 && v <= 255; };
    return 有效(c.red) && 有效(c.green) && 有效(c.blue);
}

std::vector<std::string> 规范参数(const cli::Options& o) {
    std::vector<std::string> a{"--size", std::to_string(o.size), "--fg", 十六进制(o.foreground),
                               "--bg=" + 十六进制(o.background)};
    if (o.levelGiven) a.insert(a.end(), {"-l", std::string(1, lumetta::levelLetter(o.level))});
    if (o.fill.kind != lumetta::Fill::Kind::Plain) {
        char 角度[40];
        std::snprintf(角度, sizeof 角度, "%.17g", o.fill.angle);
        std::string 填充 = o.fill.kind == lumetta::Fill::Kind::Linear ? "linear:" + std::string(角度) + ":" : "radial:";
        for (std::size_t i = 0; i < o.fill.stops.size(); ++i) 填充 += (i == 0 ? "" : ",") + 十六进制(o.fill.stops[i]);
        a.insert(a.end(), {"--fill", 填充});
    }
    if (o.symbolVersion) a.insert(a.end(), {"--symbol-version", std::to_string(*o.symbolVersion)});
    if (o.mask) a.insert(a.end(), {"--mask", std::to_string(*o.mask)});
    if (o.boost) a.push_back("--boost");
    if (o.micro) a.push_back("--micro");
    if (o.optimize) a.push_back("--optimize");
    if (o.kanji) a.push_back("--kanji");
    if (o.split) a.insert(a.end(), {"--split", *o.split == 0 ? "auto" : std::to_string(*o.split)});
    if (o.transparent) a.push_back("--transparent");
    a.insert(a.end(), {"--placed-on", 十六进制(o.placedOn)});
    if (o.finderColour) a.insert(a.end(), {"--finder-fg", 十六进制(*o.finderColour)});
    if (o.finderCenterColour) a.insert(a.end(), {"--finder-center-fg", 十六进制(*o.finderCenterColour)});
    // The style's words, in the order of its enumerations.
    static constexpr const char* 模块形状词[] = {"square", "dot", "rounded", "connected", "hbar", "vbar"};
    static constexpr const char* 定位框词[] = {"square", "rounded", "circle"};
    static constexpr const char* 定位心词[] = {"square", "rounded", "dot"};
    static constexpr const char* 画框词[] = {"none", "square", "rounded"};
    static constexpr const char* 文字边词[] = {"below", "above"};
    a.insert(a.end(),
             {"--module-shape", 模块形状词[static_cast<int>(o.style.moduleShape)], "--module-scale",
              std::to_string(o.style.moduleScale), "--finder-shape", 定位框词[static_cast<int>(o.style.finderShape)],
              "--finder-center", 定位心词[static_cast<int>(o.style.finderCenter)], "--alignment",
              o.style.alignmentFollowsFinder ? "finder" : "modules", "--caption-side",
              文字边词[static_cast<int>(o.frame.captionSide)]});
    // A caption alone asks for the square frame: the shape is written whatever it is.
    a.insert(a.end(), {"--frame", 画框词[static_cast<int>(o.frame.shape)]});
    if (!o.frame.caption.empty()) a.push_back("--caption=" + o.frame.caption);
    if (!o.styleExportPath.empty()) a.insert(a.end(), {"--style-export", o.styleExportPath});
    if (o.gradient) a.push_back("--gradient");
    if (o.check) a.push_back("--check");
    if (o.eci) a.push_back("--eci");
    if (o.sync) a.push_back("--sync");
    if (o.verbose) a.push_back("--verbose");
    if (o.fix) a.push_back("--fix");
    a.insert(a.end(), {"--margin", std::to_string(o.margin)});
    if (o.dpi > 0) a.insert(a.end(), {"--dpi", std::to_string(o.dpi)});
    if (!o.logoPath.empty()) a.insert(a.end(), {"--logo", o.logoPath});
    if (o.knockout) a.push_back("--knockout");
    if (!o.logoPath.empty() || o.knockout) a.insert(a.end(), {"--logo-size", std::to_string(o.logoSize)});
    if (!o.batchPath.empty()) {
        a.insert(a.end(), {"--batch", o.batchPath, "--outdir", o.outputFolder, "--format",
                           std::string(picture::writtenExtension(o.outputFormat))});
        if (o.force) a.push_back("--force");
        return a;
    }
    if (!o.outputPath.empty()) a.insert(a.end(), {"--output", o.outputPath});
    if (o.force) a.push_back("--force");
    if (o.matrix) a.push_back("--matrix");
    if (o.terminal) a.push_back("--terminal");
    a.insert(a.end(), {"--", o.textFromStdin ? "-" : o.text});
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* 数据, std::size_t 长度) {
    std::vector<std::string> 参数;
    if (长度 > 0) {
        std::string 当前;
        for (std::size_t i = 0; i < 长度; ++i) {
            if (数据[i] == 0) {
                参数.push_back(std::move(当前));
                当前.clear();
            } else {
                当前.push_back(static_cast<char>(数据[i]));
            }
        }
        参数.push_back(std::move(当前));
    }

    // The parser promises never to throw: an escaping exception ends the run as a finding.
    const ParseResult 结果 = cli::parseArguments(参数);
    const ParseResult 再次 = cli::parseArguments(参数);
    断言(再次.action == 结果.action && 再次.options == 结果.options && 再次.error == 结果.error,
         "two parses of the same arguments differ");

    switch (结果.action) {
        case ParseResult::Action::UsageError:
            断言(!结果.error.empty(), "a usage error without a message");
            // Arguments are quoted with control characters escaped, so the message stays on
            // one line (fuzz/findings/cli-usage-error-quotes-newline once gave two).
            断言(结果.error.find('\n') == std::string::npos, "a usage error message of more than one line");
            return 0;
        case ParseResult::Action::Help:
        case ParseResult::Action::Version: return 0;
        case ParseResult::Action::Run: break;
    }

    const cli::Options& o = 结果.options;
    if (o.styleOnly) {
        断言(!o.styleExportPath.empty(), "a run with nothing to produce");
        return 0;
    }
    断言(lumetta::levelForLetter(lumetta::levelLetter(o.level)) == o.level, "a run with an invalid level");
    断言(o.size >= 1 && o.size <= qr::最大图片边长, "a run with a size out of range");
    断言(分量有效(o.foreground) && 分量有效(o.background), "a run with a colour component out of range");
    断言(!o.textFromStdin || o.text.empty(), "text given although it is read from standard input");
    if (o.batchPath.empty()) {
        断言(!o.outputPath.empty() || o.matrix || o.terminal, "a run with nothing to produce");
    } else {
        断言(!o.outputFolder.empty() && o.outputPath.empty() && !o.matrix && !o.terminal && o.text.empty(),
             "a batch run with a single picture's options");
    }

    const ParseResult 重解析 = cli::parseArguments(规范参数(o));
    断言(重解析.action == ParseResult::Action::Run && 重解析.options == o,
         "the options written back as arguments parse differently");
    return 0;
}
