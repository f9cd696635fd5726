#pragma once
// The end of a level: its rating against the two money goals, the reward, the best reward,
// the level states and cup 11, first worked out as plain values and then applied to the
// profile once. Nothing here draws; the playing scene decides when a level has ended.

#include <cstdint>

enum LevelRating : std::int32_t {
    RatingFailed = 0,
    RatingPassed = 1,
    RatingGold = 2,
};

// What the result is worked out from: the level as the model ended it and the profile's
// entries for it.
struct LevelEndInput {
    std::int32_t level = 0;
    std::int32_t timeLeft = 0;  // ticks; 0 or below once the level ends
    std::int32_t timeTotal = 0;
    std::int32_t levelMoney = 0;
    std::int32_t starGoal = 0;
    std::int32_t cupGoal = 0;
    std::int32_t customers = 0;
    std::int32_t levelState = 0;  // LevelState of this level
    std::int32_t levelBest = 0;   // LevelBest of this level
    std::int32_t nextState = -1;  // LevelState of the next level; -1 after the last one
    std::int32_t wallet = 0;
    bool cup11Won = false;
    bool subSceneOpen = false;
};

// What the level end does and what the result window shows.
struct LevelResult {
    LevelRating rating = RatingFailed;
    std::int32_t reward = 0;
    std::int32_t best = 0;     // LevelBest of the level afterwards
    std::int32_t state = 0;    // LevelState of the level afterwards
    bool unlocksNext = false;  // the next level goes from locked to open
    std::int32_t walletBefore = 0;
    std::int32_t walletAfter = 0;
    std::int32_t secondsPlayed = 0;
    std::int32_t secondsTotal = 0;
    std::int32_t customers = 0;
    std::int32_t money = 0;
    // A new best gold result on a level already won with gold: cup 11 is announced first,
    // and nothing else of the level end happens until it has been shown.
    bool awardsCup11 = false;
    bool excellent = false;  // money above 1.25 times the cup goal, with gold only
};

// The reward before the result's own factor: whole seconds of time left (negative past the
// limit) plus the money, never below 0; gold pays half as much again; level 0 pays at least
// 100 when passed.
LevelResult ComputeLevelResult(const LevelEndInput& input);

// The input from the model and the profile as they are now.
LevelEndInput CurrentLevelEndInput(bool subSceneOpen);

// What applying the result did with the profile.
struct LevelEndOutcome {
    bool saved = false;       // passed or gold: the profile was written
    bool restored = false;    // failed: the profile went back to its last good state
    bool cupAwarded = false;  // cup 11 was won and its popup opened; nothing else happened
};

// Applies a result to the profile variables and saves (passed, gold), or gives the
// profile back its last saved state (failed, keeping cups and options). Sets
// LastLevelExcellent and LastLevelFailed. A result that awards cup 11 only awards the cup,
// as every cup is awarded; when it cannot be announced now, nothing happens at all and the
// caller settles the level without it.
LevelEndOutcome ApplyLevelResult(const LevelResult& result, std::int32_t level);
