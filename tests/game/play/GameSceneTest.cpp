// The playing scene on the fake kit: the level start at each location and in both
// layouts, the intro levels, focus and pause, and the level end run once.

#include "GameFixture.h"

namespace {

// Every picture of the scenery, to check that only the location's own are shown.
struct ShownSet {
    // Shown fills these by position, so a change of order here has to be made in its initialiser
    // list too.
    bool spheres, sky, top, fountain, branch, frame, lamps, people, comet;
};

// Copy 0 of the spheres, sky and lamps stands for its whole group. The result is a snapshot, so
// the caller has to take a new one after each OpenLevel.
ShownSet Shown(CSceneGame& s) {
    return {s.Scenery().Sphere(0).IsVisible(), s.Scenery().Sky(0).IsVisible(),
            s.Scenery().Top().IsVisible(),     s.Scenery().Fountain().IsVisible(),
            s.Scenery().Branch().IsVisible(),  s.Scenery().Frame().IsVisible(),
            s.Scenery().Lamp(0).IsVisible(),   s.Scenery().People().IsVisible(),
            s.Scenery().Comet().IsVisible()};
}

// Levels 3, 25 and 45 open locations 0, 1 and 2. All three run on one scene object, closed in
// between, so a picture left visible by the previous location would fail the next block.
TEST_F(GameTest, EachLocationShowsOnlyItsOwnScenery) {
    OpenLevel(3);
    EXPECT_EQ(scene->GetLocation(), 0);
    ShownSet s = Shown(*scene);
    EXPECT_TRUE(s.spheres);
    EXPECT_FALSE(s.sky || s.top || s.fountain || s.branch || s.frame || s.lamps || s.people ||
                 s.comet);
    EXPECT_TRUE(scene->Scenery().Back().IsVisible());
    EXPECT_EQ(scene->Scenery().Sphere(2).GetTexture(), scene->Scenery().SphereFrame(10));

    scene->Close();
    OpenLevel(25);
    EXPECT_EQ(scene->GetLocation(), 1);
    s = Shown(*scene);
    EXPECT_TRUE(s.sky && s.top && s.fountain && s.branch);
    EXPECT_FALSE(s.spheres || s.frame || s.lamps || s.people || s.comet);
    // No visit has begun right after the open, so the bird is hidden and the branch shows its
    // resting picture.
    EXPECT_FALSE(scene->Scenery().Bird().IsVisible());
    EXPECT_EQ(scene->Scenery().Branch().GetTexture(), scene->Scenery().BranchStill());

    scene->Close();
    OpenLevel(45);
    EXPECT_EQ(scene->GetLocation(), 2);
    s = Shown(*scene);
    EXPECT_TRUE(s.frame && s.lamps && s.people && s.comet);
    EXPECT_FALSE(s.spheres || s.sky || s.top || s.fountain || s.branch);
    // The comet counts as visible from the start although it waits at x -1280, with its alpha at
    // 200 instead of the full 255.
    EXPECT_EQ(scene->Scenery().Comet().GetX(), -1280);
    EXPECT_EQ(scene->Scenery().Comet().GetAlpha(), 200);
}

// The shift is half the difference in width: (1280 - 1024) / 2 = 128. World pictures move by it
// and keep their y, while the black and fade layers take the size of the screen and the paused
// picture is centred on it.
TEST_F(GameTest, NarrowLayoutMovesThePicturesLeftButNotTheScreenLayers) {
    OpenLevel(45, false);
    ASSERT_EQ(ScreenWidth, 1024);
    EXPECT_EQ(scene->Scenery().Back().GetX(), -128);
    EXPECT_EQ(scene->WorkplacePicture().GetX(), -128);
    EXPECT_EQ(scene->WorkplacePicture().GetY(), 141);
    // The wide-layout place less the shift: 1139 - 128 = 1011. The lines below are written the
    // same way, so the first number can be compared with the wide layout.
    EXPECT_EQ(scene->WorkplaceWallPicture().GetX(), 1139 - 128);
    EXPECT_EQ(scene->CookboardPicture().GetX(), 889 - 128);
    EXPECT_EQ(scene->Scenery().Frame().GetX(), 229 - 128);
    EXPECT_EQ(scene->Scenery().Lamp(1).GetX(), 709 - 128);
    EXPECT_EQ(scene->Scenery().Person().GetX(), 266 - 128);
    EXPECT_EQ(scene->BlackPicture().GetWidth(), 1024);
    EXPECT_EQ(scene->BlackPicture().GetHeight(), 768);
    EXPECT_EQ(scene->FadePicture().GetWidth(), 1024);
    // Centring a picture of 400 by 120 puts it at x 312, y 324 on the 1024 by 768 screen.
    EXPECT_EQ(scene->PausedPicture().GetX(), (1024 - 400) / 2);
    EXPECT_EQ(scene->PausedPicture().GetY(), (768 - 120) / 2);
    // The comet passes at the same places in both layouts.
    EXPECT_EQ(scene->Scenery().Comet().GetX(), -1280);
}

// The unshifted places. Sphere 5 at 1144 and the wall at 1139 lie beyond a screen 1024 wide, which
// is why the narrow layout has to move them.
TEST_F(GameTest, WideLayoutPlaces) {
    OpenLevel(3);
    EXPECT_EQ(scene->Scenery().Back().GetX(), 0);
    EXPECT_EQ(scene->WorkplaceWallPicture().GetX(), 1139);
    EXPECT_EQ(scene->Scenery().Sphere(5).GetX(), 1144);
    EXPECT_EQ(scene->Scenery().Sphere(5).GetY(), 20);
    EXPECT_EQ(scene->BlackPicture().GetWidth(), 1280);
}

// Level 20 comes twice, with other levels between, so an intro that was remembered as already seen
// would fail on the last round.
TEST_F(GameTest, LevelsTwentyAndFortyOpenWithTheIntroEveryTime) {
    for (std::uint8_t level : {20, 40, 21, 41, 20}) {
        // Opening level 20 or 40 leaves SceneMode at the intro, and no frames run here to end it.
        // Without this reset the next level would be opened in the wrong mode.
        SceneMode = SceneModeLevel;
        OpenLevel(level);
        const bool intro = level == 20 || level == 40;
        // The cast makes a failure print the level as a number; a std::uint8_t would be streamed
        // as a character.
        EXPECT_EQ(SceneMode, intro ? SceneModeLocationIntro : SceneModeLevel) << int(level);
        EXPECT_EQ(scene->IntroPicture().IsVisible(), intro) << int(level);
        scene->Close();
    }
}

// The expected values fit a hold of 50 frames and then a fade of 2 a frame. After 100 frames alpha
// is 255 - 100 = 155, after 177 it is 255 - 254 = 1, and frame 178 takes it to 0 and ends the
// intro.
TEST_F(GameTest, IntroHoldsTheClockAndEndsAfterItsFrames) {
    OpenLevel(40);
    const std::int32_t total = LevelModel::TimeLeft;
    EXPECT_EQ(scene->IntroPicture().GetAlpha(), 255);
    // The voices are missing here, so each stage passes in the next frame.
    Run(100);
    EXPECT_EQ(SceneMode, SceneModeLocationIntro);
    // The level clock has not moved during the intro, so the player loses no time to it.
    EXPECT_EQ(LevelModel::TimeLeft, total);
    EXPECT_EQ(scene->IntroPicture().GetAlpha(), 255 - 2 * 50);
    Run(77);
    EXPECT_EQ(SceneMode, SceneModeLocationIntro);
    Run(1);
    EXPECT_EQ(SceneMode, SceneModeLevel);
    EXPECT_EQ(scene->IntroPicture().GetAlpha(), 0);
    // The level's first tick comes in the same frame.
    EXPECT_EQ(LevelModel::TimeLeft, total - 1);
}

TEST_F(GameTest, OpenStartsTheLevelAfresh) {
    OpenLevel(3);
    // These frames use up some of the clock. Without them TimeLeft would equal TimeTotal anyway,
    // and the check after the second open would prove nothing.
    Run(30);
    EXPECT_LT(LevelModel::TimeLeft, LevelModel::TimeTotal);
    scene->Close();
    OpenLevel(3);
    EXPECT_EQ(LevelModel::TimeLeft, LevelModel::TimeTotal);
    EXPECT_EQ(scene->GetSceneHand().type, DishNone);
    // With nothing in hand the source is reset to ObjectDragon, so a source left from the last
    // game can't send a later dish to the wrong object.
    EXPECT_EQ(scene->GetHandSource(), ObjectDragon);
    EXPECT_EQ(scene->Scenery().SceneryTick(), 0);
    EXPECT_EQ(scene->GetFadeInCounter(), 0);
}

// The first frame still shows the full cover, then alpha drops by 5 a frame. After 11 frames it is
// 205, after 51 it is 5, and the 52nd reaches 0 and hides the picture.
TEST_F(GameTest, FadeInOverFiftyOneFrames) {
    OpenLevel(3);
    Run(1);
    EXPECT_EQ(scene->FadePicture().GetAlpha(), 255);
    Run(10);
    EXPECT_EQ(scene->FadePicture().GetAlpha(), 255 - 5 * 10);
    Run(40);
    EXPECT_EQ(scene->FadePicture().GetAlpha(), 5);
    Run(1);
    EXPECT_EQ(scene->FadePicture().GetAlpha(), 0);
    EXPECT_FALSE(scene->FadePicture().IsVisible());
}

// In parade mode the level number passed to OpenLevel starts nothing: location 0 is used although
// level 45 belongs to location 2, the seats are empty and the panel doesn't slide in.
TEST_F(GameTest, ParadeDoesNotStartALevel) {
    OpenLevel(3);
    Run(20);
    // What remains of level 3's clock. Finding the same value after the parade opens shows that no
    // level start has reset it.
    const std::int32_t left = LevelModel::TimeLeft;
    scene->Close();
    SceneMode = SceneModeParade;
    OpenLevel(45);
    EXPECT_EQ(scene->GetLocation(), 0);
    EXPECT_EQ(LevelModel::TimeLeft, left);
    for (const SeatOrder& seat : LevelModel::Seats)
        EXPECT_EQ(seat.customer, CustomerNone);
    EXPECT_FALSE(scene->Panel().IsSlidingIn());
}

// Losing the focus lays a partly transparent black layer and the paused picture over the scene,
// and gaining it takes both away. No frame is run between, so the change has to happen in the two
// handlers themselves.
TEST_F(GameTest, FocusLossCoversTheScene) {
    OpenLevel(3);
    scene->OnFocusLost();
    EXPECT_TRUE(scene->BlackPicture().IsVisible());
    EXPECT_EQ(scene->BlackPicture().GetAlpha(), 100);
    EXPECT_TRUE(scene->PausedPicture().IsVisible());
    scene->OnFocusGained();
    EXPECT_FALSE(scene->BlackPicture().IsVisible());
    EXPECT_FALSE(scene->PausedPicture().IsVisible());
}

// A panel that stays open until it is told to close.
struct StillPanel : CKScene {
    explicit StillPanel(int id) : id_(id) {}
    int GetId() override { return id_; }
    int id_;
};

// The pause panel can be reached in two ways, from its button and from an attempt to close the
// window; other panel buttons must leave the sub-scene alone.
TEST_F(GameTest, PauseButtonAndCloseBoxOpenThePausePanel) {
    OpenLevel(3);
    static StillPanel pause(SubSceneIdPause);  // outlives the engine, which frees it
    CKEngine::RegisterSubScene(&pause);
    scene->OnPanelButton(GamePanelMoney);  // not the pause button
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    scene->OnPanelButton(GamePanelPause);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdPause);
    // Closes the panel again, so that the one found after CanExit can only have been opened by
    // CanExit.
    CKEngine::RunSubScene(SubSceneIdNone);
    // CanExit is more than a query: with a pause panel available it refuses and opens that panel.
    EXPECT_FALSE(scene->CanExit());
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdPause);
}

