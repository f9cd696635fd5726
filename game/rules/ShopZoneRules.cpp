/*
 * Answers the shop's questions from plain values passed in: the owned upgrade bytes, the level
 * states and frame counters; no state is kept between calls. ShopZones ties each zone to its run
 * of UpgradePrices entries, and ZoneByte ties the single-byte zones to their owned byte. The rest
 * branches on how a zone stores ownership: a count up to 3, one flag, six addition flags or two
 * plate flags. OfferForZone and RaiseUpgrade choose the next step in the same order, so an offer
 * read before the raise carries the price of the step then granted. RaiseUpgrade touches neither
 * the wallet nor the gates; both stay with the caller.
 */
#include "game/rules/ShopZoneRules.h"

#include <limits>

#include "game/rules/LevelTable.h"

// The first fifteen paths stand in ShopZone order, which lets a zone number serve directly as a
// picture group; the others must keep the numbers of ShopItemGroup.
const std::array<const char16_t*, kShopItemGroups> ShopItemGroupPaths = {
    u"/Shop/Water",
    u"/Shop/Cola",
    u"/Shop/Champ",
    u"/Shop/Logo",
    u"/Shop/Addition/Cherry",
    u"/Shop/Choco",
    u"/Shop/Jamer",
    u"/Shop/Milker",
    u"/Shop/Bird",
    u"/Shop/LeftPlate/0",
    u"/Shop/Circle",
    u"/Shop/Star",
    u"/Shop/Wave",
    u"/Shop/Aroma",
    u"/Shop/Dragon",
    u"/Shop/Addition/Lemon",
    u"/Shop/Addition/Seasame",
    u"/Shop/Addition/Strawberry",
    u"/Shop/Addition/Nut",
    u"/Shop/Addition/Parasol",
    u"/Shop/LeftPlate/1",
    u"/Shop/LeftPlate/2",
    u"/Shop/RightPlate/0",
    u"/Shop/RightPlate/1",
    u"/Shop/RightPlate/2",
};

// Lamps sit 170 below the top row's pictures, 176 below the middle row's and 167 below the
// bottom row's.
const std::array<ShopZoneInfo, kShopZoneCount> ShopZones = {{
    {3, 0, 188, 53, 0, 170},    // water
    {3, 3, 366, 53, 3, 170},    // cola
    {3, 6, 552, 53, 6, 170},    // champagne
    {1, 9, 742, 53, 2, 170},    // neon logo
    {6, 10, 933, 53, 8, 170},   // additions
    {3, 16, 188, 268, 9, 176},  // chocolate
    {3, 19, 366, 268, 1, 176},  // jam
    {3, 22, 552, 268, 5, 176},  // milk
    {1, 25, 742, 490, 4, 167},  // bird
    {2, 26, 933, 268, 7, 176},  // plates
    {3, 28, 188, 490, 4, 167},  // ring form
    {3, 31, 366, 490, 7, 167},  // star form
    {3, 34, 552, 490, 0, 167},  // wave form
    {1, 37, 742, 268, 3, 176},  // aroma lamp
    {1, 38, 933, 490, 5, 167},  // dragon lesson
}};

namespace {

// Marks the additions, the plates and the lesson, which have no single owned byte. It must not be
// used as an index, so callers handle those zones before they read a byte.
constexpr int kNoByte = -1;

// The byte a single- or three-step zone sells.
int ZoneByte(int zone) {
    static constexpr int bytes[kShopZoneCount] = {
        ObjectWaterBottle,      ObjectColaBottle, ObjectChampagneBottle, ObjectNeonLogo,  kNoByte,
        ObjectChocolateMachine, ObjectJamMachine, ObjectMilkMachine,     ObjectBird,      kNoByte,
        ObjectRingForm,         ObjectStarForm,   ObjectWaveForm,        ObjectAromaLamp, kNoByte};
    return zone >= 0 && zone < kShopZoneCount ? bytes[zone] : kNoByte;
}

bool IsThreeStep(int zone) {
    return zone >= 0 && zone < kShopZoneCount && ShopZones[zone].steps == 3;
}
// The zones are named here rather than found by steps == 1, because the dragon lesson also has one
// step but no owned byte.
bool IsOneStep(int zone) {
    return zone == ShopZoneNeonLogo || zone == ShopZoneBird || zone == ShopZoneAromaLamp;
}

// The first addition not owned (0..5), 6 when all are.
int FirstMissingAddition(const UpgradeBytes& owned) {
    // Relies on the six addition kinds following one another from ObjectCherry. The scan finds
    // gaps too: with entries 0 and 2 owned but not 1, it returns 1.
    for (int n = 0; n < 6; ++n) {
        if (owned[ObjectCherry + n] == 0) return n;
    }
    return 6;
}

// Entry n pictures the byte ObjectCherry + n, so the order here must match the order of the kinds.
constexpr int AdditionGroups[6] = {ShopGroupCherry,     ShopGroupLemon, ShopGroupSesame,
                                   ShopGroupStrawberry, ShopGroupNut,   ShopGroupParasol};
constexpr int PlateGroupsCycle[6] = {ShopGroupLeftPlate0, ShopGroupRightPlate0,
                                     ShopGroupLeftPlate1, ShopGroupRightPlate1,
                                     ShopGroupLeftPlate2, ShopGroupRightPlate2};

}  // namespace

