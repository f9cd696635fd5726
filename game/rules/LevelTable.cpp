/*
 * Builds the level table at compile time from two compact lists. One gives the time limit and
 * goals of each level by position; the other gives only the levels at which an object's need
 * changes. BuildLevelTable joins them, spreading each step over its first level and the levels
 * after it, so that a reader of LevelTable finds a full row with a single index.
 */
#include "game/rules/LevelTable.h"

namespace {

// The three fields share one type, so a swapped pair in the list would still compile. Level 0,
// {4500, 160, 230}, means 4500 ticks, 160 to pass and 230 for the gold result.
struct TimeAndGoals {
    std::int32_t timeLimit, starGoal, cupGoal;
};

// As stored; level 43's star goal lies below level 42's.
constexpr std::array<TimeAndGoals, kLevelCount> kTimeAndGoals = {{
    {4500, 160, 230},    {4500, 180, 270},    {4500, 200, 290},    {4500, 220, 340},
    {4500, 240, 360},    {6300, 0, 0},        {6300, 270, 470},    {6300, 290, 520},
    {6300, 310, 550},    {6300, 330, 590},    {6300, 350, 600},    {6300, 360, 640},
    {6300, 390, 645},    {6300, 420, 700},    {6300, 450, 705},    {6300, 480, 760},
    {6300, 510, 765},    {6300, 540, 820},    {6300, 570, 825},    {6300, 600, 900},
    {6300, 650, 1000},   {6300, 700, 1055},   {6300, 720, 1060},   {6300, 750, 1120},
    {6300, 780, 1145},   {7200, 0, 0},        {8100, 940, 1390},   {8100, 950, 1400},
    {8100, 960, 1410},   {8100, 970, 1420},   {8100, 980, 1430},   {8150, 995, 1440},
    {8150, 1005, 1450},  {8150, 1020, 1460},  {8150, 1030, 1470},  {8150, 1040, 1480},
    {8200, 1050, 1490},  {8200, 1060, 1500},  {8200, 1070, 1510},  {8200, 1090, 1520},
    {8300, 1090, 1600},  {8300, 1140, 1620},  {8300, 1190, 1640},  {8300, 1140, 1680},
    {8300, 1290, 1720},  {7500, 0, 0},        {9900, 1480, 1880},  {9910, 1530, 1900},
    {9920, 1580, 1920},  {9930, 1600, 1940},  {9940, 1620, 1960},  {9950, 1640, 1980},
    {9960, 1660, 2000},  {9970, 1680, 2020},  {9980, 1700, 2040},  {9990, 1720, 2060},
    {10000, 1740, 2070}, {10010, 1760, 2080}, {10020, 1780, 2100}, {10800, 1900, 2200},
}};

// Each object's need rises with the level and never falls: the value and the first
// level from which it holds.
struct NeedStep {
    ObjectKind kind;
    std::uint8_t value;
    int fromLevel;
};

// Levels count from 0 here, as in the table index. An object without a step keeps need 0
// throughout. The spell objects are needed from levels 6, 26 and 46, each just after a new-spell
// level.
constexpr NeedStep kNeedSteps[] = {
    {ObjectLeftPlate, 1, 13},
    {ObjectRightPlate, 1, 50},
    {ObjectRingForm, 1, 0},
    {ObjectRingForm, 2, 32},
    {ObjectStarForm, 1, 0},
    {ObjectStarForm, 2, 33},
    {ObjectWaveForm, 1, 0},
    {ObjectWaveForm, 2, 34},
    {ObjectChocolateMachine, 1, 0},
    {ObjectChocolateMachine, 2, 37},
    {ObjectJamMachine, 1, 7},
    {ObjectJamMachine, 2, 38},
    {ObjectMilkMachine, 1, 15},
    {ObjectMilkMachine, 2, 39},
    {ObjectWaterBottle, 1, 1},
    {ObjectWaterBottle, 2, 44},
    {ObjectColaBottle, 1, 9},
    {ObjectColaBottle, 2, 48},
    {ObjectChampagneBottle, 1, 18},
    {ObjectChampagneBottle, 2, 51},
    {ObjectCherry, 1, 3},
    {ObjectLemon, 1, 11},
    {ObjectSeasame, 1, 22},
    {ObjectStrawberry, 1, 28},
    {ObjectNut, 1, 42},
    {ObjectParasol, 1, 53},
    {ObjectGlasses, 1, 1},
    {ObjectRingStock, 1, 0},
    {ObjectStarStock, 1, 0},
    {ObjectWaveStock, 1, 0},
    {ObjectNeonLogo, 1, 40},
    {ObjectBird, 1, 20},
    {ObjectAromaLamp, 1, 56},
    {ObjectLightingSpell, 1, 6},
    {ObjectTremblingSpell, 1, 26},
    {ObjectSparklingSpell, 1, 46},
    {ObjectDragon, 1, 0},
};

constexpr std::array<LevelTableRow, kLevelCount> BuildLevelTable() {
    std::array<LevelTableRow, kLevelCount> table{};
    for (int level = 0; level < kLevelCount; ++level) {
        LevelTableRow& row = table[level];
        row.timeLimit = kTimeAndGoals[level].timeLimit;
        row.starGoal = kTimeAndGoals[level].starGoal;
        row.cupGoal = kTimeAndGoals[level].cupGoal;
        row.need = {};
        for (const NeedStep& step : kNeedSteps) {
            // The highest value reached wins, so the order of the steps does not matter.
            // ObjectRingForm has steps 1 from level 0 and 2 from level 32: level 31 gets 1, level
            // 32 gets 2.
            if (level >= step.fromLevel && row.need[step.kind] < step.value) {
                row.need[step.kind] = step.value;
            }
        }
    }
    return table;
}

}  // namespace

namespace LevelModel {

// With constinit the build fails unless the table can be computed by the compiler, so initialisers
// of other globals can read it whatever their order. The extern declaration in the header gives
// this const array external linkage.
constinit const std::array<LevelTableRow, kLevelCount> LevelTable = BuildLevelTable();

}  // namespace LevelModel
