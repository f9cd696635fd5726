/*
 * Drives the level model by clicks, without a scene: a test puts dishes into the global Hand and
 * ObjectSlots, calls ClickObject with an object kind, then reads both back. The return value is
 * checked apart from the dishes because the two do not always agree. SetUp starts a level with
 * every object present before each test. No clock runs here, so a test that needs a baked cake
 * calls FinishWork after the click that starts the oven. The last test goes through AddAddition,
 * which has looser conditions than a click.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"

namespace {

using LevelModel::ClickObject;
using LevelModel::Hand;
using LevelModel::ObjectSlots;

class LevelActionsTest : public ModelTest {
  protected:
    // The upgrade levels have to be in place before StartLevel, since they decide which objects
    // the level has. The base SetUp runs first, and this class puts its own values on top.
    void SetUp() override {
        ModelTest::SetUp();
        UpgradeLevels.fill(1);  // every object present
        ASSERT_TRUE(LevelModel::SelectLevel(30));
        LevelModel::StartLevel();
    }
};

// One click: what the hand and the clicked object hold before and after.
struct ClickCase {
    const char* name;
    int kind;
    Dish hand;
    Dish slot;
    // The value ClickObject returns, which does not simply say whether something moved: a full
    // drink on the water bottle is swapped yet gives false, and an empty hand on an empty machine
    // gives true with nothing moved.
    bool result;
    Dish handAfter;
    Dish slotAfter;
};

// A plate takes a spell even with no dish on it, which leaves an empty dish whose spell field is
// set. IsSame ignores that field on empty dishes, so the table loop compares it separately.
Dish WithSpellOnEmpty(std::int32_t spell) {
    Dish dish;
    dish.spell = spell;
    return dish;
}

TEST_F(LevelActionsTest, ClickTable) {
    const Dish ringChoc = Cake(FormRing, {GlazeChocolate});
    // On a plate or in a machine the slot's cake stays layers[0] and the hand's becomes layers[1]:
    // starChoc in hand on starJam gives jam, then chocolate. At an oven the result ends in the
    // hand, whose glaze stays layers[0] with the oven's cake as an unglazed layers[1].
    const Dish starJam = Cake(FormStar, {GlazeJam});
    // A stack needs one layer on each side, equal forms and no decoration on the slot's cake. When
    // a two-layer cake is involved, the machine exchanges hand and slot whole, so no layer is
    // lost. An unglazed top that goes in that way is still glazed: chocolate and empty become
    // chocolate and sugarmilk in the milk machine.
    const Dish starChoc = Cake(FormStar, {GlazeChocolate});
    // The same item can meet a different rule at each station. A second cherry is used up on a
    // plate but refused by a machine, where it stays in the hand. A fourth addition is refused,
    // since a dish has room for three. Stacking on a plate keeps the hand cake's spell, whereas
    // the milk machine row that stacks ends without one. Burnt cakes are turned away by plates and
    // machines, and the dragon eats them.
    const ClickCase cases[] = {
        // Assembly plates.
        {"plate: nothing to take", ObjectLeftPlate, Dish{}, Dish{}, false, Dish{}, Dish{}},
        {"plate: take", ObjectLeftPlate, Dish{}, ringChoc, true, ringChoc, Dish{}},
        {"plate: put down", ObjectRightPlate, ringChoc, Dish{}, true, Dish{}, ringChoc},
        {"plate: stack on a bare cake", ObjectLeftPlate,
         Cake(FormStar, {GlazeChocolate}, {AdditionNut}, SpellLighting), starJam, true, Dish{},
         Cake(FormStar, {GlazeJam, GlazeChocolate}, {AdditionNut}, SpellLighting)},
        {"plate: no stack on a decorated cake", ObjectLeftPlate, starChoc,
         Cake(FormStar, {GlazeJam}, {AdditionCherry}), true,
         Cake(FormStar, {GlazeJam}, {AdditionCherry}), starChoc},
        {"plate: no stack on another form", ObjectLeftPlate, ringChoc, starJam, true, starJam,
         ringChoc},
        {"plate: cherry onto a cake", ObjectLeftPlate, AdditionDish(AdditionCherry), starJam, true,
         Dish{}, Cake(FormStar, {GlazeJam}, {AdditionCherry})},
        {"plate: second cherry is used up", ObjectLeftPlate, AdditionDish(AdditionCherry),
         Cake(FormStar, {GlazeJam}, {AdditionCherry}), true, Dish{},
         Cake(FormStar, {GlazeJam}, {AdditionCherry})},
        {"plate: lemon onto a cake", ObjectLeftPlate, AdditionDish(AdditionLemon), starJam, false,
         AdditionDish(AdditionLemon), starJam},
        {"plate: nut onto a drink", ObjectLeftPlate, AdditionDish(AdditionNut), Drink(LiquidCola),
         false, AdditionDish(AdditionNut), Drink(LiquidCola)},
        {"plate: parasol onto a drink", ObjectLeftPlate, AdditionDish(AdditionParasol),
         Drink(LiquidCola), true, Dish{}, Drink(LiquidCola, {AdditionParasol})},
        {"plate: addition on nothing", ObjectLeftPlate, AdditionDish(AdditionNut), Dish{}, false,
         AdditionDish(AdditionNut), Dish{}},
        {"plate: fourth addition", ObjectLeftPlate, AdditionDish(AdditionNut),
         Cake(FormStar, {GlazeJam}, {AdditionCherry, AdditionSeasame, AdditionStrawberry}), false,
         AdditionDish(AdditionNut),
         Cake(FormStar, {GlazeJam}, {AdditionCherry, AdditionSeasame, AdditionStrawberry})},
        {"plate: spell replaces", ObjectLeftPlate, SpellDish(SpellSparkling),
         Cake(FormStar, {GlazeJam}, {}, SpellLighting), true, Dish{},
         Cake(FormStar, {GlazeJam}, {}, SpellSparkling)},
        {"plate: spell on an empty plate", ObjectLeftPlate, SpellDish(SpellTrembling), Dish{}, true,
         Dish{}, WithSpellOnEmpty(SpellTrembling)},
        {"plate: drink swaps with a cake", ObjectLeftPlate, Drink(LiquidWater), ringChoc, true,
         ringChoc, Drink(LiquidWater)},
        {"plate: burnt cake onto a cake", ObjectLeftPlate, Burnt(PlainCake(FormRing)),
         PlainCake(FormRing), false, Burnt(PlainCake(FormRing)), PlainCake(FormRing)},
        {"plate: burnt cake onto a drink", ObjectRightPlate, Burnt(PlainCake(FormStar)),
         Drink(LiquidCola), false, Burnt(PlainCake(FormStar)), Drink(LiquidCola)},
        {"plate: burnt cake onto nothing", ObjectRightPlate, Burnt(PlainCake(FormStar)), Dish{},
         false, Burnt(PlainCake(FormStar)), Dish{}},

        // Ovens.
        {"oven: an empty oven starts a cake", ObjectStarForm, ringChoc, Dish{}, true, ringChoc,
         PlainCake(FormStar)},
        {"oven: take", ObjectWaveForm, Dish{}, PlainCake(FormWave), true, PlainCake(FormWave),
         Dish{}},
        {"oven: its cake goes under the hand's", ObjectStarForm, starJam, PlainCake(FormStar), true,
         Cake(FormStar, {GlazeJam, GlazeEmpty}), Dish{}},
        {"oven: unglazed hand cake", ObjectStarForm, PlainCake(FormStar), PlainCake(FormStar),
         false, PlainCake(FormStar), PlainCake(FormStar)},
        {"oven: decorated hand cake", ObjectStarForm, Cake(FormStar, {GlazeJam}, {AdditionNut}),
         PlainCake(FormStar), false, Cake(FormStar, {GlazeJam}, {AdditionNut}),
         PlainCake(FormStar)},
        {"oven: other form", ObjectRingForm, starJam, PlainCake(FormRing), false, starJam,
         PlainCake(FormRing)},

        // Glazing machines.
        {"machine: take nothing", ObjectJamMachine, Dish{}, Dish{}, true, Dish{}, Dish{}},
        {"machine: glazes a plain cake", ObjectChocolateMachine, PlainCake(FormRing), Dish{}, true,
         Dish{}, ringChoc},
        {"machine: stacks a glazed cake", ObjectJamMachine, starChoc, starJam, true, Dish{},
         Cake(FormStar, {GlazeJam, GlazeChocolate})},
        {"machine: glazed cake put in", ObjectJamMachine, starChoc, Dish{}, true, Dish{}, starChoc},
        {"machine: plain cake stacked and glazed", ObjectMilkMachine,
         Cake(FormStar, {GlazeEmpty}, {AdditionCherry}, SpellLighting), starJam, true, Dish{},
         Cake(FormStar, {GlazeJam, GlazeSugarmilk}, {AdditionCherry})},
        {"machine: swap glazes what went in", ObjectJamMachine, PlainCake(FormWave), starChoc, true,
         starChoc, Cake(FormWave, {GlazeJam})},
        {"machine: swap with a two-layer cake", ObjectJamMachine, starChoc,
         Cake(FormStar, {GlazeJam, GlazeJam}), true, Cake(FormStar, {GlazeJam, GlazeJam}),
         starChoc},
        {"machine: burnt cake", ObjectJamMachine, Burnt(PlainCake(FormRing)), Dish{}, false,
         Burnt(PlainCake(FormRing)), Dish{}},
        {"machine: drink", ObjectJamMachine, Drink(LiquidWater), Dish{}, false, Drink(LiquidWater),
         Dish{}},
        {"machine: second cherry refused", ObjectJamMachine, AdditionDish(AdditionCherry),
         Cake(FormStar, {GlazeJam}, {AdditionCherry}), false, AdditionDish(AdditionCherry),
         Cake(FormStar, {GlazeJam}, {AdditionCherry})},
        {"machine: nut onto its cake", ObjectJamMachine, AdditionDish(AdditionNut), starJam, true,
         Dish{}, Cake(FormStar, {GlazeJam}, {AdditionNut})},
        {"machine: spell without a cake", ObjectJamMachine, SpellDish(SpellLighting), Dish{}, false,
         SpellDish(SpellLighting), Dish{}},
        {"machine: a two-layer cake is exchanged, not cut", ObjectJamMachine,
         Cake(FormStar, {GlazeChocolate, GlazeSugarmilk}), starChoc, true, starChoc,
         Cake(FormStar, {GlazeChocolate, GlazeSugarmilk})},
        {"machine: an unglazed two-layer cake is exchanged and glazed", ObjectMilkMachine,
         Cake(FormStar, {GlazeChocolate, GlazeEmpty}), starJam, true, starJam,
         Cake(FormStar, {GlazeChocolate, GlazeSugarmilk})},
        {"machine: a cake without layers", ObjectJamMachine, Cake(FormStar, {}), starChoc, false,
         Cake(FormStar, {}), starChoc},
        {"machine: lemon refused", ObjectJamMachine, AdditionDish(AdditionLemon), starJam, false,
         AdditionDish(AdditionLemon), starJam},

        // Bottles.
        {"bottle: fills a glass", ObjectColaBottle, EmptyGlass(), Dish{}, true, Dish{},
         Drink(LiquidCola)},
        {"bottle: take", ObjectColaBottle, Dish{}, Drink(LiquidCola), true, Drink(LiquidCola),
         Dish{}},
        {"bottle: a full drink swaps and is refused", ObjectWaterBottle, Drink(LiquidCola),
         Drink(LiquidWater), false, Drink(LiquidWater), Drink(LiquidCola)},
        {"bottle: lemon onto its drink", ObjectWaterBottle, AdditionDish(AdditionLemon),
         Drink(LiquidWater), true, Dish{}, Drink(LiquidWater, {AdditionLemon})},
        {"bottle: a decorated empty glass keeps what it carries", ObjectChampagneBottle,
         Drink(LiquidEmpty, {AdditionCherry}, SpellSparkling), Dish{}, true, Dish{},
         Drink(LiquidChampagne, {AdditionCherry}, SpellSparkling)},
        {"bottle: nut refused", ObjectWaterBottle, AdditionDish(AdditionNut), Drink(LiquidWater),
         false, AdditionDish(AdditionNut), Drink(LiquidWater)},
        {"bottle: spell onto its drink", ObjectWaterBottle, SpellDish(SpellLighting),
         Drink(LiquidWater), true, Dish{}, Drink(LiquidWater, {}, SpellLighting)},
        {"bottle: cake", ObjectWaterBottle, ringChoc, Dish{}, false, ringChoc, Dish{}},

        // Additions shelf.
        {"shelf: pick", ObjectStrawberry, Dish{}, Dish{}, true, AdditionDish(AdditionStrawberry),
         Dish{}},
        {"shelf: onto a glazed cake", ObjectNut, ringChoc, Dish{}, true,
         Cake(FormRing, {GlazeChocolate}, {AdditionNut}), Dish{}},
        {"shelf: already there", ObjectNut, Cake(FormRing, {GlazeChocolate}, {AdditionNut}), Dish{},
         true, Cake(FormRing, {GlazeChocolate}, {AdditionNut}), Dish{}},
        {"shelf: onto an unglazed top", ObjectNut, Cake(FormRing, {GlazeChocolate, GlazeEmpty}),
         Dish{}, false, Cake(FormRing, {GlazeChocolate, GlazeEmpty}), Dish{}},
        {"shelf: onto an empty glass", ObjectLemon, EmptyGlass(), Dish{}, false, EmptyGlass(),
         Dish{}},
        {"shelf: onto an addition", ObjectLemon, AdditionDish(AdditionNut), Dish{}, false,
         AdditionDish(AdditionNut), Dish{}},

        // Spells.
        {"spell: pick", ObjectTremblingSpell, Dish{}, Dish{}, true, SpellDish(SpellTrembling),
         Dish{}},
        {"spell: changes the rune", ObjectSparklingSpell, SpellDish(SpellLighting), Dish{}, true,
         SpellDish(SpellSparkling), Dish{}},
        {"spell: cast on a drink", ObjectLightingSpell, Drink(LiquidCola, {}, SpellSparkling),
         Dish{}, true, Drink(LiquidCola, {}, SpellLighting), Dish{}},
        {"spell: an empty glass stays", ObjectLightingSpell, EmptyGlass(), Dish{}, true,
         EmptyGlass(), Dish{}},
        {"spell: an unglazed cake stays", ObjectLightingSpell, PlainCake(FormRing), Dish{}, true,
         PlainCake(FormRing), Dish{}},

        // Dragon and decorations.
        {"dragon: nothing to eat", ObjectDragon, Dish{}, Dish{}, false, Dish{}, Dish{}},
        {"dragon: eats a burnt cake", ObjectDragon, Burnt(ringChoc), Dish{}, true, Dish{}, Dish{}},
        {"neon logo", ObjectNeonLogo, Dish{}, Dish{}, false, Dish{}, Dish{}},
        {"aroma lamp", ObjectAromaLamp, ringChoc, Dish{}, false, ringChoc, Dish{}},
    };
    for (const ClickCase& c : cases) {
        Hand = c.hand;
        ObjectSlots[c.kind].dish = c.slot;
        EXPECT_EQ(ClickObject(c.kind), c.result) << c.name;
        EXPECT_TRUE(SameDish(Hand, c.handAfter)) << c.name << ": hand " << ToUtf8(Hand.Describe());
        const Dish& slot = ObjectSlots[c.kind].dish;
        EXPECT_TRUE(SameDish(slot, c.slotAfter)) << c.name << ": slot " << ToUtf8(slot.Describe());
        EXPECT_EQ(slot.spell, c.slotAfter.spell) << c.name;
        ObjectSlots[c.kind].dish = EmptyDish();
        // A click can leave the slot working, as a started oven does. Without this reset a later
        // row on the same kind, of which the jam machine has many, could be refused as busy.
        ObjectSlots[c.kind].working = 0;
    }
}

TEST_F(LevelActionsTest, AbsentOrUnknownObjectsRefuseEveryClick) {
    // Level 0 means the object is not in the level. The refusal has to come before anything is
    // moved: the hand keeps its ring cake and the slot stays empty, though a present machine would
    // have taken and glazed it.
    ObjectSlots[ObjectJamMachine].level = 0;
    Hand = PlainCake(FormRing);
    EXPECT_FALSE(ClickObject(ObjectJamMachine));
    EXPECT_TRUE(SameDish(Hand, PlainCake(FormRing)));
    EXPECT_TRUE(ObjectSlots[ObjectJamMachine].dish.IsEmpty());
    // kObjectKindCount is one past the last kind and -1 lies below the first, so both would index
    // outside ObjectSlots if the range were not checked beforehand.
    EXPECT_FALSE(ClickObject(kObjectKindCount));
    EXPECT_FALSE(ClickObject(-1));
}

TEST_F(LevelActionsTest, GlassesNeverRunOut) {
    for (int click = 1; click <= 7; ++click) {
        Hand = EmptyDish();
        ASSERT_TRUE(ClickObject(ObjectGlasses)) << click;
        EXPECT_TRUE(SameDish(Hand, EmptyGlass()));
        // The count runs 5, 4, 3, 2, 1 for the first five clicks. The sixth takes the last glass
        // and the stock goes straight back to 6, so zero is not seen after a click; the seventh
        // then leaves 5.
        EXPECT_EQ(LevelModel::GlassesLeft, click < 6 ? 6 - click : click == 6 ? 6 : 5) << click;
    }
    EXPECT_FALSE(ClickObject(ObjectGlasses));  // the hand holds a glass
}

TEST_F(LevelActionsTest, StockPlatesHoldFiveOfTheirOwnForm) {
    EXPECT_FALSE(ClickObject(ObjectRingStock));  // none stocked yet
    for (int n = 1; n <= 5; ++n) {
        Hand = PlainCake(FormRing);
        ASSERT_TRUE(ClickObject(ObjectRingStock));
        EXPECT_TRUE(Hand.IsEmpty());
    }
    Hand = PlainCake(FormRing);
    EXPECT_FALSE(ClickObject(ObjectRingStock));  // the sixth
    EXPECT_EQ(ObjectSlots[ObjectRingStock].count, 5);

    // A plain cake goes to the plate of its own form; a burnt or decorated one stays in the
    // hand, as the plates refuse it.
    for (const Dish& refused :
         {Burnt(PlainCake(FormWave)), Cake(FormWave, {GlazeEmpty}, {AdditionNut})}) {
        // A refused cake must stay in the hand unchanged. The wave plate's count is checked as
        // well, because a plain wave cake clicked on the ring plate is sent there.
        Hand = refused;
        EXPECT_FALSE(ClickObject(ObjectRingStock));
        EXPECT_TRUE(SameDish(Hand, refused));
        EXPECT_EQ(ObjectSlots[ObjectWaveStock].count, 0);
    }
    Hand = PlainCake(FormWave);
    // The click is on the ring plate, but the cake's form picks the plate: the wave count goes
    // from 0 to 1, and the full ring plate does not stand in the way.
    ASSERT_TRUE(ClickObject(ObjectRingStock));
    EXPECT_EQ(ObjectSlots[ObjectWaveStock].count, 1);

    // A stocked cake goes under a glazed one of the plate's form.
    Hand = Cake(FormRing, {GlazeJam});
    // The count drops from 5 to 4 because the hand's cake takes one from the plate. The stocked
    // cake arrives as an unglazed layers[1], the same result as at an oven.
    ASSERT_TRUE(ClickObject(ObjectRingStock));
    EXPECT_TRUE(SameDish(Hand, Cake(FormRing, {GlazeJam, GlazeEmpty})));
    EXPECT_EQ(ObjectSlots[ObjectRingStock].count, 4);
    Hand = Cake(FormStar, {GlazeJam});
    EXPECT_FALSE(ClickObject(ObjectRingStock));

    Hand = EmptyDish();
    ASSERT_TRUE(ClickObject(ObjectRingStock));
    EXPECT_TRUE(SameDish(Hand, PlainCake(FormRing)));
    EXPECT_EQ(ObjectSlots[ObjectRingStock].count, 3);
}

// A stock plate keeps one dish and a count, not separate dishes. The cake put last replaces the
// stored dish, so after a bare star and a spelled star both cakes taken back carry the spell.
TEST_F(LevelActionsTest, StockPlatesGiveCopiesOfTheLastCakePut) {
    // A plain cake with a spell keeps it on the plate, and so do the copies taken back.
    Dish spelled = PlainCake(FormStar);
    spelled.spell = SpellTrembling;
    Hand = PlainCake(FormStar);
    ASSERT_TRUE(ClickObject(ObjectStarStock));
    Hand = spelled;
    ASSERT_TRUE(ClickObject(ObjectStarStock));
    for (int left = 1; left >= 0; --left) {
        Hand = EmptyDish();
        ASSERT_TRUE(ClickObject(ObjectStarStock));
        EXPECT_TRUE(SameDish(Hand, spelled));
        EXPECT_EQ(ObjectSlots[ObjectStarStock].count, left);
    }
    // When the count reaches 0 the stored dish has to be cleared too, or the slot would still hold
    // a cake that the count says is gone.
    EXPECT_TRUE(ObjectSlots[ObjectStarStock].dish.IsEmpty());
    Hand = EmptyDish();
    EXPECT_FALSE(ClickObject(ObjectStarStock));
}

TEST_F(LevelActionsTest, BakeTakeAndStackAtTheOven) {
    // Start a Star cake, take it, glaze it, then put it on the oven's next cake.
    ASSERT_TRUE(ClickObject(ObjectStarForm));
    // Takes the place of the baking time. Until it is called the oven counts as working, and the
    // click made before the second FinishWork shows that a glazed cake cannot be stacked in that
    // state.
    LevelModel::FinishWork(ObjectStarForm);
    ASSERT_TRUE(ClickObject(ObjectStarForm));
    ASSERT_TRUE(SameDish(Hand, PlainCake(FormStar)));
    // The first click puts the star cake in and the second takes it back glazed. No FinishWork is
    // needed between them, because the slot already holds the glazed cake after the first click.
    ASSERT_TRUE(ClickObject(ObjectChocolateMachine));
    ASSERT_TRUE(ClickObject(ObjectChocolateMachine));
    ASSERT_TRUE(SameDish(Hand, Cake(FormStar, {GlazeChocolate})));
    ASSERT_TRUE(ClickObject(ObjectStarForm));  // the empty oven starts a new cake
    EXPECT_TRUE(SameDish(Hand, Cake(FormStar, {GlazeChocolate})));
    EXPECT_FALSE(ClickObject(ObjectStarForm));  // still baking: nothing to stack on yet
    EXPECT_TRUE(SameDish(Hand, Cake(FormStar, {GlazeChocolate})));
    LevelModel::FinishWork(ObjectStarForm);
    ASSERT_TRUE(ClickObject(ObjectStarForm));
    EXPECT_TRUE(SameDish(Hand, Cake(FormStar, {GlazeChocolate, GlazeEmpty})));
    EXPECT_TRUE(ObjectSlots[ObjectStarForm].dish.IsEmpty());
}

TEST_F(LevelActionsTest, BurntCakesAreMarkedInTheirSlot) {
    ObjectSlots[ObjectWaveForm].dish = PlainCake(FormWave);
    // The dead flag is set on the dish in the slot, not on the oven, so it travels to the hand
    // when the cake is taken.
    LevelModel::MarkDead(ObjectWaveForm);
    ASSERT_TRUE(ClickObject(ObjectWaveForm));
    EXPECT_EQ(Hand.dead, 1);
    LevelModel::MarkDead(99);  // ignored
}

TEST_F(LevelActionsTest, DragonAdditionsLandOnlyWhereTheySuit) {
    struct Case {
        const char* name;
        std::int32_t addition;
        int kind;
        Dish dish;
        Dish after;
    };
    const Dish starJam = Cake(FormStar, {GlazeJam});
    // The place decides along with the dish: a star cake takes a strawberry in the milk machine,
    // but the same cake in the ring oven takes no cherry. A nut fails on a drink where a cherry is
    // accepted. Where the addition is refused, after equals dish, as the slot is all that is
    // looked at.
    const Case cases[] = {
        {"nut on a plate cake", AdditionNut, ObjectRightPlate, starJam,
         Cake(FormStar, {GlazeJam}, {AdditionNut})},
        {"parasol on a plate drink", AdditionParasol, ObjectLeftPlate, Drink(LiquidCola),
         Drink(LiquidCola, {AdditionParasol})},
        {"lemon on a plate cake", AdditionLemon, ObjectLeftPlate, starJam, starJam},
        {"strawberry in a machine", AdditionStrawberry, ObjectMilkMachine, starJam,
         Cake(FormStar, {GlazeJam}, {AdditionStrawberry})},
        {"cherry on a machine's nothing", AdditionCherry, ObjectMilkMachine, Dish{}, Dish{}},
        {"cherry in a bottle", AdditionCherry, ObjectColaBottle, Drink(LiquidCola),
         Drink(LiquidCola, {AdditionCherry})},
        {"nut in a bottle", AdditionNut, ObjectColaBottle, Drink(LiquidCola), Drink(LiquidCola)},
        {"an oven takes none", AdditionCherry, ObjectRingForm, starJam, starJam},
        {"no fourth", AdditionNut, ObjectJamMachine,
         Cake(FormStar, {GlazeJam}, {AdditionCherry, AdditionSeasame, AdditionStrawberry}),
         Cake(FormStar, {GlazeJam}, {AdditionCherry, AdditionSeasame, AdditionStrawberry})},
    };
    for (const Case& c : cases) {
        ObjectSlots[c.kind].dish = c.dish;
        // Level 0 makes an object absent for ClickObject, yet the addition must still land here. A
        // presence check added to AddAddition would break the rows that expect a change.
        ObjectSlots[c.kind].level = 0;  // the dragon's throw does not ask
        LevelModel::AddAddition(c.addition, c.kind);
        EXPECT_TRUE(SameDish(ObjectSlots[c.kind].dish, c.after)) << c.name;
    }
}

}  // namespace
