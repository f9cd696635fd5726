// The characters' scripts tick by tick: arrivals, idle choices, waiting, anger, the
// reaction to food and the two ways of leaving, with the lines they say.

#include <gtest/gtest.h>

#include <set>

#include "CustomerFixture.h"
#include "game/actors/customers/CCPElfGirl.h"
#include "game/actors/customers/CCPNeila.h"
#include "game/actors/customers/CCPStudent.h"

namespace {

// Plays customers' scripts one update at a time at a patience chosen by the test, then checks
// state, picture, alpha, spoken lines and money. A character is seated, run through its arrival
// and then driven to the state under test. Said hands over the lines spoken since it was last
// called, so tests also call it just to drop old ones. A line may keep others from being said
// until its stream ends, which ScriptStreamsEnd brings about. Many lines are picked from several
// variants, so tests compare the start of a path.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

template <class Character>
class CharacterTest : public CustomerWorld {
  protected:
    CharacterTest() {
        who.Initialize();
        who.Open();
    }
    // Seats the character at seat 1 with a cake ordered (and a drink) and runs `arrival`
    // updates.
    void Arrive(std::int32_t kind, int arrival, bool drink = false) {
        SeatOrder& order = Seat(1, kind, drink);
        order.waited = 1000;  // no quick-service cup
        // The order is filled in before the character takes the seat.
        Seat(who, 1);
        Run(who, arrival, 10000);
        ASSERT_TRUE(who.IsReady());
        Said();
    }
    // Runs at a patience until the state is `state`, at most `limit` updates.
    bool RunTo(std::int32_t state, std::int32_t patience, int limit = 2000) {
        // Gives false when the limit runs out first, so callers assert on the result.
        return RunUntil(who, patience, limit, [&] { return who.GetState() == state; });
    }
    // The idle choices started from Stay over `updates` updates at a patience.
    std::set<int> IdleChoices(std::int32_t patience, int updates) {
        std::set<int> choices;
        for (int i = 0; i < updates; ++i) {
            const std::int32_t before = who.GetState();
            who.SetPatience(patience);
            who.Update();
            // Only the update that goes from Stay into an idle counts, so each idle is noted once,
            // at its start, and the set drops repeats.
            if (before == StateStay && who.GetState() == StateStayAnim)
                choices.insert(who.GetIdleChoice());
        }
        return choices;
    }
    // The seat's flags are set before the character is told. Both are set, even when no drink was
    // ordered.
    void Serve() {
        LevelModel::Seats[1].cakeServed = 1;
        LevelModel::Seats[1].drinkServed = 1;
        who.OnServed();
    }
    CKTexture* Frame(int animation, int frame) { return who.AnimationFrame(animation, frame); }

    Character who;
};

// --- Elf girl ---

using ElfGirlTest = CharacterTest<CCPElfGirl>;

TEST_F(ElfGirlTest, ArrivesInSixtyFiveUpdatesGreetingAtTheFifthFrame) {
    Seat(1, CustomerElfGirl);
    Seat(who, 1);
    // A picture lasts 5 updates: 14 updates are still frame 2, the bubble comes at 15 with frame
    // 3, the greeting at 25 with frame 5, and thirteen pictures end at 65.
    Run(who, 14, 10000);
    EXPECT_FALSE(who.Cloud().IsShown());
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPElfGirl::Appear, 2));
    Run(who, 1, 10000);
    EXPECT_TRUE(who.Cloud().IsShown());
    Run(who, 9, 10000);
    EXPECT_TRUE(Said().empty());
    Run(who, 1, 10000);
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(StartsWith(said[0], "/Customers/ElfGirl/Appear/0"));
    EXPECT_EQ(LastVolume(), 60);
    Run(who, 39, 10000);
    EXPECT_FALSE(who.IsReady());
    Run(who, 1, 10000);
    EXPECT_TRUE(who.IsReady());
    EXPECT_EQ(who.GetState(), StateStay);
    EXPECT_EQ(who.Figure().GetAlpha(), 255);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPElfGirl::Appear, 12));
}

