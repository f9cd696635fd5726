// A new player's first three levels, played through the real program on the fake kit and the
// generated content in both display modes: from the name entry and the story to the map and the
// kitchen. Each kitchen tip, at the moment it opens, must find in the kitchen what its step
// speaks of and the moment its trigger names, and each of its arrows must point at the
// object or the customer the step lights.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Screen.h"
#include "game/actors/customers/CCClient.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneExchange.h"
#include "tests/game/campaign/CampaignRun.h"
#include "tests/game/campaign/TipTargets.h"

namespace {

class FirstLevelsTipsTest : public ::testing::TestWithParam<bool> {};

TEST_P(FirstLevelsTipsTest, EveryTipOpensAtItsMomentAndPointsAtWhatItNames) {
    CampaignOptions options;
    options.lastLevel = 2;
    options.wide = GetParam();
    options.verbose = std::getenv("FONDAREL_CAMPAIGN_VERBOSE") != nullptr;
    // The steps each of the first three levels showed.
    std::vector<int> steps[3];
    options.onKitchenTip = [&steps](int step) {
        steps[std::min<int>(LevelModel::CurrentLevel, 2)].push_back(step);
        return TipFault(SceneGame, SubSceneTutorial, step);
    };
    const CampaignOutcome outcome = RunCampaign(options);
    ASSERT_TRUE(outcome.contentFound) << "no generated content in " << outcome.contentFolder;
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.levelsPassed, 3);
    auto shown = [&](int level, int step) {
        const std::vector<int>& in = steps[level];
        return std::find(in.begin(), in.end(), step) != in.end();
    };
    // Level 0 teaches the kitchen from the welcome to the first coin and the three forms.
    for (int step : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11})
        EXPECT_TRUE(shown(0, step)) << "step " << step;
    // The tips of levels 1 and 2, of the cherry, the lighting spell, the assembly plates and
    // spells in general speak of what a new player's level 0 does not have.
    for (int step : {12, 13, 14, 15, 16, 17, 22, 23, 24, 26, 27, 31, 33})
        EXPECT_FALSE(shown(0, step)) << "step " << step;
    // Level 1 teaches drinks, level 2 the panel's goals.
    for (int step : {12, 13, 14, 15})
        EXPECT_TRUE(shown(1, step)) << "step " << step;
    for (int step : {16, 17})
        EXPECT_TRUE(shown(2, step)) << "step " << step;
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, FirstLevelsTipsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Wide" : "Narrow";
                         });

}  // namespace
