// The menu on the generated content, on the SDL kit (SDL's dummy video driver and software
// renderer unless SDL_VIDEODRIVER asks for another, e.g. offscreen for OpenGL):
//  - the menu's intro (its first 300 frames after it opens, the opening in the first): the share of
//  frames over 20 ms,
//    with pictures decoded ahead on workers and, for reference, decoded at their first draw;
//  - the idle menu on the kit's real 16 ms loop: processor time of the whole program per
//    second, skipping frames like the one presented against drawing every frame (target at
//    most 0.2);
//  - the busiest menu frame (processor time of the engine's frame: input, update, drawing,
//    presenting) against the kit drawing the same quads bare (target at most 1.15).
// Each comparison runs its two sides interleaved, five rounds, and compares medians.
//
// Run from anywhere: the content folder is the build's (make the `content` target), or the
// one named by FONDAREL_CONTENT_DIR.

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ContentBench.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/CreateSdlKit.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneMenu.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneIds.h"

const char* const kBenchName = "menu_bench";

namespace {

constexpr int kRounds = 5;
constexpr int kIntroFrames = 300;

struct Bench {
    std::unique_ptr<Kit> owned;
    SdlKit* kit = nullptr;
    std::unique_ptr<CSceneMenu> menu;

    void Start() {
        EnterGeneratedContent();
        // Saves go to a folder of the benchmark's own, with a player who played before.
        UseTemporaryHome("/tmp/fondarel-menu-bench-XXXXXX");
        CStorage::InitStorage();
        CStorage::SetPlayerName(u"Ann");
        CStorage::SaveProfile();
        CStorage::SaveSettings();
        CStorage::LoadSettings();

        kit = StartSdlEngine(owned, u"FondarelMenuBench", u"Menu benchmark");
        OpenResourceFile(MainResourceFile, 0);
        if (CurrentLocale) OpenResourceFile(CurrentLocale->resourceFile, 0);
        // The menu's pictures and sounds live in the sub-files the loading thread opens:
        // without them the menu would bind nothing and draw its texts alone.
        for (std::int32_t index : {1, 2, 19})
            OpenResourceFile(MainResourceFile, index);
        if (CurrentLocale) OpenResourceFile(CurrentLocale->resourceFile, 1);
        GameFont.Initialize(1);
        GameFont.LoadFromResourcePath(GameFontPath);
        for (auto [sound, path, group, loop] :
             {std::tuple{&MainMusic, MainMusicPath, SoundGroupMusic, true},
              std::tuple{&ClickSound, ClickSoundPath, SoundGroupEffects, false},
              std::tuple{&PanelAppearSound, PanelAppearSoundPath, SoundGroupEffects, false},
              std::tuple{&PanelDisappearSound, PanelDisappearSoundPath, SoundGroupEffects, false}})
            sound->Initialize(path, group, loop, 255, false);
        menu = std::make_unique<CSceneMenu>();
        menu->Initialize();
        CKEngine::RegisterScene(menu.get());
    }

    // Waits for the renderer to finish what it was given: OpenGL draws later, on threads of
    // its own, and a round must pay for its own drawing.
    void Finish() {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(kit->Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

    // One frame as the kit's loop runs it.
    void Frame() {
        kit->PumpEvents();
        CKEngine::FrameFunc();
        CKEngine::RenderFunc();
        kit->EndFrameInput();
    }

    // Opens the menu afresh (its pictures released, as at a scene switch) and gives the
    // wall time of each of its first frames.
    std::vector<double> Intro() {
        CKEngine::RunScene(SceneIdMenu);
        CKTexture::WaitForDecoding();
        CKTexture::UnloadAll();
        std::vector<double> times;
        for (int i = 0; i < kIntroFrames; ++i) {
            const double start = Seconds(CLOCK_MONOTONIC);
            // The switch to the menu is part of its first frame, as in the game.
            if (i == 0) CKEngine::RunScene(SceneIdMenu);
            Frame();
            times.push_back(Seconds(CLOCK_MONOTONIC) - start);
            // Frames come every 16 ms: decoding runs meanwhile, as in the game.
            const double rest = 0.016 - times.back();
            if (rest > 0) SDL_Delay(Uint32(rest * 1000));
        }
        return times;
    }

    // Processor time of the program per second of the kit's own loop.
    double IdleCpuPerSecond(double seconds) {
        const double end = Seconds(CLOCK_MONOTONIC) + seconds;
        kit->System_SetStateFunc(KitFuncState::Frame, [end] {
            CKEngine::FrameFunc();
            return Seconds(CLOCK_MONOTONIC) >= end;
        });
        Finish();
        const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        kit->System_Start();
        Finish();
        return (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) / (Seconds(CLOCK_MONOTONIC) - wall);
    }

    // Processor time of `frames` engine frames, each drawn and presented.
    double EngineFrameCpu(int frames) {
        const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < frames; ++i)
            Frame();
        return (Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu) / frames;
    }
};

double ShareOver(const std::vector<double>& times, double limit) {
    const auto over =
        std::count_if(times.begin(), times.end(), [&](double t) { return t > limit; });
    return times.empty() ? 0 : double(over) / double(times.size());
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Bench b;
    b.Start();
    SdlGraphics& graphics = b.kit->Graphics();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b.kit->Renderer(), &info);
    std::printf("video driver %s, renderer %s\n", SDL_GetCurrentVideoDriver(), info.name);

