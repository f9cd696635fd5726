/*
 * Turns a won or skipped spell puzzle into the lines of a result window and writes its effects to
 * the shared profile variables. Both endings share the opening lines and ApplyProgress, but only a
 * win touches Wallet and LevelBest. SpellCountdown steps the gold and hint timers by one frame a
 * call.
 */
#include "game/rules/SpellPuzzleOutcome.h"

#include <algorithm>

#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopZoneRules.h"

namespace {

// The first two lines: the spell learned, and the time taken out of 180 seconds.
void AddCommonLines(SpellOutcome& out, int spell, std::int32_t goldTimer) {
    out.lines.push_back({false, 13, 2, spell + 1, 0, 0, -1});
    // Frames left become seconds used: 9000 gives 30, while a skip at -600 gives 190.
    out.lines.push_back({false, 4, 1, 14, 0, 180 - goldTimer / 60, 180});
}

void ApplyProgress(int spell, bool gold) {
    const int level = SpellLevel(spell);
    // A gold pass is kept when the level is later won without gold or skipped, and the next level
    // changes only if it was locked.
    if (gold) {
        LevelState[static_cast<std::size_t>(level)] = LevelPassedGold;
    } else if (LevelState[static_cast<std::size_t>(level)] != LevelPassedGold) {
        LevelState[static_cast<std::size_t>(level)] = LevelPassed;
    }
    if (level + 1 < kLevelCount && LevelState[static_cast<std::size_t>(level + 1)] == LevelLocked)
        LevelState[static_cast<std::size_t>(level + 1)] = LevelOpen;
    UpgradeLevels[static_cast<std::size_t>(kSpellFirstUpgrade + spell)] = 1;
}

}  // namespace

SpellOutcome ApplySpellWin(int spell, std::int32_t goldTimer) {
    spell = std::clamp(spell, 0, 2);
    goldTimer = std::max(goldTimer, 0);
    SpellOutcome out;
    out.won = true;
    out.cup = goldTimer > 0;
    out.titleId = goldTimer > 0 ? 2 : 1;
    // Spell 1 with 6000 frames left pays 1000 + 600 = 1600.
    out.reward = 500 * (spell + 1) + goldTimer / 10;
    const int level = SpellLevel(spell);
    AddCommonLines(out, spell, goldTimer);
    out.lines.push_back({true});
    out.lines.push_back({false, 7, 0, 0, 0, out.reward, 0});
    std::int32_t& best = LevelBest[static_cast<std::size_t>(level)];
    best = std::max(best, out.reward);
    out.lines.push_back({false, 22, 0, 0, 0, best, 0});
    out.lines.push_back({true});
    const std::int32_t walletAfter = AddToWalletSaturating(Wallet, out.reward);
    // Needs the old Wallet as its start value, so the assignment comes after.
    out.lines.push_back({false, 8, 0, 0, Wallet, walletAfter, 0});
    Wallet = walletAfter;
    ApplyProgress(spell, goldTimer > 0);
    return out;
}

SpellOutcome ApplySpellSkip(int spell, std::int32_t goldTimer) {
    spell = std::clamp(spell, 0, 2);
    SpellOutcome out;
    out.titleId = 23;
    AddCommonLines(out, spell, goldTimer);
    out.lines.push_back({true});
    out.lines.push_back({false, 7, 0, 0, 0, 0, 0});
    out.lines.push_back({false, 22, 0, 0, 0, 0, 0});
    out.lines.push_back({true});
    out.lines.push_back({false, 8, 0, 0, Wallet, Wallet, 0});
    ApplyProgress(spell, false);
    return out;
}

bool SpellCountdown::Tick(bool running) {
    if (!running) return false;
    --gold;
    // Only the step from 1 to 0 reports; below 0 the count goes on falling in silence.
    return gold == 0;
}

bool SpellCountdown::TickCooldown() {
    if (hintCooldown <= 0) return false;
    --hintCooldown;
    return hintCooldown == 0;
}
