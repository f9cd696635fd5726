// The result window: layout, counting, shortcuts, buttons and where it leads, headless.

#include "tests/game/panels/PanelsFixture.h"

#include "game/rules/LevelModel.h"

namespace {

// The tests fill the result window with lines, open it over a chosen scene and step the engine
// frame by frame, reading the window's fields after exact frame counts. Control runs from opening
// through counting and waiting to fading out, and input means something different in each phase.
// Lines and result are set before OpenOver, since the opening lays out labels and picks sounds
// from them. RunToCounting then bridges the opening, so later frame counts start at the first
// line's fade-in.
class ResultWindowTest : public PanelsTest {
  protected:
    // The window opened over `scene` with the lines already added.
    void OpenOver(int scene) {
        // A test may open the window several times; the engine is started on the first call, and
        // later calls just switch the scene.
        if (!EngineStarted) {
            StartEngine(scene, {&complete, &reallyExit});
        } else {
            CKEngine::RunScene(scene);
        }
        CKEngine::RunSubScene(SubSceneIdLevelComplete);
    }
    // Runs until the window counts its first line.
    void RunToCounting() {
        // The assertion below returns from this helper alone, so a caller carries on after a
        // failure here.
        Frames(36 + 11);
        ASSERT_EQ(complete.phase, ResultCounting);
    }
    // The value column of label pair `slot` after each frame, until the line is done.
    std::vector<WString> CountValues(int slot, int frames) {
        // Equal neighbours are merged, so the result lists changes of text and not frames: 13
        // frames can give four entries.
        std::vector<WString> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const WString text = complete.rightLabels[slot].GetText();
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        }
        return seen;
    }
};

TEST_F(ResultWindowTest, LinesCountUpOneAfterTheOther) {
    complete.ClearLines();
    complete.AddLine(u"a", u"", 0, 10, 0);
    complete.AddEmptyLine();
    complete.AddLine(u"b", u"s", 0, 1000, 180);
    complete.AddLine(u"c", u"Excellent", 0, 40, -1);
    complete.AddLine(u"d", u"", 50, 20, 0);  // a start above the target
    complete.SetResult(false, false);
    OpenOver(SceneIdGame);
    EXPECT_EQ(complete.lines[2].labelSlot, 1);
    EXPECT_EQ(complete.leftLabels[0].GetY(), 100);
    EXPECT_EQ(complete.leftLabels[1].GetY(), 100 + 38 + 15);  // the empty line's gap
    EXPECT_EQ(complete.leftLabels[1].GetWidth(), 450);
    // With -1 as the last argument the value column shows the suffix alone. With 0 the number
    // stands without a limit, and the space before the empty suffix remains.
    EXPECT_EQ(complete.rightLabels[2].GetText(), u"Excellent");
    // Before its turn comes, a line already shows its start value, here 50.
    EXPECT_EQ(complete.rightLabels[3].GetText(), u"50 ");
    RunToCounting();
    // Ten frames of fade-in, then 3, 8, 10.
    EXPECT_EQ(CountValues(0, 13), (std::vector<WString>{u"0 ", u"3 ", u"8 ", u"10 "}));
    EXPECT_EQ(complete.leftLabels[0].GetAlpha(), 250);
    EXPECT_EQ(complete.lineIndex, 1);
    Frames(1);  // the empty line costs one frame
    EXPECT_EQ(complete.lineIndex, 2);
    // Ten frames of fade-in and one of counting: the first step is already the full 17, shown
    // against the limit of 180.
    Frames(11);
    EXPECT_EQ(complete.rightLabels[1].GetText(), u"17/180 s");
    Frames(1);
    EXPECT_EQ(complete.lines[2].shown, 34);  // 17 a frame once 3 x shown + target >= 64
    // From 34 there are 966 left. 56 steps of 17 cover 952, so the 57th would reach 1003 and is
    // held at the target.
    Frames(57);
    EXPECT_EQ(complete.lines[2].shown, 1000);
    EXPECT_EQ(complete.lineIndex, 3);
    Frames(12);  // the suffix-only line still counts, unseen
    EXPECT_EQ(complete.rightLabels[2].GetText(), u"Excellent");
    EXPECT_EQ(complete.lineIndex, 3);
    // 12 frames were too few for this line and 15 are enough; the extra ones already belong to the
    // next line's fade-in.
    Frames(3);
    EXPECT_EQ(complete.lineIndex, 4);
    Frames(11);  // a start above the target shows the target after one counting frame
    EXPECT_EQ(complete.rightLabels[3].GetText(), u"20 ");
    EXPECT_EQ(complete.phase, ResultWaiting);
    EXPECT_EQ(complete.continueButton.GetAlpha(), 255);
}

