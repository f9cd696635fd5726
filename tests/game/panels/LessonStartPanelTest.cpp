#include "game/panels/CSubSceneStartBeasty.h"

#include "game/rules/ShopTables.h"
#include "game/save/CStorage.h"
#include "tests/game/panels/PanelsFixture.h"

namespace {

class LessonStartTest : public PanelsTest {
  protected:
    ~LessonStartTest() override {
        // The panel goes before the fixture's engine would free it.
        if (EngineStarted) CKEngine::Free();
    }

    void OpenOverShop() {
        StartEngine(SceneIdShop, {&panel});
        Frames(1);
        CKEngine::RunSubScene(SubSceneIdStartBeasty);
        Frames(1);
        ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdStartBeasty);
        for (int i = 0; i < 60 && panel.GetPanelState() != LessonStartShown; ++i)
            Frames(1);
        ASSERT_EQ(panel.GetPanelState(), LessonStartShown);
    }

    CSubSceneStartBeasty panel;
};

}  // namespace

// Start takes the price at the click; the payment is on disk before the lesson runs.
TEST_F(LessonStartTest, StartPaysOnceAtTheClickAndRunsTheLessonSaved) {
    CStorage::SetCurrentProfile(0);
    CStorage::SetPlayerName(u"Ann");
    Wallet = 200;
    DragonAdditions = {1, 1, 1, 1, 1, 0};
    UpgradeLevels[11] = 1;
    OpenOverShop();
    EXPECT_TRUE(panel.GetStartButton().IsVisible());
    panel.OnButton(&panel.GetStartButton());
    EXPECT_EQ(Wallet, 0);
    Frames(3);
    panel.OnButton(&panel.GetStartButton());  // a second press while leaving is ignored
    EXPECT_EQ(Wallet, 0);
    for (int i = 0; i < 60 && CKEngine::GetCurrentScene() != SceneIdTeachBeasty; ++i)
        Frames(1);
    EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdTeachBeasty);
    EXPECT_EQ(lesson.opened, 1);
    EXPECT_EQ(Wallet, 0);
    Wallet = 123;
    ASSERT_TRUE(CStorage::LoadProfile(true));
    EXPECT_EQ(Wallet, 0);
}

// The window closed while the panel folds away after the start: the lesson will not run,
// so the price it took goes back.
TEST_F(LessonStartTest, AStartCutShortByTheEndOfTheProgramGivesThePriceBack) {
    Wallet = 250;
    DragonAdditions = {};
    OpenOverShop();
    panel.OnButton(&panel.GetStartButton());
    Frames(20);
    EXPECT_EQ(Wallet, 50);
    CKEngine::ExitFunc();
    EXPECT_EQ(Wallet, 250);
    EXPECT_EQ(lesson.opened, 0);
}

TEST_F(LessonStartTest, NothingToLearnOffersOnlyCancel) {
    Wallet = 1000;
    DragonAdditions = {1, 1, 1, 1, 1, 1};
    OpenOverShop();
    EXPECT_FALSE(panel.GetStartButton().IsVisible());
    EXPECT_EQ(panel.GetPriceLine().GetText(), u"");
    panel.OnButton(&panel.GetStartButton());
    EXPECT_EQ(panel.GetPanelState(), LessonStartShown);
    panel.OnButton(&panel.GetCancelButton());
    for (int i = 0; i < 60 && CKEngine::GetCurrentSubScene() != 0; ++i)
        Frames(1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdShop);
    EXPECT_EQ(Wallet, 1000);
}

TEST_F(LessonStartTest, ShortOfMoneyShowsThePriceButNoStart) {
    Wallet = 199;
    DragonAdditions = {};
    OpenOverShop();
    EXPECT_FALSE(panel.GetStartButton().IsVisible());
    EXPECT_EQ(panel.GetPriceLine().GetText(), u"\u00AA200 / \u00AA199");
    EXPECT_FALSE(panel.GetAdditionIcon(0).IsVisible());  // not owned
}
