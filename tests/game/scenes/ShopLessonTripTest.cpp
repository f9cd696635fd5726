// A lesson bought in the shop, played to the end and left again, with the real start panel,
// lesson and result window under the engine: the profile keeps what the lesson taught.

#include "tests/game/scenes/ShopFixture.h"

#include "game/panels/CSubSceneComplete.h"
#include "game/panels/CSubSceneStartBeasty.h"
#include "game/scenes/CSceneTeachBeasty.h"

namespace {

class ShopLessonTripTest : public ShopTest {
  protected:
    // The engine lets go of the scenes and panels of this test before they go.
    ~ShopLessonTripTest() override {
        if (EngineStarted) CKEngine::Free();
    }

    void StartTrip() {
        StartEngine(true);
        startPanel.Initialize();
        CKEngine::RegisterSubScene(&startPanel);
        result.Initialize();
        CKEngine::RegisterSubScene(&result);
        lessonScene.Initialize();
        CKEngine::RegisterScene(&lessonScene);
        SetBuiltScenes({SceneIdLevelsMap, SceneIdShop, SceneIdTeachBeasty},
                       {SubSceneIdCups, SubSceneIdTutorial, SubSceneIdStartBeasty,
                        SubSceneIdUpgrade, SubSceneIdLevelComplete});
        CKEngine::RunScene(SceneIdShop);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            CKEngine::FrameFunc();
    }
    // Frames until `done`, at most `limit`; whether it came.
    template <typename Done>
    bool FramesUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    int Scene() const { return CKEngine::GetCurrentScene(); }
    int Panel() const { return CKEngine::GetCurrentSubScene(); }

    // From the shop's lesson zone through the start panel's start button into the lesson.
    void EnterLesson() {
        PointAt(ShopZoneTeachBeasty);
        Press();
        ASSERT_EQ(Panel(), SubSceneIdStartBeasty);
        ASSERT_TRUE(
            FramesUntil([&] { return startPanel.GetPanelState() == LessonStartShown; }, 100));
        ASSERT_TRUE(startPanel.GetStartButton().IsVisible());
        startPanel.OnButton(&startPanel.GetStartButton());
        ASSERT_TRUE(FramesUntil([&] { return Scene() == SceneIdTeachBeasty; }, 100));
        EXPECT_EQ(Panel(), SubSceneIdNone);
        lessonScene.Model().SetSpawning(false);
    }
    // The result window counts its lines, then its continue button leads on.
    void LeaveByContinue() {
        ASSERT_EQ(Panel(), SubSceneIdLevelComplete);
        ASSERT_TRUE(FramesUntil([&] { return result.phase == ResultWaiting; }, 3000));
        result.OnButton(&result.continueButton);
        ASSERT_TRUE(FramesUntil([&] { return Scene() == SceneIdShop; }, 200));
        EXPECT_EQ(Panel(), SubSceneIdNone);
    }

    CSubSceneStartBeasty startPanel;
    CSubSceneComplete result;
    CSceneTeachBeasty lessonScene;
};

TEST_F(ShopLessonTripTest, ALessonWonInTheShopTeachesTheDragonAndPaysOnce) {
    MakePlayer();
    Wallet = 300;
    UpgradeLevels[ObjectCherry] = 1;
    LevelState[4] = LevelPassed;
    StartTrip();
    EnterLesson();
    EXPECT_EQ(Wallet, 100);  // the price, taken at the start

    // Ten cherries caught under the dragon.
    lessonScene.Model().SetDragon(0, lesson::StillRight);
    for (int n = 0; n < lesson::kWinCount && Panel() == SubSceneIdNone; ++n) {
        lessonScene.Model().SetSlot(0, 0, 460);
        FramesUntil([&] { return lessonScene.Model().Counts()[0] > n; }, 200);
    }
    ASSERT_TRUE(lessonScene.LastResult().won);
    const std::int32_t reward = lessonScene.LastResult().reward;
    EXPECT_GT(reward, 0);
    EXPECT_EQ(Wallet, 100 + reward);
    LeaveByContinue();
    EXPECT_EQ(shop->GetBottomPanel().GetValue(ShopPanelMoney), 100 + reward);

    // What the lesson taught and paid is on disk, once.
    DragonAdditions.fill(0);
    Wallet = 0;
    ASSERT_TRUE(CStorage::LoadProfile(true));
    EXPECT_EQ(DragonAdditions[0], 1);
    EXPECT_EQ(Wallet, 100 + reward);
}

TEST_F(ShopLessonTripTest, ALessonLostToABrickCostsItsPriceAndTeachesNothing) {
    MakePlayer();
    Wallet = 250;
    UpgradeLevels[ObjectCherry] = 1;
    LevelState[4] = LevelPassed;
    StartTrip();
    EnterLesson();
    lessonScene.Model().SetDragon(2, lesson::StillLeft);
    lessonScene.Model().SetSlot(2, lesson::kBrickKind, 496);
    ASSERT_TRUE(FramesUntil([&] { return Panel() == SubSceneIdLevelComplete; }, 400));
    EXPECT_FALSE(lessonScene.LastResult().won);
    LeaveByContinue();
    EXPECT_EQ(Wallet, 50);
    EXPECT_EQ(DragonAdditions[0], 0);
    // Paid before the lesson, and the payment saved.
    Wallet = 0;
    ASSERT_TRUE(CStorage::LoadProfile(true));
    EXPECT_EQ(Wallet, 50);
    EXPECT_EQ(DragonAdditions[0], 0);
}

}  // namespace
