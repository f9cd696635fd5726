#pragma once
// The static table of the 60 levels: time limit, the two money goals and the least
// upgrade level of each kitchen object that the level requires.

#include <array>
#include <cstdint>

#include "game/rules/ObjectKind.h"
#include "game/rules/ProfileVariables.h"

struct LevelTableRow {
    std::int32_t timeLimit;                           // ticks
    std::int32_t starGoal;                            // money to pass
    std::int32_t cupGoal;                             // money for the gold result
    std::array<std::uint8_t, kObjectKindCount> need;  // by ObjectKind
};

constexpr int kLocationLevels = 20;  // the location of a level is level / 20

namespace LevelModel {

extern const std::array<LevelTableRow, kLevelCount> LevelTable;

// The new-spell levels, played in the puzzle scene; both their goals are 0.
constexpr bool IsNewSpellLevel(int level) {
    return level == 5 || level == 25 || level == 45;
}

}  // namespace LevelModel
