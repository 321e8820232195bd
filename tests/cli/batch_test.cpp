// The batch line reader on its own: names, numbering and the reasons a line is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <optional>

#include "cli/batch.h"
#include "picture/picture.h"

namespace lumetta::cli {
namespace {

// One expected code. Its number is the line's position in the input counted from 1, and blank or
// refused lines use up a number too.
struct Named {
    std::size_t number;
    std::string name;
    // May be empty: "n\t" asks for a code with no text, while a wholly blank line is skipped.
    std::string text;
};

TEST(BatchLines, NamesNumbersAndRefusals) {
    const struct {
        const char* label;
        // In the case at the limit, "n\t" takes two bytes, so kMaxLineBytes - 2 digits fill the
        // line exactly; the carriage return before the newline does not count towards the limit.
        std::string input;
        std::vector<Named> lines;
        // Blank lines appear neither here nor in lines: "x\r\n\r\n\ny\r\n" gives codes 1 and 4 and
        // no error.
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
        {"a name used by an earlier number clashes", "hello\n1\tx\n", {{1, "1", "hello"}}, {2}},
        {"a byte order mark is not part of the first name",
         "\xEF\xBB\xBF"
         "a\tx\n",
         {{1, "a", "x"}},
         {}},
        {"nor of the first text", "\xEF\xBB\xBFtext", {{1, "1", "text"}}, {}},
        {"only at the very start", "a\tx\n\xEF\xBB\xBF\ty\n", {{1, "a", "x"}, {2, "\xEF\xBB\xBF", "y"}}, {}},
        {"a line beyond the limit",
         "a\tx\n" + std::string(kMaxLineBytes + 1, 'z') + "\nb\ty",
         {{1, "a", "x"}, {3, "b", "y"}},
         {2}},
        {"a line at the limit, CRLF",
         "n\t" + std::string(kMaxLineBytes - 2, '7') + "\r\n",
         {{1, "n", std::string(kMaxLineBytes - 2, '7')}},
         {}},
        {"invalid UTF-8 text", "a\t\xc0\xaf\nb\t\xed\xa0\x80\nc\tok\n", {{3, "c", "ok"}}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const BatchInput read = readBatchLines(c.input);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(read.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(read.lines[i].number, c.lines[i].number);
            EXPECT_EQ(read.lines[i].name, c.lines[i].name);
            EXPECT_EQ(read.lines[i].text, c.lines[i].text);
        }
        std::vector<std::size_t> errorLines;
        for (const BatchLineError& error : read.errors) {
            errorLines.push_back(error.number);
            // A reason may quote a refused name, and names can hold control bytes such as the
            // escape in "\x1b[2J". It has to stay on one line and must not pass a raw escape on to
            // a terminal.
            EXPECT_EQ(error.reason.find_first_of("\n\r\x1b"), std::string::npos) << error.reason;
        }
        EXPECT_EQ(errorLines, c.errorLines);
    }
}

// The reader gets its bytes in pieces of any size: every split gives the same lines, and
// a line far beyond the limit is dropped without being kept.
TEST(BatchLines, AnySplitOfTheStreamGivesTheSameLines) {
    // Pieces of one or two bytes cut the three-byte mark apart, and some sizes part a carriage
    // return from its newline. Even 65536 bytes do not hold the line of 100000, so its state has
    // to carry over from piece to piece.
    const std::string input = "\xEF\xBB\xBFone\r\ntwo\n\n" + std::string(100000, 'x') + "\r\nthree";
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{65536}}) {
        SCOPED_TRACE(piece);
        LineReader reader(textSource(input, piece));
        std::vector<std::string> texts;
        std::vector<bool> tooLong;
        // The same object serves every call, so next has to reset both text and tooLong: "three"
        // comes right after the overlong line and must show no trace of it.
        LineReader::Line line;
        while (reader.next(line) == LineReader::Next::Line) {
            EXPECT_EQ(line.number, texts.size() + 1);
            EXPECT_LE(line.text.size(), kMaxLineBytes);
            texts.push_back(line.text);
            tooLong.push_back(line.tooLong);
        }
        // The overlong line is still returned, with empty text and its flag set, so it keeps
        // number 4 and "three" is number 5.
        EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "", "", "three"}));
        EXPECT_EQ(tooLong, (std::vector<bool>{false, false, false, true, false}));
    }
}

