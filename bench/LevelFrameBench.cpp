// The busiest level frame on the generated content, on the SDL kit (SDL's dummy video driver
// and software renderer unless SDL_VIDEODRIVER asks for another): three customers seated,
// every oven and machine working, the sparkle trail of a held spell and the hand carrying a
// two-tier cake. The scene's frame (update, drawing, presenting) against a bare program that
// draws one opaque full-screen picture per frame on the same renderer (target at most 1.5),
// and, for the engine's own overhead, against the kit drawing the same quads bare (target
// at most 1.15); each side's processor time per frame, interleaved, five rounds, medians
// compared. Prints the pixels the level frame draws, in screens, all and blended.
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

double ThreadSeconds() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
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
        MouseX = 300.f + float(i % 100) * 6;
        MouseY = 300.f + float((i / 3) % 40) * 4;
        scene->Update();
        scene->Cursor().PutContent(cake);
        scene->Cursor().SetHandMode(HandCarry);
        scene->Cursor().Update();  // shows the cake in place of the spell's hand
        kit->Gfx_BeginScene();
        kit->Gfx_Clear(0);
        scene->Render();
        kit->Gfx_EndScene();
    }

    double LevelFrameCpu(int& frame) {
        const double start = ThreadSeconds();
        for (int i = 0; i < kFrames; ++i)
            Step(frame++);
        return (ThreadSeconds() - start) / kFrames;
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
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Bench b;
    b.Start();
    SdlGraphics& graphics = b.kit->Graphics();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b.kit->Renderer(), &info);
    std::printf("video driver %s, renderer %s\n", SDL_GetCurrentVideoDriver(), info.name);

    b.Busy();
    if (const char* png = std::getenv("FONDAREL_BENCH_PNG")) b.SavePng(png);
    std::printf("level %d: sparkles %d, hand %s\n", int(kLevel),
                int(b.scene->Cursor().GetSparklesInUse()),
                ToUtf8(b.scene->Cursor().PeekContent().Describe()).c_str());

    // The bare program's picture: opaque, of the screen's size.
    int width = 0, height = 0;
    SDL_RenderGetLogicalSize(b.kit->Renderer(), &width, &height);
    SDL_Texture* picture = SDL_CreateTexture(b.kit->Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    {
        std::vector<std::uint32_t> pixels(std::size_t(width) * height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    auto barePictureCpu = [&] {
        const double start = ThreadSeconds();
        const SDL_Rect screen{0, 0, width, height};
        for (int i = 0; i < kFrames; ++i) {
            SDL_RenderCopy(b.kit->Renderer(), picture, nullptr, &screen);
            SDL_RenderPresent(b.kit->Renderer());
        }
        return (ThreadSeconds() - start) / kFrames;
    };

    std::vector<double> level, bare, barePicture, total, blended;
    std::size_t quads = 0;
    int frame = 40;
    for (int round = 0; round < kRounds; ++round) {
        level.push_back(b.LevelFrameCpu(frame));
        const SdlGraphics::FramePixels pixels = graphics.LastFramePixels();
        total.push_back(pixels.total / graphics.ScreenPixels());
        blended.push_back(pixels.blended / graphics.ScreenPixels());
        const std::vector<KitQuad> steps = graphics.PresentedSteps();
        quads = steps.size();
        barePicture.push_back(barePictureCpu());
        // Drawn every time, each step as it comes.
        graphics.SetSparingDraws(false);
        graphics.SetSkipUnchanged(false);
        bare.push_back(BareFrameCpu(*b.kit, steps, kFrames));
        graphics.SetSkipUnchanged(true);
        graphics.SetSparingDraws(true);
    }
    SDL_DestroyTexture(picture);
    const double ratio = Median(level) / Median(barePicture);
    const double overhead = Median(level) / Median(bare);
    std::printf(
        "busiest level frame: %zu steps, %.2f screens of pixels, %.2f blended; level frame "
        "%.3f ms of processor, bare program's opaque picture %.3f ms: ratio %.3f (%s 1.5); "
        "the same quads drawn bare by the kit, plainly, %.3f ms: ratio %.3f\n",
        quads, Median(total), Median(blended), 1000 * Median(level), 1000 * Median(barePicture),
        ratio, ratio <= 1.5 ? "within" : "above", 1000 * Median(bare), overhead);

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
