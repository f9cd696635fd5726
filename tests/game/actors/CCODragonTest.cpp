// The dragon tick by tick from a seeded generator: its idle choices, walks, errands and the
// throw, feeding, cup 5, where it aims, and its reach.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CounterFixture.h"
#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "game/actors/CCODragon.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"
#include "tests/support/LogCapture.h"

namespace {

using Plan = std::vector<std::int32_t>;

// A panel that only stands registered under its id, so a switch to it is carried out.
class PanelStandIn : public CKScene {
  public:
    explicit PanelStandIn(int id) : id_(id) {}
    int GetId() override { return id_; }

  private:
    int id_;
};

// Runs a dragon update by update and compares the animation playing, and those queued after it,
// with the expected plan. A plan is made at the moment an animation ends: an errand from GoTo or a
// meal from PutContent is taken up there, and otherwise a random draw picks the next idle move.
// Tests therefore place the dragon, ask for something, finish the current animation and only then
// look at the plan. The upper shelf is row 0, the lower one row 1, and the spots run from 0 at the
// left to 4 at the right.
class DragonTest : public KitchenTest {
  protected:
    DragonTest() {
        // The panels are static, so the addresses given to the engine stay good after a test has
        // ended.
        static PanelStandIn pause(SubSceneIdPause), cups(SubSceneIdCups);
        CKEngine::RegisterSubScene(&pause);
        CKEngine::RegisterSubScene(&cups);
        dragon = Fresh();
    }
    // Closes whatever panel a test has opened, because the engine's current sub scene outlives the
    // test.
    ~DragonTest() override { CKEngine::RunSubScene(0); }

    static std::unique_ptr<CCODragon> Fresh() {
        auto made = std::make_unique<CCODragon>();
        made->Initialize();
        made->Open();
        // The level is taken from six values given in turn, one per kind of addition, so the call
        // is repeated to fill them.
        for (int i = 0; i < kAdditionKindCount; ++i)
            made->SetLevel(1);
        return made;
    }
    void Advance(int updates) {
        for (int i = 0; i < updates; ++i)
            dragon->Update();
    }
    // The animation playing and the ones planned after it.
    Plan Planned() const {
        // The playing animation comes first, so a plan with a single entry means that nothing is
        // queued behind it.
        Plan plan{dragon->GetAnimation()};
        plan.insert(plan.end(), dragon->GetPlanned().begin(), dragon->GetPlanned().end());
        return plan;
    }
    // Updates until the current animation has ended and the next one started.
    void FinishAnimation() { Advance(DragonFrameCounts[dragon->GetAnimation()] * 5); }
    // A seed whose first draw, taken modulo 1200, lies in [low, high).
    static std::uint32_t SeedFor(int low, int high) {
        for (std::uint32_t seed = 1;; ++seed) {
            RandomSeed(seed);
            const int r = RandomRaw() % 1200;
            if (r >= low && r < high) return seed;
        }
    }

