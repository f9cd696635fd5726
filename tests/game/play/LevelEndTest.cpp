// The level's rating and reward as plain values, then applied to the profile once.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/os/TempHome.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/play/LevelEnd.h"
#include "game/play/ResultWindowLines.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/SceneExchange.h"

namespace {

// ComputeLevelResult turns a plain input into a rating, reward, new state and wallet, and
// ApplyLevelResult writes that result into the profile variables and the saved file. The first
// tests cover the calculation with values alone; the LevelEndApplyTest ones run both steps on a
// real profile file and read the globals back. The last test fills the result window from a
// hand-made result. The level number is passed again to ApplyLevelResult, which uses it to choose
// the entries to change.
LevelEndInput Ended(std::int32_t level, std::int32_t money, std::int32_t timeLeft,
                    std::int32_t star = 200, std::int32_t cup = 300) {
    LevelEndInput in;
    in.level = level;
    in.levelMoney = money;
    in.timeLeft = timeLeft;
    // Times are in frames, 60 to the second, so this is a limit of 100 seconds, and a negative
    // timeLeft means the level ran over it.
    in.timeTotal = 6000;
    in.starGoal = star;
    in.cupGoal = cup;
    in.levelState = LevelOpen;
    // An open level with a locked one after it, so a pass unlocks unless a test changes this.
    in.nextState = LevelLocked;
    in.wallet = 1000;
    return in;
}

// One row of the rating table; the name is printed when a check on that row fails.
struct RewardCase {
    const char* name;
    LevelEndInput input;
    LevelRating rating;
    std::int32_t reward;
};

// A wallet at the top (from a profile file) stays at the top instead of wrapping round.
TEST(LevelEndTest, TheRewardIsAddedWithoutPassingTheLargestWallet) {
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t wallet : {top, top - 100}) {
        // Gold on 300 coins pays 450. With the wallet 100 below the top, the sum would pass it by
        // 350, so the wallet stops at the top while the reward is still reported in full.
        LevelEndInput in = Ended(3, 300, 0);
        in.wallet = wallet;
        const LevelResult r = ComputeLevelResult(in);
        EXPECT_EQ(r.reward, 450);
        EXPECT_EQ(r.walletBefore, wallet);
        EXPECT_EQ(r.walletAfter, top);
    }
}

// Each full second late costs a coin before gold multiplies by one and a half, and fractions are
// dropped: 60 frames late leaves 299, and 448.5 becomes 448. On level 0 a win pays at least 100:
// 4200 frames late takes 70 from 160, and the 90 left is raised. Elsewhere the reward stops at
// zero, as when 1000 seconds late outweighs 210 coins. A failed level pays nothing, even on level
// 0.
TEST(LevelEndTest, RatingAndRewardOfEachResult) {
    const RewardCase cases[] = {
        {"just below the star goal fails", Ended(3, 199, 0), RatingFailed, 0},
        {"exactly the star goal passes", Ended(3, 200, 0), RatingPassed, 200},
        {"just below the cup goal passes", Ended(3, 299, 0), RatingPassed, 299},
        {"exactly the cup goal is gold", Ended(3, 300, 0), RatingGold, 450},
        {"gold a second late", Ended(3, 300, -60), RatingGold, 448},
        {"90 frames late cost a coin", Ended(3, 250, -90), RatingPassed, 249},
        {"59 frames late cost nothing", Ended(3, 250, -59), RatingPassed, 250},
        {"level 0 raised to 100", Ended(0, 160, -4200, 150, 400), RatingPassed, 100},
        {"level 0 gold raised to 100", Ended(0, 50, -6000, 10, 20), RatingGold, 100},
        {"level 0 failed pays nothing", Ended(0, 10, 0, 150, 400), RatingFailed, 0},
        {"far too late pays nothing", Ended(7, 210, -60000), RatingPassed, 0},
    };
    for (const RewardCase& c : cases) {
        const LevelResult r = ComputeLevelResult(c.input);
        EXPECT_EQ(r.rating, c.rating) << c.name;
        EXPECT_EQ(r.reward, c.reward) << c.name;
        EXPECT_EQ(r.walletAfter, 1000 + c.reward) << c.name;
        // Gold rows give no cup here because the level was merely open before, not already gold.
        EXPECT_FALSE(r.awardsCup11) << c.name;
    }
}

