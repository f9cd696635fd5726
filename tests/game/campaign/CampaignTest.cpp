// The whole game played through on the fake kit and the generated content: a new profile,
// the story, the levels in order through the map, the tips, the result windows, the shop,
// the spell puzzles and the dragon's lesson, the end story and the parade, with the saved
// profile read back by the game's own loader after every level.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "game/rules/ObjectKind.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/save/ProfileFile.h"
#include "tests/engine/os/TempHome.h"
#include "tests/game/campaign/CampaignBot.h"
#include "tests/game/campaign/CampaignRun.h"

namespace {

TEST(CampaignTest, TheWholeGameFromANewProfile) {
    CampaignOptions options;
    options.verbose = std::getenv("FONDAREL_CAMPAIGN_VERBOSE") != nullptr;
    options.traceClicks = options.verbose && std::getenv("FONDAREL_CAMPAIGN_CLICKS") != nullptr;
    const CampaignOutcome outcome = RunCampaign(options);
    ASSERT_TRUE(outcome.contentFound) << "no generated content in " << outcome.contentFolder;
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.exitCode, 0);
    // Levels 5, 25 and 45 are the spell puzzles; every other one is played in the kitchen.
    EXPECT_EQ(outcome.levelsPassed, 57);
    EXPECT_EQ(outcome.puzzlesSolved, 3);
    EXPECT_GE(outcome.lessonsTaken, 1);
    EXPECT_GE(outcome.lessonsWon, 1);
    EXPECT_GE(outcome.resultWindows, 57);
    EXPECT_GE(outcome.storiesSeen, 2);
    EXPECT_TRUE(outcome.endStorySeen);
    EXPECT_GT(outcome.paradeFrames, 0);
    EXPECT_GE(outcome.tipsClosed, 10);
    EXPECT_GE(outcome.shopVisits, 10);
    EXPECT_GE(outcome.purchases, 10);
    EXPECT_TRUE(outcome.exitedThroughMenu);

    // What the program saved at its exit: every level won, the three spells and the
    // dragon's addition learned.
    ASSERT_TRUE(outcome.savedProfile.has_value());
    const ProfileRecord& saved = *outcome.savedProfile;
    EXPECT_EQ(saved.playerName, u"Campaign");
    for (int level = 0; level < kLevelCount; ++level) {
        const std::int32_t state = saved.levelState[static_cast<std::size_t>(level)];
        EXPECT_TRUE(state == LevelPassed || state == LevelPassedGold) << "level " << level;
    }
    for (int spell = ObjectLightingSpell; spell <= ObjectSparklingSpell; ++spell)
        EXPECT_GE(saved.upgradeLevels[static_cast<std::size_t>(spell)], 1) << "spell " << spell;
    int learned = 0;
    for (std::uint8_t addition : saved.dragonAdditions)
        learned += addition;
    EXPECT_GE(learned, 1);
    EXPECT_GT(saved.wallet, 0);
}

// The check after each level finds a profile that does not hold what the level end wrote.
TEST(CampaignTest, TheProfileCheckFindsWhatTheSaveLacks) {
    TempHome home;
    const LogSink previous = SetLogSink([](int, const WString&) {});
    ResetProfileVariables();
    CStorage::InitStorage();
    CStorage::SetCurrentProfile(0);
    CStorage::SetPlayerName(u"Check");
    LevelState[0] = LevelPassed;
    LevelState[1] = LevelOpen;
    LevelBest[0] = 120;
    Wallet = 120;
    ASSERT_TRUE(CStorage::SaveProfile());
    CampaignLevelRecord level{CampaignLevelRecord::Kitchen, 0, 1, 1, 120, LevelPassed, 120};
    EXPECT_EQ(CheckSavedProfile(level), "");

    // The level end's money reached the game but not the file.
    Wallet = 150;
    level.walletAfter = 150;
    EXPECT_EQ(CheckSavedProfile(level), "the file differs from the game in wallet 120/150");
    // Nor the level state the result gave.
    Wallet = 120;
    level.state = LevelPassedGold;
    EXPECT_EQ(CheckSavedProfile(level), "level state 1, the result said 2");
    // A puzzle that left its spell unlearned.
    LevelState[5] = LevelPassed;
    EXPECT_EQ(CheckSavedProfile({CampaignLevelRecord::Puzzle, 5}), "the spell is not learned");

    ResetProfileVariables();
    SetLogSink(previous);
}

}  // namespace
