// The ovens, glazing machines, bottles and the glasses shelf drawn through the SDL kit under
// the dummy drivers, on the pictures the content generator makes: each oven state looks
// different from the next, and a kitchen in mid-work can be saved as a picture to look at
// (FONDAREL_KITCHEN_PNG names the file's stem).

#include <array>
#include <filesystem>
#include <string>

#include "KitchenFixture.h"
#include "game/actors/CCOBottle.h"
#include "game/actors/CCOGlasses.h"
#include "game/actors/CCOGlazingMachine.h"
#include "game/actors/CCOOven.h"
#include "support/RealKitFixture.h"

namespace {

// Puts kitchen actors through counted updates, draws them into a captured frame and judges the
// pixels by the mean colour of small rectangles. The fixture writes a pack of its own for each
// test, opens it before an actor loads its pictures, and closes it after the textures are gone.
// Objects go through Initialize, Open, Reset and SetLevel before they are given a dish. Pixel
// reads the captured frame, so a colour must be measured after the Render it belongs to and before
// the next one.
constexpr int Width = 1280;
constexpr int Height = 800;

// The generator's pictures of the kitchen objects and the dishes.
bool Wanted(const ResourceSpec& spec) {
    return HasPrefix(spec.path, {"/Location/Objects/", "/Objects/"});
}

class KitchenRealKitTest : public ::testing::Test, public RealKitScreen {
  protected:
    void SetUp() override {
        // A fatal assertion inside a helper returns only from that helper; the wrapper makes SetUp
        // stop too.
        ASSERT_NO_FATAL_FAILURE(OpenScreen("FondarelKitchenTest", Width, Height));
        WideMode = 1;
        path = OwnTestFile("kitchen_real", ".pak");
        std::string error;
        ASSERT_TRUE(WriteGeneratedPack(path, Wanted, error)) << error;
        pack = OpenResourceFile(WidenUtf8(path.string()), 0);
        ASSERT_NE(pack, nullptr);
        ResetProfileVariables();
        LevelModel::InitObjects();
        LevelModel::CurrentLevel = 2;
    }
    void TearDown() override {
        // Textures go while the pack and the screen are still open. The file is removed after the
        // pack is closed, because some systems refuse to delete an open file.
        CKTexture::UnloadAll();
        CloseResourceFile(pack);
        // With an error code the removal reports failure instead of throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        CloseScreen();
    }

    template <typename Object>
    void Prepare(Object& object, int level = 1) {
        object.Initialize();
        object.Open();
        object.Reset();
        object.SetLevel(level);
    }

    void Render(std::initializer_list<CCObject*> objects) {
        // The background is opaque ARGB; its red, green and blue come back in the last check of
        // AKitchenAtWork, so both must change together.
        ASSERT_NO_FATAL_FAILURE(CaptureFrame(0xFFE6D6B4, [&] {
            for (CCObject* object : objects)
                object->Render();
        }));
    }
    void Save(const char* suffix) const {
        SaveFrameIfAsked("FONDAREL_KITCHEN_PNG", std::string(suffix) + ".png");
    }
    // The mean colour of a screen rectangle, as red, green, blue.
    std::array<int, 3> Mean(int x, int y, int w, int h) const {
        // Alpha is left out, and the division drops the fraction. Width and height must not be
        // zero, since their product divides the sums.
        long sum[3] = {0, 0, 0};
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                const std::uint32_t p = Pixel(xx, yy);
                sum[0] += (p >> 16) & 0xFF;
                sum[1] += (p >> 8) & 0xFF;
                sum[2] += p & 0xFF;
            }
        }
        const long n = static_cast<long>(w) * h;
        return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n),
                static_cast<int>(sum[2] / n)};
    }

    std::unique_ptr<SdlKit> kit;
    std::filesystem::path path;
    // Starts null because TearDown runs even when an assertion has stopped SetUp before the pack
    // was opened.
    CKResourceFile* pack = nullptr;
};

