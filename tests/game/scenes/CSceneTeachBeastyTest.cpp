// The dragon lesson on the fake kit: a pack with its pictures and sounds, stub panels, and
// the scene driven by calling Update as the engine does.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/CKEvent.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneTeachBeasty.h"
#include "game/shared/SceneAvailability.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

namespace {

class LessonStubScene : public CKScene {
  public:
    explicit LessonStubScene(int id) : id_(id) {}
    int GetId() override { return id_; }

  private:
    int id_;
};

class TeachBeastySceneTest : public FakeKitSceneTest {
  protected:
    static void SetUpTestSuite() {
        PackWriter main;
        SubFileBuilder& sub = main.AddSubFile(false);
        sub.AddEntry("/TeachBeasty/Back", 0, PngHeader(1280, 800))
            .AddEntry("/Black", 0, PngHeader(64, 64))
            .AddEntry("/Paused", 1, PngHeader(300, 80))
            .AddEntry("/Menu/Arrow", 1, PngHeader(32, 32))
            .AddEntry("/TeachBeasty/FlyObjects/Brick", 1, PngHeader(60, 40));
        for (const char* word : lesson::kAdditionWords) {
            sub.AddEntry(std::string("/TeachBeasty/Panel/") + word, 1, PngHeader(40, 40));
            sub.AddEntry(std::string("/TeachBeasty/FlyObjects/") + word, 1, PngHeader(50, 50));
        }
        for (int s = 0; s < lesson::DragonStateCount; ++s) {
            const std::string path = std::string("/TeachBeasty/") + lesson::kStateNames[s];
            const int count = lesson::kStateFrameCounts[s];
            if (count == 1) {
                sub.AddEntry(path, 1, PngHeader(200, 240));
                continue;
            }
            std::vector<PackPart> frames;
            for (int f = 0; f < count; ++f)
                frames.push_back(PackPart::Leaf(1, PngHeader(200, 240)));
            sub.AddMulti(path, frames);
        }
        int n = 1;
        for (const char* s : {"/Sounds/Music/Dragon", "/Sounds/Dragon/Run",
                              "/Sounds/Dragon/Catched", "/Sounds/Dragon/Brick"})
            sub.AddEntry(s, 2, PackBytes(64, n++));
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("lesson", main));
    }

    TeachBeastySceneTest() {
        ConfigureScenePacks("");
        RandomSeed(4321);
        MouseX = MouseY = 10;
    }
    ~TeachBeastySceneTest() override {
        if (EngineStarted) CKEngine::Free();
        scene.reset();
    }

    void OpenLesson() {
        EngineParams params;
        params.title = u"Lesson test";
        ASSERT_TRUE(CKEngine::Initialize(params));
        for (LessonStubScene* panel : {&pause, &result})
            CKEngine::RegisterSubScene(panel);
        scene = std::make_unique<CSceneTeachBeasty>();
        scene->Initialize();
        CKEngine::RegisterScene(scene.get());
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Ann");
        CKEngine::RunScene(SceneIdTeachBeasty);
        if (CKEngine::GetCurrentScene() != SceneIdTeachBeasty) scene->Open();
        scene->Model().SetSpawning(false);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene->Update();
    }

    std::unique_ptr<CSceneTeachBeasty> scene;
    LessonStubScene pause{SubSceneIdPause}, result{SubSceneIdLevelComplete};
};

}  // namespace

TEST_F(TeachBeastySceneTest, TenCatchesTeachTheAdditionAndSaveIt) {
    UpgradeLevels[11] = 1;
    Wallet = 10;
    OpenLesson();
    scene->Model().SetDragon(0, lesson::StillRight);
    for (int n = 0; n < lesson::kWinCount && CKEngine::GetCurrentSubScene() == 0; ++n) {
        scene->Model().SetSlot(0, 0, 460);
        for (int i = 0; i < 200 && scene->Model().Counts()[0] == n; ++i)
            Run(1);
    }
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdLevelComplete);
    EXPECT_EQ(DragonAdditions[0], 1);
    EXPECT_TRUE(scene->LastResult().won);
    const std::int32_t paid = Wallet;
    EXPECT_EQ(paid, 10 + scene->LastResult().reward);
    EXPECT_GT(scene->LastResult().reward, 0);

    // What was learned is on disk.
    DragonAdditions.fill(0);
    Wallet = 0;
    ASSERT_TRUE(CStorage::LoadProfile(true));
    EXPECT_EQ(DragonAdditions[0], 1);
    EXPECT_EQ(Wallet, paid);
}

