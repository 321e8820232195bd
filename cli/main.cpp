// lumetta-qr: encode a text as a QR code from the command line.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/interrupt.h"
#include "cli/one_picture.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/readback.h"
#include "cli/style_option.h"
#include "lumetta/error.h"
#include "lumetta/render.h"
#include "lumetta/write.h"
#include "picture/picture.h"

namespace {

constexpr int kExitFault = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCheck = 3;

// Plain stdio rather than iostreams: the streams' start-up is a noticeable share of a
// single short call.
void printError(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

int usageError(const std::string& message) {
    printError("lumetta-qr: " + message + " (see --help)");
    return kExitUsage;
}

int fault(const std::string& message) {
    printError(message);
    return kExitFault;
}

// Reports a --check verdict; returns the exit status it asks for (0 when it passed). A good
// Micro QR symbol is noted too: its verdict says which readers do not read it.
int reportCheck(const lumetta::cli::CheckVerdict& verdict, bool micro) {
    using Kind = lumetta::cli::CheckVerdict::Kind;
    switch (verdict.kind) {
        case Kind::Good:
            if (micro || verdict.note) printError("lumetta-qr: note: " + verdict.reason);
            return 0;
        case Kind::Fragile: printError("lumetta-qr: warning: " + verdict.reason); return 0;
        case Kind::Unreadable: printError("lumetta-qr: check failed: " + verdict.reason); return kExitCheck;
        case Kind::Failed:
        case Kind::Unavailable: return fault("lumetta-qr: " + verdict.reason);
    }
    return kExitFault;
}

int runBatch(const lumetta::cli::Options& options) {
    if (options.batchPath == "-") return lumetta::cli::runBatch(options, STDIN_FILENO, "standard input");
    const int input = ::open(options.batchPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return fault("lumetta-qr: cannot read '" + lumetta::cli::printable(options.batchPath) +
                     "': " + std::strerror(errno));
    const int status = lumetta::cli::runBatch(options, input, options.batchPath);
    ::close(input);
    return status;
}

// A run that stopped because of a signal (Ctrl-C, SIGTERM, a closed terminal, ...): any
// file it was writing is gone.
int interrupted(int signal) {
    printError("lumetta-qr: interrupted; no file left half written");
    return 128 + signal;
}

// Standard output closed by its reader (`lumetta-qr --matrix hi | head -1`): the program
// ends quietly with the status of SIGPIPE, as it would without its handler.
bool readerGone() { return lumetta::cli::interruptSignal() == SIGPIPE; }

// Writes a small text (help, version) and makes sure it arrived.
int printText(const std::string& text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    const bool flushed = std::fflush(stdout) == 0;
    const int number = errno;
    if (written && flushed && std::fclose(stdout) == 0) return 0;
    if (readerGone()) return 128 + SIGPIPE;
    printError(std::string("lumetta-qr: cannot write to standard output") +
               (number != 0 ? std::string(": ") + std::strerror(number) : std::string()));
    return kExitFault;
}

// Writes the symbols printed as rows or in the terminal: 0 once they arrived, SIGPIPE's
// status when the reader went away, the fault's otherwise.
int printSymbols(const std::string& printed) {
    errno = 0;
    if (std::fwrite(printed.data(), 1, printed.size(), stdout) == printed.size() && std::fflush(stdout) == 0) return 0;
    const int number = errno;
    if (readerGone()) return 128 + SIGPIPE;
    return fault(std::string("lumetta-qr: cannot write to standard output") +
                 (number != 0 ? std::string(": ") + std::strerror(number) : std::string()));
}

// --split: every symbol of the sequence written to its own file (NAME-1-of-3.png), or
// printed one after another, and with --check each read back against its part of the text;
// a part that fails is named. Throws the face's errors as run's encoding does.
int runSequence(const std::string& text, const lumetta::cli::Options& options) {
    using namespace lumetta;
    const std::vector<Symbol> symbols = cli::encodeSymbols(text, options);
    const WriteOptions saving{.sync = options.sync, .replaceUnwritable = options.force, .dpi = options.dpi};
    int status = 0;
    std::string printed;
    std::vector<cli::SequencePicture> checkedParts;  // with --check, for the whole sequence's read
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const Symbol& symbol = symbols[i];
        const std::optional<SequencePart>& part = symbol.sequence();
        const std::string_view partText =
            part ? std::string_view(text).substr(part->offset, part->length) : std::string_view(text);
        const std::string label =
            part ? "part " + std::to_string(i + 1) + " of " + std::to_string(part->total) + ": " : std::string();
        const auto checked = [&](cli::CheckVerdict verdict) {
            if (verdict.kind != cli::CheckVerdict::Kind::Good) verdict.reason = label + verdict.reason;
            const int result = reportCheck(verdict, false);
            status = std::max(status, result);
            return result;
        };
        if (!options.outputPath.empty()) {
            const std::string path =
                part ? cli::partPath(options.outputPath, part->index, part->total) : options.outputPath;
            const cli::WrittenPicture written = cli::writeSymbolPicture(symbol, options, path, saving);
            if (written.outcome == cli::WrittenPicture::Outcome::TooSmall) return usageError(label + written.error);
            if (written.outcome == cli::WrittenPicture::Outcome::NotWritten) {
                if (const int signal = cli::interruptSignal()) return interrupted(signal);
                return fault("lumetta-qr: " + label + cli::printable(written.error));
            }
            if (written.outcome == cli::WrittenPicture::Outcome::NotReadBack)
                return fault("lumetta-qr: " + label + cli::printable(written.error));
            if (options.check) {
                if (checked(cli::checkPicture(*written.readBack, partText, *written.drawn)) == kExitFault)
                    return kExitFault;
                checkedParts.push_back({*written.readBack, *written.drawn});
            }
        }
        if (options.matrix) printed += (i > 0 ? "\n" : "") + cli::matrixText(symbol);
        if (options.terminal) printed += cli::terminalText(symbol);
        if (options.check && options.outputPath.empty()) {
            RenderOptions printedPicture;
            printedPicture.modulePixels = 4;
            printedPicture.margin = cli::kRenderedSymbolBorder;
            cli::SequencePicture drawn{cli::rgbPicture(render(symbol, printedPicture)),
                                       cli::drawnSymbol(symbol, printedPicture)};
            if (checked(cli::checkPicture(drawn.picture, partText, drawn.drawn)) == kExitFault) return kExitFault;
            checkedParts.push_back(std::move(drawn));
        }
    }
    // The parts read back together: in their places, joined to the whole text.
    if (checkedParts.size() > 1) {
        cli::CheckVerdict whole = cli::checkSequence(checkedParts, text);
        if (whole.kind == cli::CheckVerdict::Kind::Unreadable) whole.reason = "Unreadable: " + whole.reason;
        status = std::max(status, reportCheck(whole, false));
        if (status == kExitFault) return status;
    }
    if (const int failed = printSymbols(printed)) return failed;
    return status;
}

// --fix: the options with the change the check tried and found good, and that change.
struct Fix {
    lumetta::cli::Options options;
    std::string change;
};

int run(const lumetta::cli::Options& options, std::optional<Fix>* fix = nullptr) {
    using namespace lumetta;
    if (!options.batchPath.empty()) return runBatch(options);
    std::string text = options.text;
    if (options.textFromStdin) {
        // No code holds more than 7089 bytes (digits), plus a line end: reading stops there.
        constexpr std::size_t kLongest = 7089 + 2;
        std::string reason;
        const std::optional<std::string> input = picture::readAll(STDIN_FILENO, reason, kLongest);
        if (!input) {
            if (const int signal = cli::interruptSignal()) return interrupted(signal);
            return fault("lumetta-qr: cannot read standard input: " + reason);
        }
        if (input->size() > kLongest)
            return fault("lumetta-qr: standard input holds more than the 7089 bytes a QR code can hold");
        text = cli::stripOneNewline(*input);
    }
    int checkStatus = 0;
    try {
        if (options.split) return runSequence(text, options);
        std::optional<Symbol> symbol;
        if (!options.outputPath.empty()) {
            // A new file is not synced unless asked for; one that replaces an older file is.
            // A file the user could not write is replaced only with --force.
            const WriteOptions saving{.sync = options.sync, .replaceUnwritable = options.force, .dpi = options.dpi};
            const cli::WrittenPicture written = cli::writeOnePicture(text, options, options.outputPath, saving);
            if (written.outcome == cli::WrittenPicture::Outcome::TooSmall) return usageError(written.error);
            if (written.outcome == cli::WrittenPicture::Outcome::NotWritten) {
                if (const int signal = cli::interruptSignal()) return interrupted(signal);
                return fault("lumetta-qr: " + cli::printable(written.error));
            }
            if (written.outcome == cli::WrittenPicture::Outcome::NotReadBack)
                return fault("lumetta-qr: " + cli::printable(written.error));
            symbol = written.symbol;
            if (options.check) {
                const cli::DrawnSymbol& drawn = *written.drawn;
                // Modules narrower than 0.25 mm on paper are beyond many scanners.
                const int modulePixels = place(*symbol, drawn.options).modulePixels;
                if (options.dpi > 0 && modulePixels * 25.4 / options.dpi < 0.25)
                    std::fprintf(stderr,
                                 "lumetta-qr: warning: at %d dpi a module prints %.2f mm wide, under the 0.25 mm "
                                 "many scanners need; make the picture larger\n",
                                 options.dpi, modulePixels * 25.4 / options.dpi);
                const cli::CheckVerdict verdict = cli::checkPictureAndRemedies(*written.readBack, text, drawn, options);
                checkStatus = reportCheck(verdict, options.micro);
                if (checkStatus == kExitFault) return checkStatus;
                if (options.fix && fix && verdict.remedy) {
                    // The text as read: standard input has been read already.
                    Fix repaired{*verdict.remedy, verdict.remedyOptions};
                    repaired.options.text = text;
                    repaired.options.textFromStdin = false;
                    *fix = std::move(repaired);
                    return checkStatus;  // written again, printed and checked by the caller
                }
            }
        } else if (options.matrix || options.terminal || options.check) {
            symbol = cli::encodeSymbol(text, options);
        }
        std::string printed;
        if (options.matrix) printed += cli::matrixText(*symbol);
        if (options.terminal) printed += cli::terminalText(*symbol);
        if (options.check && options.outputPath.empty()) {
            // The printed symbol, black on white at four pixels a module, as a reader would see it.
            RenderOptions printedPicture;
            printedPicture.modulePixels = 4;
            printedPicture.margin = cli::kRenderedSymbolBorder;
            checkStatus = reportCheck(
                cli::checkPicture(cli::rgbPicture(render(*symbol, printedPicture)), text,
                                  cli::withSmallerVersion(cli::drawnSymbol(*symbol, printedPicture), text, options)),
                options.micro);
            if (checkStatus == kExitFault) return checkStatus;
        }
        if (const int failed = printSymbols(printed)) return failed;
    } catch (const InvalidText&) {
        return usageError("TEXT is not valid UTF-8");
    } catch (const std::exception& error) {
        // Faults of the encoder (a text too long for the level), index faults and failed
        // allocations: one English line, the module's own report behind --verbose.
        if (const std::string report = cli::moduleReport(error); options.verbose && !report.empty()) printError(report);
        return fault("lumetta-qr: " + cli::encoderFaultMessage(error));
    }
    return checkStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then makes a write fail with "File too large", which is reported
    // and cleaned up, instead of killing the program with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    lumetta::cli::installInterruptHandlers();
    // Should anything end the program abruptly, it leaves no temporary file behind.
    std::set_terminate([] {
        lumetta::picture::removeTemporaryFiles();
        std::abort();
    });
    using lumetta::cli::ParseResult;
    const ParseResult parsed = lumetta::cli::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
        case ParseResult::Action::Help: return printText(lumetta::cli::usageText());
        case ParseResult::Action::Version: return printText(std::string("lumetta-qr ") + LUMETTA_VERSION + "\n");
        case ParseResult::Action::UsageError: return usageError(parsed.error);
        case ParseResult::Action::Run: break;
    }
    if (const std::string warning = lumetta::cli::transparencyWarning(parsed.options); !warning.empty())
        printError("lumetta-qr: warning: " + warning);
    lumetta::cli::Options options = parsed.options;
    if (!options.styleExportPath.empty()) {
        if (const std::string error = lumetta::cli::exportStyle(options, options.styleExportPath); !error.empty())
            return fault("lumetta-qr: " + lumetta::cli::printable(error));
        if (options.styleOnly) return 0;
    }
    if (!options.logoPath.empty()) {
        // Read once, before anything is written: every picture (a batch's too) draws it.
        try {
            options.logo = std::make_shared<const lumetta::LogoImage>(lumetta::readLogo(options.logoPath));
        } catch (const lumetta::InvalidArgument& error) {
            return fault("lumetta-qr: " + lumetta::cli::printable(error.what()));
        }
    }
    std::optional<Fix> fix;
    int status = run(options, &fix);
    if (fix) {
        printError("lumetta-qr: fixed: " + fix->change);
        status = run(fix->options);
    }
    // Only the last way of saving without replacing can leave something behind.
    if (lumetta::picture::namesClaimedBeforeWriting())
        printError(
            "lumetta-qr: note: this file system can neither rename without replacing nor make hard links, so each "
            "new name was first taken by an empty file (a crash at that moment could leave one)");
    return status;
}
