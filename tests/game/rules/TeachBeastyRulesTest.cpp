/*
 * Checks the lesson minigame, in which a dragon moves between columns 128 pixels wide to catch
 * falling additions and avoid bricks. Most tests switch random spawning off, place the dragon and
 * an object by hand, and then step the model frame by frame, reading the frame report or the
 * model's state. The rest call the free functions for spawning, columns, animation changes,
 * results and the offer directly. At the end of a lesson the catch counts and remaining time go
 * through BuildResult, and ApplyResult then writes the learned additions and the wallet.
 */
#include "game/rules/TeachBeastyRules.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"

using namespace lesson;

namespace {

constexpr std::array<std::uint8_t, kAdditionCount> kAllOwned = {1, 1, 1, 1, 1, 1};

// Spawning is switched off after Start, so the objects a test places with SetSlot are the ones
// that fall and no random brick can disturb a long run.
LessonModel QuietLesson(int screenWidth = 1280) {
    LessonModel model;
    model.Start(screenWidth, kAllOwned);
    model.SetSpawning(false);
    return model;
}

// Runs frames until the predicate holds or the limit passes; returns the frames run.
template <typename Pred>
int RunUntil(LessonModel& model, Pred done, int limit = 2000) {
    int n = 0;
    // The condition is tested before the first frame, so a state that already holds costs no
    // frames. When the limit is reached the loop just stops, which is why callers check the
    // outcome themselves afterwards.
    while (!done() && n < limit) {
        model.Frame();
        ++n;
    }
    return n;
}

}  // namespace

TEST(TeachBeastySpawn, OnlyOwnedAdditionsAndAThirdBricks) {
    RandomSeed(1234);
    const std::array<std::uint8_t, kAdditionCount> onlyNut = {0, 0, 0, 0, 1, 0};
    int bricks = 0;
    const int draws = 9000;
    for (int i = 0; i < draws; ++i) {
        const int kind = DrawSpawnKind(onlyNut);
        ASSERT_TRUE(kind == kBrickKind || kind == 4) << kind;
        bricks += kind == kBrickKind;
    }
    // Of 9000 draws about 3000 should be bricks, give or take 300. That margin is more than six
    // standard deviations wide (one is about 45), so a change in the random sequence will not
    // upset it.
    EXPECT_NEAR(bricks, draws / 3, draws / 30);
}

TEST(TeachBeastySpawn, NothingOwnedDropsBricksInsteadOfHanging) {
    RandomSeed(7);
    // With no addition to choose from, a draw that repeats until it finds an owned one would never
    // return, so a brick must come out instead.
    const std::array<std::uint8_t, kAdditionCount> none{};
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(DrawSpawnKind(none), kBrickKind);
}

TEST(TeachBeastySpawn, SeededLessonFillsSlotsFromTheTop) {
    RandomSeed(99);
    LessonModel model;
    model.Start(1280, {1, 0, 0, 0, 0, 0});
    RunUntil(model, [&] { return model.Slots()[3].active; });
    const LessonSlot& s = model.Slots()[3];
    ASSERT_TRUE(s.active);
    // Column 3 puts the object at 3 * 128 + 60 = 444. The run stops on the first frame that shows
    // the slot active, so the object has hardly begun to fall.
    EXPECT_FLOAT_EQ(s.x, 3 * 128 + 60);
    EXPECT_TRUE(s.kind == kBrickKind || s.kind == 0);
    EXPECT_LE(s.y, 2.0f);
}

