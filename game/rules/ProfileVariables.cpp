#include "game/rules/ProfileVariables.h"

std::uint8_t CustomCursor = 1;
std::uint8_t FullScreen = 1;
std::uint8_t MusicVolume = 90;
std::uint8_t EffectsVolume = 100;
std::uint8_t GameDifficulty = 1;
std::uint8_t CurrentProfile = 0;

WString PlayerName;
std::int32_t Wallet = 0;
std::array<std::uint8_t, kObjectKindCount> UpgradeLevels{};
std::array<std::uint8_t, kDragonAdditionCount> DragonAdditions{};
std::array<std::int32_t, kLevelCount> LevelState{};
std::array<std::int32_t, kLevelCount> LevelBest{};
std::array<std::uint8_t, kHintFlagCount> HintShown{};
std::array<std::uint8_t, kNewSpellHintCount> NewSpellHintShown{};
std::array<std::uint8_t, kTeachBeastyHintCount> TeachBeastyHintShown{};
std::array<std::uint8_t, kLevelsMapHintCount> LevelsMapHintShown{};
std::array<std::uint8_t, kShopHintCount> ShopHintShown{};
std::array<std::uint8_t, kCupSlotCount> CupWon{};
std::uint8_t ProfileLoaded = 0;

namespace {

// Until a profile is read the game holds a new one, so that every level-state and
// upgrade reader sees a consistent kitchen.
[[maybe_unused]] const bool kNewProfileAtStart = (ResetProfileVariables(), true);

}  // namespace

void ResetSettingsVariables() {
    CustomCursor = 1;
    FullScreen = 1;
    MusicVolume = 90;
    EffectsVolume = 100;
    GameDifficulty = 1;
    CurrentProfile = 0;
}

void ResetProfileVariables() {
    PlayerName.clear();
    Wallet = 0;
    GameDifficulty = 1;
    ProfileLoaded = 0;

    // The kitchen a new player starts with: the three cake forms, the chocolate machine,
    // the three stock plates and the dragon.
    UpgradeLevels.fill(0);
    for (ObjectKind kind : {ObjectRingForm, ObjectStarForm, ObjectWaveForm, ObjectChocolateMachine,
                            ObjectRingStock, ObjectStarStock, ObjectWaveStock, ObjectDragon}) {
        UpgradeLevels[kind] = 1;
    }
    DragonAdditions.fill(0);

    LevelState.fill(LevelLocked);
    LevelState[0] = LevelOpen;
    LevelBest.fill(0);

    HintShown.fill(0);
    NewSpellHintShown.fill(0);
    TeachBeastyHintShown.fill(0);
    LevelsMapHintShown.fill(0);
    ShopHintShown.fill(0);
    CupWon.fill(0);
}
