// The shelf, the spell list, the plates and the dragon drawn through the SDL kit under the
// dummy drivers from the pictures the content generator makes, read back from the software
// renderer: each shows where the layout puts it, in its own colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/data/CKResourceFile.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCOAdditions.h"
#include "game/actors/CCOAssemblyPlate.h"
#include "game/actors/CCODragon.h"
#include "game/actors/CCOSpellList.h"
#include "game/actors/CCOStockPlate.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "support/RealKitFixture.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

// Every picture of the kitchen as the generator makes it.
bool Wanted(const ResourceSpec& spec) {
    return HasPrefix(spec.path, {"/Objects/", "/Location/Dragon/", "/Location/Objects/", "/Rune/"});
}

class KitchenRealKitTest : public ::testing::Test, public RealKitScreen {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenScreen("FondarelKitchenTest", Width, Height));
        WideMode = 1;
        RandomSeed(5);
        path = OwnTestFile("kitchen_generated", ".pak");
        std::string error;
        ASSERT_TRUE(WriteGeneratedPack(path, Wanted, error)) << error;
        pack = OpenResourceFile(WidenUtf8(path.string()), 0);
        ASSERT_NE(pack, nullptr);
    }
    void TearDown() override {
        CKTexture::UnloadAll();
        if (pack != nullptr) CloseResourceFile(pack);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        WideMode = 0;
        CloseScreen();
    }

    void RenderFrame(const std::vector<CKComponent*>& parts) {
        ASSERT_NO_FATAL_FAILURE(CaptureFrame(0xFF503C28, [&] {
            for (CKComponent* part : parts)
                part->Render();
        }));
        // FONDAREL_KITCHEN_PNG names a file to save the frame in, for a person to look at.
        SaveFrameIfAsked("FONDAREL_KITCHEN_PNG");
    }

    std::filesystem::path path;
    CKResourceFile* pack = nullptr;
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
