// The batch line reader on its own: names, numbering and the reasons a line is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/batch.h"

namespace lumetta::cli {
namespace {

struct Named {
    std::size_t number;
    std::string name;
    std::string text;
};

TEST(BatchLines, NamesNumbersAndRefusals) {
    const struct {
        const char* label;
        std::string input;
        std::vector<Named> lines;
        std::vector<std::size_t> errorLines;
    } cases[] = {
        {"empty input", "", {}, {}},
        {"no final newline", "a\tx", {{1, "a", "x"}}, {}},
        {"numbers padded to the last line's width",
         "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n",
         {{1, "01", "a"},
          {2, "02", "b"},
          {3, "03", "c"},
          {4, "04", "d"},
          {5, "05", "e"},
          {6, "06", "f"},
          {7, "07", "g"},
          {8, "08", "h"},
          {9, "09", "i"},
          {10, "10", "j"}},
         {}},
        {"CRLF and blank lines", "x\r\n\r\n\ny\r\n", {{1, "1", "x"}, {4, "4", "y"}}, {}},
        {"a second tab stays in the text", "n\ta\tb\n", {{1, "n", "a\tb"}}, {}},
        {"empty text is a code", "n\t\n", {{1, "n", ""}}, {}},
        {"unsafe names", "\tx\n.\tx\n..\tx\na/b\tx\n\x1b[2J\tx\nc\xc2\x85\tx\n\xff\tx\n", {}, {1, 2, 3, 4, 5, 6, 7}},
        {"a number used as a name clashes", "2\tx\nhello\n", {{1, "2", "x"}}, {2}},
        {"invalid UTF-8 text", "a\t\xc0\xaf\nb\t\xed\xa0\x80\nc\tok\n", {{3, "c", "ok"}}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const BatchInput read = readBatchLines(c.input);
        ASSERT_EQ(read.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(read.lines[i].number, c.lines[i].number);
            EXPECT_EQ(read.lines[i].name, c.lines[i].name);
            EXPECT_EQ(read.lines[i].text, c.lines[i].text);
        }
        std::vector<std::size_t> errorLines;
        for (const BatchLineError& error : read.errors) {
            errorLines.push_back(error.number);
            EXPECT_EQ(error.reason.find_first_of("\n\r\x1b"), std::string::npos) << error.reason;
        }
        EXPECT_EQ(errorLines, c.errorLines);
    }
}

}  // namespace
}  // namespace lumetta::cli
