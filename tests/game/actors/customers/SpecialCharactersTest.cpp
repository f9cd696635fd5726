// The twins, the ghost, the mage, the werewolf and the witch, tick by tick: what sets each
// apart from the shared machine.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CustomerFixture.h"
#include "game/actors/customers/CCPGhost.h"
#include "game/actors/customers/CCPMage.h"
#include "game/actors/customers/CCPTwins.h"
#include "game/actors/customers/CCPWerewolf.h"
#include "game/actors/customers/CCPWitch.h"

namespace {

// With a start position of 0, rfind can match only at the very beginning, so the rest of the text
// is not searched. An empty prefix matches every text.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines)
        if (StartsWith(line, prefix)) return true;
    return false;
}

// One fixture for every character: a test suite is an alias such as SpecialTest<CCPTwins>, and
// inside it who is that character. The character is opened but has no seat until a test calls
// Arrive or seats it itself. Tests then drive it by updates at a chosen patience, changing the
// seat's order in LevelModel between them. gtest builds the fixture anew for each test, so who
// carries nothing from one test to the next.
template <class Character>
class SpecialTest : public CustomerWorld {
  protected:
    SpecialTest() {
        who.Initialize();
        who.Open();
    }
    // Checks the length of the arrival to the update: after arrival - 1 updates the character must
    // not be ready, and after one more it must be. The last Said() throws away the lines of the
    // arrival, so a test that follows sees just what is said from then on.
    void Arrive(int seat, std::int32_t kind, int arrival, bool drink = false) {
        Seat(seat, kind, drink).waited = 1000;
        Seat(who, seat);
        Run(who, arrival - 1, 10000);
        ASSERT_FALSE(who.IsReady());
        Run(who, 1, 10000);
        ASSERT_TRUE(who.IsReady());
        Said();
    }
    // Returns whether the state came up within limit updates, so callers wrap it in ASSERT_TRUE. A
    // tight limit thereby doubles as a check of how long a change may take.
    bool RunTo(std::int32_t state, std::int32_t patience, int limit = 3000) {
        return RunUntil(who, patience, limit, [&] { return who.GetState() == state; });
    }
    // Collects the idle choices made at one patience. A choice counts only on the update that goes
    // from StateStay to StateStayAnim, so an idle already running when the call starts, perhaps
    // picked at another patience, is left out.
    std::set<int> IdleChoices(std::int32_t patience, int updates) {
        std::set<int> choices;
        for (int i = 0; i < updates; ++i) {
            const std::int32_t before = who.GetState();
            Step(who, patience);
            if (before == StateStay && who.GetState() == StateStayAnim)
                choices.insert(who.GetIdleChoice());
        }
        return choices;
    }
    // Tests compare this pointer with the figure's texture, which tells the exact frame shown and
    // not merely one that looks alike.
    CKTexture* Frame(int animation, int frame) { return who.AnimationFrame(animation, frame); }

    Character who;
};

// --- Twins ---

using TwinsTest = SpecialTest<CCPTwins>;

TEST_F(TwinsTest, TheyCoverTheirSeatAndTheNext) {
    // The same point lies inside the span they cover once seated, so this shows that without a
    // seat they are not hit.
    EXPECT_FALSE(who.HitTest(600, 300));
    who.SetSeat(1);
    // Both edges are tested: the span runs from 548 to 883 inclusive, 336 pixels wide.
    EXPECT_FALSE(who.HitTest(547, 300));
    EXPECT_TRUE(who.HitTest(548, 300));
    EXPECT_TRUE(who.HitTest(883, 300));
    EXPECT_FALSE(who.HitTest(884, 300));
    // Between their two seats, the middle one not raised.
    EXPECT_FLOAT_EQ(who.Cloud().GetX(), 658);
    EXPECT_FLOAT_EQ(who.Cloud().GetY(), 165);
    EXPECT_FLOAT_EQ(who.Tray().GetX(), 685);
    EXPECT_FLOAT_EQ(who.Coin().GetY(), 325);
    EXPECT_FLOAT_EQ(who.Figure().GetX(), 500 + 127);
}