TEST_F(ElfGirlTest, IdlesOnlyWhenARawDrawFallsBelowFortyOfFortyEightHundred) {
    Arrive(CustomerElfGirl, 65);
    // Seeded after the arrival, so draws used there don't shift the count. The draws are recorded
    // first, then the same seed is set again to replay them for the character.
    RandomSeed(77);
    std::vector<int> draws;
    for (int i = 0; i < 5000; ++i)
        draws.push_back(RandomRaw());
    RandomSeed(77);
    std::size_t first = 0;
    // Finds the first draw that starts an idle. Its index equals the number of updates spent in
    // Stay only because each of those updates takes exactly one raw draw.
    while (first < draws.size() && draws[first] % 4800 >= 40)
        ++first;
    ASSERT_LT(first, draws.size());
    Run(who, static_cast<int>(first), 10000);
    EXPECT_EQ(who.GetState(), StateStay);
    Run(who, 1, 10000);
    EXPECT_EQ(who.GetState(), StateStayAnim);
    // The remainder is between 0 and 39, so dividing by 10 gives choice 0 to 3: 27 would give 2.
    EXPECT_EQ(who.GetIdleChoice(), draws[first] % 4800 / 10);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPElfGirl::Stay1 + who.GetIdleChoice(), 0));
}

TEST_F(ElfGirlTest, WaitsBelowSixThousandWithTheBallAndNotAtIt) {
    Arrive(CustomerElfGirl, 65);
    Run(who, 500, 6000);
    EXPECT_TRUE(who.GetState() == StateStay || who.GetState() == StateStayAnim);
    // An idle may be under way, and the wait is timed from Stay, so it has to finish before
    // patience drops.
    ASSERT_TRUE(RunTo(StateStay, 6000));
    Run(who, 1, 5999);
    EXPECT_EQ(who.GetState(), StateStayToWait);
    // The update above entered the state at tick 0. At 6 updates a picture, 30 reach frame 5 and
    // the ball, and 78 complete the thirteen pictures.
    Run(who, 29, 5999);
    EXPECT_TRUE(Said().empty());
    Run(who, 1, 5999);  // frame 5
    EXPECT_EQ(Said(), std::vector<std::string>{"/Customers/ElfGirl/Ball"});
    EXPECT_EQ(LastVolume(), 40);
    Run(who, 48, 5999);  // 13 frames of 6
    EXPECT_EQ(who.GetState(), StateWait);
    Run(who, 1, 5999);
    EXPECT_EQ(who.GetState(), StateWaitAnim);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPElfGirl::Wait, 0));
}

TEST_F(ElfGirlTest, FoodServedAsPatienceRunsOutStillGetsPaid) {
    Arrive(CustomerElfGirl, 65);
    ASSERT_TRUE(RunTo(StateWaitAnim, 3000));
    Serve();
    // Patience falls to 0 only after she is served; unserved, the same drop would send her away in
    // a huff.
    ASSERT_TRUE(RunUntil(who, 0, 10, [&] { return who.GetState() != StateWaitAnim; }));
    EXPECT_EQ(who.GetState(), StateWaitToStay);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPElfGirl::StayToWait, 12));
    // The way back plays the StayToWait pictures in reverse, 12 and then 11 after 6 updates.
    Run(who, 6, 0);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPElfGirl::StayToWait, 11));
    ASSERT_TRUE(RunTo(StatePay, 0));
    ASSERT_TRUE(RunUntil(who, 0, 600, [&] { return who.IsGone(); }));
    EXPECT_EQ(LevelModel::LevelMoney, 40);
}

