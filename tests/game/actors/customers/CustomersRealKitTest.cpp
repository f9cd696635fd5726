// Three customers at the counter drawn through the SDL kit under the dummy drivers, on the
// pictures the content generator makes: each stands at its seat in its own colours, and
// each bubble shows the ordered dish inside it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/data/ResourceFile.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/Texture.h"
#include "game/actors/customers/CCPElfGirl.h"
#include "game/actors/customers/CCPNeila.h"
#include "game/actors/customers/CCPStudent.h"
#include "game/rules/LevelModel.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"
#include "tools/pack/PackWriter.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

// The three characters, their bubbles, trays and coins, and what a dish view draws.
bool Wanted(const std::string& path) {
    for (const char* prefix :
         {"/Customers/ElfGirl/", "/Customers/Neila/", "/Customers/Student/", "/Customers/Clouds/",
          "/Customers/Tray/", "/Money/", "/Objects/Circle/Still", "/Objects/Star/Still",
          "/Objects/Wave/Still", "/Objects/Addition/", "/Objects/Spell/", "/Objects/Glass",
          "/Objects/WateredGlass", "/Objects/ColedGlass", "/Objects/ChampedGlass"}) {
        if (path.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

bool WriteCustomerPack(const std::filesystem::path& path, std::string& error) {
    ResourceList list;
    if (!LoadResourceList(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "resources.tsv", list,
                          error)) {
        return false;
    }
    PictureMaker pictures{FONDAREL_CONTENT_FONT};
    if (!pictures.IsReady(error)) return false;
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    for (const ResourceSpec& spec : list.entries) {
        if (!spec.IsPicture() || !Wanted(spec.path)) continue;
        if (spec.kind == EntryKind::List) {
            // A long animation repeats its first picture, which keeps the test quick; the
            // look of a character is the same in every frame.
            std::vector<PackPart> frames;
            PackBytes first;
            for (int i = 0; i < spec.frames; ++i) {
                PackBytes png;
                if (i > 0 && spec.frames > 13) {
                    png = first;
                } else if (!pictures.MakePng(spec, i, spec.frames, png, error)) {
                    return false;
                }
                if (i == 0) first = png;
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

class CustomersRealKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit = std::make_unique<SdlKit>();
        kit->System_SetWindowClass(u"FondarelCustomersTest" + WidenUtf8(std::to_string(getpid())));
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
        SetRandomClock([] { return 7u; }, [this] { return ++clockTicks; });
        RandomSeed(5);
        path = std::filesystem::current_path() /
               ("customers_sdl_" + std::to_string(getpid()) + ".pak");
        std::string error;
        ASSERT_TRUE(WriteCustomerPack(path, error)) << error;
        pack = OpenResourceFile(WidenUtf8(path.string()), 0);
        ASSERT_NE(pack, nullptr);
    }
    void TearDown() override {
        SetRandomClock({}, {});
        CKTexture::UnloadAll();
        CloseResourceFile(pack);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        SetKit(nullptr);
        if (kit != nullptr) kit->System_Shutdown();
    }
    std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * Width + x] | 0xFF000000u;
    }
    // Pixels within the box whose colour passes the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = Pixel(x, y);
                n += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? 1 : 0;
            }
        }
        return n;
    }

    std::unique_ptr<SdlKit> kit;
    std::filesystem::path path;
    CKResourceFile* pack = nullptr;
    std::vector<std::uint32_t> pixels;
    std::uint32_t clockTicks = 0;
};

TEST_F(CustomersRealKitTest, ThreeCustomersStandAtTheirSeatsInTheirOwnColoursWithTheirOrders) {
    CCPElfGirl elf;
    CCPNeila neila;
    CCPStudent student;
    CCClient* seated[3] = {&elf, &neila, &student};
    const std::int32_t kinds[3] = {CustomerElfGirl, CustomerNeila, CustomerStudent};
    LevelModel::ResetSeats();
    for (int seat = 0; seat < 3; ++seat) {
        SeatOrder& order = LevelModel::Seats[static_cast<std::size_t>(seat)];
        order.customer = kinds[seat];
        order.state = SeatWaiting;
        order.cake.type = DishCake;
        order.cake.form = seat;
        order.cake.layerCount = 1;
        order.cake.layers[0] = GlazeChocolate + seat;
        if (seat != 1) {
            order.drink.type = DishDrink;
            order.drink.liquid = LiquidWater + seat / 2;
        }
        CCClient& who = *seated[seat];
        who.Initialize();
        who.Open();
        who.SetActive(true);
        who.SetSeat(seat);
        who.ShowOrder(order.cake, order.drink, false);
        who.ShowTray(Dish{}, Dish{}, false);
    }
    for (int i = 0; i < 140; ++i) {
        for (CCClient* who : seated) {
            who->SetPatience(9000);
            who->Update();
        }
    }
    for (CCClient* who : seated)
        ASSERT_TRUE(who->IsReady());

    ASSERT_TRUE(kit->Gfx_BeginScene());
    kit->Gfx_Clear(0xFF4060A0);
    for (CCClient* who : seated)
        who->Render();
    CCClientFront front(seated);
    front.Render();
    kit->Graphics().Flush();
    pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
    ASSERT_EQ(SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   pixels.data(), Width * 4),
              0)
        << SDL_GetError();
    kit->Gfx_EndScene();
    if (const char* png = std::getenv("FONDAREL_CUSTOMERS_PNG"); png != nullptr && *png != 0) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), Width, Height, 32, Width * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(surface, png);
        SDL_FreeSurface(surface);
    }

    // Each figure's column (below its bubble): green hair, red curls, a blue cap.
    auto green = [](int r, int g, int b) { return g > 140 && r < 110 && b < 110; };
    auto red = [](int r, int g, int b) { return r > 180 && g < 90 && b < 60; };
    auto cap = [](int r, int g, int b) { return b > 110 && r < 60 && g < 80; };
    EXPECT_GT(Count(340, 250, 500, 460, green), 400);
    EXPECT_LT(Count(520, 250, 670, 460, green), 50);
    EXPECT_GT(Count(540, 250, 700, 460, red), 400);
    EXPECT_LT(Count(340, 250, 500, 460, red), 50);
    EXPECT_GT(Count(690, 250, 860, 460, cap), 300);
    // Every bubble shows something other than cloud inside it: the dishes.
    for (int seat = 0; seat < 3; ++seat) {
        CCCloud& c = seated[seat]->Cloud();
        const int x = static_cast<int>(c.GetX()), y = static_cast<int>(c.GetY());
        const int dark = Count(x + 30, y + 30, x + 140, y + 110,
                               [](int r, int g, int b) { return r + g + b < 450; });
        EXPECT_GT(dark, 300) << seat;
        EXPECT_EQ(c.GetAlpha(), 255) << seat;
    }
}

}  // namespace
