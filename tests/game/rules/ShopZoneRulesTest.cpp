/*
 * Checks the shop's rules for prices, gates, recommendations, purchases, pictures, cups and typed
 * words. The tests pass in their own arrays of owned steps per kind and of level states, so there
 * is no global profile to reset between them. RaiseUpgrade changes the owned bytes in place, and
 * several tests go on from the array their earlier lines left, so the order of lines within a test
 * matters.
 */
#include "game/rules/ShopZoneRules.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/rules/LevelTable.h"

namespace {

// The same eight kinds at step 1 that ResetProfileVariables gives; the braces set the rest to 0.
UpgradeBytes NewProfileBytes() {
    UpgradeBytes owned{};
    for (int kind : {2, 3, 4, 5, 18, 19, 20, 27})
        owned[kind] = 1;
    return owned;
}

// The array starts without defined values, so the fill is what makes it usable.
LevelStates AllLocked() {
    LevelStates levels;
    levels.fill(LevelLocked);
    return levels;
}

}  // namespace

TEST(ShopZoneRules, LabelsFollowOwnedSteps) {
    struct Case {
        const char* what;
        int zone;
        std::vector<std::pair<int, int>> bytes;
        std::int32_t price;
    };
    // A label shows the price of the next missing step, or -1 when nothing is left. Water at 2
    // shows the third step's 3000. With only the third addition owned the label is still the first
    // one's 2000, because each addition is a kind of its own and not a step count.
    const Case cases[] = {
        {"water unbought", ShopZoneWater, {}, 100},
        {"water at 2", ShopZoneWater, {{ObjectWaterBottle, 2}}, 3000},
        {"wave form bought out", ShopZoneWaveForm, {{ObjectWaveForm, 3}}, -1},
        {"chocolate on a new profile", ShopZoneChocolate, {{ObjectChocolateMachine, 1}}, 3000},
        {"only the third addition", ShopZoneAdditions, {{ObjectSeasame, 1}}, 2000},
        {"both plates", ShopZonePlates, {{0, 1}, {1, 1}}, -1},
        {"left plate", ShopZonePlates, {{0, 1}}, 2000},
        {"neon logo owned", ShopZoneNeonLogo, {{ObjectNeonLogo, 1}}, -1},
        {"lesson", ShopZoneTeachBeasty, {}, 200},
    };
    for (const Case& c : cases) {
        UpgradeBytes owned{};
        for (auto [kind, value] : c.bytes)
            owned[kind] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(ZoneLabelPrice(c.zone, owned), c.price) << c.what;
    }
    // One addition is owned, yet it is step 2 and not step 0 that reads as owned. Counting the
    // owned additions would give the opposite answer.
    UpgradeBytes third{};
    third[ObjectSeasame] = 1;
    EXPECT_FALSE(ZoneStepOwned(ShopZoneAdditions, 0, third));
    EXPECT_TRUE(ZoneStepOwned(ShopZoneAdditions, 2, third));
}

TEST(ShopZoneRules, GatesOfANewProfileAndTheAdditionsMove) {
    const UpgradeBytes owned = NewProfileBytes();
    LevelStates levels = AllLocked();
    levels[0] = LevelOpen;
    // With only level 0 open, zones 0 to 2 can be used and all later ones are gated.
    for (int zone = 0; zone < kShopZoneCount; ++zone)
        EXPECT_EQ(ZoneGated(zone, levels, owned), zone > 2) << zone;

    // Level 3 open, level 6 locked: the additions are open only until the cherry is bought.
    levels[3] = LevelPassed;
    // A copy, so that the final check still has the bytes of a new profile.
    UpgradeBytes cherry = owned;
    EXPECT_FALSE(ZoneGated(ShopZoneAdditions, levels, cherry));
    // Buying the cherry moves the gate of the additions from level 3 to level 6, so the zone
    // closes again until level 6 opens.
    cherry[ObjectCherry] = 1;
    EXPECT_TRUE(ZoneGated(ShopZoneAdditions, levels, cherry));
    levels[6] = LevelOpen;
    EXPECT_FALSE(ZoneGated(ShopZoneAdditions, levels, cherry));
    // A gate state outside 0..3 counts as locked.
    levels[40] = 7;
    EXPECT_TRUE(ZoneGated(ShopZoneNeonLogo, levels, owned));
}