TEST_F(ElfGirlTest, LeavesUnservedInAHuffAndComesBackOnHerArrivalPictureAtFullAlpha) {
    Arrive(CustomerElfGirl, 65);
    ASSERT_TRUE(RunTo(StateWaitAnim, 3000));
    ASSERT_TRUE(RunTo(StateDisappearBad, 0, 10));
    Said();
    // At 5 updates a picture, 40 reach frame 8. By frame 9 the bubble has lost four steps of 20,
    // leaving 175, and after 90 updates she is gone.
    Run(who, 39, 0);
    EXPECT_TRUE(Said().empty());
    Run(who, 1, 0);  // frame 8
    EXPECT_EQ(Said(), std::vector<std::string>{"/Customers/ElfGirl/Bad"});
    Run(who, 5, 0);  // frame 9
    EXPECT_EQ(who.Cloud().GetAlpha(), 255 - 20 * 4);
    Run(who, 44, 0);
    EXPECT_FALSE(who.IsGone());
    Run(who, 1, 0);
    EXPECT_TRUE(who.IsGone());
    // Being gone also puts her back to the start of her script, ready to be seated again.
    EXPECT_EQ(who.GetState(), StateAppear);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPElfGirl::Appear, 0));
    EXPECT_EQ(who.Figure().GetAlpha(), 255);
    EXPECT_EQ(LevelModel::LevelMoney, 0);
}

TEST_F(ElfGirlTest, ServedSheThanksPaysAndWavesGoodbye) {
    Arrive(CustomerElfGirl, 65);
    Serve();
    Run(who, 2, 10000);
    EXPECT_EQ(who.GetState(), StatePay);
    const std::vector<std::string> food = Said();
    ASSERT_EQ(food.size(), 1u);
    EXPECT_TRUE(StartsWith(food[0], "/Customers/ElfGirl/Food/"));
    // Ends the food line, so that it is no longer playing during the steps that follow.
    kit.ScriptStreamsEnd();
    Run(who, 15, 10000);
    EXPECT_EQ(who.GetState(), StateDisappearGood);
    EXPECT_EQ(Said(), std::vector<std::string>{"/Sounds/Game/Money"});
    Run(who, 25, 10000);
    EXPECT_EQ(Said(), std::vector<std::string>{"/Customers/ElfGirl/Good"});
    Run(who, 80, 10000);
    // After 105 updates of leaving she is invisible but still waiting in the pay state, not yet
    // back at her arrival.
    EXPECT_EQ(who.GetState(), StatePayWait);
    EXPECT_EQ(who.Figure().GetAlpha(), 0);
}

// --- Neila ---

using NeilaTest = CharacterTest<CCPNeila>;

TEST_F(NeilaTest, AlwaysIdlesWhileContentLookingRoundBelowNinetyFiveHundredHairBelowEightyFive) {
    Arrive(CustomerNeila, 72);
    // Whole sets are compared, so a choice that is missing fails as well as one too many;
    // thousands of updates give each allowed choice time to turn up. Exactly 9500 doesn't yet
    // allow 3 and 4.
    EXPECT_EQ(IdleChoices(9500, 6000), (std::set<int>{0, 1}));
    EXPECT_EQ(IdleChoices(9000, 8000), (std::set<int>{0, 1, 3, 4}));
    EXPECT_EQ(IdleChoices(8000, 8000), (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(NeilaTest, ArrivalFadesInByTwentyFourAStep) {
    Seat(1, CustomerNeila);
    Seat(who, 1);
    Run(who, 6, 10000);
    // A step takes 6 updates and adds 24 to a start of 10: one step gives 34, ten give 250. The
    // arrival ends at 72 updates.
    EXPECT_EQ(who.Figure().GetAlpha(), 34);
    Run(who, 54, 10000);
    EXPECT_EQ(who.Figure().GetAlpha(), 250);
    Run(who, 11, 10000);
    EXPECT_FALSE(who.IsReady());
    Run(who, 1, 10000);
    EXPECT_TRUE(who.IsReady());
}

TEST_F(NeilaTest, LinesSaidOnlyWhenSilentWaitForTheLastLineToEnd) {
    Arrive(CustomerNeila, 72);
    ASSERT_TRUE(RunTo(StateStay, 10000));
    // Set before the food line starts, so that it goes on playing until the test ends it.
    shortLines = false;
    who.OnGotFood();  // a food line, still playing
    Said();
    ASSERT_TRUE(RunTo(StateStayToWait, 5000));
    // Fifty updates at 5 a picture reach the frame where a waiting line is due, but the food line
    // still holds the voice.
    Run(who, 50, 5000);  // frame 10 of StayToWait
    EXPECT_TRUE(Said().empty());
    ASSERT_TRUE(RunTo(StateWait, 5000));
    kit.ScriptStreamsEnd();
    // High patience brings her back to Stay, so the same frame can be reached a second time, now
    // in silence.
    ASSERT_TRUE(RunTo(StateWaitToStay, 9000));
    ASSERT_TRUE(RunTo(StateStayToWait, 5000));
    Run(who, 50, 5000);
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(StartsWith(said[0], "/Customers/Neila/Wait/"));
}

TEST_F(NeilaTest, TurnsAngryBelowFiveHundredAndCalmsDownOnlyAboveIt) {
    Arrive(CustomerNeila, 72);
    ASSERT_TRUE(RunTo(StateToAngry, 400));
    bool angryLine = false;
    // Other lines may have been said on the way, so one angry line among them is enough.
    for (const std::string& line : Said())
        angryLine |= StartsWith(line, "/Customers/Neila/Angry/");
    EXPECT_TRUE(angryLine);
    ASSERT_TRUE(RunTo(StateAngry, 400, 101));
    // Exactly 500 keeps her angry however long it lasts; 501 calms her at the next update.
    Run(who, 300, 500);
    EXPECT_EQ(who.GetState(), StateAngry);
    Run(who, 1, 501);
    EXPECT_EQ(who.GetState(), StateFromAngry);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPNeila::WaitToAngry, 19));
    Run(who, 10, 501);  // frame 19 holds for the first step
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPNeila::WaitToAngry, 18));
    ASSERT_TRUE(RunTo(StateWait, 501, 200));
}

