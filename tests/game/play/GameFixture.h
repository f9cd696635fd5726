#pragma once
// What the playing scene stands on in a test: the engine on the fake kit (wide or narrow),
// a fresh home folder, a pack holding every picture of the three locations at its size,
// a seeded generator, and a scene object of the test's own, built as the loading thread
// builds it. Frames are run by calling the scene as the engine does.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

struct GamePicture {
    const char* path;
    int width;
    int height;
    int frames;  // 0: a single picture, else a list of that many
};

inline constexpr GamePicture kGamePictures[] = {
    {"/Black", 1280, 800, 0},
    {"/Paused", 400, 120, 0},
    {"/Location/Workplace", 1280, 659, 0},
    {"/Location/Cookboard", 260, 120, 0},
    {"/Location/WorkplaceWall", 141, 300, 0},
    {"/Location/0/Back", 1280, 800, 0},
    {"/Location/0/Sphere", 100, 100, 39},
    {"/Location/1/Back", 1280, 800, 0},
    {"/Location/1/Top", 1280, 120, 0},
    {"/Location/1/Sky", 1030, 300, 0},
    {"/Location/1/BackTrans", 1280, 800, 0},
    {"/Location/1/Branch/Still/Still", 220, 120, 0},
    {"/Location/1/Branch/In", 220, 120, 29},
    {"/Location/1/Bird/In", 160, 140, 29},
    {"/Location/1/Branch/Sit", 220, 120, 30},
    {"/Location/1/Bird/Sit", 160, 140, 30},
    {"/Location/1/Branch/Out", 220, 120, 39},
    {"/Location/1/Bird/Out", 160, 140, 39},
    {"/Location/1/Butterfly", 40, 40, 6},
    {"/Location/1/Fountain", 240, 200, 36},
    {"/Location/1/Leaf", 30, 30, 20},
    {"/Location/2/Back", 1280, 800, 0},
    {"/Location/2/Commet", 400, 200, 21},
    {"/Location/2/Star", 40, 40, 20},
    {"/Location/2/Frame", 820, 160, 0},
    {"/Location/2/Lamp", 360, 300, 0},
    {"/Location/2/Ray", 360, 300, 0},
    {"/Location/2/People/Back", 750, 160, 0},
    {"/Location/2/People/0", 750, 160, 0},
    {"/Location/2/People/1", 750, 160, 0},
    {"/Location/2/People/2", 750, 160, 0},
    {"/Location/2/People/3", 750, 160, 0},
    {"/Location/2/People/4", 750, 160, 0},
};

class GameTest : public FakeKitSceneTest {
  protected:
    static void SetUpTestSuite() {
        PackWriter main;
        SubFileBuilder& sub = main.AddSubFile(false);
        for (const GamePicture& p : kGamePictures) {
            if (p.frames == 0) {
                sub.AddEntry(p.path, 1, PngHeader(p.width, p.height));
                continue;
            }
            std::vector<PackPart> frames;
            for (int i = 0; i < p.frames; ++i)
                frames.push_back(PackPart::Leaf(1, PngHeader(p.width, p.height)));
            sub.AddMulti(p.path, std::move(frames));
        }
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("game", main));
    }

    GameTest() {
        // The game's own texts only: no locale pack.
        ConfigureScenePacks("<Text id=\"GamePanel\">Pause</Text>", "Test", false);
        SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
        RandomSeed(4242);
        LevelModel::SetSeedClock([] { return 777u; });
        SceneMode = SceneModeLevel;
        // The game as built so far: no result window, no map.
        SetBuiltScenes({SceneIdMenu, SceneIdGame}, {SubSceneIdPause});
    }
    ~GameTest() override {
        ResetBuiltScenes();
        if (scene) scene->Close();
        scene.reset();
        if (EngineStarted) CKEngine::Free();
        SetRandomClock({}, {});
        LevelModel::SetSeedClock({});
        SceneMode = SceneModeLevel;
    }

    void StartEngine(bool wide = true) {
        EngineParams params;
        params.title = u"Game test";
        if (!wide) params.width2 = params.height2 = 0;
        ASSERT_TRUE(CKEngine::Initialize(params));
    }

    // A named profile with the kitchen every level asks for, saved once.
    void MakeProfile() {
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Ada");
        Wallet = 500;
        UpgradeLevels = LevelModel::LevelTable[59].need;
        ASSERT_TRUE(CStorage::SaveProfile());
    }

    // The scene built as the loading thread builds it, then opened at the level.
    void OpenLevel(std::uint8_t level, bool wide = true) {
        if (!EngineStarted) StartEngine(wide);
        if (PlayerName.empty()) MakeProfile();
        if (!scene) {
            scene = std::make_unique<CSceneGame>();
            scene->BuildScene();
            scene->Initialize();
            scene->LoadResources();
        }
        ASSERT_TRUE(LevelModel::SelectLevel(level));
        scene->Open();
        scene->Resume();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene->Update();
    }

    std::unique_ptr<CSceneGame> scene;
};
