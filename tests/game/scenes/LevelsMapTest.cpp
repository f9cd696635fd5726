// The levels map on the fake kit: what a visit shows, where a level click leads, the
// difficulty boxes and the bottom panel, the fades, the cups and tutorial steps the map
// starts by itself, the typed words, the birds, the ambience and the narrow layout.

#include <cmath>

#include "game/rules/LevelModel.h"
#include "game/rules/MapRules.h"
#include "game/scenes/LevelsMapFixture.h"

namespace {

// Returns the texture pointer itself, so the tests compare by identity: they prove which of the
// map's loaded textures a button was given, whatever its pixels are.
CKTexture* LookOf(CKCButton& button, int state) {
    return button.GetImage(state).GetTexture();
}

// No level state is written here before the map opens, so these are the values a fresh player
// gets: level 0 open, everything after it disabled.
TEST_F(LevelsMapTest, ANewPlayerSeesOnlyLevelZeroOpen) {
    MakePlayer();
    OpenMap();
    EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdLevelsMap);
    for (int i = 0; i < kLevelCount; ++i) {
        CKCButton& button = map->GetLevelButton(i);
        EXPECT_EQ(button.IsEnabled(), i == 0) << i;
        // A spell level wears its spell look even while it is locked, so the expected look depends
        // on the level number and not on whether the button is enabled.
        const int look = LevelModel::IsNewSpellLevel(i) ? LevelLookUndoneSpell : LevelLookUndone;
        EXPECT_EQ(LookOf(button, ButtonNormal), map->GetLevelLookTexture(look, ButtonNormal)) << i;
    }
    // The ring marks level 0, and starts invisible.
    EXPECT_EQ(map->GetHighlightedLevel(), 0);
    // Shown with alpha 0, not hidden: the pulse raises the alpha from there with the first
    // updates.
    EXPECT_TRUE(map->GetHighlightImage().IsVisible());
    EXPECT_EQ(map->GetHighlightImage().GetAlpha(), 0);
    // The ring is 61 wide and a plain level button 53, so half the difference, 4, centres it
    // horizontally.
    EXPECT_EQ(map->GetHighlightImage().GetX(), 279 - 4);
    EXPECT_EQ(map->GetHighlightImage().GetY(), 429 - 1);
    EXPECT_EQ(map->GetHighlightImage().GetWidth(), 61);

    const BottomPanelElement* shop = map->GetBottomPanel().GetElement(MapPanelShop);
    ASSERT_NE(shop, nullptr);
    // With level 0 not yet passed the shop stays closed; BottomPanelButtons passes level 0, opens
    // level 1 and finds the same button enabled.
    EXPECT_FALSE(shop->button->IsEnabled());
    EXPECT_TRUE(map->GetBottomPanel().GetElement(MapPanelMenu)->button->IsEnabled());
    EXPECT_TRUE(map->GetBottomPanel().IsSlidingIn());

    EXPECT_EQ(map->GetWalletLabel().GetText(), u"\u00AA0");
    EXPECT_EQ(map->GetBlackOverlay().GetAlpha(), 255);
    // A new player starts on difficulty 1. The box of the current difficulty is the disabled one,
    // since there is nothing to choose there, and it wears texture 4, the selected look, in place
    // of a normal one.
    EXPECT_FALSE(map->GetDifficultyBox(1).IsEnabled());
    EXPECT_TRUE(map->GetDifficultyBox(0).IsEnabled());
    EXPECT_EQ(LookOf(map->GetDifficultyBox(1), ButtonNormal), map->GetCheckBoxTexture(4));
    EXPECT_EQ(map->GetNeedMoneyHint(), 0);
    EXPECT_TRUE(MainMusic.IsPlaying());
    for (int k = 0; k < kMapLocations; ++k)
        EXPECT_TRUE(map->GetAmbience(k).IsPlaying()) << k;
}

TEST_F(LevelsMapTest, ButtonLooksFollowTheLevelStates) {
    struct Case {
        int level;
        std::int32_t state;
        int look;
        bool enabled;
    };
    // Levels 5, 25 and 45 take the spell variants, the others the plain ones. A locked level
    // shares the undone look with an open one and differs only in being disabled, as levels 1 and
    // 4 show.
    const Case cases[] = {
        {1, LevelOpen, LevelLookUndone, true},
        {2, LevelPassed, LevelLookSilver, true},
        {3, LevelPassedGold, LevelLookGold, true},
        {4, LevelLocked, LevelLookUndone, false},
        {5, LevelOpen, LevelLookUndoneSpell, true},
        {25, LevelPassed, LevelLookSilverSpell, true},
        {45, LevelPassedGold, LevelLookGoldSpell, true},
        {46, LevelLocked, LevelLookUndone, false},
    };
    MakePlayer();
    // The states go in before OpenMap so that the visit already starts with them.
    for (const Case& c : cases)
        LevelState[c.level] = c.state;
    OpenMap();
    for (const Case& c : cases) {
        CKCButton& button = map->GetLevelButton(c.level);
        EXPECT_EQ(button.IsEnabled(), c.enabled) << c.level;
        // A look is a set of four textures, one for each button state, and each of them has to
        // come from the same look.
        for (int state = 0; state < 4; ++state)
            EXPECT_EQ(LookOf(button, state), map->GetLevelLookTexture(c.look, state)) << c.level;
    }
}

