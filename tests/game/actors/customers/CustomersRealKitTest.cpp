// Three customers at the counter drawn through the SDL kit under the dummy drivers, on the
// pictures the content generator makes: each stands at its seat in its own colours, and
// each bubble shows the ordered dish inside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/data/CKResourceFile.h"
#include "engine/media/CKTexture.h"
#include "game/actors/customers/CCPElfGirl.h"
#include "game/actors/customers/CCPNeila.h"
#include "game/actors/customers/CCPStudent.h"
#include "game/rules/LevelModel.h"
#include "support/RealKitFixture.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

// The three characters, their bubbles, trays and coins, and what a dish view draws.
bool Wanted(const ResourceSpec& spec) {
    return HasPrefix(
        spec.path,
        {"/Customers/ElfGirl/", "/Customers/Neila/", "/Customers/Student/", "/Customers/Clouds/",
         "/Customers/Tray/", "/Money/", "/Objects/Circle/Still", "/Objects/Star/Still",
         "/Objects/Wave/Still", "/Objects/Addition/", "/Objects/Spell/", "/Objects/Glass",
         "/Objects/WateredGlass", "/Objects/ColedGlass", "/Objects/ChampedGlass"});
}

class CustomersRealKitTest : public ::testing::Test, public RealKitScreen {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenScreen("FondarelCustomersTest", Width, Height));
        WideMode = 1;
        SetRandomClock([] { return 7u; }, [this] { return ++clockTicks; });
        RandomSeed(5);
        path = OwnTestFile("customers_sdl", ".pak");
        // A long animation repeats its first picture, which keeps the test quick; the look
        // of a character is the same in every frame.
        GeneratedPictures how;
        how.repeatFirstFrameAbove = 13;
        std::string error;
        ASSERT_TRUE(WriteGeneratedPack(path, Wanted, error, how)) << error;
        pack = OpenResourceFile(WidenUtf8(path.string()), 0);
        ASSERT_NE(pack, nullptr);
    }
    void TearDown() override {
        SetRandomClock({}, {});
        CKTexture::UnloadAll();
        CloseResourceFile(pack);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        CloseScreen();
    }
    std::filesystem::path path;
    CKResourceFile* pack = nullptr;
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

    CCClientFront front(seated);
    ASSERT_NO_FATAL_FAILURE(CaptureFrame(0xFF4060A0, [&] {
        for (CCClient* who : seated)
            who->Render();
        front.Render();
    }));
    SaveFrameIfAsked("FONDAREL_CUSTOMERS_PNG");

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
