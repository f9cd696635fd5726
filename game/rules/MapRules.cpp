/*
 * Answers questions about progress on the levels map and steers its birds, keeping no state of its
 * own. Level lookups and unlocking work on arrays the caller passes in, while the cup and tutorial
 * checks read the profile globals directly. A bird's leg runs through the last four functions in
 * turn: pick a wanted heading, choose a turn toward it, move tick by tick, then take the new
 * heading for the next leg.
 */
#include "game/rules/MapRules.h"

#include <cmath>
#include <numbers>

#include "game/rules/LevelTable.h"

// Twenty a location, in level order along each location's road.
const std::array<MapPoint, kLevelCount> LevelButtonPos = {{
    {279, 429},  {240, 382},  {200, 336},  {163, 289}, {140, 240}, {137, 175},  {163, 128},
    {200, 81},   {253, 58},   {311, 44},   {369, 39},  {426, 45},  {480, 59},   {519, 106},
    {542, 156},  {550, 210},  {541, 264},  {509, 311}, {457, 342}, {420, 389},

    {409, 463},  {428, 513},  {462, 560},  {500, 607}, {553, 641}, {606, 648},  {672, 673},
    {727, 673},  {779, 667},  {832, 655},  {885, 637}, {938, 616}, {990, 585},  {1019, 535},
    {1012, 484}, {986, 429},  {933, 405},  {880, 387}, {827, 371}, {774, 364},

    {679, 324},  {639, 276},  {613, 227},  {603, 175}, {608, 124}, {633, 61},   {697, 54},
    {747, 45},   {800, 39},   {853, 45},   {906, 54},  {959, 74},  {1012, 104}, {1048, 151},
    {1074, 198}, {1075, 249}, {1049, 296}, {995, 318}, {942, 319}, {889, 299},
}};

int HighlightedLevel(const std::array<std::int32_t, kLevelCount>& levelState) {
    for (int level = 0; level < kLevelCount; ++level) {
        if (levelState[level] == LevelOpen) return level;
    }
    return -1;
}

// Priority follows the order of the words, not their position in the typed text: if two words
// occur, the one with the lower index wins.
int FindHiddenWord(WStringView typed, std::span<const WStringView> words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        // An empty string is found at position 0 of any text, so without the first test an empty
        // word would match at once.
        if (!words[i].empty() && typed.find(words[i]) != WStringView::npos)
            return static_cast<int>(i);
    }
    return -1;
}

int OpenFirstLockedLevel(std::array<std::int32_t, kLevelCount>& levelState,
                         std::array<std::uint8_t, kObjectKindCount>& upgrades) {
    for (int level = 0; level < kLevelCount; ++level) {
        if (levelState[level] != LevelLocked) continue;
        levelState[level] = LevelOpen;
        const int location = level / kLocationLevels;
        // The spell slots follow each other in location order, so level 26 gives location 1 and
        // marks slot 24 + 1, the trembling spell.
        if (level % kLocationLevels == 6) upgrades[ObjectLightingSpell + location] = 1;
        return level;
    }
    return -1;
}

// The spell is granted whichever levels were locked, even if the spell level was already open.
// Levels that are open or passed keep their state, so earned gold is not lost.
int OpenFirstLockedLocation(std::array<std::int32_t, kLevelCount>& levelState,
                            std::array<std::uint8_t, kObjectKindCount>& upgrades) {
    for (int location = 0; location < kLevelCount / kLocationLevels; ++location) {
        const int first = location * kLocationLevels;
        bool locked = false;
        for (int level = first; level < first + kLocationLevels; ++level)
            locked = locked || levelState[level] == LevelLocked;
        if (!locked) continue;
        upgrades[ObjectLightingSpell + location] = 1;
        for (int level = first; level < first + kLocationLevels; ++level) {
            if (levelState[level] == LevelLocked) levelState[level] = LevelOpen;
        }
        return location;
    }
    return -1;
}

namespace {

bool LocationAllGold(int location) {
    for (int level = location * kLocationLevels; level < (location + 1) * kLocationLevels;
         ++level) {
        if (LevelState[level] != LevelPassedGold) return false;
    }
    return true;
}

bool Passed(int level) {
    return LevelState[level] == LevelPassed || LevelState[level] == LevelPassedGold;
}

}  // namespace