void Advance(CCObject& object, int updates) {
    for (int i = 0; i < updates; ++i)
        object.Update();
}

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    // Adds the three channel differences, from 0 for equal colours to 765 for black against white;
    // {230, 214, 180} and {220, 214, 190} are 20 apart.
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(KitchenRealKitTest, EachOvenStateLooksDifferent) {
    CCOStar oven;
    Prepare(oven, 2);
    // Where the cake sits in the ring.
    const int x = static_cast<int>(oven.GetX()) + 12, y = static_cast<int>(oven.GetY()) + 38;
    const int w = 44, h = 22;
    Render({&oven});
    const auto idle = Mean(x, y, w, h);
    oven.PutContent(Dish{});
    Advance(oven, 56 + 10);
    Render({&oven});
    Save("-baking");
    const auto baking = Mean(x, y, w, h);
    // The counts add up from PutContent: 66 updates so far and 202 here make 268, when the cake is
    // ready. Another 609 make 877, burning, and 40 more make 917, burnt.
    Advance(oven, 268 - 66);
    ASSERT_EQ(oven.GetOvenState(), OvenReady);
    Render({&oven});
    Save("-ready");
    const auto ready = Mean(x, y, w, h);
    Advance(oven, 600 + 9);
    ASSERT_EQ(oven.GetOvenState(), OvenBurning);
    Render({&oven});
    Save("-burning");
    const auto burning = Mean(x, y, w, h);
    Advance(oven, 40);
    ASSERT_EQ(oven.GetOvenState(), OvenBurnt);
    Render({&oven});
    Save("-burnt");
    const auto burnt = Mean(x, y, w, h);

    // In the order of baking, because only neighbours are compared: five states give four pairs.
    const std::array<int, 3> states[] = {idle, baking, ready, burning, burnt};
    for (std::size_t i = 0; i + 1 < std::size(states); ++i)
        EXPECT_GT(Distance(states[i], states[i + 1]), 30) << "state " << i << " and the next";
    // Ready is golden, burnt is dark.
    EXPECT_GT(ready[0], ready[2] + 40);
    EXPECT_LT(burnt[0] + burnt[1] + burnt[2], ready[0] + ready[1] + ready[2] - 100);
}

TEST_F(KitchenRealKitTest, AKitchenAtWork) {
    CCOCircle ring;
    CCOStar star;
    CCOWave wave;
    CCOChocolator chocolate;
    CCOJamer jam;
    CCOMilker milk;
    CCOWater water;
    CCOCola cola;
    CCOChamp champagne;
    CCOGlasses shelf;
    for (CCObject* o : std::initializer_list<CCObject*>{&ring, &star, &wave, &chocolate, &jam,
                                                        &milk, &water, &cola, &champagne, &shelf})
        o->Initialize(), o->Open(), o->Reset(), o->SetLevel(1);  // NOLINT
    ring.PutContent(Dish{});
    star.PutContent(Dish{});
    Advance(star, 400);
    wave.PutContent(Dish{});
    Advance(wave, 328 + 660 + 60);
    chocolate.PutContent(PlainCake(FormRing));
    Advance(chocolate, 160);
    jam.PutContent(Cake(FormStar, {GlazeChocolate}, {AdditionCherry}));
    milk.PutContent(Cake(FormWave, {GlazeJam}));
    milk.PutContent(PlainCake(FormWave));
    Advance(milk, 40);
    water.PutContent(EmptyGlass());
    Advance(water, 260);
    cola.PutContent(Drink(LiquidCola, {AdditionLemon, AdditionParasol}, SpellLighting));
    Advance(cola, 30);
    // GetContent is given no position, so the pointer is placed first.
    MouseX = 200;
    MouseY = 340;
    shelf.GetContent();
    Advance(ring, 100);
    Render({&shelf, &water, &cola, &champagne, &chocolate, &jam, &milk, &ring, &star, &wave});
    Save("-kitchen");
    // Something is drawn where each object stands.
    for (CCObject* o : std::initializer_list<CCObject*>{&ring, &star, &wave, &chocolate, &jam,
                                                        &milk, &water, &cola, &shelf}) {
        // The sample starts 10 right of and 20 below the object's corner. A mean within 20 of the
        // bare background counts as nothing drawn.
        const auto colour =
            Mean(static_cast<int>(o->GetX()) + 10, static_cast<int>(o->GetY()) + 20, 40, 60);
        EXPECT_GT(Distance(colour, {0xE6, 0xD6, 0xB4}), 20) << o->GetX();
    }
}

}  // namespace
