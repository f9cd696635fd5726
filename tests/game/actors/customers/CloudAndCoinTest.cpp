// The order bubble's weather and icon layout, the tray, and the coin's single payment.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "CustomerFixture.h"
#include "engine/input/MouseState.h"
#include "game/actors/customers/CCCloud.h"
#include "game/actors/customers/CCMoney.h"
#include "game/actors/customers/CCTray.h"
#include "game/shared/GameGlobals.h"

namespace {

// Drives the order bubble, the tray and the coin update by update and checks what they show and
// when money is paid. Each has a fixture on CustomerWorld that initializes and opens the object
// before giving it an order, content or a seat. Time passes only through Update, so the expected
// moods, frames and positions are worked out from update counts. The coin also works on global
// model state: it pays the seat's order into LevelModel::LevelMoney, which the world sets back to
// zero for each test.
Dish Cake() {
    Dish d;
    d.type = DishCake;
    d.form = FormStar;
    d.layerCount = 1;
    d.layers[0] = GlazeJam;
    return d;
}

Dish Drink() {
    Dish d;
    d.type = DishDrink;
    d.liquid = LiquidCola;
    return d;
}

class CloudTest : public CustomerWorld {
  protected:
    CloudTest() {
        cloud.Initialize();
        cloud.Open();
        // With false as the last argument the icons stand at their final places at once; tests
        // pass true where they expect a glide or a fade.
        cloud.ShowOrder(Cake(), Drink(), false);
        cloud.SetShown(true);
    }
    // Runs updates at a patience and notes the update at which each mood began.
    std::map<int, int> RunMoods(int updates, std::int32_t patience) {
        std::map<int, int> starts;
        cloud.SetPatience(patience);
        for (int i = 1; i <= updates; ++i) {
            const int before = cloud.GetMood();
            cloud.Update();
            // The count runs on across calls, so the map's keys are updates since the fixture was
            // built: one more update after a run of 419 reports its change at 420. Direct calls of
            // cloud.Update() are not counted.
            ++elapsed;
            if (cloud.GetMood() != before) starts[elapsed] = cloud.GetMood();
        }
        return starts;
    }
    bool ShowsItsFrame() {
        return cloud.Bubble().GetTexture() == CCCloud::MoodFrame(cloud.GetMood(), cloud.GetFrame());
    }

