// The shelf, the spell list, the plates and the dragon drawn through the SDL kit under the
// dummy drivers from the pictures the content generator makes, read back from the software
// renderer: each shows where the layout puts it, in its own colours.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/data/ResourceFile.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/Texture.h"
#include "game/actors/AdditionsShelf.h"
#include "game/actors/AssemblyPlates.h"
#include "game/actors/Dragon.h"
#include "game/actors/SpellList.h"
#include "game/actors/StockPlates.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"
#include "tools/pack/PackWriter.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

// Every picture of the kitchen as the generator makes it, in one pack.
bool WriteKitchenPack(const std::filesystem::path& path, std::string& error) {
    ResourceList list;
    if (!LoadResourceList(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "resources.tsv", list,
                          error))
        return false;
    PictureMaker pictures{FONDAREL_CONTENT_FONT};
    if (!pictures.IsReady(error)) return false;
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    std::set<std::string> added;
    for (const ResourceSpec& spec : list.entries) {
        const bool kitchen =
            spec.path.rfind("/Objects/", 0) == 0 || spec.path.rfind("/Location/Dragon/", 0) == 0 ||
            spec.path.rfind("/Location/Objects/", 0) == 0 || spec.path.rfind("/Rune/", 0) == 0;
        if (!kitchen || !spec.IsPicture() || !added.insert(spec.path).second) continue;
        if (spec.kind == EntryKind::List || spec.kind == EntryKind::ListOpaque) {
            std::vector<PackPart> frames;
            for (int i = 0; i < spec.frames; ++i) {
                PackBytes png;
                if (!pictures.MakePng(spec, i, spec.frames, png, error)) return false;
                frames.push_back(PackPart::Leaf(ResourceTypeAlphaImage, std::move(png)));
            }
            sub.AddMulti(spec.path, std::move(frames));
        } else {
            PackBytes png;
            if (!pictures.MakePng(spec, spec.runIndex, spec.runLength, png, error)) return false;
            sub.AddEntry(
                spec.path,
                spec.kind == EntryKind::Opaque ? ResourceTypeImage : ResourceTypeAlphaImage,
                std::move(png));
        }
    }
    return writer.Write(path, &error);
}

class KitchenRealKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit = std::make_unique<SdlKit>();
        kit->System_SetWindowClass(u"FondarelKitchenTest" + WidenUtf8(std::to_string(getpid())));
        kit->System_SetStateInt(KitIntState::Width, Width);
        kit->System_SetStateInt(KitIntState::Height, Height);
        kit->System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit->System_PreInitiate());
        ASSERT_TRUE(kit->System_CheckVideoMode());
        ASSERT_TRUE(kit->System_Initiate());
        SetKit(kit.get());
        ScreenWidth = Width;
        ScreenHeight = Height;
        WideMode = 1;
        RandomSeed(5);
        path = std::filesystem::current_path() /
               ("kitchen_generated_" + std::to_string(getpid()) + ".pak");
        std::string error;
        ASSERT_TRUE(WriteKitchenPack(path, error)) << error;
        pack = OpenResourceFile(WidenUtf8(path.string()), 0);
        ASSERT_NE(pack, nullptr);
    }
    void TearDown() override {
        CKTexture::UnloadAll();
        if (pack != nullptr) CloseResourceFile(pack);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        SetKit(nullptr);
        WideMode = 0;
        if (kit != nullptr) kit->System_Shutdown();
    }

    void RenderFrame(const std::vector<CKComponent*>& parts) {
        ASSERT_TRUE(kit->Gfx_BeginScene());
        kit->Gfx_Clear(0xFF503C28);
        for (CKComponent* part : parts)
            part->Render();
        kit->Graphics().Flush();
        pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
        ASSERT_EQ(SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), Width * 4),
                  0)
            << SDL_GetError();
        kit->Gfx_EndScene();
        // FONDAREL_KITCHEN_PNG names a file to save the frame in, for a person to look at.
        const char* file = std::getenv("FONDAREL_KITCHEN_PNG");
        if (file == nullptr || *file == 0) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), Width, Height, 32, Width * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, file), 0);
        SDL_FreeSurface(surface);
    }
    // Pixels within a box whose colour passes the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * Width + x];
                n += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        }
        return n;
    }

    std::unique_ptr<SdlKit> kit;
    std::filesystem::path path;
    CKResourceFile* pack = nullptr;
    std::vector<std::uint32_t> pixels;
};

