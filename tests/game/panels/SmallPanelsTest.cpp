// The small panels: the shared unroll and leave, their dim rules, shortcuts, choices and
// end steps, headless on the fake kit.

#include "tests/game/panels/PanelsFixture.h"

#include "game/panels/CSubSceneAuthors.h"

namespace {

// Panels are opened over simple scenes, stepped a known number of frames and checked for layout,
// dimming, choices and the scene they lead to. One counter drives them: it rises to 31 while a
// panel opens and rests there, a choice sets it to 100, and at 131 the end step hands over to a
// scene or sub scene. Tests therefore use frame counts as positions on that counter, and changing
// the pace of a panel shifts nearly every expected number. Volumes, profile data and the quit
// confirmation's settings are shared globals, so tests set the ones they rely on.
struct StripCase {
    const char* name;
    bool pauseHeight;
    bool wide;
    int counter;                            // PanelCounter after the frames
    float topY, middleY, middleH, bottomY;  // relative to the frame's y
    int stripAlpha;
    int frameAlpha;
};

TEST_F(PanelsTest, StripsUnrollAndRollUpAroundTheMiddle) {
    // Up to counter 24 the top strip sits at 1 + 5 x (24 - counter) and its alpha is 10 x counter:
    // at 12 that gives 61 and 120. The middle starts 16 below the top and is 8 + 10 x counter
    // high, so 77 and 128, and the bottom begins where it ends, at 205. The pause panel only has a
    // middle 100 higher.
    const StripCase cases[] = {
        {"first frame", false, true, 1, 116, 132, 18, 150, 10, 0},
        {"half open", false, true, 12, 61, 77, 128, 205, 120, 0},
        {"open", false, true, 24, 1, 17, 248, 265, 240, 0},
        {"contents in", false, true, 26, 1, 17, 248, 265, 250, 50},
        {"idle", false, true, 31, 1, 17, 248, 265, 250, 250},
        {"pause first frame", true, true, 1, 116, 132, 118, 250, 10, 0},
        {"pause open", true, true, 24, 1, 17, 348, 365, 240, 0},
    };
    StartEngine(SceneIdGame, {&pause, &needShop});
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both branches the common base type; two different derived panels would
        // not fit one conditional expression.
        CSmallPanel& panel = c.pauseHeight ? static_cast<CSmallPanel&>(pause) : needShop;
        CKEngine::RunSubScene(panel.GetId());
        const int frames = std::min(c.counter, 31);
        // The idle case runs 36 frames to show that the counter holds at 31 instead of running on.
        Frames(frames + (c.counter == 31 ? 5 : 0));
        EXPECT_EQ(panel.PanelCounter, c.counter);
        const float cx = (static_cast<float>(ScreenWidth) - 580) / 2;
        const float cy = panel.FrameY();
        EXPECT_EQ(panel.Frame().GetX(), cx);
        EXPECT_EQ(panel.Frame().GetHeight(), c.pauseHeight ? 374 : 274);
        EXPECT_EQ(panel.Top().GetX(), cx);
        EXPECT_EQ(panel.Top().GetY(), cy + c.topY);
        EXPECT_EQ(panel.Middle().GetY(), cy + c.middleY);
        EXPECT_EQ(panel.Middle().GetHeight(), c.middleH);
        EXPECT_EQ(panel.Bottom().GetY(), cy + c.bottomY);
        EXPECT_EQ(panel.Top().GetAlpha(), c.stripAlpha);
        EXPECT_EQ(panel.Frame().GetAlpha(), c.frameAlpha);
    }
}

TEST_F(PanelsTest, FrameIsCentredInTheWideMode) {
    StartEngine(SceneIdGame, {&needShop});
    CKEngine::RunSubScene(SubSceneIdNeedShop);
    // (1280 - 580) / 2 = 350 and (800 - 274) / 2 = 263.
    EXPECT_EQ(needShop.Frame().GetX(), 350);
    EXPECT_EQ(needShop.Frame().GetY(), 263);
}

