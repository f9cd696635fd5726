// The bottles on the fake kit: the pour tick by tick at every upgrade level for each bottle,
// full glasses held, additions and spells on the glass, the wobble, hints and sounds.

#include "game/actors/CCOBottle.h"

#include <gtest/gtest.h>

#include <memory>

#include "KitchenFixture.h"
#include "game/actors/CCODish.h"
#include "game/shared/GameGlobals.h"

namespace {

// Drives the three bottle classes through the fake kit, one Update at a time, and compares
// pictures, alpha, sounds and contents with exact tick counts. Make builds and prepares a bottle;
// a test then puts a dish in, runs some updates, and peeks at the content or takes it out. An
// empty glass starts a pour that keeps the bottle busy, while a filled one is held as it came. The
// sound and tip records belong to the fixture, so they are cleared where a test counts what one
// call adds.
class BottleTest : public KitchenTest {
  protected:
    // The caller must pass one of the three liquids named here, since any other value leaves the
    // pointer null when Prepare is given the bottle.
    std::unique_ptr<CCOBottle> Make(int liquid, int level) {
        std::unique_ptr<CCOBottle> bottle;
        if (liquid == LiquidWater) bottle = std::make_unique<CCOWater>();
        if (liquid == LiquidCola) bottle = std::make_unique<CCOCola>();
        if (liquid == LiquidChampagne) bottle = std::make_unique<CCOChamp>();
        // The object id is found by offset, so the bottle objects must be numbered in the same
        // order as the liquids.
        Prepare(*bottle, ObjectWaterBottle + liquid - 1, level);
        // Ties this bottle's own six sounds to the recorder before the test plays any, so that
        // Plays and State can be asked about them by reference.
        sounds.Bind(bottle->MachineSound(), bottle->PourSound(), bottle->GlassSound(),
                    bottle->CherrySound(), bottle->LemonSound(), bottle->ParasolSound());
        return bottle;
    }
    static bool Finish(CCOBottle& bottle) {
        // The cap keeps a pour that does not end from hanging the run; the longest one, at level
        // 1, needs 210 + 103 = 313 updates.
        for (int i = 0; i < 1000 && bottle.IsBusy(); ++i)
            bottle.Update();
        return !bottle.IsBusy();
    }
};

TEST_F(BottleTest, PoursIntoAnEmptyGlassAtEveryLevel) {
    for (int liquid = LiquidWater; liquid <= LiquidChampagne; ++liquid) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(testing::Message() << "liquid " << liquid << " level " << level);
            auto bottle = Make(liquid, level);
            sounds.Forget();
            ASSERT_TRUE(bottle->PutContent(EmptyGlass()));
            EXPECT_TRUE(bottle->IsBusy());
            EXPECT_EQ(sounds.Plays(bottle->GlassSound()), 1);
            EXPECT_TRUE(sounds.State(bottle->MachineSound()).playing);
            // The machine is already playing but silent, because its sound is faded with the
            // bottle instead of being switched on at full volume.
            EXPECT_EQ(bottle->MachineSound().GetVolume(), 0);
            EXPECT_TRUE(bottle->GlassImage().IsVisible());
            EXPECT_EQ(bottle->GlassImage().GetTexture(), &bottle->FillFrame(0));

            // The bottle fades in, 20 every sixth tick; the pour starts at 6 x (46 - 11L).
            const int start = 6 * (46 - 11 * level);
            Run(*bottle, 6);
            EXPECT_EQ(bottle->BottleImage().GetAlpha(), 20);
            EXPECT_EQ(bottle->BottleImage().GetTexture(), &bottle->BottleFrame(1));
            // With the 6 updates above this makes start - 1, one short of the pour. The start is
            // 210, 144 and 78 for levels 1, 2 and 3, and 78 ticks are just the 13 steps in which
            // the alpha gets to 255, since 13 x 20 = 260.
            Run(*bottle, start - 7);
            EXPECT_EQ(sounds.Plays(bottle->PourSound()), 0);
            bottle->Update();
            EXPECT_EQ(sounds.Plays(bottle->PourSound()), 1);
            EXPECT_EQ(bottle->GetPourCounter(), 1);

            // Thirteen steps of 8 ticks fill the glass.
            Run(*bottle, 7);
            // The update that started the pour counts as its first, so 7 more complete the first
            // step of 8.
            EXPECT_EQ(bottle->GlassImage().GetTexture(), &bottle->FillFrame(1));
            // Eleven more steps bring the count to 96 of 104: the glass shows frame 12, yet the
            // content is still an empty glass.
            Run(*bottle, 11 * 8);
            EXPECT_EQ(bottle->GlassImage().GetTexture(), &bottle->FillFrame(12));
            EXPECT_TRUE(bottle->IsBusy());
            EXPECT_EQ(bottle->PeekContent().liquid, LiquidEmpty);
            // The content turns from empty to full in one go as step 13 ends, together with the
            // busy state.
            Run(*bottle, 8);
            EXPECT_FALSE(bottle->IsBusy());
            EXPECT_TRUE(SameItem(bottle->PeekContent(), FilledDrink(liquid)));
            EXPECT_EQ(bottle->BottleImage().GetAlpha(), 255);

            // The bottle and its sound fade out over 51 ticks.
            Run(*bottle, 50);
            // The alpha falls by 5 an update, so 50 updates leave 5 of 255. The volume is the same
            // share of 100 in whole numbers, here 1.
            EXPECT_EQ(bottle->BottleImage().GetAlpha(), 5);
            EXPECT_EQ(bottle->MachineSound().GetVolume(), 5 * 100 / 255);
            EXPECT_TRUE(sounds.State(bottle->MachineSound()).playing);
            bottle->Update();
            EXPECT_EQ(bottle->BottleImage().GetAlpha(), 0);
            EXPECT_FALSE(sounds.State(bottle->MachineSound()).playing);

            // The drink is handed over once; the second GetContent below finds the bottle empty.
            EXPECT_TRUE(SameItem(bottle->GetContent(), FilledDrink(liquid)));
            EXPECT_FALSE(bottle->GlassImage().IsVisible());
            EXPECT_TRUE(bottle->GetContent().IsEmpty());
        }
    }
}