TEST_F(ResultWindowTest, EscapeFinishesEverythingThenContinues) {
    complete.ClearLines();
    complete.AddLine(u"a", u"", 0, 500, 0);
    complete.AddEmptyLine();
    complete.AddLine(u"b", u"", 0, 900, 0);
    complete.SetResult(true, false);
    OpenOver(SceneIdGame);
    RunToCounting();
    // Twelve frames go past the fade-in, so the first line is caught in the middle of its count.
    Frames(12);
    // The second line has not begun to fade in, yet it must end with its final value and alpha as
    // well. The counting sound has to stop too, as no later frame of counting would end it.
    complete.HandleEvent(Key(KeyCodeEscape));
    EXPECT_EQ(complete.phase, ResultWaiting);
    EXPECT_EQ(complete.rightLabels[0].GetText(), u"500 ");
    EXPECT_EQ(complete.rightLabels[1].GetText(), u"900 ");
    EXPECT_EQ(complete.rightLabels[1].GetAlpha(), 250);
    EXPECT_FALSE(complete.scoreSound.IsPlaying());
    // The same key now picks continue, because the phase has changed to waiting.
    complete.HandleEvent(Key(KeyCodeEscape));
    EXPECT_EQ(complete.phase, ResultFadingOut);
    EXPECT_EQ(complete.chosenScene, SceneIdLevelsMap);
}

TEST_F(ResultWindowTest, LeftPressFinishesOnlyTheCurrentLine) {
    complete.ClearLines();
    complete.AddLine(u"a", u"", 0, 500, 0);
    complete.AddLine(u"b", u"", 0, 900, 0);
    OpenOver(SceneIdGame);
    // Presses before the counting do nothing.
    complete.HandleEvent(Press(EventButtonLeft, 5, 5));
    EXPECT_EQ(complete.phase, ResultOpening);
    RunToCounting();
    complete.HandleEvent(Press(EventButtonLeft, 5, 5));
    EXPECT_EQ(complete.lines[0].shown, 500);
    EXPECT_EQ(complete.lines[1].shown, 0);
    EXPECT_EQ(complete.lineIndex, 1);
    complete.HandleEvent(Key(13));
    EXPECT_EQ(complete.phase, ResultWaiting);
    // In Waiting a left press is no shortcut.
    complete.HandleEvent(Press(EventButtonLeft, 5, 5));
    EXPECT_EQ(complete.phase, ResultWaiting);
    // The right button, unlike the left, does choose continue while the window waits.
    complete.HandleEvent(Press(EventButtonRight, 5, 5));
    EXPECT_EQ(complete.phase, ResultFadingOut);
}

TEST_F(ResultWindowTest, ButtonsLeadWhereTheSceneAndResultSay) {
    struct Case {
        const char* name;
        int scene;
        int level;
        bool won;
        // Index into the `buttons` array built in the loop below; the two orders must agree.
        int button;  // 0 continue, 1 replay, 2 menu, 3 quit
        int chosen;  // 0: nothing happens
    };
    const Case cases[] = {
        {"continue after a level", SceneIdGame, 12, true, 0, SceneIdLevelsMap},
        {"continue after winning the last level", SceneIdGame, 59, true, 0, SceneIdStory},
        {"continue after losing the last level", SceneIdGame, 59, false, 0, SceneIdLevelsMap},
        {"continue after a dragon lesson", SceneIdTeachBeasty, 0, true, 0, SceneIdShop},
        {"continue after a new spell", SceneIdNewSpell, 5, true, 0, SceneIdLevelsMap},
        {"replay a level", SceneIdGame, 3, false, 1, SceneIdGame},
        {"replay in the dragon lesson does nothing", SceneIdTeachBeasty, 0, true, 1, 0},
        {"menu", SceneIdNewSpell, 5, false, 2, SceneIdMenu},
        {"quit", SceneIdGame, 3, false, 3, SceneIdExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on every pass, so that StoryEnd found later can only come from this pass.
        StoryPart = StoryBeginning;
        LevelModel::CurrentLevel = static_cast<std::uint8_t>(c.level);
        complete.ClearLines();
        complete.AddLine(u"a", u"", 0, 1, 0);
        complete.SetResult(c.won, false);
        OpenOver(c.scene);
        CKCBlinkButton* buttons[] = {&complete.continueButton, &complete.replayButton,
                                     &complete.menuButton, &complete.quitButton};
        complete.OnButton(buttons[c.button]);  // not yet waiting: ignored
        EXPECT_EQ(complete.chosenScene, 0);
        RunToCounting();
        // Escape cuts the counting short and brings the window to the phase in which its buttons
        // are obeyed.
        complete.HandleEvent(Key(KeyCodeEscape));
        complete.OnButton(buttons[c.button]);
        EXPECT_EQ(complete.chosenScene, c.chosen);
        // An ignored button leaves the window waiting, not merely without a chosen scene.
        EXPECT_EQ(complete.phase, c.chosen == 0 ? ResultWaiting : ResultFadingOut);
        if (c.chosen == SceneIdStory) {
            EXPECT_EQ(StoryPart, StoryEnd);
        }
        // The window stays open after this case; the next pass opens it again through OpenOver.
        if (c.chosen == 0) continue;
        // These 46 frames bring the fade-out to its final dim, one frame before the window hands
        // over.
        Frames(11 + 35);
        // Towards a scene the dim deepens to 240; towards the quit confirmation it stays.
        EXPECT_EQ(complete.dimImage.GetAlpha(), c.chosen == SceneIdExit ? 100 : 240);
        Frames(1);
        EXPECT_EQ(complete.GetNextScene(), SubSceneIdClose);
        if (c.chosen == SceneIdExit) {
            EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdQuitConfirm);
            // The quit confirmation is told where staying leads and to keep the dim it inherits,
            // so the screen does not flash between the two panels.
            EXPECT_EQ(QuitConfirmTargetScene, SceneIdLevelsMap);
            EXPECT_EQ(QuitConfirmFadeIn, 0);
            EXPECT_EQ(QuitConfirmFadeOutOnStay, 0);
            // Escape there leads to the levels map, not back to the window.
            reallyExit.HandleEvent(Key(KeyCodeEscape));
            // The leave runs from 100 to its end step at 131, which takes 31 frames; two more let
            // the engine settle on the map.
            Frames(33);
            EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdLevelsMap);
        } else {
            EXPECT_EQ(CKEngine::GetCurrentScene(), c.chosen);
            EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
        }
    }
}

