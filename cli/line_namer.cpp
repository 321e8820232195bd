#include "cli/line_namer.h"

#include <algorithm>
#include <cstdlib>

#include "cli/options.h"
#include "cli/unicode.h"

namespace lumetta::cli {
namespace {

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = decodeUtf8(text, i).length;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Why a name cannot be a file name inside the output folder; empty when it can.
std::string unsafeName(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name == "." || name == "..") return "name '" + std::string(name) + "' is not a file name";
    if (name.find('/') != std::string_view::npos) return "name '" + printable(name) + "' holds '/'";
    if (!validUtf8(name)) return "name is not valid UTF-8";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c1 = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) return "name '" + printable(name) + "' holds a control character";
    }
    return {};
}

// Splits a line into its name and text: whether it names itself (name TAB text).
bool split(std::string& text, BatchLine& line) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        line.text = std::move(text);
        return false;
    }
    line.name = text.substr(0, tab);
    line.text = text.substr(tab + 1);
    return true;
}

LineNamer::Kind refuse(BatchLineError& error, std::size_t number, std::string reason) {
    error = {number, std::move(reason)};
    return LineNamer::Kind::Error;
}

}  // namespace

LineNamer::LineNamer(std::size_t lineCount, bool foldCase)
    : width_(std::to_string(lineCount).size()), foldCase_(foldCase), numbered_(lineCount + 1, false) {}

std::string LineNamer::numberedName(std::size_t number) const {
    const std::string digits = std::to_string(number);
    return std::string(width_ > digits.size() ? width_ - digits.size() : 0, '0') + digits;
}

// Where the folder does not tell letter case apart, names are compared by their full case
// folding, which joins what a casefolded ext4 folder joins and every name with its upper
// case (as exFAT and NTFS compare names), the dotless i aside, which only Turkish folds.
std::string LineNamer::key(const std::string& name) const { return foldCase_ ? caseFolded(name) : name; }

// The earlier line that line number's name is the number of (so the file is that line's),
// 0 when there is none.
std::size_t LineNamer::numberNamed(const std::string& name, std::size_t number) const {
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    const std::size_t earlier = std::strtoull(name.c_str(), nullptr, 10);
    if (earlier >= 1 && earlier < number && earlier < numbered_.size() && numbered_[earlier] &&
        numberedName(earlier) == name)
        return earlier;
    return 0;
}

// The refusal of a name an earlier line used; earlierName is that line's name where it is
// not this one byte for byte.
std::string LineNamer::usedBefore(const std::string& name, std::size_t first, const std::string& earlierName) const {
    std::string reason = "name '" + printable(name) + "' already used on line " + std::to_string(first);
    if (!earlierName.empty() && earlierName != name) reason += " as '" + printable(earlierName) + "'";
    if (foldCase_) reason += " (the folder does not tell letter case apart)";
    return reason;
}

LineNamer::Kind LineNamer::name(LineReader::Line raw, BatchLine& line, BatchLineError& error) {
    const std::size_t number = raw.number;
    if (raw.tooLong)
        return refuse(error, number,
                      "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes, more than a QR code holds");
    if (raw.text.empty()) return Kind::Blank;
    line = BatchLine{};
    line.number = number;
    const bool named = split(raw.text, line);
    if (!named) line.name = numberedName(number);
    if (std::string reason = unsafeName(line.name); !reason.empty()) return refuse(error, number, std::move(reason));
    if (!validUtf8(line.text)) return refuse(error, number, "text is not valid UTF-8");
    std::string nameKey = key(line.name);
    if (const auto found = named_.find(nameKey); found != named_.end()) {
        const std::string& earlierName = found->second.name.empty() ? found->first : found->second.name;
        return refuse(error, number, usedBefore(line.name, found->second.line, earlierName));
    }
    if (!named) {
        // Lines beyond the count known at the start (a stream still open) add to the list.
        if (number >= numbered_.size()) numbered_.resize(number + 1, false);
        numbered_[number] = true;
        return Kind::Line;
    }
    if (const std::size_t earlier = numberNamed(line.name, number))
        return refuse(error, number, usedBefore(line.name, earlier, {}));
    // The name itself is kept only where its key differs from it.
    std::string kept = nameKey != line.name ? line.name : std::string();
    named_.emplace(std::move(nameKey), Named{number, std::move(kept)});
    return Kind::Line;
}

BatchInput readBatchLines(std::string_view input, bool foldCase) {
    BatchInput result;
    LineReader reader(textSource(input));
    LineNamer namer(countLines(input), foldCase);
    LineReader::Line raw;
    while (reader.next(raw) == LineReader::Next::Line) {
        BatchLine line;
        BatchLineError error;
        switch (namer.name(std::move(raw), line, error)) {
            case LineNamer::Kind::Line: result.lines.push_back(std::move(line)); break;
            case LineNamer::Kind::Error: result.errors.push_back(std::move(error)); break;
            case LineNamer::Kind::Blank: break;
        }
    }
    return result;
}

}  // namespace lumetta::cli