// Each of the three pictures is checked on a different colour channel, so red, green and blue of
// the tint are all covered.
TEST_F(GameTest, DimmingTintsTheBackgroundAndTheCounter) {
    OpenLevel(3);
    scene->DimAll();
    EXPECT_EQ(scene->Scenery().Back().GetColor().red, 0x82);
    EXPECT_EQ(scene->WorkplacePicture().GetColor().blue, 0xA0);
    EXPECT_EQ(scene->Scenery().Sphere(3).GetColor().green, 0x8C);
    // Highlighting a form also brings up the cookboard picture, which UndimAll has to hide again
    // along with restoring the colours.
    scene->HighlightObject(ObjectStarForm);
    EXPECT_TRUE(scene->CookboardPicture().IsVisible());
    scene->HighlightWorkplace();
    EXPECT_EQ(scene->WorkplacePicture().GetColor().red, 255);
    scene->UndimAll();
    EXPECT_EQ(scene->Scenery().Back().GetColor().red, 255);
    EXPECT_FALSE(scene->CookboardPicture().IsVisible());
}

// Time up with every seat empty: the level ends when the money counter has caught up.
void EndTheLevel(std::int32_t money) {
    // A negative clock alone doesn't describe a finished level here: arrivals are closed and the
    // seats blanked as well, so no customer is left to wait for.
    LevelModel::TimeLeft = -1;
    LevelModel::ArrivalsOpen = 0;
    for (SeatOrder& seat : LevelModel::Seats)
        seat = SeatOrder{};
    // Only the model gets the money. The panel's counter learns of it in a later Update and has to
    // count up to it, which delays the level end.
    LevelModel::LevelMoney = money;
}

