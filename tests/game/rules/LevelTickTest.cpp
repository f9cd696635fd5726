/*
 * Drives the model one tick at a time and watches what time does to it: patience runs down,
 * arrivals open, and customers sit down with generated orders. The tests steer by writing the
 * shared level state between ticks, above all the remaining time, which decides whether anyone can
 * still arrive, and by emptying seats so that new customers come. Where chance decides, many ticks
 * or trials are run, and the results are held against rules and rough shares instead of exact
 * orders.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ModelFixture.h"

namespace {

using LevelModel::Seats;
using LevelModel::Tick;

class LevelTickTest : public ModelTest {
  protected:
    // Ticks with no arrivals possible: only the patience of who sits there moves.
    static void TickWithoutArrivals(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Tick counts the clock down, so it is put back each time. At 0 nobody arrives, while
            // a value of 1 would still let a customer in.
            LevelModel::TimeLeft = 0;
            Tick();
        }
    }

    static int PatienceAfter(std::uint8_t level, std::int32_t customer, int ticks,
                             std::initializer_list<ObjectKind> decorations) {
        // The upgrades are settled before StartLevel copies them into the slots: first the level's
        // own needs, then the three decorations off, then the wanted ones on.
        UpgradeLevels = LevelModel::LevelTable[level].need;
        for (ObjectKind kind : {ObjectNeonLogo, ObjectBird, ObjectAromaLamp})
            UpgradeLevels[kind] = 0;
        for (ObjectKind kind : decorations)
            UpgradeLevels[kind] = 1;
        // EXPECT, because a failing ASSERT returns without a value and so cannot be used in a
        // function that returns int.
        EXPECT_TRUE(LevelModel::SelectLevel(level));
        LevelModel::StartLevel();
        // The customer is placed after the start, which would empty the seat again.
        PutCustomer(0, customer, Cake(FormRing, {GlazeJam}), Dish{});
        TickWithoutArrivals(ticks);
        return Seats[0].patience;
    }
};

TEST_F(LevelTickTest, PatienceLossByLevelAndDecorations) {
    struct Case {
        const char* name;
        std::uint8_t level;
        std::int32_t customer;
        std::initializer_list<ObjectKind> decorations;
        int ticks;
        int expected;
    };
    // Losses are summed over many ticks because fractions collect until they make a whole point.
    // On level 20 without the bird a tick costs the base point and 0.75, so 200 ticks take 200 +
    // 150 = 350; the bird lowers the fraction to 0.5 and the loss to 300.
    const Case cases[] = {
        // No base point on level 0: a quarter point a tick.
        {"level 0", 0, CustomerMage, {}, 4, kMaxPatience - 1},
        {"level 0, long", 0, CustomerMage, {}, 400, kMaxPatience - 100},
        // The bird's 250 against 250 + 500 and the base point: 1.5 a tick.
        {"level 20 with the bird", 20, CustomerWitch, {ObjectBird}, 200, kMaxPatience - 300},
        {"level 20 without", 20, CustomerWitch, {}, 200, kMaxPatience - 350},
        // Level 40 with all three: the Mage 1.35, the Student 1.3 a tick.
        {"level 40 mage",
         40,
         CustomerMage,
         {ObjectNeonLogo, ObjectBird, ObjectAromaLamp},
         200,
         kMaxPatience - 270},
        {"level 40 student",
         40,
         CustomerStudent,
         {ObjectNeonLogo, ObjectBird, ObjectAromaLamp},
         200,
         kMaxPatience - 260},
        // At most one point moves through the accumulator: two a tick at the most.
        {"level 59 capped", 59, CustomerGhost, {}, 100, kMaxPatience - 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatienceAfter(c.level, c.customer, c.ticks, c.decorations), c.expected) << c.name;
        // The waiting time grows by one a tick however fast patience falls, so it can be used as a
        // plain tick count.
        EXPECT_EQ(Seats[0].waited, c.ticks) << c.name;
    }
}

TEST_F(LevelTickTest, NoPatienceLeftMeansLeaving) {
    StartWithNeededKitchen(12);
    // A patience of 2 has to outlast the first tick and be used up by the second.
    PutCustomer(2, CustomerGhost, Cake(FormRing, {GlazeJam}), Dish{}).patience = 2;
    TickWithoutArrivals(1);
    EXPECT_EQ(Seats[2].state, SeatWaiting);
    TickWithoutArrivals(1);
    EXPECT_EQ(Seats[2].patience, 0);
    EXPECT_EQ(Seats[2].state, SeatLeaving);
    // Further ticks neither push patience below zero nor free the seat, which stays taken until
    // ClearSeat is called.
    TickWithoutArrivals(10);
    EXPECT_EQ(Seats[2].patience, 0);
    EXPECT_EQ(Seats[2].state, SeatLeaving);
}

TEST_F(LevelTickTest, FirstLevelTeachesWithThreeCakesAtTheMiddleSeat) {
    StartWithNeededKitchen(0);
    const std::int32_t customers[] = {CustomerMage, CustomerWitch, CustomerWerewolf};
    int tick = 0;
    // n picks the customer and is also used as the cake form, so the forms have to be numbered
    // from 0 in the order they are taught.
    for (int n = 0; n < 3; ++n) {
        while (Seats[1].state == SeatEmpty) {
            Tick();
            ++tick;
            ASSERT_EQ(Seats[0].state, SeatEmpty);
            ASSERT_EQ(Seats[2].state, SeatEmpty);
            // Ends the wait with a failure instead of an endless loop if nobody comes.
            ASSERT_LT(tick, 1000);
        }
        if (n == 0) {
            EXPECT_EQ(tick, 21);  // arrivals open after 20 ticks
        }
        EXPECT_EQ(Seats[1].customer, customers[n]);
        EXPECT_TRUE(SameDish(Seats[1].cake, Cake(n, {GlazeChocolate})));
        EXPECT_TRUE(Seats[1].drink.IsEmpty());
        EXPECT_EQ(LevelModel::CustomersSpawned, n + 1);
        // Served at once, the seat frees for the next.
        LevelModel::Hand = Seats[1].cake;
        // The customer has only just arrived, and a serve is taken before he reaches the waiting
        // state. Clearing then needs the finished order but no payment.
        ASSERT_TRUE(LevelModel::Serve(1));
        LevelModel::ClearSeat(1);
    }
    // Then the general rule fills the empty counter from the left at once.
    Tick();
    // One tick is enough, and it fills seat 0, which had to stay empty while the three lessons
    // ran.
    EXPECT_NE(Seats[0].state, SeatEmpty);
}

TEST_F(LevelTickTest, ScriptedFirstDrinks) {
    for (std::uint8_t level : {1, 6}) {
        StartWithNeededKitchen(level);
        // Opening arrivals by hand saves the waiting ticks. It has to follow the start, which
        // closes them.
        LevelModel::ArrivalsOpen = 1;
        Tick();
        EXPECT_EQ(Seats[0].state, SeatEmpty);
        EXPECT_EQ(Seats[1].customer, CustomerMage);
        EXPECT_TRUE(Seats[1].cake.IsEmpty());
        EXPECT_TRUE(SameDish(Seats[1].drink,
                             Drink(LiquidWater, {}, level == 6 ? SpellLighting : SpellNone)));
    }
}

TEST_F(LevelTickTest, AnEmptyCounterFillsAtOnceAndTheTimeRunsOut) {
    StartWithNeededKitchen(33);
    for (int i = 0; i < 299; ++i)
        Tick();
    // Opening and arriving take separate ticks: the 300th opens, the 301st brings a customer to
    // seat 0 and the 302nd sets him waiting.
    EXPECT_EQ(LevelModel::ArrivalsOpen, 0);
    Tick();
    EXPECT_EQ(LevelModel::ArrivalsOpen, 1);
    EXPECT_EQ(Seats[0].state, SeatEmpty);
    Tick();
    EXPECT_EQ(Seats[0].state, SeatArriving);
    Tick();
    EXPECT_EQ(Seats[0].state, SeatWaiting);

    // After the time is over nobody arrives, and the clock goes on below zero.
    LevelModel::ResetSeats();
    // With 1 left the tick still brings a customer and takes the clock to 0, from where 500 more
    // ticks end at exactly -500.
    LevelModel::TimeLeft = 1;
    Tick();
    EXPECT_EQ(Seats[0].state, SeatArriving);
    LevelModel::ResetSeats();
    for (int i = 0; i < 500; ++i)
        Tick();
    EXPECT_EQ(LevelModel::TimeLeft, -500);
    for (const SeatOrder& seat : Seats)
        EXPECT_EQ(seat.state, SeatEmpty);
}

// Whatever the generator orders can be made in that level's kitchen and follows the rules
// of who may come.
void CheckOrder(const SeatOrder& seat, std::uint8_t level) {
    const auto present = [](int kind) { return LevelModel::IsPresent(kind); };
    if (seat.cake.type == DishCake) {
        const Dish& cake = seat.cake;
        EXPECT_TRUE(present(ObjectRingForm + cake.form));
        EXPECT_GE(cake.layerCount, 1);
        // The second layer is allowed from level 16 on.
        EXPECT_LE(cake.layerCount, level > 15 ? 2 : 1);
        for (int i = 0; i < cake.layerCount; ++i) {
            // Glazes count from 1, so 1 is taken off to reach the machine. The value 0 would point
            // at the kind before the chocolate machine.
            EXPECT_TRUE(present(ObjectChocolateMachine + cake.layers[i] - 1))
                << "level " << int(level);
        }
        for (int i = 0; i < cake.additionCount; ++i) {
            EXPECT_TRUE(IsCakeAddition(cake.additions[i]));
            // Additions count from 0, unlike glazes and liquids, so nothing is taken off here.
            EXPECT_TRUE(present(ObjectCherry + cake.additions[i]));
        }
        if (cake.spell != SpellNone) {
            EXPECT_TRUE(LevelModel::IsSpellLearned(cake.spell));
        }
        // An order carries at most one spell, either on the cake or on the drink.
        EXPECT_EQ(seat.drink.spell != SpellNone && cake.spell != SpellNone, false);
    } else {
        EXPECT_TRUE(seat.cake.IsEmpty());
    }
    if (seat.drink.type == DishDrink) {
        const Dish& drink = seat.drink;
        EXPECT_GE(drink.liquid, LiquidWater);
        EXPECT_TRUE(present(ObjectWaterBottle + drink.liquid - 1));
        for (int i = 0; i < drink.additionCount; ++i) {
            EXPECT_TRUE(IsDrinkAddition(drink.additions[i]));
            EXPECT_TRUE(present(ObjectCherry + drink.additions[i]));
        }
        if (drink.spell != SpellNone) {
            EXPECT_TRUE(LevelModel::IsSpellLearned(drink.spell));
        }
    } else {
        EXPECT_TRUE(seat.drink.IsEmpty());
    }
    // Holds for a kitchen with all that its level needs. Without ovens and bottles a customer may
    // well order nothing, which the last test allows.
    EXPECT_FALSE(seat.cake.IsEmpty() && seat.drink.IsEmpty());
    if (level == 0) {
        EXPECT_TRUE(seat.drink.IsEmpty());
    }
    if (seat.customer == CustomerTwins && level > 0) {
        EXPECT_FALSE(seat.cake.IsEmpty());
        EXPECT_FALSE(seat.drink.IsEmpty());
    }
}

TEST_F(LevelTickTest, WhoComesAndWhatTheyOrder) {
    // 9 and 10 lie on both sides of the Student's first level, 29 and 30 on both sides of Neila's.
    for (std::uint8_t level : {2, 9, 10, 17, 29, 30, 47, 59}) {
        StartWithNeededKitchen(level);
        // Indexed by the customer's value. The second twin is never entered, since his seat keeps
        // the state SeatEmpty and so does not look like an arrival.
        std::array<bool, 10> came{};
        int arrivals = 0;
        for (int tick = 0; tick < 20000; ++tick) {
            std::array<std::int32_t, kSeatCount> before{};
            for (int s = 0; s < kSeatCount; ++s)
                before[s] = Seats[s].state;
            LevelModel::TimeLeft = LevelModel::TimeTotal - 400;  // the level never ends here
            Tick();
            for (int s = 0; s < kSeatCount; ++s) {
                const SeatOrder& seat = Seats[s];
                if (seat.customer == CustomerTwinsSecond) {
                    ASSERT_GT(s, 0);
                    EXPECT_EQ(Seats[s - 1].customer, CustomerTwins);
                    // By its state the second twin's seat is empty; the customer field is what
                    // shows that it is taken.
                    EXPECT_EQ(seat.state, SeatEmpty);
                }
                // The twins also need the seat to their right, so the last seat cannot be their
                // first.
                if (s == kSeatCount - 1) {
                    EXPECT_NE(seat.customer, CustomerTwins);
                }
                for (int o = s + 1; o < kSeatCount; ++o) {
                    if (seat.customer != CustomerNone) {
                        EXPECT_NE(seat.customer, Seats[o].customer);
                    }
                }
                // An arrival is the step from empty to arriving within one tick, so each customer
                // is counted once and the twins together as one.
                if (before[s] == SeatEmpty && seat.state == SeatArriving) {
                    ++arrivals;
                    came[seat.customer] = true;
                    CheckOrder(seat, level);
                }
            }
            // Customers leave after a while, so that the seats keep changing.
            for (int s = 0; s < kSeatCount; ++s) {
                // The limits of 40, 70 and 100 ticks let the seats turn over at different paces.
                // Zero patience then makes ClearSeat take the customer away unserved.
                if (Seats[s].waited > 40 + 30 * s) {
                    Seats[s].patience = 0;
                    LevelModel::ClearSeat(s);
                }
            }
        }
        EXPECT_GT(arrivals, 100) << "level " << int(level);
        EXPECT_EQ(came[CustomerStudent], level >= 10) << "level " << int(level);
        EXPECT_EQ(came[CustomerNeila], level >= 30) << "level " << int(level);
        EXPECT_TRUE(came[CustomerTwins] && came[CustomerMage] && came[CustomerElfGirl]);
        // The count can be compared level by level because each start sets it back to zero.
        EXPECT_EQ(LevelModel::CustomersSpawned, arrivals);
    }
}

TEST_F(LevelTickTest, APlateDishReservedForAnotherSeatIsNoBasis) {
    // A one-layer Jam Star cake waits on the left plate. Another seat wants a Star cake that
    // it can still become, or a Ring cake that it cannot.
    const auto starShare = [](const Dish& otherOrder) {
        // The result is the share of Star cakes among the cakes ordered at seat 0, while the plate
        // holds a Star cake and seat 2 waits for the given dish.
        int star = 0, orders = 0;
        for (int trial = 0; trial < 400; ++trial) {
            // Plate and seats are set anew for each trial, since the ticks of the one before have
            // changed patience and orders.
            LevelModel::ObjectSlots[ObjectLeftPlate].dish = Cake(FormStar, {GlazeJam});
            PutCustomer(2, CustomerGhost, otherOrder, Dish{});
            Seats[0] = SeatOrder{};
            Seats[1] = SeatOrder{};
            Seats[1].state = SeatLeaving;  // taken, so only seat 0 can receive
            Seats[1].customer = CustomerWitch;
            while (Seats[0].state == SeatEmpty) {
                LevelModel::TimeLeft = LevelModel::TimeTotal;  // the chance of the level's start
                Tick();
            }
            if (Seats[0].cake.IsCake()) {
                // An order for a drink alone says nothing about the form and is left out of the
                // share.
                ++orders;
                star += Seats[0].cake.form == FormStar;
            }
        }
        // Without the cast the integer division would give 0 unless all the cakes were Stars.
        return static_cast<double>(star) / orders;
    };
    // The left plate is needed from level 13 on, so this kitchen has it.
    StartWithNeededKitchen(14);
    LevelModel::ArrivalsOpen = 1;
    // A reserved cake leaves the Star below 15 in 100 orders, while a free one pulls more than 65
    // in 100 to its own form. The wide gap between the bounds leaves room for the scatter of 400
    // random trials.
    EXPECT_LT(starShare(Cake(FormStar, {GlazeJam})), 0.15);
    EXPECT_GT(starShare(Cake(FormRing, {GlazeJam})), 0.65);
}

TEST_F(LevelTickTest, AKitchenMissingItsObjectsDoesNotHang) {
    // No oven, machine, bottle or addition at all: customers come and order nothing.
    UpgradeLevels.fill(0);
    ASSERT_TRUE(LevelModel::SelectLevel(27));
    LevelModel::StartLevel();
    // Set after the start, which would have copied the zero upgrade and emptied the dish.
    LevelModel::ObjectSlots[ObjectLeftPlate].level = 1;
    LevelModel::ObjectSlots[ObjectLeftPlate].dish = Cake(FormWave, {GlazeJam}, {AdditionNut});
    // Getting through this loop is half the test: a generator that kept drawing until it met a
    // present object would never return from Tick.
    for (int tick = 0; tick < 3000; ++tick)
        Tick();
    EXPECT_GT(LevelModel::CustomersSpawned, 0);
    for (const SeatOrder& seat : Seats) {
        // A seat without a customer and the second twin's seat have no order of their own to
        // check.
        if (seat.customer == CustomerNone || seat.customer == CustomerTwinsSecond) continue;
        EXPECT_TRUE(seat.drink.IsEmpty());
        // A cake can only follow the plate's, and it still cannot be glazed anew.
        if (seat.cake.IsCake()) {
            EXPECT_EQ(seat.cake.form, FormWave);
        }
    }
}

}  // namespace
