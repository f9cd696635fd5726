// The bottom panel with the fake kit: layout, values, counting, slides, clicks, dimming and
// the checks of element ids.

#include <gtest/gtest.h>

#include <memory>

#include "BottomPanelFixture.h"
#include "engine/input/MouseState.h"
#include "game/panels/CCBottomPanel.h"
#include "game/shared/GameGlobals.h"

namespace {

// Each test adds its elements first, lays them out through Open, then drives the panel by direct
// calls and reads the results from the elements, the log and the records of the fake kit. Ids are
// handed out in the order of the Add calls, starting at 0, and the tests rely on that.
class BottomPanelTest : public ::testing::Test {
  protected:
    // The kit is installed before the click sound is initialized, and the screen size is fixed at
    // 1024 by 768 because the expected positions below are worked out from it.
    BottomPanelTest() : pack(HeaderOnlyPicture) {
        SetKit(&kit);
        ScreenWidth = 1024;
        ScreenHeight = 768;
        ClickSound.Initialize(u"/Sounds/Common/Click", SoundGroupEffects, false, 255, false);
    }
    // This body runs before the members are destroyed, so the sound and the textures are released
    // while the kit is still installed. CurrentBottomPanel is a global that Begin points at this
    // fixture's panel; clearing it keeps the next test from starting with a pointer to a destroyed
    // object.
    ~BottomPanelTest() override {
        ClickSound.Free();
        CKTexture::UnloadAll();
        SetKit(nullptr);
        CurrentBottomPanel = nullptr;
    }

    // Initialize and Begin, with the log emptied afterwards.
    void Open() {
        panel.Initialize();
        panel.Begin();
        // Whatever Initialize and Begin logged is dropped here, so a test that wants to check
        // layout messages has to call the two itself instead of using Open.
        log.entries.clear();
    }
    WString Text(std::int32_t id) { return panel.GetElement(id)->label->GetText(); }
    CKCImage& Image(std::int32_t id) { return *panel.GetElement(id)->image; }
    // The count covers the whole life of the fixture, so successive checks in one test see a
    // running total and not the plays since the last check.
    int Plays() const {
        int n = 0;
        for (const FakeChannelCall& call : kit.channelCalls)
            n += call.op == FakeChannelOp::Play;
        return n;
    }

