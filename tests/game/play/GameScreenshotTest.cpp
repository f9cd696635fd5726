// The playing scene drawn through the SDL kit under the dummy drivers on the pictures the
// content generator makes: each location reads as its place behind the counter. With
// FONDAREL_GAME_PNG naming a file prefix, every frame checked is also saved for a person to
// look at.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/data/ResourceFile.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/Texture.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneExchange.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"
#include "tools/pack/PackWriter.h"

namespace {

bool Wanted(const std::string& path) {
    return (path.rfind("/Location/", 0) == 0 && path.rfind("/Location/Dragon", 0) != 0) ||
           path == "/Black" || path == "/Paused" || path.rfind("/BottomPanel/", 0) == 0;
}

// The scene's pictures as the generator makes them, in one pack.
bool WriteScenePack(const std::filesystem::path& path, std::string& error) {
    ResourceList list;
    if (!LoadResourceList(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "resources.tsv", list,
                          error))
        return false;
    PictureMaker pictures{FONDAREL_CONTENT_FONT};
    if (!pictures.IsReady(error)) return false;
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    for (const ResourceSpec& spec : list.entries) {
        if (!spec.IsPicture() || !Wanted(spec.path)) continue;
        const std::uint8_t type =
            spec.kind == EntryKind::Opaque || spec.kind == EntryKind::ListOpaque
                ? ResourceTypeImage
                : ResourceTypeAlphaImage;
        if (spec.kind == EntryKind::List || spec.kind == EntryKind::ListOpaque) {
            std::vector<PackPart> frames;
            for (int i = 0; i < spec.frames; ++i) {
                PackBytes png;
                if (!pictures.MakePng(spec, i, spec.frames, png, error)) return false;
                frames.push_back(PackPart::Leaf(type, std::move(png)));
            }
            sub.AddMulti(spec.path, std::move(frames));
        } else {
            PackBytes png;
            if (!pictures.MakePng(spec, spec.runIndex, spec.runLength, png, error)) return false;
            sub.AddEntry(spec.path, type, std::move(png));
        }
    }
    return writer.Write(path, &error);
}

class GameScreenshotTest : public ::testing::TestWithParam<bool> {
  protected:
    static void SetUpTestSuite() {
        pack_ =
            std::filesystem::current_path() / ("game_shots_" + std::to_string(getpid()) + ".pak");
        std::string error;
        ASSERT_TRUE(WriteScenePack(pack_, error)) << error;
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
        kit = std::make_unique<SdlKit>();
        kit->System_SetWindowClass(u"FondarelGameTest" + WidenUtf8(std::to_string(getpid())));
        kit->System_SetStateInt(KitIntState::Width, width_);
        kit->System_SetStateInt(KitIntState::Height, height_);
        kit->System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit->System_PreInitiate());
        ASSERT_TRUE(kit->System_CheckVideoMode());
        ASSERT_TRUE(kit->System_Initiate());
        SetKit(kit.get());
        ScreenWidth = static_cast<std::uint16_t>(width_);
        ScreenHeight = static_cast<std::uint16_t>(height_);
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
        SetKit(nullptr);
        if (kit) kit->System_Shutdown();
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
        ASSERT_TRUE(kit->Gfx_BeginScene());
        kit->Gfx_Clear(0);
        scene->Render();
        kit->Graphics().Flush();
        pixels.assign(static_cast<std::size_t>(width_) * height_, 0);
        ASSERT_EQ(SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), width_ * 4),
                  0)
            << SDL_GetError();
        kit->Gfx_EndScene();
        const char* base = std::getenv("FONDAREL_GAME_PNG");
        if (base != nullptr && *base != 0) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(surface, nullptr);
            const std::string file =
                std::string(base) + name + (wide_ ? "_wide" : "_narrow") + ".png";
            EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
            SDL_FreeSurface(surface);
        }
    }

    struct Rgb {
        int r, g, b;
    };
    // The colour at a wide-layout place (x 128 less in the narrow layout).
    Rgb At(int wideX, int y) const {
        const int x = wide_ ? wideX : wideX - 128;
        EXPECT_TRUE(x >= 0 && x < width_ && y >= 0 && y < height_) << x << ", " << y;
        if (x < 0 || x >= width_ || y < 0 || y >= height_) return {0, 0, 0};
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width_ + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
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
    std::vector<std::uint32_t> pixels;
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