TEST(TeachBeastyColumns, PointerColumnStaysOnTheScreen) {
    // A width of 1280 gives columns 0 to 9 and 1024 gives 0 to 7. Pixel 127 is still column 0 and
    // 128 is column 1, while positions beyond either edge are held to the nearest column, such as
    // 1100 on a 1024 screen giving 7.
    struct Case {
        int x, width, column;
    } cases[] = {{0, 1280, 0},  {127, 1280, 0},  {128, 1280, 1},  {1279, 1280, 9}, {1500, 1280, 9},
                 {-5, 1280, 0}, {-300, 1280, 0}, {1100, 1024, 7}, {1023, 1024, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(ColumnForPointer(c.x, c.width), c.column) << c.x << " " << c.width;
    LessonModel model = QuietLesson(1024);
    model.PointAt(1200);
    EXPECT_FLOAT_EQ(model.TargetX(), 7 * 128 - 40);
}

TEST(TeachBeastyStates, EndOfAnimationTable) {
    // The three results are for a target left of the dragon (0 against 100), right of it (200) and
    // exactly at it. A standing dragon turns or starts running, but a running one whose target is
    // behind it or reached must first slow down through RunleftToLeft or RunrightToRight. The take
    // states lead on just like the states they began from.
    struct Case {
        int state, left, right, equal;
    } cases[] = {
        {StillLeft, LeftToRunleft, LeftToRight, StillLeft},
        {RunleftToLeft, LeftToRunleft, LeftToRight, StillLeft},
        {StillRight, RightToLeft, RightToRunright, StillRight},
        {RightTake, RightToLeft, RightToRunright, StillRight},
        {Runleft, Runleft, RunleftToLeft, RunleftToLeft},
        {RunleftTake, Runleft, RunleftToLeft, RunleftToLeft},
        {Runright, RunrightToRight, Runright, RunrightToRight},
        {RightToRunright, RunrightToRight, Runright, RunrightToRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextStateAfter(c.state, 0.0f, 100.0f), c.left) << c.state;
        EXPECT_EQ(NextStateAfter(c.state, 200.0f, 100.0f), c.right) << c.state;
        EXPECT_EQ(NextStateAfter(c.state, 100.0f, 100.0f), c.equal) << c.state;
    }
    EXPECT_EQ(TicksPerFrame(LeftToRight), 1);
    EXPECT_EQ(TicksPerFrame(Runright), 3);
    EXPECT_EQ(TicksPerFrame(Bricked), 6);
}

TEST(TeachBeastyMovement, KeyWalksColumnByColumnAndStopsAtTheEdge) {
    LessonModel model = QuietLesson();
    model.HoldKey(+1);
    // Both conditions are needed because the column number can reach 9 while the dragon is still
    // on its way to x 1112 (9 * 128 - 40).
    RunUntil(model, [&] { return model.Column() == 9 && model.DragonX() == model.TargetX(); });
    EXPECT_EQ(model.Column(), 9);
    EXPECT_FLOAT_EQ(model.DragonX(), 9 * 128 - 40);
    for (int i = 0; i < 30; ++i)
        model.Frame();
    EXPECT_EQ(model.Column(), 9);
    EXPECT_FLOAT_EQ(model.TargetX(), 9 * 128 - 40);
}

TEST(TeachBeastyCatch, WindowsByStateAndHeight) {
    // The object falls by 2 before it is tested, so an addition at 438 is judged at 440 and
    // caught, while 436 becomes 438 and is missed; at the lower end 499 is caught and 500 is not.
    // For bricks, 490 and 549 hit while 488 and 550 miss. Turning and taking states catch no
    // addition, yet a brick still hits a turning dragon.
    struct Case {
        int state;
        int kind;
        float y;  // before the frame's fall of 2
        bool caught;
    } cases[] = {
        {StillRight, 0, 438, true},
        {StillRight, 0, 497, true},
        {StillRight, 0, 498, false},
        {StillRight, 0, 436, false},
        {Runleft, 2, 460, true},
        {LeftToRight, 0, 460, false},
        {RightTake, 0, 460, false},
        {StillLeft, kBrickKind, 488, true},
        {StillLeft, kBrickKind, 486, false},
        {LeftToRight, kBrickKind, 547, true},
        {LeftToRight, kBrickKind, 548, false},
    };
    for (const Case& c : cases) {
        LessonModel model = QuietLesson();
        model.SetDragon(4, c.state);
        model.SetSlot(4, c.kind, c.y);
        const FrameReport report = model.Frame();
        const bool caught = c.kind == kBrickKind ? report.brickSound : report.caughtSound;
        EXPECT_EQ(caught, c.caught) << c.state << " " << c.kind << " " << c.y;
        if (c.caught && c.kind == kBrickKind) {
            EXPECT_EQ(model.State(), Bricked);
            EXPECT_TRUE(report.panelSlideOut);
        }
    }
}

TEST(TeachBeastyCatch, TakeCountsAtFrameFive) {
    LessonModel model = QuietLesson();
    model.SetDragon(2, StillRight);
    model.SetSlot(2, 3, 460);
    model.Frame();
    ASSERT_EQ(model.State(), RightTake);
    // The catch starts the take animation, but the count goes up only when that animation reaches
    // frame 5, and the slot is emptied with it.
    RunUntil(model, [&] { return model.Counts()[3] == 1; });
    EXPECT_EQ(model.AnimFrame(), 5);
    EXPECT_FALSE(model.Slots()[2].active);
    EXPECT_FALSE(model.Slots()[2].visible);
}

TEST(TeachBeastyCatch, RunningTakeCountsTheCaughtObjectNotTheColumnReached) {
    LessonModel model = QuietLesson();
    model.SetDragon(5, Runright);
    model.PointAt(1279);  // still running right
    model.SetSlot(5, 1, 460);
    // This decoy of another kind waits in the next column. If the take counted whatever lies in
    // the column reached by frame 5, Counts()[0] would rise instead of Counts()[1].
    model.SetSlot(6, 0, 100);  // far above the dragon's path
    model.Frame();
    ASSERT_EQ(model.State(), RunrightTake);
    RunUntil(model, [&] { return model.AnimFrame() == 5; });
    EXPECT_EQ(model.Counts()[1], 1);
    EXPECT_EQ(model.Counts()[0], 0);
    EXPECT_TRUE(model.Slots()[6].active);
}

TEST(TeachBeastyCatch, BrickDuringTakeEndsAndTheTakeDoesNotCount) {
    LessonModel model = QuietLesson();
    model.SetDragon(1, StillLeft);
    model.SetSlot(1, 0, 460);
    model.Frame();
    ASSERT_EQ(model.State(), LeftTake);
    // A brick placed in the same column at the brick window.
    LessonModel other = model;
    // The brick falls from 495 to 497, inside the brick window, and interrupts the take before
    // frame 5, so the addition caught earlier stays uncounted.
    other.SetSlot(1, kBrickKind, 495);
    other.Frame();
    ASSERT_EQ(other.State(), Bricked);
    RunUntil(other, [&] { return other.Finished(); });
    EXPECT_EQ(other.End(), LessonEnd::Brick);
    EXPECT_EQ(other.Counts()[0], 0);
    EXPECT_EQ(other.Slots()[1].alpha, 5);  // faded out, never below 5
}

TEST(TeachBeastyEnd, TenthCatchWinsAndPaysForTimeLeft) {
    LessonModel model = QuietLesson();
    model.SetDragon(0, StillRight);
    for (int n = 0; n < kWinCount; ++n) {
        model.SetSlot(0, 5, 460);
        RunUntil(model, [&] { return model.Counts()[5] == n + 1; });
        // The dragon has to stand again before the next object is placed, since a take catches
        // nothing. After the last catch the lesson is over, so Finished ends the wait as well.
        RunUntil(model, [&] { return model.State() == StillRight || model.Finished(); });
    }
    ASSERT_EQ(model.End(), LessonEnd::Won);
    // One coin is paid per 40 ticks left: 3000 / 40 = 75, 39 / 40 rounds down to 0, and a negative
    // timer pays nothing.
    EXPECT_EQ(LessonReward(3000), 75);
    EXPECT_EQ(LessonReward(39), 0);
    EXPECT_EQ(LessonReward(-1), 0);

    std::array<int, kAdditionCount> counts = {2, 0, 0, 0, 0, 10};
    const LessonResult result = BuildResult(LessonEnd::Won, counts, 3000, 150);
    EXPECT_EQ(result.title, 1);
    EXPECT_TRUE(result.won);
    ASSERT_EQ(result.lines.size(), 11u);
    EXPECT_EQ(result.lines[0].suffix, -1);
    EXPECT_EQ(result.lines[5].label, 20);
    EXPECT_EQ(result.lines[5].suffix, 21);
    EXPECT_EQ(result.lines[5].target, 10);
    // The time line shows seconds used out of 120. With 60 ticks to a second, 3000 ticks left are
    // 50 seconds, which makes 70.
    EXPECT_EQ(result.lines[6].target, 120 - 3000 / 60);
    EXPECT_TRUE(result.lines[7].empty);
    EXPECT_EQ(result.lines[8].target, 75);
    EXPECT_EQ(result.lines[10].start, 150);
    EXPECT_EQ(result.lines[10].target, 225);

    std::array<std::uint8_t, kAdditionCount> learned = {1, 0, 0, 0, 0, 0};
    std::int32_t wallet = 150;
    EXPECT_TRUE(ApplyResult(result, counts, learned, wallet));
    EXPECT_EQ(learned, (std::array<std::uint8_t, kAdditionCount>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(wallet, 225);
}

TEST(TeachBeastyEnd, TimeOutAtMinusOneLosesWithoutReward) {
    LessonModel model = QuietLesson();
    // The first frame takes the timer to 0 and the lesson goes on; it ends on the next one, at -1.
    model.SetTimer(1);
    EXPECT_EQ(model.Frame().end, LessonEnd::None);
    EXPECT_EQ(model.ClockSeconds(), 0);
    EXPECT_EQ(model.Frame().end, LessonEnd::TimeOut);
    model.Frame();
    EXPECT_EQ(model.Timer(), -1);  // frozen once ended

    std::array<int, kAdditionCount> counts = {9, 0, 0, 0, 0, 0};
    const LessonResult result = BuildResult(LessonEnd::TimeOut, counts, -1, 40);
    EXPECT_EQ(result.title, 0);
    EXPECT_EQ(result.lines[0].suffix, -1);
    EXPECT_EQ(result.lines[6].target, 120);
    EXPECT_EQ(result.lines[8].target, 0);
    EXPECT_EQ(result.lines[10].target, 40);
    std::array<std::uint8_t, kAdditionCount> learned{};
    std::int32_t wallet = 40;
    EXPECT_FALSE(ApplyResult(result, counts, learned, wallet));
    EXPECT_EQ(wallet, 40);
}

TEST(TeachBeastyOffer, PriceAndStartFollowWhatIsLeftAndTheMoney) {
    const std::array<std::uint8_t, kAdditionCount> allLearned = {1, 1, 1, 1, 1, 1};
    const std::array<std::uint8_t, kAdditionCount> oneLeft = {1, 1, 1, 1, 1, 0};
    // The price is shown while something is left to learn, and the start is offered only if the
    // wallet also covers it: 199 is too little for 200, and 200 is just enough.
    struct Case {
        std::array<std::uint8_t, kAdditionCount> learned;
        std::int32_t wallet;
        bool priceShown, startOffered;
    } cases[] = {{allLearned, 1000, false, false},
                 {oneLeft, 199, true, false},
                 {oneLeft, 200, true, true},
                 {{}, 5000, true, true}};
    for (const Case& c : cases) {
        const LessonOffer offer = OfferLesson(200, c.learned, c.wallet);
        EXPECT_EQ(offer.priceShown, c.priceShown) << c.wallet;
        EXPECT_EQ(offer.startOffered, c.startOffered) << c.wallet;
    }
    EXPECT_EQ(OfferLesson(200, {}, 0).toLearn, 6);

    std::int32_t wallet = 200;
    const LessonOffer offer = OfferLesson(200, oneLeft, wallet);
    EXPECT_TRUE(PayForLesson(offer, wallet));
    EXPECT_EQ(wallet, 0);
    // The offer was made when the wallet held 200, but payment looks at the wallet again, so the
    // same offer cannot be paid twice or drive the money below zero.
    EXPECT_FALSE(PayForLesson(offer, wallet));
    EXPECT_EQ(wallet, 0);
}