// Two levels are open, 5 and 27, and the lower number wins. Level 5 is a spell level, so the ring
// changes to the star.
TEST_F(LevelsMapTest, HighlightMarksTheFirstOpenLevel) {
    MakePlayer();
    LevelState.fill(LevelPassed);
    LevelState[5] = LevelOpen;
    LevelState[27] = LevelOpen;
    OpenMap();
    EXPECT_EQ(map->GetHighlightedLevel(), 5);
    // The star is 80 wide around a 64 wide spell button, hence the offset of 8, where the round
    // ring uses 4.
    EXPECT_EQ(map->GetHighlightImage().GetX(), 137 - 8);
    EXPECT_EQ(map->GetHighlightImage().GetY(), 175);
    EXPECT_EQ(map->GetHighlightImage().GetWidth(), 80);

    // The pulse: a triangle of period 51 peaking at 250.
    std::vector<int> alphas;
    // Entry i holds the alpha after i + 1 updates. Update n gives ten times the smaller of n and
    // 51 - n: 25 and 26 both give 250, 50 gives 10, 51 gives 0 and 52 starts over with 10.
    for (int i = 0; i < 52; ++i) {
        map->Update();
        alphas.push_back(map->GetHighlightImage().GetAlpha());
    }
    EXPECT_EQ(alphas[0], 10);
    EXPECT_EQ(alphas[24], 250);
    EXPECT_EQ(alphas[25], 250);
    EXPECT_EQ(alphas[49], 10);
    EXPECT_EQ(alphas[50], 0);
    EXPECT_EQ(alphas[51], 10);

    // With no open level left there is nothing to mark: the index becomes -1 and the ring is
    // hidden. It takes a new visit for the map to notice.
    LevelState.fill(LevelPassed);
    CKEngine::RunScene(SceneIdLevelsMap);
    EXPECT_EQ(map->GetHighlightedLevel(), -1);
    EXPECT_FALSE(map->GetHighlightImage().IsVisible());
}

TEST_F(LevelsMapTest, LevelClickRoutes) {
    struct Case {
        int level;
        int scene;
        int spellIndex;  // -1: SpellIndex untouched, SceneMode and StoryPart written
    };
    // Level 0 leads through the story and the three spell levels through the new-spell scene, with
    // 0, 1 or 2 telling which spell. Levels 1 and 59 stand for those that go straight to the game.
    const Case cases[] = {{0, SceneIdStory, -1},    {1, SceneIdGame, -1},
                          {5, SceneIdNewSpell, 0},  {25, SceneIdNewSpell, 1},
                          {45, SceneIdNewSpell, 2}, {59, SceneIdGame, -1}};
    MakePlayer();
    // High upgrades meet the needs of the levels; without them a click could open the need-shop
    // notice instead of choosing a scene.
    UpgradeLevels.fill(3);
    LevelState.fill(LevelOpen);
    OpenMap();
    for (const Case& c : cases) {
        // Entering the map again drops the scene chosen in the previous round, so each case begins
        // without a fade-out under way.
        CKEngine::RunScene(SceneIdLevelsMap);
        // 99 is a marker that no route writes, so a value still at 99 proves the click left that
        // global alone. The two result flags start at 1 for the opposite reason: the click has to
        // clear them.
        SpellIndex = 99;
        SceneMode = 99;
        StoryPart = 99;
        LastLevelExcellent = LastLevelFailed = 1;
        Click(c.level);
        EXPECT_EQ(map->GetPendingScene(), c.scene) << c.level;
        EXPECT_EQ(LevelModel::CurrentLevel, c.level);
        EXPECT_EQ(LevelModel::StarGoal, LevelModel::LevelTable[c.level].starGoal);
        EXPECT_EQ(LastLevelExcellent, 0);
        EXPECT_EQ(LastLevelFailed, 0);
        if (c.spellIndex >= 0) {
            EXPECT_EQ(SpellIndex, c.spellIndex);
            EXPECT_EQ(SceneMode, 99);
            EXPECT_EQ(StoryPart, 99);
        } else {
            EXPECT_EQ(SpellIndex, 99);
            EXPECT_EQ(SceneMode, SceneModeLevel);
            EXPECT_EQ(StoryPart, StoryBeginning);
        }
        // The switch waits for the 51-frame fade-out.
        Run(50);
        EXPECT_EQ(map->GetNextScene(), 0);
        Run(1);
        EXPECT_EQ(map->GetNextScene(), c.scene);
        // The fade-out adds 5 each frame, and 51 * 5 = 255, so the screen is fully black in the
        // very frame that names the next scene.
        EXPECT_EQ(map->GetBlackOverlay().GetAlpha(), 255);
    }
}