    CCCloud cloud;
    int elapsed = 0;
};

TEST_F(CloudTest, FullPatienceKeepsTheSunLooping) {
    EXPECT_TRUE(RunMoods(1000, 10000).empty());
    EXPECT_EQ(cloud.GetMood(), MoodSunny);
    // A frame lasts 14 updates: 1000 / 14 gives 71 steps, and 71 % 30 leaves frame 11 after two
    // full loops.
    EXPECT_EQ(cloud.GetFrame(), (1000 / 14) % 30);
    EXPECT_TRUE(ShowsItsFrame());
}

TEST_F(CloudTest, PatienceJustBelowAThresholdStartsItsTransitionAtTheLoopStart) {
    // The threshold is tested when the 30-frame loop comes back to frame 0: 420 updates.
    EXPECT_EQ(RunMoods(419, 7499).size(), 0u);
    EXPECT_EQ((RunMoods(1, 7499)), (std::map<int, int>{{420, MoodSunnyToWhite}}));
    // The transition has 8 frames of 14 updates, so White begins 112 updates after 420.
    EXPECT_EQ((RunMoods(112, 7499)), (std::map<int, int>{{532, MoodWhite}}));
    EXPECT_EQ(RunMoods(1000, 7499).size(), 0u);  // 7499 is above the next threshold
    EXPECT_TRUE(ShowsItsFrame());
}

// At patience 0 the later thresholds are passed as well, so neither White nor Gray plays its
// 30-frame loop in between. Each start therefore lies only 8 * 14 = 112 updates after the one
// before.
TEST_F(CloudTest, PatienceGoneAtOnceRunsTheThreeTransitionsBackToBack) {
    const std::map<int, int> starts = RunMoods(1200, 0);
    EXPECT_EQ(starts, (std::map<int, int>{{420, MoodSunnyToWhite},
                                          {532, MoodWhiteToGray},
                                          {644, MoodGrayToStormy},
                                          {756, MoodStormy}}));
}

TEST_F(CloudTest, RisingPatienceReversesIntoTheLowerMoodThenRunsForwardAgain) {
    RunMoods(532, 6000);
    ASSERT_EQ(cloud.GetMood(), MoodWhite);
    // White has to finish its own loop of 420 updates before the mood can turn back, hence 532 +
    // 420 = 952.
    const std::map<int, int> starts = RunMoods(420, 10000);
    EXPECT_EQ(starts, (std::map<int, int>{{952, MoodSunnyToWhite}}));
    EXPECT_TRUE(cloud.IsReverse());
    EXPECT_EQ(cloud.GetFrame(), 0);
    // The reversed transition was entered at frame 0, so the very next step leaves it for Sunny's
    // last frame instead of playing its 8 frames.
    RunMoods(14, 10000);
    EXPECT_EQ(cloud.GetMood(), MoodSunny);
    EXPECT_EQ(cloud.GetFrame(), 29);
    // Going back from frame 29 to 0 takes 29 steps. At frame 0 the direction turns forward again,
    // which the step to frame 1 below confirms.
    RunMoods(29 * 14, 10000);
    EXPECT_EQ(cloud.GetFrame(), 0);
    EXPECT_FALSE(cloud.IsReverse());
    RunMoods(14, 10000);
    EXPECT_EQ(cloud.GetMood(), MoodSunny);
    EXPECT_EQ(cloud.GetFrame(), 1);
}

TEST_F(CloudTest, AnEmptiedOrderFadesOutAndStopsTheWeather) {
    cloud.ShowOrder(Dish{}, Dish{}, true);
    RunMoods(51, 0);
    EXPECT_EQ(cloud.GetAlpha(), 0);
    const int frame = cloud.GetFrame();
    // Patience 0 would start a transition at update 420 if the weather still ran, so 2000 updates
    // without a mood change show that it stands still once faded out.
    EXPECT_TRUE(RunMoods(2000, 0).empty());
    EXPECT_EQ(cloud.GetFrame(), frame);
}

TEST_F(CloudTest, PatienceIsStoredClamped) {
    // Naming std::pair on the first element fixes the type of the list, which the bare braces
    // after it could not do.
    for (auto [given, stored] : {std::pair{-5, 0}, {12000, 10000}, {4321, 4321}}) {
        cloud.SetPatience(given);
        EXPECT_EQ(cloud.GetPatience(), stored) << given;
    }
}

TEST_F(CloudTest, IconsAreCentredAndAServedCakeLetsTheDrinkGlideToTheMiddle) {
    CCODish& cake = cloud.CakeIcon();
    CCODish& drink = cloud.DrinkIcon();
    // Widths come from the loaded pictures; with both at zero the layout checks below would prove
    // little.
    ASSERT_GT(cake.GetWidth(), 0);
    ASSERT_GT(drink.GetWidth(), 0);
    const float w = cloud.GetWidth();
    const float h = cloud.GetHeight();
    const float left = (w - (cake.GetWidth() + 3 + drink.GetWidth())) * 0.5f;
    EXPECT_FLOAT_EQ(cake.GetX(), left);
    EXPECT_FLOAT_EQ(drink.GetX(), left + cake.GetWidth() + 3);
    EXPECT_FLOAT_EQ(cake.GetY(), (h - cake.GetHeight()) * 0.5f);
    EXPECT_FLOAT_EQ(drink.GetY(), (h - drink.GetHeight()) * 0.5f - 3);

    cloud.ShowOrder(Dish{}, Drink(), true);
    const float target = (w - drink.GetWidth()) * 0.5f;
    float x = drink.GetX();
    // Each update halves the distance left: 40 pixels would become 20, 10, 5, 2.5 and 1.25, so
    // five updates would do and 20 is a generous limit.
    for (int i = 0; i < 20 && std::fabs(x - target) > 1.5f; ++i) {
        cloud.Update();
        EXPECT_FLOAT_EQ(drink.GetX(), (x + target) * 0.5f);
        x = drink.GetX();
    }
    cloud.Update();  // within 1.5 pixels: whole pixels
    // The drink comes from the right of the middle, so dropping the fraction moves it towards the
    // target or less than a pixel past it.
    EXPECT_FLOAT_EQ(drink.GetX(), std::trunc(x));
    EXPECT_NEAR(drink.GetX(), target, 1.5f);
}

// Weather loops at the even indices have 30 frames and the transitions between them 8. The counts
// need no pack or kit, so no fixture is used.
TEST(CloudFrames, EveryMoodHasItsFrameCount) {
    const int counts[CCCloud::kMoodCount] = {30, 8, 30, 8, 30, 8, 30};
    for (int mood = 0; mood < CCCloud::kMoodCount; ++mood)
        EXPECT_EQ(CCCloud::MoodFrameCount(mood), counts[mood]);
}

class TrayTest : public CustomerWorld {
  protected:
    TrayTest() {
        tray.Initialize();
        tray.Open();
        tray.SetContent(Dish{}, Dish{}, false);
    }
    CCTray tray;
};

TEST_F(TrayTest, ADrinkServedFirstStandsAloneInTheMiddleAndFadesIn) {
    // An empty tray counts as visible but is fully transparent; its alpha only starts to climb
    // once something is served.
    EXPECT_EQ(tray.TrayImage().GetAlpha(), 0);
    EXPECT_TRUE(tray.TrayImage().IsVisible());
    tray.SetContent(Dish{}, Drink(), true);
    CCODish& drink = tray.DrinkIcon();
    // The height is set by SetContent itself, before any update; only the horizontal place is
    // approached gradually.
    EXPECT_FLOAT_EQ(drink.GetY(), tray.GetHeight() - drink.GetHeight() - 5);
    const float target = (tray.GetWidth() - drink.GetWidth()) * 0.5f;
    for (int i = 0; i < 30; ++i)
        tray.Update();
    EXPECT_NEAR(drink.GetX(), target, 1.5f);
    EXPECT_EQ(drink.GetAlpha(), 255);
    EXPECT_EQ(tray.TrayImage().GetAlpha(), 90);  // +3 an update

    // Adding the cake makes the drink give up the middle, so both icons are checked against the
    // centred pair after another 30 updates.
    tray.SetContent(Cake(), Drink(), true);
    CCODish& cake = tray.CakeIcon();
    EXPECT_FLOAT_EQ(cake.GetY(), tray.GetHeight() - cake.GetHeight() - 3);
    for (int i = 0; i < 30; ++i)
        tray.Update();
    const float left = (tray.GetWidth() - (cake.GetWidth() + 3 + drink.GetWidth())) * 0.5f;
    EXPECT_NEAR(cake.GetX(), left, 1.5f);
    EXPECT_NEAR(drink.GetX(), left + cake.GetWidth() + 3, 1.5f);
}

class CoinTest : public CustomerWorld {
  protected:
    CoinTest() {
        coin.Initialize();
        coin.Open();
        coin.SetPosition(588, 320);
        coin.SetSeat(1);
        SeatOrder& order = Seat(1, CustomerNeila);
        // Payment is taken from this order, so it needs a served dish and a price; the amount
        // given to Start is what the digits show.
        order.cakeServed = 1;
        order.price = 40;
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i)
            coin.Update();
    }
    CCMoney coin;
};

