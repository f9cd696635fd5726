// The stock plates: what each takes, the pile, the copies it gives back, and that the three
// plates and the rules model agree on every plain cake the scene offers them.

#include <gtest/gtest.h>

#include "CounterFixture.h"
#include "game/actors/CCOStockPlate.h"

namespace {

using LevelModel::ClickObject;
using LevelModel::Hand;
using LevelModel::ObjectSlots;

class StockPlateTest : public KitchenTest {
  protected:
    StockPlateTest() {
        for (CCOStockPlate* plate : Plates()) {
            plate->Initialize();
            plate->Open();
            plate->SetLevel(1);
            plate->SetTipRequest(hints.Request());
        }
    }
    std::array<CCOStockPlate*, 3> Plates() { return {&ring, &star, &wave}; }
    int VisibleCakes(CCOStockPlate& plate) {
        int n = 0;
        for (int i = 0; i < kStockPileSize; ++i)
            n += plate.CakeImage(i).IsVisible();
        return n;
    }
    // A held item offered as the scene offers it: the model first, then the plates in the
    // order ring, star, wave. True when a plate took it.
    bool OfferPlain(const Dish& held, int clicked) {
        Hand = held;
        const bool modelTook = ClickObject(clicked);
        bool taken = false;
        for (CCOStockPlate* plate : Plates())
            taken = taken || plate->PutContent(held);
        EXPECT_EQ(modelTook, taken) << held.Describe().size();
        return taken;
    }

    CCOPlateCircle ring;
    CCOPlateStar star;
    CCOPlateWave wave;
};

TEST_F(StockPlateTest, EachPlateTakesOnlyAPlainCakeOfItsForm) {
    struct Case {
        const char* name;
        Dish held;
        bool taken;
    };
    const Case cases[] = {
        {"plain ring", PlainCake(FormRing), true},
        {"plain ring with a spell", WithSpell(PlainCake(FormRing), SpellLighting), true},
        {"glazed", Cake(FormRing, {GlazeJam}), false},
        {"two layers", Cake(FormRing, {GlazeEmpty, GlazeEmpty}), false},
        {"with a cherry", Cake(FormRing, {GlazeEmpty}, {AdditionCherry}), false},
        {"burnt", Burnt(PlainCake(FormRing)), false},
        {"other form", PlainCake(FormStar), false},
        {"a drink", Drink(LiquidCola), false},
        {"an addition", AdditionDish(AdditionNut), false},
        {"nothing", EmptyDish(), false},
    };
    for (const Case& c : cases) {
        ring.Reset();
        ring.SetLevel(1);
        EXPECT_EQ(ring.PutContent(c.held), c.taken) << c.name;
        EXPECT_EQ(ring.GetCount(), c.taken ? 1 : 0) << c.name;
    }
    ring.SetLevel(0);  // absent this level: takes nothing and shows no plate
    EXPECT_FALSE(ring.PutContent(PlainCake(FormRing)));
    EXPECT_FALSE(ring.PlateImage().IsVisible());
    EXPECT_TRUE(ring.PeekContent().IsEmpty());
}

TEST_F(StockPlateTest, ThePileHoldsFiveAndGivesCopiesOfTheLastCake) {
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(star.PutContent(PlainCake(FormStar)));
        EXPECT_EQ(VisibleCakes(star), n);
    }
    const Dish spelled = WithSpell(PlainCake(FormStar), SpellSparkling);
    EXPECT_FALSE(star.PutContent(spelled));  // the sixth
    EXPECT_EQ(VisibleCakes(star), 5);
    EXPECT_TRUE(star.CakeImage(4).IsVisible());