TEST_F(BottleTest, HoldsFullGlassesAndGivesAHeldOneUpForTheNext) {
    auto bottle = Make(LiquidWater, 1);
    ASSERT_TRUE(bottle->PutContent(Drink(LiquidCola, {AdditionLemon}, SpellLighting)));
    EXPECT_FALSE(bottle->IsBusy());  // not refilled
    EXPECT_EQ(bottle->GlassImage().GetTexture(), &bottle->FullGlass(LiquidCola));
    EXPECT_TRUE(bottle->LemonImage().IsVisible());
    EXPECT_EQ(bottle->LemonImage().GetTexture(), &DishTextures.lemonsOnGlass[1]);
    EXPECT_TRUE(bottle->FirstRainbow().IsVisible());
    EXPECT_TRUE(bottle->SecondRainbow().IsVisible());
    EXPECT_EQ(bottle->FirstRainbow().GetAlpha(), 200);
    EXPECT_EQ(bottle->SecondRainbow().GetAlpha(), 100);
    Run(*bottle, 10);
    EXPECT_EQ(bottle->FirstRainbow().GetTexture(), &DishTextures.rainbowFrames[1]);

    // Sparkling replaces the rainbows.
    ASSERT_TRUE(bottle->PutContent(SpellDish(SpellSparkling)));
    // The new spell takes the place of the old one, so both rainbows have to be hidden when the
    // sparkle appears.
    EXPECT_FALSE(bottle->FirstRainbow().IsVisible());
    EXPECT_TRUE(bottle->SparkleImage().IsVisible());

    // A second glass: the first is given up with the glass sound.
    sounds.Forget();
    ASSERT_TRUE(bottle->PutContent(EmptyGlass()));
    // One play is for the cola glass leaving and one for the empty glass arriving.
    EXPECT_EQ(sounds.Plays(bottle->GlassSound()), 2);
    // The first drink's pictures must go with it, or the new glass would seem to carry its lemon
    // and sparkle.
    EXPECT_FALSE(bottle->LemonImage().IsVisible());
    EXPECT_FALSE(bottle->SparkleImage().IsVisible());
    EXPECT_TRUE(bottle->IsBusy());
}

