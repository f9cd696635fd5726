#pragma once
// The player's settings and the progress of the current profile: plain globals that every
// scene reads and changes directly. The storage code only fills them from the settings and
// profile files and writes them back.

#include <array>
#include <cstdint>

#include "engine/base/Text.h"
#include "game/rules/ObjectKind.h"

constexpr int kLevelCount = 60;
constexpr int kDragonAdditionCount = 6;
constexpr int kHintFlagCount = 64;
constexpr int kNewSpellHintCount = 16;
constexpr int kTeachBeastyHintCount = 16;
constexpr int kLevelsMapHintCount = 8;
constexpr int kShopHintCount = 8;
constexpr int kCupSlotCount = 16;  // twelve cups are used

enum LevelStateValue : std::int32_t {
    LevelOpen = 0,
    LevelPassed = 1,
    LevelPassedGold = 2,
    LevelLocked = 3,
};

// Settings.
extern std::uint8_t CustomCursor;    // 0 or 1: draw the game's own cursor
extern std::uint8_t FullScreen;      // 0 or 1
extern std::uint8_t MusicVolume;     // 0..100, sound group 2
extern std::uint8_t EffectsVolume;   // 0..100, sound group 1
extern std::uint8_t GameDifficulty;  // 0..2; kept in the profile file
extern std::uint8_t CurrentProfile;  // 0..9: number of the current profile file

// The current profile.
extern WString PlayerName;  // empty: no profile, nothing is saved
extern std::int32_t Wallet;
extern std::array<std::uint8_t, kObjectKindCount> UpgradeLevels;  // 24..26 mark learned spells
extern std::array<std::uint8_t, kDragonAdditionCount> DragonAdditions;  // by addition kind, 0/1
extern std::array<std::int32_t, kLevelCount> LevelState;                // LevelStateValue
extern std::array<std::int32_t, kLevelCount> LevelBest;                 // best reward
extern std::array<std::uint8_t, kHintFlagCount> HintShown;
extern std::array<std::uint8_t, kNewSpellHintCount> NewSpellHintShown;
extern std::array<std::uint8_t, kTeachBeastyHintCount> TeachBeastyHintShown;
extern std::array<std::uint8_t, kLevelsMapHintCount> LevelsMapHintShown;
extern std::array<std::uint8_t, kShopHintCount> ShopHintShown;
extern std::array<std::uint8_t, kCupSlotCount> CupWon;
extern std::uint8_t ProfileLoaded;  // 1 once the current profile file was read whole

// The settings as they are before any file is read.
void ResetSettingsVariables();
// A new profile: no name, no money, no hints or cups, level 0 open and the rest locked,
// the starting kitchen, difficulty 1. The other settings are left alone.
void ResetProfileVariables();
