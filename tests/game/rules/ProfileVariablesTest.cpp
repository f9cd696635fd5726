#include "game/rules/ProfileVariables.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileVariablesTest, SettingsStartWithTheirDefaults) {
    // Runs before any test changes them: the values the game starts with.
    EXPECT_EQ(CustomCursor, 1);
    EXPECT_EQ(FullScreen, 1);
    EXPECT_EQ(MusicVolume, 90);
    EXPECT_EQ(EffectsVolume, 100);
    EXPECT_EQ(GameDifficulty, 1);
    EXPECT_EQ(CurrentProfile, 0);
    EXPECT_TRUE(PlayerName.empty());
    EXPECT_EQ(LevelState[0], LevelOpen);
    EXPECT_EQ(LevelState[59], LevelLocked);
}

TEST(ProfileVariablesTest, NewProfileClearsProgressAndKeepsSettings) {
    PlayerName = u"Ann";
    Wallet = 500;
    GameDifficulty = 2;
    CurrentProfile = 4;
    MusicVolume = 10;
    ProfileLoaded = 1;
    UpgradeLevels.fill(3);
    DragonAdditions.fill(1);
    LevelState.fill(LevelPassedGold);
    LevelBest.fill(77);
    HintShown[63] = 1;
    ShopHintShown[7] = 1;
    CupWon[11] = 1;

    ResetProfileVariables();

    EXPECT_TRUE(PlayerName.empty());
    EXPECT_EQ(Wallet, 0);
    EXPECT_EQ(GameDifficulty, 1);
    EXPECT_EQ(ProfileLoaded, 0);
    EXPECT_EQ(CurrentProfile, 4);
    EXPECT_EQ(MusicVolume, 10);
    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        const bool starting = kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 18 ||
                              kind == 19 || kind == 20 || kind == 27;
        EXPECT_EQ(UpgradeLevels[kind], starting ? 1 : 0) << "kind " << kind;
    }
    for (int level = 0; level < kLevelCount; ++level) {
        EXPECT_EQ(LevelState[level], level == 0 ? LevelOpen : LevelLocked) << "level " << level;
        EXPECT_EQ(LevelBest[level], 0);
    }
    EXPECT_EQ(DragonAdditions, decltype(DragonAdditions){});
    EXPECT_EQ(HintShown, decltype(HintShown){});
    EXPECT_EQ(ShopHintShown, decltype(ShopHintShown){});
    EXPECT_EQ(CupWon, decltype(CupWon){});

    ResetSettingsVariables();
    EXPECT_EQ(MusicVolume, 90);
    EXPECT_EQ(CurrentProfile, 0);
}

}  // namespace