// A refused click must leave no trace: the needs are tested before the level is selected, the
// result flags are cleared or a scene is chosen.
TEST_F(LevelsMapTest, UnmetNeedsOpenTheNeedShopNoticeAndChangeNothing) {
    MakePlayer();
    LevelState[0] = LevelPassed;
    LevelState[1] = LevelOpen;
    OpenMap();
    Run(60);
    // Level 7 is only a recognisable value, so that a wrong selection of level 1 would show below.
    LevelModel::SelectLevel(7);
    LastLevelFailed = 1;
    Click(1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNeedShop);
    EXPECT_EQ(map->GetPendingScene(), 0);
    EXPECT_EQ(LevelModel::CurrentLevel, 7);
    EXPECT_EQ(LastLevelFailed, 1);
    EXPECT_TRUE(MainMusic.IsPlaying());
    ClosePanel();
    Click(1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNeedShop);
    // The notice is not a one-time hint: each refused click opens it again.
    EXPECT_EQ(needShop.opened, 2);

    // The water bottle and the glasses bought: level 1 starts.
    ClosePanel();
    UpgradeLevels[ObjectWaterBottle] = 1;
    UpgradeLevels[ObjectGlasses] = 1;
    Click(1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    EXPECT_EQ(map->GetPendingScene(), SceneIdGame);
}

// Cup 10 is given by the click that starts a level, not by the visit, and it depends on level 59
// being passed, by silver or gold.
TEST_F(LevelsMapTest, CupTenComesWithTheFirstLevelStartedAfterTheLast) {
    MakePlayer();
    UpgradeLevels.fill(3);
    LevelState.fill(LevelPassed);
    LevelState[59] = LevelOpen;
    OpenMap();
    Click(10);
    EXPECT_EQ(CupWon[10], 0);  // level 59 not passed yet
    LevelState[59] = LevelPassedGold;
    Click(10);
    EXPECT_EQ(CupWon[10], 1);
    EXPECT_EQ(CupToShow, 10);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
    // The cup panel opens on top of a start that is already chosen; it delays nothing in the
    // choice of scene.
    EXPECT_EQ(map->GetPendingScene(), SceneIdGame);
    ClosePanel();
    // CupWon[10] is now set, so another start goes ahead without the panel.
    Click(11);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    EXPECT_EQ(cups.opened, 1);
}

TEST_F(LevelsMapTest, DifficultyBoxesChooseAndSaveAtOnce) {
    MakePlayer();
    OpenMap();
    // A profile need not be stored yet at this point, but if there is one it must be Ann's. The &&
    // keeps ProfileName(0) from being asked when the count is zero.
    ASSERT_FALSE(CStorage::CountProfiles() > 0 && CStorage::ProfileName(0) != u"Ann");
    map->OnButton(&map->GetDifficultyBox(2));
    EXPECT_EQ(GameDifficulty, 2);
    EXPECT_FALSE(map->GetDifficultyBox(2).IsEnabled());
    EXPECT_TRUE(map->GetDifficultyBox(1).IsEnabled());
    // An unchosen box follows the pointer, with texture 2 for hover, while the chosen one shows
    // texture 4 in the hover state too.
    EXPECT_EQ(LookOf(map->GetDifficultyBox(1), ButtonHover), map->GetCheckBoxTexture(2));
    EXPECT_EQ(LookOf(map->GetDifficultyBox(2), ButtonHover), map->GetCheckBoxTexture(4));
    // The profile was written with the new difficulty.
    ASSERT_EQ(CStorage::CountProfiles(), 1);
    // The global is spoiled first, so the 2 read back can only have come from the saved profile.
    GameDifficulty = 0;
    CStorage::LoadProfile(false);
    EXPECT_EQ(GameDifficulty, 2);
    EXPECT_EQ(PlayerName, u"Ann");
}

TEST_F(LevelsMapTest, BottomPanelButtons) {
    MakePlayer();
    LevelState[0] = LevelPassed;
    LevelState[1] = LevelOpen;
    // Turns on the map's own cursor picture, which the quit step below expects to be hidden again.
    CustomCursor = 1;
    OpenMap();
    EXPECT_TRUE(map->GetBottomPanel().GetElement(MapPanelShop)->button->IsEnabled());
    map->OnPanelButton(MapPanelShop);
    EXPECT_EQ(map->GetPendingScene(), SceneIdShop);
    // A later click during the fade-out overwrites the choice.
    map->OnPanelButton(MapPanelMenu);
    EXPECT_EQ(map->GetPendingScene(), SceneIdMenu);

    CKEngine::RunScene(SceneIdLevelsMap);
    map->OnPanelButton(MapPanelCups);
    // The panel serves both a single new cup and the whole collection; CupToShow tells it which,
    // so it must be written before the panel opens.
    EXPECT_EQ(CupToShow, CupGallery);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
    EXPECT_TRUE(map->GetBottomPanel().IsSlidingOut());

    CKEngine::RunScene(SceneIdLevelsMap);
    EXPECT_TRUE(map->GetCursorImage().IsVisible());
    map->OnPanelButton(MapPanelQuit);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdQuitConfirm);
    // The quit panel takes its orders from these globals: no target scene, and a fade both on
    // opening and on staying.
    EXPECT_EQ(QuitConfirmTargetScene, 0);
    EXPECT_EQ(QuitConfirmFadeIn, 1);
    EXPECT_EQ(QuitConfirmFadeOutOnStay, 1);
    EXPECT_FALSE(map->GetCursorImage().IsVisible());
    // An unknown button number is ignored, without choosing a scene.
    map->OnPanelButton(7);  // no such button
    EXPECT_EQ(map->GetPendingScene(), 0);
}

