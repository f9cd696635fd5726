// The program's scene list: what it registers, in the game's order, and the loading table
// it hands the loading scene, whose values the bar shows one after another.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CKScene.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"
#include "game/scenes/CSceneLoading.h"
#include "game/shared/SceneAvailability.h"

namespace {

std::vector<int> Ids(const std::vector<CKScene*>& scenes) {
    std::vector<int> ids;
    for (CKScene* scene : scenes)
        ids.push_back(scene->GetId());
    return ids;
}

class SceneListTest : public ::testing::Test {
  protected:
    ~SceneListTest() override { ResetBuiltScenes(); }
    GameSceneList list = GameScenes();
};

TEST_F(SceneListTest, RegistersEverySceneAndPanelInTheGamesOrder) {
    // splash, loading, menu, story, levels map, game, new spell, shop, dragon lesson
    EXPECT_EQ(Ids(list.scenes), (std::vector<int>{1, 2, 3, 9, 5, 4, 7, 6, 8}));
    // cups, authors, exit confirmation, need shop, pause, level complete, tutorial,
    // upgrade purchase, start of the dragon lesson, quit confirmation
    EXPECT_EQ(Ids(list.subScenes), (std::vector<int>{5, 4, 3, 2, 1, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Ids(list.initializedAtStart), (std::vector<int>{1, 2}));
    for (int id : Ids(list.scenes))
        EXPECT_TRUE(SceneIsBuilt(id)) << id;
    for (int id : Ids(list.subScenes))
        EXPECT_TRUE(SubSceneIsBuilt(id)) << id;
}

TEST_F(SceneListTest, LoadingBarRisesAtEveryRow) {
    std::vector<std::uint32_t> shown;
    for (const LoadingStep& step : LoadingScene.GetLoadingTable()) {
        EXPECT_NE(step.run, nullptr);
        shown.push_back(step.progress);
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{10, 15, 30, 35, 45, 50, 70, 75, 80, 85, 90, 91, 92,
                                                 93, 94, 95, 96, 97}));
}

}  // namespace
