/*
 * Sets up a shop that tests drive frame by frame, without the engine's own loop. The pack is
 * written once for the suite, while the constructor and destructor reset the global state that
 * would otherwise leak from test to test. A test usually calls MakePlayer, sets its globals and
 * then calls OpenShop, which starts the engine on first use. After that PointAt and Press act
 * through the shared mouse position, and Frame updates either the purchase window or the shop.
 */
#pragma once
// What the shop stands on in a test: the engine on the fake kit, a fresh home folder, a
// pack with the shop's and the purchase window's pictures, sounds and texts, stub panels
// for the others, and the shop and the window registered so that they can re-open the shop.
// Frames are run by calling Update as the engine does.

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
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneShop.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

// Carries an id and nothing else of its own, so the engine has something registered to switch to
// where a test does not need the real panel or scene.
class ShopStubScene : public CKScene {
  public:
    explicit ShopStubScene(int id) : id_(id) {}
    int GetId() override { return id_; }

  private:
    int id_;
};

class ShopTest : public FakeKitSceneTest {
  protected:
    static void SetUpTestSuite() {
        PackWriter main;
        SubFileBuilder& sub = main.AddSubFile(false);
        sub.AddEntry("/Shop/Back", 0, PngHeader(1280, 800))
            .AddEntry("/Shop/Blue", 1, PngHeader(20, 20))
            .AddEntry("/Shop/Green", 1, PngHeader(20, 20))
            .AddEntry("/Shop/Border", 1, PngHeader(200, 200))
            .AddEntry("/Black", 0, PngHeader(1280, 800))
            .AddEntry("/Menu/Arrow", 1, PngHeader(32, 32))
            .AddEntry("/Tutorial/Arrow", 1, PngHeader(60, 90))
            .AddEntry("/Menu/PanelSmall/Line", 1, PngHeader(300, 7))
            .AddEntry("/Menu/PanelBig/Top", 1, PngHeader(960, 16))
            .AddEntry("/Menu/PanelBig/Middle", 1, PngHeader(960, 16))
            .AddEntry("/Menu/PanelBig/Bottom", 1, PngHeader(960, 16))
            .AddEntry("/Sounds/Shop/MouseOver", 2, PackBytes(64, 1))
            .AddEntry("/Sounds/Shop/DragonMouseOver", 2, PackBytes(64, 2))
            .AddEntry("/Sounds/Shop/Buy", 2, PackBytes(64, 3))
            .AddEntry("/Sounds/Music/Main", 2, PackBytes(64, 4));
        // Each item group becomes one entry with kShopItemFrames pictures of the same size, so no
        // frame number the shop picks within that range is missing.
        for (const char16_t* path : ShopItemGroupPaths) {
            std::vector<PackPart> frames;
            for (int f = 0; f < kShopItemFrames; ++f)
                frames.push_back(PackPart::Leaf(1, PngHeader(160, 160)));
            sub.AddMulti(ToUtf8(path), frames);
        }
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("shop", main));
    }
    ShopTest() {
        ShopTutorial = {};
        std::string texts = "<Text id=\"Shop\">Back to the map</Text>";
        const char* windowTexts[6] = {"Upgrade", "Price", "Buy", "Close", "Now", "After"};
        for (int i = 0; i < 6; ++i) {
            texts += "<Text id=\"ShopWindow\" idx=\"" + std::to_string(i) + "\">" + windowTexts[i] +
                     "</Text>";
        }
        // The bound is inclusive: 23 descriptions, numbered 0 to 22.
        for (int i = 0; i <= 22; ++i) {
            texts += "<Text id=\"UpgradeDescription\" idx=\"" + std::to_string(i) + "\">Item " +
                     std::to_string(i) + " makes the kitchen faster|Buy it</Text>";
        }
        ConfigureScenePacks(texts);
        // A fixed seed makes the random choices the same in each run.
        RandomSeed(99);
        // The pointer starts far outside the screen, so no zone is under it until PointAt is
        // called.
        MouseX = MouseY = -1000;
        TypedText.clear();
    }
    ~ShopTest() override {
        // The engine holds plain pointers to the scenes, so it is freed while they still exist.
        // The check lets a derived class free it first, as ShopLessonTripTest does for its own
        // members.
        if (EngineStarted) CKEngine::Free();
        shop.reset();
        window.reset();
        MainMusic.Free();
        ShopTutorial = {};
        BuyUpgradeArt = {};
        TypedText.clear();
    }

    void StartEngine(bool wide) {
        EngineParams params;
        params.title = u"Shop test";
        if (!wide) params.width2 = params.height2 = 0;
        ASSERT_TRUE(CKEngine::Initialize(params));
        MainMusic.Initialize(u"/Sounds/Music/Main", SoundGroupMusic, true, 255, false);
        for (ShopStubScene* panel : {&cups, &tutorial, &lesson})
            CKEngine::RegisterSubScene(panel);
        CKEngine::RegisterScene(&mapScene);
        shop = std::make_unique<CSceneShop>();
        shop->Initialize();
        CKEngine::RegisterScene(shop.get());
        window = std::make_unique<CSubSceneBuyUpgrade>();
        window->Initialize();
        CKEngine::RegisterSubScene(window.get());
        // The list names the scenes and panels registered above. A test that adds more has to call
        // this again with the longer list.
        SetBuiltScenes({SceneIdLevelsMap, SceneIdShop}, {SubSceneIdCups, SubSceneIdTutorial,
                                                         SubSceneIdStartBeasty, SubSceneIdUpgrade});
    }

    void MakePlayer() {
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Ann");
    }

    void OpenShop(bool wide = true) {
        // Once the engine runs, later calls only open the shop again and `wide` no longer has an
        // effect.
        if (!EngineStarted) StartEngine(wide);
        CKEngine::RunScene(SceneIdShop);
    }

    // One engine frame: the open panel runs, or the shop when none is.
    void Frame() {
        if (CKEngine::GetCurrentSubScene() == SubSceneIdUpgrade) {
            window->Update();
            // The window may have switched panels itself during Update, by opening the shop again
            // for instance. The current panel is therefore checked once more, so that only a
            // window still open is closed.
            if (window->GetNextScene() == SubSceneIdClose &&
                CKEngine::GetCurrentSubScene() == SubSceneIdUpgrade)
                CKEngine::RunSubScene(0);
        } else {
            shop->Update();
        }
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    // The pointer over the middle of a zone's picture.
    void PointAt(int zone) {
        CKCImage& picture = shop->GetZoneImage(zone);
        // Only the shared position changes here and no event is sent. A picture at 100 that is 160
        // wide puts the pointer at 180.
        MouseX = picture.GetX() + picture.GetWidth() / 2;
        MouseY = picture.GetY() + picture.GetHeight() / 2;
    }
    // The press goes straight to the shop even when a panel is open, and no release follows.
    void Press(std::uint8_t button = EventButtonLeft) {
        CKEvent down;
        down.type = EventMouseDown;
        down.button = button;
        down.x = MouseX;
        down.y = MouseY;
        shop->HandleEvent(down);
    }

    // Both stay empty until StartEngine creates them, so the helpers that use them need the engine
    // started first.
    std::unique_ptr<CSceneShop> shop;
    std::unique_ptr<CSubSceneBuyUpgrade> window;
    ShopStubScene cups{SubSceneIdCups}, tutorial{SubSceneIdTutorial}, lesson{SubSceneIdStartBeasty};
    ShopStubScene mapScene{SceneIdLevelsMap};
};
