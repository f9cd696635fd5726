// The shop and its purchase window on the fake kit: what a visit shows, which zones react,
// a purchase from the press to the re-opened shop, the leave fade, the arrows, the coin
// words and the locks that no undimming lifts.

#include <limits>

#include "game/scenes/ShopFixture.h"
#include "game/shared/Cups.h"
#include "game/shared/SceneExchange.h"

namespace {

TEST_F(ShopTest, ANewPlayerSeesOnlyTheBottlesOpen) {
    MakePlayer();
    OpenShop();
    for (int zone = 0; zone < kShopZoneCount; ++zone) {
        const bool locked = zone > ShopZoneChampagne;
        EXPECT_EQ(shop->IsZoneGated(zone), locked) << zone;
        EXPECT_EQ(shop->GetZoneImage(zone).IsGrayscale(), locked) << zone;
        EXPECT_EQ(shop->GetPriceLabel(zone).IsVisible(), !locked) << zone;
    }
    EXPECT_EQ(shop->GetPriceLabel(ShopZoneWater).GetText(), u"\u00AA100 ");
    EXPECT_EQ(shop->GetPriceLabel(ShopZoneTeachBeasty).GetText(), u"\u00AA200 ");
    // Owned steps show even on a locked zone: the first lamp of the chocolate and forms.
    for (int lamp : {16, 28, 31, 34})
        EXPECT_TRUE(shop->GetGreenLamp(lamp).IsVisible()) << lamp;
    EXPECT_FALSE(shop->GetGreenLamp(0).IsVisible());
    EXPECT_FLOAT_EQ(shop->GetBlueLamp(1).GetX(), 188 + 8 + 25);
    EXPECT_FLOAT_EQ(shop->GetBlueLamp(1).GetY(), 53 + 170);
    EXPECT_EQ(shop->GetBottomPanel().GetValue(ShopPanelMoney), 0);
    // The first open level needs nothing: the water is recommended from level 0's needs or
    // nothing at all; either way the arrows match the zone's set.
    const std::int32_t zone = shop->GetRecommendedZone();
    for (int a = 0; a < kShopArrows; ++a) {
        const bool shown = zone >= 0 && (ZoneArrowMask(zone) & (1 << a)) != 0;
        EXPECT_EQ(shop->GetArrow(a).IsVisible(), shown) << a;
    }
}

TEST_F(ShopTest, PressesOpenTheWindowOnlyOnOpenZones) {
    MakePlayer();
    OpenShop();
    PointAt(ShopZoneJam);
    Press();
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    // Any button works on an open zone.
    PointAt(ShopZoneCola);
    Press(EventButtonRight);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdUpgrade);
    EXPECT_EQ(SelectedUpgrade, ShopZoneCola);
    EXPECT_EQ(window->GetOfferPrice(), 1000);

    // An undimmed shop keeps its locks.
    CKEngine::RunSubScene(0);
    shop->DimAll();
    shop->UndimAll();
    EXPECT_TRUE(shop->GetZoneImage(ShopZoneJam).IsGrayscale());
    PointAt(ShopZoneJam);
    Press();
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);

    LevelState[4] = LevelPassed;
    OpenShop();
    PointAt(ShopZoneTeachBeasty);
    Press(EventButtonMiddle);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdStartBeasty);
}

TEST_F(ShopTest, APurchasePaysOnceSavesAndReopensTheShop) {
    MakePlayer();
    Wallet = 2700;
    UpgradeLevels[ObjectWaterBottle] = 1;
    OpenShop();
    PointAt(ShopZoneWater);
    Press();
    ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdUpgrade);
    EXPECT_EQ(window->GetPriceLine().GetText(), u"\u00AA2500 / \u00AA2700");
    EXPECT_TRUE(window->GetBuyButton().IsVisible());
    EXPECT_EQ(window->GetDescriptionLine(0).GetText(), u"Item 0 makes the kitchen faster");
    EXPECT_EQ(window->GetDescriptionLine(1).GetText(), u"Buy it");
    // A buy while the window still unfolds is not taken: the offer is not to be read yet.
    window->OnButton(&window->GetBuyButton());
    EXPECT_EQ(Wallet, 2700);
    EXPECT_EQ(window->GetPanelState(), BuyUpgradeOpening);
    Run(36 + 11);
    ASSERT_EQ(window->GetPanelState(), BuyUpgradeShown);

    window->OnButton(&window->GetBuyButton());
    EXPECT_EQ(Wallet, 200);
    EXPECT_EQ(UpgradeLevels[ObjectWaterBottle], 2);
    EXPECT_EQ(UpgradeLevels[ObjectGlasses], 1);
    EXPECT_TRUE(window->GetPurchaseMade());
    // A late press while the window folds away pays nothing more.
    Wallet = 5000;
    window->OnButton(&window->GetBuyButton());
    EXPECT_EQ(Wallet, 5000);
    EXPECT_EQ(UpgradeLevels[ObjectWaterBottle], 2);
    Wallet = 200;

    Run(11 + 25);
    EXPECT_EQ(window->GetDimming().GetAlpha(), 250);
    Run(11);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    EXPECT_EQ(CKEngine::GetCurrentScene(), SceneIdShop);
    EXPECT_EQ(shop->GetFrameCounter(), 0u);
    EXPECT_EQ(shop->GetPriceLabel(ShopZoneWater).GetText(), u"\u00AA3000 ");
    EXPECT_TRUE(shop->GetGreenLamp(1).IsVisible());
    EXPECT_EQ(shop->GetBottomPanel().GetValue(ShopPanelMoney), 200);

    // What was bought is in the profile file.
    ResetProfileVariables();
    ASSERT_TRUE(CStorage::LoadProfile(false));
    EXPECT_EQ(Wallet, 200);
    EXPECT_EQ(UpgradeLevels[ObjectWaterBottle], 2);
}

