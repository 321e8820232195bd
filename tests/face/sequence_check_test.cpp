// A Structured Append sequence read back whole by the check: the face's parts, painted,
// joined by zxing-cpp to the text; parts out of place, missing, blank, of another sequence
// or of another text are each named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/sequence_check.h"
#include "lumetta/encode.h"
#include "lumetta/render.h"

namespace lumetta {
namespace {

std::vector<Image> painted(const std::vector<Symbol>& symbols) {
    RenderOptions options;
    options.modulePixels = 4;
    std::vector<Image> images;
    for (const Symbol& symbol : symbols) images.push_back(render(symbol, options));
    return images;
}

check::序列检查结果 checked(const std::vector<Image>& images, std::string_view text) {
    std::vector<check::RGB图片> pictures;
    for (const Image& image : images)
        pictures.push_back({image.width, image.height, static_cast<std::size_t>(image.width) * 3, image.pixels});
    return check::检查序列(pictures, text);
}

const std::string kText = "Structured Append: one text over three symbols, joined again";

TEST(SequenceCheck, ThePartsJoinToTheText) {
    const check::序列检查结果 result = checked(painted(encodeSequence(kText, Level::M, 3)), kText);
    EXPECT_TRUE(result.完整) << result.英文;
    EXPECT_EQ(result.合并字节, kText);
    ASSERT_EQ(result.各部分.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(result.各部分[static_cast<std::size_t>(i)].序号, i);
        EXPECT_EQ(result.各部分[static_cast<std::size_t>(i)].总数, 3);
    }
    EXPECT_EQ(result.英文, "the sequence reads back whole: its 3 parts join to the text");
    // Mixed segments and Kanji in the parts join as well.
    const std::string japanese = "漢字とかなの文章を三つの記号に分けて、また一つに戻す";
    EXPECT_TRUE(checked(painted(encodeSequence(japanese, Level::Q, 3, {.kanji = true})), japanese).完整);
}

TEST(SequenceCheck, EachFaultIsNamed) {
    const std::vector<Image> parts = painted(encodeSequence(kText, Level::M, 3));
    struct Case {
        const char* name;
        std::vector<Image> images;
        std::string text;
        std::string english;
    };
    Image blank = parts[1];
    std::fill(blank.pixels.begin(), blank.pixels.end(), std::uint8_t{255});
    const std::vector<Image> plain = painted({encode("a symbol of its own", Level::M)});
    // Same count, another text: another parity.
    const std::vector<Image> other = painted(encodeSequence("Another text in three parts, other parity!", Level::M, 3));
    const std::vector<Case> cases = {
        {"swapped", {parts[1], parts[0], parts[2]}, kText, "part 1 reads as part 2"},
        {"missing", {parts[0], parts[1]}, kText, "part 1 names a sequence of 3, not 2"},
        {"blank", {parts[0], blank, parts[2]}, kText, "part 2 of 3 does not read"},
        {"plain", {parts[0], plain[0], parts[2]}, kText, "part 2 carries no Structured Append header"},
        {"mixed", {parts[0], other[1], parts[2]}, kText, "part 2 belongs to another sequence"},
        {"other text", parts, kText + "!", "the parts joined read back as other text"},
    };
    for (const Case& c : cases) {
        const check::序列检查结果 result = checked(c.images, c.text);
        EXPECT_FALSE(result.完整) << c.name;
        EXPECT_EQ(result.英文, "the sequence does not read back whole: " + c.english) << c.name;
        EXPECT_FALSE(result.中文.empty()) << c.name;
    }
}

}  // namespace
}  // namespace lumetta
