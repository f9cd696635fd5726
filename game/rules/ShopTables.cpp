/*
 * Ties kitchen object kinds to their shop zones and prices, and compares what a level needs with
 * what the player owns. Prices lie in one flat list, and two private lookups turn a kind into a
 * position in it. RequirementPriceEntry joins them, and the money hint uses it to price the
 * missing needs of open levels.
 */
#include "game/rules/ShopTables.h"

#include "game/rules/LevelTable.h"

// Positions matter: the lookups below return fixed indices into this list, so inserting or moving
// a price means changing them too. Entries 0 to 8 are the bottles, 16 to 24 the glazers and 28 to
// 36 the forms, three steps each; LessonPrice sits at 38, which no lookup here returns.
const std::array<std::int32_t, kUpgradePriceCount + 1> UpgradePrices = {
    100,         2500, 3000,                    // water bottle
    1000,        3000, 3500,                    // cola bottle
    1500,        3500, 4000,                    // champagne bottle
    5000,                                       // neon logo
    200,         500,  1000, 2000, 3000, 4000,  // the six additions in shop order
    1000,        3000, 3500,                    // chocolate glazer
    1500,        3500, 4000,                    // jam glazer
    2000,        4000, 5000,                    // milk glazer
    2500,                                       // bird
    2000,        2000,                          // left, then right assembly plate
    1500,        3500, 5000,                    // ring form
    2000,        4000, 6000,                    // star form
    2500,        5000, 7000,                    // wave form
    7500,                                       // aroma lamp
    LessonPrice,
};

namespace {

constexpr int kNoEntry = -1;

// First price entry of a three-step kind, or kNoEntry.
int FirstStepEntry(int kind) {
    // A stock plate shares the entries of its form, and the glasses those of the water bottle, so
    // a need for either is priced as the same purchase.
    switch (kind) {
        case ObjectRingForm:
        case ObjectRingStock:
            return 28;
        case ObjectStarForm:
        case ObjectStarStock:
            return 31;
        case ObjectWaveForm:
        case ObjectWaveStock:
            return 34;
        case ObjectChocolateMachine:
            return 16;
        case ObjectJamMachine:
            return 19;
        case ObjectMilkMachine:
            return 22;
        case ObjectWaterBottle:
        case ObjectGlasses:
            return 0;
        case ObjectColaBottle:
            return 3;
        case ObjectChampagneBottle:
            return 6;
        default:
            return kNoEntry;
    }
}

// The one price entry of a single-step kind, or kNoEntry.
int SingleStepEntry(int kind) {
    switch (kind) {
        case ObjectLeftPlate:
            return 26;
        case ObjectRightPlate:
            return 27;
        case ObjectNeonLogo:
            return 9;
        case ObjectBird:
            return 25;
        case ObjectAromaLamp:
            return 37;
        default:
            // Relies on the six additions being consecutive in ObjectKind and in the same order as
            // their prices: ObjectStrawberry is 14, giving entry 13, which costs 2000.
            if (kind >= ObjectCherry && kind <= ObjectParasol) return 10 + (kind - ObjectCherry);
            return kNoEntry;
    }
}

}  // namespace

// Kinds that share price entries also share a zone. The additions have one zone between them
// despite separate prices, and the spells and the dragon have none.
std::int32_t ZoneOfKind(int kind) {
    switch (kind) {
        case ObjectLeftPlate:
        case ObjectRightPlate:
            return ShopZonePlates;
        case ObjectRingForm:
        case ObjectRingStock:
            return ShopZoneRingForm;
        case ObjectStarForm:
        case ObjectStarStock:
            return ShopZoneStarForm;
        case ObjectWaveForm:
        case ObjectWaveStock:
            return ShopZoneWaveForm;
        case ObjectChocolateMachine:
            return ShopZoneChocolate;
        case ObjectJamMachine:
            return ShopZoneJam;
        case ObjectMilkMachine:
            return ShopZoneMilk;
        case ObjectWaterBottle:
        case ObjectGlasses:
            return ShopZoneWater;
        case ObjectColaBottle:
            return ShopZoneCola;
        case ObjectChampagneBottle:
            return ShopZoneChampagne;
        case ObjectNeonLogo:
            return ShopZoneNeonLogo;
        case ObjectBird:
            return ShopZoneBird;
        case ObjectAromaLamp:
            return ShopZoneAromaLamp;
        default:
            if (kind >= ObjectCherry && kind <= ObjectParasol) return ShopZoneAdditions;
            return ShopZoneNone;
    }
}

// For a single-step kind the required level is ignored. For a three-step kind it selects the step,
// so level 2 of the jam machine is 19 + 2 - 1 = 20, priced 3500; a level outside 1 to 3 has no
// entry.
int RequirementPriceEntry(int kind, std::uint8_t required) {
    const int single = SingleStepEntry(kind);
    if (single != kNoEntry) return single;
    const int first = FirstStepEntry(kind);
    if (first == kNoEntry || required < 1 || required > 3) return kNoEntry;
    return first + required - 1;
}

bool MeetsRequirements(int level, const std::array<std::uint8_t, kObjectKindCount>& owned) {
    // Checked before the table is indexed, so an out-of-range level counts as not met.
    if (level < 0 || level >= kLevelCount) return false;
    const LevelTableRow& row = LevelModel::LevelTable[level];
    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        if (row.need[kind] > owned[kind]) return false;
    }
    return true;
}

// True as soon as one missing need of an open level costs more than the wallet holds. Each need is
// compared with the whole wallet separately, and costs are not added up. A wallet equal to the
// price is enough: 2000 covers a first star form, 1999 does not.
bool ComputeNeedMoneyHint(const std::array<std::int32_t, kLevelCount>& levelState,
                          const std::array<std::uint8_t, kObjectKindCount>& owned,
                          std::int32_t wallet) {
    for (int level = 0; level < kLevelCount; ++level) {
        if (levelState[level] != LevelOpen) continue;
        const LevelTableRow& row = LevelModel::LevelTable[level];
        // Stops at the aroma lamp because the kinds after it, the spells and the dragon, have no
        // price entry.
        for (int kind = 0; kind <= ObjectAromaLamp; ++kind) {
            if (row.need[kind] <= owned[kind]) continue;
            const int entry = RequirementPriceEntry(kind, row.need[kind]);
            if (entry != kNoEntry && wallet < UpgradePrices[entry]) return true;
        }
    }
    return false;
}
