// A fresh player starts level 0: the kitchen stops for each tip, a click closes it, and
// the next tip follows once its moment comes; each tip is shown once per profile.

#include "game/panels/CSubSceneTutorial.h"
#include "tests/game/play/GameFixture.h"

namespace {

class TutorialWalkTest : public GameTest {
  protected:
    ~TutorialWalkTest() override {
        // The engine lets go of the scene and the overlay before they go.
        if (EngineStarted) CKEngine::Free();
    }

    void Begin() {
        StartEngine();
        MakeProfile();
        SetBuiltScenes({SceneIdMenu, SceneIdGame}, {SubSceneIdPause, SubSceneIdTutorial});
        scene = std::make_unique<CSceneGame>();
        scene->BuildScene();
        scene->Initialize();
        scene->LoadResources();
        ASSERT_TRUE(LevelModel::SelectLevel(0));
        CKEngine::RegisterScene(scene.get());
        SubSceneTutorial.Initialize();
        CKEngine::RegisterSubScene(&SubSceneTutorial);
        CSceneGame* game = scene.get();
        TutorialHost& host = SubSceneTutorial.Hosts[TutorialModeGame];
        host.handleEvent = [game](CKEvent e) { game->HandleEvent(e); };
        host.dimAll = [game] { game->DimAll(); };
        host.undimAll = [game] { game->UndimAll(); };
        SubSceneTutorial.Game.pointerOver = [game](std::int32_t kind) {
            CCObject* o = game->ObjectOf(kind);
            return o != nullptr && o->HitTestMouse();
        };
        scene->SetTutorialShower([](std::int32_t step) { SubSceneTutorial.ShowGameStep(step); });
        CKEngine::RunScene(SceneIdGame);
    }

    // Frames until a tip is open, at most `limit`; the tip's step or -1.
    int NextTip(int limit) {
        for (int i = 0; i < limit; ++i) {
            CKEngine::FrameFunc();
            if (CKEngine::GetCurrentSubScene() == SubSceneIdTutorial)
                return SubSceneTutorial.TipStep;
        }
        return -1;
    }

    // Waits out the click delay, clicks at (x, y) and lets the tip leave.
    void ClickTipAway(float x, float y) {
        for (int i = 0; i < 60; ++i)
            CKEngine::FrameFunc();
        kit.ScriptMouse(x, y);
        kit.ScriptKey(1, true);
        CKEngine::FrameFunc();
        kit.ScriptKey(1, false);
        for (int i = 0; i < 25 && CKEngine::GetCurrentSubScene() != SubSceneIdNone; ++i)
            CKEngine::FrameFunc();
    }
};

TEST_F(TutorialWalkTest, FreshPlayerIsTaughtLevelZeroStepByStep) {
    Begin();
    ASSERT_EQ(NextTip(200), 0);
    EXPECT_EQ(HintShown[0], 1);
    ClickTipAway(640, 400);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);

    ASSERT_EQ(NextTip(50), 1);
    EXPECT_EQ(HintShown[1], 1);
    ClickTipAway(640, 400);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);

    // The first customer takes the middle seat: the tip about customers.
    ASSERT_EQ(NextTip(3000), 2);
    ClickTipAway(640, 400);

    // The ring cake form tip closes only with the pointer over the form.
    ASSERT_EQ(NextTip(50), 3);
    for (int i = 0; i < 5; ++i)
        CKEngine::FrameFunc();
    kit.ScriptMouse(2, 2);
    kit.ScriptKey(1, true);
    CKEngine::FrameFunc();
    kit.ScriptKey(1, false);
    CKEngine::FrameFunc();
    EXPECT_LT(SubSceneTutorial.TipPhase, 100u);
    CCObject* form = scene->ObjectOf(ObjectRingForm);
    ASSERT_NE(form, nullptr);
    ClickTipAway(form->GetX() + form->GetWidth() / 2, form->GetY() + form->GetHeight() / 2);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);

    // Shown steps never come back for this profile.
    for (int step : {0, 1, 2, 3})
        EXPECT_EQ(HintShown[static_cast<std::size_t>(step)], 1);
    const int next = NextTip(30);
    EXPECT_TRUE(next == -1 || next > 3) << next;
}

}  // namespace
