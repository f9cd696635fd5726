/*
 * Puts a customer on a seat and a dish in the hand, then calls the level rules directly without a
 * single tick, so each price, refusal and clearing follows from the values set here. A serve moves
 * the dish from the hand to the order, and the one that completes the order settles the price with
 * a random tip; paying then adds that price to the level's money, and clearing frees the seat.
 * Hand, seats and money are global, so each test starts a level before it touches them. The last
 * tests ask which addition the dragon would throw, and at what.
 */
#include <gtest/gtest.h>

#include <set>

#include "ModelFixture.h"

namespace {

using LevelModel::Hand;
using LevelModel::Seats;
using LevelModel::Serve;

class LevelServingTest : public ModelTest {
  protected:
    // Opens the whole kitchen at upgrade 1 before StartLevel, which copies the upgrades into the
    // object slots; a later change would not reach them. A failed ASSERT here ends only this
    // helper, and the calling test runs on.
    static void StartAt(std::uint8_t level) {
        UpgradeLevels.fill(1);
        ASSERT_TRUE(LevelModel::SelectLevel(level));
        LevelModel::StartLevel();
    }

    // The draw the tip will take, taken again from the same seed.
    static std::int32_t TipDraw(std::uint32_t seed, std::int32_t min, std::int32_t max) {
        // Seeding again after the draw puts the generator back, so the rule's own first draw
        // repeats this number. That holds only if the caller serves right afterwards, and if the
        // tip is the first number Serve takes, with the same bounds.
        Reseed(seed);
        const std::int32_t draw = RandomI32(min, max);
        Reseed(seed);
        return draw;
    }
};

TEST_F(LevelServingTest, PricingOfTwoItemsWithASpellAndTheLevelBonus) {
    // Level 26, difficulty 1, a Mage with patience 7000: a Ring cake (Chocolate, Jam) with a
    // cherry, then a Cola with a lemon and the Trembling spell.
    StartAt(26);
    const Dish cake = Cake(FormRing, {GlazeChocolate, GlazeJam}, {AdditionCherry});
    const Dish cola = Drink(LiquidCola, {AdditionLemon}, SpellTrembling);
    std::set<std::int32_t> prices;
    // Three hundred seeds are enough for both ends of the 30 to 45 draw to turn up, which the two
    // checks after the loop rely on.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeatOrder& seat = PutCustomer(1, CustomerMage, cake, cola);
        seat.patience = 7000;
        Hand = cake;
        ASSERT_TRUE(Serve(1));
        EXPECT_TRUE(Hand.IsEmpty());
        // The same 53 for every seed: the tip is drawn only by the serve that completes the order,
        // so the seed is set after this one.
        EXPECT_EQ(seat.price, 53);
        const std::int32_t draw = TipDraw(seed, 30, 45);
        Hand = cola;
        ASSERT_TRUE(Serve(1));
        // 87 and 87 / 4 make 108, the level bonus 113, the tip draw less 3000 / 300.
        EXPECT_EQ(seat.price, (113 + draw - 10) * 30 / 45);
        prices.insert(seat.price);
    }
    // The lowest draw gives (113 + 30 - 10) * 30 / 45 = 3990 / 45, cut to 88, and the highest (113
    // + 45 - 10) * 30 / 45 = 4440 / 45, cut to 98. Both bounds of the draw are therefore included.
    EXPECT_EQ(*prices.begin(), 88);
    EXPECT_EQ(*prices.rbegin(), 98);
}

TEST_F(LevelServingTest, FirstLevelCakeIsNotScaled) {
    StartAt(0);
    // Difficulty 0 takes 3 / 5 of the price on later levels, so the full sum shows that level 0
    // skips the scaling. With a draw of 10 the price is 20 + 10 + 15 = 45, not 27.
    GameDifficulty = 0;
    const Dish cake = Cake(FormRing, {GlazeChocolate});
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SeatOrder& seat = PutCustomer(1, CustomerMage, cake, Dish{});
        const std::int32_t draw = TipDraw(seed, 10, 20);
        Hand = cake;
        ASSERT_TRUE(Serve(1));
        EXPECT_EQ(seat.price, 20 + draw + 15);
    }
}