// The money is 20 above the star goal, which gives RatingPassed and a reward. The end must wait
// for the counter, then pay, mark the level and save a single time.
TEST_F(GameTest, LevelEndWaitsForTheMoneyCounterAndRunsOnce) {
    OpenLevel(3);
    Run(60);
    const std::int32_t star = LevelModel::StarGoal;
    EndTheLevel(star + 20);
    const std::int32_t wallet = Wallet;
    scene->Update();
    EXPECT_FALSE(scene->HasLevelEnded());  // the counter has only begun to count
    int frames = 1;
    // The cap turns a level that never ends into a failed assertion instead of a hanging test.
    while (!scene->HasLevelEnded() && frames < 5000) {
        scene->Update();
        ++frames;
    }
    ASSERT_TRUE(scene->HasLevelEnded());
    // The counter adds at most one coin a frame, so reaching star + 20 takes at least that many
    // frames.
    EXPECT_GE(frames, star + 20);
    const LevelResult& r = scene->GetLastResult();
    EXPECT_EQ(r.rating, RatingPassed);
    EXPECT_EQ(Wallet, wallet + r.reward);
    EXPECT_EQ(LevelState[3], LevelPassed);
    EXPECT_EQ(scene->GetNextScene(), SceneIdMenu);  // no map or result window here
    // The scene goes on being updated after the end; these frames would show a second payment.
    Run(100);
    EXPECT_EQ(Wallet, wallet + r.reward);
    // Saved once: a reload gives the same wallet.
    Wallet = 0;
    // The wallet was set to zero just before, so the right amount can only come from the stored
    // profile.
    ASSERT_TRUE(CStorage::LoadProfile(false));
    EXPECT_EQ(Wallet, wallet + r.reward);
}