TEST_F(ResultWindowTest, LayoutFollowsTheCupAndTheTeachBeasty) {
    complete.ClearLines();
    complete.AddLine(u"a", u"", 0, 1, 0);
    complete.SetResult(true, true);
    OpenOver(SceneIdTeachBeasty);
    EXPECT_EQ(complete.continueButton.GetY(), 505);
    EXPECT_EQ(complete.continueButton.GetWidth(), 240);
    EXPECT_EQ(complete.menuButton.GetX(), 280);
    // The label column is 250 wide here, against 450 in LinesCountUpOneAfterTheOther, where no cup
    // is shown.
    EXPECT_EQ(complete.leftLabels[0].GetWidth(), 250);
    EXPECT_EQ(complete.rightLabels[0].GetX(), 290);
    // The comparison covers order as well: the result's sound comes before the panel's own.
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"/Sounds/Complete/Cup", "/Sounds/Common/PanelAppear"}));
    RunToCounting();
    complete.HandleEvent(Key(KeyCodeEscape));
    // The other buttons appear after the counting, but replay stays transparent, matching the
    // dragon lesson case in which pressing it does nothing.
    EXPECT_EQ(complete.replayButton.GetAlpha(), 0);
    EXPECT_EQ(complete.quitButton.GetAlpha(), 255);
    EXPECT_EQ(complete.cupImage.GetAlpha(), 220);
}

TEST_F(ResultWindowTest, OutOfContractLinesAreGuarded) {
    complete.ClearLines();
    for (int i = 0; i < 12; ++i)
        complete.AddLine(u"x", u"", 0, 1, 0);
    // The list stops at ten lines; the eleventh and twelfth calls are dropped without an error.
    EXPECT_EQ(complete.nonEmptyCount, 10);
    EXPECT_EQ(complete.lines.size(), 10u);
    // A window with no line at all offers its buttons at once.
    complete.ClearLines();
    complete.SetResult(false, false);
    OpenOver(SceneIdGame);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"/Sounds/Complete/Loose", "/Sounds/Common/PanelAppear"}));
    // One frame beyond the 47 of the opening is enough, as there is nothing to count.
    Frames(36 + 11 + 1);
    EXPECT_EQ(complete.phase, ResultWaiting);
}

TEST_F(ResultWindowTest, FireworksShowSixteenPicturesThenRest) {
    complete.ClearLines();
    complete.AddLine(u"a", u"", 0, 1, 0);
    complete.SetResult(true, false);
    OpenOver(SceneIdGame);
    // Run until a firework starts, then follow its slot.
    int started = -1;
    // The start is awaited, not assumed, with 2000 frames as the limit. A slot holds -1 at rest,
    // and its value modulo 1000 is the firework's age in frames, so a remainder of 0 marks one
    // that has just begun.
    for (int i = 0; i < 2000 && started < 0; ++i) {
        Frames(1);
        for (int s = 0; s < 3; ++s)
            if (complete.fireworkSlots[s] >= 0 && complete.fireworkSlots[s] % 1000 == 0)
                started = s;
    }
    // Must stop the test here, since `started` is used as an array index next.
    ASSERT_GE(started, 0);
    CKCImage& image = complete.fireworkImages[started];
    EXPECT_TRUE(image.IsVisible());
    // The image's x is relative to the window, so the window's own x is added before comparing
    // with the screen edges.
    const float screenX = image.GetX() + complete.window.GetX();
    EXPECT_GE(screenX, 0);
    EXPECT_LE(screenX + 120, ScreenWidth);
    Frames(111);
    EXPECT_EQ(complete.fireworkSlots[started] % 1000, 111);
    EXPECT_TRUE(image.IsVisible());
    // Ages 0 to 111 make 112 frames, or 16 times 7. On the next frame the slot either rests or has
    // already begun another firework, and both are accepted.
    Frames(1);
    EXPECT_TRUE(complete.fireworkSlots[started] == -1 ||
                complete.fireworkSlots[started] % 1000 == 0);
}

}  // namespace
