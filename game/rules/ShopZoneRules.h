#pragma once
// What the shop and its purchase window decide without a picture: the zones' places and
// gates, the lamps and price label of each zone, the recommended zone and its arrows, the
// offer of the purchase window and the purchase itself, the shop's cups and the words that
// add money when typed in the shop.

#include <array>
#include <cstdint>

#include "engine/base/Text.h"
#include "game/rules/MapRules.h"
#include "game/rules/ObjectKind.h"
#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopTables.h"

using UpgradeBytes = std::array<std::uint8_t, kObjectKindCount>;
using LevelStates = std::array<std::int32_t, kLevelCount>;

constexpr int kShopItemGroups = 25;
constexpr int kShopItemFrames = 10;
constexpr int kShopArrows = 4;
constexpr int kWindowLamps = 6;

// Item picture groups beyond the fifteen zone groups.
enum ShopItemGroup : int {
    ShopGroupCherry = 4,
    ShopGroupLeftPlate0 = 9,
    ShopGroupLemon = 15,
    ShopGroupSesame = 16,
    ShopGroupStrawberry = 17,
    ShopGroupNut = 18,
    ShopGroupParasol = 19,
    ShopGroupLeftPlate1 = 20,
    ShopGroupLeftPlate2 = 21,
    ShopGroupRightPlate0 = 22,
    ShopGroupRightPlate1 = 23,
    ShopGroupRightPlate2 = 24,
};

// The resource path of each item picture group, ten pictures each.
extern const std::array<const char16_t*, kShopItemGroups> ShopItemGroupPaths;

struct ShopZoneInfo {
    int steps;       // lamps of the zone
    int firstEntry;  // UpgradePrices entry (and lamp) of its first step
    float x, y;      // wide-layout top-left of its picture
    int restFrame;   // frame of its own group shown when the shop opens
    float lampDy;    // lamps' height below the picture's top
};
extern const std::array<ShopZoneInfo, kShopZoneCount> ShopZones;

// Whether step `step` of the zone is owned (additions each by itself).
bool ZoneStepOwned(int zone, int step, const UpgradeBytes& owned);

// The price the zone's label shows, -1 for the empty label: the first step's price,
// replaced by the price after each owned step in turn.
std::int32_t ZoneLabelPrice(int zone, const UpgradeBytes& owned);

// The level whose lock greys the zone, -1 for none; the additions move from level 3 to 6
// once the first addition is owned.
int ZoneGateLevel(int zone, const UpgradeBytes& owned);
bool ZoneGated(int zone, const LevelStates& levels, const UpgradeBytes& owned);

// The zone the arrows point at, ShopZoneNone for none: the first kind 0..23 that the first
// open level lacking one needs, or the dragon lesson while its tip is unseen and level 3
// is passed.
std::int32_t RecommendedShopZone(const LevelStates& levels, const UpgradeBytes& owned,
                                 bool lessonTipShown, bool panelOpen);

// Bit a of the mask: arrow a (0 above, 1 left, 2 below, 3 right) is shown for the zone.
std::uint8_t ZoneArrowMask(int zone);
// The unrotated top-left of an arrow for the zone; narrow layouts move x only.
MapPoint ArrowPosition(int zone, int arrow, bool wide);
extern const std::array<float, kShopArrows> ArrowAngles;

// --- The purchase window --------------------------------------------------------------------

enum WindowLamp : std::int8_t { LampHidden = 0, LampBlue = 1, LampGreen = 2 };

struct UpgradeOffer {
    std::int32_t price = 0;  // 0: nothing left to buy
    int descriptionId = 0;   // "UpgradeDescription" id
    int pictureGroup = 0;    // first picture's group
    std::array<std::int8_t, kWindowLamps> ownedLamps{};
    std::array<std::int8_t, kWindowLamps> afterLamps{};
};
UpgradeOffer OfferForZone(int zone, const UpgradeBytes& owned);

// Raises the zone's next step; false when it was already at its cap (nothing changes).
bool RaiseUpgrade(int zone, UpgradeBytes& owned);

struct ItemFrame {
    int group;
    int frame;
};
// The window's picture at `counter` frames of its open state.
ItemFrame WindowPictureFrame(int zone, const UpgradeBytes& owned, std::uint32_t counter);

// --- Hover, cups and coin words -------------------------------------------------------------

// The alpha of the additions and plates pictures by cycle step.
std::uint8_t HoverPulseAlpha(std::uint32_t cycle);
// The group of the additions and plates hover cycles (0..59).
int AdditionsCycleGroup(std::uint32_t cycle);
int PlatesCycleGroup(std::uint32_t cycle);

// Cup 6: every dragon addition learned. Cup 7: every upgrade at its top.
bool ShopCup6Earned(const std::array<std::uint8_t, kDragonAdditionCount>& dragonAdditions);
bool ShopCup7Earned(const UpgradeBytes& owned);

// Typed in the shop, in testing order; lowercase letters and digits, none inside another
// or a map word.
inline constexpr char16_t ShopWordPenny[] = u"pennyforyou";          // 11
inline constexpr char16_t ShopWordThousand[] = u"thousandbuns";      // 12
inline constexpr char16_t ShopWordTenThousand[] = u"tenthousand10";  // 13
inline constexpr char16_t ShopWordFortune[] = u"pastrytycoon99";     // 14
inline constexpr std::array<std::int32_t, 4> ShopWordAmounts = {100, 1000, 10000, 100000};
// The index of the first word typed, -1 for none.
int FindShopWord(WStringView typed);

// `wallet` + `amount`, held at the largest wallet rather than wrapping round.
std::int32_t AddToWalletSaturating(std::int32_t wallet, std::int32_t amount);