TEST_F(PanelsTest, FrameIsCentredInTheNarrowMode) {
    StartEngine(SceneIdGame, {&needShop}, false);
    CKEngine::RunSubScene(SubSceneIdNeedShop);
    // (1024 - 580) / 2 = 222 and (768 - 274) / 2 = 247. The strips are checked as well, since they
    // are placed apart from the frame.
    EXPECT_EQ(needShop.Frame().GetX(), 222);
    EXPECT_EQ(needShop.Frame().GetY(), 247);
    Frames(40);
    EXPECT_EQ(needShop.Top().GetX(), 222);
    EXPECT_EQ(needShop.Top().GetY(), 248);
    EXPECT_EQ(needShop.Bottom().GetY(), 247 + 265);
}

TEST_F(PanelsTest, ChoiceWhileAppearingLeavesFromTheOpenLayout) {
    StartEngine(SceneIdGame, {&pause});
    CKEngine::RunSubScene(SubSceneIdPause);
    // At 10 the strips are still partly rolled up and the contents have not appeared.
    Frames(10);
    pause.OnButton(&pause.ResumeButton);
    Frames(1);
    // The leave does not continue from the half-open state: one frame later the strips stand in
    // the open layout and the contents have begun to fade, 255 - 50 = 205.
    EXPECT_EQ(pause.PanelCounter, 101);
    EXPECT_EQ(pause.Frame().GetAlpha(), 205);
    EXPECT_EQ(pause.Top().GetY(), pause.FrameY() + 1);
    EXPECT_EQ(pause.Middle().GetHeight(), 348);
    Frames(5);  // 106: rolling up by one step, the dim falling with resume
    EXPECT_EQ(pause.Frame().GetAlpha(), 0);
    // One step of 5 from the open position at 1. From here the strips lose 10 alpha a frame and
    // the dim loses 5, so 25 frames take 250 and 125 down to 0 together at 130.
    EXPECT_EQ(pause.Top().GetY(), pause.FrameY() + 6);
    EXPECT_EQ(pause.Top().GetAlpha(), 240);
    EXPECT_EQ(pause.Dim().GetAlpha(), 120);
    Frames(24);  // 130
    EXPECT_EQ(pause.Dim().GetAlpha(), 0);
    EXPECT_EQ(pause.Top().GetAlpha(), 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdPause);
    Frames(2);  // 131 answers 255; the engine closes the panel at its next poll
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

TEST_F(PanelsTest, ShortcutsMakeTheDefaultChoice) {
    struct Case {
        const char* name;
        CKEvent event;
        bool chooses;
    };
    // Inside and outside refer to the panel's frame, which begins at x 350 on this screen: (360,
    // 300) is just within it and (10, 10) is far off.
    const Case cases[] = {
        {"escape", Key(KeyCodeEscape), true},
        {"another key", Key(13), false},
        {"right press inside", Press(EventButtonRight, 640, 400), true},
        {"left press outside", Press(EventButtonLeft, 10, 10), true},
        {"left press inside, on no button", Press(EventButtonLeft, 360, 300), false},
        {"middle press outside", Press(EventButtonMiddle, 10, 10), false},
    };
    StartEngine(SceneIdGame, {&pause, &confirmExit, &reallyExit, &needShop});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pause: resume, with the sound; during the appear too.
        CKEngine::RunSubScene(SubSceneIdPause);
        Frames(3);
        // Reading the played sounds also clears them, so the next reading holds only what the
        // event caused.
        Played();
        pause.HandleEvent(c.event);
        // The choice takes effect inside HandleEvent, before any further frame: the counter jumps
        // from 3 to 100.
        EXPECT_EQ(pause.PanelCounter, c.chooses ? 100 : 3);
        EXPECT_EQ(pause.Choice, c.chooses ? 255 : 0);
        EXPECT_EQ(Played(), c.chooses ? std::vector<std::string>{"/Sounds/Common/PanelDisappear"}
                                      : std::vector<std::string>{});
        // Exit confirmation: back.
        CKEngine::RunSubScene(SubSceneIdExitConfirm);
        Frames(40);
        confirmExit.HandleEvent(c.event);
        EXPECT_EQ(confirmExit.PanelCounter, c.chooses ? 100 : 31);
        EXPECT_EQ(confirmExit.TargetScene, 0);
        // Quit confirmation: stay.
        QuitConfirmTargetScene = SceneIdLevelsMap;
        CKEngine::RunSubScene(SubSceneIdQuitConfirm);
        Frames(40);
        reallyExit.HandleEvent(c.event);
        EXPECT_EQ(reallyExit.PanelCounter, c.chooses ? 100 : 31);
        EXPECT_EQ(reallyExit.Choice, c.chooses ? SceneIdLevelsMap : 0);
        // The need-shop notice knows only Escape, and leaves silently.
        CKEngine::RunSubScene(SubSceneIdNeedShop);
        Frames(40);
        Played();
        needShop.HandleEvent(c.event);
        // Worked out from the event itself, because `chooses` describes the other three panels and
        // is also true for mouse presses.
        const bool escape = c.event.type == EventKeyPress && c.event.KeyCode() == KeyCodeEscape;
        EXPECT_EQ(needShop.PanelCounter, escape ? 100 : 31);
        EXPECT_TRUE(Played().empty());
    }
}

