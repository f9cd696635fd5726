// The busiest level frame on the generated content, on the SDL kit as a player without a
// graphics card has it: SDL's OpenGL renderer on software GL (Mesa's, LIBGL_ALWAYS_SOFTWARE),
// in a window of the X display when there is one, else off screen (SDL's offscreen driver);
// SDL_VIDEODRIVER and SDL_RENDER_DRIVER choose others. Three customers seated, every oven and
// machine working, the sparkle trail of a held spell and the hand carrying a two-tier cake.
//
// Each frame is timed until the renderer has drawn it (glFinish: the software GL rasterises
// on threads of its own, after the calls return), in real time and in the whole process's
// processor time. The scene's frame (update, drawing, presenting) is held against a bare
// program that draws one opaque full-screen picture per frame on the same renderer, in SDL's
// own texture (target at most 1.5), and, on software GL, against the same picture stored as
// the kit stores its own; for the engine's own overhead, against the kit drawing the same
// quads plainly; the sides interleaved, five rounds, medians compared. Prints the pixels the
// level frame draws, in screens, all and blended, and how its time splits between the scene's
// update and its drawing.
//
// Off screen the picture is 1024x768; for the 1280x800 one run it under an X server of
// 1680x1050: tests/window/xvfb.sh 1680x1050x24 -c build/release/bench/level_frame_bench
//
// FONDAREL_BENCH_PNG names a file to save the measured frame to, for a person to look at.

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ContentBench.h"
#include "engine/base/Random.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "engine/kit/CreateSdlKit.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/CKTexture.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"

const char* const kBenchName = "level_frame_bench";

namespace {

constexpr int kRounds = 5;
constexpr int kFrames = 200;
// A late level: three seats, every oven, machine and bottle in the kitchen.
constexpr std::uint8_t kLevel = 45;

// Real and processor time of a run of frames, per frame.
struct Cost {
    double real = 0, cpu = 0;
};

// Waits until the renderer has drawn what it was given.
void (*glFinishFunction)() = nullptr;
void Finish() {
    if (glFinishFunction != nullptr) glFinishFunction();
}

template <typename Frame>
Cost Measure(Frame&& frame) {
    const double real = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < kFrames; ++i) {
        frame(i);
        Finish();
    }
    return {(Seconds(CLOCK_MONOTONIC) - real) / kFrames,
            (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) / kFrames};
}

CKEvent LeftDown(float x, float y) {
    CKEvent e;
    e.type = EventMouseDown;
    e.left = 1;
    e.button = EventButtonLeft;
    e.x = x;
    e.y = y;
    return e;
}

struct Bench {
    std::unique_ptr<Kit> owned;
    SdlKit* kit = nullptr;
    std::unique_ptr<CSceneGame> scene;
    Dish cake;

    void Start() {
        EnterGeneratedContent();
        UseTemporaryHome("/tmp/fondarel-level-bench-XXXXXX");
        CStorage::InitStorage();
        CStorage::SetPlayerName(u"Ann");
        UpgradeLevels = LevelModel::LevelTable[59].need;

        kit = StartSdlEngine(owned, u"FondarelLevelBench", u"Level benchmark");
        // The sub-files the loading thread opens for the game's scenes.
        for (std::int32_t index : {0, 1, 2, 19})
            OpenResourceFile(MainResourceFile, index);
        if (CurrentLocale) {
            OpenResourceFile(CurrentLocale->resourceFile, 0);
            OpenResourceFile(CurrentLocale->resourceFile, 1);
        }
        GameFont.Initialize(1);
        GameFont.LoadFromResourcePath(GameFontPath);

        SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
        RandomSeed(7);
        LevelModel::SetSeedClock([] { return 777u; });
        SceneMode = SceneModeLevel;
        scene = std::make_unique<CSceneGame>();
        scene->BuildScene();
        scene->Initialize();
        scene->LoadResources();
        if (!LevelModel::SelectLevel(kLevel)) Fail("no level to play");
        scene->Open();
        scene->Resume();
        CKTexture::WaitForDecoding();

        cake.type = DishCake;
        cake.form = FormStar;
        cake.layerCount = 2;
        cake.layers = {GlazeChocolate, GlazeJam};
    }

    void ClickAt(float x, float y) {
        MouseX = x;
        MouseY = y;
        scene->HandleEvent(LeftDown(x, y));
    }
    void ClickObject(std::int32_t kind) {
        CCObject* o = scene->ObjectOf(kind);
        if (o != nullptr) ClickAt(o->GetX() + o->GetWidth() / 2, o->GetY() + o->GetHeight() / 2);
    }

