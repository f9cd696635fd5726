#pragma once
// "Profile<digit>.datc": one player's progress, 664 bytes in ten blocks, numbers
// little-endian, no checksum.
//
//   offset  size  block
//   0       8     header "QRB" 01 00 "c" 01 00
//   8       32    settings: [8] custom cursor, [9] full screen, [10] music volume,
//                 [11] effects volume, [12] 0, [13] difficulty, rest zero
//   40      64    name: 32 UTF-16 units, 0-terminated and zero-padded (31 characters at most)
//   104     128   flags 0/1: [104] 64 game hints, [168] 16 new-spell hints, [184] 16 dragon
//                 lesson hints, [200] 8 levels map hints, [208] 8 shop hints, rest zero
//   232     64    level states, one byte each for the 60 levels
//   296     32    upgrade levels, one byte for each of the 28 object kinds
//   328     32    the dragon's six additions, 0/1
//   360     32    wallet, int32
//   392     16    cups, 0/1
//   408     256   best reward of each level, int32 x 60
//
// Unused bytes are written as zeros and never read.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/Text.h"
#include "game/rules/ProfileVariables.h"

constexpr std::size_t kProfileFileSize = 664;
constexpr std::uint8_t kProfileSlotCount = 10;
constexpr std::size_t kProfileNameUnits = 32;
constexpr std::size_t kProfileNameMaxLength = kProfileNameUnits - 1;
constexpr std::array<std::uint8_t, 8> kProfileHeader = {'Q', 'R', 'B', 0x01, 0x00, 'c', 0x01, 0x00};

// Everything a profile file holds, as values.
struct ProfileRecord {
    std::uint8_t customCursor = 1;
    std::uint8_t fullScreen = 1;
    std::uint8_t musicVolume = 90;
    std::uint8_t effectsVolume = 100;
    std::uint8_t gameDifficulty = 1;
    WString playerName;
    std::array<std::uint8_t, kHintFlagCount> hintShown{};
    std::array<std::uint8_t, kNewSpellHintCount> newSpellHintShown{};
    std::array<std::uint8_t, kTeachBeastyHintCount> teachBeastyHintShown{};
    std::array<std::uint8_t, kLevelsMapHintCount> levelsMapHintShown{};
    std::array<std::uint8_t, kShopHintCount> shopHintShown{};
    std::array<std::int32_t, kLevelCount> levelState{};
    std::array<std::uint8_t, kObjectKindCount> upgradeLevels{};
    std::array<std::uint8_t, kDragonAdditionCount> dragonAdditions{};
    std::int32_t wallet = 0;
    std::array<std::uint8_t, kCupSlotCount> cupWon{};
    std::array<std::int32_t, kLevelCount> levelBest{};

    bool operator==(const ProfileRecord&) const = default;
};

std::array<std::uint8_t, kProfileFileSize> EncodeProfileFile(const ProfileRecord& profile);
// Empty unless all 664 bytes are there. The header is not compared (the start-up scan
// does that). Values the game could not use are brought into range: flags and the
// volume-free settings become 0/1, volumes at most 100, a difficulty above 2 becomes 1, a
// level state above 3 becomes locked (3), an upgrade level above 3 becomes 3 (a
// spell 1, learned), and the
// name stops at its first 0 unit or after 31 units.
std::optional<ProfileRecord> DecodeProfileFile(std::span<const std::uint8_t> bytes);
bool HasProfileHeader(std::span<const std::uint8_t> bytes);
// The name alone, from the first 104 bytes; empty when they are not all there.
WString DecodeProfileName(std::span<const std::uint8_t> bytes);