bool ZoneStepOwned(int zone, int step, const UpgradeBytes& owned) {
    // The lesson is the last zone, so the >= test turns it away together with numbers past the
    // table.
    if (zone < 0 || zone >= ShopZoneTeachBeasty || step < 0 || step >= ShopZones[zone].steps)
        return false;
    if (zone == ShopZoneAdditions) return owned[ObjectCherry + step] != 0;
    if (zone == ShopZonePlates) return owned[ObjectLeftPlate + step] != 0;
    // The byte counts steps bought: with 2, steps 0 and 1 are owned and step 2 is not.
    return owned[ZoneByte(zone)] >= step + 1;
}

std::int32_t ZoneLabelPrice(int zone, const UpgradeBytes& owned) {
    // The lesson can be bought again and again as far as its label goes: its price is constant and
    // never becomes -1.
    if (zone == ShopZoneTeachBeasty) return LessonPrice;
    if (zone < 0 || zone >= kShopZoneCount) return -1;
    const ShopZoneInfo& info = ShopZones[zone];
    std::int32_t price = UpgradePrices[info.firstEntry];
    // Later owned steps overwrite earlier ones, so the highest owned step decides. For cola with
    // byte 2, step 0 gives entry 4, step 1 gives entry 5 and step 2 is skipped, leaving entry 5;
    // with byte 3 the last step gives -1.
    for (int step = 0; step < info.steps; ++step) {
        if (!ZoneStepOwned(zone, step, owned)) continue;
        price = step + 1 < info.steps ? UpgradePrices[info.firstEntry + step + 1] : -1;
    }
    return price;
}

int ZoneGateLevel(int zone, const UpgradeBytes& owned) {
    // In ShopZone order, as indices into LevelStates; -1 leaves the three drinks free from the
    // start.
    static constexpr int gates[kShopZoneCount] = {-1, -1, -1, 40, 3, 6, 6, 6, 20, 7, 7, 7, 7, 6, 4};
    if (zone < 0 || zone >= kShopZoneCount) return -1;
    if (zone == ShopZoneAdditions && owned[ObjectCherry] != 0) return 6;
    return gates[zone];
}

bool ZoneGated(int zone, const LevelStates& levels, const UpgradeBytes& owned) {
    const int gate = ZoneGateLevel(zone, owned);
    // Must come before the lookup, since -1 is no index; a zone outside the table therefore counts
    // as not gated.
    if (gate < 0) return false;
    const std::int32_t state = levels[gate];
    return state != LevelOpen && state != LevelPassed && state != LevelPassedGold;
}

std::int32_t RecommendedShopZone(const LevelStates& levels, const UpgradeBytes& owned,
                                 bool lessonTipShown, bool panelOpen) {
    // Both loops run only while no zone is found, so the search stops at the first shortfall that
    // some zone sells. Open levels whose needs are already met are passed over.
    std::int32_t zone = ShopZoneNone;
    for (int level = 0; level < kLevelCount && zone == ShopZoneNone; ++level) {
        if (levels[level] != LevelOpen) continue;
        const auto& need = LevelModel::LevelTable[level].need;
        for (int kind = 0; kind <= ObjectAromaLamp && zone == ShopZoneNone; ++kind) {
            if (need[kind] > owned[kind]) zone = ZoneOfKind(kind);
        }
    }
    // Tested after the search so that the lesson replaces any zone found there.
    const std::int32_t lesson = levels[3];
    if (!lessonTipShown && !panelOpen && (lesson == LevelPassed || lesson == LevelPassedGold))
        zone = ShopZoneTeachBeasty;
    return zone;
}

