/*
 * Checks the fixed level table and the two steps that turn one of its rows into a running level.
 * Selecting a level copies its time and goals into the current values; starting it builds the
 * object slots from the profile's upgrades, empties hand and seats, resets the counters and seeds
 * the random generator. The start reads what the selection and the profile left behind, so both
 * are set before it. The table tests do without the model fixture and look only at the table and
 * the profile.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "ModelFixture.h"
#include "engine/base/Log.h"
#include "game/rules/LevelModel.h"

namespace {

using LevelModel::LevelTable;

TEST(LevelTableTest, TimesAndGoalsAsStored) {
    // The column sums work as a checksum over the rows: a single changed entry shifts its sum,
    // though the sum does not tell which level it was.
    std::int64_t times = 0, stars = 0, cups = 0;
    for (const LevelTableRow& row : LevelTable) {
        times += row.timeLimit;
        stars += row.starGoal;
        cups += row.cupGoal;
    }
    EXPECT_EQ(times, 459030);
    EXPECT_EQ(stars, 53870);
    EXPECT_EQ(cups, 73140);
    EXPECT_EQ(LevelTable[43].starGoal, 1140);  // below level 42's, as stored
    EXPECT_EQ(LevelTable[59].timeLimit, 10800);
    // Zero goals on these new-spell levels are real table values, and SelectLevel passes them on
    // unchanged.
    for (int level : {5, 25, 45}) {
        EXPECT_TRUE(LevelModel::IsNewSpellLevel(level));
        EXPECT_EQ(LevelTable[level].starGoal, 0);
        EXPECT_EQ(LevelTable[level].cupGoal, 0);
    }
}

TEST(LevelTableTest, NeedsRiseWithTheLevel) {
    int total = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        for (int kind = 0; kind < kObjectKindCount; ++kind) {
            total += LevelTable[level].need[kind];
            // Level 0 has no row before it to compare with. From then on an object once needed
            // stays needed, at the same upgrade or a higher one.
            if (level > 0) {
                EXPECT_GE(LevelTable[level].need[kind], LevelTable[level - 1].need[kind])
                    << "level " << level << " kind " << kind;
            }
        }
    }
    EXPECT_EQ(total, 1397);

    // Level 0 asks for exactly the kitchen of a new profile.
    ResetProfileVariables();
    // The arrays are compared whole, so the reset just before matters: UpgradeLevels is global and
    // may still hold another test's upgrades.
    EXPECT_EQ(LevelTable[0].need, UpgradeLevels);
    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        // Relies on the enumeration keeping these kinds in one unbroken run; a kind inserted
        // between the two ends would be expected at 2 as well.
        const int expected = kind >= ObjectRingForm && kind <= ObjectChampagneBottle ? 2 : 1;
        EXPECT_EQ(LevelTable[59].need[kind], expected) << "kind " << kind;
    }
    // A few steps of the rule, on both sides of the level where they start.
    EXPECT_EQ(LevelTable[12].need[ObjectLeftPlate], 0);
    // Each pair fixes the very level of a change: the plate is first needed on 13, the second ring
    // form upgrade on 32 and the sparkling spell on 46. A shift by one level fails.
    EXPECT_EQ(LevelTable[13].need[ObjectLeftPlate], 1);
    EXPECT_EQ(LevelTable[31].need[ObjectRingForm], 1);
    EXPECT_EQ(LevelTable[32].need[ObjectRingForm], 2);
    EXPECT_EQ(LevelTable[45].need[ObjectSparklingSpell], 0);
    EXPECT_EQ(LevelTable[46].need[ObjectSparklingSpell], 1);
}

class LevelStartTest : public ModelTest {};

TEST_F(LevelStartTest, SelectLevelCopiesTheRow) {
    ASSERT_TRUE(LevelModel::SelectLevel(5));
    EXPECT_EQ(LevelModel::CurrentLevel, 5);
    EXPECT_EQ(LevelModel::TimeTotal, 6300);
    EXPECT_EQ(LevelModel::StarGoal, 0);
    EXPECT_EQ(LevelModel::CupGoal, 0);
    ASSERT_TRUE(LevelModel::SelectLevel(59));
    EXPECT_EQ(LevelModel::StarGoal, 1900);
    EXPECT_EQ(LevelModel::CupGoal, 2200);
}

TEST_F(LevelStartTest, SelectLevelRefusesLevelsBeyondTheTable) {
    ASSERT_TRUE(LevelModel::SelectLevel(26));
    int logged = 0;
    // SetLogSink hands back the sink it replaces. The new one refers to a local counter, so it has
    // to be taken out before the test returns; the checks in between are EXPECT, which do not
    // leave early.
    LogSink previous = SetLogSink([&](int level, const WString&) { logged += level == LogError; });
    // 60 is the first index past the last row, 59, and 255 is the largest value a level's byte can
    // hold.
    for (int level : {60, 200, 255}) {
        EXPECT_FALSE(LevelModel::SelectLevel(static_cast<std::uint8_t>(level)));
    }
    SetLogSink(previous);
    EXPECT_EQ(logged, 3);
    // Level 26 is still selected with its own time and goal, so a refusal has to come before the
    // first value is written.
    EXPECT_EQ(LevelModel::CurrentLevel, 26);
    EXPECT_EQ(LevelModel::TimeTotal, 8100);
    EXPECT_EQ(LevelModel::StarGoal, 940);
}

TEST_F(LevelStartTest, StartLevelBuildsTheKitchenFromTheProfile) {
    // Leftovers are planted in slots, hand and seats, so that the empty values checked below prove
    // a reset and not an untouched beginning.
    LevelModel::ObjectSlots[ObjectLeftPlate].dish = PlainCake(FormStar);
    LevelModel::ObjectSlots[ObjectRingStock].count = 3;
    LevelModel::Hand = Drink(LiquidCola);
    LevelModel::Seats[2].customer = CustomerGhost;
    LevelModel::Seats[2].patience = 12;
    UpgradeLevels[ObjectCherry] = 1;
    UpgradeLevels[ObjectAromaLamp] = 2;

    ASSERT_TRUE(LevelModel::SelectLevel(3));
    LevelModel::StartLevel();

    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        const ObjectSlot& slot = LevelModel::ObjectSlots[kind];
        EXPECT_EQ(slot.kind, kind);
        EXPECT_EQ(slot.level, UpgradeLevels[kind]) << "kind " << kind;
        EXPECT_TRUE(slot.dish.IsEmpty());
    }
    EXPECT_EQ(LevelModel::ObjectSlots[ObjectRingStock].count, 0);
    EXPECT_TRUE(LevelModel::Hand.IsEmpty());
    EXPECT_EQ(LevelModel::Seats[2].customer, CustomerNone);
    // A reset seat holds full patience, not zero, because at zero a customer leaves.
    EXPECT_EQ(LevelModel::Seats[2].patience, kMaxPatience);
    EXPECT_EQ(LevelModel::TimeLeft, 4500);
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    EXPECT_EQ(LevelModel::GlassesLeft, 6);
    EXPECT_EQ(LevelModel::ArrivalsOpen, 0);
    EXPECT_EQ(LevelModel::CustomersSpawned, 0);
    // A present cherry counts for cakes and for drinks alike.
    EXPECT_EQ(LevelModel::CakeAdditionKinds, 1);
    EXPECT_EQ(LevelModel::DrinkAdditionKinds, 1);
}

TEST_F(LevelStartTest, AdditionKindsCountedByTheItemTheySuit) {
    UpgradeLevels[ObjectCherry] = 1;
    UpgradeLevels[ObjectLemon] = 1;
    UpgradeLevels[ObjectParasol] = 1;
    LevelModel::StartLevel();
    EXPECT_EQ(LevelModel::CakeAdditionKinds, 1);
    EXPECT_EQ(LevelModel::DrinkAdditionKinds, 3);

    UpgradeLevels = LevelTable[59].need;
    LevelModel::StartLevel();
    // The fuller kitchen brings more additions for cakes but none for drinks, which stay at 3.
    // Counts carried over from the first start would give 5 and 6.
    EXPECT_EQ(LevelModel::CakeAdditionKinds, 4);
    EXPECT_EQ(LevelModel::DrinkAdditionKinds, 3);
}

TEST_F(LevelStartTest, StartLevelSeedsTheGeneratorFromTheClock) {
    LevelModel::StartLevel();
    // The two numbers agree if 777 is the clock's reading at the start and nothing is drawn
    // between the seeding and this call.
    const int first = RandomRaw();
    RandomSeed(777);
    EXPECT_EQ(RandomRaw(), first);
}

}  // namespace
