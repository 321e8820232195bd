#include "cli/batch_line.h"

#include <execinfo.h>

#include <exception>
#include <new>
#include <optional>

#include "cli/one_picture.h"
#include "cli/output.h"
#include "cli/readback.h"
#include "picture/formats.h"

namespace lumetta::cli {
namespace {

LineOutcome failed(std::string reason) { return {LineOutcome::Kind::Failed, std::move(reason), {}, false}; }

// A line's outcome when memory ran out: the text fits the string's own room, so making it
// allocates nothing.
LineOutcome outOfMemory() { return failed("out of memory"); }

LineOutcome encoderFault(const std::exception& error) {
    LineOutcome outcome = failed(encoderFaultMessage(error));
    outcome.report = moduleReport(error);
    return outcome;
}

// The outcome of a picture not written or not read back; nothing when it was.
std::optional<LineOutcome> notWritten(const WrittenPicture& written) {
    switch (written.outcome) {
        case WrittenPicture::Outcome::Written: return std::nullopt;
        case WrittenPicture::Outcome::TooSmall: return failed(written.error);
        case WrittenPicture::Outcome::NotWritten:
            if (picture::savesInterrupted()) return LineOutcome{LineOutcome::Kind::Interrupted, {}, {}, false};
            return failed(printable(written.error));
        case WrittenPicture::Outcome::NotReadBack: return failed(printable(written.error));
    }
    return std::nullopt;
}

LineOutcome checked(const CheckVerdict& verdict) {
    switch (verdict.kind) {
        case CheckVerdict::Kind::Good: return {LineOutcome::Kind::Written, {}, {}, false};
        case CheckVerdict::Kind::Fragile: return {LineOutcome::Kind::Written, verdict.reason, {}, false};
        case CheckVerdict::Kind::Unreadable: return {LineOutcome::Kind::CheckFailed, verdict.reason, {}, false};
        case CheckVerdict::Kind::Unavailable: return {LineOutcome::Kind::Written, verdict.reason, {}, true};
        case CheckVerdict::Kind::Failed: return failed(verdict.reason);
    }
    return failed("internal error");
}

// --split: the line's sequence as NAME-1-of-3.png and so on, each part checked against its
// own text with --check; the first part that fails is the line's outcome, named.
LineOutcome writeSequence(const BatchLine& line, const Options& options, const std::string& name,
                          const WriteOptions& saving) {
    const std::vector<Symbol> symbols = encodeSymbols(line.text, options);
    LineOutcome result{LineOutcome::Kind::Written, {}, {}, false};
    for (const Symbol& symbol : symbols) {
        const std::optional<SequencePart>& part = symbol.sequence();
        const std::string label =
            part ? "part " + std::to_string(part->index + 1) + " of " + std::to_string(part->total) + ": " : "";
        const WrittenPicture written =
            writeSymbolPicture(symbol, options, part ? partPath(name, part->index, part->total) : name, saving);
        if (std::optional<LineOutcome> outcome = notWritten(written)) {
            if (!outcome->message.empty()) outcome->message = label + outcome->message;
            return std::move(*outcome);
        }
        if (!options.check) continue;
        const std::string_view text =
            part ? std::string_view(line.text).substr(part->offset, part->length) : std::string_view(line.text);
        LineOutcome outcome = checked(checkPicture(*written.readBack, text, *written.drawn));
        if (!outcome.message.empty()) outcome.message = label + outcome.message;
        if (outcome.kind != LineOutcome::Kind::Written) return outcome;
        if (result.message.empty()) result = std::move(outcome);  // the first warning
    }
    return result;
}

LineOutcome writeLine(const BatchLine& line, const Options& options, const picture::Folder& folder) {
    // Every step by the folder's descriptor; only a file that replaces an older one is
    // synced (with --sync the folder is synced once at the end).
    const WriteOptions saving{.sync = false,
                              .replace = options.force,
                              .followLinks = false,
                              .folder = folder.descriptor(),
                              .dpi = options.dpi};
    const std::string name = line.name + "." + std::string(picture::writtenExtension(options.outputFormat));
    try {
        if (options.split) return writeSequence(line, options, name, saving);
        const WrittenPicture written = writeOnePicture(line.text, options, name, saving);
        if (std::optional<LineOutcome> outcome = notWritten(written)) return std::move(*outcome);
        if (!options.check) return {LineOutcome::Kind::Written, {}, {}, false};
        return checked(checkPicture(*written.readBack, line.text, *written.drawn));
    } catch (const InvalidText&) {
        return failed("text is not valid UTF-8");
    } catch (const std::exception& error) {
        return encoderFault(error);
    }
}

}  // namespace

LineOutcome writeBatchLine(const BatchLine& line, const Options& options, const picture::Folder& folder) {
    try {
        if (picture::savesInterrupted()) return {LineOutcome::Kind::Interrupted, {}, {}, false};
        return writeLine(line, options, folder);
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    } catch (const std::exception& fault) {
        try {
            return encoderFault(fault);
        } catch (const std::bad_alloc&) {
            return outOfMemory();
        }
    }
}

void settleProcess() {
    void* frame = nullptr;
    (void)::backtrace(&frame, 1);
}

}  // namespace lumetta::cli