bool MapCupEarned(int cup) {
    switch (cup) {
        case 0:
        case 1:
        case 2:
            // For these three cups the cup number doubles as the location index.
            return LocationAllGold(cup);
        case 6:
            for (std::uint8_t learned : DragonAdditions) {
                if (learned == 0) return false;
            }
            return true;
        case 9:
            return Wallet >= RichWallet;
        default:
            return false;
    }
}

// Earlier steps take precedence, but one whose hint was already shown is passed over, so a later
// step can come due. Nothing is marked as shown here: the same step is returned until its flag in
// LevelsMapHintShown is set.
int DueMapTutorialStep(const MapTutorialInputs& inputs) {
    const bool due[kMapTutorialSteps] = {
        LevelState[0] == LevelOpen,
        LevelState[1] == LevelOpen,
        Passed(3),
        GameDifficulty != 0 && inputs.lastLevelExcellent != 0 && Passed(5),
        GameDifficulty != 2 && inputs.lastLevelFailed != 0,
        inputs.needMoneyHint != 0,
    };
    for (int step = 0; step < kMapTutorialSteps; ++step) {
        if (due[step] && LevelsMapHintShown[step] == 0) return step;
    }
    return -1;
}

// Expects a vector of length 1, because the bounds are sines and cosines: (0.6, 0.8) gives
// BirdUpRight, while the shorter (0.3, 0.3) fits no sector and yields the random direction.
int BirdWantedDirection(float ux, float uy, int randomDirection) {
    constexpr float s = 0.38268f;  // sin 22.5 degrees
    constexpr float c = 0.92388f;  // cos 22.5 degrees
    auto in = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    if (uy >= c && in(ux, -s, s)) return BirdUp;
    if (in(uy, s, c) && in(ux, -c, -s)) return BirdUpLeft;
    if (in(uy, -s, s) && ux <= -c) return BirdLeft;
    if (in(uy, -c, -s) && in(ux, -c, -s)) return BirdDownLeft;
    if (uy <= -c && in(ux, -s, s)) return BirdDown;
    if (in(uy, -c, -s) && in(ux, s, c)) return BirdDownRight;
    if (in(uy, -s, s) && ux >= c) return BirdRight;
    if (in(uy, s, c) && in(ux, s, c)) return BirdUpRight;
    return randomDirection;
}

int BirdTurnToward(int direction, int wanted) {
    // The remainder of a negative number is negative in C++, hence the added 8. From 7 to 0 the
    // difference is -7, which becomes 1, a single clockwise step.
    const int delta = ((wanted - direction) % 8 + 8) % 8;
    if (delta == 0) return BirdStraight;
    return delta <= 4 ? BirdClockwise : BirdCounterClockwise;
}

int BirdDirectionAfter(int direction, int turn) {
    // Adding 7 is one step back modulo 8 without going below zero, so heading 0 becomes 7.
    if (turn == BirdCounterClockwise) return (direction + 7) % 8;
    if (turn == BirdClockwise) return (direction + 1) % 8;
    return direction;
}

// The move has length 1 whatever the turn. During a turn the heading swings evenly through 45
// degrees over kBirdLegFrames, ending at the heading BirdDirectionAfter reports.
void BirdStep(int direction, int turn, int frame, float& dx, float& dy) {
    constexpr float pi = std::numbers::pi_v<float>;
    if (turn == BirdStraight) {
        // Exact steps, so that a straight leg stays on its row or column.
        constexpr float d = 0.70710678f;
        constexpr float steps[8][2] = {{0, -1}, {d, -d}, {1, 0},  {d, d},
                                       {0, 1},  {-d, d}, {-1, 0}, {-d, -d}};
        dx = steps[direction & 7][0];
        dy = steps[direction & 7][1];
        return;
    }
    // Heading angles of directions 0..7, counter-clockwise from the x axis.
    const float start = pi / 2 - static_cast<float>(direction) * (pi / 4);
    float angle = start;
    // Halfway through a clockwise turn from BirdRight, at frame 13, the angle is -22.5 degrees and
    // the move is about (0.92, 0.38), right and slightly down.
    const float bend = (pi / 4) * static_cast<float>(frame) / kBirdLegFrames;
    if (turn == BirdCounterClockwise) angle = start + bend;
    if (turn == BirdClockwise) angle = start - bend;
    dx = std::cos(angle);
    // Angles are measured with y up but the screen's y grows downward, so the sine is negated.
    dy = -std::sin(angle);
}