TEST(LevelEndTest, LinesOfTheResultWindow) {
    LevelEndInput in = Ended(4, 250, -90);
    in.customers = 7;
    const LevelResult r = ComputeLevelResult(in);
    EXPECT_EQ(r.customers, 7);
    // The window shows the money as earned; the coin lost for 90 late frames comes off the reward,
    // not off this line.
    EXPECT_EQ(r.money, 250);
    EXPECT_EQ(r.secondsPlayed, 101);  // (6000 + 90) / 60
    EXPECT_EQ(r.secondsTotal, 100);
    EXPECT_EQ(r.walletBefore, 1000);
}

TEST(LevelEndTest, StatesBestAndUnlocking) {
    // Passing keeps an earlier gold and a better best; gold always marks gold.
    LevelEndInput again = Ended(5, 250, 0);
    // The stored gold and the best of 400 both beat this run's pass with 250, and the next level
    // is already passed, so there is nothing to unlock.
    again.levelState = LevelPassedGold;
    again.levelBest = 400;
    again.nextState = LevelPassed;
    LevelResult r = ComputeLevelResult(again);
    EXPECT_EQ(r.state, LevelPassedGold);
    EXPECT_EQ(r.best, 400);
    EXPECT_FALSE(r.unlocksNext);

    r = ComputeLevelResult(Ended(5, 250, 0));
    EXPECT_EQ(r.state, LevelPassed);
    EXPECT_EQ(r.best, 250);
    EXPECT_TRUE(r.unlocksNext);

    r = ComputeLevelResult(Ended(5, 320, 0));
    EXPECT_EQ(r.state, LevelPassedGold);

    // A failed level changes nothing.
    LevelEndInput failed = Ended(5, 10, 0);
    failed.levelBest = 77;
    r = ComputeLevelResult(failed);
    EXPECT_EQ(r.state, LevelOpen);
    EXPECT_EQ(r.best, 77);
    EXPECT_FALSE(r.unlocksNext);

    // After the last level there is nothing to open.
    LevelEndInput last = Ended(59, 250, 0);
    // Stands for having no next level, which must not be taken for a locked one.
    last.nextState = -1;
    EXPECT_FALSE(ComputeLevelResult(last).unlocksNext);
}

TEST(LevelEndTest, ExcellentOnlyAboveOneAndAQuarterOfTheCupGoal) {
    // The ratio is strict: 375 is exactly 1.25 times 300 and is not enough, while one coin more
    // is.
    EXPECT_FALSE(ComputeLevelResult(Ended(3, 375, 0)).excellent);  // exactly 1.25
    EXPECT_TRUE(ComputeLevelResult(Ended(3, 376, 0)).excellent);
    EXPECT_TRUE(ComputeLevelResult(Ended(3, 299, 0, 200, 239)).excellent);  // 1.251
    // Above the ratio but only passed: the star goal alone counts.
    EXPECT_FALSE(ComputeLevelResult(Ended(3, 299, 0, 100, 1000)).excellent);
}

TEST(LevelEndTest, CupElevenForANewBestGoldOnAGoldLevel) {
    LevelEndInput in = Ended(8, 300, 0);
    in.levelState = LevelPassedGold;
    // The best is compared with the reward, not the money: 300 coins of gold pay 450, which beats
    // 449. Comparing the 300 would give no cup.
    in.levelBest = 449;
    LevelResult r = ComputeLevelResult(in);
    EXPECT_TRUE(r.awardsCup11);
    EXPECT_EQ(r.walletAfter, 1000);  // nothing is paid with the announcement

    in.levelBest = 450;  // not greater than the best
    EXPECT_FALSE(ComputeLevelResult(in).awardsCup11);
    in.levelBest = 449;
    // From here one condition at a time is broken and then put back, so each refusal has a single
    // cause.
    in.cup11Won = true;
    r = ComputeLevelResult(in);
    EXPECT_FALSE(r.awardsCup11);
    // With the cup already won, the same input gives an ordinary result and the gold reward is
    // paid.
    EXPECT_EQ(r.reward, 450);
    in.cup11Won = false;
    in.subSceneOpen = true;
    EXPECT_FALSE(ComputeLevelResult(in).awardsCup11);
    in.subSceneOpen = false;
    in.levelState = LevelPassed;  // first gold on it
    EXPECT_FALSE(ComputeLevelResult(in).awardsCup11);
}