TEST_F(CoinTest, AnUnclickedCoinPaysOnceWhenItsSpinEnds) {
    coin.Start(40, 1);
    EXPECT_TRUE(coin.CoinImage().IsVisible());
    EXPECT_EQ(Said(), std::vector<std::string>{"/Sounds/Game/Money"});
    // The coin's 38 frames fill 152 updates, four each: after 151 it shows frame 151 / 4 = 37, the
    // last, and the next update pays.
    Run(151);
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    EXPECT_EQ(coin.CoinImage().GetTexture(), &MoneyTextures.coin[37]);
    Run(1);
    EXPECT_EQ(LevelModel::LevelMoney, 40);
    EXPECT_EQ(coin.GetMoneyState(), MoneyRising);
    EXPECT_FALSE(coin.CoinImage().IsVisible());
    // Plus (14 wide), 4 (20) and 0 (16), centred on x 35 at y 100.
    EXPECT_EQ(coin.DigitImage(0).GetTexture(), &MoneyTextures.digits[10]);
    EXPECT_EQ(coin.DigitImage(1).GetTexture(), &MoneyTextures.digits[4]);
    EXPECT_EQ(coin.DigitImage(2).GetTexture(), &MoneyTextures.digits[0]);
    // The row is 14 + 20 + 16 = 50 wide, so it starts at 35 - 25 = 10 and goes on at 10 + 14 = 24
    // and 24 + 20 = 44.
    EXPECT_FLOAT_EQ(coin.DigitImage(0).GetX(), 10);
    EXPECT_FLOAT_EQ(coin.DigitImage(1).GetX(), 24);
    EXPECT_FLOAT_EQ(coin.DigitImage(2).GetX(), 44);
    EXPECT_FLOAT_EQ(coin.DigitImage(1).GetY(), 100);
    EXPECT_FALSE(coin.DigitImage(3).IsVisible());
    EXPECT_TRUE(coin.IsActive());
    Run(1);
    EXPECT_FLOAT_EQ(coin.DigitImage(1).GetY(), 96);  // rises 4 a update
    // With the update before, the amount has risen for 40 updates, after which it is transparent
    // and the coin inactive.
    Run(39);
    EXPECT_FALSE(coin.IsActive());
    EXPECT_EQ(coin.DigitImage(1).GetAlpha(), 0);
    Run(300);
    EXPECT_EQ(LevelModel::LevelMoney, 40);
}

