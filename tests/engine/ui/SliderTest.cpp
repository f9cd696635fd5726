/*
 * Drives a slider on the fake kit and checks its value, its change callbacks and the quads it
 * draws. Most tests send screen positions through PointerDriver, whose root frame routes them; a
 * few call the slider directly with positions relative to its corner. The fixture starts each test
 * with the range 0 to 100, the value 50 and the slider at (100, 50). Its 300 wide track and 20
 * wide thumb leave 280 pixels of travel, so one unit is 2.8 pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CKCSlider.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/UiFixture.h"

// UiTest is constructed first, so the kit is installed before the slider is set up. Members are
// destroyed in reverse order, which takes away the pointer driver and the slider before the
// pictures they use.
class SliderTest : public UiTest {
  protected:
    SliderTest() {
        slider.SetPosition(100, 50);
        slider.Initialize();
        slider.Setup(track.get(), thumbDisabled.get(), thumbNormal.get(), thumbHover.get(),
                     thumbDragging.get(), 0, 100, 50);
        // The callback is attached after Setup, so the starting value of 50 cannot show up in
        // changes.
        slider.SetOnChange([this](CKCSlider* s, std::int32_t value) {
            EXPECT_EQ(s, &slider);
            changes.push_back(value);
        });
        pointer.Add(&slider);
    }
    // Left x and picture width of each thumb quad (the first quad is the track).
    std::vector<std::pair<float, int>> Thumbs() {
        // Old records are dropped first, but the new ones are left in place, so a test can look at
        // kit.quads after the call. Thumb i in the result is quad i + 1 there.
        kit.ClearRecords();
        slider.Render();
        std::vector<std::pair<float, int>> thumbs;
        for (std::size_t i = 1; i < kit.quads.size(); ++i) {
            thumbs.push_back({kit.quads[i].v[0].x, kit.Texture_GetWidth(kit.quads[i].texture)});
        }
        return thumbs;
    }

    TestTexture track{300, 20};
    // The thumbs share one width, so their positions compare directly, and differ in height from
    // 20 to 23, so the height tells which picture was drawn.
    TestTexture thumbDisabled{20, 20}, thumbNormal{20, 21}, thumbHover{20, 22},
        thumbDragging{20, 23};
    CKCSlider slider;
    PointerDriver pointer;
    std::vector<std::int32_t> changes;
};

TEST_F(SliderTest, SetupTakesTheTrackSizeAndTheStep) {
    EXPECT_EQ(slider.GetWidth(), 300);
    EXPECT_EQ(slider.GetHeight(), 20);
    // (300 - 20) / 100: the thumb's own width is not part of the travel.
    EXPECT_FLOAT_EQ(slider.GetStep(), 2.8f);
    kit.ClearRecords();
    slider.Render();
    ASSERT_EQ(kit.quads.size(), 2u);  // fade 0: the hover thumb has alpha 0
    EXPECT_EQ(kit.quads[0].v[0].x, 100);
    EXPECT_EQ(kit.quads[0].v[2].x, 400);
    EXPECT_FLOAT_EQ(kit.quads[1].v[0].x, 240);  // slider x + 50 * 2.8
    EXPECT_FLOAT_EQ(kit.quads[1].v[0].y, 50);

    // SetValue does not hold the drawn thumb to the range: 100 + 150 * 2.8 = 520, past the track's
    // right end at 400.
    slider.SetValue(150);  // drawn where it falls
    EXPECT_FLOAT_EQ(Thumbs()[0].first, 520);

    slider.Setup(track.get(), thumbDisabled.get(), thumbNormal.get(), thumbHover.get(),
                 thumbDragging.get(), 10, 20, 10);
    // The value 10 is now the minimum, so the thumb stands at the track's left edge; the offset
    // counts from the minimum, not from zero.
    EXPECT_FLOAT_EQ(Thumbs()[0].first, 100);
}

TEST_F(SliderTest, PressJumpsAndDragFollowsWithOneCallbackPerChange) {
    pointer.MoveTo(260, 60);  // local x 160
    pointer.Press();
    EXPECT_EQ(slider.GetValue(), 54);
    EXPECT_EQ(changes, (std::vector<std::int32_t>{54}));
    EXPECT_EQ(slider.GetSliderState(), ButtonPressed);
    pointer.MoveTo(260.5f, 61);  // still 54
    EXPECT_EQ(changes.size(), 1u);
    // Local x 5 and 299 lie so near the ends that the value stops at 0 and 100. Each move changes
    // the value once and so adds one callback.
    pointer.MoveTo(105, 60);
    pointer.MoveTo(399, 60);
    EXPECT_EQ(changes, (std::vector<std::int32_t>{54, 0, 100}));
    // While dragging there is no cross-fade: a single thumb is drawn.
    ASSERT_EQ(Thumbs().size(), 1u);
    EXPECT_EQ(Thumbs()[0].second, 20);  // the dragging thumb, at full alpha
    EXPECT_EQ(AlphaOf(kit.quads[1]), 255);
    pointer.Release();
    // The pointer still rests on the slider at (399, 60), so the release leads to hover and not to
    // normal.
    EXPECT_EQ(slider.GetSliderState(), ButtonHover);
    pointer.MoveTo(200, 60);
    EXPECT_EQ(slider.GetValue(), 100);  // no drag without a press
}

TEST_F(SliderTest, PressOffTheTrackRowStartsTheDragButKeepsTheValue) {
    // These events skip the root frame, so their coordinates are the slider's own. The mouse-in
    // comes first, as it would when the pointer arrives over the slider.
    slider.HandleEvent(CKEventMouseIn(0, 0, 160, 5));
    slider.HandleEvent(CKEventMouseDown(1, 0, 160, -1, EventButtonLeft));
    EXPECT_EQ(slider.GetValue(), 50);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(slider.IsPressed());
    EXPECT_EQ(slider.GetSliderState(), ButtonPressed);
    // The track is 20 high and its rows run from 0 to 19. At y 20 the drag stays alive but leaves
    // the value alone; at y 19 it takes effect again.
    slider.HandleEvent(CKEventMouseMove(1, 0, 160, 20));  // the bottom edge is outside
    EXPECT_EQ(slider.GetValue(), 50);
    slider.HandleEvent(CKEventMouseMove(1, 0, 160, 19));
    EXPECT_EQ(slider.GetValue(), 54);
}

TEST_F(SliderTest, DragOutAndBackResumesButAFinishedDragDoesNot) {
    pointer.MoveTo(260, 60);
    pointer.Press();
    pointer.MoveTo(260, 200);  // off the slider: no change
    pointer.Tick();
    pointer.MoveTo(130, 60);  // back with the button held: the next move drags
    EXPECT_EQ(slider.GetValue(), 54);
    // Local x 31 now counts. The move before it brought the pointer back in and did not yet change
    // the value.
    pointer.MoveTo(131, 60);
    EXPECT_EQ(slider.GetValue(), 7);
    pointer.MoveTo(260, 200);
    pointer.Tick();
    // Releasing outside must end the drag as well. Otherwise the later press at (260, 200),
    // carried onto the slider with the button down, would move the value from 7.
    pointer.Release();
    pointer.Tick();
    pointer.Press();
    pointer.MoveTo(260, 60);  // pressed elsewhere: not a drag of this slider
    pointer.MoveTo(261, 60);
    EXPECT_FALSE(slider.IsPressed());
    EXPECT_EQ(slider.GetValue(), 7);
}

// Ten a frame: 3 frames give 30, 22 more give 250, and the next stops at 255 instead of 260.
// Leaving the slider turns the fade round, so one frame later it is 245.
TEST_F(SliderTest, ThumbFadesByTenAFrame) {
    pointer.MoveTo(150, 60);
    std::vector<int> fades;
    for (int i = 0; i < 3; ++i) {
        pointer.Tick();
        fades.push_back(slider.GetFade());
    }
    pointer.Tick(22);
    fades.push_back(slider.GetFade());
    pointer.Tick();
    fades.push_back(slider.GetFade());
    pointer.MoveTo(0, 0);
    pointer.Tick();
    fades.push_back(slider.GetFade());
    EXPECT_EQ(fades, (std::vector<int>{10, 20, 30, 250, 255, 245}));

    // Mode 0 cross-fades the normal and hover thumbs.
    const auto thumbs = Thumbs();
    ASSERT_EQ(thumbs.size(), 2u);
    EXPECT_EQ(thumbs[0].second, 20);
    // The two alphas add up to 255: the normal thumb has 255 - 245 = 10.
    EXPECT_EQ(AlphaOf(kit.quads[1]), 10);
    EXPECT_EQ(AlphaOf(kit.quads[2]), 245);
    // In this mode the normal thumb stays at full alpha and the hover thumb is laid over it with
    // the fade as its alpha.
    slider.SetUserValue(HighlightHoverOver);
    Thumbs();
    EXPECT_EQ(AlphaOf(kit.quads[1]), 255);
    EXPECT_EQ(AlphaOf(kit.quads[2]), 245);
}

TEST_F(SliderTest, DisabledSliderIgnoresPressesAndShowsItsOwnThumb) {
    slider.Disable();
    pointer.MoveTo(260, 60);
    pointer.Press();
    EXPECT_EQ(slider.GetValue(), 50);
    EXPECT_TRUE(changes.empty());
    // Alpha is set explicitly, so the 255 expected of the thumb does not depend on what disabling
    // does to it.
    slider.SetAlpha(255);
    kit.ClearRecords();
    slider.Render();
    ASSERT_EQ(kit.quads.size(), 2u);
    EXPECT_EQ(AlphaOf(kit.quads[1]), 255);
    EXPECT_EQ(kit.Texture_GetHeight(kit.quads[1].texture), 20);  // the disabled thumb
    slider.Enable();
    // Enabling starts again from normal, even though the pointer still lies on the slider with the
    // button held.
    EXPECT_EQ(slider.GetSliderState(), ButtonNormal);
}

TEST_F(SliderTest, DegenerateRangesAndTracksStayInRange) {
    TestTexture wide{300, 20};
    // 300 - 300 leaves no travel to divide by. Which value comes out is left open; it just has to
    // stay within the range.
    slider.Setup(track.get(), thumbDisabled.get(), wide.get(), wide.get(), wide.get(), 0, 100, 0);
    slider.SetValueFromPointer(150, 5);  // a thumb as wide as the track: no travel
    EXPECT_GE(slider.GetValue(), 0);
    EXPECT_LE(slider.GetValue(), 100);

    slider.Setup(track.get(), thumbDisabled.get(), thumbNormal.get(), thumbHover.get(),
                 thumbDragging.get(), 5, 5, 5);
    // With minimum equal to maximum there is nothing to divide the travel by, so the step is 0 and
    // the pointer cannot move the value off 5.
    EXPECT_EQ(slider.GetStep(), 0);
    slider.SetValueFromPointer(290, 5);
    EXPECT_EQ(slider.GetValue(), 5);

    CKCSlider bare;
    bare.Initialize();
    bare.SetSize(100, 10);
    bare.SetValueFromPointer(50, 5);  // no track: the pointer is ignored
    EXPECT_EQ(bare.GetValue(), 0);
    // A slider that never had Setup keeps its own defaults, value 0 and maximum 10.
    EXPECT_EQ(bare.GetMaximum(), 10);
}

// Pause has to reach the thumbs as well as the track, so one of each is checked for being
// unloaded. Free then takes the slider back to the state before Initialize.
TEST_F(SliderTest, LifecycleReachesTrackAndThumbs) {
    EXPECT_TRUE(slider.Resume());
    slider.Render();
    EXPECT_TRUE(track->IsLoaded());
    EXPECT_TRUE(slider.Pause());
    EXPECT_FALSE(track->IsLoaded());
    EXPECT_FALSE(thumbNormal->IsLoaded());
    slider.Free();
    EXPECT_EQ(slider.GetState(), ComponentNotInitialized);
}
