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
#include "game/scenes/CSceneLevelsMap.h"
#include "game/shared/SceneExchange.h"
#include "tests/game/campaign/CampaignRun.h"
#include "tests/game/campaign/TipTargets.h"

namespace {

// What a map tip's arrow points at: level 0's button for the first tip, the panel's shop
// button once the shop opens (steps 1 and 2), the difficulty boxes (steps 3 and 4).
std::string MapTipFault(int step) {
    CSceneLevelsMap& map = SceneLevelsMap;
    CSubSceneTutorial& tip = SubSceneTutorial;
    std::vector<Area> targets;
    auto rect = [](const char* name, float x, float y, float w, float h) {
        return Area{name, x, y, w, h};
    };
    if (step == 0) {
        CKCButton& b = map.GetLevelButton(0);
        targets.push_back(rect("level 0", b.GetX(), b.GetY(), b.GetWidth(), b.GetHeight()));
    } else if (step == 1 || step == 2) {
        CCBottomPanel& panel = map.GetBottomPanel();
        const BottomPanelElement* shop = panel.GetElement(MapPanelShop);
        if (shop == nullptr || !shop->button) return "no shop button";
        CKCButton& b = *shop->button;
        targets.push_back(rect("the shop button", panel.GetX() + b.GetX(), panel.GetY() + b.GetY(),
                               b.GetWidth(), b.GetHeight()));
    } else if (step == 3 || step == 4) {
        CKCButton& hard = map.GetDifficultyBox(2);
        CKCButton& easy = map.GetDifficultyBox(0);
        targets.push_back(rect("the difficulty boxes", easy.GetX(), hard.GetY(), 200,
                               easy.GetY() + easy.GetHeight() - hard.GetY()));
    }
    return ArrowsFault(tip, targets);
}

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
    std::vector<int> mapSteps;
    options.onSceneTip = [&mapSteps](int mode, int step) -> std::string {
        if (mode != TutorialModeLevelsMap) return {};
        mapSteps.push_back(step);
        return MapTipFault(step);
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
    // The map greets the new player, then points at the shop once level 0 is passed.
    EXPECT_EQ(mapSteps, (std::vector<int>{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, FirstLevelsTipsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Wide" : "Narrow";
                         });

}  // namespace
