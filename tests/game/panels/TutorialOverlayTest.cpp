// The tip overlay: its text fill and frame grid, the appear and leave, the closing rules
// per mode, and the host left dimmed by a tip closed early; headless on the fake kit.

#include "game/panels/CSubSceneTutorial.h"
#include "tests/game/panels/PanelsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Carries no position of its own: what the pointer is over comes from the fixture's pointerOver
// stub.
CKEvent Click() {
    CKEvent event;
    event.type = EventMouseDown;
    event.button = EventButtonLeft;
    return event;
}

// Stands counters in for the panels under the tip, so a test can tell whether a click was passed
// on and how often the host was dimmed and undimmed.
class TutorialTest : public PanelsTest {
  protected:
    // The overlay dies before the fixture, so the engine lets go of it first.
    ~TutorialTest() override {
        if (EngineStarted) CKEngine::Free();
    }
    void Start() {
        StartEngine(SceneIdGame, {&tip});
        // The hosts of all modes share the same counters, so a test that goes through several
        // modes resets them in between or replaces the callbacks.
        for (int mode = 0; mode < kTutorialModeCount; ++mode) {
            TutorialHost& host = tip.Hosts[static_cast<std::size_t>(mode)];
            host.handleEvent = [this](CKEvent e) {
                // Only mouse presses are counted; a key passed on to the host leaves the count
                // alone.
                if (e.type == EventMouseDown) ++passed;
            };
            host.dimAll = [this] { ++dims; };
            host.undimAll = [this] { ++undims; };
        }
        // The pointer is over exactly one kind of object at a time, the one in over. The initial
        // -1 stands for none of those the tests use.
        tip.Game.pointerOver = [this](std::int32_t kind) { return kind == over; };
    }
    // Runs whole engine frames rather than tip.Update alone, so the closing of the sub-scene is
    // exercised too.
    void Tip(int frames) {
        for (int i = 0; i < frames; ++i)
            CKEngine::FrameFunc();
    }

    CSubSceneTutorial tip;
    int passed = 0, dims = 0, undims = 0;
    std::int32_t over = -1;
};

// A bar separates lines, so a trailing bar adds an empty third line and an empty text still counts
// as one. Of ten parts the last two are dropped. FlashLines receive the same text as TextLines.
TEST_F(TutorialTest, LinesBreakAtBarsAndStopAtEight) {
    Start();
    EXPECT_EQ(tip.FillLines(u"one|two|", 0.55f), 3);
    EXPECT_EQ(tip.TextLines[1].GetText(), u"two");
    EXPECT_TRUE(tip.TextLines[2].GetText().empty());
    EXPECT_EQ(tip.FlashLines[1].GetText(), u"two");
    EXPECT_EQ(tip.FillLines(u"1|2|3|4|5|6|7|8|9|10", 0.55f), 8);
    EXPECT_EQ(tip.TextLines[7].GetText(), u"8");
    EXPECT_EQ(tip.FillLines(u"", 0.55f), 1);
}

TEST_F(TutorialTest, FrameSnapsToTheGridWithRoomForThePrompt) {
    Start();
    for (int delay : {0, 60}) {
        SCOPED_TRACE(delay);
        tip.ShowLevelsMapStep(5);
        // Set after the show call, which sets a delay of its own, and before LayoutFrame, which
        // leaves more room when there is a prompt.
        tip.ClickDelay = delay;
        tip.LayoutFrame(tip.FillLines(u"a|b|c", 0.55f));
        const KRect tl = tip.FramePieces[0].GetRect();
        const KRect br = tip.FramePieces[8].GetRect();
        // The corner pieces are 32 pixels square, so the far edge is the last piece's position
        // plus 32. The least size, 96, is three pieces.
        const int width = static_cast<int>(br.x + 32 - tl.x);
        const int height = static_cast<int>(br.y + 32 - tl.y);
        EXPECT_EQ(width % 32, 0);
        EXPECT_EQ(height % 32, 0);
        EXPECT_GE(width, 96);
        EXPECT_GE(height, 96);
        // Three lines from y 200: bottom 296 plus the margin, then grown to the grid.
        EXPECT_GE(br.y + 32, 296 + (delay > 0 ? 36 : 24));
        // Growing to the grid adds less than one cell: the bottom lies from 320 up to 352 without
        // a prompt, and from 332 up to 364 with one.
        EXPECT_LT(br.y + 32, 296 + (delay > 0 ? 36 : 24) + 32);
    }
}