    Dish taken = star.GetContent();
    EXPECT_TRUE(SameRecord(taken, PlainCake(FormStar)));
    EXPECT_FALSE(star.CakeImage(4).IsVisible());  // the top of the pile goes
    ASSERT_TRUE(star.PutContent(spelled));
    for (int left = 5; left >= 1; --left) {
        EXPECT_TRUE(SameRecord(star.PeekContent(), spelled));
        taken = star.GetContent();
        EXPECT_TRUE(SameRecord(taken, spelled)) << left;
        EXPECT_EQ(star.GetCount(), left - 1);
        EXPECT_EQ(VisibleCakes(star), left - 1);
    }
    EXPECT_TRUE(star.PeekContent().IsEmpty());
    EXPECT_TRUE(hints.tips.empty());
    EXPECT_TRUE(star.GetContent().IsEmpty());
    ASSERT_EQ(hints.tips.size(), 1u);
    EXPECT_EQ(hints.tips[0].first, 57);
    EXPECT_EQ(hints.tips[0].candidates, (std::vector<std::int32_t>{20, 28, 43, 47}));
}

// The layout is read when a plate is initialised.
template <class Plate>
void ExpectPlaced(float wideX, float narrowX, float y) {
    for (std::uint8_t wide : {1, 0}) {
        WideMode = wide;
        Plate plate;
        plate.Initialize();
        EXPECT_FLOAT_EQ(plate.GetX(), wide ? wideX : narrowX);
        EXPECT_FLOAT_EQ(plate.GetY(), y);
    }
    WideMode = 1;
}

TEST_F(StockPlateTest, PlatesStandWhereTheLayoutPutsThem) {
    ExpectPlaced<CCOPlateCircle>(888, 760, 549);
    ExpectPlaced<CCOPlateStar>(964, 836, 568);
    ExpectPlaced<CCOPlateWave>(1040, 912, 577);
    EXPECT_FLOAT_EQ(wave.CakeImage(0).GetY(), 58);
    EXPECT_FLOAT_EQ(star.CakeImage(3).GetY(), 21);
    EXPECT_FLOAT_EQ(ring.PlateImage().GetY(), 57);
}

TEST_F(StockPlateTest, PlatesAndModelAgreeOnEveryCakeOffered) {
    // Every kind of cake the scene may offer, onto plates that are empty, partly filled or
    // full; the model is told first and the three plates are then offered the cake in turn.
    const Dish offers[] = {
        PlainCake(FormRing),
        PlainCake(FormStar),
        PlainCake(FormWave),
        WithSpell(PlainCake(FormWave), SpellTrembling),
        Burnt(PlainCake(FormRing)),
        Cake(FormStar, {GlazeEmpty}, {AdditionNut}),
        Cake(FormStar, {GlazeEmpty}, {}, SpellLighting),
    };
    for (int filled : {0, 2, 5}) {
        for (const Dish& offer : offers) {
            LevelModel::StartLevel();
            for (CCOStockPlate* plate : Plates()) {
                plate->Reset();
                plate->SetLevel(1);
            }
            for (int i = 0; i < filled; ++i)
                ASSERT_TRUE(OfferPlain(PlainCake(offer.form), ObjectRingStock));
            const bool taken = OfferPlain(offer, ObjectStarStock);
            EXPECT_EQ(taken, !offer.dead && offer.additionCount == 0 && filled < 5);
            for (CCOStockPlate* plate : Plates()) {
                const ObjectSlot& slot = ObjectSlots[plate->Look().kind];
                EXPECT_EQ(plate->GetCount(), slot.count) << plate->Look().kind;
                EXPECT_TRUE(SameRecord(plate->PeekContent(), slot.count ? slot.dish : Dish{}));
            }
            // Taking every cake back gives the same cakes on both sides.
            CCOStockPlate& own = *Plates()[offer.form];
            while (own.GetCount() > 0) {
                Hand = EmptyDish();
                const Dish fromPlate = own.GetContent();
                ASSERT_TRUE(ClickObject(own.Look().kind));
                EXPECT_TRUE(SameRecord(Hand, fromPlate));
            }
        }
    }
}

}  // namespace
