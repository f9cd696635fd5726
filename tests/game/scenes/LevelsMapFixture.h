#pragma once
// What the levels map stands on in a test: the engine on the fake kit, a fresh home folder,
// a pack with the map's pictures at their real sizes, its sounds and texts, panels that
// only say which one is open, and the map registered as scene 5 so that it can restart
// itself. Frames are run by calling Update as the engine (or a panel over the map) does.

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
#include "engine/core/CKScene.h"
#include "engine/core/TypedText.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneLevelsMap.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

// A scene or panel that does nothing but answer its id.
class StubScene : public CKScene {
  public:
    explicit StubScene(int id) : id_(id) {}
    int GetId() override { return id_; }
    int opened = 0;
    void Open() override { ++opened; }

  private:
    int id_;
};

class LevelsMapTest : public FakeKitSceneTest {
  protected:
    static void SetUpTestSuite() {
        PackWriter main;
        SubFileBuilder& sub = main.AddSubFile(false);
        sub.AddEntry("/LevelsMap/Back", 0, PngHeader(1280, 800))
            .AddEntry("/LevelsMap/CircleHighlight", 1, PngHeader(61, 66))
            .AddEntry("/LevelsMap/StarHighlight", 1, PngHeader(80, 72))
            .AddEntry("/Black", 0, PngHeader(1280, 800))
            .AddEntry("/Menu/Arrow", 1, PngHeader(32, 32))
            .AddEntry("/Sounds/Menu/Loc1", 2, PackBytes(64, 1))
            .AddEntry("/Sounds/Menu/Loc2", 2, PackBytes(64, 2))
            .AddEntry("/Sounds/Menu/Loc3", 2, PackBytes(64, 3))
            .AddEntry("/Sounds/Music/Main", 2, PackBytes(64, 4))
            .AddEntry("/Sounds/Common/Click", 2, PackBytes(64, 5));
        for (const char* look :
             {"Undone", "Silver", "Gold", "UndoneSpell", "SilverSpell", "GoldSpell"}) {
            const bool spell = std::string(look).find("Spell") != std::string::npos;
            for (const char* state : {"Dsbl", "Norm", "Over", "Down"}) {
                sub.AddEntry(std::string("/LevelsMap/Level") + look + state, 1,
                             spell ? PngHeader(64, 72) : PngHeader(53, 64));
            }
        }
        for (const char* name : {"Dsbl", "Norm", "Over", "Down", "Selected"})
            sub.AddEntry(std::string("/Menu/PanelSmall/CheckBox/") + name, 1, PngHeader(24, 24));
        for (const char* location : {"0", "1", "2"}) {
            std::vector<PackPart> frames;
            for (int f = 0; f < kMapLocationFrames; ++f)
                frames.push_back(PackPart::Leaf(1, PngHeader(360, 220)));
            sub.AddMulti(std::string("/LevelsMap/") + location, frames);
        }
        for (const char* leg : {"U",    "RU",   "R",    "RD",   "D",    "LD",   "L",    "LU",
                                "U2LU", "RU2U", "R2RU", "RD2R", "D2RD", "LD2D", "L2LD", "LU2L",
                                "U2RU", "RU2R", "R2RD", "RD2D", "D2LD", "LD2L", "L2LU", "LU2U"}) {
            std::vector<PackPart> frames;
            for (int f = 0; f < kMapBirdFrames; ++f)
                frames.push_back(PackPart::Leaf(1, PngHeader(40, 30)));
            sub.AddMulti(std::string("/LevelsMap/Bird0/") + leg, frames);
        }
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("map", main));
    }
    LevelsMapTest() {
        LevelsMapTutorial = {};
        const std::string texts =
            "<Text id=\"LevelsMap\">Menu</Text><Text id=\"LevelsMap\" idx=\"1\">Shop</Text>"
            "<Text id=\"LevelsMap\" idx=\"2\">Cups</Text><Text id=\"LevelsMap\" "
            "idx=\"3\">Quit</Text><Text id=\"Difficulty\">Easy</Text><Text id=\"Difficulty\" "
            "idx=\"1\">Normal</Text><Text id=\"Difficulty\" idx=\"2\">Hard</Text>";
        ConfigureScenePacks(texts);
        RandomSeed(1234);
        MouseX = MouseY = -1000;  // far from every location
        TypedText.clear();
        LastLevelExcellent = LastLevelFailed = 0;
    }
    ~LevelsMapTest() override {
        if (EngineStarted) CKEngine::Free();
        map.reset();
        MainMusic.Free();
        ClickSound.Free();
        LevelsMapTutorial = {};
        TypedText.clear();
    }

    void StartEngine(bool wide = true) {
        EngineParams params;
        params.title = u"Map test";
        if (!wide) params.width2 = params.height2 = 0;
        ASSERT_TRUE(CKEngine::Initialize(params));
        MainMusic.Initialize(MainMusicPath, SoundGroupMusic, true, 255, false);
        ClickSound.Initialize(ClickSoundPath, SoundGroupEffects, false, 255, false);
        for (StubScene* panel : {&needShop, &cups, &tutorial, &quit})
            CKEngine::RegisterSubScene(panel);
        for (StubScene* scene : {&menuScene, &gameScene, &shopScene, &spellScene, &storyScene})
            CKEngine::RegisterScene(scene);
    }

    // The current profile has a name, so that its saves are written.
    void MakePlayer() {
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Ann");
    }

    // The map set up by the loading thread and entered by the engine.
    void OpenMap(bool wide = true) {
        if (!EngineStarted) StartEngine(wide);
        if (!map) {
            map = std::make_unique<CSceneLevelsMap>();
            map->Initialize();
            CKEngine::RegisterScene(map.get());
        }
        CKEngine::RunScene(SceneIdLevelsMap);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            map->Update();
    }
    void Click(int level) { map->OnButton(&map->GetLevelButton(level)); }

    // Closes whatever panel is open, as its close button would.
    void ClosePanel() {
        if (CKEngine::GetCurrentSubScene() != 0) CKEngine::RunSubScene(0);
    }

    std::unique_ptr<CSceneLevelsMap> map;
    StubScene needShop{SubSceneIdNeedShop}, cups{SubSceneIdCups}, tutorial{SubSceneIdTutorial},
        quit{SubSceneIdQuitConfirm};
    StubScene menuScene{SceneIdMenu}, gameScene{SceneIdGame}, shopScene{SceneIdShop},
        spellScene{SceneIdNewSpell}, storyScene{SceneIdStory};
};
