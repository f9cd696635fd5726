/*
 * Checks how a label turns text, font, alignment, scale and outline into glyph quads. Setup fixes
 * the text and its look and clears the size and outline, so width and outline have to be set after
 * it. Outline copies are drawn before the text itself, so the text ends up on top. Positions come
 * from the glyph widths and spacing given below, which lets each expected value be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CKCLabel.h"
#include "engine/ui/UiFixture.h"

namespace {

// One glyph of width 49: with spacing 1 the text "W" is 50 wide at scale 1.
std::vector<TestGlyph> Glyphs() {
    // The second glyph adds 9 + 1, so "Wi" is 60 wide at scale 1.
    return {{u'W', 0, 0, 49, 20}, {u'i', 50, 0, 9, 20}};
}

}  // namespace

class LabelTest : public UiTest {
  protected:
    TestFont font{Glyphs(), 1};
    CKCLabel label;
};

TEST_F(LabelTest, AlignmentPlacesTheTextWithinTheWidth) {
    struct Case {
        int align;
        float width;
        float expectedX;
    };
    // The text is 50 wide: centred in 200 it starts at 100 + (200 - 50) / 2 = 175, and
    // right-aligned at 100 + 200 - 50 = 250. With width 0 the same sums make x the middle or the
    // right end of the text, giving 75 and 50.
    for (const Case& k :
         {Case{AlignLeft, 200, 100}, Case{AlignCenter, 200, 175}, Case{AlignRight, 200, 250},
          Case{AlignCenter, 0, 75}, Case{AlignRight, 0, 50}}) {
        label.InitializeAndSetup(font.get(), 1, 255, KColor{1, 2, 3}, k.align, u"W");
        label.SetPosition(100, 30);
        label.SetWidth(k.width);
        label.Render();
        ASSERT_EQ(kit.quads.size(), 1u) << k.align;
        EXPECT_FLOAT_EQ(kit.quads[0].v[0].x, k.expectedX) << k.align << " " << k.width;
        EXPECT_FLOAT_EQ(kit.quads[0].v[0].y, 30);
        kit.ClearRecords();
        label.Free();
    }

    // An alignment value other than the three above draws nothing at all.
    label.InitializeAndSetup(font.get(), 1, 255, KColor{}, 3, u"W");
    label.Render();
    EXPECT_TRUE(kit.quads.empty());
}

TEST_F(LabelTest, SetupResetsSizeAndOutlineButKeepsPosition) {
    label.Initialize();
    label.SetRect(KRect(5, 6, 70, 80));
    label.SetOutline(OutlineOneCopy, KColor{9, 9, 9}, 2);
    label.Setup(font.get(), 2, 128, KColor{4, 5, 6}, AlignRight, u"Wi");
    EXPECT_EQ(label.GetRect().x, 5);
    // The 70 by 80 set before is gone, while x is still 5.
    EXPECT_EQ(label.GetWidth(), 0);
    EXPECT_EQ(label.GetHeight(), 0);
    EXPECT_EQ(label.GetAlpha(), 128);
    EXPECT_EQ(label.GetAlign(), AlignRight);
    EXPECT_EQ(label.GetText(), u"Wi");
    EXPECT_FLOAT_EQ(label.GetTextWidth(), 120);  // (49 + 1 + 9 + 1) * 2
    label.Render();
    ASSERT_EQ(kit.quads.size(), 2u);  // no outline copies any more
    // Right-aligned on x (width 0) and drawn at scale 2.
    EXPECT_FLOAT_EQ(kit.quads[0].v[0].x, -115);
    // Glyph W is 49 wide and 20 high, doubled to 98 and 40. The text starts at 5 - 120 = -115.
    EXPECT_FLOAT_EQ(kit.quads[0].v[2].x - kit.quads[0].v[0].x, 98);
    EXPECT_FLOAT_EQ(kit.quads[0].v[2].y - kit.quads[0].v[0].y, 40);
    // The next glyph begins (49 + 1) * 2 = 100 further on, as spacing is scaled too.
    EXPECT_FLOAT_EQ(kit.quads[1].v[0].x, -15);
    EXPECT_EQ(AlphaOf(kit.quads[0]), 128);

    CKCLabel bare;
    bare.SetText(u"W");
    // Without a font there is nothing to measure or draw, so the quad count below stays at 2.
    EXPECT_EQ(bare.GetTextWidth(), 0);
    bare.SetSize(100, 100);
    bare.Render();
    EXPECT_EQ(kit.quads.size(), 2u);
}

TEST_F(LabelTest, OutlineCopiesComeFirstAtAFractionOfTheAlpha) {
    label.InitializeAndSetup(font.get(), 1, 255, KColor{0xFF, 0xD5, 0x35}, AlignLeft, u"W");
    label.SetPosition(100, 50);
    label.SetOutline(OutlineFourCopies, KColor{0x11, 0x22, 0x33}, 1);
    label.Render();
    ASSERT_EQ(kit.quads.size(), 5u);
    // The copies sit one unit away on the four diagonals, and the text comes last at its true
    // position.
    const float expected[5][2] = {{101, 51}, {101, 49}, {99, 49}, {99, 51}, {100, 50}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(kit.quads[i].v[0].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(kit.quads[i].v[0].y, expected[i][1]) << i;
        EXPECT_EQ(kit.quads[i].v[0].colour, i < 4 ? 0x2A112233u : 0xFFFFD535u) << i;  // 255/6
    }
    kit.ClearRecords();

    // The single copy goes down and to the right by the given distance, so x is 100 + 3.
    label.SetOutline(OutlineOneCopy, KColor{0x11, 0x22, 0x33}, 3);
    label.Render();
    ASSERT_EQ(kit.quads.size(), 2u);
    EXPECT_EQ(kit.quads[0].v[0].colour, 0x3F112233u);  // 255/4
    EXPECT_FLOAT_EQ(kit.quads[0].v[0].x, 103);
    kit.ClearRecords();

    // Grey takes the mean of the three channels, for the outline too.
    label.EnableGrayscale();
    label.Render();
    // (0x11 + 0x22 + 0x33) / 3 = 0x22, and the alpha is left as it was.
    EXPECT_EQ(kit.quads[0].v[0].colour, 0x3F222222u);
    EXPECT_EQ(kit.quads[1].v[0].colour, 0xFFADADADu);  // (255 + 213 + 53) / 3 = 173
    kit.ClearRecords();
    label.DisableGrayscale();
    label.SetOutline(7, KColor{}, 1);  // unknown modes draw no outline
    label.Render();
    EXPECT_EQ(kit.quads.size(), 1u);
}

TEST_F(LabelTest, PauseKeepsTheFontAndFreeDropsIt) {
    label.InitializeAndSetup(font.get(), 1, 255, KColor{}, AlignLeft, u"W");
    label.Resume();
    label.Render();
    EXPECT_TRUE(label.Pause());
    // A paused label can still be drawn because it keeps its font. That makes two quads, one from
    // each Render.
    label.Render();
    EXPECT_EQ(kit.quads.size(), 2u);
    label.Free();
    EXPECT_EQ(label.GetFont(), nullptr);
    EXPECT_EQ(label.GetState(), ComponentNotInitialized);
}
