/*
 * Checks the formatter against exact expected strings: ordinary conversions first, then bad
 * arguments, the output parameter and very long results.
 */
#include "engine/base/FormatString.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatString, ConversionsAndFlags) {
    struct Case {
        WString expected, got;
    } cases[] = {
        {u"id (7) more than element size (3)",
         FormatText(u"id (%d) more than element size (%d)", 7, 3)},
        {u"\u00aa1250", FormatText(u"\u00aa%d", 1250)},
        {u"05:07", FormatText(u"%02d:%02d", 5, 7)},
        {u"[  42]", FormatText(u"[%4d]", 42)},
        {u"[42  ]", FormatText(u"[%-4d]", 42)},
        {u"ff FF", FormatText(u"%x %X", 255u, 255)},
        {u"3.14", FormatText(u"%.2f", 3.14159)},
        {u"100%", FormatText(u"%d%%", 100)},
        {u"-5 4294967291", FormatText(u"%d %u", -5, 4294967291u)},
        {u"Can't read resource file - /a/\u00e9.pak",
         FormatText(u"Can't read resource file - %s", WString(u"/a/\u00e9.pak"))},
        {u"narrow caf\u00e9", FormatText(u"narrow %s", "caf\xc3\xa9")},
        {u"[  ab]", FormatText(u"[%4s]", u"ab")},
        {u"abc", FormatText(u"%.3s", u"abcdef")},
        {u"x=A", FormatText(u"x=%c", u'A')},
        {u"[   7]", FormatText(u"[%*d]", 4, 7)},
        {u"%q stays", FormatText(u"%q stays")},
        {u"64 bits: 12345678901", FormatText(u"64 bits: %I64d", 12345678901LL)},
        {u"long: 9", FormatText(u"long: %ld", 9L)},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports every failing row.
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(FormatString, MissingOrMismatchedArgumentsNeverReadGarbage) {
    // A conversion without an argument, or with one of the wrong type, leaves a visible (?) in the
    // text, and the conversions before it still come out.
    EXPECT_EQ(FormatText(u"%d and %d", 1), u"1 and (?)");
    EXPECT_EQ(FormatText(u"%d", u"text"), u"(?)");
    EXPECT_EQ(FormatText(u"trailing %"), u"trailing %");
    EXPECT_EQ(FormatText(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
}

TEST(FormatString, AssignsToOutAndReturnsIt) {
    WString out = u"old";
    WString& r = FormatString(out, u"%d", 5);
    // Compares addresses: the result must be the caller's own string, not a copy, and its old text
    // must be gone.
    EXPECT_EQ(&r, &out);
    EXPECT_EQ(out, u"5");
}

TEST(FormatString, LongResultsAreNotCut) {
    // Long enough to show up a fixed-size buffer: 3000 characters and the exclamation mark must
    // give 3001.
    const WString big(3000, u'x');
    EXPECT_EQ(FormatText(u"%s!", big).size(), 3001u);
    EXPECT_EQ(FormatText(u"%600d", 1).size(), 600u);
    // A precision taken from the arguments is capped as a written one is, and a negative
    // one means none.
    EXPECT_EQ(FormatText(u"%.*f", 1 << 30, 1.5).size(), 4096u + 2);
    // Were -1 taken as a length of zero, the result would be empty.
    EXPECT_EQ(FormatText(u"%.*s", -1, u"abc"), u"abc");
    // A negative width from the arguments means left alignment in its absolute value, so -3 pads 7
    // to three places on the right.
    EXPECT_EQ(FormatText(u"[%*d]", -3, 7), u"[7  ]");
    // The smallest integers have no positive counterpart in their own type, so simply negating
    // them would overflow; the width must still end at the cap of 4096.
    EXPECT_EQ(FormatText(u"%*d", INT64_MIN, 7).size(), 4096u);
    EXPECT_EQ(FormatText(u"%*d", INT32_MIN, 7).size(), 4096u);
}

}  // namespace