// Gives each test a saved profile 0 named Ada with 500 coins. The variables are global, so they
// are reset both before and after, and the log is silenced for the length of the test.
class LevelEndApplyTest : public ::testing::Test {
  protected:
    LevelEndApplyTest() {
        previous_ = SetLogSink([](int, const WString&) {});
        ResetSettingsVariables();
        ResetProfileVariables();
        CStorage::InitStorage();
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Ada");
        Wallet = 500;
        // Saving gives the failure tests a known state to go back to. EXPECT is used because
        // googletest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(CStorage::SaveProfile());
    }
    ~LevelEndApplyTest() override {
        ResetProfileVariables();
        SetLogSink(previous_);
    }
    // Being a member, it exists before the constructor's body sets up the storage and is destroyed
    // after the destructor's body has run.
    TempHome home_;
    LogSink previous_;
};

TEST_F(LevelEndApplyTest, PassingPaysSavesAndUnlocks) {
    LevelEndInput in = Ended(3, 250, 0);
    // Ended fills in 1000, but the result carries the final wallet, so the real 500 must go in for
    // the profile to end at 750.
    in.wallet = Wallet;
    const LevelEndOutcome out = ApplyLevelResult(ComputeLevelResult(in), 3);
    EXPECT_TRUE(out.saved);
    EXPECT_EQ(Wallet, 750);
    EXPECT_EQ(LevelState[3], LevelPassed);
    EXPECT_EQ(LevelState[4], LevelOpen);
    EXPECT_EQ(LevelBest[3], 250);
    EXPECT_EQ(LastLevelFailed, 0);
    // What was saved is what a reload finds.
    Wallet = 0;
    ASSERT_TRUE(CStorage::LoadProfile(false));
    EXPECT_EQ(Wallet, 750);
    EXPECT_EQ(LevelState[4], LevelOpen);
}

TEST_F(LevelEndApplyTest, FailingUndoesTheLevelsChangesButKeepsCups) {
    // Both marks are set in memory after the save. Going back to the file clears the hint, while
    // the cup has to be carried over.
    HintShown[5] = 1;
    CupWon[2] = 1;
    const LevelEndOutcome out = ApplyLevelResult(ComputeLevelResult(Ended(3, 10, 0)), 3);
    EXPECT_TRUE(out.restored);
    EXPECT_EQ(HintShown[5], 0);
    EXPECT_EQ(CupWon[2], 1);
    // The input's wallet of 1000 never reaches the profile when the level fails; the saved 500
    // stands.
    EXPECT_EQ(Wallet, 500);
    EXPECT_EQ(LastLevelFailed, 1);
}

TEST_F(LevelEndApplyTest, FailingWithTheFileGoneKeepsTheProfile) {
    // There is nothing to go back to, so the profile in memory must stay as it is and not be
    // emptied.
    std::filesystem::remove(ToUtf8(CStorage::ProfileFilePath(0)));
    ApplyLevelResult(ComputeLevelResult(Ended(3, 10, 0)), 3);
    EXPECT_EQ(PlayerName, u"Ada");
    EXPECT_EQ(Wallet, 500);
}

TEST_F(LevelEndApplyTest, FailingWithAShortFileKeepsTheProfile) {
    // A file that ends early must not leave the profile partly overwritten.
    std::filesystem::resize_file(ToUtf8(CStorage::ProfileFilePath(0)), 300);
    ApplyLevelResult(ComputeLevelResult(Ended(3, 10, 0)), 3);
    EXPECT_EQ(PlayerName, u"Ada");
    EXPECT_EQ(Wallet, 500);
}