// A gold pass that beats the best of a level already won with gold.
void EndWithNewBestGold(CSceneGame& scene) {
    // The level index is fixed, so the caller must have opened level 3. A best of 1 is low enough
    // for the cup goal to beat it.
    LevelState[3] = LevelPassedGold;
    LevelBest[3] = 1;
    EndTheLevel(0);
    LevelModel::LevelMoney = LevelModel::CupGoal;
    // The panel is given the same amount as the model, so there is nothing to count and the level
    // end can come within a frame or two.
    scene.Panel().SetMoney(GamePanelMoney, LevelModel::CupGoal, LevelModel::StarGoal,
                           LevelModel::CupGoal);
}

// Stands in for the cups panel: the engine opens it, the test closes it.
class CupsStub : public CKScene {
  public:
    int GetId() override { return SubSceneIdCups; }
    // Zero means that no change of scene is asked for.
    int GetNextScene() override { return 0; }
};
// Outlives the engine of every test, which lets go of its panels last.
CupsStub cupsStub;

// The end of the level is held back while the cup is announced: the cup is marked as won, but the
// wallet stays untouched until the panel has closed.
TEST_F(GameTest, CupElevenIsAnnouncedFirstThenTheLevelEndsAndPaysOnce) {
    // The cups panel has to be among the built scenes for the cup to be announced at all.
    SetBuiltScenes({SceneIdMenu, SceneIdGame}, {SubSceneIdPause, SubSceneIdCups});
    OpenLevel(3);
    CKEngine::RegisterSubScene(&cupsStub);
    EndWithNewBestGold(*scene);
    const std::int32_t wallet = Wallet;
    // The engine updates the scene only while no panel is open.
    for (int frame = 0; frame < 10 && CKEngine::GetCurrentSubScene() == SubSceneIdNone; ++frame)
        scene->Update();
    ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
    EXPECT_EQ(CupWon[11], 1);
    EXPECT_EQ(CupToShow, 11);
    EXPECT_FALSE(scene->HasLevelEnded());
    EXPECT_EQ(Wallet, wallet);

    // The popup closes: the level end comes again, now without the cup.
    CKEngine::RunSubScene(SubSceneIdNone);
    // Serves as a marker: a second announcement would overwrite CupGallery with 11, which the
    // check further down would catch.
    CupToShow = CupGallery;
    Run(2);
    ASSERT_TRUE(scene->HasLevelEnded());
    EXPECT_GT(scene->GetLastResult().reward, 0);
    EXPECT_EQ(Wallet, wallet + scene->GetLastResult().reward);
    EXPECT_EQ(CupToShow, CupGallery);
    Run(50);
    EXPECT_EQ(Wallet, wallet + scene->GetLastResult().reward);
}