    // Plays into the busiest moment: the three seats filled, the ovens baking, their cakes
    // glazing in the machines and new ones baking behind them, the drinks pouring.
    void Busy() {
        for (int i = 0; i < 2000; ++i) {
            scene->Update();
            if (scene->SeatFigure(0) && scene->SeatFigure(1) && scene->SeatFigure(2)) break;
        }
        if (!(scene->SeatFigure(0) && scene->SeatFigure(1) && scene->SeatFigure(2)))
            Fail("three customers never sat down");
        const std::pair<std::int32_t, std::int32_t> ovens[] = {
            {ObjectRingForm, ObjectChocolateMachine},
            {ObjectStarForm, ObjectJamMachine},
            {ObjectWaveForm, ObjectMilkMachine}};
        for (auto [oven, machine] : ovens)
            ClickObject(oven);
        for (int i = 0; i < 300; ++i)
            scene->Update();
        for (auto [oven, machine] : ovens) {
            ClickObject(oven);
            ClickObject(machine);
            ClickObject(oven);
        }
        for (std::int32_t bottle : {ObjectWaterBottle, ObjectColaBottle, ObjectChampagneBottle}) {
            ClickObject(ObjectGlasses);
            ClickObject(bottle);
        }
        // A spell in the hand, its trail growing over the pointer's way.
        ClickObject(ObjectSparklingSpell);
        for (int i = 0; i < 40; ++i)
            Step(i);
        // Every picture decoded before the clock runs: the first draws ask for them.
        for (int i = 0; i < 3; ++i) {
            CKTexture::WaitForDecoding();
            Step(40 + i);
        }
        CKTexture::WaitForDecoding();
    }

    // One level frame: the pointer moving, the scene's update, the hand carrying the cake
    // over the spell's sparkles, drawing and presenting.
    void Step(int i) {
        Update(i);
        Draw();
    }
    void Update(int i) {
        MouseX = 300.f + float(i % 100) * 6;
        MouseY = 300.f + float((i / 3) % 40) * 4;
        scene->Update();
        scene->Cursor().PutContent(cake);
        scene->Cursor().SetHandMode(HandCarry);
        scene->Cursor().Update();  // shows the cake in place of the spell's hand
    }
    // As the engine's render function draws a frame.
    void Draw() {
        kit->Gfx_BeginScene();
        kit->Gfx_Clear(0);
        scene->Render();
        kit->Gfx_EndScene();
    }

    void SavePng(const char* file) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(kit->Renderer(), &w, &h);
        std::vector<std::uint32_t> pixels(std::size_t(w) * h);
        scene->Cursor().PutContent(cake);
        scene->Cursor().SetHandMode(HandCarry);
        scene->Cursor().Update();  // shows the cake in place of the spell's hand
        kit->Gfx_BeginScene();
        kit->Gfx_Clear(0);
        scene->Render();
        kit->Graphics().Flush();
        SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             w * 4);
        kit->Gfx_EndScene();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface != nullptr) {
            IMG_SavePNG(surface, file);
            SDL_FreeSurface(surface);
        }
    }
};

}  // namespace

