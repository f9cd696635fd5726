// Line wrapping of the story's subtitles and page: the breaks, the line limit, and words
// too wide for a line.

#include <gtest/gtest.h>

#include "game/scenes/StoryText.h"

namespace {

// Every character is 10 pixels wide.
float Measure(WStringView text) {
    return 10.0f * static_cast<float>(text.size());
}

struct WrapCase {
    const char* name;
    WString text;
    float width;
    std::vector<WString> lines;
};

TEST(StoryWrapText, SplitsAtBarsSpacesAndInsideLongWords) {
    const WrapCase cases[] = {
        {"two words joined by a bar", u"ab|cd", 100, {u"ab", u"cd"}},
        {"a word and a bar", u"ab|", 100, {u"ab", u""}},
        {"empty text", u"", 100, {u""}},
        {"short text", u"a cat sat", 100, {u"a cat sat"}},
        // The width test comes before a character is added: "the cat " is 80 wide.
        {"wrap after the last space", u"the cat sat on", 70, {u"the cat ", u"sat on"}},
        {"a bar resets the break position",
         u"aaaa bbbb|cc dddddd",
         60,
         {u"aaaa ", u"bbbb", u"cc ", u"dddddd"}},
        {"a word wider than a line is split, not lost",
         u"abcdefghij",
         40,
         {u"abcd", u"efgh", u"ij"}},
        {"no break after a bar splits the word", u"a b|cdefghi", 30, {u"a b", u"cde", u"fghi"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapText(c.text, Measure, c.width), c.lines);
    }
}

TEST(StoryWrapText, StopsAtEightWrappedLinesButNotAtBars) {
    const WString many(200, u'x');
    const std::vector<WString> lines = WrapText(many, Measure, 50);
    ASSERT_EQ(lines.size(), kWrapMaxLines);
    for (const WString& line : lines)
        EXPECT_EQ(line, u"xxxxx");
    const std::vector<WString> bars = WrapText(u"a|b|c|d|e|f|g|h|i|j", Measure, 50);
    EXPECT_EQ(bars.size(), 10u);
}

}  // namespace