TEST(ShopZoneRules, RecommendationSkipsMetLevelsAndSpells) {
    // An open level with every need met, then one lacking the ring form at level 2.
    LevelStates levels = AllLocked();
    UpgradeBytes owned{};
    owned.fill(3);
    int lacking = -1;
    // The level is looked up in the table instead of being written down, so the test holds if the
    // needs move. The search starts at 1 because level 0 serves as the open level with its needs
    // met.
    for (int level = 1; level < kLevelCount; ++level) {
        if (LevelModel::LevelTable[level].need[ObjectRingForm] >= 2) {
            lacking = level;
            break;
        }
    }
    // Stops the test here if no level was found; otherwise -1 would be used as an index below.
    ASSERT_GT(lacking, 0);
    levels[0] = LevelOpen;
    levels[lacking] = LevelOpen;
    owned[ObjectRingForm] = 1;
    // Kept apart because owned is refilled below, while the last checks need the state in which
    // the ring form is short.
    UpgradeBytes allButRing = owned;
    EXPECT_EQ(RecommendedShopZone(levels, allButRing, true, false), ShopZoneRingForm);

    // Only a spell missing: nothing to recommend.
    owned.fill(3);
    owned[ObjectLightingSpell] = 0;
    owned[ObjectTremblingSpell] = 0;
    owned[ObjectSparklingSpell] = 0;
    EXPECT_EQ(RecommendedShopZone(levels, owned, true, false), ShopZoneNone);

    // Level 3 passed and the lesson tip unseen: the lesson, unless a panel is open.
    levels[3] = LevelPassedGold;
    EXPECT_EQ(RecommendedShopZone(levels, allButRing, false, false), ShopZoneTeachBeasty);
    EXPECT_EQ(RecommendedShopZone(levels, allButRing, false, true), ShopZoneRingForm);
    EXPECT_EQ(RecommendedShopZone(levels, allButRing, true, false), ShopZoneRingForm);
}

TEST(ShopZoneRules, ArrowSubsetsAndPlaces) {
    // Read the masks as three rows of five zones. Bit 0 is clear in the first row, bit 2 in the
    // last, bit 1 in the first column and bit 3 in the last, so no arrow points off the grid.
    const std::uint8_t masks[kShopZoneCount] = {0b1100, 0b1110, 0b1110, 0b1110, 0b0110,
                                                0b1101, 0b1111, 0b1111, 0b1111, 0b0111,
                                                0b1001, 0b1011, 0b1011, 0b1011, 0b0011};
    for (int zone = 0; zone < kShopZoneCount; ++zone)
        EXPECT_EQ(ZoneArrowMask(zone), masks[zone]) << zone;
    const MapPoint below = ArrowPosition(ShopZoneBird, 2, true);
    EXPECT_FLOAT_EQ(below.x, 805);
    EXPECT_FLOAT_EQ(below.y, 730);
    // Without the flag the arrow stands 128 further left, 677 instead of 805, at the same height.
    const MapPoint narrow = ArrowPosition(ShopZoneBird, 2, false);
    EXPECT_FLOAT_EQ(narrow.x, 677);
    EXPECT_FLOAT_EQ(narrow.y, 730);
    EXPECT_EQ(ZoneArrowMask(ShopZoneAromaLamp) & 4, 0);
}

