// The engine on the SDL kit under the dummy drivers: it opens its window, runs a scene for a
// fixed number of frames with input injected as SDL events, and shuts down cleanly.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/core/TypedText.h"
#include "engine/kit/CreateSdlKit.h"
#include "engine/kit/SdlKit.h"

namespace {

class InputScene : public CKScene {
  public:
    int GetId() override { return 1; }
    void Update() override {
        ++updates;
        if (updates == 3) Inject();
        if (updates == 20) CKEngine::RunScene(255);
    }
    void Render() override {
        ++renders;
        KitQuad quad;
        const float xs[4] = {0, 64, 64, 0}, ys[4] = {0, 0, 64, 64};
        for (int i = 0; i < 4; ++i) {
            quad.v[i].x = xs[i];
            quad.v[i].y = ys[i];
            quad.v[i].colour = 0xFFFF0000;
        }
        GetKit()->Gfx_RenderQuad(quad);
    }
    void HandleEvent(CKEvent event) override { events.push_back(event); }

    // What a player does between two frames: move, click, press A and type a character.
    void Inject() {
        auto* kit = dynamic_cast<SdlKit*>(GetKit());
        ASSERT_NE(kit, nullptr);
        const Uint32 window = SDL_GetWindowID(kit->Window());
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.x = 40;
        e.motion.y = 30;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = 40;
        e.button.y = 30;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.keysym.scancode = SDL_SCANCODE_A;
        e.key.keysym.sym = SDLK_a;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window;
        SDL_strlcpy(e.text.text, "\xC3\xA9", sizeof e.text.text);  // "é"
        SDL_PushEvent(&e);
    }

    int updates = 0, renders = 0;
    std::vector<CKEvent> events;
};

TEST(EngineOnTheSdlKit, OpensItsWindowRunsAndShutsDownCleanly) {
    // The running-copy lock goes to a folder of the test's own.
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("engine_realkit_" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    TypedText.clear();

    ASSERT_EQ(GetKit(), nullptr);
    std::unique_ptr<Kit> sdl = CreateSdlKit();
    SetKit(sdl.get());
    EngineParams params;
    params.product = u"FondarelEngineTest";
    params.title = u"Engine test";
    ASSERT_TRUE(CKEngine::Initialize(params));
    auto* kit = dynamic_cast<SdlKit*>(GetKit());
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(kit->Window(), nullptr);
    EXPECT_EQ(ScreenWidth, 1024);
    EXPECT_EQ(ScreenHeight, 768);
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(kit->Renderer(), &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(kit->Window())), "Engine test");

    InputScene scene;
    CKEngine::RegisterScene(&scene);
    const Uint64 start = SDL_GetTicks64();
    CKEngine::Start(1);
    EXPECT_GE(SDL_GetTicks64() - start, 16u * 19);  // 21 frames on the 16 ms schedule
    EXPECT_EQ(scene.updates, 20);
    // A picture a frame, unless a busy machine falls behind and skips some.
    EXPECT_GE(scene.renders, 1);
    EXPECT_LE(scene.renders, 20);
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);

    // Every frame's event, in the order the engine made them: the pointer's, then the keys
    // and characters as they were typed.
    std::vector<std::int32_t> types;
    for (const CKEvent& e : scene.events)
        types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<std::int32_t>{EventMouseMove, EventMouseDown, EventKeyPress,
                                                EventSymbol}));
    ASSERT_EQ(scene.events.size(), 4u);
    EXPECT_EQ(scene.events[1].x, 40);
    EXPECT_EQ(scene.events[1].y, 30);
    EXPECT_EQ(scene.events[1].button, EventButtonLeft);
    EXPECT_EQ(scene.events[2].KeyCode(), 'A');
    EXPECT_EQ(scene.events[3].Character(), u'\u00E9');
    EXPECT_EQ(TypedText, u"\u00E9");
    EXPECT_EQ(MouseButtons[MouseLeft], 1);

    CKEngine::Free();
    EXPECT_FALSE(EngineStarted);
    EXPECT_EQ(GetKit(), nullptr);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));

    // The lock is gone with the engine: a new start on the same kit gets it again.
    SetKit(sdl.get());
    ASSERT_TRUE(CKEngine::Initialize(params));
    CKEngine::Free();
    std::error_code ignored;
    std::filesystem::remove_all(runtime, ignored);
}

}  // namespace
