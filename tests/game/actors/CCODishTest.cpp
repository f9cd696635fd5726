// The dish view on the fake kit: the layout of every kind of dish from the pictures' sizes,
// the fitted frame, the effects tick by tick and the Trembling table.

#include "game/actors/CCODish.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ActorPack.h"
#include "engine/base/Random.h"
#include "engine/kit/FakeKit.h"
#include "game/shared/GameGlobals.h"
#include "support/DishBuilders.h"
#include "tests/support/LogCapture.h"

namespace {

// Puts dishes into one opened dish view and checks which of its images show, with which texture,
// and where they stand. The view lays a dish out in raw offsets, fits a box around the pictures
// that count and shifts the images so that the box starts at (0, 0); most expected numbers below
// are raw offsets minus the box's corner. Update then steps the effects from a counter that
// restarts with a new dish. The generator is seeded because the sparkle's tint is drawn at random.
class DishViewTest : public ::testing::Test {
  protected:
    DishViewTest() {
        SetKit(&kit);
        RandomSeed(7);
        view.Initialize();
        view.Open();
    }
    ~DishViewTest() override {
        CKTexture::UnloadAll();
        SetKit(nullptr);
    }

    static KPoint At(CKCImage& image) { return image.GetPosition(); }
    // IsVisible adds 0 or 1 for an image, so the sum is the number of images shown.
    int VisibleCount() {
        int n = 0;
        for (CKCImage* image : All())
            n += image->IsVisible();
        return n;
    }
    // The view's eleven images, in the order they are drawn. An image added to the view must be
    // added here too, or VisibleCount and the tint checks will miss it.
    std::vector<CKCImage*> All() {
        return {&view.RainbowImage(),    &view.BottomLayer(),  &view.TopLayer(),
                &view.GlassImage(),      &view.SeasameImage(), &view.CherryImage(),
                &view.StrawberryImage(), &view.NutImage(),     &view.ParasolImage(),
                &view.LemonImage(),      &view.SparkleImage()};
    }

