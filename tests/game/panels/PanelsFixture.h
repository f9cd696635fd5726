/*
 * Prepares and drives the engine for panel tests. The packs are written once per test suite, while
 * the constructor sets the texts and the shared globals anew for each test. A test calls
 * StartEngine with the panels it wants, which registers stubs and panels and runs a scene, then
 * alternates between Frames and events made by Key and Press. Played turns the kit's record of
 * calls back into sound names. The engine holds plain pointers to scenes and panels, so it must be
 * freed before any of them is destroyed.
 */
#pragma once
// What the modal panels stand on in a test: the engine on the fake kit over a stub scene,
// a fresh home folder, a pack with the panels' pictures and sounds, and their texts. Each
// sound has a length of its own, so the fake kit's play calls name it. Frames run through
// the engine's frame function, so closing and chaining panels happen as in the game.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/CKEvent.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/panels/CSubSceneConfirmExit.h"
#include "game/panels/CSubSceneNeedShop.h"
#include "game/panels/CSubScenePause.h"
#include "game/panels/CSubSceneReallyExit.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

// A scene or panel that only answers its id and counts its openings.
class PanelsStubScene : public CKScene {
  public:
    explicit PanelsStubScene(int id) : id_(id) {}
    int GetId() override { return id_; }
    void Open() override { ++opened; }
    void Update() override { ++updated; }
    // The counters are public so that a test can tell whether a scene was reached and how often; a
    // lesson that must not run is expected to leave opened at 0.
    int opened = 0;
    int updated = 0;

  private:
    int id_;
};

// Sizes must stay unique, since Played looks a sound up by its size alone: two sounds of equal
// length would both be reported for one play. The table also decides which sounds go into the
// pack, so a new entry here needs no second change.
inline const std::map<std::string, std::size_t>& PanelSoundSizes() {
    static const std::map<std::string, std::size_t> sizes = {
        {"/Sounds/Common/PanelAppear", 101}, {"/Sounds/Common/PanelDisappear", 102},
        {"/Sounds/Complete/Score", 103},     {"/Sounds/Complete/Loose", 104},
        {"/Sounds/Complete/Win", 105},       {"/Sounds/Complete/Cup", 106},
        {"/Sounds/Complete/Firework1", 107}, {"/Sounds/Complete/Firework2", 108},
        {"/Sounds/Complete/Firework3", 109}, {"/Sounds/Complete/Firework4", 110},
        {"/Sounds/Complete/Firework5", 111},
    };
    return sizes;
}