// The click delay is 60 frames, run here as two halves. TipPhase climbs to 51 and rests there;
// from 100 on the tip is leaving and takes no more input. A map tip passes clicks on to its host,
// the closing one included.
TEST_F(TutorialTest, MapTipWaitsForTheDelayThenLeavesAndCloses) {
    Start();
    tip.ShowLevelsMapStep(0);
    EXPECT_EQ(LevelsMapHintShown[0], 1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdTutorial);
    EXPECT_TRUE(tip.Arrows[0].picture.IsVisible());
    EXPECT_FALSE(tip.Arrows[1].picture.IsVisible());
    Tip(30);
    tip.HandleEvent(Click());  // within the delay: reaches the map, does not close
    EXPECT_EQ(passed, 1);
    EXPECT_LT(tip.TipPhase, 100u);
    EXPECT_FALSE(tip.ClickPrompt.IsVisible());
    Tip(30);
    EXPECT_EQ(tip.TipPhase, 51u);
    EXPECT_EQ(tip.Veil.GetAlpha(), 40);
    EXPECT_TRUE(tip.ClickPrompt.IsVisible());
    tip.HandleEvent(Click());
    EXPECT_EQ(tip.TipPhase, 100u);
    EXPECT_EQ(passed, 2);
    tip.HandleEvent(Click());  // leaving: nothing more reaches the map
    EXPECT_EQ(passed, 2);
    // Enough frames for the leave to end and the overlay to close itself.
    Tip(25);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    EXPECT_EQ(undims, 0);  // the map is never dimmed
}

TEST_F(TutorialTest, LogSaysWhichEventSentTheTipAway) {
    Start();
    // Created after Start, so the engine's start-up messages are not captured.
    LogCapture log;
    tip.ShowLevelsMapStep(0);
    Tip(30);
    tip.HandleEvent(CKEventKeyPress(32));  // within the delay: no closing event
    Tip(30);
    tip.HandleEvent(CKEventKeyPress(32));
    tip.HandleEvent(CKEventKeyPress(13));  // leaving already
    // Three key presses give one line: the first comes too early and the third finds the tip
    // already leaving.
    EXPECT_EQ(log.CountContaining(u"closes on"), 1);
    EXPECT_EQ(log.Count(u"CSubSceneTutorial: Step 0 of mode 3 closes on key 32"), 1);
    Tip(25);
    tip.ShowShopStep(1);
    Tip(60);
    tip.HandleEvent(Click());
    EXPECT_EQ(log.Count(u"CSubSceneTutorial: Step 1 of mode 4 closes on a click"), 1);
}

// The clock adds 1 a frame up to 100, then 2 a frame, and goes back to 0 instead of reaching 200.
// Entry i is the value after i + 1 frames, so entry 148 is 100 + 49 * 2 = 198, and one full swing
// takes 150 frames.
TEST_F(TutorialTest, ArrowClockClimbsSlowlyAndFallsFast) {
    Start();
    tip.ShowLevelsMapStep(5);
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 150; ++i) {
        Tip(1);
        seen.push_back(tip.ArrowClock);
    }
    EXPECT_EQ(seen[0], 1u);
    EXPECT_EQ(seen[99], 100u);
    EXPECT_EQ(seen[100], 102u);
    EXPECT_EQ(seen[148], 198u);
    EXPECT_EQ(seen[149], 0u);
}

// Step 3 has no delay to wait out: it closes on a click over object kind 2. That click goes on to
// the host, so the player's action takes effect, while a click elsewhere is swallowed. The host is
// undimmed when the leave starts, not when it ends.
TEST_F(TutorialTest, GameStepClosesOnlyOverItsObject) {
    Start();
    tip.ShowGameStep(3);
    EXPECT_EQ(HintShown[3], 1);
    EXPECT_EQ(dims, 1);
    over = 5;
    tip.HandleEvent(Click());  // beside the ring cake form: kept, not passed
    EXPECT_EQ(passed, 0);
    EXPECT_LT(tip.TipPhase, 100u);
    over = 2;
    tip.HandleEvent(Click());
    EXPECT_EQ(tip.TipPhase, 100u);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(undims, 1);
    tip.HandleEvent(Click());  // a second click in the same frame undims nothing more
    EXPECT_EQ(undims, 1);
    Tip(25);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    EXPECT_EQ(undims, 1);  // undimmed once, not again at the close
}

TEST_F(TutorialTest, PlainGameStepKeepsItsClosingClick) {
    Start();
    tip.ShowGameStep(0);
    EXPECT_EQ(dims, 0);
    Tip(60);
    tip.HandleEvent(Click());
    EXPECT_EQ(tip.TipPhase, 100u);
    EXPECT_EQ(passed, 0);
    // The host is undimmed even though this step never dimmed it, so undimAll has to be harmless
    // on a host that is not dimmed.
    EXPECT_EQ(undims, 1);
}

TEST_F(TutorialTest, TipClosedByAnotherPanelUndimsItsHost) {
    Start();
    for (int mode : {TutorialModeGame, TutorialModeNewSpell}) {
        SCOPED_TRACE(mode);
        // Reset for each mode, so the check below sees one undim per tip.
        undims = 0;
        if (mode == TutorialModeGame)
            tip.ShowGameStep(7);
        else
            tip.ShowNewSpellStep(0);
        Tip(10);
        CKEngine::RunSubScene(SubSceneIdExitConfirm);  // a pause or skip during the delay
        EXPECT_EQ(undims, 1);
    }
    EXPECT_EQ(NewSpellHintShown[0], 1);
}