TEST_F(LevelServingTest, SmallTipsLowerThePriceAndLowerOnesAreDropped) {
    // Level 3, patience 1000: the tip is the draw less 18, so -8..2; above -5 it counts.
    StartAt(3);
    const Dish cake = Cake(FormRing, {GlazeChocolate});
    std::set<std::int32_t> seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SeatOrder& seat = PutCustomer(0, CustomerGhost, cake, Dish{});
        seat.patience = 1000;
        const std::int32_t tip = TipDraw(seed, 10, 20) - 18;
        Hand = cake;
        ASSERT_TRUE(Serve(0));
        // The price jumps at the limit: a tip of -5 is dropped and leaves 20 * 30 / 45 = 13, while
        // -4 counts and gives 16 * 30 / 45 = 10. The best tip, 2, gives 14.
        EXPECT_EQ(seat.price, (20 + (tip > -5 ? tip : 0)) * 30 / 45) << "tip " << tip;
        seen.insert(tip);
    }
    // Both ends of the range and both sides of the limit must have come up, or the loop could pass
    // without trying the rule at its edge.
    EXPECT_TRUE(seen.count(-8) && seen.count(-5) && seen.count(-4) && seen.count(2));

    // An unglazed cake is worth nothing: the least price 10 comes before the scaling.
    const Dish plain = PlainCake(FormStar);
    PutCustomer(2, CustomerGhost, plain, Dish{}).patience = 1000;
    Hand = plain;
    ASSERT_TRUE(Serve(2));
    // No seed is needed, since nothing plus a tip of at most 2 stays below 10 whatever the draw.
    // The price is raised to 10 and then scaled to 300 / 45 = 6.
    EXPECT_EQ(Seats[2].price, 10 * 30 / 45);
}

TEST_F(LevelServingTest, DifficultyScalesFromLevelOne) {
    const Dish cake = Cake(FormWave, {GlazeSugarmilk, GlazeSugarmilk}, {AdditionNut});  // 108
    struct Case {
        std::uint8_t difficulty;
        std::int32_t numerator, denominator;
    };
    // Each case pairs a difficulty with its fraction. For a draw of 10 the 118 becomes 70, 78 or
    // 101. The product has to come before the division, since the fraction alone would be cut to
    // zero.
    for (const Case c : {Case{0, 3, 5}, Case{1, 30, 45}, Case{2, 30, 35}}) {
        StartAt(12);
        GameDifficulty = c.difficulty;
        PutCustomer(0, CustomerWitch, cake, Dish{});
        const std::int32_t draw = TipDraw(99, 10, 20);
        Hand = cake;
        ASSERT_TRUE(Serve(0));
        EXPECT_EQ(Seats[0].price, (108 + draw) * c.numerator / c.denominator);
    }
}