class PanelsTest : public FakeKitSceneTest {
  protected:
    // Runs once before the first test of a suite, and again for each suite whose class derives
    // from this one and does not replace it.
    static void SetUpTestSuite() {
        PackWriter main;
        SubFileBuilder& sub = main.AddSubFile(false);
        // The pictures consist of a header with a width and height, which is what layout needs.
        sub.AddEntry("/Black", 0, PngHeader(1280, 800))
            .AddEntry("/Menu/Arrow", 1, PngHeader(32, 32))
            .AddEntry("/Menu/PanelSmall/Top", 1, PngHeader(580, 16))
            .AddEntry("/Menu/PanelSmall/Middle", 1, PngHeader(580, 16))
            .AddEntry("/Menu/PanelSmall/Bottom", 1, PngHeader(580, 8))
            .AddEntry("/Menu/PanelSmall/Line", 1, PngHeader(320, 4))
            .AddEntry("/Menu/PanelBig/Top", 1, PngHeader(960, 16))
            .AddEntry("/Menu/PanelBig/Middle", 1, PngHeader(960, 16))
            .AddEntry("/Menu/PanelBig/Bottom", 1, PngHeader(960, 12))
            .AddEntry("/Menu/PanelSmall/Slider/Back", 1, PngHeader(171, 24));
        for (const char* name : {"Dsbl", "Norm", "Over", "Down"})
            sub.AddEntry(std::string("/Menu/PanelSmall/Slider/") + name, 1, PngHeader(24, 24));
        std::vector<PackPart> cup;
        for (int i = 0; i < 34; ++i)
            cup.push_back(PackPart::Leaf(1, PngHeader(200, 200)));
        sub.AddMulti("/Complete/Cup", cup);
        for (int t = 0; t < 5; ++t) {
            std::vector<PackPart> frames;
            for (int i = 0; i < 32; ++i)
                frames.push_back(PackPart::Leaf(1, PngHeader(120, 120)));
            sub.AddMulti("/Complete/Fireworks/" + std::to_string(t), frames);
        }
        // Each sound is filled to exactly the length from the table, and that length comes back
        // later as the stream size of a play call.
        for (const auto& [name, size] : PanelSoundSizes())
            sub.AddEntry(name, 2, PackBytes(size, 7));
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("panels", main));
    }

    PanelsTest() {
        std::string texts;
        // The value is placed in the XML without escaping, so it must not contain characters such
        // as < or &.
        auto text = [&texts](const char* section, int id, const char* value) {
            texts += std::string("<Text id=\"") + section + "\" idx=\"" + std::to_string(id) +
                     "\">" + value + "</Text>";
        };
        text("Pause", 0, "Pause");
        text("Pause", 1, "Resume");
        text("OptsMenu", 5, "Effects");
        text("OptsMenu", 6, "Music");
        text("NeedShop", 1, "Line one");
        text("NeedShop", 4, "Shop");
        text("NeedShop", 5, "Stay");
        text("LevelComplete", 9, "Continue");
        // The panels' texts only: no locale pack.
        ConfigureScenePacks(texts, "T", false);
        // These values are global and outlive a test, so they are put back here. The fixed seed
        // makes random choices repeat from run to run, and the pointer starts far off the screen
        // so that it hovers over nothing.
        RandomSeed(99);
        MouseX = MouseY = -1000;
        QuitConfirmTargetScene = 0;
        QuitConfirmFadeIn = 0;
        QuitConfirmFadeOutOnStay = 0;
    }
    ~PanelsTest() override {
        // A test may never have started the engine, hence the condition. The panels declared here
        // are members and still exist at this point; a derived class with a panel of its own has
        // to free the engine in its own destructor.
        if (EngineStarted) CKEngine::Free();
        PanelAppearSound.Free();
        PanelDisappearSound.Free();
    }

    // The engine over `sceneId`, with `panels` registered and stubs for every other id.
    void StartEngine(int sceneId, std::vector<CKScene*> panels, bool wide = true) {
        EngineParams params;
        params.title = u"Panels test";
        if (!wide) params.width2 = params.height2 = 0;
        // On failure this returns from StartEngine only, and the test that called it carries on.
        ASSERT_TRUE(CKEngine::Initialize(params));
        PanelAppearSound.Initialize(PanelAppearSoundPath, SoundGroupEffects, false, 255, false);
        PanelDisappearSound.Initialize(PanelDisappearSoundPath, SoundGroupEffects, false, 255,
                                       false);
        for (PanelsStubScene* scene : {&menu, &game, &map, &shop, &spell, &lesson, &story})
            CKEngine::RegisterScene(scene);
        for (PanelsStubScene* stub : {&exitStub, &quitStub})
            CKEngine::RegisterSubScene(stub);
        // A panel registered later under the same id takes the stub's place.
        for (CKScene* panel : panels) {
            // A panel is initialized before it is registered, so the engine never sees one that is
            // not ready. The stubs come first, because the later registration wins.
            panel->Initialize();
            CKEngine::RegisterSubScene(panel);
        }
        // The scene is started last, when every id it could lead to has something registered.
        CKEngine::RunScene(sceneId);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            CKEngine::FrameFunc();
    }

    // The sounds played since the last call, by name.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (std::size_t i = seenCalls_; i < kit.channelCalls.size(); ++i) {
            const FakeChannelCall& call = kit.channelCalls[i];
            if (call.op != FakeChannelOp::Play) continue;
            for (const auto& [name, size] : PanelSoundSizes())
                if (size == call.streamSize) names.push_back(name);
        }
        seenCalls_ = kit.channelCalls.size();
        return names;
    }

    static CKEvent Key(int code) {
        CKEvent event;
        event.type = EventKeyPress;
        event.SetKeyCode(code);
        return event;
    }
    // The event carries both the button that changed and the flag of the button held down, so code
    // that looks at either one sees the same press.
    static CKEvent Press(std::uint8_t button, float x, float y) {
        CKEvent event;
        event.type = EventMouseDown;
        event.button = button;
        event.x = x;
        event.y = y;
        if (button == EventButtonLeft) event.left = 1;
        if (button == EventButtonRight) event.right = 1;
        if (button == EventButtonMiddle) event.middle = 1;
        return event;
    }

    PanelsStubScene menu{SceneIdMenu}, game{SceneIdGame}, map{SceneIdLevelsMap}, shop{SceneIdShop},
        spell{SceneIdNewSpell}, lesson{SceneIdTeachBeasty}, story{SceneIdStory};
    PanelsStubScene exitStub{SubSceneIdExitConfirm}, quitStub{SubSceneIdQuitConfirm};
    // The panels under test; the engine frees them before they go.
    CSubScenePause pause;
    CSubSceneConfirmExit confirmExit;
    CSubSceneReallyExit reallyExit;
    CSubSceneNeedShop needShop;
    CSubSceneComplete complete;

  private:
    std::size_t seenCalls_ = 0;
};
