#pragma once
// The prices of the kitchen upgrades and of a dragon lesson, the shop zone that sells each
// kitchen object, and the test whether the kitchen meets a level's needs. The shop, its
// purchase window, the lesson panel and the levels map all read these.

#include <array>
#include <cstdint>

#include "game/rules/ObjectKind.h"
#include "game/rules/ProfileVariables.h"

constexpr int kUpgradePriceCount = 38;
constexpr std::int32_t LessonPrice = 200;

// One price per upgrade step in zone order, then the lesson's price (entry 38).
extern const std::array<std::int32_t, kUpgradePriceCount + 1> UpgradePrices;

enum ShopZone : std::int32_t {
    ShopZoneWater = 0,
    ShopZoneCola = 1,
    ShopZoneChampagne = 2,
    ShopZoneNeonLogo = 3,
    ShopZoneAdditions = 4,
    ShopZoneChocolate = 5,
    ShopZoneJam = 6,
    ShopZoneMilk = 7,
    ShopZoneBird = 8,
    ShopZonePlates = 9,
    ShopZoneRingForm = 10,
    ShopZoneStarForm = 11,
    ShopZoneWaveForm = 12,
    ShopZoneAromaLamp = 13,
    ShopZoneTeachBeasty = 14,
    ShopZoneNone = -1,
};
constexpr int kShopZoneCount = 15;

// The zone that sells a kind; ShopZoneNone for the learned spells, the dragon and any
// number outside 0..27.
std::int32_t ZoneOfKind(int kind);

// The UpgradePrices entry of the step that a need of `required` for `kind` names, or -1
// when it names none: single-step kinds give their one price for any level, three-step
// kinds only for 1, 2 or 3, and kinds 24..27 are never priced.
int RequirementPriceEntry(int kind, std::uint8_t required);

// Every need byte of the level's row is at most the owned byte of its kind. False for a
// level outside 0..59.
bool MeetsRequirements(int level, const std::array<std::uint8_t, kObjectKindCount>& owned);

// Some open level needs an upgrade that the wallet cannot pay for: the price of the step
// that a need names lies above `wallet`. Only kinds 0..23 count.
bool ComputeNeedMoneyHint(const std::array<std::int32_t, kLevelCount>& levelState,
                          const std::array<std::uint8_t, kObjectKindCount>& owned,
                          std::int32_t wallet);