TEST_F(NeilaTest, HerReactionPlaysOverThePictureInPlaceAndAFoodLineBeforeLeavesOnlyGoodOnes) {
    Arrive(CustomerNeila, 72, true);
    ASSERT_TRUE(RunTo(StateWaitAnim, 3000));
    // Only the cake has come and the drink is still due, so this call brings a food line and not
    // yet the full reaction.
    LevelModel::Seats[1].cakeServed = 1;
    who.OnGotFood();
    EXPECT_TRUE(who.HasSaidFoodLine());
    kit.ScriptStreamsEnd();
    Said();
    Serve();
    ASSERT_TRUE(RunTo(StateGotFood, 3000, 200));
    // Kept from the start of the reaction, to show that changing pictures doesn't move her.
    const float x = who.Figure().GetX();
    const float y = who.Figure().GetY();
    Run(who, 6, 3000);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPNeila::GotFood, 1));
    EXPECT_FLOAT_EQ(who.Figure().GetX(), x);
    EXPECT_FLOAT_EQ(who.Figure().GetY(), y);
    Run(who, 6, 3000);
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(StartsWith(said[0], "/Customers/Neila/Good/"));
    // The reaction takes 30 updates, five pictures of 6, and then she pays.
    Run(who, 18, 3000);
    EXPECT_EQ(who.GetState(), StatePay);
}

TEST_F(NeilaTest, LeavingUnservedSheAndHerBubbleFadeAway) {
    Arrive(CustomerNeila, 72);
    ASSERT_TRUE(RunTo(StateAngry, 400));
    Run(who, 1, 0);
    ASSERT_EQ(who.GetState(), StateDisappearBad);
    Run(who, 45, 0);  // frame 9
    // By frame 9, at 5 updates a picture, both have lost 22 of 255. They must fade together, and
    // the whole exit takes 100 updates.
    EXPECT_EQ(who.Figure().GetAlpha(), 233);
    EXPECT_EQ(who.Cloud().GetAlpha(), 233);
    Run(who, 54, 0);
    EXPECT_FALSE(who.IsGone());
    Run(who, 1, 0);
    EXPECT_TRUE(who.IsGone());
    EXPECT_EQ(who.Figure().GetAlpha(), 0);
}

// --- Student ---

using StudentTest = CharacterTest<CCPStudent>;

