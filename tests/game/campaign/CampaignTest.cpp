// The whole game played through on the fake kit and the generated content: a new profile,
// the story, the levels in order through the map, the tips, the result windows, the shop,
// the spell puzzles and the dragon's lesson, with the saved profile read back by the
// game's own loader after every level.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/kit/FakeKit.h"
#include "engine/os/UrlShortcut.h"
#include "engine/os/UserMessages.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"
#include "game/rules/LevelModel.h"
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
    const CampaignOutcome outcome = RunCampaign(options);
    ASSERT_TRUE(outcome.contentFound) << "no generated content in " << outcome.contentFolder;
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.exitCode, 0);
    // Levels 5, 25 and 45 are the spell puzzles; every other one is played in the kitchen.
    EXPECT_EQ(outcome.levelsPassed, 57);
    EXPECT_EQ(outcome.puzzlesSolved, 3);
    EXPECT_GE(outcome.resultWindows, 57);
    EXPECT_GE(outcome.storiesSeen, 2);
    EXPECT_TRUE(outcome.endStorySeen);
    EXPECT_GT(outcome.paradeFrames, 0);
    EXPECT_GE(outcome.tipsClosed, 10);
    EXPECT_GE(outcome.shopVisits, 1);
    EXPECT_GE(outcome.purchases, 1);
    EXPECT_TRUE(outcome.exitedThroughMenu);
}

}  // namespace
