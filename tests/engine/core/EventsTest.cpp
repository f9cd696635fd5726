/*
 * Checks how input events pack their payloads, and how typed characters gather in a global text
 * until a long enough pause empties it. Events are built with their constructors and read back
 * through fields, accessors or raw bytes. The typed text tests pass one character, or 0 for an
 * idle frame, to AdvanceTypedText. They then read TypedText and TypedTextIdleFrames, globals that
 * outlive a test, so the fixture resets both before each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/TypedText.h"
#include "engine/input/CKEvent.h"

TEST(EventTest, KeyCodeAndCharacterTravelAsIntegerBits) {
    const CKEvent press = CKEventKeyPress(13);
    EXPECT_EQ(press.type, EventKeyPress);
    EXPECT_EQ(press.KeyCode(), 13);
    std::int32_t stored = 0;
    std::memcpy(&stored, &press.x, sizeof stored);
    EXPECT_EQ(stored, 13);  // an integer in the place of x, not the float 13.0

    const CKEvent copy = press;  // sliced copies keep it
    EXPECT_EQ(copy.KeyCode(), 13);
    EXPECT_EQ(CKEventKeyRelease(255).KeyCode(), 255);

    const CKEvent symbol = CKEventSymbol(u'\u00AA');
    std::uint32_t bits = 0;
    std::memcpy(&bits, &symbol.y, sizeof bits);
    EXPECT_EQ(bits, 0x00AAu);
    EXPECT_EQ(symbol.Character(), u'\u00AA');
    EXPECT_EQ(symbol.x, 0);
    EXPECT_EQ(symbol.left + symbol.middle + symbol.right + symbol.button, 0);
}

TEST(EventTest, PointerEventsUnpackTheButtonsWord) {
    // Lowest byte left, then middle, then right.
    const CKEvent down = CKEventMouseDown(PackMouseButtons(true, false, true), -2, 10.5f, 20, 1);
    EXPECT_EQ(down.type, EventMouseDown);
    EXPECT_EQ(down.left, 1);
    EXPECT_EQ(down.middle, 0);
    EXPECT_EQ(down.right, 1);
    // The button is passed apart from the word, so it can name one button while two are held.
    EXPECT_EQ(down.button, EventButtonRight);
    EXPECT_EQ(down.wheel, -2);
    EXPECT_FLOAT_EQ(down.x, 10.5f);
    EXPECT_FLOAT_EQ(down.y, 20);

    // 0x0100 sets only the second byte, so middle reads 1 and the other two stay 0.
    const CKEvent middle = CKEventMouseUp(0x0100, 0, 0, 0, EventButtonMiddle);
    EXPECT_EQ(middle.middle, 1);
    EXPECT_EQ(middle.left + middle.right, 0);
    EXPECT_EQ(CKEventMouseWheel(0, 3, 0, 0).button, EventButtonWheel);

    // Relies on consecutive enumerators, with the pointer types ending at EventMouseOut.
    for (int type = EventMouseMove; type <= EventSymbol; ++type) {
        CKEvent e;
        e.type = type;
        EXPECT_EQ(e.IsPointerEvent(), type <= EventMouseOut) << type;
    }
}

class TypedTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypedText.clear();
        TypedTextIdleFrames = 0;
    }
    static void Idle(int frames) {
        for (int i = 0; i < frames; ++i)
            AdvanceTypedText(0);
    }
};

TEST_F(TypedTextTest, PausesShorterThanTheLimitKeepEveryCharacter) {
    for (char16_t c : u"gold") {
        // The literal's terminating null is part of the range; passed on, it would be the 300th
        // idle frame after the d and empty the text.
        if (c == 0) break;
        AdvanceTypedText(c);
        Idle(299);
    }
    EXPECT_EQ(TypedText, u"gold");
    EXPECT_EQ(TypedTextIdleFrames, 299u);
}

TEST_F(TypedTextTest, ThreeHundredIdleFramesEmptyTheText) {
    AdvanceTypedText(u'a');
    Idle(299);
    EXPECT_EQ(TypedText, u"a");
    Idle(1);
    EXPECT_EQ(TypedText, u"");
    EXPECT_EQ(TypedTextIdleFrames, 0u);
    AdvanceTypedText(u'b');
    EXPECT_EQ(TypedText, u"b");
}

TEST_F(TypedTextTest, ScenesMayResetItThemselves) {
    AdvanceTypedText(u'x');
    Idle(200);
    TypedText.clear();  // a scene found its word
    TypedTextIdleFrames = 0;
    Idle(299);
    AdvanceTypedText(u'y');
    EXPECT_EQ(TypedText, u"y");
}