// Water's 12 is 4 + 8, arrows below and right, because it sits in the top left corner; the
// lesson's 3 is 1 + 2, above and left, for the bottom right corner.
std::uint8_t ZoneArrowMask(int zone) {
    // Bits: 1 above, 2 left, 4 below, 8 right.
    static constexpr std::uint8_t masks[kShopZoneCount] = {12, 14, 14, 14, 6,  13, 15, 15,
                                                           15, 7,  9,  11, 11, 11, 3};
    return zone >= 0 && zone < kShopZoneCount ? masks[zone] : 0;
}

// The zone must be 0..14 and the arrow 0..3. The table holds wide coordinates, and a narrow layout
// lies 128 further left: water's right arrow is at x 188 + 233 = 421 when wide and 293 when
// narrow, with y 98 in both.
MapPoint ArrowPosition(int zone, int arrow, bool wide) {
    static constexpr MapPoint offsets[kShopArrows] = {{68, -145}, {-102, 45}, {63, 240}, {233, 45}};
    const ShopZoneInfo& info = ShopZones[zone];
    const float x = info.x + offsets[arrow].x - (wide ? 0.0f : 128.0f);
    return MapPoint{x, info.y + offsets[arrow].y};
}

// Radians in arrow order: a half turn, a quarter turn, none and three quarters. The arrow below
// the zone uses the picture unturned.
const std::array<float, kShopArrows> ArrowAngles = {3.1415927f, 1.5707964f, 0.0f, 4.712389f};

UpgradeOffer OfferForZone(int zone, const UpgradeBytes& owned) {
    UpgradeOffer offer;
    offer.descriptionId = zone;
    offer.pictureGroup = zone;
    if (IsThreeStep(zone)) {
        // The number of steps owned is also the index of the next one. Cola with byte 1 shows
        // green, blue, blue now and green, green, blue after, at the price of entry 3 + 1 = 4.
        const int b = owned[ZoneByte(zone)];
        const int e = ShopZones[zone].firstEntry;
        for (int i = 0; i < 3; ++i) {
            if (b < 3) {
                offer.ownedLamps[i] = i < b ? LampGreen : LampBlue;
                offer.afterLamps[i] = i <= b ? LampGreen : LampBlue;
            } else {
                // With nothing left to buy, afterLamps stay at LampHidden and the price stays 0.
                offer.ownedLamps[i] = LampGreen;
            }
        }
        if (b < 3) offer.price = UpgradePrices[e + b];
    } else if (IsOneStep(zone)) {
        if (owned[ZoneByte(zone)] == 0) {
            offer.price = UpgradePrices[ShopZones[zone].firstEntry];
            offer.ownedLamps[0] = LampBlue;
            offer.afterLamps[0] = LampGreen;
        } else {
            offer.ownedLamps[0] = LampGreen;
        }
    } else if (zone == ShopZoneAdditions) {
        const int n = FirstMissingAddition(owned);
        // Indexed by the first missing addition; the seventh id is for the state where all six are
        // owned.
        static constexpr int descriptions[7] = {4, 15, 16, 17, 18, 19, 21};
        offer.descriptionId = descriptions[n];
        for (int i = 0; i < kWindowLamps; ++i) {
            if (n < 6) {
                offer.ownedLamps[i] = i < n ? LampGreen : LampBlue;
                offer.afterLamps[i] = i <= n ? LampGreen : LampBlue;
            } else {
                offer.ownedLamps[i] = LampGreen;
            }
        }
        if (n < 6) {
            // 10 is the firstEntry of the additions in ShopZones, as 26 is that of the plates
            // below; they must change together.
            offer.price = UpgradePrices[10 + n];
            offer.pictureGroup = AdditionGroups[n];
        } else {
            offer.pictureGroup = ShopGroupCherry;
        }
    } else if (zone == ShopZonePlates) {
        // Left before right, the order in which RaiseUpgrade grants the plates; otherwise the
        // price shown would belong to the other plate.
        if (owned[ObjectLeftPlate] == 0) {
            offer.price = UpgradePrices[26];
            // The four lamps not listed become 0, which is LampHidden.
            offer.ownedLamps = {LampBlue, LampBlue};
            offer.afterLamps = {LampGreen, LampBlue};
        } else if (owned[ObjectRightPlate] == 0) {
            offer.price = UpgradePrices[27];
            offer.descriptionId = 20;
            offer.pictureGroup = ShopGroupRightPlate0;
            offer.ownedLamps = {LampGreen, LampBlue};
            offer.afterLamps = {LampGreen, LampGreen};
        } else {
            offer.descriptionId = 22;
            offer.ownedLamps = {LampGreen, LampGreen};
        }
    }
    // The lesson matches no branch and leaves with price 0 and hidden lamps.
    return offer;
}