TEST_F(ShopTest, TheCloseButtonClosesTheWindowAlsoWhileItOpens) {
    MakePlayer();
    OpenShop();
    for (int frames : {0, 36}) {  // unfolding, then the contents fading in
        SelectedUpgrade = ShopZoneWater;
        CKEngine::RunSubScene(SubSceneIdUpgrade);
        Run(frames);
        ASSERT_LT(window->GetPanelState(), BuyUpgradeShown);
        window->OnButton(&window->GetCloseButton());
        EXPECT_EQ(window->GetPanelState(), BuyUpgradeFadingOut) << frames;
        CKEngine::RunSubScene(0);
    }
}

TEST_F(ShopTest, TheWindowHidesWhatCannotBeBought) {
    MakePlayer();
    Wallet = 99;
    OpenShop();
    SelectedUpgrade = ShopZoneWater;
    CKEngine::RunSubScene(SubSceneIdUpgrade);
    EXPECT_EQ(window->GetPriceLine().GetText(), u"\u00AA100 / \u00AA99");
    EXPECT_FALSE(window->GetBuyButton().IsVisible());
    EXPECT_FALSE(window->GetBuyButton().IsEnabled());
    CKEngine::RunSubScene(0);

    UpgradeLevels[ObjectColaBottle] = 3;
    SelectedUpgrade = ShopZoneCola;
    CKEngine::RunSubScene(SubSceneIdUpgrade);
    EXPECT_FALSE(window->GetPriceLine().IsVisible());
    EXPECT_FALSE(window->GetPriceCaption().IsVisible());
    EXPECT_FALSE(window->GetAfterCaption().IsVisible());
    EXPECT_TRUE(window->GetOwnedCaption().IsVisible());
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(window->GetOwnedLamp(k).IsVisible());
        EXPECT_FALSE(window->GetAfterLamp(k).IsVisible());
    }
    // Escape closes without a purchase: the dimming falls and the shop stays as it was.
    CKEvent escape;
    escape.type = EventKeyPress;
    escape.SetKeyCode(27);
    window->HandleEvent(escape);
    EXPECT_EQ(window->GetPanelState(), BuyUpgradeFadingOut);
    Run(11 + 36);
    EXPECT_EQ(window->GetDimming().GetAlpha(), 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
    EXPECT_EQ(Wallet, 99);
}

TEST_F(ShopTest, LeavingFadesToTheMap) {
    MakePlayer();
    OpenShop();
    Run(30);
    shop->OnPanelButton(ShopPanelLeave);
    EXPECT_FALSE(shop->GetBottomPanel().GetElement(ShopPanelLeave)->button->IsEnabled());
    Run(23);
    EXPECT_EQ(shop->GetNextScene(), 0);
    Run(1);
    EXPECT_EQ(shop->GetOverlay().GetAlpha(), 250);
    EXPECT_EQ(shop->GetNextScene(), SceneIdLevelsMap);
}

TEST_F(ShopTest, ArrowsPointAtTheLessonInBothLayouts) {
    MakePlayer();
    LevelState[3] = LevelPassed;
    LevelState[4] = LevelOpen;
    OpenShop(false);
    ASSERT_EQ(shop->GetRecommendedZone(), ShopZoneTeachBeasty);
    EXPECT_TRUE(shop->GetArrow(0).IsVisible());
    EXPECT_TRUE(shop->GetArrow(1).IsVisible());
    EXPECT_FALSE(shop->GetArrow(2).IsVisible());
    EXPECT_FLOAT_EQ(shop->GetArrow(0).GetX(), 933 + 68 - 128);
    EXPECT_FLOAT_EQ(shop->GetArrow(0).GetY(), 490 - 145);
    EXPECT_FLOAT_EQ(shop->GetZoneImage(ShopZoneTeachBeasty).GetY(), 490 - 16);
    // 100 frames toward the zone, then 50 back at two pixels.
    Run(99);
    EXPECT_FLOAT_EQ(shop->GetArrow(0).GetY(), 490 - 145 + 99);
    Run(51);
    EXPECT_FLOAT_EQ(shop->GetArrow(0).GetY(), 490 - 145);
    EXPECT_EQ(shop->GetArrowPulse(), 0u);
}

