// What every customer shares, seen through the elf girl: seat layout and hit test, the
// patience, the cups of a completed order, the coin's payment and the visit's end.

#include <gtest/gtest.h>

#include "CustomerFixture.h"
#include "engine/input/MouseState.h"
#include "game/actors/customers/CCPElfGirl.h"

namespace {

// Checks the behaviour customers share by running one elf girl through seating, service, payment
// and departure. A visit needs the seat's order in LevelModel::Seats first, then the customer
// seated on it, then updates until she is ready; OnServed and CollectMoney act on that state.
// Cups, the open panel, the layout mode and the money are globals, so tests set them directly and
// read the results back. The last test leaves the customer out and asks the model alone whether a
// dish is accepted.
class CustomerBaseTest : public CustomerWorld {
  protected:
    CustomerBaseTest() {
        elf.Initialize();
        elf.Open();
    }
    // Seats the elf girl at `seat` and runs her arrival (13 frames of 5 updates).
    void Arrive(int seat) {
        // The order has to exist before the customer is seated, because the second call reads the
        // seat's order to fill her bubble.
        Seat(seat, CustomerElfGirl);
        Seat(elf, seat);
        Run(elf, 65, 10000);
        // A failed assertion leaves only this helper, not the test that called it, so the calling
        // test would still go on.
        ASSERT_TRUE(elf.IsReady());
    }
    CCPElfGirl elf;
};

// Bubble, coin and figure move 168 pixels per seat, less 128 in the narrow layout: for seat 2 the
// bubble is at 380 + 336 - 128 = 588. The tray fits steps of 169 instead, 406 + 338 - 128 = 616.
// The middle seat is raised by 15 for bubble and coin, 18 for the tray and 6 for the figure.
TEST_F(CustomerBaseTest, SeatsPlaceTheBubbleTrayAndCoinTheMiddleSeatHigher) {
    struct Case {
        int wide, seat;
        float cloudX, cloudY, trayX, trayY, coinX, coinY, figureX, figureY;
    };
    for (Case c : {Case{1, 0, 380, 165, 406, 476, 420, 335, 352, 241},
                   Case{1, 1, 548, 150, 575, 458, 588, 320, 520, 235},
                   Case{0, 2, 588, 165, 616, 476, 628, 335, 560, 241}}) {
        // The layout mode is set before SetSeat, so the positions are computed under it.
        WideMode = static_cast<std::uint8_t>(c.wide);
        elf.SetSeat(c.seat);
        EXPECT_FLOAT_EQ(elf.Cloud().GetX(), c.cloudX) << c.seat;
        EXPECT_FLOAT_EQ(elf.Cloud().GetY(), c.cloudY) << c.seat;
        EXPECT_FLOAT_EQ(elf.Tray().GetX(), c.trayX) << c.seat;
        EXPECT_FLOAT_EQ(elf.Tray().GetY(), c.trayY) << c.seat;
        EXPECT_FLOAT_EQ(elf.Coin().GetX(), c.coinX) << c.seat;
        EXPECT_FLOAT_EQ(elf.Coin().GetY(), c.coinY) << c.seat;
        EXPECT_FLOAT_EQ(elf.Figure().GetX(), c.figureX) << c.seat;
        EXPECT_FLOAT_EQ(elf.Figure().GetY(), c.figureY) << c.seat;
    }
}

TEST_F(CustomerBaseTest, AClickHitsTheSeatsColumnOnly) {
    EXPECT_FALSE(elf.HitTest(400, 300));  // never seated
    // Each seat is 168 pixels wide from x 380 + 168 * seat (128 less in the narrow layout),
    // from y 165 up to, not including, 510, whatever the tray below reaches.
    for (const int wide : {1, 0}) {
        WideMode = static_cast<std::uint8_t>(wide);
        for (int seat = 0; seat < 3; ++seat) {
            elf.SetSeat(seat);
            // The left edge belongs to the seat and the right one to its neighbour: narrow seat 0
            // runs from 252 up to, not including, 420.
            const float left = static_cast<float>(380 + 168 * seat - (wide ? 0 : 128));
            const float right = left + 168;
            const std::string where =
                "seat " + std::to_string(seat) + " wide " + std::to_string(wide);
            EXPECT_TRUE(elf.HitTest(left, 300)) << where;
            EXPECT_FALSE(elf.HitTest(left - 1, 300)) << where;
            EXPECT_TRUE(elf.HitTest(right - 1, 165)) << where;
            EXPECT_FALSE(elf.HitTest(right, 300)) << where;
            EXPECT_FALSE(elf.HitTest(left + 50, 164)) << where;
            EXPECT_TRUE(elf.HitTest(left + 50, 509)) << where;
            EXPECT_FALSE(elf.HitTest(left + 50, 510)) << where;
        }
    }
    // The lower part of the right-hand tray in the narrow layout lies below the seat.
    WideMode = 0;
    elf.SetSeat(2);
    // This point is on the tray, which starts at y 476 and is 60 high in the test pack, yet 518 is
    // past the seat's limit of 510.
    EXPECT_FALSE(elf.HitTest(690, 518));
    EXPECT_TRUE(elf.HitTest(690, 505));
}

TEST_F(CustomerBaseTest, PatienceIsStoredClampedAndReachesTheBubble) {
    elf.SetPatience(-5);
    EXPECT_EQ(elf.GetPatience(), 0);
    EXPECT_EQ(elf.Cloud().GetPatience(), 0);
    elf.SetPatience(12000);
    EXPECT_EQ(elf.GetPatience(), 10000);
}

TEST_F(CustomerBaseTest, QuickServiceWinsCupThreeUpToTheTwoHundredTenthTick) {
    Arrive(1);
    // Only the waiting time differs between the two calls, so the limit itself decides: 210 still
    // wins, 211 does not.
    LevelModel::Seats[1].waited = 211;
    elf.OnServed();
    EXPECT_EQ(CupWon[3], 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    LevelModel::Seats[1].waited = 210;
    elf.OnServed();
    EXPECT_EQ(CupWon[3], 1);
    EXPECT_EQ(CupToShow, 3);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdCups);
    EXPECT_TRUE(elf.HasGotFood());
}

TEST_F(CustomerBaseTest, TheBigOrderWithASpellWinsCupFourUnlessAnotherCupOrPanelCameFirst) {
    Arrive(0);
    SeatOrder& order = LevelModel::Seats[0];
    order.cake.layerCount = 2;
    order.cake.additionCount = 3;
    order.drink.type = DishDrink;
    order.drink.additionCount = 3;
    order.cakeServed = order.drinkServed = 1;
    // Waiting 500 is too long for cup 3, which keeps its panel from getting in the way of the cup
    // 4 checks.
    order.waited = 500;

    elf.OnServed();  // no spell
    EXPECT_EQ(CupWon[4], 0);

    order.drink.spell = SpellSparkling;
    CKEngine::RunSubScene(SubSceneIdPause);
    elf.OnServed();  // a panel is open
    EXPECT_EQ(CupWon[4], 0);
    CKEngine::RunSubScene(0);

    order.waited = 100;  // quick too: cup 3 opens the panel first
    elf.OnServed();
    EXPECT_EQ(CupWon[3], 1);
    EXPECT_EQ(CupWon[4], 0);
    CKEngine::RunSubScene(0);

    // The wait is still 100, but cup 3 is already won and opens nothing, which leaves the way free
    // for cup 4.
    elf.OnServed();
    EXPECT_EQ(CupWon[4], 1);
    EXPECT_EQ(CupToShow, 4);
    // Resetting the shown cup makes a second award visible: if cup 4 were given again, this value
    // would change and the panel would open.
    CupToShow = CupGallery;
    CKEngine::RunSubScene(0);
    elf.OnServed();  // won before
    EXPECT_EQ(CupToShow, CupGallery);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

TEST_F(CustomerBaseTest, TheParadeAwardsNoCups) {
    SceneMode = SceneModeParade;
    Arrive(1);
    // The seat is emptied after the arrival, so OnServed has to register the food without an order
    // behind it.
    LevelModel::Seats[1] = SeatOrder{};
    elf.OnServed();
    EXPECT_TRUE(elf.HasGotFood());
    EXPECT_EQ(CupWon[3], 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

TEST_F(CustomerBaseTest, AServedVisitPaysExactlyOnceAndEnds) {
    Arrive(2);
    SeatOrder& order = LevelModel::Seats[2];
    order.cakeServed = 1;
    // A long wait avoids cup 3, so no panel opens during the visit.
    order.waited = 1000;
    order.price = 55;
    elf.OnServed();
    EXPECT_TRUE(elf.IsTrayShown());
    EXPECT_TRUE(elf.CanBeServed());
    Run(elf, 2, 10000);  // Stay sees the food, GotFood goes to Pay
    EXPECT_EQ(elf.GetState(), StatePay);
    EXPECT_FALSE(elf.CanBeServed());
    // Pay lasts 15 updates; on leaving it the tray goes away and the coin is started.
    Run(elf, 15, 10000);
    EXPECT_EQ(elf.GetState(), StateDisappearGood);
    EXPECT_FALSE(elf.IsTrayShown());
    EXPECT_TRUE(elf.Coin().IsActive());

    elf.CollectMoney();  // only while leaving content or gone
    EXPECT_EQ(LevelModel::LevelMoney, 55);
    ASSERT_TRUE(RunUntil(elf, 10000, 400, [&] { return elf.IsGone(); }));
    // The end of a visit puts her back at the start of the arrival, transparent and on its first
    // frame, so the same object can be seated again.
    EXPECT_EQ(elf.GetState(), StateAppear);
    EXPECT_EQ(elf.Figure().GetAlpha(), 0);
    EXPECT_EQ(elf.Figure().GetTexture(), elf.AnimationFrame(CCPElfGirl::Appear, 0));
    elf.SetActive(false);
    // These updates would expose a second payment, by the coin or by a restarted visit.
    Run(elf, 300, 10000);
    EXPECT_EQ(LevelModel::LevelMoney, 55);
}

// The figure reaches PayWait before the coin has finished spinning, so nothing is paid yet. Here a
// CollectMoney call triggers the payment, and she is gone once the coin is done, well within the
// 100 updates allowed.
TEST_F(CustomerBaseTest, AnUnclickedCoinPaysWhileTheFigureWaitsForIt) {
    Arrive(1);
    LevelModel::Seats[1].cakeServed = 1;
    LevelModel::Seats[1].waited = 1000;
    elf.OnServed();
    ASSERT_TRUE(RunUntil(elf, 10000, 400, [&] { return elf.GetState() == StatePayWait; }));
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    elf.CollectMoney();  // PayWait passes the click on
    EXPECT_EQ(LevelModel::LevelMoney, 40);
    ASSERT_TRUE(RunUntil(elf, 10000, 100, [&] { return elf.IsGone(); }));
}

TEST_F(CustomerBaseTest, ACollectWhileSeatedDoesNothing) {
    Arrive(1);
    // The coin is started by hand so that there is something to collect; her state alone must hold
    // the click back and leave it spinning.
    elf.Coin().Start(40, 1);
    elf.CollectMoney();
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    EXPECT_EQ(elf.Coin().GetMoneyState(), MoneySpinning);
}

TEST_F(CustomerBaseTest, AnInactiveCustomerNeitherMovesNorDrawsAndGoesOnWhenBack) {
    Seat(1, CustomerElfGirl);
    Seat(elf, 1);
    // Arrive is not used because the pause has to fall in the middle of the arrival.
    Run(elf, 12, 10000);
    elf.SetActive(false);
    kit.ClearRecords();
    Run(elf, 100, 10000);
    elf.Render();
    elf.RenderFront();
    EXPECT_TRUE(kit.quads.empty());
    EXPECT_EQ(elf.GetTick(), 12);
    elf.SetActive(true);
    Run(elf, 3, 10000);
    EXPECT_EQ(elf.GetTick(), 15);
    // The tick went on from 12, not from 112: 15 / 5 gives arrival frame 3.
    EXPECT_EQ(elf.Figure().GetTexture(), elf.AnimationFrame(CCPElfGirl::Appear, 3));
}

TEST_F(CustomerBaseTest, TheTrayIsDrawnFromTheSeatingUntilPayTheCoinWhileItIsActive) {
    Arrive(0);
    // The tray gains 3 alpha an update, so it needs 85 of these 100 to become opaque.
    Run(elf, 100, 10000);  // the tray has faded in
    kit.ClearRecords();
    elf.RenderFront();
    const std::size_t withTray = kit.quads.size();
    EXPECT_GT(withTray, 0u);
    LevelModel::Seats[0].cakeServed = 1;
    LevelModel::Seats[0].waited = 1000;
    elf.OnServed();
    ASSERT_TRUE(RunUntil(elf, 10000, 100, [&] { return elf.GetState() == StateDisappearGood; }));
    kit.ClearRecords();
    elf.RenderFront();
    EXPECT_EQ(kit.quads.size(), 1u);  // the spinning coin alone
}

TEST_F(CustomerBaseTest, TheFrontLayerDrawsOnlyTheFilledSeats) {
    Arrive(0);
    Run(elf, 100, 10000);
    kit.ClearRecords();
    elf.RenderFront();
    const std::size_t one = kit.quads.size();
    ASSERT_GT(one, 0u);
    // Empty seats are null pointers and must be skipped; the filled one must draw just what her
    // own RenderFront draws.
    CCClient* seats[3] = {nullptr, &elf, nullptr};
    CCClientFront front(seats);
    kit.ClearRecords();
    front.Render();
    EXPECT_EQ(kit.quads.size(), one);
    CCClient* none[3] = {nullptr, nullptr, nullptr};
    front.SetSeats(none);
    kit.ClearRecords();
    front.Render();
    EXPECT_TRUE(kit.quads.empty());
}

TEST_F(CustomerBaseTest, DimmingTintsTheFigureBubbleAndTrayButNotTheCoin) {
    Arrive(1);
    elf.Dim();
    for (const KColor tint : {elf.Figure().GetColor(), elf.Cloud().Bubble().GetColor(),
                              elf.Tray().TrayImage().GetColor()}) {
        EXPECT_EQ(tint.red, DimTint.red);
        EXPECT_EQ(tint.blue, DimTint.blue);
    }
    // The coin keeps its full colour while the rest is dimmed.
    EXPECT_EQ(elf.Coin().CoinImage().GetColor().red, 255);
    elf.Undim();
    EXPECT_EQ(elf.Figure().GetColor().green, 255);
    EXPECT_EQ(elf.Tray().TrayImage().GetColor().green, 255);
}

TEST(Serving, ACustomerWhoIsLeavingTakesNothingFromTheHand) {
    LevelModel::ResetSeats();
    SeatOrder& order = LevelModel::Seats[0];
    order.customer = CustomerNeila;
    order.cake.type = DishCake;
    order.cake.layerCount = 1;
    order.cake.layers[0] = GlazeChocolate;
    order.patience = 0;
    order.state = SeatLeaving;
    // The hand holds exactly the ordered cake, so a refusal cannot come from a wrong dish.
    LevelModel::Hand = order.cake;
    EXPECT_FALSE(LevelModel::Serve(0));
    EXPECT_TRUE(LevelModel::Hand.IsSame(order.cake));
    EXPECT_EQ(order.cakeServed, 0);
    // State and patience are restored together, and the same dish is then accepted.
    order.state = SeatWaiting;
    order.patience = 3000;
    EXPECT_TRUE(LevelModel::Serve(0));
    // Seats and hand are global and no fixture cleans up here, so the test empties both for those
    // that follow.
    LevelModel::ResetSeats();
    LevelModel::ClearHand();
}

}  // namespace
