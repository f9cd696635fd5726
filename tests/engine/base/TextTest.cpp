/*
 * Checks conversions between UTF-8, UTF-16 and single-byte text, including what broken input turns
 * into.
 */
#include "engine/base/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, Utf8RoundTrip) {
    const std::string s = "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x82";  // café € and a cake
    const WString w = WidenUtf8(s);
    EXPECT_EQ(w, u"Caf\u00e9 \u20ac \U0001F382");
    EXPECT_EQ(ToUtf8(w), s);
}

TEST(Text, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(WidenUtf8("a\xff"
                        "b"),
              u"a\ufffdb");
    EXPECT_EQ(WidenUtf8("\xc3"), u"\ufffd");          // cut sequence
    EXPECT_EQ(WidenUtf8("\xe0\x80\x80"), u"\ufffd");  // overlong
    EXPECT_EQ(WidenUtf8("\xed\xa0\x80"), u"\ufffd");  // encoded surrogate
    // A surrogate without its partner has no UTF-8 form, so the three bytes of U+FFFD come out.
    EXPECT_EQ(ToUtf8(WString(1, char16_t(0xD800))), "\xef\xbf\xbd");
}

TEST(Text, NarrowAndLatin1KeepLowBytes) {
    // U+0141 loses its high byte: 0x0141 becomes 0x41, the letter A.
    EXPECT_EQ(NarrowString(u"A\u00e9\u0141"), std::string("A\xe9\x41"));
    EXPECT_EQ(WidenLatin1("/Sounds/\xe9"), u"/Sounds/\u00e9");
}

}  // namespace
