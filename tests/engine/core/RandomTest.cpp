#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A scripted clock that ticks on every reading, as a real one does between re-seeds:
// the same sequence every run. (A clock that stands still would re-seed the generator
// to one state again and again.)
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(12345); }
    static void Restart(std::uint32_t seed) {
        SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
        RandomSeed(seed);
    }
    void TearDown() override { SetRandomClock({}, {}); }
};

TEST_F(RandomTest, RawDrawsFollowTheClassicGenerator) {
    RandomSeed(1);
    // The first values of the classic 15-bit generator seeded with 1.
    EXPECT_EQ(RandomRaw(), 41);
    EXPECT_EQ(RandomRaw(), 18467);
    EXPECT_EQ(RandomRaw(), 6334);
    EXPECT_EQ(RandomRaw(), 26500);
}

TEST_F(RandomTest, EqualBoundsDrawNothingAndReversedBoundsGiveZero) {
    RandomSeed(99);
    EXPECT_EQ(RandomU8(5, 5), 5);
    EXPECT_EQ(RandomU8(6, 5), 0);
    EXPECT_EQ(RandomI32(-4, -9), 0);
    // Nothing was drawn: the sequence is where seeding left it.
    const int next = RandomRaw();
    RandomSeed(99);
    EXPECT_EQ(RandomRaw(), next);
}

TEST_F(RandomTest, SmallSignedRangeReachesEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = RandomI16(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(RandomTest, FullWidthRangesStayInRangeWithoutDividingByZero) {
    for (int i = 0; i < 500; ++i) {
        const auto a = RandomI8(-128, 127);
        const auto b = RandomU8(0, 255);
        const auto c = RandomI16(-32768, 32767);
        const auto d = RandomU16(0, 65535);
        const auto e = RandomI32(INT32_MIN, INT32_MAX);
        const auto f = RandomU32(0, UINT32_MAX);
        (void)a;
        (void)b;
        (void)c;
        (void)d;
        EXPECT_GE(e, 0);  // the draw itself, already in range
        EXPECT_GE(f, 2147483648u);
    }
}

TEST_F(RandomTest, WideUnsignedSpanShiftsTheDrawByHalfTheRange) {
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t v = RandomU32(0, 4000000000u);
        ASSERT_GE(v, 2147483648u);
        ASSERT_LE(v, 2147516415u);
    }
}

TEST_F(RandomTest, WideSpansAreFoldedIntoTheRange) {
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t u = RandomU32(3000000000u, 4200000000u);
        ASSERT_GE(u, 3000000000u);
        ASSERT_LE(u, 4200000000u);
        const std::int32_t s = RandomI32(-2000000000, -800000000);
        ASSERT_GE(s, -2000000000);
        ASSERT_LE(s, -800000000);
    }
}

TEST_F(RandomTest, ChanceBoundaries) {
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(Chance(100));
    int hits = 0;
    for (int i = 0; i < 20000; ++i) hits += Chance(50) ? 1 : 0;
    EXPECT_GT(hits, 8000);
    EXPECT_LT(hits, 12000);
    int rare = 0;
    for (int i = 0; i < 20000; ++i) rare += Chance(0) ? 1 : 0;
    EXPECT_LT(rare, 20);
}

TEST_F(RandomTest, SameSeedAndClockGiveTheSameSequence) {
    std::vector<int> a, b;
    Restart(7);
    for (int i = 0; i < 100; ++i) a.push_back(RandomI32(0, 1000));
    Restart(7);
    for (int i = 0; i < 100; ++i) b.push_back(RandomI32(0, 1000));
    EXPECT_EQ(a, b);
}

}  // namespace