    // FONDAREL_BENCH_IDLE=skip or draw: only that side of the idle menu, for a while (to
    // watch the program's threads from outside).
    if (const char* only = std::getenv("FONDAREL_BENCH_IDLE")) {
        CKEngine::RunScene(SceneIdMenu);
        for (int i = 0; i < 2 * kIntroFrames; ++i)
            b.Frame();
        graphics.SetSkipUnchanged(std::string(only) == "skip");
        std::printf("idle menu (%s): processor %.1f ms/s\n", only, 1000 * b.IdleCpuPerSecond(8.0));
        CKTexture::WaitForDecoding();
        std::exit(0);
    }

    // The intro, decoded ahead and, for reference, at the first draw.
    std::vector<double> aheadShares, atDrawShares, aheadMedians, atDrawMedians, aheadMax, atDrawMax;
    for (int round = 0; round < kRounds; ++round) {
        for (bool ahead : {true, false}) {
            CKTexture::SetDecodeAhead(ahead);
            const std::vector<double> times = b.Intro();
            (ahead ? aheadShares : atDrawShares).push_back(ShareOver(times, 0.020));
            (ahead ? aheadMedians : atDrawMedians).push_back(Median(times));
            (ahead ? aheadMax : atDrawMax).push_back(*std::max_element(times.begin(), times.end()));
        }
    }
    CKTexture::SetDecodeAhead(true);
    std::printf(
        "menu intro, %d frames: over 20 ms %.1f%% decoded ahead (target 0), %.1f%% "
        "decoded at the draw; median frame %.2f / %.2f ms; longest %.1f / %.1f ms\n",
        kIntroFrames, 100 * Median(aheadShares), 100 * Median(atDrawShares),
        1000 * Median(aheadMedians), 1000 * Median(atDrawMedians), 1000 * Median(aheadMax),
        1000 * Median(atDrawMax));

    // The idle menu on the real loop, after the intro has run out.
    for (int i = 0; i < 300; ++i)
        b.Frame();
    std::vector<double> skipping, drawing;
    int presented = 0, ended = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (bool skip : {true, false}) {
            graphics.SetSkipUnchanged(skip);
            const int p0 = graphics.FramesPresented(), e0 = graphics.FramesEnded();
            (skip ? skipping : drawing).push_back(b.IdleCpuPerSecond(2.0));
            if (skip) {
                presented += graphics.FramesPresented() - p0;
                ended += graphics.FramesEnded() - e0;
            }
        }
    }
    const double idleRatio = Median(skipping) / Median(drawing);
    std::printf(
        "idle menu: processor %.1f ms/s skipping unchanged frames (%d of %d frames "
        "presented), %.1f ms/s drawing every frame: ratio %.3f (%s 0.2)\n",
        1000 * Median(skipping), presented, ended, 1000 * Median(drawing), idleRatio,
        idleRatio <= 0.2 ? "within" : "above");

    // The busiest frame: the menu frame with the most quads, among the intro's and the
    // idle menu's.
    graphics.SetSkipUnchanged(false);
    std::vector<KitQuad> busiest;
    CKEngine::RunScene(SceneIdMenu);
    for (int i = 0; i < 400; ++i) {
        b.Frame();
        if (graphics.PresentedSteps().size() > busiest.size()) busiest = graphics.PresentedSteps();
    }
    // The engine side runs idle-menu frames of about that many quads; each side's frames
    // are presented.
    std::vector<double> engine, bare;
    for (int round = 0; round < kRounds; ++round) {
        engine.push_back(b.EngineFrameCpu(200));
        bare.push_back(BareFrameCpu(*b.kit, graphics.PresentedSteps(), 200));
    }
    const double frameRatio = Median(engine) / Median(bare);
    std::printf(
        "busiest menu frame: %zu steps; idle frame of %zu: engine %.3f ms, kit bare "
        "%.3f ms of processor: ratio %.3f (%s 1.15)\n",
        busiest.size(), graphics.PresentedSteps().size(), 1000 * Median(engine),
        1000 * Median(bare), frameRatio, frameRatio <= 1.15 ? "within" : "above");
    std::vector<double> busyEngine, busyBare;
    (void)busyEngine;
    for (int round = 0; round < kRounds; ++round)
        busyBare.push_back(BareFrameCpu(*b.kit, busiest, 200));
    std::printf("busiest frame drawn bare: %.3f ms of processor\n", 1000 * Median(busyBare));

    CKTexture::WaitForDecoding();
    b.menu->Close();
    for (CKSound* sound : {&MainMusic, &ClickSound, &PanelAppearSound, &PanelDisappearSound})
        sound->Free(true);
    GameFont.FreePages();
    CloseAllResourceFiles();
    CKEngine::Free();
    b.menu.reset();
    return 0;
}
