// Whole levels played through the model alone: every order is made with the kitchen's
// clicks, served, paid and cleared, thousands of ticks per level.

#include <gtest/gtest.h>

#include "ModelFixture.h"

namespace {

using LevelModel::ClickObject;
using LevelModel::Hand;
using LevelModel::Seats;

bool Click(int kind) {
    const bool taken = ClickObject(kind);
    EXPECT_TRUE(taken) << "click on " << kind << " with " << ToUtf8(Hand.Describe());
    return taken;
}

void Decorate(const Dish& item) {
    for (int i = 0; i < item.additionCount; ++i)
        Click(ObjectCherry + item.additions[i]);
    if (item.spell != SpellNone) Click(ObjectLightingSpell + item.spell - SpellLighting);
}

// Bakes, glazes and decorates the ordered cake into the hand.
void MakeCake(const Dish& order) {
    const int oven = ObjectRingForm + order.form;
    const auto machine = [](std::int32_t glaze) { return ObjectChocolateMachine + glaze - 1; };
    Click(oven);                   // starts a cake
    LevelModel::FinishWork(oven);  // the oven has baked it
    Click(oven);                   // takes it
    Click(machine(order.layers[0]));
    Click(machine(order.layers[0]));
    if (order.layerCount == 2) {
        Click(oven);  // a new cake
        LevelModel::FinishWork(oven);
        Click(oven);  // goes under the glazed one
        Click(machine(order.layers[1]));
        Click(machine(order.layers[1]));
    }
    Decorate(order);
}

void MakeDrink(const Dish& order) {
    const int bottle = ObjectWaterBottle + order.liquid - LiquidWater;
    Click(ObjectGlasses);
    Click(bottle);  // fills the glass
    Click(bottle);  // takes it
    Decorate(order);
}

class LevelPlayTest : public ModelTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(LevelPlayTest, EveryOrderCanBeMadeServedAndPaid) {
    const std::uint8_t level = GetParam();
    StartWithNeededKitchen(level);
    int paid = 0;
    int ticks = 0;
    const int limit = LevelModel::TimeTotal + 20000;
    for (; ticks < limit; ++ticks) {
        LevelModel::Tick();
        for (int s = 0; s < kSeatCount; ++s) {
            SeatOrder& seat = Seats[s];
            if (seat.state != SeatWaiting || seat.waited < 45) continue;
            ASSERT_TRUE(Hand.IsEmpty());
            if (seat.cake.IsCake() && !seat.cakeServed) {
                MakeCake(seat.cake);
                ASSERT_TRUE(SameDish(Hand, seat.cake)) << ToUtf8(Hand.Describe());
            } else {
                MakeDrink(seat.drink);
                ASSERT_TRUE(SameDish(Hand, seat.drink)) << ToUtf8(Hand.Describe());
            }
            ASSERT_TRUE(LevelModel::Serve(s));
            if (seat.IsComplete()) {
                const std::int32_t before = LevelModel::LevelMoney;
                LevelModel::PaySeat(s);  // the coin is collected
                EXPECT_GE(LevelModel::LevelMoney - before, level == 0 ? 10 : 6);
                LevelModel::ClearSeat(s);
                ++paid;
            }
        }
        const bool counterEmpty = Seats[0].customer == CustomerNone &&
                                  Seats[1].customer == CustomerNone &&
                                  Seats[2].customer == CustomerNone;
        if (LevelModel::TimeLeft < 1 && counterEmpty) break;
    }
    EXPECT_LT(ticks, limit) << "the level did not end";
    EXPECT_GE(LevelModel::TimeLeft, -200);
    EXPECT_EQ(paid, LevelModel::CustomersSpawned);
    EXPECT_GT(paid, 10);
    // Quick service earns at least the plain goal on every level.
    EXPECT_GE(LevelModel::LevelMoney, LevelModel::StarGoal) << "level " << int(level);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayTest, ::testing::Values(0, 1, 6, 12, 19, 27, 38, 47, 59));

}  // namespace
