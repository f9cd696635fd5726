// The assembly plates: every kind of hand onto every kind of plate, checked against the
// rules model as the playing scene drives both; the hints of refused clicks; the dish view
// centred on the plate; the layout.

#include <gtest/gtest.h>

#include "CounterFixture.h"
#include "game/actors/CCOAssemblyPlate.h"

namespace {

using LevelModel::ClickObject;
using LevelModel::Hand;
using LevelModel::ObjectSlots;

// Two real plates, left and right, both brought to level 1 and wired to the hint recorder, so a
// test can use either one without further setup.
class AssemblyPlateTest : public KitchenTest {
  protected:
    AssemblyPlateTest() {
        // The casts give both list elements the same pointer type, which the braced list needs.
        // Setup then runs through the base class, the same for both sides.
        for (CCOAssemblyPlate* plate :
             {static_cast<CCOAssemblyPlate*>(&left), static_cast<CCOAssemblyPlate*>(&right)}) {
            plate->Initialize();
            plate->Open();
            plate->SetLevel(1);
            plate->SetTipRequest(hints.Request());
        }
    }
    // Puts `dish` on the plate and in the model's record of it.
    void Lay(CCOAssemblyPlate& plate, const Dish& dish) {
        // Reset leaves the plate at level 0, where it refuses dishes, so SetLevel(1) has to come
        // before the put.
        plate.Reset();
        plate.SetLevel(1);
        // An empty dish needs no put. A record with a spell but no dish cannot be put as it is, so
        // the spell is cast on the empty plate, which leads to the same record.
        if (dish.type != DishNone || dish.spell != SpellNone) {
            ASSERT_TRUE(plate.PutContent(dish.type == DishNone ? SpellDish(dish.spell) : dish));
        }
        // The model's slot is written directly and not through ClickObject, so laying the plate
        // does not touch the model's hand.
        ObjectSlots[plate.Look().kind].dish = dish;
        // Proves that plate and model start out equal. A failed ASSERT leaves just this helper,
        // not the test that called it, so later failures may follow from this one.
        ASSERT_TRUE(SameRecord(plate.PeekContent(), dish));
    }
    int Plays() const {
        int n = 0;
        // The comparison adds 1 for a Play and 0 for other channel calls. The count covers the
        // calls since the records were last cleared.
        for (const FakeChannelCall& call : kit.channelCalls)
            n += call.op == FakeChannelOp::Play;
        return n;
    }