// A half order is announced with OnGotFood and the completed one with OnServed, each after the
// seat's served flag is set. Only the second leads to the thank-you and to StatePay. The money
// arrives without the test collecting the coin.
TEST_F(TwinsTest, TheFirstItemGetsAClapTheSecondAClapAThankYouAndThePayment) {
    Arrive(0, CustomerTwins, 78, true);
    LevelModel::Seats[0].cakeServed = 1;
    who.OnGotFood();
    ASSERT_TRUE(RunTo(StateGotFood, 10000));
    // Clapping moves on one frame every 5 updates: 25 updates reach frame 5, and the later 100
    // reach frame 20.
    Run(who, 25, 10000);  // frame 5
    const std::vector<std::string> claps = Said();
    ASSERT_EQ(claps.size(), 1u);
    EXPECT_TRUE(StartsWith(claps[0], "/Customers/Twins/Claps/0"));
    Run(who, 120, 10000);
    EXPECT_TRUE(Said().empty());  // no thank-you for half an order
    EXPECT_EQ(who.GetState(), StateStay);
    EXPECT_EQ(who.GetServedSeen(), 1);

    LevelModel::Seats[0].drinkServed = 1;
    who.OnServed();
    ASSERT_TRUE(RunTo(StateGotFood, 10000, 400));
    Run(who, 100, 10000);  // frame 20
    const std::vector<std::string> lines = Said();
    EXPECT_TRUE(AnyStartsWith(lines, "/Customers/Twins/Claps/"));
    EXPECT_TRUE(AnyStartsWith(lines, "/Customers/Twins/Good/"));
    ASSERT_TRUE(RunTo(StatePay, 10000, 50));
    ASSERT_TRUE(RunUntil(who, 10000, 600, [&] { return who.IsGone(); }));
    EXPECT_EQ(LevelModel::LevelMoney, 40);
}

// Out of the waiting animation there are two ways back. After half an order they play the whole
// return, 22 steps of 6 updates and one more, 133 in all, and at patience 3000 fall back to
// waiting. After a full order they are in StatePay 6 updates into the return.
TEST_F(TwinsTest, ServedWhileWaitingTheyOnlyComeBackAndAFullOrderPaysWithoutClapping) {
    Arrive(0, CustomerTwins, 78, true);
    ASSERT_TRUE(RunTo(StateWaitAnim, 3000));
    // No call announces this cake: the flag in the seat alone has to bring them out of waiting.
    LevelModel::Seats[0].cakeServed = 1;
    ASSERT_TRUE(RunTo(StateWaitToStay, 3000, 7));
    ASSERT_TRUE(RunTo(StateStay, 3000, 22 * 6 + 1));
    ASSERT_TRUE(RunTo(StateWaitAnim, 3000));
    // Drops what was said so far, so the check for claps at the end covers the completed order
    // alone.
    Said();
    LevelModel::Seats[0].drinkServed = 1;
    who.OnServed();
    ASSERT_TRUE(RunTo(StateWaitToStay, 3000, 7));
    Run(who, 6, 3000);
    EXPECT_EQ(who.GetState(), StatePay);
    EXPECT_FALSE(AnyStartsWith(Said(), "/Customers/Twins/Claps/"));
}

