#pragma once
// The new-spell puzzle's countdown and its end: what the win and the skip pay, which lines
// the result window shows, and what they change in the profile (the level passed, the next
// level opened, the spell learned).

#include <cstdint>
#include <vector>

#include "game/rules/ObjectKind.h"

constexpr std::int32_t kSpellGoldFrames = 10800;  // three minutes at 60 frames
constexpr std::int32_t kSpellHintCost = 1800;     // thirty seconds of the countdown
constexpr std::int32_t kSpellHintCooldown = 600;
constexpr std::int32_t kSpellTipThreeAt = 9000;          // tutorial step 3 exactly here
constexpr int kSpellFirstUpgrade = ObjectLightingSpell;  // UpgradeLevels[24 + s]: spell s learned

// One line of the result window: ids into the "LevelComplete" / "SpellLearned" sections.
struct SpellResultLine {
    bool empty = false;
    int labelId = 0;        // LevelComplete id
    int suffixSection = 0;  // 0 none, 1 LevelComplete, 2 SpellLearned
    int suffixId = 0;
    std::int32_t start = 0, target = 0, goal = 0;
};

struct SpellOutcome {
    int titleId = 0;  // LevelComplete id
    bool won = false;
    bool cup = false;
    std::int32_t reward = 0;
    std::vector<SpellResultLine> lines;
};

// The win of spell s (0..2) with the countdown's value; applies the profile changes. The
// countdown is clamped at 0 first.
SpellOutcome ApplySpellWin(int spell, std::int32_t goldTimer);
// The skip: the same progress without money; the countdown shows unclamped.
SpellOutcome ApplySpellSkip(int spell, std::int32_t goldTimer);

// The level of spell s on the map.
inline int SpellLevel(int spell) {
    return 5 + 20 * spell;
}

// The countdown of the puzzle: runs while no hint is shown and the rune has not started.
struct SpellCountdown {
    std::int32_t gold = kSpellGoldFrames;
    std::int32_t hintCooldown = 0;
    // One frame; returns true on the frame the countdown steps onto exactly 0.
    bool Tick(bool running);
    // Takes a hint's cost; the hint is given whatever is left.
    void TakeHint() { gold -= kSpellHintCost; }
    void RefundHint() { gold += kSpellHintCost; }
    // Counts the hint button's rest down; true on the frame it ends.
    bool TickCooldown();
    std::int32_t SecondsShown() const { return (gold > 0 ? gold : 0) / 60; }
};
