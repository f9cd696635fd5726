/*
 * Checks how dishes are compared, from strict equality to the looser questions asked while an
 * order is being put together. IsSame wants equal contents, Matches holds a made dish against an
 * order, LacksOnlyCherry wants a difference of exactly one addition, and CanBecome asks whether
 * further work can still lead from one dish to another. AdditionsFit checks the subset rule on
 * bare arrays, and Describe must give text even for fields out of range. The dishes are plain
 * values built in each test, with no level started.
 */
#include "game/rules/Dish.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"

namespace {

TEST(DishTest, SameComparesWhatTheTypeUses) {
    Dish noneA, noneB;
    // An empty dish still has form and spell fields, which may hold leftovers; here only noneB has
    // them set, and the two must compare equal.
    noneB.form = FormWave;
    noneB.spell = SpellSparkling;
    EXPECT_TRUE(noneA.IsSame(noneB));  // empty dishes whatever their other fields hold

    EXPECT_FALSE(Cake(FormRing, {GlazeChocolate}).IsSame(Drink(LiquidWater)));
    // Additions are a set.
    EXPECT_TRUE(Cake(FormStar, {GlazeJam}, {AdditionCherry, AdditionNut})
                    .IsSame(Cake(FormStar, {GlazeJam}, {AdditionNut, AdditionCherry})));
    // The second cake has every addition of the first plus a nut, so a one-way subset test would
    // call them equal; the counts must agree too.
    EXPECT_FALSE(Cake(FormStar, {GlazeJam}, {AdditionCherry})
                     .IsSame(Cake(FormStar, {GlazeJam}, {AdditionCherry, AdditionNut})));
    // Burnt counts on cakes only.
    EXPECT_FALSE(Burnt(Cake(FormRing, {GlazeJam})).IsSame(Cake(FormRing, {GlazeJam})));
    EXPECT_TRUE(Burnt(Drink(LiquidCola)).IsSame(Drink(LiquidCola)));
    EXPECT_FALSE(Cake(FormRing, {GlazeJam}).IsSame(Cake(FormRing, {GlazeJam}, {}, SpellLighting)));
    EXPECT_FALSE(Cake(FormRing, {GlazeJam, GlazeJam}).IsSame(Cake(FormRing, {GlazeJam})));
    EXPECT_TRUE(AdditionDish(AdditionLemon).IsSame(AdditionDish(AdditionLemon)));
    EXPECT_FALSE(SpellDish(SpellLighting).IsSame(SpellDish(SpellTrembling)));
}

TEST(DishTest, MatchesTakesAnySpellForAnother) {
    EXPECT_FALSE(Dish{}.Matches(Dish{}));
    EXPECT_FALSE(AdditionDish(AdditionNut).Matches(AdditionDish(AdditionNut)));
    Dish noLayers = PlainCake(FormRing);
    noLayers.layerCount = 0;
    EXPECT_FALSE(noLayers.Matches(noLayers));

    const Dish ordered = Cake(FormWave, {GlazeJam}, {AdditionCherry}, SpellLighting);
    EXPECT_TRUE(Cake(FormWave, {GlazeJam}, {AdditionCherry}, SpellTrembling).Matches(ordered));
    EXPECT_TRUE(Cake(FormWave, {GlazeJam}, {AdditionCherry}).Matches(ordered));
    // The spell rule works in one direction: an order with a spell accepts another spell or none,
    // but a spell on the made dish fails when the order has none. The receiver is the dish made
    // and the argument the order, so swapping them changes the answer.
    EXPECT_FALSE(Cake(FormWave, {GlazeJam}, {AdditionCherry}, SpellLighting)
                     .Matches(Cake(FormWave, {GlazeJam}, {AdditionCherry})));
    EXPECT_FALSE(Cake(FormStar, {GlazeJam}, {AdditionCherry}).Matches(ordered));
    EXPECT_FALSE(Cake(FormWave, {GlazeJam}).Matches(ordered));
    EXPECT_TRUE(Drink(LiquidCola, {AdditionLemon}).Matches(Drink(LiquidCola, {AdditionLemon})));
}

TEST(DishTest, LacksOnlyCherry) {
    // The item has cherry, nut and a spell. A dish passes with the nut and either no spell or the
    // same one; another spell fails, unlike in Matches.
    const Dish item = Cake(FormRing, {GlazeJam}, {AdditionCherry, AdditionNut}, SpellTrembling);
    EXPECT_TRUE(Cake(FormRing, {GlazeJam}, {AdditionNut}).LacksOnlyCherry(item));
    EXPECT_TRUE(Cake(FormRing, {GlazeJam}, {AdditionNut}, SpellTrembling).LacksOnlyCherry(item));
    EXPECT_FALSE(Cake(FormRing, {GlazeJam}, {AdditionNut}, SpellLighting).LacksOnlyCherry(item));
    // Also one addition short, but the missing one is the nut, so the count alone cannot decide.
    EXPECT_FALSE(Cake(FormRing, {GlazeJam}, {AdditionCherry}).LacksOnlyCherry(item));
    EXPECT_FALSE(Cake(FormRing, {GlazeJam}).LacksOnlyCherry(item));  // two more
    EXPECT_FALSE(Cake(FormRing, {GlazeJam}).LacksOnlyCherry(Cake(FormRing, {GlazeJam})));
    EXPECT_FALSE(Cake(FormRing, {GlazeChocolate}, {AdditionNut}).LacksOnlyCherry(item));
    EXPECT_TRUE(Drink(LiquidWater).LacksOnlyCherry(Drink(LiquidWater, {AdditionCherry})));
    EXPECT_TRUE(
        Drink(LiquidWater).LacksOnlyAddition(Drink(LiquidWater, {AdditionLemon}), AdditionLemon));
    EXPECT_FALSE(AdditionDish(AdditionNut).LacksOnlyCherry(item));
}

struct BecomeCase {
    const char* name;
    Dish dish;
    Dish item;
    bool expected;
};

TEST(DishTest, CanBecome) {
    // Layers are listed bottom first: chocolate is layers[0] and jam, the top, is layers[1]. A
    // one-layer jam cake can still become this item as its top, and a bare chocolate one as its
    // bottom; a chocolate one with a cherry cannot, since a decorated cake takes no layer on it.
    const Dish chocUnderJam = Cake(FormRing, {GlazeChocolate, GlazeJam}, {AdditionCherry});
    Dish glassWithParasol = EmptyGlass();
    // The parasol is not in the cola aimed at, and the row still expects true: on an empty glass
    // it does not rule the drink out.
    glassWithParasol.AppendAddition(AdditionParasol);
    const BecomeCase cases[] = {
        {"empty dish", Dish{}, chocUnderJam, true},
        {"glass with parasol to plain cola", glassWithParasol, Drink(LiquidCola), true},
        {"jam bottom can be the top", Cake(FormRing, {GlazeJam}, {AdditionCherry}), chocUnderJam,
         true},
        {"decorated bottom cannot take a top", Cake(FormRing, {GlazeChocolate}, {AdditionCherry}),
         chocUnderJam, false},
        {"plain bottom can take a top", Cake(FormRing, {GlazeChocolate}), chocUnderJam, true},
        {"unglazed one layer to one layer", PlainCake(FormStar), Cake(FormStar, {GlazeJam}), true},
        {"unglazed one layer to two layers", PlainCake(FormStar),
         Cake(FormStar, {GlazeJam, GlazeSugarmilk}), true},
        {"other form", PlainCake(FormWave), Cake(FormStar, {GlazeJam}), false},
        {"two layers to one", Cake(FormStar, {GlazeJam, GlazeJam}), Cake(FormStar, {GlazeJam}),
         false},
        {"glaze elsewhere", Cake(FormStar, {GlazeSugarmilk}), Cake(FormStar, {GlazeJam, GlazeJam}),
         false},
        {"spell wants a spell", Cake(FormStar, {GlazeJam}, {}, SpellLighting),
         Cake(FormStar, {GlazeJam}), false},
        {"any spell for a spell", Cake(FormStar, {GlazeJam}, {}, SpellLighting),
         Cake(FormStar, {GlazeJam}, {}, SpellSparkling), true},
        {"an addition too many", Cake(FormStar, {GlazeJam}, {AdditionNut}),
         Cake(FormStar, {GlazeJam}), false},
        {"other liquid", Drink(LiquidWater), Drink(LiquidCola), false},
        {"drink to cake", Drink(LiquidWater), Cake(FormStar, {GlazeJam}), false},
        {"lemon in hand to lemon drink", AdditionDish(AdditionLemon),
         Drink(LiquidChampagne, {AdditionCherry, AdditionLemon}), true},
        {"lemon in hand to plain drink", AdditionDish(AdditionLemon), Drink(LiquidChampagne),
         false},
        {"addition to the same addition", AdditionDish(AdditionNut), AdditionDish(AdditionNut),
         true},
        {"spell dish", SpellDish(SpellLighting), SpellDish(SpellLighting), false},
    };
    for (const BecomeCase& c : cases) {
        EXPECT_EQ(LevelModel::CanBecome(c.dish, c.item), c.expected) << c.name;
    }
}

// The arguments are count and kinds of the dish, then count and kinds of the item. Each counted
// kind of the first must be among the counted kinds of the second, in whatever order: nut and
// cherry fit into cherry, sesame, nut, while nut and lemon do not.
TEST(DishTest, AdditionsFit) {
    using Kinds = std::array<std::int32_t, 3>;
    EXPECT_TRUE(LevelModel::AdditionsFit(0, Kinds{}, 0, Kinds{}));
    EXPECT_FALSE(LevelModel::AdditionsFit(1, Kinds{AdditionNut}, 0, Kinds{}));
    EXPECT_FALSE(
        LevelModel::AdditionsFit(2, Kinds{AdditionNut, AdditionCherry}, 1, Kinds{AdditionNut}));
    EXPECT_TRUE(LevelModel::AdditionsFit(2, Kinds{AdditionNut, AdditionCherry}, 3,
                                         Kinds{AdditionCherry, AdditionSeasame, AdditionNut}));
    EXPECT_FALSE(LevelModel::AdditionsFit(2, Kinds{AdditionNut, AdditionLemon}, 3,
                                          Kinds{AdditionCherry, AdditionSeasame, AdditionNut}));
    // Only the first `count` kinds of the second list are searched.
    EXPECT_FALSE(
        LevelModel::AdditionsFit(1, Kinds{AdditionNut}, 1, Kinds{AdditionCherry, AdditionNut}));
}

TEST(DishTest, Describe) {
    EXPECT_EQ(Dish{}.Describe(), u"No dish");
    EXPECT_EQ(EmptyGlass().Describe(), u"Drink,Liquid=Empty,Additions=0,Spell=No-spell");
    EXPECT_EQ(Burnt(Cake(FormStar, {GlazeChocolate, GlazeJam}, {AdditionCherry, AdditionNut},
                         SpellLighting))
                  .Describe(),
              u"Cake,Form=Star,Layers=2,Layer[0]=Chocolate,Layer[1]=Jam,Additions=2,"
              u"Addition[0]=Cherry,Addition[1]=Nut,Spell=Lighting,Dead");
    EXPECT_EQ(AdditionDish(AdditionSeasame).Describe(), u"Addition,Type=Seasame");
    EXPECT_EQ(SpellDish(SpellSparkling).Describe(), u"Spell,Type=Sparkling");
    Dish odd;
    odd.type = 9;
    EXPECT_EQ(odd.Describe(), u"Unknown");
    // Liquid 7 has no name and prints as a question mark. The stored count of 200 is printed as it
    // stands, and the 30 characters compared reach just to the start of the addition list.
    Dish damaged = Drink(7);
    damaged.additionCount = 200;  // never read past the three entries
    EXPECT_EQ(damaged.Describe().substr(0, 30), u"Drink,Liquid=?,Additions=200,A");
}

}  // namespace