TEST_F(TeachBeastySceneTest, DraggingPastTheEdgeKeepsTheDragonOnTheScreen) {
    UpgradeLevels[11] = 1;
    OpenLesson();
    scene->HandleEvent(CKEventPointer(EventMouseDown, 1, 0, 500, 400));
    EXPECT_FLOAT_EQ(scene->Model().TargetX(), 3 * 128 - 40);
    scene->HandleEvent(CKEventPointer(EventMouseOut, 1, 0, 1900, 400));
    EXPECT_FLOAT_EQ(scene->Model().TargetX(), 9 * 128 - 40);
    scene->HandleEvent(CKEventPointer(EventMouseUp, 0, 0, 1900, 400));
    scene->HandleEvent(CKEventPointer(EventMouseMove, 0, 0, 10, 400));
    EXPECT_FLOAT_EQ(scene->Model().TargetX(), 9 * 128 - 40);  // released: the target stays
    Run(400);
    EXPECT_EQ(scene->Model().Column(), 9);
    EXPECT_FLOAT_EQ(scene->DragonImage().GetX(), 9 * 128 - 40);
}

TEST_F(TeachBeastySceneTest, BrickEndsWithoutRewardAndNothingIsLearned) {
    UpgradeLevels[11] = 1;
    Wallet = 50;
    OpenLesson();
    scene->Model().SetDragon(2, lesson::StillLeft);
    scene->Model().SetSlot(2, lesson::kBrickKind, 496);
    Run(1);
    EXPECT_EQ(scene->Model().State(), lesson::Bricked);
    Run(200);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdLevelComplete);
    EXPECT_FALSE(scene->LastResult().won);
    EXPECT_EQ(Wallet, 50);
    EXPECT_EQ(DragonAdditions[0], 0);
}

// A release that went to another panel, or came while another window had the pointer,
// ends the drag as a release on the lesson does: the dragon runs on to where it was last
// sent and then stands, whatever the pointer does.
TEST_F(TeachBeastySceneTest, ADragEndsWhenItsReleaseWentToAPanelOrTheFocusWent) {
    UpgradeLevels[11] = 1;
    OpenLesson();
    for (const bool focus : {false, true}) {
        scene->HandleEvent(CKEventPointer(EventMouseDown, 1, 0, 500, 400));
        ASSERT_FLOAT_EQ(scene->Model().TargetX(), 3 * 128 - 40);
        if (focus) {
            scene->OnFocusLost();
            scene->OnFocusGained();
        } else {
            CKEngine::RunSubScene(SubSceneIdPause);  // the release goes to the panel
            CKEngine::RunSubScene(SubSceneIdNone);
        }
        scene->HandleEvent(CKEventPointer(EventMouseMove, 0, 0, 1100, 400));
        EXPECT_FLOAT_EQ(scene->Model().TargetX(), 3 * 128 - 40) << focus;
        scene->HandleEvent(CKEventPointer(EventMouseMove, 1, 0, 1100, 400));
        EXPECT_FLOAT_EQ(scene->Model().TargetX(), 3 * 128 - 40) << focus;
    }
}

namespace {

CSubSceneTutorial* lessonTip = nullptr;

// The lesson under the real tip overlay, connected as the program connects them.
class TeachBeastyTipTest : public TeachBeastySceneTest {
  protected:
    // The engine lets go of the overlay before the overlay goes.
    ~TeachBeastyTipTest() override {
        if (EngineStarted) CKEngine::Free();
        TeachBeastyTutorial = {};
        lessonTip = nullptr;
    }
    void OpenWithTips() {
        OpenLesson();
        tip.Initialize();
        CKEngine::RegisterSubScene(&tip);
        TutorialHost& host = tip.Hosts[TutorialModeTeachBeasty];
        host.update = [this] { scene->Update(); };
        host.handleEvent = [this](CKEvent e) { scene->HandleEvent(e); };
        host.dimAll = [this] { scene->DimAll(); };
        host.undimAll = [this] { scene->UndimAll(); };
        lessonTip = &tip;
        TeachBeastyTutorial.showStep = [](int step) { lessonTip->ShowTeachBeastyStep(step); };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            CKEngine::FrameFunc();
    }
    bool TipOpen() { return CKEngine::GetCurrentSubScene() == SubSceneIdTutorial; }
    // Waits out the click delay, clicks, and lets the tip leave.
    void CloseTip() {
        Frames(60);
        tip.HandleEvent(CKEventPointer(EventMouseDown, 1, 0, 500, 400));
        for (int i = 0; i < 30 && TipOpen(); ++i)
            Frames(1);
    }