    std::unique_ptr<CCODragon> dragon;
};

TEST_F(DragonTest, AFreshLevelStartsFacingFrontAndChoosesWithinFiveUpdates) {
    EXPECT_EQ(dragon->GetAnimation(), DragonStillFront);
    EXPECT_EQ(dragon->GetSpot(), 2);
    EXPECT_EQ(dragon->GetRow(), 0);
    EXPECT_TRUE(dragon->GetPlanned().empty());
    EXPECT_FLOAT_EQ(dragon->DragonImage().GetX(), 109);
    EXPECT_FLOAT_EQ(dragon->DragonImage().GetY(), 39);
    RandomSeed(SeedFor(50, 100));
    // The front stance has a single frame, so it holds for four updates and the choice falls on
    // the fifth.
    Advance(4);
    EXPECT_EQ(dragon->GetAnimation(), DragonStillFront);
    EXPECT_TRUE(dragon->GetPlanned().empty());
    Advance(1);
    EXPECT_EQ(Planned(), (Plan{DragonLeftToRunleft}));
}

TEST_F(DragonTest, IdleChoicesFollowTheDrawAndTheSpot) {
    struct Case {
        std::int32_t ended;
        std::int32_t spot;  // before the ended animation
        int low, high;      // the draw
        Plan next;
    };
    // The first of the five is already playing when the plan is read, and four are still queued.
    const Plan fiveStill(5, DragonStillFront);
    // The draw of 0 to 1199 is split into bands, and the spot corrects the result at the ends of
    // the shelf: below 50 the dragon sets off right, but from spot 4 it goes left. A run counts as
    // finished when the choice is made, so a run to the left from spot 1 has reached spot 0 and
    // must turn to the front. Rows with 0 to 1200 have the same outcome for the whole range.
    const Case cases[] = {
        {DragonStillFront, 2, 0, 50, {DragonRightToRunright}},
        {DragonStillFront, 4, 0, 50, {DragonLeftToRunleft}},
        {DragonStillFront, 2, 50, 100, {DragonLeftToRunleft}},
        {DragonStillFront, 0, 50, 100, {DragonRightToRunright}},
        {DragonStillFront, 1, 100, 200, {DragonSitdown}},
        {DragonStillFront, 2, 100, 200, {DragonMoveFront}},
        {DragonThrow, 3, 200, 300, {DragonMoveFront}},
        {DragonStillFront, 2, 300, 1200, fiveStill},
        {DragonStillLeft, 2, 0, 100, {DragonLeftToRunleft, DragonRunleft}},
        {DragonStillLeft, 0, 0, 100, {DragonLeftToRight}},
        {DragonRightToLeft, 4, 100, 200, {DragonStillLeft}},
        {DragonStopLeft, 2, 200, 1200, {DragonStillLeft}},
        {DragonStillRight, 2, 0, 100, {DragonRightToRunright, DragonRunright}},
        {DragonStillRight, 4, 0, 100, {DragonRightToLeft}},
        {DragonLeftToRight, 2, 200, 1200, {DragonStillRight}},
        {DragonLeftToRunleft, 2, 0, 1200, {DragonRunleft}},
        {DragonRightToRunright, 2, 0, 1200, {DragonRunright}},
        {DragonRunleft, 3, 0, 400, {DragonRunleftToFront}},
        {DragonRunleft, 3, 400, 900, {DragonRunleft}},
        {DragonRunleft, 1, 400, 900, {DragonRunleftToFront}},  // it has reached spot 0
        {DragonRunleft, 3, 900, 1200, {DragonStopLeft}},
        {DragonRunright, 1, 400, 900, {DragonRunright}},
        {DragonRunright, 3, 400, 900, {DragonRunrightToFront}},
        {DragonRunright, 1, 900, 1200, {DragonStopRight}},
        {DragonSitting, 1, 0, 800, {DragonSitting}},
        {DragonSitdown, 1, 800, 1200, {DragonStandup}},
    };
    for (const Case& c : cases) {
        // A new dragon each time, so no other draw comes between.
        dragon = Fresh();
        // The seed is set after the dragon is placed and just before the animation ends, so the
        // first draw is the one that makes the choice.
        dragon->PlaceAt(c.spot, 0, c.ended);
        RandomSeed(SeedFor(c.low, c.high));
        FinishAnimation();
        EXPECT_EQ(Planned(), c.next) << c.ended << " at " << c.spot << ", draw " << c.low;
    }
}

TEST_F(DragonTest, ARunMovesOnePixelAnUpdateAndEndsOneSpotOn) {
    dragon->PlaceAt(1, 1, DragonRunright);
    float x = dragon->DragonImage().GetX();
    // An animation can shift the picture from its spot: spot 1 is at 57, running right starts 8 to
    // its left, and below running left from spot 3 starts 23 left of 156.
    EXPECT_FLOAT_EQ(x, 57 - 8);
    // A run is 8 frames of 5 updates. The loop stops at 39, as the 40th update ends the run and
    // moves the dragon to the next spot.
    for (int u = 1; u < 40; ++u) {
        dragon->Update();
        EXPECT_FLOAT_EQ(dragon->DragonImage().GetX(), x + 1) << u;
        x = dragon->DragonImage().GetX();
    }
    EXPECT_EQ(dragon->GetSpot(), 1);
    dragon->Update();
    EXPECT_EQ(dragon->GetSpot(), 2);
    EXPECT_EQ(dragon->GetRow(), 1);

    dragon->PlaceAt(3, 0, DragonRunleft);
    EXPECT_FLOAT_EQ(dragon->DragonImage().GetX(), 156 - 23);
    dragon->Update();
    EXPECT_FLOAT_EQ(dragon->DragonImage().GetX(), 156 - 24);
    // The flight changes the row alone; the spot plays no part in it.
    dragon->PlaceAt(1, 1, DragonFlyUp);
    FinishAnimation();
    EXPECT_EQ(dragon->GetRow(), 0);
}

TEST_F(DragonTest, ErrandsRunToTheAdditionTurnAndThrow) {
    struct Case {
        const char* name;
        std::int32_t spot, row, ended, addition;
        Plan plan;
    };
    // The plans show where the additions stand: strawberry, seasame and parasol at spots 0, 2 and
    // 4 above, cherry, lemon and nut at 0, 2 and 4 below. Shelves are changed at spot 1 or 3, so
    // the seasame from spot 2 below takes a run left, the flight up and a run back right. A dragon
    // facing the wrong way first starts and stops to turn round, which costs no spot. A run in
    // progress counts to its end, so the parasol's run from 3 needs only the turn and the throw.
    const Case cases[] = {
        {"nut, from the front at 2 above",
         2,
         0,
         DragonStillFront,
         AdditionNut,
         {DragonRunright, DragonRunrightToFront, DragonFlyDown, DragonRunright,
          DragonRunrightToFront, DragonThrow}},
        {"cherry, facing left at 3 below",
         3,
         1,
         DragonStillLeft,
         AdditionCherry,
         {DragonLeftToRunleft, DragonRunleft, DragonRunleft, DragonRunleft, DragonRunleftToFront,
          DragonThrow}},
        {"seasame, facing left at 2 below",
         2,
         1,
         DragonStillLeft,
         AdditionSeasame,
         {DragonLeftToRunleft, DragonRunleft, DragonRunleftToFront, DragonFlyUp, DragonRunright,
          DragonRunrightToFront, DragonThrow}},
        {"strawberry, seated at 1 below",
         1,
         1,
         DragonSitting,
         AdditionStrawberry,
         {DragonStandup, DragonFlyUp, DragonRunleft, DragonRunleftToFront, DragonThrow}},
        {"lemon, facing right at 4 above",
         4,
         0,
         DragonStillRight,
         AdditionLemon,
         {DragonRightToRunright, DragonStopRight, DragonRightToLeft, DragonLeftToRunleft,
          DragonRunleft, DragonRunleftToFront, DragonFlyDown, DragonRunleft, DragonRunleftToFront,
          DragonThrow}},
        {"parasol, running right at 4 above",
         3,
         0,
         DragonRunright,
         AdditionParasol,
         {DragonRunrightToFront, DragonThrow}},
        {"seasame, right where it stands", 2, 0, DragonMoveFront, AdditionSeasame, {DragonThrow}},
    };
    for (const Case& c : cases) {
        dragon = Fresh();
        dragon->PlaceAt(c.spot, c.row, c.ended);
        // The target decides where the throw aims and not where the dragon walks, so one target
        // serves for the whole table.
        dragon->GoTo(c.addition, ObjectChocolateMachine);
        // The errand counts from the call on, even before the plan exists.
        EXPECT_TRUE(dragon->IsOnErrand()) << c.name;
        FinishAnimation();
        EXPECT_EQ(Planned(), c.plan) << c.name;
        EXPECT_TRUE(dragon->IsOnErrand()) << c.name;
    }
}

TEST_F(DragonTest, TheThrowReleasesTheAdditionAtFrame11AndItFliesFor30Updates) {
    // A drink on the plate makes the throw aim at the glass, at y 525, and not at a cake, at 540.
    LevelModel::ObjectSlots[ObjectLeftPlate].dish = Drink(LiquidCola);
    dragon->PlaceAt(2, 0, DragonStillFront);
    dragon->GoTo(AdditionSeasame, ObjectLeftPlate);
    // The dragon already stands at the seasame, so the end of the front stance leads straight into
    // the throw.
    Advance(5);
    ASSERT_EQ(dragon->GetAnimation(), DragonThrow);
    ASSERT_TRUE(dragon->GetPlanned().empty());
    // Frame 11 begins after 11 * 5 = 55 updates, so after 54 the addition is still in the hand.
    Advance(54);
    EXPECT_EQ(dragon->GetFlightCounter(), -1);
    EXPECT_FALSE(dragon->HasThrown());
    Advance(1);  // frame 11 of the throw
    EXPECT_EQ(dragon->GetFrameIndex(), 11);
    EXPECT_EQ(dragon->GetFlightCounter(), 0);
    EXPECT_TRUE(dragon->HasThrown());
    CCODish& flying = dragon->ThrownDish();
    EXPECT_TRUE(flying.IsVisible());
    EXPECT_EQ(flying.PeekContent().type, DishAddition);
    EXPECT_EQ(flying.PeekContent().additions[0], AdditionSeasame);
    // The start is saved now because the throw ends during the flight, and the next animation may
    // shift the picture.
    const KPoint start{dragon->DragonImage().GetX() + 40, dragon->DragonImage().GetY() + 40};
    EXPECT_FLOAT_EQ(flying.GetX(), start.x);
    EXPECT_FLOAT_EQ(flying.GetY(), start.y);
    EXPECT_FLOAT_EQ(start.x, 109 - 22 + 40);
    Advance(30);
    // 30 of the 32 steps toward the plate's glass.
    EXPECT_NEAR(dragon->GetX() + flying.GetX(), 900 + start.x + (430 - 900 - start.x) * 30 / 32,
                0.01);
    EXPECT_NEAR(dragon->GetY() + flying.GetY(), 100 + start.y + (525 - 100 - start.y) * 30 / 32,
                0.01);
    EXPECT_TRUE(flying.IsVisible());
    EXPECT_TRUE(dragon->IsOnErrand());  // still flying; the throw has ended meanwhile
    EXPECT_NE(dragon->GetAnimation(), DragonThrow);
    // The 31st update ends the flight just short of the target: the dish is hidden and the counter
    // returns to -1.
    Advance(1);
    EXPECT_FALSE(flying.IsVisible());
    EXPECT_EQ(dragon->GetFlightCounter(), -1);
    EXPECT_FALSE(dragon->IsOnErrand());
    EXPECT_TRUE(dragon->HasThrown());  // the scene delivers the addition
}

TEST_F(DragonTest, ACancelledErrandThrowsNothing) {
    // Cancelled before it is planned: no effect, the errand still comes.
    dragon->PlaceAt(2, 0, DragonStillFront);
    dragon->GoTo(AdditionSeasame, ObjectJamMachine);
    // CancelThrow works on a plan whose throw is still waiting. Here the errand has no plan yet,
    // so the call finds nothing to drop.
    dragon->CancelThrow();
    Advance(5);
    EXPECT_EQ(Planned(), (Plan{DragonThrow}));
    // A throw under way is no longer cancelled.
    dragon->CancelThrow();
    EXPECT_EQ(dragon->GetAnimation(), DragonThrow);

    // Cancelled once planned: the dragon stays idle where it is.
    dragon = Fresh();
    dragon->PlaceAt(2, 0, DragonStillFront);
    dragon->GoTo(AdditionNut, ObjectJamMachine);
    Advance(5);
    ASSERT_EQ(dragon->GetPlanned().back(), DragonThrow);
    dragon->CancelThrow();
    // The cancel empties the whole queue, walks included, and not just the throw at its end.
    EXPECT_TRUE(dragon->GetPlanned().empty());
    EXPECT_FALSE(dragon->IsOnErrand());
    for (int u = 0; u < 2000; ++u) {
        dragon->Update();
        ASSERT_NE(dragon->GetAnimation(), DragonThrow);
    }
    EXPECT_FALSE(dragon->HasThrown());
}

// A meal takes the place of the errand and does not wait for it. The animation under way still
// finishes, and the plan then goes by the shortest way to the front, eats and breathes fire.
TEST_F(DragonTest, FeedingDropsAPlannedErrandToEatAndBreatheFire) {
    dragon->PlaceAt(3, 1, DragonStillLeft);
    dragon->GoTo(AdditionCherry, ObjectMilkMachine);
    Advance(5);
    ASSERT_EQ(dragon->GetPlanned().back(), DragonThrow);
    EXPECT_FALSE(dragon->IsEating());
    EXPECT_TRUE(dragon->PutContent(Cake(FormRing, {GlazeJam})));
    FinishAnimation();  // LeftToRunleft ends: turn, eat, fire
    EXPECT_EQ(Planned(), (Plan{DragonRunleftToFront, DragonEat, DragonFire}));
    // Eating counts from the moment it is planned, while the dragon is still turning to the front.
    EXPECT_TRUE(dragon->IsEating());
    EXPECT_FALSE(dragon->IsOnErrand());
    // Fed again while eating: nothing is planned twice.
    dragon->PutContent(EmptyDish());
    // The turn ends first, then the meal and the fire, so three animations must finish before the
    // dragon is done eating.
    FinishAnimation();
    EXPECT_EQ(Planned(), (Plan{DragonEat, DragonFire}));
    FinishAnimation();
    FinishAnimation();
    EXPECT_FALSE(dragon->HasThrown());
    EXPECT_FALSE(dragon->IsEating());
    // From a seat it stands up first.
    dragon = Fresh();
    dragon->PlaceAt(1, 0, DragonSitting);
    dragon->PutContent(EmptyDish());
    FinishAnimation();
    EXPECT_EQ(Planned(), (Plan{DragonStandup, DragonEat, DragonFire}));
}

TEST_F(DragonTest, FourFeedingsWithin600TicksWinCup5Once) {
    // Feeds at an absolute tick of the dragon. The ticks must rise from call to call, since a
    // negative distance would advance nothing.
    auto feedAt = [&](int tick) {
        Advance(tick - dragon->GetTick());
        dragon->PutContent(EmptyDish());
    };
    // Spread too far: the first stamp is 601 ticks old at the fourth feeding.
    feedAt(1);
    feedAt(200);
    feedAt(400);
    // 602 - 1 = 601, one tick more than the 600 allowed, so the four feedings do not count
    // together.
    feedAt(602);
    EXPECT_EQ(CupWon[kDragonCup], 0);
    // The stamp of 200 is 601 ticks old at 801 and makes room; three stamps are fresh.
    feedAt(801);
    EXPECT_EQ(CupWon[kDragonCup], 0);
    feedAt(900);  // 400, 602, 801 and 900: four within 600
    EXPECT_EQ(CupWon[kDragonCup], 1);
    EXPECT_EQ(CupToShow, kDragonCup);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), kDragonCup);
    // Won: more feedings change nothing else.
    CKEngine::RunSubScene(0);
    CupToShow = 0;
    for (int t = 910; t < 950; t += 10)
        feedAt(t);
    EXPECT_EQ(CupToShow, 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

// An open panel delays the cup but does not cost the feedings: their stamps go on being kept, so
// the first feeding after the panel closes can win.
TEST_F(DragonTest, NoCupWhileAnotherPanelIsOpen) {
    CKEngine::RunSubScene(1);
    for (int t = 1; t <= 4; ++t) {
        Advance(10);
        dragon->PutContent(EmptyDish());
    }
    EXPECT_EQ(CupWon[kDragonCup], 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 1);
    CKEngine::RunSubScene(0);
    Advance(10);
    dragon->PutContent(EmptyDish());  // the four stamps are still fresh
    EXPECT_EQ(CupWon[kDragonCup], 1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), kDragonCup);
}