TEST_F(PanelsTest, SystemPointerComesOnWithTheContents) {
    CustomCursor = 0;
    StartEngine(SceneIdGame, {&needShop});
    // Hidden first, so that a visible pointer later can only be the panel's doing.
    CKEngine::ShowCursor(false);
    CKEngine::RunSubScene(SubSceneIdNeedShop);
    // Counter 25 is the last step before the contents show; at 26 their alpha is 50 and the
    // pointer appears with them.
    Frames(25);
    EXPECT_TRUE(kit.System_GetStateBool(KitBoolState::HideMouse));
    Frames(1);
    EXPECT_FALSE(kit.System_GetStateBool(KitBoolState::HideMouse));
}

TEST_F(PanelsTest, PauseExitHandsOverSilentlyUnderTheSameDim) {
    StartEngine(SceneIdGame, {&pause});
    CKEngine::RunSubScene(SubSceneIdPause);
    Frames(40);
    EXPECT_EQ(pause.Dim().GetAlpha(), 125);
    Played();
    pause.OnButton(&pause.ExitButton);
    EXPECT_TRUE(Played().empty());
    Frames(30);  // 130
    // Unlike resume, this leave holds the dim at 125, the value with which the exit confirmation
    // opens, so the darkness does not flicker at the handover.
    EXPECT_EQ(pause.Dim().GetAlpha(), 125);
    EXPECT_EQ(pause.GetNextScene(), 0);
    // Counter 131 answers with the next panel, and the engine acts on that answer one frame later.
    Frames(1);
    EXPECT_EQ(pause.GetNextScene(), SubSceneIdExitConfirm);
    Frames(1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdExitConfirm);
    EXPECT_EQ(exitStub.opened, 1);
}

TEST_F(PanelsTest, PauseRestartRunsTheSceneAgainExceptInTheTeachBeasty) {
    StartEngine(SceneIdNewSpell, {&pause});
    CKEngine::RunSubScene(SubSceneIdPause);
    Frames(40);
    EXPECT_TRUE(pause.RestartButton.IsVisible());
    EXPECT_EQ(pause.ExitButton.GetY(), 200);
    pause.OnButton(&pause.RestartButton);
    EXPECT_EQ(pause.TargetScene, SceneIdNewSpell);
    // 31 frames lead from 100 to the end step at 131. The scene was opened once by StartEngine, so
    // a second opening proves the restart.
    Frames(31);
    EXPECT_EQ(spell.opened, 2);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);

    CKEngine::RunScene(SceneIdTeachBeasty);
    CKEngine::RunSubScene(SubSceneIdPause);
    Frames(40);
    EXPECT_FALSE(pause.RestartButton.IsVisible());
    EXPECT_EQ(pause.ResumeButton.GetY(), 125);
    // With restart gone the two remaining buttons move: exit stands at 175 here, at 200 in the
    // ordinary scene.
    EXPECT_EQ(pause.ExitButton.GetY(), 175);
    // Calling the handler directly for the hidden button must change nothing: the counter stays at
    // its resting 31.
    pause.OnButton(&pause.RestartButton);
    EXPECT_EQ(pause.PanelCounter, 31);
    EXPECT_EQ(pause.TargetScene, 0);
}

