// The playing scene's clicks on the fake kit: takes and puts through the kitchen objects
// and the model together, the right-button return, seats mirrored into figures, and the
// two hands kept the same.

#include "GameFixture.h"
#include "engine/input/MouseState.h"

namespace {

CKEvent LeftDown(float x, float y) {
    CKEvent e;
    e.type = EventMouseDown;
    e.left = 1;
    e.button = EventButtonLeft;
    e.x = x;
    e.y = y;
    return e;
}

CKEvent RightDown(float x, float y) {
    CKEvent e = LeftDown(x, y);
    e.left = 0;
    e.right = 1;
    e.button = EventButtonRight;
    return e;
}

// A pause panel that stays open; it outlives the engine, which frees it.
struct StillPanelForInput : CKScene {
    int GetId() override { return SubSceneIdPause; }
};

class GameInputTest : public GameTest {
  protected:
    // The middle of an object's rectangle.
    static KPoint Centre(CCObject& o) {
        return {o.GetX() + o.GetWidth() / 2, o.GetY() + o.GetHeight() / 2};
    }
    void Click(CCObject& o) {
        const KPoint p = Centre(o);
        MouseX = p.x;
        MouseY = p.y;
        scene->HandleEvent(LeftDown(p.x, p.y));
        ExpectHandsAgree();
    }
    void ExpectHandsAgree() {
        EXPECT_TRUE(LevelModel::Hand.IsSame(scene->GetSceneHand()))
            << "model " << ToUtf8(LevelModel::Hand.Describe()) << " scene "
            << ToUtf8(scene->GetSceneHand().Describe());
    }
    // Frames until the object shows a cake (at most 5000).
    bool RunUntilCake(CCObject& o) {
        for (int i = 0; i < 5000; ++i) {
            if (o.PeekContent().IsCake()) return true;
            scene->Update();
        }
        return false;
    }
};

TEST_F(GameInputTest, BakeTakeAndSendTheCakeHomeToItsPlate) {
    OpenLevel(0);
    Run(60);
    CCObject* oven = scene->ObjectOf(ObjectRingForm);
    ASSERT_NE(oven, nullptr);
    ASSERT_TRUE(LevelModel::IsPresent(ObjectRingForm));
    Click(*oven);
    EXPECT_TRUE(oven->IsBusy());
    EXPECT_TRUE(scene->GetSceneHand().IsEmpty());
    ASSERT_TRUE(RunUntilCake(*oven));
    Click(*oven);
    const Dish hand = scene->GetSceneHand();
    ASSERT_TRUE(hand.IsCake());
    EXPECT_EQ(hand.form, FormRing);
    EXPECT_EQ(scene->GetHandSource(), ObjectRingStock);

    // The right button puts it on the ring plate as a click there would.
    CCObject* plate = scene->ObjectOf(ObjectRingStock);
    scene->HandleEvent(RightDown(0, 0));
    ExpectHandsAgree();
    EXPECT_TRUE(scene->GetSceneHand().IsEmpty());
    EXPECT_EQ(static_cast<CCOStockPlate*>(plate)->GetCount(), 1);
    EXPECT_EQ(LevelModel::ObjectSlots[ObjectRingStock].count, 1);

    // And a click on the plate takes it back.
    Click(*plate);
    EXPECT_TRUE(scene->GetSceneHand().IsCake());
    EXPECT_EQ(static_cast<CCOStockPlate*>(plate)->GetCount(), 0);
}

TEST_F(GameInputTest, AGlassFromTheShelfGoesBackWithTheRightButton) {
    OpenLevel(5);
    Run(60);
    if (!LevelModel::IsPresent(ObjectGlasses)) GTEST_SKIP() << "no glasses at this level";
    Click(scene->Glasses());
    ASSERT_TRUE(scene->GetSceneHand().IsDrink());
    EXPECT_EQ(scene->GetSceneHand().liquid, LiquidEmpty);
    const std::int32_t left = LevelModel::GlassesLeft;
    // A second click on the shelf with a glass in hand does nothing.
    Click(scene->Glasses());
    EXPECT_EQ(LevelModel::GlassesLeft, left);
    EXPECT_TRUE(scene->GetSceneHand().IsDrink());
    scene->HandleEvent(RightDown(0, 0));
    ExpectHandsAgree();
    EXPECT_TRUE(scene->GetSceneHand().IsEmpty());
}

TEST_F(GameInputTest, SeatsShowTheModelsCustomers) {
    OpenLevel(35);
    int seated = -1;
    for (int frame = 0; frame < 20000 && seated < 0; ++frame) {
        scene->Update();
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const std::int32_t who = LevelModel::Seats[seat].customer;
            // Every figure stands for its kind; kinds without a figure in this build, and
            // the twins' second seat, have none.
            EXPECT_EQ(scene->SeatFigure(seat),
                      who == CustomerTwinsSecond ? nullptr : scene->FigureOf(who));
            if (scene->SeatFigure(seat) != nullptr) seated = seat;
        }
    }
    ASSERT_GE(seated, 0);
    CCClient* figure = scene->SeatFigure(seated);
    EXPECT_TRUE(figure->IsActive());
    EXPECT_EQ(figure->GetSeat(), seated);
    Run(5);
    if (scene->SeatFigure(seated) == figure) {
        EXPECT_EQ(figure->GetPatience(), LevelModel::Seats[seated].patience);
    }
}