TEST_F(DragonTest, ErrandsAimAtTheirTargetAndUnknownTargetsAreIgnored) {
    struct Case {
        std::int32_t addition, kind;
        bool plateHoldsDrink;
        float x, y;
    };
    const Case cases[] = {
        {AdditionCherry, ObjectLeftPlate, false, 430, 540},
        {AdditionCherry, ObjectLeftPlate, true, 430, 525},
        {AdditionNut, ObjectRightPlate, false, 800, 540},
        {AdditionParasol, ObjectRightPlate, true, 800, 525},
        {AdditionNut, ObjectChocolateMachine, false, 555, 605},
        {AdditionSeasame, ObjectJamMachine, false, 630, 605},
        {AdditionStrawberry, ObjectMilkMachine, false, 704, 605},
        {AdditionCherry, ObjectWaterBottle, false, 193, 586},
        {AdditionLemon, ObjectColaBottle, false, 282, 563},
        {AdditionParasol, ObjectChampagneBottle, false, 313, 545},
    };
    // The mode is set before the dragon is made, so its setup and its aim both see the same
    // layout. In the narrow one the x values are 128 less, as in 555 - 128 = 427.
    for (std::uint8_t wide : {1, 0}) {
        WideMode = wide;
        for (const Case& c : cases) {
            dragon = Fresh();
            // Both plates get the same kind of dish, so a plate's row depends only on its side and
            // on cake or drink. The rows for machines and bottles do not use it.
            for (int kind : {ObjectLeftPlate, ObjectRightPlate})
                LevelModel::ObjectSlots[kind].dish =
                    c.plateHoldsDrink ? Drink(LiquidCola) : PlainCake(FormRing);
            dragon->GoTo(c.addition, c.kind);
            EXPECT_EQ(dragon->GetTarget(), c.kind);
            EXPECT_FLOAT_EQ(dragon->GetTargetPoint().x, wide ? c.x : c.x - 128);
            EXPECT_FLOAT_EQ(dragon->GetTargetPoint().y, c.y);
        }
    }
    // The narrow layout was the last one tried, and the 630 checked below is the wide layout's jam
    // machine.
    WideMode = 1;
    // No point for an oven, the glasses, a nut for a bottle, or an addition that is none.
    for (const Case& c : {Case{AdditionCherry, ObjectRingForm, false, 0, 0},
                          Case{AdditionCherry, ObjectGlasses, false, 0, 0},
                          Case{AdditionNut, ObjectWaterBottle, false, 0, 0},
                          Case{7, ObjectLeftPlate, false, 0, 0}}) {
        dragon = Fresh();
        dragon->GoTo(AdditionNut, ObjectJamMachine);
        // The first errand has to be planned before the second call. An errand still waiting turns
        // away others anyway, so without this step the check would pass for a valid target too.
        FinishAnimation();
        const Plan before = Planned();
        dragon->GoTo(c.addition, c.kind);
        EXPECT_EQ(dragon->GetTarget(), ObjectJamMachine);
        EXPECT_FLOAT_EQ(dragon->GetTargetPoint().x, 630);
        EXPECT_EQ(Planned(), before);
    }
    // A second errand before the first is planned is ignored.
    dragon = Fresh();
    dragon->GoTo(AdditionNut, ObjectJamMachine);
    // Both pairs are valid here, so it is the waiting errand alone that turns the second one away.
    dragon->GoTo(AdditionCherry, ObjectMilkMachine);
    EXPECT_EQ(dragon->GetTarget(), ObjectJamMachine);
}