TEST_F(LevelsMapTest, ScenesAndPanelsOfAnotherBuildAreOnlyRecorded) {
    // Only the menu and the map count as built, and no panel at all. The map must ask this list
    // before it acts, even though the fixture has registered the stubs with the engine.
    SetBuiltScenes({SceneIdMenu, SceneIdLevelsMap}, {});
    MakePlayer();
    OpenMap();
    Click(0);
    EXPECT_EQ(map->GetRefusedScene(), SceneIdStory);
    EXPECT_EQ(map->GetPendingScene(), 0);
    // A refused scene starts no fade-out, so the player stays on a map that still works and still
    // sounds.
    EXPECT_TRUE(MainMusic.IsPlaying());
    LevelState[1] = LevelOpen;
    Click(1);
    EXPECT_EQ(map->GetRefusedSubScene(), SubSceneIdNeedShop);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    map->OnPanelButton(MapPanelCups);
    EXPECT_EQ(map->GetRefusedSubScene(), SubSceneIdCups);
    // The bottom panel slides out only when the cups really open; otherwise it would leave the
    // player without its buttons.
    EXPECT_FALSE(map->GetBottomPanel().IsSlidingOut());
    map->OnPanelButton(MapPanelMenu);
    EXPECT_EQ(map->GetPendingScene(), SceneIdMenu);
}

TEST_F(LevelsMapTest, FadeInThenFadeOutWhichWinsWhenTheyOverlap) {
    MakePlayer();
    OpenMap();
    Run(1);
    // The fade-in takes 5 off each frame: 255 - 5 = 250 after one and 255 - 50 = 205 after ten.
    EXPECT_EQ(map->GetBlackOverlay().GetAlpha(), 250);
    Run(9);
    EXPECT_EQ(map->GetBlackOverlay().GetAlpha(), 205);
    map->OnPanelButton(MapPanelMenu);
    Run(1);
    // The fade-in alone would give 200 in this frame. Both fades write the same overlay, so the
    // one that writes last decides what is seen.
    EXPECT_EQ(map->GetBlackOverlay().GetAlpha(), 5);  // the fade-out's alpha is set last
    EXPECT_TRUE(map->GetBottomPanel().IsSlidingOut());
    Run(49);
    EXPECT_EQ(map->GetNextScene(), 0);
    Run(1);
    EXPECT_EQ(map->GetNextScene(), SceneIdMenu);
    // The menu keeps the main music.
    CKEngine::RunScene(SceneIdMenu);
    // Leaving for the menu stops the three ambience sounds but not the music, unlike leaving for a
    // level.
    EXPECT_TRUE(MainMusic.IsPlaying());
    for (int k = 0; k < kMapLocations; ++k)
        EXPECT_FALSE(map->GetAmbience(k).IsPlaying());
}

TEST_F(LevelsMapTest, LeavingForALevelStopsTheMainMusic) {
    // Also for the story before level 0: its fade-out would leave the music on, silent.
    for (int level : {0, 1, 5}) {
        MakePlayer();
        UpgradeLevels.fill(3);
        LevelState.fill(LevelOpen);
        OpenMap();
        ASSERT_TRUE(MainMusic.IsPlaying());
        Click(level);
        Run(51);
        ASSERT_NE(map->GetNextScene(), 0);
        // The map only names the next scene. Run calls its Update directly, so the test makes the
        // switch itself, and that is what closes the map.
        CKEngine::RunScene(map->GetNextScene());
        EXPECT_FALSE(MainMusic.IsPlaying()) << level;
        // Back on the map the music starts again.
        CKEngine::RunScene(SceneIdLevelsMap);
        EXPECT_TRUE(MainMusic.IsPlaying()) << level;
    }
}

