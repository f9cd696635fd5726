// The shared word-wrapper, as one table over a fixed-width measure (10 pixels a character).

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Text.h"
#include "game/panels/WordWrap.h"

namespace {

// Makes widths easy to read in the table: a width of 80 holds eight characters, spaces included.
float TenPerCharacter(WStringView text) {
    return 10.0f * static_cast<float>(text.size());
}

// One row of the table: the input, the label's width in pixels, how many labels there are, and the
// exact lines expected.
struct WrapCase {
    const char* name;
    const char16_t* text;
    float width;
    std::size_t maxLines;
    std::vector<WString> lines;
};

// At width 80, "one two t" would measure 90, so the line ends at the last space before it. That
// space belongs to neither line, which leaves "one two" and "three". Text beyond the last label is
// dropped, not squeezed in.
TEST(WordWrap, BreaksGuardsAndCaps) {
    const WrapCase cases[] = {
        {"empty text gives one empty line", u"", 100, 4, {u""}},
        {"fits on one line", u"one two", 100, 4, {u"one two"}},
        {"breaks at the last space", u"one two three", 80, 4, {u"one two", u"three"}},
        {"forced break", u"one|two", 100, 4, {u"one", u"two"}},
        {"trailing bar gives an extra line", u"one|", 100, 4, {u"one", u""}},
        // After the forced break the old space position (in "aaaa b") belongs to the
        // line before; the new line breaks at its own.
        {"forced break resets the break position",
         u"aaaa b|cccccc dd",
         80,
         4,
         {u"aaaa b", u"cccccc", u"dd"}},
        {"word wider than the label is cut, never past it",
         u"abcdefghijkl",
         50,
         4,
         {u"abcde", u"fghij", u"kl"}},
        {"long word after a short one", u"ab cdefghij", 50, 4, {u"ab", u"cdefg", u"hij"}},
        {"nothing written past the last label", u"aa bb cc dd ee ff", 20, 3, {u"aa", u"bb", u"cc"}},
        {"a long word cannot fill more labels than there are",
         u"abcdefghijklmnop",
         30,
         2,
         {u"abc", u"def"}},
        {"space at the edge is the break", u"abcde fg", 50, 4, {u"abcde", u"fg"}},
        {"zero labels count as one", u"a|b", 100, 0, {u"a"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<WString> lines = WrapWords(c.text, c.width, TenPerCharacter, c.maxLines);
        EXPECT_EQ(lines, c.lines);
        // A limit of 0 is treated as 1, so the caller gets a line even then.
        EXPECT_LE(lines.size(), std::max<std::size_t>(c.maxLines, 1));
        // Holds whatever the table expects: no line may be wider than its label, even when a word
        // had to be cut.
        for (const WString& line : lines)
            EXPECT_LE(TenPerCharacter(line), c.width) << ToUtf8(line);
    }
}

}  // namespace