TEST_F(TwinsTest, TheirJokeEndsInTwoLaughsWithOneDigitNamesPannedApart) {
    Arrive(0, CustomerTwins, 78);
    // Idles are picked at random, hence the high limit for getting the one wanted. Records and
    // lines are cleared right after it starts, so the two laughs and two pannings counted below
    // belong to this joke.
    ASSERT_TRUE(RunUntil(who, 9000, 20000, [&] {
        return who.GetState() == StateStayAnim && who.GetIdleChoice() == 2;
    }));
    kit.ClearRecords();
    Said();
    Run(who, 150, 9000);  // frame 25
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(StartsWith(said[0], "/Customers/Twins/Laugh/0_"));
    EXPECT_TRUE(StartsWith(said[1], "/Customers/Twins/Laugh/1_"));
    // Equal length means a single digit after the underscore; a name ending in 0_07 would be one
    // character longer.
    EXPECT_EQ(said[0].size(), std::string("/Customers/Twins/Laugh/0_0").size());
    std::vector<int> pans;
    for (const FakeChannelCall& call : kit.channelCalls)
        if (call.op == FakeChannelOp::SetPanning) pans.push_back(call.value);
    EXPECT_EQ(pans, (std::vector<int>{-25, 25}));
}

// The parade position takes the place of a seat number, and the offsets stay the same as at a
// seat: the figure stands 127 right of its place (390 here, 500 at seat 1) and the bubble 158
// right of it (548 here, 658 there).
TEST_F(TwinsTest, InTheParadeTheyStandAtTheirOwnPlaceReadNoOrderAndPayNothing) {
    SceneMode = SceneModeParade;
    for (int seat = 0; seat < 3; ++seat)
        Seat(seat, CustomerNeila).cakeServed = 1;  // the seats' money must stay untouched
    who.SetSeat(CCPTwins::kParadePosition);
    who.SetActive(true);
    EXPECT_FLOAT_EQ(who.Figure().GetX(), 390 + 127);
    EXPECT_FLOAT_EQ(who.Figure().GetY(), 245 + 53);
    EXPECT_FLOAT_EQ(who.Cloud().GetX(), 548);
    who.OnServed();
    ASSERT_TRUE(RunUntil(who, 10000, 1000, [&] { return who.IsGone(); }));
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    EXPECT_EQ(CupWon[3], 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

// --- Ghost ---

using GhostTest = SpecialTest<CCPGhost>;

TEST_F(GhostTest, ItIdlesRarelyJokingOnlyWhilePatientBitingItsNailsBelow) {
    Arrive(1, CustomerGhost, 65);
    EXPECT_EQ(who.Figure().GetTexture(), &who.StillPicture());
    // Comparing whole sets asks for two things, that each listed choice turns up and that no other
    // does. The idles are rare, so 40000 updates are run to give each choice its chance.
    EXPECT_EQ(IdleChoices(9000, 40000), (std::set<int>{0, 1}));
    EXPECT_EQ(IdleChoices(5000, 40000), (std::set<int>{0, 2}));
    EXPECT_NE(who.GetState(), StateWait);
}

// The fade steps back one arrival frame every 5 updates: frame 12 on entry, frame 9 after 15
// updates. With 49 and 1 more that makes 65 updates, 13 steps for frames 12 to 0, as long as the
// arrival itself.
TEST_F(GhostTest, PatienceGoneItFadesOutThroughItsArrivalBackwards) {
    Arrive(1, CustomerGhost, 65);
    ASSERT_TRUE(RunTo(StateStay, 10000));
    Run(who, 1, 0);
    EXPECT_EQ(who.GetState(), StateDisappearBad);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPGhost::Appear, 12));
    Run(who, 15, 0);  // step 3
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPGhost::Appear, 9));
    EXPECT_EQ(who.Cloud().GetAlpha(), 230);
    EXPECT_EQ(who.Figure().GetAlpha(), 230);
    Run(who, 49, 0);
    EXPECT_FALSE(who.IsGone());
    Run(who, 1, 0);
    EXPECT_TRUE(who.IsGone());
}

