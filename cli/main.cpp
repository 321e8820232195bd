// lumetta-qr: encode a text as a QR code from the command line.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "picture/picture.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/model/module.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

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

// All of standard input, or the system's reason why it cannot be read.
std::optional<std::string> readStandardInput(std::string& reason) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return text;
        } else if (errno != EINTR) {
            reason = std::strerror(errno);
            return std::nullopt;
        }
    }
}

// The bytes the module can hold at its largest version for the level: its data
// codewords less the three the encoder keeps for the mode and count.
int largestCapacity(char level) {
    using namespace lumetta::qr;
    const 容错级别容器& levels = 模块().容错级别;
    const 容错级别类& chosen = level == 'M' ? levels.M : level == 'Q' ? levels.Q : level == 'H' ? levels.H : levels.L;
    const 版本类& largest = 模块().版本表.back();
    return largest.取总字节数() - largest.取容错块组(chosen).取容错字节总数() - 3;
}

int run(const lumetta::cli::Options& options) {
    using namespace lumetta;
    std::string text = options.text;
    if (options.textFromStdin) {
        std::string reason;
        const std::optional<std::string> input = readStandardInput(reason);
        if (!input) return fault("lumetta-qr: cannot read standard input: " + reason);
        text = cli::stripOneNewline(*input);
    }
    // The encoder takes the Chinese code page; GB18030 holds nearly every Unicode character.
    const std::optional<std::string> encoded = qr::UTF8转GB18030(text);
    if (!encoded) {
        if (const std::optional<char32_t> missing = qr::首个无GB18030形式字符(text))
            return usageError("TEXT has a character with no GB18030 form: " + qr::码位文本(*missing));
        return usageError("TEXT is not valid UTF-8");
    }
    const std::string level(1, options.level);

    qr::模块作用域 module;
    try {
        std::string printed;
        std::optional<qr::字节矩阵类> symbol;
        if (options.matrix || options.terminal || options.outputFormat == picture::Format::Svg) {
            symbol = qr::生成符号矩阵(*encoded, level);
            if (options.matrix) printed += cli::matrixText(*symbol);
            if (options.terminal) printed += cli::terminalText(*symbol);
        }
        if (!options.outputPath.empty()) {
            std::string error;
            if (options.outputFormat == picture::Format::Svg) {
                const qr::字节矩阵类 scaled = qr::缩放矩阵(*symbol, options.size, options.size);
                error = picture::writeSvg(options.outputPath, cli::svgPicture(scaled.数组(), options)).error;
            } else {
                const cli::Colour& fg = options.foreground;
                const std::vector<std::uint8_t> bitmap =
                    qr::生成二维码图片(*encoded, level, options.size, options.size, options.gradient, fg.red, fg.green,
                                       fg.blue, cli::colourValue(options.background));
                error = cli::writePicture(bitmap, options.outputPath, options.outputFormat);
            }
            if (!error.empty()) return fault("lumetta-qr: " + cli::printable(error));
        }
        errno = 0;
        std::cout << printed << std::flush;
        if (!std::cout) {
            const int number = errno;
            return fault(std::string("lumetta-qr: cannot write to standard output") +
                         (number != 0 ? std::string(": ") + std::strerror(number) : std::string()));
        }
    } catch (const qr::模块异常& error) {
        std::cerr << error.what() << '\n';
        // The encoder reports a text beyond its largest version without a reason; say it.
        if (error.记录().方法名称 == "初始化二维码")
            std::cerr << "lumetta-qr: the text is too long for a QR code at level " << options.level
                      << ": version 40 holds at most " << largestCapacity(options.level) << " bytes\n";
        return kExitFault;
    } catch (const std::exception& error) {
        // Index faults and failed allocations inside the encoder.
        return fault(std::string("lumetta-qr: encoder fault: ") + error.what());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then makes a write fail with "File too large", which is reported
    // and cleaned up, instead of killing the program with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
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