TEST_F(LevelServingTest, RefusedServes) {
    StartAt(30);
    const Dish cake = Cake(FormStar, {GlazeJam}, {AdditionNut}, SpellLighting);
    const Dish drink = Drink(LiquidWater);
    struct Case {
        const char* name;
        Dish hand;
    };
    // The wrong cakes differ from the order in one point each, so a failure names the point that
    // was not compared. The cola is judged against the ordered water, and the lone nut is neither
    // cake nor drink.
    const Case cases[] = {
        {"nothing in the hand", Dish{}},
        {"another spell", Cake(FormStar, {GlazeJam}, {AdditionNut}, SpellTrembling)},
        {"no spell", Cake(FormStar, {GlazeJam}, {AdditionNut})},
        {"burnt", Burnt(cake)},
        {"another form", Cake(FormRing, {GlazeJam}, {AdditionNut}, SpellLighting)},
        {"another glaze", Cake(FormStar, {GlazeChocolate}, {AdditionNut}, SpellLighting)},
        {"an addition more",
         Cake(FormStar, {GlazeJam}, {AdditionNut, AdditionCherry}, SpellLighting)},
        {"another liquid", Drink(LiquidCola)},
        {"an addition dish", AdditionDish(AdditionNut)},
    };
    for (const Case& c : cases) {
        // A fresh customer for each case keeps one wrongly accepted dish from changing the result
        // of the cases after it.
        PutCustomer(1, CustomerMage, cake, drink);
        Hand = c.hand;
        EXPECT_FALSE(Serve(1)) << c.name;
        // A refusal costs the player nothing: the dish stays in the hand, and neither half of the
        // order is marked as served.
        EXPECT_TRUE(SameDish(Hand, c.hand)) << c.name;
        EXPECT_EQ(Seats[1].cakeServed + Seats[1].drinkServed, 0) << c.name;
    }
    // An index past the last seat is answered with false, like a wrong dish.
    EXPECT_FALSE(Serve(1 + kSeatCount));

    // The same item twice: the second is already served.
    PutCustomer(1, CustomerMage, cake, drink);
    Hand = cake;
    ASSERT_TRUE(Serve(1));
    // The first serve emptied the hand, so it is filled again; otherwise the refusal could come
    // from the empty hand alone.
    Hand = cake;
    EXPECT_FALSE(Serve(1));
    // An empty seat takes nothing.
    Hand = drink;
    EXPECT_FALSE(Serve(2));
}

TEST_F(LevelServingTest, TheTwinsSecondSeatServesTheFirst) {
    StartAt(22);
    const Dish drink = Drink(LiquidCola);
    PutCustomer(0, CustomerTwins, Cake(FormRing, {GlazeJam}), drink);
    Seats[1] = SeatOrder{};
    // The second twin's seat has no order of its own and only leads to the first twin, one seat to
    // the left.
    Seats[1].customer = CustomerTwinsSecond;
    Hand = drink;
    // False does not mean that nothing happened: the drink went to seat 0 and left the hand. A
    // caller has to look at the hand or at the first seat to notice this serve.
    EXPECT_FALSE(Serve(1));
    EXPECT_EQ(Seats[0].drinkServed, 1);
    EXPECT_TRUE(Hand.IsEmpty());
}

TEST_F(LevelServingTest, PaymentWaitsForTheWholeOrder) {
    StartAt(8);
    const Dish cake = Cake(FormRing, {GlazeJam});
    const Dish drink = Drink(LiquidWater);
    SeatOrder& seat = PutCustomer(2, CustomerWerewolf, cake, drink);
    Hand = cake;
    ASSERT_TRUE(Serve(2));
    // The cake is already priced, yet no part of the sum is paid while the drink is still open.
    LevelModel::PaySeat(2);
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    LevelModel::ClearSeat(2);  // still waiting for the drink
    EXPECT_EQ(seat.customer, CustomerWerewolf);

    Hand = drink;
    ASSERT_TRUE(Serve(2));
    // Paying comes before clearing, because a cleared seat pays nothing.
    LevelModel::PaySeat(2);
    EXPECT_EQ(LevelModel::LevelMoney, seat.price);
    EXPECT_GT(seat.price, 0);
    LevelModel::ClearSeat(2);
    EXPECT_EQ(seat.customer, CustomerNone);
    EXPECT_EQ(seat.state, SeatEmpty);
    EXPECT_TRUE(seat.cake.IsEmpty() && seat.drink.IsEmpty());
    LevelModel::PaySeat(2);  // nobody there: nothing more
    // Clearing leaves the old price in the seat, so it can still be compared with the money here,
    // and the repeated payment has not added it a second time.
    EXPECT_EQ(LevelModel::LevelMoney, seat.price);
}