TEST_F(LevelsMapTest, MapCupsAtFrameFiftyOneOnlyTheFirstShows) {
    MakePlayer();
    // Three cups are earned at once: 0 by gold on the first twenty levels, 6 by all dragon
    // additions, 9 by the wallet. One visit gives a single cup, the lowest number first, so it
    // takes three visits to collect them.
    for (int i = 0; i < 20; ++i)
        LevelState[i] = LevelPassedGold;
    DragonAdditions.fill(1);
    Wallet = RichWallet;
    OpenMap();
    Run(50);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    Run(1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
    EXPECT_EQ(CupToShow, 0);
    EXPECT_EQ(CupWon[0], 1);
    EXPECT_EQ(CupWon[6], 0);
    EXPECT_EQ(CupWon[9], 0);
    ClosePanel();
    Run(100);  // tested at frame 51 only
    EXPECT_EQ(CupWon[6], 0);
    CKEngine::RunScene(SceneIdLevelsMap);
    Run(51);
    EXPECT_EQ(CupToShow, 6);
    ClosePanel();
    CKEngine::RunScene(SceneIdLevelsMap);
    Run(51);
    EXPECT_EQ(CupToShow, 9);
    EXPECT_EQ(CupWon[9], 1);
    ClosePanel();
    CKEngine::RunScene(SceneIdLevelsMap);
    Run(51);
    // On the fourth visit all three are already won, so frame 51 passes without a panel.
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

// ShowStep is a free function with no test object to write to, so its log lives here. It outlasts
// a test, and each test that uses it has to clear it first.
std::vector<int> ShownSteps;

// Plays the part of the tutorial: it logs the step, marks it as shown so that the map does not
// pick it again, and opens the panel that holds back the next step.
void ShowStep(int step) {
    ShownSteps.push_back(step);
    LevelsMapHintShown[step] = 1;
    CKEngine::RunSubScene(SubSceneIdTutorial);
}

TEST_F(LevelsMapTest, TutorialStepsStartAfterTheFadeInOnePerFrame) {
    ShownSteps.clear();
    LevelsMapTutorial.showStep = ShowStep;
    MakePlayer();
    OpenMap();
    // The fade-in ends with update 51 (51 * 5 = 255), and the first step may start only in the
    // update after it.
    Run(51);
    EXPECT_TRUE(ShownSteps.empty());
    Run(1);
    EXPECT_EQ(ShownSteps, std::vector<int>{0});
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdTutorial);
    // The overlay keeps the map alive; nothing else starts under it.
    Run(10);
    EXPECT_EQ(ShownSteps.size(), 1u);
    ClosePanel();
    Run(10);
    EXPECT_EQ(ShownSteps.size(), 1u);

    // Back from a gold result worth more than 1.25 times the goal, after level 5, and a
    // failed level: step 3 first, then 4 on the next free frame, each clearing its flag.
    LevelState[0] = LevelPassed;
    LevelState[1] = LevelPassed;
    LevelState[5] = LevelPassed;
    // Steps 1 and 2 are marked as shown to keep them out of the way, which leaves 3 and 4 as the
    // candidates.
    LevelsMapHintShown[1] = LevelsMapHintShown[2] = 1;
    LastLevelExcellent = LastLevelFailed = 1;
    CKEngine::RunScene(SceneIdLevelsMap);
    Run(52);
    EXPECT_EQ(ShownSteps.back(), 3);
    EXPECT_EQ(LastLevelExcellent, 0);
    // The failed flag has to survive step 3, because it is what brings up step 4 once the panel is
    // closed.
    EXPECT_EQ(LastLevelFailed, 1);
    ClosePanel();
    Run(1);
    EXPECT_EQ(ShownSteps.back(), 4);
    EXPECT_EQ(LastLevelFailed, 0);
}

TEST_F(LevelsMapTest, AFailedLevelOnTheHardestGivesNoStepAndKeepsTheFlag) {
    ShownSteps.clear();
    LevelsMapTutorial.showStep = ShowStep;
    MakePlayer();
    // Step 0 is ruled out beforehand, so an empty log really means that the failed level gave no
    // step.
    LevelsMapHintShown[0] = 1;
    GameDifficulty = 2;
    OpenMap();
    LastLevelFailed = 1;  // the level wrote it after the map was set up
    CKEngine::RunScene(SceneIdLevelsMap);
    // Far more than the 52 frames a step needs to appear, so this is no matter of waiting longer.
    Run(200);
    EXPECT_TRUE(ShownSteps.empty());
    EXPECT_EQ(LastLevelFailed, 1);
}

TEST_F(LevelsMapTest, NeedMoneyHintAtOpen) {
    MakePlayer();
    LevelState[0] = LevelPassed;
    LevelState[1] = LevelOpen;
    // 99 and 100 stand on either side of the limit: below 100 the hint is on, at exactly 100 it is
    // off. Both the hint and the label are worked out anew on each visit.
    Wallet = 99;
    OpenMap();
    EXPECT_EQ(map->GetNeedMoneyHint(), 1);
    Wallet = 100;
    CKEngine::RunScene(SceneIdLevelsMap);
    EXPECT_EQ(map->GetNeedMoneyHint(), 0);
    EXPECT_EQ(map->GetWalletLabel().GetText(), u"\u00AA100");
}

TEST_F(LevelsMapTest, TypedWordsOpenLevelsAndRestartTheMap) {
    MakePlayer();
    OpenMap();
    // The typed text is looked at every 60 frames, so the word is put in place just before the
    // first look.
    Run(59);
    // The two leading letters show that the word is found even when other typing came before it.
    TypedText = WString(u"xx") + MapWordOpenLevel;
    Run(1);  // frame 60
    EXPECT_TRUE(TypedText.empty());
    EXPECT_EQ(LevelState[1], LevelOpen);
    EXPECT_EQ(map->GetFramesSinceOpen(), 0);  // Open ran again
    EXPECT_TRUE(map->GetLevelButton(1).IsEnabled());

    // The restart set the frame count back to 0, so this passes one look with an empty text; the
    // next word is read 60 frames later.
    Run(60);
    TypedText = MapWordOpenLocation;
    Run(60);
    // Opening a location also grants the lighting spell, and it unlocks the whole block of levels
    // 0 to 19 but not 20.
    EXPECT_EQ(UpgradeLevels[ObjectLightingSpell], 1);
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(LevelState[i], LevelLocked) << i;
    EXPECT_EQ(LevelState[20], LevelLocked);

    // With nothing locked a word only empties the text.
    LevelState.fill(LevelPassed);
    CKEngine::RunScene(SceneIdLevelsMap);
    Run(59);
    TypedText = MapWordOpenLevel;
    Run(1);
    EXPECT_TRUE(TypedText.empty());
    // The count runs on to 60, so the map was not restarted when the word had nothing to open.
    EXPECT_EQ(map->GetFramesSinceOpen(), 60);
}

TEST_F(LevelsMapTest, AWordTypedDuringTheFadeOutWaits) {
    MakePlayer();
    OpenMap();
    Run(40);
    Click(0);
    TypedText = MapWordOpenLevel;
    Run(20);  // frame 60 falls inside the fade-out
    // The text is kept, not dropped. Acting on it here would restart the map and lose the scene
    // the player has chosen.
    EXPECT_EQ(TypedText, MapWordOpenLevel);
    EXPECT_EQ(LevelState[1], LevelLocked);
    EXPECT_EQ(map->GetPendingScene(), SceneIdStory);
    // 20 frames of the fade-out have run, and 31 more make the 51 it needs.
    Run(31);
    EXPECT_EQ(map->GetNextScene(), SceneIdStory);
}

TEST_F(LevelsMapTest, AWordTypedUnderAPanelWaits) {
    MakePlayer();
    LevelState[1] = LevelOpen;
    OpenMap();
    Run(50);
    Click(1);  // the need-shop notice, which keeps the map going under it
    ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNeedShop);
    TypedText = MapWordOpenLevel;
    // These ten frames reach frame 60 with the notice open. A restart there would close the panel
    // under the player's eyes, so the look is skipped until frame 120, which the 60 frames below
    // reach.
    Run(10);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNeedShop);
    EXPECT_EQ(LevelState[2], LevelLocked);
    ClosePanel();
    Run(60);
    EXPECT_EQ(LevelState[2], LevelOpen);
}

