// What the new-spell puzzle's win and skip pay and change in the profile.

#include <gtest/gtest.h>

#include <limits>

#include "game/rules/ProfileVariables.h"
#include "game/rules/SpellPuzzleOutcome.h"

namespace {

// Each test starts with 1000 in the wallet, locked levels, no best results and no upgrades,
// because the functions under test change these shared variables in place.
class SpellOutcomeTest : public testing::Test {
  protected:
    void SetUp() override {
        Wallet = 1000;
        LevelState.fill(LevelLocked);
        LevelBest.fill(0);
        UpgradeLevels.fill(0);
    }
};

}  // namespace

TEST_F(SpellOutcomeTest, WinPaysByTheCountdownAndSetsStateTitleAndCup) {
    struct Case {
        int spell;
        std::int32_t gold;
        std::int32_t stateBefore;
        std::int32_t reward, stateAfter;
        int title;
        bool cup;
    };
    // The reward is 500 for each spell up to and including this one, plus a tenth of the countdown
    // left. Spell 2 with 10800 left pays 1500 + 1080, while spell 1 with 1 left pays just 1000,
    // since 1 / 10 is 0 in integers. Having anything left at all decides the gold state, title 2
    // and the cup.
    const Case cases[] = {
        {0, 0, LevelOpen, 500, LevelPassed, 1, false},
        {0, -300, LevelPassedGold, 500, LevelPassedGold, 1, false},  // clamped; gold kept
        {1, 1, LevelOpen, 1000, LevelPassedGold, 2, true},
        {2, 10800, LevelPassed, 1500 + 1080, LevelPassedGold, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell * 100000 + c.gold);
        // The rows share the same variables, so they are reset before each win; otherwise the
        // second row would begin with 1500 in the wallet.
        SetUp();
        const int level = SpellLevel(c.spell);
        LevelState[level] = c.stateBefore;
        const SpellOutcome out = ApplySpellWin(c.spell, c.gold);
        EXPECT_EQ(out.reward, c.reward);
        EXPECT_EQ(out.titleId, c.title);
        EXPECT_EQ(out.cup, c.cup);
        EXPECT_TRUE(out.won);
        EXPECT_EQ(Wallet, 1000 + c.reward);
        EXPECT_EQ(LevelBest[level], c.reward);
        EXPECT_EQ(LevelState[level], c.stateAfter);
        EXPECT_EQ(LevelState[level + 1], LevelOpen);
        EXPECT_EQ(UpgradeLevels[24 + c.spell], 1);
        ASSERT_EQ(out.lines.size(), 7u);
        EXPECT_EQ(out.lines[6].start, 1000);
        EXPECT_EQ(out.lines[6].target, 1000 + c.reward);
    }
}

TEST_F(SpellOutcomeTest, BestIsKeptAndAReplayPaysAgain) {
    // 5000 is above the 1060 that spell 1 pays for 600 (1000 + 60), so the best must stay while
    // the wallet still gains 1060 twice.
    LevelBest[25] = 5000;
    ApplySpellWin(1, 600);
    EXPECT_EQ(LevelBest[25], 5000);
    ApplySpellWin(1, 600);
    EXPECT_EQ(Wallet, 1000 + 2 * 1060);
}

TEST_F(SpellOutcomeTest, AWinNeverCarriesTheWalletPastItsLargest) {
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // One below the limit, adding 500 would overflow the signed sum. The wallet stops at the limit
    // and the last result line must show the same capped total.
    Wallet = top - 1;
    const SpellOutcome out = ApplySpellWin(0, 0);
    EXPECT_EQ(Wallet, top);
    EXPECT_EQ(out.lines.back().start, top - 1);
    EXPECT_EQ(out.lines.back().target, top);
}

TEST_F(SpellOutcomeTest, SkipLearnsThePassesTheLevelAndPaysNothing) {
    LevelState[45] = LevelOpen;
    LevelState[46] = LevelPassed;  // an open next level stays as it is
    const SpellOutcome out = ApplySpellSkip(2, -600);
    EXPECT_EQ(out.titleId, 23);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(out.reward, 0);
    EXPECT_EQ(Wallet, 1000);
    EXPECT_EQ(LevelBest[45], 0);
    EXPECT_EQ(LevelState[45], LevelPassed);
    EXPECT_EQ(LevelState[46], LevelPassed);
    EXPECT_EQ(UpgradeLevels[26], 1);
    // The time line shows the unclamped countdown: 190 of 180 seconds.
    EXPECT_EQ(out.lines[1].target, 190);
    EXPECT_EQ(out.lines[1].goal, 180);
    // A skip raises an open level to passed but must not lower one already won in gold.
    LevelState[45] = LevelPassedGold;
    ApplySpellSkip(2, 100);
    EXPECT_EQ(LevelState[45], LevelPassedGold);
}

TEST(SpellCountdown, StepsOntoZeroOnceAndPausesWhileStopped) {
    SpellCountdown c;
    c.gold = 2;
    EXPECT_FALSE(c.Tick(true));
    // A stopped tick leaves the count at 1, so the next running tick is the one that lands on 0
    // and returns true.
    EXPECT_FALSE(c.Tick(false));
    EXPECT_EQ(c.gold, 1);
    EXPECT_TRUE(c.Tick(true));
    EXPECT_FALSE(c.Tick(true));
    EXPECT_EQ(c.SecondsShown(), 0);
    // A hint jumping over 0 never steps onto it.
    c.gold = 1000;
    c.TakeHint();
    bool rang = false;
    for (int i = 0; i < 100; ++i)
        rang |= c.Tick(true);
    EXPECT_FALSE(rang);
    // The end of the cooldown is reported once: 2 to 1 gives false, 1 to 0 gives true, and at rest
    // it gives false again.
    c.hintCooldown = 2;
    EXPECT_FALSE(c.TickCooldown());
    EXPECT_TRUE(c.TickCooldown());
    EXPECT_FALSE(c.TickCooldown());
}