// The cases sit on both sides of the limit: 6001 wins and 6000 does not, while in the parade even
// 9000 wins nothing. Joy advances every 5 updates, so 44 updates are still short of the ninth step
// and the 45th completes it, giving the cup and opening the cups sub-scene together.
TEST_F(GhostTest, ServedWhilePatientItWinsCupEightAtTheNinthFrameOfItsJoy) {
    struct Case {
        std::int32_t patience;
        std::int32_t mode;
        std::uint8_t won;
    };
    for (Case c : {Case{6001, SceneModeLevel, 1}, Case{6000, SceneModeLevel, 0},
                   Case{9000, SceneModeParade, 0}}) {
        // The cups and the current sub-scene are global and outlive the ghost of each case. The
        // first case wins, so without this reset the next two would find its cup and sub-scene and
        // fail.
        CupWon.fill(0);
        CKEngine::RunSubScene(0);
        SceneMode = c.mode;
        CCPGhost ghost;
        ghost.Initialize();
        ghost.Open();
        Seat(2, CustomerGhost).waited = 1000;
        Seat(ghost, 2);
        Run(ghost, 65, c.patience);
        ASSERT_TRUE(RunUntil(ghost, c.patience, 20, [&] { return ghost.GetState() == StateStay; }));
        LevelModel::Seats[2].cakeServed = 1;
        ghost.OnServed();
        Run(ghost, 1, c.patience);
        ASSERT_EQ(ghost.GetState(), StateGotFood);
        Run(ghost, 44, c.patience);
        EXPECT_EQ(CupWon[8], 0) << c.patience;
        Run(ghost, 1, c.patience);
        EXPECT_EQ(CupWon[8], c.won) << c.patience;
        EXPECT_EQ(CKEngine::GetCurrentSubScene(), c.won ? SubSceneIdCups : 0);
    }
}

TEST_F(GhostTest, OnlyTheFigureHoversWhileDrawn) {
    Arrive(1, CustomerGhost, 65);
    // The counter has run since the arrival began: 65 updates plus these 92 make 157. There the
    // sine is at its peak, so the drawn shift is nearly the full 10 pixels and can't be mistaken
    // for rounding.
    Run(who, 92, 10000);  // hover counter 157: sin(1.57) is about 1
    ASSERT_EQ(who.GetHover(), 157u);
    const float y = who.Figure().GetY();
    kit.ClearRecords();
    who.Render();
    ASSERT_FALSE(kit.quads.empty());
    EXPECT_NEAR(kit.quads[0].v[0].y, y + std::sin(1.57f) * 10, 0.01);
    // The shift belongs to the drawing alone. Were it kept in the figure's position, it would add
    // up from one frame to the next.
    EXPECT_FLOAT_EQ(who.Figure().GetY(), y);
}

// --- Mage ---

using MageTest = SpecialTest<CCPMage>;

// Arrive is not used because the pictures midway matter. Frames last 5 updates: 55 show frame 11,
// and 60 would be frame 12, where the second animation starts at its frame 0. Each stage has its
// own offset from the place at 380: 160, then 165, then 157. The counts 55, 5, 89 and 1 add up to
// 150.
TEST_F(MageTest, HisArrivalLastsOneHundredFiftyUpdatesAndJumpsToItsSecondPartAtFrameTwelve) {
    Seat(1, CustomerMage);
    Seat(who, 1);
    EXPECT_FLOAT_EQ(who.Figure().GetX(), 380 + 160);
    Run(who, 55, 10000);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPMage::Appear, 11));
    EXPECT_FLOAT_EQ(who.Figure().GetX(), 380 + 165);
    Run(who, 5, 10000);
    EXPECT_EQ(who.Figure().GetTexture(), Frame(CCPMage::Appear2, 0));
    EXPECT_FLOAT_EQ(who.Figure().GetX(), 380 + 157);
    EXPECT_FLOAT_EQ(who.Figure().GetY(), 215 + 4);
    Run(who, 89, 10000);
    EXPECT_FALSE(who.IsReady());
    Run(who, 1, 10000);
    EXPECT_TRUE(who.IsReady());
}