TEST_F(DragonTest, ReachLevelsAndSounds) {
    // The picture's centre: frame + spot 2 of the upper row + half its size.
    const float cx = 900 + 109 + FixtureDragonWidth / 2.0f;
    const float cy = 100 + 39 + FixtureDragonHeight / 2.0f;
    // The reach is a circle of 120 around the picture's centre, with its edge outside. (72, 96) is
    // exactly 120 away, while (71, 96) is about 119.4 and still inside.
    EXPECT_TRUE(dragon->IsNear(cx, cy));
    EXPECT_TRUE(dragon->IsNear(cx + 119.9f, cy));
    EXPECT_FALSE(dragon->IsNear(cx + 120, cy));
    EXPECT_FALSE(dragon->IsNear(cx + 72, cy + 96));  // 120 away
    EXPECT_TRUE(dragon->IsNear(cx - 71, cy - 96));

    // The level is the best of the six additions given in turn.
    dragon->Reset();
    // The highest value comes third, so a level taken from the last call would give 0. The seventh
    // call starts over at the first place, which held 0, and leaves the 2 standing.
    for (std::int32_t level : {0, 0, 2, 0, 1, 0})
        dragon->SetLevel(level);
    EXPECT_EQ(dragon->GetLevel(), 2);
    dragon->SetLevel(0);  // replaces the first
    EXPECT_EQ(dragon->GetLevel(), 2);
    dragon->Reset();
    for (int i = 0; i < kAdditionKindCount; ++i)
        dragon->SetLevel(0);
    EXPECT_EQ(dragon->GetLevel(), 0);

    // The throw and the meal have their sounds, panned to the dragon's side.
    EXPECT_EQ(dragon->EatSound().GetPanning(), 75);
    EXPECT_EQ(dragon->ThrowSound().GetPanning(), 75);
    dragon->PlaceAt(2, 0, DragonStillFront);
    dragon->PutContent(EmptyDish());
    // Facing front, the dragon needs no turn and does not have to stand up, so the meal and its
    // sound start as soon as the one-frame stance ends.
    Advance(5);
    EXPECT_TRUE(dragon->EatSound().IsPlaying());
    dragon->PauseSounds();
    EXPECT_FALSE(dragon->EatSound().IsPlaying());
    dragon->ResumeSounds();
    EXPECT_TRUE(dragon->EatSound().IsPlaying());

    dragon->Dim();
    EXPECT_EQ(dragon->DragonImage().GetColor().blue, 0xA0);
    dragon->Undim();
    EXPECT_EQ(dragon->DragonImage().GetColor().blue, 0xFF);
}

// Errands and meals are mixed in because flights, throws, eating and fire are not among the idle
// choices tested above; without them the last loop could not find every animation. The result
// hangs on the seed, so a change in the number of draws can leave a rare animation out.
TEST_F(DragonTest, ALongSeededRunKeepsToTheShelves) {
    RandomSeed(99);
    std::array<int, kDragonAnimationCount> seen{};
    for (int u = 0; u < 60000; ++u) {
        // This sends 20 errands, one per 3000 updates; u / 3000 counts them and the remainder
        // takes the additions in turn.
        if (u % 3000 == 1000) dragon->GoTo(u / 3000 % kAdditionKindCount, ObjectJamMachine);
        // The meals are 7000 updates apart, far too rare for the cup, so no panel opens during the
        // run.
        if (u % 7000 == 500) dragon->PutContent(EmptyDish());
        dragon->Update();
        ASSERT_GE(dragon->GetSpot(), 0);
        ASSERT_LE(dragon->GetSpot(), 4);
        seen[dragon->GetAnimation()] += 1;
    }
    for (int a = 0; a < kDragonAnimationCount; ++a)
        EXPECT_GT(seen[a], 0) << "animation " << a << " never played";
}

}  // namespace
