#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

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

TEST_F(RandomTest, EachRangedDrawFirstAppliesTheReseedRule) {
    // Seeded with 1 the first draws are 41, 18467, 6334: 41 is not a multiple of four, so
    // one more draw is discarded and the third gives the value.
    RandomSeed(1);
    EXPECT_EQ(RandomI32(0, 99), 6334 % 100);
    RandomSeed(1);
    EXPECT_EQ(RandomU8(10, 20), 10 + 6334 % 11);
    RandomSeed(1);
    EXPECT_EQ(RandomBool(), 6334 % 2 == 0);

    // A first draw that is a multiple of four seeds again from (seconds XOR ticks), and
    // the value is the first draw of that seed.
    SetRandomClock([] { return 0x5000u; }, [] { return 0x0123u; });
    std::uint32_t seed = 0;
    for (;; ++seed) {
        RandomSeed(seed);
        if (RandomRaw() % 4 == 0) break;
    }
    RandomSeed(0x5000u ^ 0x0123u);
    const int expected = RandomRaw();
    RandomSeed(seed);
    EXPECT_EQ(RandomU16(0, 32767), expected);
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

TEST_F(RandomTest, SignedSpansWiderThanTheirTypeStayInRange) {
    // 201 values do not fit an 8-bit signed span, nor 40001 a 16-bit one.
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int a = RandomI8(-100, 100);
        ASSERT_GE(a, -100);
        ASSERT_LE(a, 100);
        seen.insert(a);
        const int b = RandomI16(-20000, 20000);
        ASSERT_GE(b, -20000);
        ASSERT_LE(b, 20000);
    }
    EXPECT_GT(*seen.rbegin(), 50) << "the upper half is reached";
}

TEST_F(RandomTest, TwoThreadsShareOneSequenceWithoutLosingDraws) {
    // Every state step is taken once: the values two threads draw together are the values
    // one thread draws alone from the same seed.
    constexpr int kDraws = 20000;
    RandomSeed(4242);
    std::vector<int> alone;
    for (int i = 0; i < 2 * kDraws; ++i)
        alone.push_back(RandomRaw());
    RandomSeed(4242);
    std::vector<int> first, second;
    std::thread other([&] {
        for (int i = 0; i < kDraws; ++i)
            second.push_back(RandomRaw());
    });
    for (int i = 0; i < kDraws; ++i)
        first.push_back(RandomRaw());
    other.join();
    first.insert(first.end(), second.begin(), second.end());
    std::sort(first.begin(), first.end());
    std::sort(alone.begin(), alone.end());
    EXPECT_EQ(first, alone);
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
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(Chance(100));
    int hits = 0;
    for (int i = 0; i < 20000; ++i)
        hits += Chance(50) ? 1 : 0;
    EXPECT_GT(hits, 8000);
    EXPECT_LT(hits, 12000);
    int rare = 0;
    for (int i = 0; i < 20000; ++i)
        rare += Chance(0) ? 1 : 0;
    EXPECT_LT(rare, 20);
}

TEST_F(RandomTest, SameSeedAndClockGiveTheSameSequence) {
    std::vector<int> a, b;
    Restart(7);
    for (int i = 0; i < 100; ++i)
        a.push_back(RandomI32(0, 1000));
    Restart(7);
    for (int i = 0; i < 100; ++i)
        b.push_back(RandomI32(0, 1000));
    EXPECT_EQ(a, b);
}

}  // namespace