// This cup depends on the upgrades and not on the level end, so it has to appear in the middle of
// play, and only once.
TEST_F(GameTest, CupSevenComesDuringPlayOnceTheWholeKitchenIsBought) {
    SetBuiltScenes({SceneIdMenu, SceneIdGame}, {SubSceneIdPause, SubSceneIdCups});
    OpenLevel(3);
    CKEngine::RegisterSubScene(&cupsStub);
    // One upgrade at zero keeps the kitchen incomplete, so the 60 frames that follow must pass
    // without a cup.
    UpgradeLevels[ObjectRightPlate] = 0;
    Run(60);  // past the fade-in, into play
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    for (int k = ObjectRingForm; k <= ObjectChampagneBottle; ++k)
        UpgradeLevels[k] = 3;
    for (int k : {11, 12, 13, 14, 15, 16, 21, 22, 23, 0, 1})
        UpgradeLevels[k] = 1;
    // A single frame is enough once the last upgrade is in place.
    scene->Update();
    ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
    EXPECT_EQ(CupWon[7], 1);
    EXPECT_EQ(CupToShow, 7);
    CKEngine::RunSubScene(SubSceneIdNone);
    CupToShow = CupGallery;
    Run(50);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    EXPECT_EQ(CupToShow, CupGallery);
}

// The counterpart of the test with the cups panel. With no panel to show it, the cup stays unwon
// and nothing delays the level end, which comes and pays within two frames.
TEST_F(GameTest, CupElevenWithoutItsPanelIsNotWonUnseenAndTheLevelStillPaysOnce) {
    OpenLevel(3);
    EndWithNewBestGold(*scene);
    const std::int32_t wallet = Wallet;
    Run(2);
    ASSERT_TRUE(scene->HasLevelEnded());
    EXPECT_EQ(CupWon[11], 0);
    EXPECT_EQ(Wallet, wallet + scene->GetLastResult().reward);
    EXPECT_GT(scene->GetLastResult().reward, 0);
}

}  // namespace

namespace {

TEST_F(GameTest, ParadeShowsEveryFigureThenTheCaptionsAndReturnsToTheMap) {
    SceneMode = SceneModeParade;
    OpenLevel(59);
    // Collects the figures at seat 1 in order of appearance. A figure is added only when it
    // differs from the last one, so its many frames count once and empty frames between figures
    // are ignored.
    std::vector<CCClient*> seen;
    int frames = 0;
    while (scene->GetNextScene() == 0 && frames < 20000) {
        scene->Update();
        CCClient* f = scene->SeatFigure(1);
        if (f != nullptr && (seen.empty() || seen.back() != f)) seen.push_back(f);
        ++frames;
    }
    EXPECT_EQ(scene->GetNextScene(), SceneIdLevelsMap);
    // The figures of this build, in the parade's order.
    std::vector<CCClient*> expected;
    for (std::int32_t kind : {CustomerMage, CustomerWitch, CustomerWerewolf, CustomerElfGirl,
                              CustomerGhost, CustomerTwins, CustomerStudent, CustomerNeila}) {
        // Kinds without a figure are left out, so the expected list follows the build while
        // keeping the order.
        if (scene->FigureOf(kind) != nullptr) expected.push_back(scene->FigureOf(kind));
    }
    EXPECT_EQ(seen, expected);
    const std::vector<std::int32_t>& credits = scene->GetCredits();
    // This has to stop the test on failure, because end() - 6 on a shorter list would point before
    // its beginning.
    ASSERT_GE(credits.size(), 6u);
    EXPECT_EQ(std::vector<std::int32_t>(credits.end() - 6, credits.end()),
              (std::vector<std::int32_t>{9, 10, 11, 12, 14, 15}));
    // Four captions of 300 frames and two of 180 at the least.
    EXPECT_GE(frames, 4 * 300 + 2 * 180);
}

}  // namespace

namespace {

// Refusing to close would trap the player if no pause panel could open, so CanExit agrees here and
// the pause button does nothing.
TEST_F(GameTest, WithoutThePausePanelTheWindowMayClose) {
    SetBuiltScenes({SceneIdMenu, SceneIdGame}, {});
    OpenLevel(3);
    EXPECT_TRUE(scene->CanExit());
    scene->OnPanelButton(GamePanelPause);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
}

}  // namespace
