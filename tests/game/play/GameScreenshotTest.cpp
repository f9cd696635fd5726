// The playing scene drawn through the SDL kit under the dummy drivers on the pictures the
// content generator makes: each location reads as its place behind the counter. With
// FONDAREL_GAME_PNG naming a file prefix, every frame checked is also saved for a person to
// look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/data/CKResourceFile.h"
#include "engine/media/CKTexture.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneExchange.h"
#include "support/RealKitFixture.h"

namespace {

// The scene's pictures as the generator makes them.
bool Wanted(const ResourceSpec& spec) {
    return (HasPrefix(spec.path, {"/Location/"}) && !HasPrefix(spec.path, {"/Location/Dragon"})) ||
           spec.path == "/Black" || spec.path == "/Paused" ||
           HasPrefix(spec.path, {"/BottomPanel/"});
}

class GameScreenshotTest : public ::testing::TestWithParam<bool>, public RealKitScreen {
  protected:
    static void SetUpTestSuite() {
        pack_ = OwnTestFile("game_shots", ".pak");
        std::string error;
        ASSERT_TRUE(WriteGeneratedPack(pack_, Wanted, error)) << error;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove(pack_, ignored);
    }

    void SetUp() override {
        previousSink_ = SetLogSink([](int, const WString&) {});
        wide_ = GetParam();
        width_ = wide_ ? 1280 : 1024;
        height_ = wide_ ? 800 : 768;
        ASSERT_NO_FATAL_FAILURE(OpenScreen("FondarelGameTest", width_, height_));
        WideMode = wide_ ? 1 : 0;
        ASSERT_NE(OpenResourceFile(WidenUtf8(pack_.string()), 0), nullptr);
        ResetProfileVariables();
        UpgradeLevels = LevelModel::LevelTable[59].need;
        SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
        RandomSeed(99);
        LevelModel::SetSeedClock([] { return 777u; });
        SceneMode = SceneModeLevel;
        scene = std::make_unique<CSceneGame>();
        scene->BuildScene();
        scene->Initialize();
        scene->LoadResources();
    }
    void TearDown() override {
        if (scene) scene->Close();
        scene.reset();
        CKTexture::UnloadAll();
        CloseAllResourceFiles();
        SetRandomClock({}, {});
        LevelModel::SetSeedClock({});
        ResetProfileVariables();
        CloseScreen();
        ScreenWidth = ScreenHeight = 0;
        WideMode = 0;
        SetLogSink(previousSink_);
    }

    // Opens the level, runs it past the fade-in (the intro of levels 20 and 40 too) and
    // draws one frame.
    void Shoot(std::uint8_t level, const char* name) {
        ASSERT_TRUE(LevelModel::SelectLevel(level));
        scene->Open();
        scene->Resume();
        for (int i = 0; i < 240; ++i)
            scene->Update();
        ASSERT_NO_FATAL_FAILURE(CaptureFrame(0, [&] { scene->Render(); }));
        SaveFrameIfAsked("FONDAREL_GAME_PNG",
                         std::string(name) + (wide_ ? "_wide" : "_narrow") + ".png");
    }

    // The colour at a wide-layout place (x 128 less in the narrow layout).
    Rgb At(int wideX, int y) const {
        const int x = wide_ ? wideX : wideX - 128;
        EXPECT_TRUE(x >= 0 && x < width_ && y >= 0 && y < height_) << x << ", " << y;
        if (x < 0 || x >= width_ || y < 0 || y >= height_) return {0, 0, 0};
        return ColourAt(x, y);
    }

    // Every location shares the counter: its honey-wood rail, the pale worktop and a brick
    // pillar at the right.
    void ExpectCounter() const {
        const Rgb rail = At(400, 141 + 270);
        EXPECT_GT(rail.r, rail.g) << "counter rail";
        EXPECT_GT(rail.g, rail.b) << "counter rail";
        EXPECT_GT(rail.r, 150) << "counter rail";
        const Rgb top = At(450, 141 + 320);
        EXPECT_GT(top.r, 200) << "worktop";
        EXPECT_GT(top.g, top.b + 30) << "worktop";
        const Rgb brick = At(1150, 288);
        EXPECT_GT(brick.r, brick.g + 50) << "brick pillar";
    }

    std::unique_ptr<SdlKit> kit;
    std::unique_ptr<CSceneGame> scene;
    bool wide_ = true;
    int width_ = 0, height_ = 0;
    static inline std::filesystem::path pack_;
    LogSink previousSink_;
};

TEST_P(GameScreenshotTest, CafeOnAWarmMorning) {
    Shoot(3, "cafe");
    ExpectCounter();
    const Rgb wall = At(620, 380);  // cream wall between the windows
    EXPECT_GT(wall.r, 200);
    EXPECT_GT(wall.r, wall.b);
    const Rgb window = At(180, 250);  // sky blue through the window
    EXPECT_GT(window.b, window.r + 40);
}

TEST_P(GameScreenshotTest, GardenUnderABlueSky) {
    Shoot(25, "garden");
    ExpectCounter();
    const Rgb hedge = At(300, 360);
    EXPECT_GT(hedge.g, hedge.r + 30);
    EXPECT_GT(hedge.g, hedge.b + 30);
    const Rgb sky = At(450, 200);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 180);
    const Rgb canopy = At(700, 8);  // the leaves hanging from the top
    EXPECT_GT(canopy.g, canopy.r);
    EXPECT_GT(canopy.g, canopy.b);
}

TEST_P(GameScreenshotTest, NightTownUnderTheStars) {
    Shoot(45, "night");
    ExpectCounter();
    const Rgb sky = At(150, 130);
    EXPECT_LT(sky.r + sky.g + sky.b, 3 * 110);
    EXPECT_GT(sky.b, sky.g);
    EXPECT_GT(sky.b, sky.r);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameScreenshotTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Wide" : "Narrow";
                         });

}  // namespace