TEST_F(PanelsTest, PauseSlidersSetTheVolumesAtOnce) {
    MusicVolume = 40;
    EffectsVolume = 60;
    StartEngine(SceneIdGame, {&pause});
    CKEngine::RunSubScene(SubSceneIdPause);
    EXPECT_EQ(pause.MusicSlider.GetValue(), 40);
    EXPECT_EQ(pause.EffectsSlider.GetValue(), 60);
    pause.OnSlider(&pause.MusicSlider, 0);
    // Out of range on purpose: 130 is cut to 100 in both the stored volume and the sound group.
    pause.OnSlider(&pause.EffectsSlider, 130);
    EXPECT_EQ(MusicVolume, 0);
    EXPECT_EQ(EffectsVolume, 100);
    EXPECT_EQ(CKSound::GetGroupVolume(SoundGroupMusic), 0);
    EXPECT_EQ(CKSound::GetGroupVolume(SoundGroupEffects), 100);
    // Volumes changed elsewhere show at the next opening.
    MusicVolume = 77;
    CKEngine::RunSubScene(SubSceneIdPause);
    EXPECT_EQ(pause.MusicSlider.GetValue(), 77);
}

TEST_F(PanelsTest, SecondChoiceRestartsTheLeaveAndTheLaterOneDecides) {
    StartEngine(SceneIdLevelsMap, {&needShop});
    int mapUpdates = 0;
    // The callback refers to a local variable, so the panel must not be updated after this test
    // body returns.
    needShop.SceneBelowUpdate = [&mapUpdates] { ++mapUpdates; };
    CKEngine::RunSubScene(SubSceneIdNeedShop);
    Frames(40);
    // The scene below goes on being updated under the panel, once a frame.
    EXPECT_EQ(mapUpdates, 40);
    needShop.OnButton(&needShop.StayButton);
    Frames(20);
    // The counter stands at 120 when the second click sets it back to 100, so the full leave is
    // played again and ends in the shop.
    needShop.OnButton(&needShop.ShopButton);
    EXPECT_EQ(needShop.PanelCounter, 100);
    Frames(30);  // 130: the dim rises towards the shop
    // 125 + 25 x 5 = 250: the dim rises in the same steps in which it falls on a return to the
    // scene below.
    EXPECT_EQ(needShop.Dim().GetAlpha(), 250);
    const int before = mapUpdates;
    Frames(1);  // 131: the end step runs the shop, the map is not updated
    EXPECT_EQ(mapUpdates, before);
    EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdShop);
    EXPECT_EQ(shop.opened, 1);
}

TEST_F(PanelsTest, ExitConfirmationRestoresTheSavedProfileAtTheClickKeepingCups) {
    CStorage::SetCurrentProfile(0);
    CStorage::SetPlayerName(u"Ann");
    // 300 is the amount on file, to be told apart later from the 10 left in the abandoned level.
    Wallet = 300;
    ASSERT_TRUE(CStorage::SaveProfile());
    CStorage::SetCurrentProfile(1);
    CStorage::SetPlayerName(u"Bob");
    ASSERT_TRUE(CStorage::SaveProfile());
    // Back to the first profile, loaded from its file so that memory and file agree before the
    // level changes anything.
    CStorage::SetCurrentProfile(0);
    ASSERT_TRUE(CStorage::LoadProfile(true));

    StartEngine(SceneIdGame, {&confirmExit});
    // The abandoned level showed a hint, spent money and won a cup.
    HintShown[3] = 1;
    Wallet = 10;
    CupWon[4] = 1;
    MusicVolume = 33;
    CKEngine::RunSubScene(SubSceneIdExitConfirm);
    EXPECT_EQ(confirmExit.Dim().GetAlpha(), 125);
    Frames(40);
    confirmExit.OnButton(&confirmExit.ExitToMapButton);
    // At the click, not at the end of the leave.
    EXPECT_EQ(HintShown[3], 0);
    EXPECT_EQ(Wallet, 300);
    EXPECT_EQ(CupWon[4], 1);
    EXPECT_EQ(MusicVolume, 33);
    Frames(30);
    EXPECT_EQ(confirmExit.Dim().GetAlpha(), 250);
    Frames(1);
    EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdLevelsMap);

    // Another profile chosen before any other save: the cup is still on file.
    CStorage::SetCurrentProfile(1);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    // The other profile must not inherit the cup, which also shows that loading replaces what is
    // in memory.
    EXPECT_EQ(CupWon[4], 0);
    CStorage::SetCurrentProfile(0);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    EXPECT_EQ(CupWon[4], 1);
    // The cup reached the file without the level's spending: still 300, not 10.
    EXPECT_EQ(Wallet, 300);
}