TEST(ShopZoneRules, OffersOfTheWindow) {
    UpgradeBytes owned{};
    UpgradeOffer water = OfferForZone(ShopZoneWater, owned);
    EXPECT_EQ(water.price, 100);
    owned[ObjectWaterBottle] = 2;
    water = OfferForZone(ShopZoneWater, owned);
    EXPECT_EQ(water.price, 3000);
    // At step 2 of 3 the lamps read two owned, one still to buy and three unused. The second set
    // shows the state after the purchase, with the third lamp changed from 1 to 2.
    EXPECT_EQ(water.ownedLamps, (std::array<std::int8_t, 6>{2, 2, 1, 0, 0, 0}));
    EXPECT_EQ(water.afterLamps, (std::array<std::int8_t, 6>{2, 2, 2, 0, 0, 0}));
    owned[ObjectWaterBottle] = 3;
    water = OfferForZone(ShopZoneWater, owned);
    // When nothing is left the offer's price is 0, where ZoneLabelPrice gives -1, and the lamps
    // for after the purchase are all blank.
    EXPECT_EQ(water.price, 0);
    EXPECT_EQ(water.ownedLamps, (std::array<std::int8_t, 6>{2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(water.afterLamps, (std::array<std::int8_t, 6>{}));

    owned[ObjectLeftPlate] = 1;
    const UpgradeOffer plates = OfferForZone(ShopZonePlates, owned);
    EXPECT_EQ(plates.descriptionId, 20);
    EXPECT_EQ(plates.price, 2000);
    EXPECT_EQ(plates.pictureGroup, ShopGroupRightPlate0);

    // The loop relies on the additions being consecutive kinds from the cherry to the parasol.
    for (int kind = ObjectCherry; kind <= ObjectParasol; ++kind)
        owned[kind] = 1;
    const UpgradeOffer additions = OfferForZone(ShopZoneAdditions, owned);
    EXPECT_EQ(additions.descriptionId, 21);
    EXPECT_EQ(additions.price, 0);
    // A gap in the middle brings the offer back to that addition, even though later ones are
    // owned.
    owned[ObjectNut] = 0;
    EXPECT_EQ(OfferForZone(ShopZoneAdditions, owned).descriptionId, 18);
    EXPECT_EQ(OfferForZone(ShopZoneAdditions, owned).price, 3000);
    EXPECT_EQ(OfferForZone(ShopZoneAdditions, owned).pictureGroup, ShopGroupNut);

    const UpgradeOffer bird = OfferForZone(ShopZoneBird, owned);
    EXPECT_EQ(bird.price, 2500);
    EXPECT_EQ(bird.ownedLamps[0], LampBlue);
    EXPECT_EQ(bird.afterLamps[0], LampGreen);
}

TEST(ShopZoneRules, PurchasesRaiseOnceAndStopAtTheCap) {
    UpgradeBytes owned{};
    // Buying cola also gives the glasses, as the drink needs both.
    EXPECT_TRUE(RaiseUpgrade(ShopZoneCola, owned));
    EXPECT_EQ(owned[ObjectColaBottle], 1);
    EXPECT_EQ(owned[ObjectGlasses], 1);
    owned[ObjectColaBottle] = 3;
    // Cleared to show that a refused purchase changes nothing: with cola at its cap of 3 the
    // glasses must not be handed out either.
    owned[ObjectGlasses] = 0;
    EXPECT_FALSE(RaiseUpgrade(ShopZoneCola, owned));
    EXPECT_EQ(owned[ObjectColaBottle], 3);
    EXPECT_EQ(owned[ObjectGlasses], 0);

    // Each call buys one plate, so two succeed and the third is refused.
    EXPECT_TRUE(RaiseUpgrade(ShopZonePlates, owned));
    EXPECT_TRUE(RaiseUpgrade(ShopZonePlates, owned));
    EXPECT_FALSE(RaiseUpgrade(ShopZonePlates, owned));
    EXPECT_EQ(owned[0] + owned[1], 2);

    // With the lemon owned beforehand, the first purchase is the cherry and the second skips the
    // lemon to reach the sesame.
    owned[ObjectLemon] = 1;
    EXPECT_TRUE(RaiseUpgrade(ShopZoneAdditions, owned));
    EXPECT_EQ(owned[ObjectCherry], 1);
    EXPECT_TRUE(RaiseUpgrade(ShopZoneAdditions, owned));
    EXPECT_EQ(owned[ObjectSeasame], 1);

    EXPECT_TRUE(RaiseUpgrade(ShopZoneAromaLamp, owned));
    EXPECT_FALSE(RaiseUpgrade(ShopZoneAromaLamp, owned));
    // The lesson has no owned step to raise, so the call returns false.
    EXPECT_FALSE(RaiseUpgrade(ShopZoneTeachBeasty, owned));
    EXPECT_TRUE(RaiseUpgrade(ShopZoneStarForm, owned));
    EXPECT_EQ(owned[ObjectStarForm], 1);
}

TEST(ShopZoneRules, WindowPictureFrames) {
    UpgradeBytes owned{};
    // The last argument is a running counter. The frames repeat: 30 gives frame 3, but 130 gives 6
    // and not 13.
    EXPECT_EQ(WindowPictureFrame(ShopZoneNeonLogo, owned, 30).frame, 3);
    EXPECT_EQ(WindowPictureFrame(ShopZoneNeonLogo, owned, 130).frame, 6);
    EXPECT_EQ(WindowPictureFrame(ShopZonePlates, owned, 150).group, ShopGroupLeftPlate1);
    owned[0] = 1;
    // With the left plate owned, only the right plate's pictures are shown. Once both are owned
    // the pictures of the two plates run in one cycle, so 150 falls on the right plate's first.
    EXPECT_EQ(WindowPictureFrame(ShopZonePlates, owned, 250).group, ShopGroupRightPlate2);
    owned[1] = 1;
    EXPECT_EQ(WindowPictureFrame(ShopZonePlates, owned, 150).group, ShopGroupRightPlate0);
    for (int kind = ObjectCherry; kind <= ObjectParasol; ++kind)
        owned[kind] = 1;
    // The additions take 100 counts each: 570 is the sixth kind, the parasol, with 70 left over,
    // which is frame 7.
    const ItemFrame parasol = WindowPictureFrame(ShopZoneAdditions, owned, 570);
    EXPECT_EQ(parasol.group, ShopGroupParasol);
    EXPECT_EQ(parasol.frame, 7);
    EXPECT_EQ(WindowPictureFrame(ShopZoneJam, owned, 45).frame, 4);
    EXPECT_EQ(HoverPulseAlpha(4), 250);
    EXPECT_EQ(AdditionsCycleGroup(25), ShopGroupSesame);
    EXPECT_EQ(PlatesCycleGroup(59), ShopGroupRightPlate2);
}

TEST(ShopZoneRules, CupsOfTheShop) {
    std::array<std::uint8_t, kDragonAdditionCount> dragon{1, 1, 1, 1, 1, 0};
    EXPECT_FALSE(ShopCup6Earned(dragon));
    dragon[5] = 1;
    EXPECT_TRUE(ShopCup6Earned(dragon));

    UpgradeBytes owned{};
    // Kinds 2 to 10 count at step 3, those in the next list at step 1. Kinds 17 to 20 and 24 to 27
    // stay at 0 and the cup is still earned, so they are no part of it.
    for (int kind = 2; kind <= 10; ++kind)
        owned[kind] = 3;
    for (int kind : {11, 12, 13, 14, 15, 16, 21, 22, 23, 0, 1})
        owned[kind] = 1;
    EXPECT_TRUE(ShopCup7Earned(owned));
    owned[ObjectWaveForm] = 2;
    EXPECT_FALSE(ShopCup7Earned(owned));
    // Put back to 3 so that the missing plate alone decides the next check.
    owned[ObjectWaveForm] = 3;
    owned[ObjectRightPlate] = 0;
    EXPECT_FALSE(ShopCup7Earned(owned));
}

TEST(ShopZoneRules, CoinWords) {
    const WStringView words[] = {ShopWordPenny, ShopWordThousand, ShopWordTenThousand,
                                 ShopWordFortune};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(words[i].size(), static_cast<std::size_t>(11 + i));
        for (char16_t ch : words[i])
            EXPECT_TRUE((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'));
        for (int j = 0; j < 4; ++j) {
            // No word may contain another or one of the map's words, so that a typed text cannot
            // set off a second effect by accident.
            if (j != i) {
                EXPECT_EQ(words[i].find(words[j]), WStringView::npos);
            }
        }
        EXPECT_EQ(words[i].find(MapWordOpenLevel), WStringView::npos);
        EXPECT_EQ(words[i].find(MapWordOpenLocation), WStringView::npos);
        EXPECT_EQ(FindShopWord(WString(u"xx") + WString(words[i]) + u"yy"), i);
    }
    EXPECT_EQ(FindShopWord(u"nothing typed"), -1);
    // Two words in one text: the first in table order counts.
    EXPECT_EQ(FindShopWord(WString(ShopWordFortune) + ShopWordPenny), 0);

    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(AddToWalletSaturating(5, 100), 105);
    // The plain sum would overflow a signed 32-bit integer, which is undefined in C++, so the
    // limit has to be applied before the result is stored in that type.
    EXPECT_EQ(AddToWalletSaturating(top - 50, 100000), top);
    EXPECT_EQ(AddToWalletSaturating(top, 100), top);
}