TEST_F(BottleTest, AGlassDecoratedBeforeItCameEmptyShowsNoDecorationWhileItStandsThere) {
    auto bottle = Make(LiquidChampagne, 3);
    // This glass has a cherry and a spell but no liquid, so it is poured into, unlike the cola
    // above.
    ASSERT_TRUE(bottle->PutContent(Drink(LiquidEmpty, {AdditionCherry}, SpellSparkling)));
    EXPECT_FALSE(bottle->CherryImage().IsVisible());
    ASSERT_TRUE(Finish(*bottle));
    // The drink keeps them; the bottle does not draw them, full or not.
    EXPECT_TRUE(
        SameItem(bottle->PeekContent(), Drink(LiquidChampagne, {AdditionCherry}, SpellSparkling)));
    EXPECT_FALSE(bottle->CherryImage().IsVisible());
    EXPECT_FALSE(bottle->SparkleImage().IsVisible());
}

TEST_F(BottleTest, TakesWhatSuitsTheGlassAndHintsAtTheRest) {
    struct Case {
        const char* name;
        Dish held;
        Dish offered;
        bool taken;
        Dish after;
        // The first candidate of the expected tip request, or -2 when the offer must raise none;
        // -1 is still a request, with its own alternatives.
        std::int32_t hint;
        std::vector<std::int32_t> alternatives;
    };
    const Dish water = FilledDrink(LiquidWater);
    const Dish full = Drink(LiquidWater, {AdditionCherry, AdditionLemon, AdditionParasol});
    // A repeated cherry is accepted and changes nothing, while a refused offer leaves the content
    // alone and raises a hint. The hint depends on the offer and on whether a glass is there: a
    // strawberry on water gives 41, a lemon without a glass 19.
    const Case cases[] = {
        {"a cherry",
         water,
         AdditionDish(AdditionCherry),
         true,
         Drink(LiquidWater, {AdditionCherry}),
         -2,
         {}},
        {"a cherry twice",
         Drink(LiquidWater, {AdditionCherry}),
         AdditionDish(AdditionCherry),
         true,
         Drink(LiquidWater, {AdditionCherry}),
         -2,
         {}},
        {"a strawberry", water, AdditionDish(AdditionStrawberry), false, water, 41, {42}},
        {"a fourth addition",
         Drink(LiquidWater, {AdditionCherry, AdditionLemon}),
         AdditionDish(AdditionParasol),
         true,
         full,
         -2,
         {}},
        {"an addition without a glass",
         Dish{},
         AdditionDish(AdditionLemon),
         false,
         Dish{},
         19,
         {20, 21, 28, 43, 47}},
        {"a spell without a glass",
         Dish{},
         SpellDish(SpellTrembling),
         false,
         Dish{},
         -1,
         {19, 20, 21, 28}},
        {"a cake", water, Cake(FormRing, {GlazeJam}), false, water, 19, {18, 20, 21, 41, 42}},
        {"nothing", water, Dish{}, false, water, 16, {41, 42}},
    };
    for (const Case& c : cases) {
        auto bottle = Make(LiquidWater, 1);
        // The held drinks are all full, so putting one in starts no pour and the bottle is free to
        // answer the offer.
        if (!c.held.IsEmpty()) {
            ASSERT_TRUE(bottle->PutContent(c.held)) << c.name;
        }
        tip.requests.clear();
        EXPECT_EQ(bottle->PutContent(c.offered), c.taken) << c.name;
        EXPECT_TRUE(SameItem(bottle->PeekContent(), c.after)) << c.name;
        EXPECT_EQ(tip.LastFirst(), c.hint) << c.name;
        // Without a request there is no last element to read, so the lists are compared just for
        // the rows that expect one.
        if (c.hint != -2) {
            EXPECT_EQ(tip.requests.back().candidates, c.alternatives) << c.name;
        }
    }
    // Each drink addition plays its own sound and shows on the glass.
    auto bottle = Make(LiquidWater, 1);
    // The parasol is left out here, so its one play must come from the addition put on next.
    ASSERT_TRUE(bottle->PutContent(Drink(LiquidWater, {AdditionCherry, AdditionLemon})));
    ASSERT_TRUE(bottle->PutContent(AdditionDish(AdditionParasol)));
    EXPECT_EQ(sounds.Plays(bottle->ParasolSound()), 1);
    EXPECT_TRUE(bottle->ParasolImage().IsVisible());
}