TEST_F(LevelServingTest, ClearingSeats) {
    StartAt(22);
    // A customer who ran out of patience leaves unpaid.
    SeatOrder& angry = PutCustomer(2, CustomerMage, Cake(FormRing, {GlazeJam}), Dish{});
    // Zero patience is what lets ClearSeat free a seat whose order is still open; with patience
    // left the same call changes nothing, as with the werewolf waiting for his drink.
    angry.patience = 0;
    angry.state = SeatLeaving;
    LevelModel::PaySeat(2);
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    LevelModel::ClearSeat(2);
    EXPECT_EQ(angry.customer, CustomerNone);
    EXPECT_EQ(angry.state, SeatEmpty);

    // The twins' seats go together, and only from the first.
    PutCustomer(0, CustomerTwins, Cake(FormRing, {GlazeJam}), Dish{}).patience = 0;
    Seats[1] = SeatOrder{};
    Seats[1].customer = CustomerTwinsSecond;
    Seats[1].patience = 0;
    // Both twins are out of patience, so only being the second seat can hold ClearSeat back here.
    LevelModel::ClearSeat(1);
    EXPECT_EQ(Seats[1].customer, CustomerTwinsSecond);
    LevelModel::ClearSeat(0);
    EXPECT_EQ(Seats[0].customer, CustomerNone);
    EXPECT_EQ(Seats[1].customer, CustomerNone);
}

TEST_F(LevelServingTest, BirdBonusByPatience) {
    StartAt(19);
    PutCustomer(0, CustomerTwins, Dish{}, Dish{}).patience = 7000;
    Seats[1] = SeatOrder{};
    Seats[1].customer = CustomerTwinsSecond;
    Seats[1].patience = 4000;
    PutCustomer(2, CustomerMage, Dish{}, Dish{});
    LevelModel::BirdBonus();
    EXPECT_EQ(LevelModel::LevelMoney, 0);  // no bird before level 20

    // SelectLevel changes the level's number, time and goals but leaves seats and money alone, so
    // the same customers earn the bonus now.
    ASSERT_TRUE(LevelModel::SelectLevel(20));
    LevelModel::BirdBonus();
    EXPECT_EQ(LevelModel::LevelMoney, 3 + 1);  // the twins count twice, the mage not at all
    Seats[2].customer = CustomerElfGirl;
    Seats[2].patience = 3499;
    Seats[0].patience = 6500;
    // The bonus is added at each call: another 4 for the patiences 6500, 4000 and 3499 brings the
    // money to 8.
    LevelModel::BirdBonus();
    EXPECT_EQ(LevelModel::LevelMoney, 4 + 3 + 1);
}

// Starts its tests on level 42 with each addition known to the dragon, so a test about an unknown
// one has to switch it off itself.
class DragonTaskTest : public LevelServingTest {
  protected:
    void SetUp() override {
        LevelServingTest::SetUp();
        StartAt(42);
        DragonAdditions.fill(1);
    }
    static void ExpectTask(const DragonTask& task, std::int32_t addition, int target) {
        EXPECT_EQ(task.found, 1);
        EXPECT_EQ(task.addition, addition);
        EXPECT_EQ(task.target, target);
    }
};