int main() {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Bench b;
    b.Start();
    SdlGraphics& graphics = b.kit->Graphics();
    SDL_Renderer* renderer = b.kit->Renderer();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (SDL_GL_GetCurrentContext() != nullptr)
        glFinishFunction = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    const char* glRenderer = nullptr;
    if (SDL_GL_GetCurrentContext() != nullptr) {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (getString != nullptr) glRenderer = reinterpret_cast<const char*>(getString(0x1F01));
    }
    std::printf("video driver %s, renderer %s%s%s\n", SDL_GetCurrentVideoDriver(), info.name,
                glRenderer != nullptr ? " on " : "", glRenderer != nullptr ? glRenderer : "");

    b.Busy();
    if (const char* png = std::getenv("FONDAREL_BENCH_PNG")) b.SavePng(png);
    std::printf("level %d: sparkles %d, hand %s\n", int(kLevel),
                int(b.scene->Cursor().GetSparklesInUse()),
                ToUtf8(b.scene->Cursor().PeekContent().Describe()).c_str());

    // The bare program's picture: opaque, of the screen's size, in SDL's own texture and
    // drawn 1:1 with SDL's default sampling (nearest), as a program that sets no hint has it.
    // Beside it the same picture stored as the kit stores its own for software GL.
    int width = 0, height = 0;
    SDL_RenderGetLogicalSize(renderer, &width, &height);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_Texture* stored = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width, height);
    {
        std::vector<std::uint32_t> pixels(std::size_t(width) * height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
        for (SDL_Texture* t : {picture, stored}) {
            SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        }
        graphics.StoreForSoftwareGl(stored, pixels.data(), width * 4);
    }
    const SDL_Rect screen{0, 0, width, height};
    auto barePicture = [&](int) {
        SDL_RenderCopy(renderer, picture, nullptr, &screen);
        SDL_RenderPresent(renderer);
    };
    auto storedPicture = [&](int) {
        SDL_RenderCopy(renderer, stored, nullptr, &screen);
        SDL_RenderPresent(renderer);
    };

    std::vector<double> level, levelCpu, bare, bareCpu, quadsBare, quadsBareCpu, update, draw;
    std::vector<double> storedBare, storedBareCpu;
    std::vector<double> total, blended;
    std::size_t quads = 0;
    int frame = 40;
    for (int round = 0; round < kRounds; ++round) {
        const Cost levelCost = Measure([&](int) { b.Step(frame++); });
        level.push_back(levelCost.real);
        levelCpu.push_back(levelCost.cpu);
        const SdlGraphics::FramePixels pixels = graphics.LastFramePixels();
        total.push_back(pixels.total / graphics.ScreenPixels());
        blended.push_back(pixels.blended / graphics.ScreenPixels());
        const std::vector<KitQuad> steps = graphics.PresentedSteps();
        quads = steps.size();

        const Cost bareCost = Measure(barePicture);
        bare.push_back(bareCost.real);
        bareCpu.push_back(bareCost.cpu);
        const Cost storedCost = Measure(storedPicture);
        storedBare.push_back(storedCost.real);
        storedBareCpu.push_back(storedCost.cpu);

        // The update alone, then the drawing alone (each frame drawn anew: the pointer moves).
        update.push_back(Measure([&](int) { b.Update(frame++); }).real);
        draw.push_back(Measure([&](int i) {
                           MouseX = 300.f + float(i % 100) * 6;
                           b.scene->Cursor().Update();
                           b.Draw();
                       }).real);

        // Drawn every time, each step as it comes.
        graphics.SetSparingDraws(false);
        graphics.SetSkipUnchanged(false);
        const Cost plain = Measure([&](int) {
            b.kit->Gfx_BeginScene();
            for (const KitQuad& step : steps) {
                if (step.blend == -1)
                    b.kit->Gfx_Clear(step.v[0].colour);
                else
                    b.kit->Gfx_RenderQuad(step);
            }
            b.kit->Gfx_EndScene();
        });
        quadsBare.push_back(plain.real);
        quadsBareCpu.push_back(plain.cpu);
        graphics.SetSkipUnchanged(true);
        graphics.SetSparingDraws(true);
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(stored);
    const double ratio = Median(level) / Median(bare);
    std::printf(
        "busiest level frame: %zu steps, %.2f screens of pixels, %.2f blended; update %.3f ms, "
        "drawing %.3f ms\n",
        quads, Median(total), Median(blended), 1000 * Median(update), 1000 * Median(draw));
    std::printf(
        "level frame %.3f ms (%.3f ms of processor), bare program's opaque picture %.3f ms "
        "(%.3f ms): ratio %.3f (%s 1.5), of processor %.3f\n",
        1000 * Median(level), 1000 * Median(levelCpu), 1000 * Median(bare), 1000 * Median(bareCpu),
        ratio, ratio <= 1.5 ? "within" : "above", Median(levelCpu) / Median(bareCpu));
    if (graphics.SoftwareGl())
        std::printf(
            "the bare program's picture stored as the kit stores its own for software GL %.3f ms "
            "(%.3f ms): ratio %.3f, of processor %.3f\n",
            1000 * Median(storedBare), 1000 * Median(storedBareCpu),
            Median(level) / Median(storedBare), Median(levelCpu) / Median(storedBareCpu));
    std::printf(
        "the same quads drawn by the kit plainly (every step blended, the clear, nothing "
        "composed) %.3f ms (%.3f ms): ratio %.3f, of processor %.3f\n",
        1000 * Median(quadsBare), 1000 * Median(quadsBareCpu), Median(level) / Median(quadsBare),
        Median(levelCpu) / Median(quadsBareCpu));

    CKTexture::WaitForDecoding();
    b.scene->Close();
    b.scene.reset();
    GameFont.FreePages();
    CloseAllResourceFiles();
    CKEngine::Free();
    SetRandomClock({}, {});
    LevelModel::SetSeedClock({});
    return 0;
}
