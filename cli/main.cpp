// lumetta-qr: encode a text as a QR code from the command line.
#include <exception>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"

namespace {

constexpr int kExitFault = 1;
constexpr int kExitUsage = 2;

int usageError(const std::string& message) {
    std::cerr << "lumetta-qr: " << message << " (see --help)\n";
    return kExitUsage;
}

int fault(const std::string& message) {
    std::cerr << message << '\n';
    return kExitFault;
}

int run(const lumetta::cli::Options& options) {
    using namespace lumetta;
    std::string text = options.text;
    if (options.textFromStdin) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) return fault("lumetta-qr: cannot read standard input");
        text = cli::stripOneNewline(std::move(text));
    }
    // The encoder takes the Chinese code page; GB18030 holds every Unicode character.
    const std::optional<std::string> encoded = qr::UTF8转GB18030(text);
    if (!encoded) return usageError("TEXT is not valid UTF-8");
    const std::string level(1, options.level);

    qr::模块作用域 module;
    try {
        std::string printed;
        if (options.matrix || options.terminal) {
            const qr::字节矩阵类 symbol = qr::生成符号矩阵(*encoded, level);
            if (options.matrix) printed += cli::matrixText(symbol);
            if (options.terminal) printed += cli::terminalText(symbol);
        }
        if (!options.outputPath.empty()) {
            const cli::Colour& fg = options.foreground;
            const std::vector<std::uint8_t> bitmap =
                qr::生成二维码图片(*encoded, level, options.size, options.size, options.gradient, fg.red, fg.green,
                                   fg.blue, cli::colourValue(options.background));
            std::string error;
            if (!cli::writePicture(bitmap, options.outputPath, options.outputFormat, error))
                return fault("lumetta-qr: " + error);
        }
        std::cout << printed << std::flush;
        if (!std::cout) return fault("lumetta-qr: cannot write to standard output");
    } catch (const qr::模块异常& error) {
        return fault(error.what());
    } catch (const std::exception& error) {
        // Index faults and failed allocations inside the encoder.
        return fault(std::string("lumetta-qr: encoder fault: ") + error.what());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using lumetta::cli::ParseResult;
    const ParseResult parsed = lumetta::cli::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
        case ParseResult::Action::Help: std::cout << lumetta::cli::usageText(); return 0;
        case ParseResult::Action::Version: std::cout << "lumetta-qr " << LUMETTA_VERSION << '\n'; return 0;
        case ParseResult::Action::UsageError: return usageError(parsed.error);
        case ParseResult::Action::Run: break;
    }
    return run(parsed.options);
}