    // The kit is declared first and so destroyed last, after the panel and the pack.
    FakeKit kit;
    PanelLog log;
    PanelPack pack;
    CCBottomPanel panel;
};

TEST_F(BottomPanelTest, ElementsAreSpreadEvenlyBelowTheScreen) {
    const std::int32_t button = panel.AddButton(u"Pause");
    const std::int32_t timer = panel.AddTimer(45, 90, 0.7f);
    EXPECT_EQ(button, 0);
    EXPECT_EQ(timer, 1);
    Open();

    // Widths 202 and 60 + 5 + 0.7 * 120 = 149, so the gap is (1024 - 351) / 2.
    const KRect bar = panel.GetRect();
    EXPECT_FLOAT_EQ(bar.y, 768);
    EXPECT_FLOAT_EQ(bar.w, 1024);
    EXPECT_FLOAT_EQ(bar.h, 68);
    CKCButton& pause = *panel.GetElement(button)->button;
    // The free width is 1024 - 351 = 673, which gives a gap of 336.5. Half a gap stands before the
    // first element, so the button starts at 168.25, and a whole gap lies between neighbours, so
    // the clock starts at 168.25 + 202 + 336.5 = 706.75.
    EXPECT_FLOAT_EQ(pause.GetX(), 168.25f);
    EXPECT_FLOAT_EQ(pause.GetY(), 15);
    EXPECT_FLOAT_EQ(pause.GetWidth(), 202);
    EXPECT_FLOAT_EQ(pause.GetHeight(), 45);
    EXPECT_TRUE(pause.IsEnabled());
    EXPECT_EQ(pause.GetCaption().GetText(), u"Pause");

    EXPECT_FLOAT_EQ(Image(timer).GetX(), 706.75f);
    EXPECT_FLOAT_EQ(Image(timer).GetY(), 37 - 30);
    // The text starts 5 pixels right of the clock, centred on the line y = 37.
    CKCLabel& label = *panel.GetElement(timer)->label;
    EXPECT_FLOAT_EQ(label.GetX(), 706.75f + 60 + 5);
    EXPECT_FLOAT_EQ(label.GetY(), 37 - 0.7f * 45);
    // The label is narrower than the room the layout reserves for it: 0.7 * 96 = 67.2 pixels
    // against 0.7 * 120 = 84. The gap above is computed from the larger number.
    EXPECT_FLOAT_EQ(label.GetWidth(), 0.7f * 48 * 2);
    EXPECT_FLOAT_EQ(label.GetHeight(), 0.7f * 90);
    EXPECT_EQ(label.GetAlign(), AlignLeft);
    EXPECT_EQ(label.GetText(), u"0:45");
    EXPECT_EQ(Image(timer).GetTexture(), panel.GetClockTexture(30));
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(CurrentBottomPanel, &panel);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(BottomPanelTest, TheClockShowsTheShareOfTimeGone) {
    const std::int32_t timer = panel.AddTimer(90, 90, 0.7f);
    Open();
    EXPECT_EQ(Image(timer).GetTexture(), panel.GetClockTexture(0)) << "the whole time left";

    struct Case {
        std::int32_t value, maximum, picture;
        const char16_t* text;
    };
    // The picture number is the share of time gone on a scale of 60. With 150 of 180 left, 30 are
    // gone and 60 * 30 / 180 gives picture 10. With 61 of 180 left the result is 39.67, which has
    // to come out as 40. The cases run in order, since the last one depends on the maximum set by
    // the one before.
    for (const Case& c : {Case{45, 90, 30, u"0:45"}, Case{0, 90, 60, u"0:00"},
                          Case{150, 180, 10, u"2:30"}, Case{61, -1, 40, u"1:01"}}) {
        panel.SetValue(timer, c.value, c.maximum);
        EXPECT_EQ(Image(timer).GetTexture(), panel.GetClockTexture(c.picture)) << c.value;
        EXPECT_EQ(Text(timer), c.text);
    }
    EXPECT_EQ(panel.GetElement(timer)->maximum, 180) << "-1 keeps the maximum";
    EXPECT_TRUE(log.entries.empty());

    // Past the total the picture and text stay; the values are stored all the same.
    panel.SetValue(timer, 100, 90);
    EXPECT_EQ(Image(timer).GetTexture(), panel.GetClockTexture(40));
    EXPECT_EQ(Text(timer), u"1:01");
    // The value is stored even though it was refused for display, so GetValue and the text on the
    // screen disagree until a valid value is set.
    EXPECT_EQ(panel.GetValue(timer), 100);
    EXPECT_EQ(log.Count(LogException, u"CCBottomPanel::SetValue: Incorrect value at 0: 100/90"), 1);
}

TEST_F(BottomPanelTest, AClockWithoutATotalShowsPictureZeroInsteadOfDividing) {
    // The playing scene adds its clock as (0, 0) and lays it out before the level sets it.
    const std::int32_t timer = panel.AddTimer(0, 0, 0.7f);
    panel.AddButton(u"Pause");
    Open();
    EXPECT_EQ(Image(timer).GetTexture(), panel.GetClockTexture(0));
    EXPECT_EQ(Text(timer), u"0:00");
    // A total of 0 is accepted with a value above it and logs nothing, unlike 100 of 90 in the
    // test before; only the picture falls back to 0, while the text still follows the value.
    panel.SetValue(timer, 75, 0);
    EXPECT_EQ(Image(timer).GetTexture(), panel.GetClockTexture(0));
    EXPECT_EQ(Text(timer), u"1:15");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(BottomPanelTest, AClockOutOfRangeAtLayoutLeavesItsPlaceToTheNext) {
    const std::int32_t timer = panel.AddTimer(100, 90, 0.7f);
    const std::int32_t button = panel.AddButton(u"Go");
    // Open is not used because it would empty the log, and the message from Begin is what this
    // test is about.
    panel.Initialize();
    panel.Begin();
    EXPECT_EQ(log.Count(LogException, u"CCBottomPanel::Begin: Incorrect value at 0: 100/90"), 1);
    EXPECT_EQ(Image(timer).GetTexture(), nullptr);
    // gap = (1024 - 149 - 202) / 2; the button takes the place the clock would have had.
    EXPECT_FLOAT_EQ(panel.GetElement(button)->button->GetX(), (1024 - 149 - 202) / 4.0f);
}

TEST_F(BottomPanelTest, CountersShowTheirValueAndMaximum) {
    CKTexture icon;
    icon.LoadFromResourcePath(u"/BottomPanel/Coins");
    const std::int32_t counter = panel.AddCounter(&icon, 0, 0, 0.7f);
    // A negative scale would give the label a negative size; the layout clamps both width and
    // height to 0.
    const std::int32_t mirrored = panel.AddCounter(&icon, 0, 0, -0.5f);
    Open();
    EXPECT_FLOAT_EQ(panel.GetElement(mirrored)->label->GetWidth(), 0) << "never below 0";
    EXPECT_FLOAT_EQ(panel.GetElement(mirrored)->label->GetHeight(), 0);
    EXPECT_EQ(Text(counter), u"") << "not written until a value is set";
    EXPECT_FLOAT_EQ(Image(counter).GetY(), 37 - 20);
    // A maximum of 0 means that only the value is written, a positive one adds it after a slash,
    // and -1 keeps the stored one, so the last call below still shows 12.
    panel.SetValue(counter, 3, 0);
    EXPECT_EQ(Text(counter), u"3");
    panel.SetValue(counter, 3, 12);
    EXPECT_EQ(Text(counter), u"3/12");
    panel.SetValue(counter, 4, -1);
    EXPECT_EQ(Text(counter), u"4/12");
}

TEST_F(BottomPanelTest, ACounterIconBoundAfterItWasAddedIsFittedWithoutComplaint) {
    // The dragon lesson adds its counters at start-up and binds their icons when it opens.
    CKTexture icon;
    const std::int32_t counter = panel.AddCounter(&icon, 0, 0, 0.7f);
    // The order matters here: the icon has no picture yet during Initialize and gets one before
    // Begin, so the size must be taken from the texture at Begin.
    panel.Initialize();
    icon.LoadFromResourcePath(u"/BottomPanel/Coins");
    panel.Begin();
    EXPECT_FLOAT_EQ(Image(counter).GetWidth(), FixtureCoinsSize);
    EXPECT_FLOAT_EQ(Image(counter).GetY(), 37 - FixtureCoinsSize / 2);
    for (const PanelLog::Entry& entry : log.entries)
        EXPECT_EQ(entry.text.find(u"too low"), WString::npos) << ToUtf8(entry.text);
}

TEST_F(BottomPanelTest, MoneyTextsMarkTheNextGoal) {
    struct Case {
        std::int32_t value, first, second;
        const char16_t* text;
    };
    for (const Case& c : {Case{50, 100, 200, u"50\u0002100"}, Case{100, 100, 200, u"100\u0001200"},
                          Case{150, 100, 200, u"150\u0001200"}, Case{200, 100, 200, u"200"},
                          Case{250, 100, 200, u"250"}, Case{50, 100, 0, u"50"}}) {
        EXPECT_EQ(BottomPanelMoneyText(c.value, c.first, c.second), c.text) << c.value;
    }
}

TEST_F(BottomPanelTest, MoneyCountsUpOneAFrameAndDropsAtOnce) {
    const std::int32_t money = panel.AddMoney(10, 100, 200, 0.6f);
    Open();
    EXPECT_EQ(Text(money), u"10\u0002100");
    EXPECT_EQ(Image(money).GetTexture()->GetImageWidth(), FixtureCoinsSize);
    EXPECT_FALSE(panel.IsAnimating(money));

    panel.SetTarget(money, 13);
    EXPECT_TRUE(panel.IsAnimating(money));
    // Every Update moves the value one step towards a higher target, so 10 needs three frames to
    // reach 13, and the fourth frame must leave it there.
    for (std::int32_t expected : {11, 12, 13, 13}) {
        panel.Update();
        EXPECT_EQ(panel.GetValue(money), expected);
    }
    EXPECT_EQ(Text(money), u"13\u0002100");
    EXPECT_FALSE(panel.IsAnimating(money));

    panel.SetTarget(money, 5);
    // A lower target is reached in a single frame: one Update takes 13 straight to 5.
    panel.Update();
    EXPECT_EQ(panel.GetValue(money), 5);
    EXPECT_EQ(Text(money), u"5\u0002100");

    // Set at once, with no count-up; SetValue writes the plain value and maximum.
    panel.SetMoney(money, 150, -1, -1);
    // The two -1 arguments kept the goals 100 and 200, and 150 lies between them, so the second
    // goal is shown.
    EXPECT_EQ(Text(money), u"150\u0001200");
    panel.SetMoney(money, 20, 30, 40);
    EXPECT_EQ(Text(money), u"20\u000230");
    // For money the maximum that -1 keeps is the second goal, 40. A value above it is written as
    // it is, where a clock would refuse it.
    panel.SetValue(money, 70, -1);
    EXPECT_EQ(Text(money), u"70/40");
    panel.SetValue(money, 70, 0);
    EXPECT_EQ(Text(money), u"70");
    EXPECT_FALSE(panel.IsAnimating(money));
}

TEST_F(BottomPanelTest, MoneyLayoutLeavesRoomForTwiceTheDigitsOfTheSecondGoal) {
    // Coins 40 + 5 + 0.8 * 48 * 3 * 2 for a second goal of three digits.
    const std::int32_t money = panel.AddMoney(0, 100, 200, 0.8f);
    Open();
    const float width = 40 + 5 + 0.8f * 48 * 3 * 2;
    // The reserved width is 40 + 5 + 230.4 = 275.4. A single element has half a gap on either
    // side, which centres it at x = 374.3.
    EXPECT_FLOAT_EQ(Image(money).GetX(), (1024 - width) / 2);
    EXPECT_FLOAT_EQ(panel.GetElement(money)->label->GetWidth(), 0.8f * 48 * 3 * 2);
}

TEST_F(BottomPanelTest, TheBarSlidesInAndOutOverThirtyFourFrames) {
    panel.AddButton(u"A");
    Open();
    panel.SlideIn();
    // The bar is 68 pixels high and moves 2 pixels a frame, so 34 frames bring it from 768 to 700.
    // The slide still counts as running before the last step and ends with it.
    for (int frame = 1; frame <= 34; ++frame) {
        EXPECT_TRUE(panel.IsSlidingIn()) << frame;
        panel.Update();
        EXPECT_FLOAT_EQ(panel.GetY(), 768.0f - 2 * frame);
    }
    EXPECT_FALSE(panel.IsSlidingIn());
    // One more frame checks that the bar rests once the slide is over and does not overshoot.
    panel.Update();
    EXPECT_FLOAT_EQ(panel.GetY(), 700);

    panel.SlideOut();
    for (int frame = 1; frame <= 34; ++frame)
        panel.Update();
    EXPECT_FLOAT_EQ(panel.GetY(), 768);
    EXPECT_FALSE(panel.IsSlidingOut());

    // Each slide cancels the other.
    panel.SlideIn();
    // One frame in puts the bar at 766, so after the change of direction a single frame out is
    // enough to bring it back to 768.
    panel.Update();
    panel.SlideOut();
    EXPECT_FALSE(panel.IsSlidingIn());
    panel.Update();
    EXPECT_FLOAT_EQ(panel.GetY(), 768);
}

TEST_F(BottomPanelTest, AClickReachesTheHandlerAsTheElementId) {
    CKTexture icon;
    panel.AddTimer(10, 10, 0.7f);
    panel.AddCounter(&icon, 0, 0, 0.5f);
    const std::int32_t first = panel.AddButton(u"First");
    const std::int32_t second = panel.AddButton(u"Second");
    std::vector<std::int32_t> clicked;
    panel.SetClickHandler([&](std::int32_t id) { clicked.push_back(id); });
    Open();

    // The handler is given the element id and not a count of buttons: the timer and the counter
    // took 0 and 1, so the two buttons report 2 and 3. The free function is called directly,
    // without any mouse event, and reaches the panel through CurrentBottomPanel.
    BottomPanelButtonClicked(panel.GetElement(second)->button.get());
    BottomPanelButtonClicked(panel.GetElement(first)->button.get());
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(Plays(), 2);

    // Without a current panel the click still sounds, but reaches nobody.
    panel.Close();
    EXPECT_EQ(CurrentBottomPanel, nullptr);
    BottomPanelButtonClicked(panel.GetElement(first)->button.get());
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(Plays(), 3);
}

TEST_F(BottomPanelTest, ARealPressAndReleaseOnAButtonClicks) {
    const std::int32_t button = panel.AddButton(u"Go");
    std::vector<std::int32_t> clicked;
    panel.SetClickHandler([&](std::int32_t id) { clicked.push_back(id); });
    Open();
    panel.SetY(700);
    // The button spans x 411..613 and y 715..760 on the screen; events arrive panel-local.
    const float x = 500, y = 30;
    panel.HandleEvent(CKEventMouseMove(0, 0, x, y));
    // The point (500, 30) is inside the button in panel coordinates; with the panel at y = 700 it
    // corresponds to y = 730 on the screen. Passing screen coordinates here would miss the button.
    panel.HandleEvent(CKEventMouseDown(PackMouseButtons(true, false, false), 0, x, y, 0));
    panel.HandleEvent(CKEventMouseUp(0, 0, x, y, 0));
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{button}));

    // A disabled button ignores the press; opening the panel again enables it.
    panel.DisableButton(button);
    panel.HandleEvent(CKEventMouseDown(PackMouseButtons(true, false, false), 0, x, y, 0));
    panel.HandleEvent(CKEventMouseUp(0, 0, x, y, 0));
    EXPECT_EQ(clicked.size(), 1u);
    // Begin alone, without a second Initialize, is enough to reopen the panel, and it turns every
    // disabled button back on; a caller that wants one to stay disabled must disable it again
    // after Begin.
    panel.Close();
    panel.Begin();
    EXPECT_TRUE(panel.GetElement(button)->button->IsEnabled());
    panel.DisableButton(button);
    panel.EnableButton(button);
    EXPECT_TRUE(panel.GetElement(button)->button->IsEnabled());
}

TEST_F(BottomPanelTest, EveryOperationChecksTheElementId) {
    panel.AddButton(u"A");
    const std::int32_t money = panel.AddMoney(5, 10, 20, 0.6f);
    Open();
    // There are two elements, so 2 is the first id past the end. Negative ids have to be caught as
    // well, and they are reported with the same wording.
    panel.SetValue(2, 1, 1);
    panel.SetValue(-1, 1, 1);
    panel.SetMoney(7, 1, 1, 1);
    panel.SetTarget(2, 1);
    panel.SetProgress(9, 1, 1, 1);
    // The queries need an answer even for a bad id: 0 for the value and false for the animation,
    // besides the logged error.
    EXPECT_EQ(panel.GetValue(2), 0);
    EXPECT_FALSE(panel.IsAnimating(2));
    panel.EnableButton(5);
    panel.DisableButton(5);
    for (const char16_t* text :
         {u"CCBottomPanel::SetValue: id (2) more than element size (2)",
          u"CCBottomPanel::SetValue: id (-1) more than element size (2)",
          u"CCBottomPanel::SetMoney: id (7) more than element size (2)",
          u"CCBottomPanel::SetTarget: id (2) more than element size (2)",
          u"CCBottomPanel::SetProgress: id (9) more than element size (2)",
          u"CCBottomPanel::GetValue: id (2) more than element size (2)",
          u"CCBottomPanel::IsAnimating: id (2) more than element size (2)",
          u"CCBottomPanel::EnableButton: id (5) more than element size (2)",
          u"CCBottomPanel::DisableButton: id (5) more than element size (2)"}) {
        EXPECT_EQ(log.Count(LogError, text), 1) << ToUtf8(text);
    }

    // These ids exist but belong to the wrong kind of element: a button has no value, and money
    // cannot be enabled or disabled.
    panel.SetValue(0, 3, 3);
    panel.EnableButton(money);
    panel.DisableButton(money);
    EXPECT_EQ(
        log.Count(LogError, u"CCBottomPanel::SetValue: trying to set value to non-value object"),
        1);
    EXPECT_EQ(log.Count(LogError, u"CCBottomPanel::EnableButton: trying to enable non-button"), 1);
    EXPECT_EQ(log.Count(LogError, u"CCBottomPanel::DisableButton: trying to disable non-button"),
              1);
    // Nine bad ids and three wrong kinds make twelve entries, so no call may log twice and nothing
    // else may log at all.
    EXPECT_EQ(log.entries.size(), 12u);
    EXPECT_EQ(panel.GetValue(money), 5) << "nothing changed";
    EXPECT_TRUE(panel.GetElement(0)->button->IsEnabled());
}

TEST_F(BottomPanelTest, DimTintsEveryPictureAndUndimRestoresThem) {
    CKTexture icon;
    icon.LoadFromResourcePath(u"/BottomPanel/Coins");
    panel.AddButton(u"A");
    panel.AddTimer(30, 60, 0.7f);
    panel.AddCounter(&icon, 1, 5, 0.7f);
    panel.AddMoney(0, 10, 20, 0.6f);
    panel.AddProgress(0, 1000, 2000);
    Open();

    // Renders one frame and takes the colour of the first corner of every quad. The records are
    // cleared first so that only this frame counts, and the mask drops the top byte, leaving the
    // 24 colour bits.
    auto colours = [&] {
        kit.ClearRecords();
        panel.Render();
        std::vector<std::uint32_t> rgb;
        for (const KitQuad& quad : kit.quads)
            rgb.push_back(quad.v[0].colour & 0xFFFFFF);
        return rgb;
    };
    panel.Dim();
    const std::vector<std::uint32_t> dimmed = colours();
    ASSERT_FALSE(dimmed.empty());
    // In hex the tint is 82, 8C, A0, that is 130, 140 and 160, which is why the blue part of the
    // progress icon below must be 160.
    EXPECT_EQ(dimmed.front(), 0x828CA0u) << "the background first";
    EXPECT_TRUE(panel.GetElement(1)->label->IsGrayscale());
    EXPECT_EQ(panel.GetElement(4)->progress[ProgressStarIcon]->GetColor().blue, 160);

    panel.Undim();
    for (std::uint32_t rgb : colours())
        EXPECT_EQ(rgb, 0xFFFFFFu);
    EXPECT_FALSE(panel.GetElement(1)->label->IsGrayscale());
    EXPECT_FALSE(panel.GetElement(2)->label->IsGrayscale());
}

TEST_F(BottomPanelTest, FreeRemovesTheElementsAndKeepsTheBackground) {
    panel.AddButton(u"A");
    panel.AddProgress(0, 10, 20);
    panel.Initialize();
    // One child is the background, one the button, and eight belong to the progress element, which
    // is a single element to CountElements but several objects in the child list.
    EXPECT_EQ(panel.GetChildren().Size(), 1u + 1 + 8);
    panel.Free();
    EXPECT_EQ(panel.CountElements(), 0u);
    EXPECT_EQ(panel.GetChildren().Size(), 1u);
    EXPECT_TRUE(panel.GetChildren().Contains(&panel.GetBackground()));
    panel.AddButton(u"B");
    panel.Initialize();
    // Initialize runs for the second time here while the background is still in the list from the
    // first, so it must not be added again.
    EXPECT_EQ(panel.GetChildren().Size(), 2u) << "the background is listed once";
}

}  // namespace