// Both limits are strict. At 6000 he stays content and at 5999 the next update from StateStay puts
// him in StateWait; at 500 he stays angry and at 501 he starts to calm. He calms into waiting and
// not into contentment, since 501 is still far below 6000.
TEST_F(MageTest, HeWaitsAtOnceBelowSixThousandAndCalmsDownAboveFiveHundred) {
    Arrive(1, CustomerMage, 150);
    Run(who, 600, 6000);
    EXPECT_TRUE(who.GetState() == StateStay || who.GetState() == StateStayAnim);
    ASSERT_TRUE(RunTo(StateStay, 6000));
    Run(who, 1, 5999);
    EXPECT_EQ(who.GetState(), StateWait);
    ASSERT_TRUE(RunTo(StateAngry, 400));
    Run(who, 200, 500);
    EXPECT_EQ(who.GetState(), StateAngry);
    Run(who, 1, 501);
    EXPECT_EQ(who.GetState(), StateFromAngry);
    ASSERT_TRUE(RunTo(StateWait, 501, 20 * 5 + 6));
}

TEST_F(MageTest, ServedHeFadesHisLastPictureOverTwentySevenUpdates) {
    Arrive(1, CustomerMage, 150);
    LevelModel::Seats[1].cakeServed = 1;
    who.OnServed();
    ASSERT_TRUE(RunTo(StatePay, 10000));
    CKTexture* last = who.Figure().GetTexture();
    Run(who, 29, 10000);
    EXPECT_EQ(who.GetState(), StatePay);
    Run(who, 1, 10000);
    ASSERT_EQ(who.GetState(), StateDisappearGood);
    EXPECT_TRUE(who.Coin().IsActive());
    Run(who, 24, 10000);
    // The alpha drops by 31 every 3 updates, so 24 updates make 8 drops and leave 7. A ninth drop
    // would pass below zero, and by the 27th update he has moved on to StatePayWait.
    EXPECT_EQ(who.Figure().GetAlpha(), 255 - 31 * 8);
    EXPECT_EQ(who.Figure().GetTexture(), last);
    Run(who, 3, 10000);
    EXPECT_EQ(who.GetState(), StatePayWait);
}

// Storming off takes ten steps of 5 updates: the hit has been heard by step 4, he is down to alpha
// 100 at step 9, and he is gone after 20 + 25 + 5 = 50 updates.
TEST_F(MageTest, UnservedHeStormsOffWithAHit) {
    Arrive(1, CustomerMage, 150);
    ASSERT_TRUE(RunTo(StateAngry, 400));
    Run(who, 1, 0);
    ASSERT_EQ(who.GetState(), StateDisappearBad);
    Said();
    Run(who, 20, 0);  // step 4
    EXPECT_TRUE(AnyStartsWith(Said(), "/Customers/Mage/Hit"));
    Run(who, 25, 0);  // step 9
    EXPECT_EQ(who.Figure().GetAlpha(), 100);
    Run(who, 5, 0);
    EXPECT_TRUE(who.IsGone());
}

// --- Werewolf ---

using WerewolfTest = SpecialTest<CCPWerewolf>;

// Between the two limits he keeps the mood he is in: content at 5000 if he was content, yet still
// waiting at 6000 once he has begun to wait. Dropping to 499 or rising to 6001 is what changes it,
// so a patience wavering in between does not make him flip back and forth.
TEST_F(WerewolfTest, HeStaysContentDownToFiveHundredAndCheersUpOnlyAboveSixThousand) {
    Arrive(1, CustomerWerewolf, 132);
    Run(who, 1000, 5000);
    EXPECT_TRUE(who.GetState() == StateStay || who.GetState() == StateStayAnim);
    ASSERT_TRUE(RunTo(StateStayToWait, 499));
    ASSERT_TRUE(RunTo(StateWaitAnim, 499));
    Run(who, 600, 6000);
    EXPECT_TRUE(who.GetState() == StateWait || who.GetState() == StateWaitAnim);
    ASSERT_TRUE(RunTo(StateWaitToStay, 6001, 200));
    ASSERT_TRUE(RunTo(StateStay, 6001, 48 * 6 + 7));
}