TEST_F(DragonTaskTest, ThrowsTheMissingAdditionForAnEmptyHand) {
    const Dish order = Cake(FormStar, {GlazeJam}, {AdditionCherry, AdditionNut});
    LevelModel::ObjectSlots[ObjectLeftPlate].dish = Cake(FormStar, {GlazeJam}, {AdditionCherry});
    // The nut is the only addition the dragon knows here and also the only one the plate's cake
    // lacks, so a found task can name nothing else.
    DragonAdditions.fill(0);
    DragonAdditions[AdditionNut] = 1;
    SeatOrder& seat = PutCustomer(1, CustomerGhost, order, Dish{});
    seat.waited = 300;
    EXPECT_EQ(LevelModel::FindDragonTask().found, 0);  // not waited long enough
    seat.waited = 301;
    ExpectTask(LevelModel::FindDragonTask(), AdditionNut, ObjectLeftPlate);

    Hand = AdditionDish(AdditionNut);  // the player brings it already
    EXPECT_EQ(LevelModel::FindDragonTask().found, 0);
    Hand = PlainCake(FormStar);  // the hand's own cake could still become the order
    EXPECT_EQ(LevelModel::FindDragonTask().found, 0);
    // A drink can never become the ordered cake, so a full hand by itself does not hold the dragon
    // back.
    Hand = Drink(LiquidWater);  // nothing to do with it
    ExpectTask(LevelModel::FindDragonTask(), AdditionNut, ObjectLeftPlate);
}

TEST_F(DragonTaskTest, HelpsTheLongestWaitingFirst) {
    // Dishes standing at a bottle or a machine are candidates just like one on a plate, and the
    // task names that object as its target.
    LevelModel::ObjectSlots[ObjectWaterBottle].dish = Drink(LiquidWater);
    LevelModel::ObjectSlots[ObjectJamMachine].dish = Cake(FormRing, {GlazeJam});
    PutCustomer(0, CustomerMage, Dish{}, Drink(LiquidWater, {AdditionLemon})).waited = 500;
    PutCustomer(2, CustomerWitch, Cake(FormRing, {GlazeJam}, {AdditionSeasame}), Dish{}).waited =
        900;
    ExpectTask(LevelModel::FindDragonTask(), AdditionSeasame, ObjectJamMachine);
    // Both customers are still past the 300 ticks, so only their order changes: 500 against 400
    // now puts seat 0 first.
    Seats[2].waited = 400;
    ExpectTask(LevelModel::FindDragonTask(), AdditionLemon, ObjectWaterBottle);
    Seats[2].waited = 500;  // a tie keeps the lower seat first
    ExpectTask(LevelModel::FindDragonTask(), AdditionLemon, ObjectWaterBottle);
}

TEST_F(DragonTaskTest, AFinishedDishIsLeftAlone) {
    // The plate's cake already has what the first customer wants: it is no candidate for
    // the second, who would want one more addition on it.
    LevelModel::ObjectSlots[ObjectLeftPlate].dish = Cake(FormWave, {GlazeJam}, {AdditionCherry});
    PutCustomer(0, CustomerMage, Cake(FormWave, {GlazeJam}, {AdditionCherry}), Dish{}).waited = 900;
    PutCustomer(1, CustomerGhost, Cake(FormWave, {GlazeJam}, {AdditionCherry, AdditionNut}), Dish{})
        .waited = 800;
    // For seat 1 alone a nut would be thrown on this cake, as the check further down shows once
    // seat 0 has no customer. The extra nut would spoil the dish that seat 0 can be served with.
    EXPECT_EQ(LevelModel::FindDragonTask().found, 0);

    // An unknown addition is not thrown; a spell of another kind spoils the candidate.
    Seats[0].customer = CustomerNone;
    DragonAdditions[AdditionNut] = 0;
    EXPECT_EQ(LevelModel::FindDragonTask().found, 0);
    DragonAdditions[AdditionNut] = 1;
    ExpectTask(LevelModel::FindDragonTask(), AdditionNut, ObjectLeftPlate);
    LevelModel::ObjectSlots[ObjectLeftPlate].dish.spell = SpellLighting;
    EXPECT_EQ(LevelModel::FindDragonTask().found, 0);
    LevelModel::ObjectSlots[ObjectLeftPlate].level = 0;  // absent objects are no candidates
    // Without the spell the cake would qualify again, so the absent plate is the only reason left
    // for finding nothing.
    LevelModel::ObjectSlots[ObjectLeftPlate].dish.spell = SpellNone;
    EXPECT_EQ(LevelModel::FindDragonTask().found, 0);
}

}  // namespace