TEST_F(LevelsMapTest, AmbienceFollowsThePointer) {
    MakePlayer();
    OpenMap();
    CKCImage& location2 = map->GetLocationPicture(2);
    const float cx = location2.GetX() + location2.GetWidth() / 2;
    const float cy = location2.GetY() + location2.GetHeight() / 2;
    MouseX = cx;
    MouseY = cy + 200;
    Run(1);
    // 200 / 4.5 is about 44.4, which leaves 55.6, cut down to 55. The divisor belongs to the
    // location: for location 0 it is 4.
    EXPECT_EQ(map->GetAmbience(2).GetVolume(), 55);  // 100 - 200 / 4.5
    CKCImage& location0 = map->GetLocationPicture(0);
    // 180 and 110 are half of the 360 by 220 picture, so the pointer stands exactly 100 below the
    // centre.
    MouseX = location0.GetX() + 180;
    MouseY = location0.GetY() + 110 + 100;
    Run(1);
    EXPECT_EQ(map->GetAmbience(0).GetVolume(), 75);  // 100 - 100 / 4
    // So far away the formula would go below zero; the volume stops at 0.
    MouseX = -1000;
    Run(1);
    for (int k = 0; k < kMapLocations; ++k)
        EXPECT_EQ(map->GetAmbience(k).GetVolume(), 0) << k;
}

TEST_F(LevelsMapTest, LocationPicturesAnimateStaggered) {
    MakePlayer();
    OpenMap();
    Run(10);
    // The first change comes at frame 10 for location 0, 13 for location 1 and 16 for location 2,
    // so the pictures never all start to move together.
    EXPECT_EQ(map->GetLocationPicture(0).GetTexture(), map->GetLocationFrame(0, 1));
    EXPECT_EQ(map->GetLocationPicture(1).GetTexture(), map->GetLocationFrame(1, 0));
    Run(3);
    EXPECT_EQ(map->GetLocationPicture(1).GetTexture(), map->GetLocationFrame(1, 1));
    Run(3);
    EXPECT_EQ(map->GetLocationPicture(2).GetTexture(), map->GetLocationFrame(2, 1));
    // 16 frames have run, so this lands on frame 240, where location 0 is back at its first
    // picture.
    Run(240 - 16);
    EXPECT_EQ(map->GetLocationPicture(0).GetTexture(), map->GetLocationFrame(0, 0));
    EXPECT_EQ(map->GetLocationPicture(0).GetWidth(), 360);
}

