/*
 * Checks which values the global settings and progress hold when the program starts, and which of
 * them a profile reset clears. Tests overwrite those globals, so a test environment copies them
 * before the first test and the defaults are checked against the copy. The other test fills both
 * groups with unusual values, resets the profile and then the settings, and looks at what each
 * call touched.
 */
#include "game/rules/ProfileVariables.h"

#include <gtest/gtest.h>

namespace {

// The settings and the progress as the program starts with them, taken before any test
// runs (in whatever order the tests come) and changes them.
struct StartValues {
    int customCursor, fullScreen, musicVolume, effectsVolume, gameDifficulty, currentProfile;
    bool nameEmpty;
    int firstLevel, lastLevel;
};
StartValues TakenAtStart;

class TakeStartValues : public ::testing::Environment {
  public:
    void SetUp() override {
        if (taken_) return;  // a repeated run starts from what the last one left
        taken_ = true;
        // The values are matched to the fields of StartValues by position, so both lists must keep
        // the same order.
        TakenAtStart = {CustomCursor,       FullScreen,     MusicVolume,
                        EffectsVolume,      GameDifficulty, CurrentProfile,
                        PlayerName.empty(), LevelState[0],  LevelState[59]};
    }

  private:
    bool taken_ = false;
};
// The initializer registers the environment before main runs the tests. GoogleTest takes ownership
// of the object, so nothing here deletes it.
const auto* const StartValuesTaker = ::testing::AddGlobalTestEnvironment(new TakeStartValues);

TEST(ProfileVariablesTest, SettingsStartWithTheirDefaults) {
    EXPECT_EQ(TakenAtStart.customCursor, 1);
    EXPECT_EQ(TakenAtStart.fullScreen, 1);
    EXPECT_EQ(TakenAtStart.musicVolume, 90);
    EXPECT_EQ(TakenAtStart.effectsVolume, 100);
    EXPECT_EQ(TakenAtStart.gameDifficulty, 1);
    EXPECT_EQ(TakenAtStart.currentProfile, 0);
    EXPECT_TRUE(TakenAtStart.nameEmpty);
    EXPECT_EQ(TakenAtStart.firstLevel, LevelOpen);
    EXPECT_EQ(TakenAtStart.lastLevel, LevelLocked);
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
    // The difficulty returns to 1 with the profile, while the current profile number and the music
    // volume below survive.
    EXPECT_EQ(GameDifficulty, 1);
    EXPECT_EQ(ProfileLoaded, 0);
    EXPECT_EQ(CurrentProfile, 4);
    EXPECT_EQ(MusicVolume, 10);
    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        // A new profile owns these eight kinds at step 1 and nothing else.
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

    // This has to follow the checks above, since it overwrites the two values they expect to be
    // kept.
    ResetSettingsVariables();
    EXPECT_EQ(MusicVolume, 90);
    EXPECT_EQ(CurrentProfile, 0);
}

}  // namespace