TEST_F(WerewolfTest, HeLooksOnceAtEachNewlyServedItemHisOwnFirst) {
    Seat(1, CustomerNeila);
    Arrive(0, CustomerWerewolf, 132, true);
    ASSERT_TRUE(RunTo(StateStay, 10000));
    // Both his own cake and his neighbour's come at once: one look, at his tray.
    LevelModel::Seats[0].cakeServed = 1;
    LevelModel::Seats[1].cakeServed = 1;
    Run(who, 1, 10000);
    EXPECT_EQ(who.GetState(), StateStayAnim);
    EXPECT_EQ(who.GetIdleChoice(), 4);  // LookBottom
    // The neighbour's cake came in the same update as his own and got no look of its own. Thirty
    // further idles show that it counts as seen and is not looked at late.
    for (int look = 0; look < 30; ++look) {
        ASSERT_TRUE(RunTo(StateStay, 10000));
        Run(who, 1, 10000);
        EXPECT_LT(who.GetIdleChoice(), 4);  // nothing new: no look again
    }
    // A neighbour served later, while he idles, is looked at when the idle ends.
    LevelModel::Seats[1].cakeServed = 0;
    // The cleared flag stands through the rest of this idle and one update from StateStay before
    // it is set again, so that the second cake is a new serving to him and not the one he already
    // knows.
    ASSERT_TRUE(RunTo(StateStay, 10000));
    Run(who, 1, 10000);
    LevelModel::Seats[1].cakeServed = 1;
    ASSERT_TRUE(RunTo(StateStay, 10000));
    Run(who, 1, 10000);
    EXPECT_EQ(who.GetIdleChoice(), 6);  // LookLeft, toward seat 1
}

// The whole list is compared, so a second line or another number would fail. He is still fully
// opaque 114 updates in and fades only after that.
TEST_F(WerewolfTest, UnservedHeSaysHisOneFixedLine) {
    Arrive(1, CustomerWerewolf, 132);
    ASSERT_TRUE(RunTo(StateWaitAnim, 400));
    ASSERT_TRUE(RunTo(StateDisappearBad, 0));
    Said();
    Run(who, 19 * 6, 0);
    EXPECT_EQ(Said(), std::vector<std::string>{"/Customers/Werewolf/Bad/00"});
    EXPECT_EQ(who.Figure().GetAlpha(), 255);
    ASSERT_TRUE(RunUntil(who, 0, 200, [&] { return who.IsGone(); }));
    EXPECT_EQ(who.Figure().GetAlpha(), 0);
}

// --- Witch ---

using WitchTest = SpecialTest<CCPWitch>;

// Counting from the start of the state, the item is visible from update 108 up to 260 and hidden
// at 261 (108 + 15 + 137 + 1). In the second conjuring it appears at update 126 instead, but again
// stays for 153 updates.
TEST_F(WitchTest, HerConjuredItemShowsInItsWindowOfEachConjuring) {
    Arrive(1, CustomerWitch, 120);
    ASSERT_TRUE(RunTo(StateStay, 3000));
    Run(who, 1, 3000);
    ASSERT_EQ(who.GetState(), StateStayToWait);  // Materialize
    Run(who, 107, 3000);
    EXPECT_FALSE(who.ItemImage().IsVisible());
    Run(who, 1, 3000);
    EXPECT_TRUE(who.ItemImage().IsVisible());
    EXPECT_EQ(who.ItemImage().GetAlpha(), 0);
    // The item animations follow one another from ItemApple, so the choice added to it gives the
    // animation of the item picked.
    EXPECT_EQ(who.ItemImage().GetTexture(), Frame(CCPWitch::ItemApple + who.GetItemChoice(), 0));
    EXPECT_FLOAT_EQ(who.ItemImage().GetX(), who.Figure().GetX() + 75);
    Run(who, 15, 3000);  // the sixth step
    EXPECT_EQ(who.ItemImage().GetAlpha(), 255);
    Run(who, 137, 3000);
    EXPECT_EQ(who.ItemImage().GetAlpha(), 50);
    EXPECT_TRUE(who.ItemImage().IsVisible());
    Run(who, 1, 3000);  // 261 updates in
    EXPECT_FALSE(who.ItemImage().IsVisible());
    ASSERT_TRUE(RunTo(StateWaitAnim, 3000, 20));  // Rematerialize
    Run(who, 125, 3000);
    EXPECT_FALSE(who.ItemImage().IsVisible());
    Run(who, 1, 3000);
    EXPECT_TRUE(who.ItemImage().IsVisible());
    Run(who, 153, 3000);
    EXPECT_FALSE(who.ItemImage().IsVisible());
}