    CSubSceneTutorial tip;
};

TEST_F(TeachBeastyTipTest, TipsFollowTheFadeInOnceEachOverAStillDimmedLesson) {
    UpgradeLevels[11] = 1;
    OpenWithTips();
    Frames(35);
    EXPECT_FALSE(TipOpen());  // the fade-in and a moment more come first
    Frames(1);
    ASSERT_TRUE(TipOpen());
    EXPECT_EQ(tip.TutorialMode, TutorialModeTeachBeasty);
    EXPECT_EQ(tip.TipStep, 0);
    EXPECT_EQ(TeachBeastyHintShown[0], 1);
    EXPECT_TRUE(scene->DragonImage().IsGrayscale());

    // The lesson stands still below the tip, and a press reaches it not at all.
    const int timer = scene->Model().Timer();
    tip.HandleEvent(CKEventPointer(EventMouseDown, 1, 0, 500, 400));
    Frames(30);
    EXPECT_EQ(scene->Model().Timer(), timer);
    EXPECT_TRUE(TipOpen());  // a press in the click delay does not close it
    CloseTip();
    EXPECT_FALSE(scene->DragonImage().IsGrayscale());
    EXPECT_FLOAT_EQ(scene->Model().TargetX(), -40);

    // The next tip, then none: the third is about the lemon, which this player lacks.
    Frames(1);
    ASSERT_TRUE(TipOpen());
    EXPECT_EQ(tip.TipStep, 1);
    CloseTip();
    Frames(100);
    EXPECT_FALSE(TipOpen());
    EXPECT_EQ(TeachBeastyHintShown[2], 0);
    EXPECT_LT(scene->Model().Timer(), timer);

    // The lemon bought: its tip comes at the next lesson, the seen ones never again.
    UpgradeLevels[12] = 1;
    CKEngine::RunScene(SceneIdTeachBeasty);
    scene->Model().SetSpawning(false);
    Frames(36);
    ASSERT_TRUE(TipOpen());
    EXPECT_EQ(tip.TipStep, 2);
    CloseTip();
    Frames(100);
    EXPECT_FALSE(TipOpen());
}

// The button held on the lesson as its first tip opens, and let go over the tip, which
// takes the release: the pointer moves the tip passes on must not lead the dragon, neither
// while the tip shows nor once it has gone.
TEST_F(TeachBeastyTipTest, ADragWhoseReleaseTheTipTookEnds) {
    UpgradeLevels[11] = 1;
    OpenWithTips();
    Frames(30);
    scene->HandleEvent(CKEventPointer(EventMouseDown, 1, 0, 500, 400));
    Frames(6);
    ASSERT_TRUE(TipOpen());
    tip.HandleEvent(CKEventPointer(EventMouseMove, 1, 0, 650, 400));
    EXPECT_FLOAT_EQ(scene->Model().TargetX(), 5 * 128 - 40);  // still held: it leads on
    tip.HandleEvent(CKEventPointer(EventMouseUp, 0, 0, 650, 400));
    tip.HandleEvent(CKEventPointer(EventMouseMove, 0, 0, 1100, 400));
    EXPECT_FLOAT_EQ(scene->Model().TargetX(), 5 * 128 - 40);
    CloseTip();
    scene->HandleEvent(CKEventPointer(EventMouseMove, 0, 0, 100, 400));
    EXPECT_FLOAT_EQ(scene->Model().TargetX(), 5 * 128 - 40);
}

}  // namespace