TEST_F(StudentTest, ServedDuringAnIdleHeFinishesItAtOnceAndReactsFromFrameEight) {
    Arrive(CustomerStudent, 72);
    ASSERT_TRUE(RunTo(StateStayAnim, 10000));
    const int idle = who.GetIdleChoice();
    // Maps an idle choice to its animation, in the order of the choices, so that its length and
    // pace can be looked up.
    const int animations[5] = {CCPStudent::Stay, CCPStudent::Think, CCPStudent::Page,
                               CCPStudent::LookLeft, CCPStudent::LookRight};
    const int animation = animations[idle];
    const int ticks = CCPStudent::kAnimations[animation].ticks;
    const int count = CCPStudent::kAnimations[animation].count;
    Serve();
    // Being served cuts the idle short: its last picture must show within the time of one picture,
    // whichever idle was drawn.
    ASSERT_TRUE(RunUntil(who, 10000, ticks,
                         [&] { return who.Figure().GetTexture() == Frame(animation, count - 1); }));
    Run(who, ticks, 10000);
    EXPECT_EQ(who.GetState(), StateStay);
    Run(who, 1, 10000);
    EXPECT_EQ(who.GetState(), StateGotFood);
    // The reaction starts part of the way in: tick 48 at 6 updates a picture is frame 8.
    EXPECT_EQ(who.GetTick(), 48);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPStudent::GotFood, 8));
    Run(who, 6, 10000);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPStudent::GotFood, 9));
}

TEST_F(StudentTest, ServedWhileWaitingHeReactsFromTheFirstFrame) {
    Arrive(CustomerStudent, 72);
    ASSERT_TRUE(RunTo(StateWait, 3000));
    Serve();
    Run(who, 1, 3000);
    EXPECT_EQ(who.GetState(), StateGotFood);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPStudent::GotFood, 0));
    // Nineteen pictures of 6 updates and one more to change state. From a wait the whole reaction
    // is played.
    ASSERT_TRUE(RunTo(StatePay, 3000, 6 * 19 + 1));
}

TEST_F(StudentTest, OnceAngryHeStaysAngryUntilHeLeaves) {
    Arrive(CustomerStudent, 72);
    ASSERT_TRUE(RunTo(StateAngry, 400));
    // Patience of 9000 would calm Neila, but the student has no way back from anger; only patience
    // 0 moves him on.
    Run(who, 1000, 9000);
    EXPECT_EQ(who.GetState(), StateAngry);
    Run(who, 1, 0);
    EXPECT_EQ(who.GetState(), StateDisappearBad);
    Said();
    Run(who, 12, 0);  // frame 2
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(StartsWith(said[0], "/Customers/Student/Bad/"));
    // With the 12 updates above, his exit takes at most 90.
    ASSERT_TRUE(RunUntil(who, 0, 13 * 6, [&] { return who.IsGone(); }));
    EXPECT_EQ(who.Figure().GetAlpha(), 0);
}

TEST_F(StudentTest, AFoodLineAfterTheFirstItemLeavesOnlyTheGoodLinesForTheEnd) {
    // The closing line is drawn at random, so several seeds are tried; a line of another kind
    // among the candidates would probably turn up in one of them.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        CCPStudent student;
        student.Initialize();
        student.Open();
        Seat(1, CustomerStudent, true).waited = 1000;
        Seat(student, 1);
        Run(student, 72, 10000);
        // Called before either item is marked as served, so the food line is already spent when
        // the reaction picks its own.
        student.OnGotFood();
        kit.ScriptStreamsEnd();
        Said();
        // Seeded here, after the arrival has used its draws, so that the seed bears on the
        // reaction.
        RandomSeed(seed);
        LevelModel::Seats[1].cakeServed = LevelModel::Seats[1].drinkServed = 1;
        student.OnServed();
        ASSERT_TRUE(RunUntil(student, 10000, 400, [&] { return student.GetState() == StatePay; }));
        bool good = false;
        for (const std::string& line : Said())
            good |= StartsWith(line, "/Customers/Student/Good/");
        EXPECT_TRUE(good) << seed;
        // The next student must start in silence, or a line still playing could keep his own from
        // being said.
        kit.ScriptStreamsEnd();
    }
}

}  // namespace
