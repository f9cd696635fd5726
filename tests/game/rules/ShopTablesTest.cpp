// The shared upgrade tables: the price table's shape, the zone of each kind, the price a
// need names, the kitchen-needs test and the "cannot afford" hint.

#include <gtest/gtest.h>

#include <numeric>

#include "game/rules/LevelTable.h"
#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopTables.h"

namespace {

using Owned = std::array<std::uint8_t, kObjectKindCount>;
using States = std::array<std::int32_t, kLevelCount>;

Owned StartingKitchen() {
    ResetProfileVariables();
    return UpgradeLevels;
}

TEST(ShopTables, PricesEndWithTheLesson) {
    EXPECT_EQ(UpgradePrices[0], 100);
    EXPECT_EQ(UpgradePrices[9], 5000);
    EXPECT_EQ(UpgradePrices[37], 7500);
    EXPECT_EQ(UpgradePrices[38], LessonPrice);
    EXPECT_EQ(LessonPrice, 200);
    EXPECT_EQ(std::accumulate(UpgradePrices.begin(), UpgradePrices.end() - 1, 0), 115800);
}

TEST(ShopTables, ZoneOfEveryKind) {
    const std::int32_t zones[kObjectKindCount] = {9,  9, 10, 11, 12, 5,  6,  7, 0,  1,
                                                  2,  4, 4,  4,  4,  4,  4,  0, 10, 11,
                                                  12, 3, 8,  13, -1, -1, -1, -1};
    for (int kind = 0; kind < kObjectKindCount; ++kind)
        EXPECT_EQ(ZoneOfKind(kind), zones[kind]) << "kind " << kind;
    EXPECT_EQ(ZoneOfKind(-1), ShopZoneNone);
    EXPECT_EQ(ZoneOfKind(28), ShopZoneNone);
}

TEST(ShopTables, PriceEntryOfANeed) {
    struct Case {
        int kind;
        std::uint8_t required;
        int entry;
    };
    const Case cases[] = {
        {ObjectLeftPlate, 1, 26},
        {ObjectLeftPlate, 3, 26},
        {ObjectRightPlate, 1, 27},
        {ObjectRingForm, 1, 28},
        {ObjectRingStock, 3, 30},
        {ObjectStarForm, 2, 32},
        {ObjectWaveStock, 1, 34},
        {ObjectChocolateMachine, 3, 18},
        {ObjectJamMachine, 1, 19},
        {ObjectMilkMachine, 2, 23},
        {ObjectWaterBottle, 1, 0},
        {ObjectGlasses, 3, 2},
        {ObjectColaBottle, 2, 4},
        {ObjectChampagneBottle, 3, 8},
        {ObjectCherry, 1, 10},
        {ObjectParasol, 2, 15},
        {ObjectNeonLogo, 1, 9},
        {ObjectBird, 4, 25},
        {ObjectAromaLamp, 1, 37},
        // A three-step kind names no step outside 1..3; spells and the dragon have none.
        {ObjectRingForm, 0, -1},
        {ObjectWaterBottle, 4, -1},
        {ObjectLightingSpell, 1, -1},
        {ObjectDragon, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequirementPriceEntry(c.kind, c.required), c.entry)
            << "kind " << c.kind << " level " << int(c.required);
}

TEST(ShopTables, RequirementTestOverEveryKind) {
    Owned owned = StartingKitchen();
    EXPECT_TRUE(MeetsRequirements(0, owned));
    // Level 1 wants the water bottle and the glasses, which a new kitchen lacks.
    EXPECT_FALSE(MeetsRequirements(1, owned));
    owned[ObjectWaterBottle] = 1;
    EXPECT_FALSE(MeetsRequirements(1, owned));
    owned[ObjectGlasses] = 1;
    EXPECT_TRUE(MeetsRequirements(1, owned));

    // Every kind of every level counts, the dragon and the spells too.
    for (int level = 0; level < kLevelCount; ++level) {
        const LevelTableRow& row = LevelModel::LevelTable[level];
        Owned exact{};
        for (int kind = 0; kind < kObjectKindCount; ++kind)
            exact[kind] = row.need[kind];
        EXPECT_TRUE(MeetsRequirements(level, exact)) << level;
        for (int kind = 0; kind < kObjectKindCount; ++kind) {
            if (row.need[kind] == 0) continue;
            Owned less = exact;
            --less[kind];
            EXPECT_FALSE(MeetsRequirements(level, less)) << level << " kind " << kind;
        }
    }
    // Bytes compare unsigned: 255 owned meets any need.
    Owned all;
    all.fill(255);
    EXPECT_TRUE(MeetsRequirements(59, all));
    EXPECT_FALSE(MeetsRequirements(-1, all));
    EXPECT_FALSE(MeetsRequirements(60, all));
}

TEST(ShopTables, NeedMoneyHint) {
    Owned owned = StartingKitchen();
    States states{};
    states.fill(LevelLocked);
    states[0] = LevelPassed;
    states[1] = LevelOpen;
    // Level 1 needs the water bottle (100) and the glasses (the same first step).
    EXPECT_TRUE(ComputeNeedMoneyHint(states, owned, 99));
    EXPECT_FALSE(ComputeNeedMoneyHint(states, owned, 100));
    // Only open levels count.
    states[1] = LevelPassed;
    EXPECT_FALSE(ComputeNeedMoneyHint(states, owned, 0));

    // A need names one step: level 32 wants the ring form at 2, so with none owned the
    // second step's price (3500) decides, not the first's.
    owned.fill(0);
    states.fill(LevelLocked);
    const int level = 32;
    ASSERT_EQ(LevelModel::LevelTable[level].need[ObjectRingForm], 2);
    states[level] = LevelOpen;
    for (int kind = 0; kind < kObjectKindCount; ++kind)
        owned[kind] = LevelModel::LevelTable[level].need[kind];
    owned[ObjectRingForm] = 0;
    EXPECT_TRUE(ComputeNeedMoneyHint(states, owned, 3499));
    EXPECT_FALSE(ComputeNeedMoneyHint(states, owned, 3500));

    // Kinds 24..27 never count: a missing spell or dragon gives no hint.
    for (int kind = 0; kind < kObjectKindCount; ++kind)
        owned[kind] = LevelModel::LevelTable[level].need[kind];
    owned[ObjectDragon] = 0;
    owned[ObjectLightingSpell] = 0;
    EXPECT_FALSE(ComputeNeedMoneyHint(states, owned, 0));
}

}  // namespace