// Patience is 0 for 200 updates and she still goes on conjuring. She leaves only when that
// animation has ended, within 71 updates more.
TEST_F(WitchTest, SheNoticesHerPatienceRanOutOnlyBetweenTwoConjurings) {
    Arrive(1, CustomerWitch, 120);
    ASSERT_TRUE(RunTo(StateStayToWait, 3000));
    Run(who, 200, 0);
    EXPECT_EQ(who.GetState(), StateStayToWait);
    ASSERT_TRUE(RunTo(StateDisappearBad, 0, 71));
    Run(who, 14 * 6, 0);
    EXPECT_TRUE(AnyStartsWith(Said(), "/Customers/Witch/Caw"));
}

TEST_F(WitchTest, HerSongEndsAfterItsLastFrameOrAtOnceWhenSheIsServed) {
    Arrive(1, CustomerWitch, 120);
    ASSERT_TRUE(RunUntil(who, 10000, 20000, [&] {
        return who.GetState() == StateStayAnim && who.GetIdleChoice() == 2;
    }));
    EXPECT_TRUE(AnyStartsWith(Said(), "/Customers/Witch/Sing/"));
    EXPECT_EQ(LastVolume(), 0);
    // The song lasts 396 updates, 66 steps of 6: after 395 she is still singing and one more ends
    // it.
    Run(who, 395, 10000);
    EXPECT_EQ(who.GetState(), StateStayAnim);
    Run(who, 1, 10000);
    EXPECT_EQ(who.GetState(), StateStay);

    ASSERT_TRUE(RunUntil(who, 10000, 20000, [&] {
        return who.GetState() == StateStayAnim && who.GetIdleChoice() == 2;
    }));
    // Serving her 2 updates into the song leaves 4 to the next step, which is where she notices
    // it.
    Run(who, 2, 10000);
    LevelModel::Seats[1].cakeServed = 1;
    who.OnServed();
    Run(who, 4, 10000);  // the next 6-tick step
    EXPECT_EQ(who.GetState(), StateStay);
}

// The same character object is used for all visits and is only deactivated between them, so what
// it remembers of a food line carries over. Later visits never call OnGotFood, yet the flag is
// already set on arrival.
TEST_F(WitchTest, AFoodLineOnAnEarlierVisitLeavesHerOnlyGoodLinesForTheLevel) {
    Arrive(1, CustomerWitch, 120);
    who.OnGotFood();
    LevelModel::Seats[1].cakeServed = 1;
    who.OnServed();
    ASSERT_TRUE(RunUntil(who, 10000, 1000, [&] { return who.IsGone(); }));
    who.SetActive(false);
    // Several seeds are tried because one visit could pick a good line by chance.
    for (std::uint32_t seed : {3u, 4u, 5u, 6u}) {
        RandomSeed(seed);
        Arrive(1, CustomerWitch, 120);
        EXPECT_TRUE(who.HasSaidFoodLine());
        LevelModel::Seats[1].cakeServed = 1;
        who.OnServed();
        ASSERT_TRUE(RunTo(StatePay, 10000, 300));
        EXPECT_TRUE(AnyStartsWith(Said(), "/Customers/Witch/Good/")) << seed;
        ASSERT_TRUE(RunUntil(who, 10000, 1000, [&] { return who.IsGone(); }));
        who.SetActive(false);
    }
}

}  // namespace
