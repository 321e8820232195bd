// Fuzzes the batch line reader as a stream: the input arrives in pieces whose sizes the
// first bytes choose. Properties: it never throws; lines are numbered 1, 2, ... as a
// plain split at "\n" numbers them (a byte order mark dropped first, one "\r" before the
// "\n" dropped); a line is its text exactly when it is within the limit, and otherwise is
// reported too long without its text; countLines agrees; every split gives the same
// lines; the namer accepts only safe, unique names.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "fuzz/fuzz_support.h"

using namespace lumetta;
using namespace lumetta::fuzz;

namespace {

std::vector<std::string> plainSplit(std::string_view input) {
    if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < input.size()) {
        const std::size_t end = input.find('\n', start);
        std::string line(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    输入读取器 读(data, size);
    // Piece sizes 1..256 cycling through a small table the input chooses.
    std::vector<std::size_t> pieces;
    for (int i = 0; i < 4; ++i) pieces.push_back(static_cast<std::size_t>(读.字节()) + 1);
    const bool foldCase = (读.字节() & 1) != 0;
    // Long lines are made cheaply: a byte repeats a run of 'a' this long at the end.
    const std::size_t padding = static_cast<std::size_t>(读.十六位() & 0x3FFF);
    std::string input(读.其余());
    input.insert(input.size() / 2, padding, 'a');

    std::size_t offset = 0;
    std::size_t call = 0;
    cli::LineReader reader([&](char* buffer, std::size_t room) {
        const std::size_t part = std::min({room, pieces[call++ % pieces.size()], input.size() - offset});
        std::memcpy(buffer, input.data() + offset, part);
        offset += part;
        return static_cast<long>(part);
    });
    const std::vector<std::string> expected = plainSplit(input);
    std::size_t count = 0;
    cli::LineReader::Line line;
    std::vector<cli::LineReader::Line> read;
    while (reader.next(line) == cli::LineReader::Next::Line) {
        断言(count < expected.size(), "more lines than a plain split");
        断言(line.number == count + 1, "lines numbered in order");
        const std::string& want = expected[count];
        if (want.size() > cli::kMaxLineBytes) {
            断言(line.tooLong && line.text.empty(), "a line beyond the limit is reported too long without its text");
        } else {
            断言(!line.tooLong && line.text == want, "a line within the limit is its text");
        }
        read.push_back(line);
        ++count;
    }
    断言(count == expected.size(), "as many lines as a plain split");
    断言(offset == input.size(), "the whole input read");
    // countLines sees the mark as bytes of the first line: the same number of lines unless
    // the input is only the mark.
    const std::string_view all(input);
    if (!(all.size() == 3 && all == "\xEF\xBB\xBF")) 断言(cli::countLines(all) == count, "countLines agrees");

    cli::LineNamer namer(count, foldCase);
    std::set<std::string> names;
    for (cli::LineReader::Line& raw : read) {
        const bool blank = raw.text.empty() && !raw.tooLong;
        cli::BatchLine named;
        cli::BatchLineError error;
        switch (namer.name(std::move(raw), named, error)) {
            case cli::LineNamer::Kind::Blank: 断言(blank, "only an empty line is blank"); break;
            case cli::LineNamer::Kind::Error:
                断言(error.reason.find_first_of("\n\r") == std::string::npos, "a reason is one line");
                break;
            case cli::LineNamer::Kind::Line: {
                断言(!named.name.empty() && named.name != "." && named.name != "..", "a name is a file name");
                for (const char c : named.name)
                    断言(c != '/' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "no '/' or control in a name");
                std::string key = named.name;
                if (foldCase)
                    for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                断言(names.insert(key).second, "every accepted name is new");
                break;
            }
        }
    }
    return 0;
}