TEST_F(LevelsMapTest, BirdsStartAtAnEdgeAndBendTowardThePointer) {
    MakePlayer();
    OpenMap();
    // Seeded: some bird starts within a few hundred frames, at an edge, heading inwards.
    MapBird* flying = nullptr;
    for (int i = 0; i < 1000 && flying == nullptr; ++i) {
        map->Update();
        for (int b = 0; b < kMapBirds; ++b) {
            // ticks is -1 for an idle bird and counts up from 0 in flight. The search stops in the
            // frame of the start, before the bird has moved.
            if (map->GetBird(b).ticks >= 0) flying = &map->GetBird(b);
        }
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(flying->image->IsVisible());
    const float x = flying->image->GetX();
    const float y = flying->image->GetY();
    const int d = flying->direction;
    // A bird starts just out of sight: at 800 or 1280, the far edges of the screen, or at minus
    // its own size of 40 by 30, and always heading inwards.
    EXPECT_TRUE((d == BirdUp && y == 800) || (d == BirdRight && x == -40) ||
                (d == BirdDown && y == -30) || (d == BirdLeft && x == 1280))
        << d << " at " << x << ", " << y;

    // A bird heading right, the pointer straight above it: after one straight leg of
    // 78 ticks and 78 pixels it turns counter-clockwise, toward up.
    MapBird& bird = map->GetBird(0);
    // Bird 0 is put into a known state by hand, whatever the random start did with it. ticks and
    // frame go back to 0 together, as at the beginning of a leg.
    bird.ticks = 0;
    bird.frame = 0;
    bird.direction = BirdRight;
    bird.turn = BirdStraight;
    bird.image->SetPosition(100, 400);
    bird.image->Show();
    MouseX = 178;
    MouseY = 0;
    Run(77);
    EXPECT_EQ(bird.turn, BirdStraight);
    // The picture changes every three ticks: 77 / 3 gives 25.
    EXPECT_EQ(bird.image->GetTexture(), map->GetBirdTexture(BirdRight, 25));
    Run(1);
    EXPECT_FLOAT_EQ(bird.image->GetX(), 178);
    EXPECT_FLOAT_EQ(bird.image->GetY(), 400);
    EXPECT_EQ(bird.ticks, 0);
    EXPECT_EQ(bird.turn, BirdCounterClockwise);
    EXPECT_EQ(bird.direction, BirdRight);
    // The eight straight legs come first in the textures, so a counter-clockwise turn is found at
    // 8 plus the heading it starts from. The heading itself stays right until the turning leg is
    // over.
    EXPECT_EQ(bird.image->GetTexture(), map->GetBirdTexture(8 + BirdRight, 0));
    Run(78);
    EXPECT_EQ(bird.direction, BirdUpRight);

    // A bird that ends its leg past the right edge stops and hides.
    bird.ticks = 0;
    bird.frame = 0;
    bird.direction = BirdRight;
    bird.turn = BirdStraight;
    // 78 pixels from 1230 end at 1308, beyond the right edge at 1280. The edge is tested when the
    // leg ends.
    bird.image->SetPosition(1280 - 50, 300);
    Run(78);
    EXPECT_EQ(bird.ticks, -1);
    EXPECT_FALSE(bird.image->IsVisible());
}

TEST_F(LevelsMapTest, NarrowLayout) {
    MakePlayer();
    LevelState[5] = LevelOpen;
    LevelState[0] = LevelPassed;
    OpenMap(false);
    ASSERT_EQ(ScreenWidth, 1024);
    ASSERT_EQ(ScreenHeight, 768);
    const KRect level0 = map->GetLevelButton(0).GetRect();
    // The map is cut, not scaled: 128 is half of 1280 - 1024, so both sides lose the same, while
    // 32 is all of 800 - 768, so only the top is lost. The last number is the lift of the button
    // picture, 11 for a plain level and 3 for a spell level.
    EXPECT_EQ(level0.x, 279 - 128);
    EXPECT_EQ(level0.y, 429 - 32 - 11);
    EXPECT_EQ(level0.w, 53);
    EXPECT_EQ(level0.h, 64);
    const KRect level45 = map->GetLevelButton(45).GetRect();
    EXPECT_EQ(level45.x, 633 - 128);
    EXPECT_EQ(level45.y, 61 - 32 - 3);
    EXPECT_EQ(level45.w, 64);
    EXPECT_EQ(level45.h, 72);
    EXPECT_EQ(map->GetHighlightImage().GetX(), 137 - 8 - 128);
    EXPECT_EQ(map->GetHighlightImage().GetY(), 175 - 32);
    const float locations[3][2] = {{17, 61}, {565, 481}, {639, 116}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(map->GetLocationPicture(k).GetX(), locations[k][0]) << k;
        EXPECT_EQ(map->GetLocationPicture(k).GetY(), locations[k][1]) << k;
    }
    // The background keeps its full size and is shifted like the levels, so its bottom edge falls
    // on -32 + 800 = 768.
    EXPECT_EQ(map->GetBackImage().GetX(), -128);
    EXPECT_EQ(map->GetBackImage().GetY(), -32);
    EXPECT_EQ(map->GetBackImage().GetWidth(), 1280);
    // The boxes, their texts and the money keep their x and follow the screen's height.
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(map->GetDifficultyBox(d).GetX(), 10);
        // The boxes are stacked upwards from the bottom, 30 apart: box 0 is at 663 and box 2 at
        // 603. The wallet is measured from the bottom in the same way.
        EXPECT_EQ(map->GetDifficultyBox(d).GetY(), 768 - 105 - 30 * d);
        EXPECT_EQ(map->GetDifficultyLabel(d).GetX(), 36);
        EXPECT_EQ(map->GetDifficultyLabel(d).GetY(), 768 - 115 - 30 * d);
    }
    EXPECT_EQ(map->GetWalletLabel().GetX(), 10);
    EXPECT_EQ(map->GetWalletLabel().GetY(), 768 - 240);
    // The overlay covers the screen and not the map, so it takes the 1024 of the screen.
    EXPECT_EQ(map->GetBlackOverlay().GetWidth(), 1024);
}