TEST(BatchLines, ReadErrorsAreReported) {
    // Fails the way read(2) does, with -1 and the cause in errno.
    LineReader reader([](char*, std::size_t) {
        errno = EIO;
        return -1L;
    });
    LineReader::Line line;
    // A failed read must differ from the end of input, or a batch cut short would look complete.
    EXPECT_EQ(reader.next(line), LineReader::Next::Error);
    EXPECT_EQ(reader.error(), EIO);
}

// In a folder that does not tell letter case apart, names that differ only in case are
// one file: the second is a duplicate.
TEST(BatchLines, NamesDifferingInCaseClashWhereTheFolderFoldsCase) {
    // The second pair is "Äpfel" and "äPFEL" in UTF-8, so folding only ASCII letters would miss
    // that clash.
    const std::string input = "Three\tx\nthree\ty\n\xC3\x84pfel\tz\n\xC3\xA4PFEL\tw\n";
    const BatchInput plain = readBatchLines(input, false);
    EXPECT_EQ(plain.lines.size(), 4u);
    EXPECT_TRUE(plain.errors.empty());
    const BatchInput folded = readBatchLines(input, true);
    ASSERT_EQ(folded.lines.size(), 2u);
    ASSERT_EQ(folded.errors.size(), 2u);
    EXPECT_EQ(folded.errors[0].number, 2u);
    EXPECT_NE(folded.errors[0].reason.find("already used on line 1"), std::string::npos) << folded.errors[0].reason;
    EXPECT_EQ(folded.errors[1].number, 4u);
}

// Where the folder folds case, names are compared by their full Unicode case folding, not
// letter by letter: final and medial sigma, sharp s and "ss", the Kelvin and Ohm signs,
// ligatures. The second name of each pair is refused, naming the earlier line and name.
TEST(BatchLines, NamesThatFoldAlikeClashWhereTheFolderFoldsCase) {
    const struct {
        const char* first;
        const char* second;
        bool clash;
    } pairs[] = {
        {"\u03C3", "\u03C2", true},          // σ, ς
        {"\u03A3", "\u03C2", true},          // Σ, ς
        {"\u00DF", "ss", true},              // ß, ss
        {"\u00C5", "A", false},              // Å, A: an accent is no letter case
        {"\u1E9E", "ss", true},              // ẞ, ss
        {"stra\u00DFe", "STRASSE", true},    // straße, STRASSE
        {"\u212A", "k", true},               // Kelvin sign, k
        {"K", "\u212A", true},               // K, Kelvin sign
        {"\u2126", "\u03C9", true},          // Ohm sign, ω
        {"\uFB01le", "FILE", true},          // ﬁle, FILE
        {"\u0130", "i\u0307", true},         // İ, i with a combining dot
        {"I", "\u0131", false},              // I, dotless ı: only Turkish folds them
        {"\U00010400", "\U00010428", true},  // Deseret capital and small long I
        {"\u00C5", "\u212B", true},          // Å, Angstrom sign
    };
    for (const auto& pair : pairs) {
        const std::string first = pair.first;
        const std::string second = pair.second;
        SCOPED_TRACE(printable(first) + " / " + printable(second));
        const std::string input = first + "\tx\n" + second + "\ty\n";
        EXPECT_EQ(readBatchLines(input, false).lines.size(), 2u) << "a folder that tells case apart";
        const BatchInput folded = readBatchLines(input, true);
        if (!pair.clash) {
            EXPECT_EQ(folded.lines.size(), 2u);
            continue;
        }
        ASSERT_EQ(folded.lines.size(), 1u);
        ASSERT_EQ(folded.errors.size(), 1u);
        EXPECT_EQ(folded.errors[0].number, 2u);
        EXPECT_EQ(folded.errors[0].reason, "name '" + printable(second) + "' already used on line 1 as '" +
                                               printable(first) + "' (the folder does not tell letter case apart)");
    }
}

TEST(BatchLines, CountMatchesTheReader) {
    // These are the inputs where two ways of counting could part: nothing at all, a missing final
    // newline, blank lines and CRLF.
    for (const std::string input : {"", "a", "a\n", "a\n\n", "\n", "a\nb", "a\r\nb\r\n"}) {
        std::size_t read = 0;
        LineReader reader(textSource(input));
        LineReader::Line line;
        while (reader.next(line) == LineReader::Next::Line) ++read;
        EXPECT_EQ(countLines(input), read) << printable(input);
    }
}

}  // namespace
}  // namespace lumetta::cli
