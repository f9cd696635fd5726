#pragma once
// A fresh model for each test: a new profile, a seeded generator and scripted clocks that
// tick on every reading, so every run draws the same numbers.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Random.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "support/DishBuilders.h"

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reseed(12345);
        LevelModel::SetSeedClock([] { return 777u; });
        ResetProfileVariables();
        LevelModel::InitObjects();
    }
    void TearDown() override {
        SetRandomClock({}, {});
        LevelModel::SetSeedClock({});
    }

    // The same seed and a clock started again give the same draws.
    static void Reseed(std::uint32_t seed) {
        SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
        RandomSeed(seed);
    }

    // Starts `level` with the kitchen the level asks for (what the levels map requires).
    static void StartWithNeededKitchen(std::uint8_t level) {
        UpgradeLevels = LevelModel::LevelTable[level].need;
        ASSERT_TRUE(LevelModel::SelectLevel(level));
        LevelModel::StartLevel();
    }

    // A customer already waiting at `seat` with the given order.
    static SeatOrder& PutCustomer(int seat, std::int32_t customer, const Dish& cake,
                                  const Dish& drink) {
        SeatOrder& order = LevelModel::Seats[seat];
        order = SeatOrder{};
        order.customer = customer;
        order.state = SeatWaiting;
        order.cake = cake;
        order.drink = drink;
        return order;
    }
};

inline Dish Burnt(Dish dish) {
    dish.dead = 1;
    return dish;
}

// Field-by-field equality of what means something, for test messages.
inline bool SameDish(const Dish& a, const Dish& b) {
    return a.IsSame(b) && a.layerCount == b.layerCount;
}

inline void PrintTo(const Dish& dish, std::ostream* out) {
    *out << ToUtf8(dish.Describe());
}