TEST_F(PanelsTest, ExitConfirmationQuitEndsTheProgramAndBackReturns) {
    StartEngine(SceneIdGame, {&confirmExit});
    CKEngine::RunSubScene(SubSceneIdExitConfirm);
    Frames(40);
    Played();
    confirmExit.OnButton(&confirmExit.BackButton);
    EXPECT_EQ(Played(), std::vector<std::string>{"/Sounds/Common/PanelDisappear"});
    Frames(30);
    // Going back clears the dim, so the level is fully lit when the panel closes.
    EXPECT_EQ(confirmExit.Dim().GetAlpha(), 0);
    Frames(2);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdGame);

    CKEngine::RunSubScene(SubSceneIdExitConfirm);
    Frames(40);
    confirmExit.OnButton(&confirmExit.QuitButton);
    Frames(31);
    // Quitting is expressed as current scene 0, set by the end step at 131.
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);  // the loop ends at the next frame
}

TEST_F(PanelsTest, QuitConfirmationOutcomesFollowItsOpener) {
    struct Case {
        const char* name;
        std::int32_t target;
        std::uint8_t fadeIn, fadeOutOnStay;
        bool quit;
        // With the fade-in flag set the dim starts at 0 and climbs to 125; without it the panel
        // opens at 125, as left by the result window. On leaving it falls to 0 only for a stay
        // with the fade-out flag set, and otherwise rises to 250.
        int dimAtOpen, dimAt130, sceneAfter;
    };
    const Case cases[] = {
        {"map, stay", 0, 1, 1, false, 0, 0, SceneIdLevelsMap},
        {"map, quit", 0, 1, 1, true, 0, 250, 0},
        {"result, stay", SceneIdLevelsMap, 0, 0, false, 125, 250, SceneIdLevelsMap},
        {"result, quit", SceneIdLevelsMap, 0, 0, true, 125, 250, 0},
    };
    StartEngine(SceneIdLevelsMap, {&reallyExit});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run on every pass, because a quit case leaves no current scene behind.
        CKEngine::RunScene(SceneIdLevelsMap);
        // Read after the scene has been run, so that this opening is not counted as the panel's.
        const int mapOpened = map.opened;
        QuitConfirmTargetScene = c.target;
        QuitConfirmFadeIn = c.fadeIn;
        QuitConfirmFadeOutOnStay = c.fadeOutOnStay;
        CKEngine::RunSubScene(SubSceneIdQuitConfirm);
        EXPECT_EQ(reallyExit.Dim().GetAlpha(), c.dimAtOpen);
        Frames(40);
        EXPECT_EQ(reallyExit.Dim().GetAlpha(), 125);
        if (c.quit) {
            reallyExit.OnButton(&reallyExit.QuitButton);
        } else {
            reallyExit.HandleEvent(Key(KeyCodeEscape));
        }
        Frames(30);
        EXPECT_EQ(reallyExit.Dim().GetAlpha(), c.dimAt130);
        Frames(2);
        EXPECT_EQ(CKEngine::GetCurrentScene(), c.sceneAfter);
        EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
        // Staying over the map runs no scene: the map is not opened again.
        if (!c.quit) {
            // Target 0 means the map is already below and is just uncovered; any other target is
            // run as a scene, which opens it once more.
            EXPECT_EQ(map.opened, c.target == 0 ? mapOpened : mapOpened + 1);
        }
    }
}

}  // namespace

namespace {

TEST_F(PanelsTest, AuthorsSubSceneShowsNothingAndStaysOpen) {
    CSubSceneAuthors& authors = SubSceneAuthors;  // outlives the engine's registry
    StartEngine(SceneIdMenu, {&authors});
    CKEngine::RunSubScene(SubSceneIdAuthors);
    // Far beyond the 31 frames in which the other panels open, so a sub scene that closed itself
    // would be noticed.
    Frames(100);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdAuthors);
    EXPECT_TRUE(authors.GetComponents().Empty());
    // Nothing in this sub scene ends it, so the test closes it itself.
    CKEngine::RunSubScene(0);
}

}  // namespace
