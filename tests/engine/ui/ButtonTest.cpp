/*
 * Drives a button and a blinking button with a simulated pointer and checks both their state and
 * what they draw. PointerDriver delivers moves, presses and releases straight away, while Tick
 * advances the frames that fades and pulses depend on. Render then leaves quads in the fixture's
 * kit, where the picture's width tells which look was drawn and the vertex colour gives tint and
 * alpha. The kit keeps collecting quads, so a test that renders more than once clears the records
 * before it counts them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/UiFixture.h"

namespace {

constexpr KColor kRed{255, 0, 0};
constexpr KColor kBlue{0, 0, 255};

}  // namespace

// The button is fully set up in the constructor, so each test starts enabled, not hovered and with
// no clicks. Members are destroyed in reverse order, so the textures and the font outlive the
// button that holds plain pointers to them.
class ButtonTest : public UiTest {
  protected:
    ButtonTest() {
        // Covers x 100 to 180 and y 100 to 140. The tests use (120, 120) as a point inside, and
        // (10, 10) or (300, 300) as points outside.
        button.SetRect(KRect(100, 100, 80, 40));
        button.Initialize();
        button.SetStateLook(ButtonDisabled, disabled.get(), KColor{}, 255, 0, KColor{}, 0);
        // Red for the normal caption and blue for the hover caption let a test tell from the
        // vertex colour which of the two was drawn.
        button.SetStateLook(ButtonNormal, normal.get(), kRed, 255, 0, KColor{}, 0);
        button.SetStateLook(ButtonHover, hover.get(), kBlue, 255, 0, KColor{}, 0);
        button.SetStateLook(ButtonPressed, pressed.get(), KColor{}, 255, 0, KColor{}, 0);
        // The glyph is 19 wide plus spacing 1, so the caption measures 20 and centring it in 80
        // leaves 30 on each side.
        button.SetCaption(u"W", font.get(), 1, AlignCenter);
        button.SetOnClick([this](CKCButton* b) {
            EXPECT_EQ(b, &button);
            ++clicks;
        });
        pointer.Add(&button);
    }
    // Width of the picture a quad was cut from: 81 normal, 82 hover, 83 pressed, 84 disabled.
    int PictureOf(const KitQuad& q) { return kit.Texture_GetWidth(q.texture); }

    TestTexture normal{81, 40}, hover{82, 40}, pressed{83, 40}, disabled{84, 40};
    TestFont font{{{u'W', 0, 0, 19, 20}}, 1};
    CKCButton button;
    PointerDriver pointer;
    int clicks = 0;
};

TEST_F(ButtonTest, HighlightClimbsAndFallsByTwentyAFrame) {
    // Moving only changes the hover state. The highlight moves in Tick, so the first recorded
    // value is 20, not 0.
    pointer.MoveTo(120, 120);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        pointer.Tick();
        seen.push_back(button.GetHighlight());
    }
    pointer.MoveTo(10, 10);
    for (int i = 0; i < 6; ++i) {
        pointer.Tick();
        seen.push_back(button.GetHighlight());
    }
    // Five frames inside climb to 100, five outside fall back to 0, and the sixth shows that the
    // value stops at 0 instead of going negative.
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 80, 100, 80, 60, 40, 20, 0, 0}));

    pointer.MoveTo(120, 120);
    // 12 * 20 = 240. One more step would give 260, which is capped at 255.
    pointer.Tick(12);
    EXPECT_EQ(button.GetHighlight(), 240);
    pointer.Tick();
    EXPECT_EQ(button.GetHighlight(), 255);  // a full fade takes 13 frames
}

TEST_F(ButtonTest, PressAndReleaseInsideClicksOnce) {
    pointer.Click(120, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.GetButtonState(), ButtonHover);
    EXPECT_FALSE(button.IsPressed());

    // Any mouse button presses and clicks.
    pointer.Press(EventButtonRight);
    EXPECT_EQ(button.GetButtonState(), ButtonPressed);
    pointer.Release(EventButtonRight);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, LeavingWithTheButtonHeldAndComingBackResumesThePress) {
    pointer.MoveTo(120, 120);
    pointer.Press();
    pointer.MoveTo(300, 300);
    // The press is still pending here, but the button must look normal while the pointer is away
    // from it.
    pointer.Tick();
    EXPECT_EQ(button.GetButtonState(), ButtonNormal);
    pointer.Release();  // outside: the button never sees it
    pointer.Tick();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.GetButtonState(), ButtonNormal);

    pointer.MoveTo(120, 120);
    pointer.Press();
    pointer.MoveTo(300, 300);
    pointer.Tick(3);
    // No Tick follows the move, so the pressed state has to return with the move itself.
    pointer.MoveTo(120, 120);  // back with the left button still held
    EXPECT_EQ(button.GetButtonState(), ButtonPressed);
    pointer.Release();
    // The first half of the test ended with no clicks, so this one comes from the resumed press
    // alone.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressThatEndedElsewhereNeverBecomesAClick) {
    // Press on the button, drag off, release outside; later press elsewhere and drag onto
    // the button with the button held: not a press of this button.
    pointer.MoveTo(120, 120);
    pointer.Press();
    pointer.MoveTo(300, 300);
    pointer.Tick();
    pointer.Release();
    pointer.Tick();
    EXPECT_FALSE(button.IsPressed());
    // This press starts at (300, 300), outside the button, so entering with it held may only
    // hover, and the release that follows must not click.
    pointer.Press();
    pointer.Tick();
    pointer.MoveTo(120, 120);
    EXPECT_EQ(button.GetButtonState(), ButtonHover);
    pointer.Release();
    EXPECT_EQ(clicks, 0);

    // Moving in with no button held clears a press as well.
    pointer.MoveTo(300, 300);
    pointer.Press();
    pointer.Release();
    // Unlike the case above, no Tick runs between the release and the return, so the move alone
    // has to drop the old press.
    pointer.MoveTo(120, 120);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, DisabledButtonShowsNoPressAndNeverCallsBack) {
    button.Disable();
    EXPECT_FALSE(button.IsEnabled());
    pointer.MoveTo(120, 120);
    pointer.Tick(3);
    // Three frames over an enabled button would have reached 60.
    EXPECT_EQ(button.GetHighlight(), 0);
    pointer.Press();
    EXPECT_EQ(button.GetButtonState(), ButtonDisabled);
    button.Render();
    ASSERT_FALSE(kit.quads.empty());
    EXPECT_EQ(PictureOf(kit.quads[0]), 84);
    pointer.Release();
    EXPECT_EQ(clicks, 0);

    // The pointer still rests on the button, which is why the state becomes hover and not normal.
    button.Refresh();  // enables it again, from the pointer
    EXPECT_EQ(button.GetButtonState(), ButtonHover);
    pointer.Click(120, 120);
    EXPECT_EQ(clicks, 1);

    button.Disable();
    // Enabling skips the 13-frame fade: the highlight goes from 0 to 255 without a Tick.
    button.Enable();  // hovered: full highlight at once
    EXPECT_EQ(button.GetButtonState(), ButtonHover);
    EXPECT_EQ(button.GetHighlight(), 255);
    button.Enable();  // only from the disabled state
    EXPECT_EQ(button.GetHighlight(), 255);
}

TEST_F(ButtonTest, HitRectangleNarrowsWhatTheButtonReactsTo) {
    // The rectangle is relative to the button's corner, so on screen it spans 110 to 130 on both
    // axes. (105, 105) is 5 into the button and misses it, and (135, 115) is 35 in and past its
    // right edge.
    button.SetHitRect(10, 10, 20, 20);
    pointer.MoveTo(105, 105);  // in the button, outside its hit rectangle
    EXPECT_FALSE(button.IsHovered());
    pointer.MoveTo(115, 115);
    EXPECT_TRUE(button.IsHovered());
    pointer.MoveTo(112, 112);
    EXPECT_TRUE(button.IsHovered());
    pointer.MoveTo(135, 115);  // still in the button: leaves the hit rectangle
    EXPECT_FALSE(button.IsHovered());

    pointer.MoveTo(115, 115);
    pointer.Press();
    // Leaving the hit rectangle suspends the press just as leaving the button does, and coming
    // back before the release still gives one click.
    pointer.MoveTo(135, 115);
    pointer.MoveTo(115, 115);
    pointer.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HighlightModesMixTheNormalAndHoverLooks) {
    pointer.MoveTo(120, 120);
    // Five frames of 20 give 100 (0x64), which leaves 255 - 100 = 155 (0x9B) for the look that
    // fades out.
    pointer.Tick(5);  // highlight 100
    struct Expected {
        int mode;
        int normalAlpha, hoverAlpha;
        std::uint32_t firstCaption, secondCaption;  // colour with alpha
    };
    // Cross-fade gives the two looks 155 and 100. Hover-over keeps the normal look at 255 and lays
    // hover on top at 100. Normal-over keeps hover at 255 and fades the normal look at 155, and
    // there the captions swap order, hover first, while the pictures stay normal first.
    for (const Expected& k : {Expected{HighlightCrossFade, 155, 100, 0x9BFF0000u, 0x640000FFu},
                              Expected{HighlightHoverOver, 255, 100, 0xFFFF0000u, 0x640000FFu},
                              Expected{HighlightNormalOver, 155, 255, 0xFF0000FFu, 0x9BFF0000u}}) {
        button.SetHighlightMode(k.mode);
        kit.ClearRecords();
        button.Render();
        ASSERT_EQ(kit.quads.size(), 4u) << k.mode;
        EXPECT_EQ(PictureOf(kit.quads[0]), 81);
        EXPECT_EQ(AlphaOf(kit.quads[0]), k.normalAlpha) << k.mode;
        EXPECT_EQ(PictureOf(kit.quads[1]), 82);
        EXPECT_EQ(AlphaOf(kit.quads[1]), k.hoverAlpha) << k.mode;
        EXPECT_EQ(kit.quads[2].v[0].colour, k.firstCaption) << k.mode;
        EXPECT_EQ(kit.quads[3].v[0].colour, k.secondCaption) << k.mode;
    }
    // Pictures fill the button; the caption is centred on it from its top edge.
    EXPECT_EQ(kit.quads[0].v[0].x, 100);
    EXPECT_EQ(kit.quads[0].v[2].x, 180);
    EXPECT_FLOAT_EQ(kit.quads[2].v[0].x, 130);
    EXPECT_FLOAT_EQ(kit.quads[2].v[0].y, 100);

    // The user value doubles as the highlight mode, so writing it replaces the mode set in the
    // loop.
    button.SetUserValue(7);  // unknown mode: pictures keep their alphas, no caption
    kit.ClearRecords();
    button.Render();
    EXPECT_EQ(kit.quads.size(), 2u);

    pointer.Press();
    button.SetAlpha(128);
    kit.ClearRecords();
    button.Render();
    // Pressed draws a single picture and caption with no mixing, so the unknown mode set above no
    // longer suppresses the caption.
    ASSERT_EQ(kit.quads.size(), 2u);
    EXPECT_EQ(PictureOf(kit.quads[0]), 83);
    EXPECT_EQ(AlphaOf(kit.quads[0]), 128);

    button.Hide();
    kit.ClearRecords();
    button.Render();
    EXPECT_TRUE(kit.quads.empty());
}

TEST_F(ButtonTest, GreyscaleReachesPicturesAndCaption) {
    button.EnableGrayscale();
    button.Render();
    // The three are the normal picture and both caption passes. The hover caption is still
    // submitted at highlight 0, unlike the hover picture.
    ASSERT_EQ(kit.quads.size(), 3u);  // highlight 0: the hover picture is not drawn
    EXPECT_TRUE(kit.TextureGreyscale(kit.quads[0].texture));
    // Red turned grey is (255 + 0 + 0) / 3 = 85, or 0x55 in each channel.
    EXPECT_EQ(kit.quads[1].v[0].colour, 0xFF555555u);
    EXPECT_TRUE(button.GetCaption().IsGrayscale());
    button.DisableGrayscale();
    button.Render();
    EXPECT_FALSE(button.GetCaption().IsGrayscale());
}

TEST_F(ButtonTest, LifecycleReachesThePicturesAndTheCaption) {
    EXPECT_EQ(button.GetImage(ButtonNormal).GetState(), ComponentInitialized);
    EXPECT_EQ(button.GetCaption().GetState(), ComponentInitialized);
    EXPECT_TRUE(button.Resume());
    EXPECT_EQ(button.GetImage(ButtonHover).GetState(), ComponentLoaded);
    // Resume only changes component states. The texture is loaded by drawing it, so a Render has
    // to come before the check.
    button.Render();
    EXPECT_TRUE(normal->IsLoaded());
    EXPECT_TRUE(button.Pause());
    EXPECT_FALSE(normal->IsLoaded());
    button.Free();
    EXPECT_EQ(button.GetImage(ButtonPressed).GetTexture(), nullptr);
    EXPECT_EQ(button.GetCaption().GetFont(), nullptr);

    // A disabled button stays disabled through Initialize.
    button.Disable();
    button.Initialize();
    EXPECT_EQ(button.GetButtonState(), ButtonDisabled);
    button.SetStateLook(4, normal.get(), KColor{}, 0, 0, KColor{}, 0);  // ignored
    // Sets a look without naming a state. The disabled picture, 84 wide until now, takes over the
    // hover texture and its width.
    button.SetLook(hover.get(), KColor{}, 255, 0, KColor{}, 0);
    EXPECT_EQ(button.GetImage(ButtonDisabled).GetTexture(), hover.get());
    EXPECT_EQ(button.GetImage(ButtonDisabled).GetWidth(), 82);
}

class BlinkButtonTest : public UiTest {
  protected:
    BlinkButtonTest() {
        // Only a position is given. The size comes from the picture passed to SetImage below,
        // which makes the button 80 by 40.
        button.SetPosition(100, 100);
        button.Initialize();
        button.SetImage(picture.get(), true);
        button.SetCaption(u"W", font.get(), 1, AlignCenter, kRed, 0, KColor{}, 0);
        button.SetOnClick([this](CKCBlinkButton*) { ++clicks; });
        pointer.Add(&button);
    }
    // Draws one fresh frame and reads the last quad, because the caption is drawn after the
    // picture. It does not advance the blink, and it leaves the quads in the kit so that the
    // caller can look at the picture too.
    int CaptionAlpha() {
        kit.ClearRecords();
        button.Render();
        return AlphaOf(kit.quads.back());
    }

    TestTexture picture{80, 40};
    TestFont font{{{u'W', 0, 0, 19, 20}}, 1};
    CKCBlinkButton button;
    PointerDriver pointer;
    int clicks = 0;
};

TEST_F(BlinkButtonTest, PulsesWhileHoveredAndFinishesTheFadeInAfterwards) {
    EXPECT_EQ(button.GetWidth(), 80);
    pointer.MoveTo(120, 120);
    std::vector<int> alphas;
    for (int i = 0; i < 3; ++i) {
        pointer.Tick();
        alphas.push_back(CaptionAlpha());
    }
    // Each frame adds 10 to the blink, and the alpha in this first half is 255 minus the blink.
    EXPECT_EQ(alphas, (std::vector<int>{245, 235, 225}));
    // The alpha turns around here: 250 gives 255 - 250 = 5, while 260 is already in the fade-in
    // and gives 260 - 256 = 4.
    pointer.Tick(22);  // blink 250, then 260
    EXPECT_EQ(CaptionAlpha(), 5);
    pointer.Tick();
    EXPECT_EQ(CaptionAlpha(), 4);
    // The picture pulses with the caption.
    EXPECT_EQ(AlphaOf(kit.quads[0]), 4);
    pointer.Tick(25);  // 510, then past 511 it wraps
    EXPECT_EQ(button.GetBlink(), 510);
    pointer.Tick();
    // 510 + 10 = 520, and a full cycle is 512, which leaves 8.
    EXPECT_EQ(button.GetBlink(), 8);

    // Leaving at blink 100 jumps to the matching point of the fade-in.
    button.Refresh();
    pointer.MoveTo(120, 120);
    pointer.Tick(10);
    ASSERT_EQ(button.GetBlink(), 100);
    pointer.MoveTo(10, 10);
    pointer.Tick();
    // The frame's step makes 110, mirrored to 512 - 110 = 402. The alpha there is 402 - 256 = 146,
    // next to the 145 it would have had at 110, so no jump is visible.
    EXPECT_EQ(button.GetBlink(), 402);
    EXPECT_EQ(CaptionAlpha(), 146);
    // 402 + 11 * 10 = 512 completes the cycle. With no hover the blink then rests at 0, which is
    // full alpha.
    pointer.Tick(11);
    EXPECT_EQ(button.GetBlink(), 0);
    pointer.Tick();
    EXPECT_EQ(button.GetBlink(), 0);
    EXPECT_EQ(CaptionAlpha(), 255);
}

TEST_F(BlinkButtonTest, ClicksAndTheStalePress) {
    pointer.Click(120, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.GetButtonState(), ButtonHover);

    pointer.Press();
    EXPECT_EQ(CaptionAlpha(), 255);  // pressed: full alpha
    pointer.MoveTo(300, 300);
    pointer.Tick();
    pointer.Release();
    pointer.Tick();
    // Pressed outside and dragged in, so the release over the button must not count, although an
    // earlier press did begin on it.
    pointer.Press();
    pointer.MoveTo(120, 120);
    pointer.Release();
    EXPECT_EQ(clicks, 1);

    // A click from code runs the callback without any pointer event and restarts the blink.
    button.Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.GetBlink(), 0);
}

TEST_F(BlinkButtonTest, DisabledDrawsAtHalfAlphaAndIgnoresThePointer) {
    button.Disable();
    pointer.MoveTo(120, 120);
    EXPECT_FALSE(button.IsHovered());
    pointer.Press();
    pointer.Release();
    button.Click();
    EXPECT_EQ(clicks, 0);
    // 255 / 2 = 127, applied to the picture as well as the caption.
    EXPECT_EQ(CaptionAlpha(), 127);
    EXPECT_EQ(AlphaOf(kit.quads[0]), 127);
    EXPECT_TRUE(button.IsVisible());  // hidden or not, enabled is its own flag
    // The pointer is still over the button, yet the state is normal: this button does not look the
    // pointer up when enabled, unlike CKCButton above.
    button.Enable();
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(button.GetButtonState(), ButtonNormal);
    EXPECT_FLOAT_EQ(button.GetTextWidth(), 20);
}