    // The kit is declared before the view, so it is built first and destroyed last.
    FakeKit kit;
    CCODish view;
};

// A macro, so that a failure is reported at the caller's line and with the image's expression. It
// evaluates its image argument twice, and the do-while makes it a single statement.
#define EXPECT_AT(image, ex, ey)                       \
    do {                                               \
        EXPECT_FLOAT_EQ((image).GetX(), ex) << #image; \
        EXPECT_FLOAT_EQ((image).GetY(), ey) << #image; \
    } while (0)

TEST_F(DishViewTest, ChildrenAreDrawnBackToFrontInTheirOrder) {
    const ComponentList& children = view.GetChildren();
    std::vector<CKComponent*> order;
    for (std::size_t i = 0; i < children.Size(); ++i)
        order.push_back(children.At(i));
    // This repeats the order in All on purpose: the child list decides what covers what, with the
    // rainbow behind the cake and the sparkle in front of everything.
    const std::vector<CKComponent*> expected = {
        &view.RainbowImage(), &view.BottomLayer(), &view.TopLayer(),        &view.GlassImage(),
        &view.SeasameImage(), &view.CherryImage(), &view.StrawberryImage(), &view.NutImage(),
        &view.ParasolImage(), &view.LemonImage(),  &view.SparkleImage()};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(VisibleCount(), 0) << "opened empty";
}

TEST_F(DishViewTest, LayersStandByFormAndTheFrameFitsThem) {
    struct Case {
        std::int32_t form;
        float y1, y2;
    };
    // The textures lie in groups of five per form, indexed by form * 5 + glaze. The y values are
    // raw heights: y1 for the upper layer and y2 for the lower one, so a two-layer ring is 22 - 12
    // = 10 higher than a single layer.
    for (Case c : {Case{FormRing, 12, 22}, Case{FormStar, 10, 18}, Case{FormWave, 14, 25}}) {
        // A single layer is shown by the top image, with the bottom image hidden, so code that
        // looks for the cake's main picture finds it in TopLayer in both cases.
        ASSERT_TRUE(view.PutContent(Cake(c.form, {GlazeJam})));
        EXPECT_EQ(view.TopLayer().GetTexture(),
                  &DishTextures.cakeLayers[static_cast<std::size_t>(c.form * 5 + GlazeJam)]);
        EXPECT_AT(view.TopLayer(), 0, 0);  // alone, the layer is the box
        EXPECT_FLOAT_EQ(view.GetWidth(), FixtureLayerWidth);
        EXPECT_FLOAT_EQ(view.GetHeight(), FixtureLayerHeight);
        EXPECT_EQ(VisibleCount(), 1);

        // Two layers: the lower one (y2 - y1) below the upper one.
        ASSERT_TRUE(view.PutContent(Cake(c.form, {GlazeEmpty, GlazeChocolate})));
        EXPECT_EQ(view.BottomLayer().GetTexture(),
                  &DishTextures.cakeLayers[static_cast<std::size_t>(c.form * 5)]);
        EXPECT_EQ(view.TopLayer().GetTexture(),
                  &DishTextures.cakeLayers[static_cast<std::size_t>(c.form * 5 + 1)]);
        EXPECT_AT(view.TopLayer(), 0, 0);
        EXPECT_AT(view.BottomLayer(), 0, c.y2 - c.y1);
        EXPECT_FLOAT_EQ(view.GetHeight(), FixtureLayerHeight + c.y2 - c.y1);
    }
}

TEST_F(DishViewTest, CakeAdditionsStandByFormAndTheCherryMatchesTheGlaze) {
    // Ring: top layer (0, 12), Seasame (0, 11), Nut (2, 13), Strawberry (16, 0), Cherry
    // (34, 7); the box starts at (0, 0) and reaches 34 + 36 = 70 < 76 across, 62 down.
    ASSERT_TRUE(view.PutContent(
        Cake(FormRing, {GlazeChocolate}, {AdditionSeasame, AdditionStrawberry, AdditionCherry})));
    EXPECT_AT(view.TopLayer(), 0, 12);
    EXPECT_AT(view.SeasameImage(), 0, 11);
    EXPECT_AT(view.StrawberryImage(), 16, 0);
    EXPECT_AT(view.CherryImage(), 34, 7);
    EXPECT_EQ(view.SeasameImage().GetTexture(), &DishTextures.seasameOnCake[FormRing]);
    EXPECT_EQ(view.CherryImage().GetTexture(), &DishTextures.cherriesOnCake[0]) << "red";
    EXPECT_FALSE(view.NutImage().IsVisible());
    // The width comes from the layer, since the cherry ends at 70. The height is the layer's
    // offset plus its own height, 12 + 50 = 62.
    EXPECT_FLOAT_EQ(view.GetWidth(), 76);
    EXPECT_FLOAT_EQ(view.GetHeight(), 62);

    // Wave with a nut and a cherry on jam: Nut (9, 19), Cherry (38, 12) reaching 74 across,
    // top layer at (0, 14). The box starts at y 12.
    ASSERT_TRUE(view.PutContent(Cake(FormWave, {GlazeJam}, {AdditionNut, AdditionCherry})));
    // With the box starting at y 12, the raw heights 14, 19 and 12 become 2, 7 and 0. The x values
    // stay as they are, because the layer stands at raw x 0.
    EXPECT_AT(view.TopLayer(), 0, 2);
    EXPECT_AT(view.NutImage(), 9, 7);
    EXPECT_AT(view.CherryImage(), 38, 0);
    EXPECT_EQ(view.CherryImage().GetTexture(), &DishTextures.cherriesOnCake[1]) << "dark";
    EXPECT_FALSE(view.StrawberryImage().IsVisible()) << "the last dish's strawberry is gone";

    // Lemon and parasol are not drawn on cakes.
    ASSERT_TRUE(view.PutContent(Cake(FormStar, {GlazeJam}, {AdditionLemon, AdditionParasol})));
    EXPECT_EQ(VisibleCount(), 1);
}

// CenterAt centres the cake layer and not the fitted frame, so an addition that makes the frame
// grow does not push the cake aside.
TEST_F(DishViewTest, ASeasameChangesTheFrameButACentredCakeStaysOnItsLayer) {
    ASSERT_TRUE(view.PutContent(Cake(FormStar, {GlazeSugarmilk})));
    view.CenterAt(200, 300);
    // Images are placed relative to the view, so the view's position plus the image's is where the
    // layer stands on the screen.
    const float plainLayerX = view.GetX() + view.TopLayer().GetX();
    const float plainLayerY = view.GetY() + view.TopLayer().GetY();
    const KSize plain = view.GetSize();

    // Star Seasame at (9, 14), layer at (0, 10): the overlay reaches 9 + 60 < 76, 14 + 30.
    ASSERT_TRUE(view.PutContent(Cake(FormStar, {GlazeSugarmilk}, {AdditionSeasame})));
    view.CenterAt(200, 300);
    EXPECT_FLOAT_EQ(plain.h, FixtureLayerHeight);
    EXPECT_FLOAT_EQ(view.GetHeight(), FixtureLayerHeight) << "inside the layer";
    ASSERT_TRUE(view.PutContent(Cake(FormStar, {GlazeSugarmilk}, {AdditionStrawberry})));
    view.CenterAt(200, 300);
    // The star layer's raw y is 10 and the strawberry starts at 0, so the frame grows by 10 at the
    // top. The view then moves up to 265, and the layer inside it stays at 275.
    EXPECT_FLOAT_EQ(view.GetHeight(), FixtureLayerHeight + 10) << "the strawberry sits above";
    EXPECT_FLOAT_EQ(view.GetX() + view.TopLayer().GetX(), plainLayerX);
    EXPECT_FLOAT_EQ(view.GetY() + view.TopLayer().GetY(), plainLayerY);
    EXPECT_FLOAT_EQ(plainLayerX, 200 - FixtureLayerWidth / 2);
    EXPECT_FLOAT_EQ(plainLayerY, 300 - FixtureLayerHeight / 2);
}

TEST_F(DishViewTest, ABurntCakeShowsOnlyItsBurntPictureAndCentresOnIt) {
    Dish burnt = Cake(FormWave, {GlazeJam, GlazeChocolate}, {AdditionCherry}, SpellLighting);
    burnt.dead = 1;
    ASSERT_TRUE(view.PutContent(burnt));
    EXPECT_EQ(VisibleCount(), 1);
    EXPECT_TRUE(view.TopLayer().IsVisible());
    // Entry 4 of a form's five textures is the burnt cake, whatever the glazes were.
    EXPECT_EQ(view.TopLayer().GetTexture(), &DishTextures.cakeLayers[FormWave * 5 + 4]);
    EXPECT_FALSE(view.RainbowImage().IsVisible());
    EXPECT_FLOAT_EQ(view.GetWidth(), FixtureLayerWidth);
    // Two layers, but the hidden bottom image is not the one to centre on.
    view.CenterAt(101, 100);
    // Half of the 76 by 50 layer is taken from the point: 101 - 38 = 63 and 100 - 25 = 75.
    EXPECT_FLOAT_EQ(view.GetX(), 63);
    EXPECT_FLOAT_EQ(view.GetY(), 75);
    // Burnt cakes do not wobble either.
    burnt.spell = SpellTrembling;
    view.PutContent(burnt);
    // 30 ticks are enough to tell: a cake that trembles would be stretched to about 1.08 by then.
    for (int i = 0; i < 30; ++i)
        view.Update();
    EXPECT_FLOAT_EQ(view.GetScaleY(), 1);
}

TEST_F(DishViewTest, GlassesCarryTheirAdditionsOnlyWhenFilled) {
    // The dish holds a parasol, but with no liquid only the glass is drawn, and the frame is the
    // glass alone.
    ASSERT_TRUE(view.PutContent(Drink(LiquidEmpty, {AdditionParasol})));
    EXPECT_EQ(VisibleCount(), 1);
    EXPECT_EQ(view.GlassImage().GetTexture(), &DishTextures.glasses[0]);
    EXPECT_FLOAT_EQ(view.GetWidth(), FixtureGlassWidth);

    // Cola: Cherry (10, -5), Lemon (24, -10), Parasol (-19, -17); the box starts at
    // (-19, -17) and reaches 24 + 30 = 54 across, 75 down.
    ASSERT_TRUE(view.PutContent(
        Drink(LiquidCola, {AdditionCherry, AdditionLemon, AdditionParasol}, SpellSparkling)));
    EXPECT_EQ(view.GlassImage().GetTexture(), &DishTextures.glasses[LiquidCola]);
    // The parasol has the smallest raw offsets, so it moves to (0, 0) and the others gain 19 and
    // 17: the cherry goes from (10, -5) to (29, 12). The frame is 54 + 19 = 73 wide and 75 + 17 =
    // 92 high.
    EXPECT_AT(view.GlassImage(), 19, 17);
    EXPECT_AT(view.CherryImage(), 29, 12);
    EXPECT_AT(view.LemonImage(), 43, 7);
    EXPECT_AT(view.ParasolImage(), 0, 0);
    EXPECT_EQ(view.CherryImage().GetTexture(), &DishTextures.cherriesOnGlass[1]);
    EXPECT_EQ(view.LemonImage().GetTexture(), &DishTextures.lemonsOnGlass[1]);
    EXPECT_EQ(view.ParasolImage().GetTexture(), &DishTextures.parasolsOnGlass[1]);
    EXPECT_FLOAT_EQ(view.GetWidth(), 73);
    EXPECT_FLOAT_EQ(view.GetHeight(), 92);
    // The sparkle (-25, -56) shows but reaches past the frame without widening it.
    EXPECT_TRUE(view.SparkleImage().IsVisible());
    // The sparkle gets the same shift as the rest, -25 + 19 = -6 and -56 + 17 = -39, so it stays
    // in step with the glass even though it takes no part in the box.
    EXPECT_AT(view.SparkleImage(), -6, -39);
    EXPECT_EQ(view.SparkleImage().GetTexture(), &DishTextures.sparkleFrames[0]);
    EXPECT_FALSE(view.RainbowImage().IsVisible());
    EXPECT_EQ(view.GetGlassPosition().x, 19);
    EXPECT_EQ(view.GetGlassPosition().y, 17);
    // A cake addition is not drawn on a glass.
    ASSERT_TRUE(view.PutContent(Drink(LiquidWater, {AdditionNut})));
    EXPECT_EQ(VisibleCount(), 1);
}

TEST_F(DishViewTest, EffectsStandByFormAndTopGlaze) {
    struct Case {
        std::int32_t form, glaze;
        float rx, ry, sx, sy;
    };
    // rx and ry are the rainbow's offsets from the top layer, sx and sy the sparkle's. Measuring
    // from the layer keeps the numbers free of the shift that fitting the frame brings.
    for (Case c : {Case{FormRing, GlazeChocolate, -9, -23, -15, -50},
                   Case{FormStar, GlazeSugarmilk, -3, -23, -12, -49},
                   Case{FormWave, GlazeJam, -2, -23, -10, -51}}) {
        ASSERT_TRUE(view.PutContent(Cake(c.form, {c.glaze}, {}, SpellLighting)));
        EXPECT_TRUE(view.RainbowImage().IsVisible());
        EXPECT_FALSE(view.SparkleImage().IsVisible());
        EXPECT_EQ(view.RainbowImage().GetTexture(), &DishTextures.rainbowFrames[0]);
        EXPECT_FLOAT_EQ(view.RainbowImage().GetX() - view.TopLayer().GetX(), c.rx);
        EXPECT_FLOAT_EQ(view.RainbowImage().GetY() - view.TopLayer().GetY(), c.ry);
        // The sparkle is placed although this spell keeps it hidden, so its position does not
        // depend on which effect shows.
        EXPECT_FLOAT_EQ(view.SparkleImage().GetX() - view.TopLayer().GetX(), c.sx);
        EXPECT_FLOAT_EQ(view.SparkleImage().GetY() - view.TopLayer().GetY(), c.sy);
        EXPECT_FLOAT_EQ(view.GetHeight(), FixtureLayerHeight) << "effects are not fitted";
    }
}

TEST_F(DishViewTest, HandItemsAndRunes) {
    for (std::int32_t kind = 0; kind < kAdditionKindCount; ++kind) {
        ASSERT_TRUE(view.PutContent(AdditionDish(kind)));
        EXPECT_EQ(VisibleCount(), 1);
        EXPECT_FLOAT_EQ(view.GetWidth(), FixtureInHandSize);
        // The two fractions tell truncation from rounding: both must end on 32, while 50.7 would
        // round up to 33.
        view.CenterAt(50.7f, 50.2f);
        EXPECT_FLOAT_EQ(view.GetX(), 32) << "truncated to whole pixels";
        EXPECT_FLOAT_EQ(view.GetY(), 32);
    }
    ASSERT_TRUE(view.PutContent(AdditionDish(AdditionStrawberry)));
    EXPECT_TRUE(view.StrawberryImage().IsVisible());
    EXPECT_EQ(view.StrawberryImage().GetTexture(),
              &DishTextures.additionsInHand[AdditionStrawberry]);
    // A rune in the hand: its effect image is not part of any box, so the view is empty.
    for (std::int32_t spell : {SpellLighting, SpellTrembling, SpellSparkling}) {
        ASSERT_TRUE(view.PutContent(SpellDish(spell)));
        EXPECT_EQ(VisibleCount(), 0);
        EXPECT_FLOAT_EQ(view.GetWidth(), 0);
        EXPECT_FLOAT_EQ(view.GetHeight(), 0);
        // The position is set first, so that a view left alone by CenterAt can be told from one
        // that was moved.
        view.SetPosition(10, 10);
        view.CenterAt(100, 100);
        EXPECT_FLOAT_EQ(view.GetX(), 10) << "no main image, no move";
    }
}

// PeekContent leaves the dish in place, while GetContent hands it over and empties the view, so a
// second GetContent returns an empty dish. The frame stays where it was until new content arrives.
TEST_F(DishViewTest, TakingTheDishEmptiesTheViewButKeepsItsFrame) {
    const Dish cake = Cake(FormRing, {GlazeJam}, {AdditionNut});
    view.PutContent(cake);
    view.CenterAt(100, 100);
    const KRect frame = view.GetRect();
    EXPECT_TRUE(view.PeekContent().IsSame(cake));
    EXPECT_TRUE(view.GetContent().IsSame(cake));
    EXPECT_EQ(VisibleCount(), 0);
    EXPECT_TRUE(view.PeekContent().IsEmpty());
    EXPECT_FALSE(KRect::Differs(view.GetRect(), frame));
    EXPECT_TRUE(view.GetContent().IsEmpty());
}

TEST_F(DishViewTest, EffectsStepTickByTick) {
    view.PutContent(Drink(LiquidWater, {}, SpellLighting));
    // A rainbow frame lasts 10 ticks and a round 25 frames, so 260 ticks go past the wrap: tick
    // 250 is back on frame 0 and tick 260 shows frame 1.
    for (int tick = 1; tick <= 260; ++tick) {
        view.Update();
        ASSERT_EQ(view.RainbowImage().GetTexture(),
                  &DishTextures.rainbowFrames[static_cast<std::size_t>((tick / 10) % 25)])
            << tick;
        EXPECT_FLOAT_EQ(view.RainbowImage().GetWidth(), FixtureRainbowWidth);
    }
    view.PutContent(Cake(FormStar, {GlazeJam}, {}, SpellSparkling));
    EXPECT_EQ(view.GetCounter(), 0u) << "a new dish restarts the effects";
    // A sparkle frame lasts 8 ticks and a round 17 frames, or 136 ticks; the 150 ticks cover the
    // wrap here as well.
    for (int tick = 1; tick <= 150; ++tick) {
        view.Update();
        ASSERT_EQ(view.SparkleImage().GetTexture(),
                  &DishTextures.sparkleFrames[static_cast<std::size_t>((tick / 8) % 17)])
            << tick;
    }
}

// 136 ticks are one full round of the sparkle, 17 frames of 8 ticks, so a new tint comes with the
// return to frame 0. The spell plays no part in it: a plain cake draws from the generator just the
// same.
TEST_F(DishViewTest, TheSparkleTintChangesEvery136TicksEvenWhenHidden) {
    view.PutContent(Cake(FormRing, {GlazeJam}));
    const KColor white{0xFF, 0xFF, 0xFF};
    auto same = [](KColor a, KColor b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    };
    // The expected tints are drawn first and the generator is then set back to the same seed. This
    // works only as long as Update makes no other draw, as one more would shift the sequence.
    RandomSeed(11);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(RandomU8(0, 4));
    RandomSeed(11);
    for (int round = 0; round < 4; ++round) {
        // 135 updates must leave the tint alone; the single update after the loop is the 136th,
        // which changes it.
        for (int tick = 1; tick < 136; ++tick)
            view.Update();
        if (round == 0) {
            EXPECT_TRUE(same(view.SparkleImage().GetColor(), white));
        }
        view.Update();
        EXPECT_TRUE(same(view.SparkleImage().GetColor(),
                         SparkleTints[static_cast<std::size_t>(expected[round])]))
            << round;
    }
    EXPECT_FALSE(view.SparkleImage().IsVisible());
}

TEST_F(DishViewTest, TremblingSquashesAroundTheBottomCentre) {
    view.PutContent(Cake(FormRing, {GlazeChocolate}, {}, SpellTrembling));
    EXPECT_EQ(VisibleCount(), 1) << "Trembling has no image";
    for (std::uint32_t tick = 1; tick <= 600; ++tick) {
        view.Update();
        // The table's swing is halved around 1: the peak of 1.615 gives 1.3075 and the low of 0.56
        // gives 0.78. The width is the inverse of the height, so the cake keeps its area while it
        // is squashed. Counting starts at tick 1, so entry 0 is first used after a whole round.
        const float s = 0.5f * TremblingTable()[tick % kTremblingLength] + 0.5f;
        ASSERT_FLOAT_EQ(view.GetScaleY(), s) << tick;
        ASSERT_FLOAT_EQ(view.GetScaleX(), 1 / s);
        ASSERT_FLOAT_EQ(view.GetPivotX(), 0.5f);
        ASSERT_FLOAT_EQ(view.GetPivotY(), 0.95f);
    }
    view.PutContent(Cake(FormRing, {GlazeChocolate}));
    // The scale and the pivot are looked at after one Update with the plain cake, which has to
    // undo what the last trembling tick left behind.
    view.Update();
    EXPECT_FLOAT_EQ(view.GetScaleX(), 1);
    EXPECT_FLOAT_EQ(view.GetScaleY(), 1);
    EXPECT_FLOAT_EQ(view.GetPivotY(), 0.5f);
}

TEST_F(DishViewTest, DimmingTintsEveryImageAndUndimmingMakesThemWhite) {
    view.PutContent(Cake(FormRing, {GlazeJam}, {AdditionCherry}, SpellSparkling));
    view.Dim();
    // Hidden images are tinted too. This dish shows just three of the eleven, yet the whole list
    // must follow.
    for (CKCImage* image : All()) {
        EXPECT_EQ(image->GetColor().red, DimTint.red);
        EXPECT_EQ(image->GetColor().blue, DimTint.blue);
    }
    view.Undim();
    for (CKCImage* image : All()) {
        EXPECT_EQ(image->GetColor().red, 0xFF);
        EXPECT_EQ(image->GetColor().green, 0xFF);
    }
}

TEST_F(DishViewTest, ViewsShareTheirPicturesAndLoadThemOnce) {
    CCODish second;
    // The capture starts after the fixture has opened its own view, so it holds only what the
    // second view logs while it sets up.
    LogCapture log;
    second.Initialize();
    second.Open();
    EXPECT_TRUE(log.texts.empty());
    second.PutContent(Cake(FormStar, {GlazeJam}));
    view.PutContent(Cake(FormStar, {GlazeJam}));
    EXPECT_EQ(second.TopLayer().GetTexture(), view.TopLayer().GetTexture());
    for (const CKTexture& t : DishTextures.rainbowFrames)
        EXPECT_EQ(t.GetImageWidth(), FixtureRainbowWidth);
    for (const CKTexture& t : DishTextures.cakeLayers)
        EXPECT_TRUE(t.HasSource());
}

TEST(TremblingTable, PassesThroughItsGivenPointsAndRepeatsWithoutAJump) {
    const auto& t = TremblingTable();
    struct Point {
        int index;
        float value;
    };
    // The values add up from the steps: 30 entries of 0.004 lead from 1.4 at 79 to 1.52 at 109,
    // and the fall from 169 to 190 is 0.001 + 0.002 + ... + 0.021 = 0.231, giving 1.615 - 0.231 =
    // 1.384.
    for (Point p :
         {Point{0, 1.005f},   Point{35, 1.18f},   Point{70, 1.355f},  Point{79, 1.4f},
          Point{109, 1.52f},  Point{129, 1.58f},  Point{139, 1.6f},   Point{140, 1.601f},
          Point{149, 1.61f},  Point{163, 1.615f}, Point{169, 1.615f}, Point{190, 1.384f},
          Point{201, 0.977f}, Point{210, 0.644f}, Point{214, 0.56f},  Point{222, 0.56f},
          Point{234, 0.62f},  Point{250, 0.893f}, Point{263, 0.996f}, Point{279, 1.003f}}) {
        EXPECT_NEAR(t[static_cast<std::size_t>(p.index)], p.value, 1e-5) << p.index;
    }
    // The steps the description gives: rising 0.005, 0.004, 0.003, 0.002, 0.001; falling
    // by 0.001 more each entry from 170 to 190.
    EXPECT_NEAR(t[100] - t[99], 0.004, 1e-5);
    EXPECT_NEAR(t[120] - t[119], 0.003, 1e-5);
    EXPECT_NEAR(t[170] - t[169], -0.001, 1e-5);
    EXPECT_NEAR(t[190] - t[189], -0.021, 1e-5);
    EXPECT_NEAR(t[191] - t[190], -0.032, 1e-5);
    EXPECT_NEAR(t[202] - t[201], -0.045, 1e-5);
    EXPECT_NEAR(t[214] - t[213], -0.015, 1e-5);
    // Smooth: no step larger than the steepest given, none between 214 and 222 away from
    // rest, and the climb back never overshoots.
    double steepestClimb = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        // The steepest given step is 0.045, at 202; the bit on top leaves room for float rounding.
        EXPECT_LE(std::abs(t[i] - t[i - 1]), 0.0451) << i;
        if (i > 222) {
            EXPECT_GE(t[i], t[i - 1]) << i;
            steepestClimb = std::max(steepestClimb, double(t[i] - t[i - 1]));
        }
    }
    // Both ends of this stretch are 0.56, and the entries between them may bulge by no more than
    // 0.005.
    for (std::size_t i = 214; i <= 222; ++i)
        EXPECT_NEAR(t[i], 0.56, 0.005) << i;
    EXPECT_NEAR(steepestClimb, 0.021, 0.003);
    EXPECT_LE(t[279], 1.005f);
    // The step from the last entry back to the first is 1.005 - 1.003 = 0.002, no larger than its
    // neighbours, so the wrap does not show.
    EXPECT_NEAR(t[0] - t[279], 0.002, 1e-5) << "it repeats without a jump";
}

}  // namespace