TEST_F(LevelsMapTest, ClicksReachOnlyOpenLevelsThroughTheirHitRectangle) {
    MakePlayer();
    UpgradeLevels.fill(3);
    LevelState[1] = LevelOpen;
    OpenMap();
    Run(60);
    // Sends a whole click through HandleEvent, where Click calls OnButton directly and so passes
    // by the enabled state and the hit test. The mouse globals are set as well because the map
    // reads them in addition to the events.
    auto press = [this](float x, float y) {
        MouseX = x;
        MouseY = y;
        map->HandleEvent(CKEventMouseMove(0, 0, x, y));
        map->HandleEvent(CKEventMouseDown(1, 0, x, y, EventButtonLeft));
        map->HandleEvent(CKEventMouseUp(0, 0, x, y, EventButtonLeft));
    };
    // Level 2 is locked: nothing.
    press(200 + 26, 336 + 20);
    EXPECT_EQ(map->GetPendingScene(), 0);
    // Level 1's corner lies outside its hit rectangle.
    press(240 + 1, 382 - 11 + 1);
    EXPECT_EQ(map->GetPendingScene(), 0);
    press(240 + 26, 382 - 11 + 40);
    EXPECT_EQ(map->GetPendingScene(), SceneIdGame);
    EXPECT_EQ(LevelModel::CurrentLevel, 1);
}

TEST_F(LevelsMapTest, EachMapCupIsAnnouncedAtItsVisitAndNeverAgain) {
    MakePlayer();
    struct Case {
        int cup;
        int goldFrom;  // the first level of a location passed with gold, or -1
        bool allAdditions, rich;
    };
    // Cups 0 to 2 stand for gold throughout one location, which begins at level 0, 20 or 40. Each
    // row meets one condition only, so a mix-up between cups would show.
    const Case cases[] = {
        {0, 0, false, false}, {1, 20, false, false}, {2, 40, false, false},
        {6, -1, true, false}, {9, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cup);
        // The rounds share one map and one set of globals, so everything a cup depends on is
        // written anew; a cup left over from an earlier round would otherwise hide a wrong award.
        CupWon.fill(0);
        LevelState.fill(LevelLocked);
        LevelState[0] = LevelOpen;
        // The test of goldFrom keeps the loop from running at -1, where i would be a negative
        // index.
        for (int i = c.goldFrom; c.goldFrom >= 0 && i < c.goldFrom + 20; ++i)
            LevelState[static_cast<std::size_t>(i)] = LevelPassedGold;
        DragonAdditions.fill(c.allAdditions ? 1 : 0);
        Wallet = c.rich ? RichWallet : 0;
        // The stub counts openings over all rounds, so each round compares with the count it
        // started from.
        const int before = cups.opened;
        OpenMap();
        Run(51);
        ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
        EXPECT_EQ(CupToShow, c.cup);
        EXPECT_EQ(cups.opened, before + 1);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(CupWon[static_cast<std::size_t>(k)], k == c.cup ? 1 : 0) << k;
        ClosePanel();
        // The next visit has nothing more to announce.
        CKEngine::RunScene(SceneIdLevelsMap);
        Run(51);
        EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
        EXPECT_EQ(cups.opened, before + 1);
    }
}

}  // namespace