TEST_F(CoinTest, AClickPaysAtOnceAtThePointersHeightAndASecondDoesNothing) {
    coin.Start(40, 1);
    Run(10);
    MouseY = 400;
    coin.Collect();
    EXPECT_EQ(LevelModel::LevelMoney, 40);
    // Digits are placed relative to the coin, which stands at y 320, so a pointer at 400 gives 80.
    EXPECT_FLOAT_EQ(coin.DigitImage(0).GetY(), 80);
    coin.Collect();
    Run(400);
    coin.Collect();
    EXPECT_EQ(LevelModel::LevelMoney, 40);
    EXPECT_FALSE(coin.IsActive());
}

TEST_F(CoinTest, AnAmountOfTwelveShowsThreePictures) {
    coin.Start(12, 2);
    coin.Collect();
    // The character U+00AA stands for the plus sign and selects picture 10, right after the ten
    // digits.
    EXPECT_EQ(coin.GetAmountText(), u"\u00aa12");
    EXPECT_EQ(coin.DigitImage(0).GetTexture(), &MoneyTextures.digits[10]);
    EXPECT_EQ(coin.DigitImage(1).GetTexture(), &MoneyTextures.digits[1]);
    EXPECT_EQ(coin.DigitImage(2).GetTexture(), &MoneyTextures.digits[2]);
    EXPECT_FALSE(coin.DigitImage(3).IsVisible());
    EXPECT_FALSE(coin.DigitImage(4).IsVisible());
}

// Zero skips the spin, not the payment: the seat's price of 40 is still booked, and the later
// updates must not book it again.
TEST_F(CoinTest, ACoinOfNoValuePaysAtTheNextUpdateWithoutBeingSeenOrHeard) {
    coin.Start(0, 1);
    EXPECT_FALSE(coin.CoinImage().IsVisible());
    EXPECT_TRUE(Said().empty());
    Run(1);
    EXPECT_FALSE(coin.IsActive());
    EXPECT_FALSE(coin.CoinImage().IsVisible());
    EXPECT_EQ(LevelModel::LevelMoney, 40);  // the seat's order was paid
    Run(200);
    EXPECT_EQ(LevelModel::LevelMoney, 40);
}

TEST_F(CoinTest, ACoinOutsideTheSeatsPaysNothing) {
    coin.SetSeat(3);
    coin.Start(40, 1);
    // 152 updates of spin and 40 of rising make 192, so 200 carry the coin to its end; seat 3 lies
    // past the last index, 2, and has no order to pay.
    Run(200);
    EXPECT_FALSE(coin.IsActive());
    EXPECT_EQ(LevelModel::LevelMoney, 0);
}

}  // namespace
