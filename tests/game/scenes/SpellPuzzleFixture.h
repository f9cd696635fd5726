/*
 * Writes one resource pack for the whole suite, then drives the puzzle scene test by test with
 * frames and pointer events. OpenSpell has to come first, because it starts the engine and creates
 * the scene that the other helpers dereference. Run and the pointer helpers call the scene itself,
 * not the engine, so they reach it even while a panel is current. The engine is handed plain
 * pointers to the scene and the two stub panels, so these must live until it is freed.
 */
#pragma once
// What the new-spell puzzle stands on in a test: the engine on the fake kit, a pack with the
// scene's pictures at their real sizes and its sounds, stub panels, and the scene opened
// as the levels map leaves it. Frames are run by calling Update as the engine does.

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
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneNewSpell.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

// Only answers with its id, which is enough for the engine to make a panel current without that
// panel's real behaviour.
class SpellStubScene : public CKScene {
  public:
    explicit SpellStubScene(int id) : id_(id) {}
    int GetId() override { return id_; }

  private:
    int id_;
};

class SpellPuzzleTest : public FakeKitSceneTest {
  protected:
    static void SetUpTestSuite() {
        PackWriter main;
        SubFileBuilder& sub = main.AddSubFile(false);
        sub.AddEntry("/NewSpell/BackBook", 0, PngHeader(1280, 800))
            .AddEntry("/NewSpell/BackTable", 0, PngHeader(1280, 800))
            .AddEntry("/Black", 0, PngHeader(64, 64))
            .AddEntry("/Paused", 1, PngHeader(300, 80))
            .AddEntry("/Menu/Arrow", 1, PngHeader(32, 32));
        for (int k = 0; k < 3; ++k) {
            const std::string d = std::to_string(k);
            sub.AddEntry("/NewSpell/Locks/0" + d, 1, PngHeader(90, 120))
                .AddEntry("/NewSpell/Keys/0" + d, 1, PngHeader(118, 35))
                .AddEntry("/Rune/" + d, 1, PngHeader(200, 200));
        }
        for (int k = 0; k < 10; ++k)
            sub.AddEntry("/NewSpell/Block/0" + std::to_string(k), 1, PngHeader(120, 60));
        // Adds one entry of count separate frames, all the same size.
        auto multi = [&](const std::string& path, int count, int w, int h) {
            std::vector<PackPart> frames;
            for (int f = 0; f < count; ++f)
                frames.push_back(PackPart::Leaf(1, PngHeader(w, h)));
            sub.AddMulti(path, frames);
        };
        multi("/NewSpell/BookAnim", 30, 1280, 800);
        for (int k = 0; k < 3; ++k) {
            multi("/NewSpell/Papers/0" + std::to_string(k), 30, 100, 110);
            multi("/NewSpell/KLAnim/0" + std::to_string(k), 34, 200, 140);
        }
        // Gives each effect its own number, 1 to 16; the music takes 99.
        int n = 1;
        for (const char* s :
             {"BlockMove", "KeyMove", "BlockToBlock", "KeyToBlock", "BlockToBorder", "KeyToBorder",
              "KeyToLock", "OpenBook", "StartPuzzle", "TakePaper", "PutPaper", "ConnectPaper",
              "PuzzleDone", "AppearRune", "NoMoreGold", "Hint"})
            sub.AddEntry(std::string("/Sounds/NewSpell/") + s, 2, PackBytes(64, n++));
        sub.AddEntry("/Sounds/Music/NewSpell", 2, PackBytes(64, 99));
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("spell", main));
    }

  public:
    // The fixed seed makes random choices repeat from run to run, and the pointer starts from a
    // known place.
    SpellPuzzleTest() {
        ConfigureScenePacks("<Text id=\"NewSpellPanel\">Hint</Text>");
        RandomSeed(1234);
        MouseX = MouseY = 10;
    }
    // The engine goes first, while the scene and panels it points to still exist. A test that
    // never started it skips that step.
    ~SpellPuzzleTest() override {
        if (EngineStarted) CKEngine::Free();
        scene.reset();
    }

    // The map has written the spell and asked for scene 7.
    void OpenSpell(int spell, bool wide = true) {
        EngineParams params;
        params.title = u"Spell test";
        // Without the second size the screen is 1024 wide instead of 1280.
        if (!wide) params.width2 = params.height2 = 0;
        ASSERT_TRUE(CKEngine::Initialize(params));
        for (SpellStubScene* panel : {&pause, &result})
            CKEngine::RegisterSubScene(panel);
        scene = std::make_unique<CSceneNewSpell>();
        scene->Initialize();
        CKEngine::RegisterScene(scene.get());
        SpellIndex = spell;
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Ann");
        // Only the spell's own level is open, so a win shows in the states: spell 0 passes level 5
        // and opens level 6.
        LevelState.fill(LevelLocked);
        LevelState[SpellLevel(spell)] = LevelOpen;
        CKEngine::RunScene(SceneIdNewSpell);
        // Opens the scene directly if the engine did not switch to it.
        if (CKEngine::GetCurrentScene() != SceneIdNewSpell) scene->Open();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene->Update();
    }
    void Down(float x, float y) { scene->HandleEvent(CKEventPointer(EventMouseDown, 1, 0, x, y)); }
    // Reports the button as held; a move without it has to be built by hand.
    void Move(float x, float y) { scene->HandleEvent(CKEventPointer(EventMouseMove, 1, 0, x, y)); }
    void Up(float x, float y) { scene->HandleEvent(CKEventPointer(EventMouseUp, 0, 0, x, y)); }
    // Drags a point of the board (board coordinates) by (dx, dy).
    void DragBoard(int bx, int by, int dx, int dy) {
        // Adding the board's origin lets the same numbers serve both layouts. DragBoard(130, 310,
        // 120, 0) presses at (130, 310) on the board and, in a single move, goes to (250, 310) and
        // releases there.
        const float x = scene->BoardOriginX() + static_cast<float>(bx);
        const float y = scene->BoardOriginY() + static_cast<float>(by);
        Down(x, y);
        Move(x + static_cast<float>(dx), y + static_cast<float>(dy));
        Up(x + static_cast<float>(dx), y + static_cast<float>(dy));
    }

    std::unique_ptr<CSceneNewSpell> scene;
    SpellStubScene pause{SubSceneIdPause}, result{SubSceneIdLevelComplete};
};