TEST_F(KitchenRealKitTest, TheKitchenOnGeneratedContent) {
    ResetProfileVariables();
    UpgradeLevels.fill(1);
    LevelModel::SelectLevel(30);
    LevelModel::StartLevel();

    CCOAdditions shelf;
    CCOSpellList list;
    CCODragon dragon;
    CCOLeftPlate left;
    CCORightPlate right;
    CCOPlateCircle ring;
    CCOPlateStar star;
    CCOPlateWave wave;
    const std::vector<CCObject*> objects{&shelf, &list, &dragon, &left,
                                         &right, &ring, &star,   &wave};
    for (CCObject* object : objects) {
        object->Initialize();
        object->Open();
        object->Reset();
    }
    for (CCObject* object : objects) {
        const int times = object == &shelf || object == &dragon ? kAdditionKindCount : 1;
        for (int i = 0; i < times; ++i)
            object->SetLevel(1);
    }
    left.PutContent(PlainCake(FormStar));
    Dish glazed = PlainCake(FormStar);
    glazed.layers[0] = GlazeJam;
    left.PutContent(glazed);
    left.PutContent(AdditionDish(AdditionCherry));
    right.PutContent(FilledDrink(LiquidCola));
    right.PutContent(AdditionDish(AdditionParasol));
    for (int i = 0; i < 3; ++i) {
        ring.PutContent(PlainCake(FormRing));
        star.PutContent(PlainCake(FormStar));
    }
    wave.PutContent(PlainCake(FormWave));
    list.Update();
    list.GetContentAt(250, 130);  // the second rune glows
    // The dragon walks to the nut and shows the frame of its throw where the paw lets go.
    dragon.GoTo(AdditionNut, ObjectRightPlate);
    for (int u = 0; u < 5 + 40 + 50 + 130 + 40 + 50 + 56; ++u)
        dragon.Update();
    ASSERT_EQ(dragon.GetAnimation(), DragonThrow);
    ASSERT_EQ(dragon.GetSpot(), 4);
    ASSERT_EQ(dragon.GetRow(), 1);
    ASSERT_TRUE(dragon.ThrownDish().IsVisible());

    std::vector<CKComponent*> parts(objects.begin(), objects.end());
    RenderFrame(parts);

    auto green = [](int r, int g, int b) { return g > 140 && g > r + 50 && g > b + 50; };
    auto red = [](int r, int g, int b) { return r > 190 && g < 80 && b < 90; };
    auto paper = [](int r, int g, int b) { return r > 220 && g > 200 && b > 150 && b < 200; };
    auto plateWhite = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
    // The dragon on the lower row, at the right end of the shelf.
    const float dx = dragon.GetX() + dragon.DragonImage().GetX();
    const float dy = dragon.GetY() + dragon.DragonImage().GetY();
    EXPECT_GT(Count(static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dx) + 127,
                    static_cast<int>(dy) + 131, green),
              1500);
    EXPECT_GT(dx, 1000);
    EXPECT_GT(dy, 250);
    // The cherry on the shelf (screen 897..978 x 305..440) and the scroll at the top left.
    EXPECT_GT(Count(900, 340, 975, 440, red), 300);
    EXPECT_GT(Count(200, 30, 300, 240, paper), 4000);
    // Both assembly plates and the stock plates show white or pale plates.
    EXPECT_GT(Count(400, 590, 520, 640, plateWhite), 800);
    EXPECT_GT(Count(765, 590, 880, 640, plateWhite), 800);
}

}  // namespace