    CCOLeftPlate left;
    CCORightPlate right;
};

// No expected outcome is written down here: plate and model each apply the rules on their own, and
// the test asks that they agree. A rule changed on one side alone fails in the cases it touches.
TEST_F(AssemblyPlateTest, EveryHandOntoEveryPlateAgreesWithTheModel) {
    // The empty hand stands for a take; the others are puts. Cakes come plain, glazed, in two
    // layers, decorated, under a spell and burnt, since each of these can change what a plate does
    // with them.
    const Dish hands[] = {
        EmptyDish(),
        PlainCake(FormRing),
        Cake(FormRing, {GlazeChocolate}),
        Cake(FormStar, {GlazeJam}),
        Cake(FormRing, {GlazeJam, GlazeSugarmilk}),
        Cake(FormRing, {GlazeJam}, {AdditionCherry, AdditionNut}),
        Cake(FormRing, {GlazeSugarmilk}, {}, SpellTrembling),
        Burnt(PlainCake(FormRing)),
        Burnt(Cake(FormStar, {GlazeJam})),
        EmptyGlass(),
        Drink(LiquidCola),
        Drink(LiquidWater, {AdditionLemon}, SpellLighting),
        AdditionDish(AdditionCherry),
        AdditionDish(AdditionLemon),
        AdditionDish(AdditionSeasame),
        AdditionDish(AdditionStrawberry),
        AdditionDish(AdditionNut),
        AdditionDish(AdditionParasol),
        SpellDish(SpellLighting),
        SpellDish(SpellSparkling),
    };
    // The plates include the limits: two layers, three additions on a cake and three on a drink. A
    // star cake stands among the ring ones so that forms can differ.
    const Dish plates[] = {
        EmptyDish(),
        WithSpell(EmptyDish(), SpellTrembling),
        PlainCake(FormRing),
        Cake(FormRing, {GlazeJam}),
        Cake(FormRing, {GlazeChocolate, GlazeJam}),
        Cake(FormRing, {GlazeJam}, {AdditionCherry}),
        Cake(FormRing, {GlazeJam}, {AdditionCherry, AdditionNut, AdditionStrawberry}),
        Cake(FormRing, {GlazeJam}, {}, SpellSparkling),
        Cake(FormStar, {GlazeChocolate}),
        EmptyGlass(),
        Drink(LiquidCola),
        Drink(LiquidCola, {AdditionCherry}),
        Drink(LiquidChampagne, {AdditionCherry, AdditionLemon, AdditionParasol}),
    };
    int cases = 0;
    for (CCOAssemblyPlate* plate :
         {static_cast<CCOAssemblyPlate*>(&left), static_cast<CCOAssemblyPlate*>(&right)}) {
        const int kind = plate->Look().kind;
        for (const Dish& hand : hands) {
            for (const Dish& before : plates) {
                ++cases;
                // The indexes come from the distance between each element and the start of its
                // array, which works because both loops run by reference. They lead straight to
                // the two table rows of a failing case.
                SCOPED_TRACE("hand " + std::to_string(&hand - hands) + ", plate " +
                             std::to_string(&before - plates) + ", kind " + std::to_string(kind));
                // Each pair starts from a freshly laid plate, so one case cannot leak into the
                // next. The hand is set right after it, because ClickObject works on that global.
                Lay(*plate, before);
                Hand = hand;
                if (hand.IsEmpty()) {
                    // A take: the plate gives its dish up, then the model is told.
                    const Dish taken = plate->GetContent();
                    // The model is told after the plate, and its hand must then hold the same dish
                    // the plate gave up. From an empty plate it must report that nothing was
                    // taken.
                    const bool modelTook = ClickObject(kind);
                    EXPECT_EQ(modelTook, !before.IsEmpty());
                    EXPECT_TRUE(before.IsEmpty() || SameRecord(Hand, taken));
                    EXPECT_TRUE(plate->PeekContent().IsEmpty());
                    EXPECT_TRUE(ObjectSlots[kind].dish.IsEmpty() || before.IsEmpty());
                    // A take has no put to follow. Going on would offer the empty hand to the
                    // plate.
                    continue;
                }
                // A put: the plate first, then the model; the scene's hand becomes the model's.
                const bool plateTook = plate->PutContent(hand);
                // The plate answers with a bool and leaves the hand alone; ClickObject is what
                // changes Hand. Comparing Hand afterwards therefore checks the model's half of an
                // exchange.
                const bool modelTook = ClickObject(kind);
                EXPECT_EQ(plateTook, modelTook);
                EXPECT_TRUE(SameRecord(plate->PeekContent(), ObjectSlots[kind].dish));
                if (plateTook) {
                    // The hand either empties or takes what the plate held (an exchange).
                    EXPECT_TRUE(Hand.IsEmpty() || SameRecord(Hand, before));
                } else {
                    // A refusal must change nothing: the model still holds the offered dish and
                    // the plate still has what lay there before.
                    EXPECT_TRUE(SameRecord(Hand, hand));
                    EXPECT_TRUE(SameRecord(plate->PeekContent(), before));
                }
            }
        }
    }
    // Makes sure the loops covered the full table: 2 plates, 20 hands and 13 contents give 520
    // cases. A dish added to either list needs its number changed here too.
    EXPECT_EQ(cases, 2 * 20 * 13);
}

// Names the outcomes outright, which the comparison with the model cannot do: there both sides
// could be wrong in the same way.
TEST_F(AssemblyPlateTest, StackingExchangingAndCasting) {
    struct Case {
        const char* name;
        Dish plate, held;
        // Says just that the plate accepted the dish. Stacking, exchanging and using up all count
        // as taken, and the dish expected afterwards tells them apart.
        bool taken;
        Dish after;
    };
    // A plain cake counts as a layer without glaze: jam on it gives {GlazeEmpty, GlazeJam}. A cake
    // stacks when the form matches and the plate has one undecorated layer; the exchange rows each
    // break one of these, and the plate then ends up with exactly the held dish. The second cherry
    // is accepted although the plate stays as it was.
    const Case cases[] = {
        {"a glazed cake on a plain one stacks", PlainCake(FormRing), Cake(FormRing, {GlazeJam}),
         true, Cake(FormRing, {GlazeEmpty, GlazeJam})},
        {"the top's additions and spell come along", Cake(FormStar, {GlazeChocolate}),
         Cake(FormStar, {GlazeJam}, {AdditionNut}, SpellLighting), true,
         Cake(FormStar, {GlazeChocolate, GlazeJam}, {AdditionNut}, SpellLighting)},
        {"another form is exchanged", Cake(FormStar, {GlazeJam}), Cake(FormRing, {GlazeJam}), true,
         Cake(FormRing, {GlazeJam})},
        {"onto a decorated cake is exchanged", Cake(FormRing, {GlazeJam}, {AdditionCherry}),
         Cake(FormRing, {GlazeJam}), true, Cake(FormRing, {GlazeJam})},
        {"onto two layers is exchanged", Cake(FormRing, {GlazeJam, GlazeJam}),
         Cake(FormRing, {GlazeChocolate}), true, Cake(FormRing, {GlazeChocolate})},
        {"a burnt cake is refused", PlainCake(FormRing), Burnt(PlainCake(FormRing)), false,
         PlainCake(FormRing)},
        {"a spell on an empty plate", EmptyDish(), SpellDish(SpellTrembling), true,
         WithSpell(EmptyDish(), SpellTrembling)},
        {"a spell replaces a spell", Drink(LiquidCola, {}, SpellLighting),
         SpellDish(SpellSparkling), true, Drink(LiquidCola, {}, SpellSparkling)},
        {"a second cherry is used up", Cake(FormRing, {GlazeJam}, {AdditionCherry}),
         AdditionDish(AdditionCherry), true, Cake(FormRing, {GlazeJam}, {AdditionCherry})},
        {"a lemon goes on a drink", Drink(LiquidWater), AdditionDish(AdditionLemon), true,
         Drink(LiquidWater, {AdditionLemon})},
    };
    for (const Case& c : cases) {
        Lay(left, c.plate);
        EXPECT_EQ(left.PutContent(c.held), c.taken) << c.name;
        EXPECT_TRUE(SameRecord(left.PeekContent(), c.after)) << c.name;
    }
    // None of these cases asks for a hint, not even the burnt cake that is turned away.
    EXPECT_TRUE(hints.tips.empty());
}

TEST_F(AssemblyPlateTest, RefusedAdditionsAndEmptyTakesAskForTheirHints) {
    struct Case {
        const char* name;
        Dish plate, held;
        // The hint asked for, followed by the further candidates passed along with it; their order
        // is compared too.
        std::int32_t first;
        std::vector<std::int32_t> candidates;
    };
    // The rows cover three reasons for a refusal: an addition that does not suit the dish asks for
    // 18, one with no dish below it for 19, and one too many for 56. A strawberry does suit a
    // cake, so in the last row it is the three additions already there that stop it.
    const Case cases[] = {
        {"a lemon on a cake",
         Cake(FormRing, {GlazeJam}),
         AdditionDish(AdditionLemon),
         18,
         {47, 53}},
        {"a parasol on a cake", PlainCake(FormWave), AdditionDish(AdditionParasol), 18, {47, 53}},
        {"a nut on a drink", Drink(LiquidCola), AdditionDish(AdditionNut), 18, {47, 53}},
        {"an addition on nothing", EmptyDish(), AdditionDish(AdditionCherry), 19, {20, 21}},
        {"a fourth addition",
         Cake(FormRing, {GlazeJam}, {AdditionCherry, AdditionNut, AdditionSeasame}),
         AdditionDish(AdditionStrawberry),
         56,
         {42, 47}},
    };
    for (const Case& c : cases) {
        Lay(right, c.plate);
        // Cleared after laying the plate, so the one hint counted below can come only from the put
        // under test.
        hints.tips.clear();
        EXPECT_FALSE(right.PutContent(c.held)) << c.name;
        ASSERT_EQ(hints.tips.size(), 1u) << c.name;
        EXPECT_EQ(hints.tips[0].first, c.first) << c.name;
        EXPECT_EQ(hints.tips[0].candidates, c.candidates) << c.name;
        // The refused addition must not have left a trace on the dish.
        EXPECT_TRUE(SameRecord(right.PeekContent(), c.plate)) << c.name;
    }
    // A thrown addition that does not suit the plate is refused without a hint.
    Lay(right, Cake(FormRing, {GlazeJam}));
    hints.tips.clear();
    EXPECT_FALSE(right.PutThrown(AdditionDish(AdditionLemon)));
    // The same cake takes a nut thrown at it, so the refusal before it was about the lemon and not
    // about throwing.
    EXPECT_TRUE(right.PutThrown(AdditionDish(AdditionNut)));
    EXPECT_TRUE(hints.tips.empty());
    EXPECT_TRUE(right.PeekContent().HasAddition(AdditionNut));
    EXPECT_FALSE(right.PutContent(AdditionDish(AdditionLemon)));
    EXPECT_EQ(hints.tips.size(), 1u);  // the player's own put still asks for one
    // A burnt cake and level 0 are refused silently.
    hints.tips.clear();
    Lay(right, EmptyDish());
    // The plate is empty and at level 1, so it is the burning alone that makes it refuse.
    EXPECT_FALSE(right.PutContent(Burnt(PlainCake(FormStar))));
    // This time no SetLevel follows the Reset, so the plate stays at level 0. It refuses even a
    // plain cake, and a take from it gives nothing and asks for nothing.
    right.Reset();
    EXPECT_FALSE(right.PutContent(PlainCake(FormStar)));
    EXPECT_TRUE(right.GetContent().IsEmpty());
    EXPECT_TRUE(hints.tips.empty());
    // Taking from an empty plate.
    right.SetLevel(1);
    // The same take as before, but at level 1: it still gives nothing and now asks for a hint.
    EXPECT_TRUE(right.GetContent().IsEmpty());
    ASSERT_EQ(hints.tips.size(), 1u);
    EXPECT_EQ(hints.tips[0].first, 57);
    EXPECT_EQ(hints.tips[0].candidates, (std::vector<std::int32_t>{20}));
}

TEST_F(AssemblyPlateTest, TheDishIsShownCentredOnThePlateWithItsSound) {
    EXPECT_TRUE(left.PlateImage().IsVisible());
    EXPECT_FLOAT_EQ(left.PlateImage().GetX(), 12);
    EXPECT_FLOAT_EQ(left.PlateImage().GetY(), 52);
    EXPECT_FALSE(left.DishView().IsVisible());
    // Drops what the setup recorded, so the one Play counted below belongs to the put.
    kit.ClearRecords();
    ASSERT_TRUE(left.PutContent(Cake(FormStar, {GlazeJam})));
    EXPECT_EQ(Plays(), 1);
    CCODish& view = left.DishView();
    EXPECT_TRUE(view.IsVisible());
    CKCImage& layer = view.TopLayer();  // a one-layer cake's picture
    // The layer's position is relative to the dish view, so both are added before half the size.
    // With the 76 x 50 layer picture of the pack, a centre of (60, 84) puts its corner near (22,
    // 59). Half a pixel is allowed for rounding.
    EXPECT_NEAR(view.GetX() + layer.GetX() + layer.GetWidth() / 2, 60, 0.5);
    EXPECT_NEAR(view.GetY() + layer.GetY() + layer.GetHeight() / 2, 84, 0.5);
    // A spell makes no sound; taking the dish hides the view.
    kit.ClearRecords();
    ASSERT_TRUE(left.PutContent(SpellDish(SpellLighting)));
    EXPECT_EQ(Plays(), 0);
    // The spell was cast on the cake that lay there, so it leaves the plate together with the
    // dish.
    EXPECT_EQ(left.GetContent().spell, SpellLighting);
    EXPECT_FALSE(view.IsVisible());
    // The plate's picture shows only while it is there this level.
    left.SetLevel(0);
    EXPECT_FALSE(left.PlateImage().IsVisible());
    EXPECT_TRUE(left.PeekContent().IsEmpty());

    left.Dim();
    // Green stands in for the whole tint here: dimming lowers it to 0x8C and undimming brings back
    // the full 0xFF.
    EXPECT_EQ(left.PlateImage().GetColor().green, 0x8C);
    left.Undim();
    EXPECT_EQ(left.PlateImage().GetColor().green, 0xFF);
}

// Checks one plate class in both screen layouts. Height, width and y are the same in the two; x is
// what the caller gives for each.
template <class Plate>
void ExpectPlaced(float wideX, float narrowX) {
    for (std::uint8_t wide : {1, 0}) {
        // Set before the plate exists, and a new plate is made for each mode, so the rect read
        // below belongs to the layout just chosen and not to an earlier Initialize.
        WideMode = wide;
        Plate plate;
        plate.Initialize();
        const KRect r = plate.GetRect();
        EXPECT_FLOAT_EQ(r.x, wide ? wideX : narrowX);
        EXPECT_FLOAT_EQ(r.y, 527);
        EXPECT_FLOAT_EQ(r.w, 125);
        EXPECT_FLOAT_EQ(r.h, 165);
    }
    // WideMode is a global that outlives this test, so it is set back to wide for whatever runs
    // next.
    WideMode = 1;
}

TEST_F(AssemblyPlateTest, PlatesStandWhereTheLayoutPutsThem) {
    // Both plates move left by the same 128 pixels in the narrow layout: 395 - 267 and 758 - 630.
    ExpectPlaced<CCOLeftPlate>(395, 267);
    ExpectPlaced<CCORightPlate>(758, 630);
    // The sounds are panned to the side the plate stands on, by equal amounts. A different sound
    // is taken on each side, so the check is not tied to a single one.
    EXPECT_EQ(left.Sound(PlateSoundGlass).GetPanning(), -40);
    EXPECT_EQ(right.Sound(PlateSoundPutCake).GetPanning(), 40);
}

}  // namespace
