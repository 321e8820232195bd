// The batch's namer on its own, as a stream still open feeds it: more lines than were
// counted before the first picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/line_namer.h"

namespace lumetta::cli {
namespace {

LineNamer::Kind name(LineNamer& namer, std::size_t number, const std::string& text, BatchLine& line,
                     BatchLineError& error) {
    return namer.name(LineReader::Line{number, text, false}, line, error);
}

// Lines beyond the count read ahead are numbered at their own width, and a later line
// named as one of those numbers is refused as a name an earlier line used; a name that
// is a number with other padding is not that line's file.
TEST(LineNamer, LinesBeyondTheCountReadAheadAreNumberedAndGuarded) {
    LineNamer namer(2, false);
    BatchLine line;
    BatchLineError error;
    std::vector<std::string> names;
    for (std::size_t number = 1; number <= 10; ++number) {
        ASSERT_EQ(name(namer, number, "text", line, error), LineNamer::Kind::Line);
        names.push_back(line.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    ASSERT_EQ(name(namer, 11, "10\tx", line, error), LineNamer::Kind::Error);
    EXPECT_EQ(error.number, 11u);
    EXPECT_EQ(error.reason, "name '10' already used on line 10");
    EXPECT_EQ(name(namer, 12, "03\tx", line, error), LineNamer::Kind::Line);
    EXPECT_EQ(line.name, "03");
    ASSERT_EQ(name(namer, 13, "13\tx", line, error), LineNamer::Kind::Line) << "a number no earlier line is named by";
}

}  // namespace
}  // namespace lumetta::cli