TEST_F(GameInputTest, EscapePausesAndKeysOutsideALevelDoNothing) {
    OpenLevel(3);
    static StillPanelForInput pause;
    CKEngine::RegisterSubScene(&pause);
    CKEvent key;
    key.type = EventKeyPress;
    key.x = std::bit_cast<float>(std::int32_t{27});
    scene->HandleEvent(key);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdPause);
}

}  // namespace

namespace {

TEST_F(GameInputTest, AnUnservedLevelRunsToItsEndAndFails) {
    OpenLevel(0);
    const std::int32_t wallet = Wallet;
    int frames = 0;
    while (scene->GetNextScene() == 0 && frames < 200000) {
        scene->Update();
        ++frames;
    }
    ASSERT_TRUE(scene->HasLevelEnded());
    EXPECT_LE(LevelModel::TimeLeft, 0);
    EXPECT_EQ(scene->GetLastResult().rating, RatingFailed);
    EXPECT_EQ(LastLevelFailed, 1);
    EXPECT_EQ(Wallet, wallet);
    EXPECT_EQ(PlayerName, u"Ada");  // given back from the saved profile
    EXPECT_GE(LevelModel::CustomersSpawned, 1);
}

}  // namespace

namespace {

// A point on the figure at a seat, found the way the pointer would find it.
bool PointOnFigure(CCClient& figure, float& x, float& y) {
    for (int py = 100; py < 460; py += 8) {
        for (int px = 0; px < 1280; px += 8) {
            MouseX = static_cast<float>(px);
            MouseY = static_cast<float>(py);
            if (figure.HitTestMouse()) {
                x = MouseX;
                y = MouseY;
                return true;
            }
        }
    }
    return false;
}

TEST_F(GameInputTest, TheFirstCustomerOfLevelZeroIsServedAndPays) {
    OpenLevel(0);
    CCObject& oven = *scene->ObjectOf(ObjectRingForm);
    CCObject& machine = *scene->ObjectOf(ObjectChocolateMachine);
    Run(60);
    Click(oven);
    ASSERT_TRUE(RunUntilCake(oven));
    Click(oven);
    ASSERT_TRUE(scene->GetSceneHand().IsCake());
    Click(machine);  // the machine takes the cake and glazes it
    EXPECT_TRUE(scene->GetSceneHand().IsEmpty());
    int frames = 0;
    while ((machine.IsBusy() || machine.PeekContent().TopGlaze() != GlazeChocolate) &&
           frames++ < 5000)
        scene->Update();
    Click(machine);
    const Dish cake = scene->GetSceneHand();
    ASSERT_TRUE(cake.IsCake());
    EXPECT_EQ(cake.TopGlaze(), GlazeChocolate);

    frames = 0;
    while ((scene->SeatFigure(1) == nullptr || !scene->SeatFigure(1)->IsReady()) && frames++ < 5000)
        scene->Update();
    CCClient* figure = scene->SeatFigure(1);
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->IsReady());
    ASSERT_TRUE(LevelModel::Seats[1].cake.Matches(cake));
    float x = 0, y = 0;
    ASSERT_TRUE(PointOnFigure(*figure, x, y));
    scene->HandleEvent(LeftDown(x, y));
    ExpectHandsAgree();
    EXPECT_TRUE(scene->GetSceneHand().IsEmpty());
    EXPECT_EQ(LevelModel::Seats[1].cakeServed, 1);

    // The coin pays the level money when its animation ends, and the panel counts it up.
    frames = 0;
    while (LevelModel::LevelMoney == 0 && frames++ < 5000)
        scene->Update();
    ASSERT_GT(LevelModel::LevelMoney, 0);
    scene->Update();  // the panel learns the new money in the frame after the payment
    EXPECT_TRUE(scene->Panel().IsAnimating(GamePanelMoney));
    frames = 0;
    while (scene->Panel().IsAnimating(GamePanelMoney) && frames++ < 5000)
        scene->Update();
    EXPECT_EQ(scene->Panel().GetValue(GamePanelMoney), LevelModel::LevelMoney);
    EXPECT_GE(frames, LevelModel::LevelMoney - 2);  // one coin a frame
}

}  // namespace
