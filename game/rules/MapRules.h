#pragma once
// The levels map's rules that need no picture: which level the highlight marks, the words
// that open levels when typed on the map, the cups the map awards by itself, the order of
// its tutorial steps, and how a bird on the map steers toward the pointer.

#include <array>
#include <cstdint>
#include <span>

#include "engine/base/Text.h"
#include "game/rules/ObjectKind.h"
#include "game/rules/ProfileVariables.h"

// --- Levels -------------------------------------------------------------------------------

// The wide-layout (1280 x 800) position of each level button, by level index: the top-left
// of its picture at (x, y - 11), or (x, y - 3) on the spell levels.
struct MapPoint {
    float x, y;
};
extern const std::array<MapPoint, kLevelCount> LevelButtonPos;

// The level that the highlight marks: the first open level of the first location that has
// one, which is the first open level in index order. -1 when no level is open.
int HighlightedLevel(const std::array<std::int32_t, kLevelCount>& levelState);

// --- Hidden words ------------------------------------------------------------------------

// Typed anywhere on the map: the first opens the next locked level, the second a whole
// location. Lowercase letters, and neither contains the other.
inline constexpr char16_t MapWordOpenLevel[] = u"letmeinplease";    // 13 letters
inline constexpr char16_t MapWordOpenLocation[] = u"openthegates";  // 12 letters

// The index of the first of `words` that occurs anywhere in `typed`, -1 for none. Empty
// words never match.
int FindHiddenWord(WStringView typed, std::span<const WStringView> words);

// The first locked level becomes open; when it is the one after a location's spell level
// (6, 26 or 46) that location's spell is learned too. Returns the level, -1 when none was
// locked.
int OpenFirstLockedLevel(std::array<std::int32_t, kLevelCount>& levelState,
                         std::array<std::uint8_t, kObjectKindCount>& upgrades);
// In the first location with a locked level, the spell is learned and every locked level
// opens. Returns the location, -1 when no level was locked.
int OpenFirstLockedLocation(std::array<std::int32_t, kLevelCount>& levelState,
                            std::array<std::uint8_t, kObjectKindCount>& upgrades);

// --- Cups and tutorial steps --------------------------------------------------------------

// The cups the map tests once a visit, in their order of testing.
inline constexpr std::array<int, 5> MapCups = {0, 1, 2, 6, 9};
inline constexpr std::int32_t RichWallet = 50000;

// Whether the condition of one of MapCups holds (not whether it was won already).
bool MapCupEarned(int cup);

// What the map's tutorial steps look at besides the profile.
struct MapTutorialInputs {
    std::uint8_t lastLevelExcellent = 0;
    std::uint8_t lastLevelFailed = 0;
    std::uint8_t needMoneyHint = 0;
};
constexpr int kMapTutorialSteps = 6;

// The first step 0..5 whose condition holds and whose hint was not shown yet, -1 for none.
int DueMapTutorialStep(const MapTutorialInputs& inputs);

// --- Birds --------------------------------------------------------------------------------

// Headings 0..7, clockwise from up; turns of a leg.
enum BirdDirection : std::int32_t {
    BirdUp = 0,
    BirdUpRight = 1,
    BirdRight = 2,
    BirdDownRight = 3,
    BirdDown = 4,
    BirdDownLeft = 5,
    BirdLeft = 6,
    BirdUpLeft = 7,
};
enum BirdTurn : std::int32_t { BirdStraight = 0, BirdCounterClockwise = 1, BirdClockwise = 2 };
constexpr int kBirdLegFrames = 26;
constexpr int kBirdTicksPerFrame = 3;

// The heading toward the pointer: the sector of the unit vector (x right, y up) by the
// table of 22.5-degree bounds; `randomDirection` when the vector fits none (a zero vector).
int BirdWantedDirection(float ux, float uy, int randomDirection);
// The leg that turns `direction` toward `wanted`: straight, clockwise for 1..4 steps on,
// counter-clockwise for 5..7.
int BirdTurnToward(int direction, int wanted);
// The direction after a leg of that turn.
int BirdDirectionAfter(int direction, int turn);
// The move of one tick at `frame` of a leg, in screen pixels (y down).
void BirdStep(int direction, int turn, int frame, float& dx, float& dy);