TEST_F(BottleTest, ATremblingDrinkWobblesWhileHeld) {
    auto bottle = Make(LiquidCola, 2);
    ASSERT_TRUE(bottle->PutContent(Drink(LiquidCola, {}, SpellTrembling)));
    for (int i = 1; i <= 3; ++i) {
        bottle->Update();
        // The first update reads table entry 1, and s lies halfway between the entry and 1: an
        // entry of 1.2 would give 1.1. Scaling the width by 1 / s and the height by s keeps the
        // area the same.
        const float s = 0.5f * (TremblingTable()[static_cast<std::size_t>(i)] + 1);
        EXPECT_FLOAT_EQ(bottle->GlassFrame().GetScaleX(), 1 / s);
        EXPECT_FLOAT_EQ(bottle->GlassFrame().GetScaleY(), s);
        EXPECT_FLOAT_EQ(bottle->GlassFrame().GetPivotY(), 0.95f);
    }
    bottle->GetContent();
    bottle->Update();
    EXPECT_FLOAT_EQ(bottle->GlassFrame().GetScaleX(), 1);
    EXPECT_FLOAT_EQ(bottle->GlassFrame().GetScaleY(), 1);
    EXPECT_FLOAT_EQ(bottle->GlassFrame().GetPivotY(), 0.5f);
}

TEST_F(BottleTest, WhilePouringItRefusesAndGivesNothing) {
    auto bottle = Make(LiquidWater, 1);
    ASSERT_TRUE(bottle->PutContent(EmptyGlass()));
    Run(*bottle, 50);
    EXPECT_TRUE(bottle->GetContent().IsEmpty());
    EXPECT_EQ(tip.LastFirst(), 0);
    EXPECT_FALSE(bottle->PutContent(EmptyGlass()));
    // Neither the refused take nor the refused put may restart or advance the pour.
    EXPECT_EQ(bottle->GetTick(), 50);
    bottle->PauseSounds();
    EXPECT_TRUE(sounds.State(bottle->MachineSound()).paused);
    bottle->ResumeSounds();
    EXPECT_TRUE(sounds.State(bottle->MachineSound()).playing);
    ASSERT_TRUE(Finish(*bottle));
    EXPECT_EQ(bottle->GetTick(), 0);

    bottle->Dim();
    EXPECT_TRUE(Tinted(bottle->ShadowImage(), DimTint));
    EXPECT_TRUE(Tinted(bottle->GlassImage(), DimTint));
    // Restores the glass alone; the bottle's own pictures stay dimmed until Undim.
    bottle->UndimContent();
    EXPECT_TRUE(Tinted(bottle->GlassImage(), NormalTint));
    EXPECT_TRUE(Tinted(bottle->StillImage(), DimTint));
    bottle->Undim();
    EXPECT_TRUE(Tinted(bottle->BottleImage(), NormalTint));

    // Absent: hidden, takes nothing, a dead dish never.
    bottle->Reset();
    EXPECT_FALSE(bottle->GlassImage().IsVisible());
    bottle->SetLevel(0);
    EXPECT_FALSE(bottle->StillImage().IsVisible());
    EXPECT_FALSE(bottle->PutContent(EmptyGlass()));
    bottle->Close();
    // No update has run since the pour ended, so the sound has had no fade-out to end it; after
    // Close it must be stopped all the same.
    EXPECT_FALSE(sounds.State(bottle->MachineSound()).playing);
}

TEST_F(BottleTest, PlacesItselfByLayout) {
    WideMode = 0;
    // The layout is a global, so it has to be set before Make places the bottle.
    auto narrow = Make(LiquidChampagne, 1);
    EXPECT_FLOAT_EQ(narrow->GetX(), 168);
    WideMode = 1;
    auto water = Make(LiquidWater, 1);
    EXPECT_PLACED(*water, 141, 469);
    EXPECT_PLACED(water->GlassFrame(), 35, 103);
    EXPECT_PLACED(water->StillImage(), 0, -30);
    EXPECT_PLACED(water->ShadowImage(), -32, 20);
    EXPECT_PLACED(water->SparkleImage(), -16, -42);
    EXPECT_EQ(water->PourSound().GetPanning(), -85);
}

}  // namespace
