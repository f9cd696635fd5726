// An upgrade bought in the shop reaches the kitchen: the bytes the purchase raises are
// saved, read back with the profile, and set on the objects when the next level starts.

#include "GameFixture.h"
#include "game/rules/ShopZoneRules.h"

namespace {

TEST_F(GameTest, AnUpgradeBoughtInTheShopShowsInTheNextLevel) {
    StartEngine(true);
    MakeProfile();
    UpgradeLevels[ObjectColaBottle] = 1;
    UpgradeLevels[ObjectStarForm] = 2;
    ASSERT_TRUE(RaiseUpgrade(ShopZoneCola, UpgradeLevels));
    ASSERT_TRUE(RaiseUpgrade(ShopZoneStarForm, UpgradeLevels));
    ASSERT_TRUE(CStorage::SaveProfile());
    UpgradeLevels.fill(0);
    ASSERT_TRUE(CStorage::LoadProfile(false));

    OpenLevel(3);
    EXPECT_EQ(scene->ObjectOf(ObjectColaBottle)->GetLevel(), 2);
    EXPECT_EQ(scene->ObjectOf(ObjectStarForm)->GetLevel(), 3);
}

}  // namespace