TEST_F(ShopTest, CoinWordsAddMoneyOnceAndNeverWrap) {
    MakePlayer();
    OpenShop();
    Run(30);
    TypedText = WString(u"ab") + ShopWordThousand;
    Run(30);
    EXPECT_EQ(Wallet, 1000);
    EXPECT_TRUE(TypedText.empty());
    EXPECT_EQ(shop->GetFrameCounter(), 0u);  // opened again
    EXPECT_EQ(shop->GetBottomPanel().GetValue(ShopPanelMoney), 1000);

    Wallet = std::numeric_limits<std::int32_t>::max() - 10;
    TypedText = ShopWordFortune;
    Run(60);
    EXPECT_EQ(Wallet, std::numeric_limits<std::int32_t>::max());

    // Not while the shop fades out toward the map.
    Run(30);
    shop->OnPanelButton(ShopPanelLeave);
    TypedText = ShopWordPenny;
    Run(20);
    EXPECT_EQ(Wallet, std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(TypedText.empty());
}

}  // namespace

namespace {

int tipShown = -1;

TEST_F(ShopTest, HoverRaisesTheSoundAndAnimatesTheZone) {
    MakePlayer();
    OpenShop();
    Run(30);
    PointAt(ShopZoneWater);
    Run(30);  // hover steps at frames 40, 50 and 60
    EXPECT_EQ(shop->GetHoverSound().GetVolume(), 20 + 10 + 10);  // +20, then -10 +20 a step
    EXPECT_EQ(shop->GetZoneImage(ShopZoneWater).GetTexture(), shop->GetItemFrame(0, 6));
    Run(100);
    EXPECT_EQ(shop->GetHoverSound().GetVolume(), 100);
    MouseX = MouseY = -1000;
    Run(30);
    EXPECT_EQ(shop->GetHoverSound().GetVolume(), 70);
    // The zone keeps its last frame once the pointer has gone.
    EXPECT_EQ(shop->GetZoneImage(ShopZoneWater).GetTexture(), shop->GetItemFrame(0, 6));
    // A locked zone neither sounds nor moves.
    PointAt(ShopZoneJam);
    CKTexture* rest = shop->GetZoneImage(ShopZoneJam).GetTexture();
    Run(100);
    EXPECT_EQ(shop->GetHoverSound().GetVolume(), 0);
    EXPECT_EQ(shop->GetZoneImage(ShopZoneJam).GetTexture(), rest);
}

TEST_F(ShopTest, TipsAndCupsWaitForTheFadeAndComeOneAtATime) {
    MakePlayer();
    tipShown = -1;
    ShopTutorial.showStep = [](int step) {
        tipShown = step;
        ShopHintShown[step] = 1;
        CKEngine::RunSubScene(SubSceneIdTutorial);
    };
    // Level 1 open and no water: the water is recommended, and tip 0 is due.
    LevelState[1] = LevelOpen;
    DragonAdditions.fill(1);
    for (int kind = 2; kind <= 10; ++kind)
        UpgradeLevels[kind] = 3;
    OpenShop();
    ASSERT_EQ(shop->GetRecommendedZone(), ShopZoneWater);
    Run(25);
    EXPECT_EQ(tipShown, -1);
    Run(1);
    EXPECT_EQ(tipShown, 0);
    EXPECT_FALSE(IsCupWon(6));  // the tip's panel came first
    CKEngine::RunSubScene(0);
    Run(1);
    EXPECT_TRUE(IsCupWon(6));
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
    EXPECT_FALSE(IsCupWon(7));  // not every upgrade is at its top
}

TEST_F(ShopTest, EachShopCupIsAnnouncedOnceWhenEarned) {
    MakePlayer();
    struct Case {
        int cup;
        bool allAdditions, wholeKitchen;
    };
    for (const Case& c : {Case{6, true, false}, Case{7, false, true}}) {
        SCOPED_TRACE(c.cup);
        CupWon.fill(0);
        DragonAdditions.fill(c.allAdditions ? 1 : 0);
        UpgradeLevels.fill(0);
        if (c.wholeKitchen) {
            for (int kind = ObjectRingForm; kind <= ObjectChampagneBottle; ++kind)
                UpgradeLevels[kind] = 3;
            for (int kind : {11, 12, 13, 14, 15, 16, 21, 22, 23, 0, 1})
                UpgradeLevels[kind] = 1;
        }
        OpenShop();
        for (int i = 0; i < 100 && CKEngine::GetCurrentSubScene() == 0; ++i)
            Run(1);
        ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
        EXPECT_EQ(CupToShow, c.cup);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(CupWon[static_cast<std::size_t>(k)], k == c.cup ? 1 : 0) << k;
        CKEngine::RunSubScene(0);
        CupToShow = CupGallery;
        Run(100);
        CKEngine::RunScene(SceneIdShop);
        Run(100);
        EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdNone);
        EXPECT_EQ(CupToShow, CupGallery);
    }
}

}  // namespace