TEST_F(LevelEndApplyTest, CupElevenOnlyMarksTheCup) {
    // The level is already gold and its best of 10 is below the coming reward of 450, which brings
    // about the cup announcement.
    LevelState[8] = LevelPassedGold;
    LevelBest[8] = 10;
    LevelEndInput in = Ended(8, 300, 0);
    in.levelState = LevelState[8];
    in.levelBest = LevelBest[8];
    in.wallet = Wallet;
    const LevelResult r = ComputeLevelResult(in);
    ASSERT_TRUE(r.awardsCup11);
    const LevelEndOutcome out = ApplyLevelResult(r, 8);
    EXPECT_TRUE(out.cupAwarded);
    // This outcome stops at the cup: no save, no payment and no new best, so the level's best
    // remains 10.
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(CupWon[11], 1);
    EXPECT_EQ(CupToShow, 11);
    EXPECT_EQ(Wallet, 500);
    EXPECT_EQ(LevelBest[8], 10);
}

}  // namespace

namespace {

TEST_F(LevelEndApplyTest, CupOfAFailedLevelSurvivesAProfileSwitch) {
    CStorage::SetCurrentProfile(1);
    CStorage::SetPlayerName(u"Bo");
    // The second profile needs a file of its own, or the switch below would have nothing to load.
    ASSERT_TRUE(CStorage::SaveProfile());
    CStorage::SetCurrentProfile(0);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    // The cup is in memory only at this point. Loading the other profile replaces these variables,
    // so the cup can return later only if the failed level wrote it to the file.
    CupWon[5] = 1;
    ApplyLevelResult(ComputeLevelResult(Ended(3, 10, 0)), 3);
    // The menu switches profiles without saving first.
    CStorage::SetCurrentProfile(1);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    CStorage::SetCurrentProfile(0);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    EXPECT_EQ(CupWon[5], 1);
    EXPECT_EQ(Wallet, 500);
}

}  // namespace

namespace {

TEST(LevelResultWindow, ShowsTheLevelsLinesAndResult) {
    struct Case {
        LevelRating rating;
        // Passed and gold both count as won; the cup is shown for gold alone.
        bool won, cup;
    };
    for (const Case& c : {Case{RatingFailed, false, false}, Case{RatingPassed, true, false},
                          Case{RatingGold, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.rating));
        LevelResult r;
        r.rating = c.rating;
        r.customers = 14;
        r.secondsPlayed = 185;
        r.secondsTotal = 180;
        r.money = 420;
        r.reward = c.rating == RatingFailed ? 0 : 415;
        r.best = 500;
        r.walletBefore = 1000;
        r.walletAfter = 1000 + r.reward;
        CSubSceneComplete window;
        // The fill must clear old lines first; if this one stayed, there would be ten lines and
        // every index below would be off by one.
        window.AddLine(u"left over", u"", 0, 1, 0);  // from an earlier caller
        FillLevelResultWindow(window, r);
        ASSERT_EQ(window.lines.size(), 9u);
        // Nine lines less the two of kind 0, at indexes 4 and 7, whose targets are therefore not
        // compared.
        EXPECT_EQ(window.nonEmptyCount, 7);
        EXPECT_EQ(window.won, c.won ? 1 : 0);
        EXPECT_EQ(window.showCup, c.cup ? 1 : 0);
        const std::int32_t targets[] = {14, 185, 420, 0, 0, r.reward, 500, 0, r.walletAfter};
        const std::uint8_t kinds[] = {1, 1, 1, 1, 0, 1, 1, 0, 1};
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(window.lines[i].kind, kinds[i]) << i;
            if (kinds[i] != 0) {
                EXPECT_EQ(window.lines[i].target, targets[i]) << i;
            }
        }
        EXPECT_EQ(window.lines[1].goal, 180);  // seconds against the limit
        EXPECT_EQ(window.lines[3].goal, -1);   // the rating: its text alone
        // The wallet line starts at the amount before the reward and has the amount after it as
        // target: from 1000 to 1415 on a win, and 1000 for both on a failure.
        EXPECT_EQ(window.lines[8].shown, 1000);
        EXPECT_EQ(window.lines[8].labelSlot, 6);
    }
}

}  // namespace