bool RaiseUpgrade(int zone, UpgradeBytes& owned) {
    // The cap is tested before the increment, so a false result means the byte is untouched.
    auto raise = [&owned](int kind, int cap) {
        if (owned[kind] >= cap) return false;
        ++owned[kind];
        return true;
    };
    switch (zone) {
        case ShopZoneWater:
        case ShopZoneCola:
        case ShopZoneChampagne:
            if (!raise(ZoneByte(zone), 3)) return false;
            // Any drink step brings the glasses along; later steps just write the same 1 again.
            owned[ObjectGlasses] = 1;
            return true;
        case ShopZoneAdditions: {
            const int n = FirstMissingAddition(owned);
            if (n == 6) return false;
            owned[ObjectCherry + n] = 1;
            return true;
        }
        case ShopZonePlates:
            // The right plate is tried only when the left one is already at its cap.
            return raise(ObjectLeftPlate, 1) || raise(ObjectRightPlate, 1);
        default:
            if (IsThreeStep(zone)) return raise(ZoneByte(zone), 3);
            if (IsOneStep(zone)) return raise(ZoneByte(zone), 1);
            return false;
    }
}

ItemFrame WindowPictureFrame(int zone, const UpgradeBytes& owned, std::uint32_t counter) {
    // Each picture lasts 10 counts. f runs through one group's ten frames, while q runs through
    // six groups: q / 10 picks the group and q % 10 the frame.
    const int f = static_cast<int>((counter / 10) % 10);
    const int q = static_cast<int>((counter / 10) % 60);
    // Plays forwards for 100 counts, then backwards: at counter 130, f is 3 and the frame is 6.
    if (zone == ShopZoneNeonLogo) return {zone, counter % 200 < 100 ? f : 9 - f};
    if (zone == ShopZoneAdditions) {
        const int n = FirstMissingAddition(owned);
        if (n < 6) return {AdditionGroups[n], f};
        return {AdditionGroups[q / 10], q % 10};
    }
    if (zone == ShopZonePlates) {
        const int r = static_cast<int>((counter / 10) % 30);
        static constexpr int left[3] = {ShopGroupLeftPlate0, ShopGroupLeftPlate1,
                                        ShopGroupLeftPlate2};
        static constexpr int right[3] = {ShopGroupRightPlate0, ShopGroupRightPlate1,
                                         ShopGroupRightPlate2};
        if (owned[ObjectLeftPlate] == 0) return {left[r / 10], r % 10};
        if (owned[ObjectRightPlate] == 0) return {right[r / 10], r % 10};
        return {PlateGroupsCycle[q / 10], q % 10};
    }
    return {zone, f};
}

// Starts and ends at 170, so repeated pulses join without a jump.
std::uint8_t HoverPulseAlpha(std::uint32_t cycle) {
    static constexpr std::uint8_t pulse[10] = {170, 190, 210, 230, 250, 250, 230, 210, 190, 170};
    return pulse[cycle % 10];
}

// A group lasts ten steps, exactly one pulse, so pictures change at the lowest alpha. Cycle 25
// gives group index 2 at alpha 250.
int AdditionsCycleGroup(std::uint32_t cycle) {
    return AdditionGroups[(cycle / 10) % 6];
}
int PlatesCycleGroup(std::uint32_t cycle) {
    return PlateGroupsCycle[(cycle / 10) % 6];
}

bool ShopCup6Earned(const std::array<std::uint8_t, kDragonAdditionCount>& dragonAdditions) {
    for (std::uint8_t learned : dragonAdditions) {
        if (learned == 0) return false;
    }
    return true;
}

bool ShopCup7Earned(const UpgradeBytes& owned) {
    // These kinds must stay consecutive, and each needs all three steps; the kinds listed below
    // need only be non-zero.
    for (int kind = ObjectRingForm; kind <= ObjectChampagneBottle; ++kind) {
        if (owned[kind] != 3) return false;
    }
    for (int kind : {11, 12, 13, 14, 15, 16, 21, 22, 23, 0, 1}) {
        if (owned[kind] == 0) return false;
    }
    return true;
}

int FindShopWord(WStringView typed) {
    // Kept in the order of ShopWordAmounts, so the returned index also picks the amount.
    const WStringView words[] = {ShopWordPenny, ShopWordThousand, ShopWordTenThousand,
                                 ShopWordFortune};
    return FindHiddenWord(typed, words);
}

std::int32_t AddToWalletSaturating(std::int32_t wallet, std::int32_t amount) {
    // Added in 64 bits because signed 32-bit overflow is undefined. 2147483000 + 1000 gives
    // 2147484000, which is then held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(wallet) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < 0 && amount > 0) return wallet;
    return static_cast<std::int32_t>(sum);
}