// The puzzle runs under its tip and may ask for the next one while it shows: the new tip
// lifts the old one's dimming, and reopening the overlay keeps its own.
TEST_F(TutorialTest, TipShownOverAnotherKeepsItsOwnDimming) {
    Start();
    for (int mode : {TutorialModeGame, TutorialModeNewSpell}) {
        SCOPED_TRACE(mode);
        // A flag instead of counters, because the order matters here: an undim for the old tip
        // that came after the new tip's dim would leave the host bright, yet the counts would look
        // right.
        bool dimmed = false;
        TutorialHost& host = tip.Hosts[static_cast<std::size_t>(mode)];
        host.dimAll = [&dimmed] { dimmed = true; };
        host.undimAll = [&dimmed] { dimmed = false; };
        // Step 4 is shown while step 3 is still up, with no close and no frame in between.
        for (int step : {3, 4}) {
            if (mode == TutorialModeGame)
                tip.ShowGameStep(step);
            else
                tip.ShowNewSpellStep(step);
            EXPECT_TRUE(dimmed) << step;
        }
        CKEngine::RunSubScene(SubSceneIdExitConfirm);
        EXPECT_FALSE(dimmed);
    }
}

TEST_F(TutorialTest, CreditsCannotBeClickedAwayAndPassEverything) {
    Start();
    // Credits number their steps from 0 as game steps do, so the test makes sure that showing
    // credit 12 does not mark game hint 12 as seen.
    const std::uint8_t before = HintShown[12];
    tip.ShowCredit(12);
    EXPECT_EQ(tip.TutorialMode, TutorialModeCredits);
    Tip(60);
    tip.HandleEvent(Click());
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(tip.TipPhase, 51u);
    // Credits leave the scene bright, where a map tip's veil rests at 40.
    EXPECT_EQ(tip.Veil.GetAlpha(), 0);
    EXPECT_EQ(HintShown[12], before);
}

TEST_F(TutorialTest, PuzzleAndLessonTipsDimTheirHostAndKeepToTheTop) {
    Start();
    struct Case {
        std::int32_t mode;
        std::int32_t step;
        // Points into the global array of shown hints, so each case can check the flag of its own
        // mode.
        const std::uint8_t* flag;
    };
    const Case cases[] = {{TutorialModeNewSpell, 3, &NewSpellHintShown[3]},
                          {TutorialModeTeachBeasty, 1, &TeachBeastyHintShown[1]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        dims = undims = passed = 0;
        if (c.mode == TutorialModeNewSpell)
            tip.ShowNewSpellStep(c.step);
        else
            tip.ShowTeachBeastyStep(c.step);
        EXPECT_EQ(tip.TutorialMode, c.mode);
        EXPECT_EQ(tip.TipStep, c.step);
        EXPECT_EQ(*c.flag, 1);
        EXPECT_EQ(dims, 1);
        EXPECT_EQ(tip.ClickDelay, 60);
        EXPECT_FALSE(
            KRect::Differs(tip.TextLines[2].GetRect(), KRect(50, 64 + 64, 1280 - 100, 32)));
        for (TutorialArrow& a : tip.Arrows)
            EXPECT_FALSE(a.picture.IsVisible());
        Tip(60);
        tip.HandleEvent(Click());  // closes the tip and stays with it
        EXPECT_EQ(tip.TipPhase, 100u);
        EXPECT_EQ(passed, 0);
        EXPECT_EQ(undims, 1);
        // Lets the leave finish, so the next case does not open over a tip on its way out.
        Tip(25);
    }
}

// The tips are shown one over another, so this also checks that arrows of the step before are
// hidden again: step 1 shows three and step 6 after it only two.
TEST_F(TutorialTest, GameStepArrowsStandWhereTheirStepSays) {
    Start();
    struct Case {
        std::int32_t step;
        int shown;
        // The two ends of the arrow's swing; step 8 moves from y 545 to y 645 at a constant x.
        float x1, y1, x2, y2;  // the last arrow shown
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},         {1, 3, 740, 200, 790, 300},  {6, 2, 640, 530, 640, 490},
        {8, 1, 490, 545, 490, 645}, {28, 1, 200, 545, 200, 645}, {32, 3, 1075, 430, 1075, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        tip.ShowGameStep(c.step);
        int shown = 0;
        for (TutorialArrow& a : tip.Arrows)
            shown += a.picture.IsVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        if (c.shown == 0) continue;
        // Arrows are filled from index 0, so the last one shown is at shown - 1. The case without
        // arrows has left the loop body by now, since its index would be -1.
        const TutorialArrow& a = tip.Arrows[c.shown - 1];
        EXPECT_EQ(std::vector<float>({a.x1, a.y1, a.x2, a.y2}),
                  std::vector<float>({c.x1, c.y1, c.x2, c.y2}));
    }
}

}  // namespace
