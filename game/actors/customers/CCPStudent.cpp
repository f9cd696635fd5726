/*
 * Runs the student's visit as a state machine in RunState, stepped by tick_ and steered by
 * gotFood_ and patience_. Content idles start from Stay and waiting ones from Wait; the pick is
 * kept in idleChoice_ while its animation plays. Unlike the way from Wait back to Stay, the step
 * into anger is one way: from there he is either served or leaves. Once the reaction to food ends,
 * RunLeaving takes over with the settings in kLeaving.
 */
#include "game/actors/customers/CCPStudent.h"

#include "engine/base/Random.h"

// The order follows the Animation enum, which indexes it. Changing a frame count here also means
// checking the frame numbers used in RunState, such as 8 and 17 for GotFood and 18 for StayToWait.
const CustomerAnimation CCPStudent::kAnimations[AnimationCount] = {
    {u"/Customers/Student/Appear", 12, 6, 157, 31},
    {u"/Customers/Student/DisappearBad", 13, 6, 162, 31},
    {u"/Customers/Student/DisappearGood", 8, 6, 155, 30},
    {u"/Customers/Student/GotFood", 19, 6, 155, 30},
    {u"/Customers/Student/Nonsense", 76, 5, 158, 30},
    {u"/Customers/Student/Page", 25, 5, 150, 32},
    {u"/Customers/Student/Stay", 9, 6, 162, 33},
    {u"/Customers/Student/StayToWait", 19, 5, 159, 30},
    {u"/Customers/Student/Think", 38, 5, 156, 31},
    {u"/Customers/Student/LookLeft", 30, 5, 165, 31},
    {u"/Customers/Student/LookRight", 30, 5, 158, 31},
    {u"/Customers/Student/Wait", 17, 5, 180, 30},
    {u"/Customers/Student/WaitToAngry", 34, 5, 162, 30},
};

namespace {

constexpr CustomerSeatPlaces kPlaces{{212, 380, 548}, {251, 245, 251}};

// Idle choices: 0 Stay, 1 Think, 2 Page, 3 LookLeft, 4 LookRight.
constexpr int kIdle[5] = {CCPStudent::Stay, CCPStudent::Think, CCPStudent::Page,
                          CCPStudent::LookLeft, CCPStudent::LookRight};
// Choice 0 is Wait and choice 1 Nonsense, as set in StateWait.
constexpr int kWaiting[2] = {CCPStudent::Wait, CCPStudent::Nonsense};
constexpr char16_t kMiscLine[] = u"/Customers/Student/Misc/%02d";

// Out of 100: a blink or think often, a look round once patience dips, the third idle later.
constexpr CCClient::IdleOdds kStayOdds[] = {
    {0, 10, 10001, 1}, {10, 15, 9500, 3}, {15, 20, 9500, 4}, {20, 25, 8500, 2}};

// Pay, then the two ways of leaving.
constexpr CCClient::Leaving kLeaving{
    .appear = CCPStudent::Appear,
    .good = CCPStudent::DisappearGood,
    .bad = CCPStudent::DisappearBad,
    .payPause = 15,
    .content = {0, 36},
    .angry = {4, 31},
    .badLineFrame = 2,
    .badLine = u"/Customers/Student/Bad/%02d",
    .badLines = 2,
    .volume = 50,
    .badLineOnlyWhenSilent = true,
};

}  // namespace

CCPStudent::CCPStudent() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
}

bool CCPStudent::IsTalking() {
    return voice_.IsPlaying();
}

void CCPStudent::OnSeated() {
    foodSaid_ = 0;
}

void CCPStudent::OnGotFood() {
    SayFoodLine(voice_, u"/Customers/Student/Food/%02d", 3, 50);
}

void CCPStudent::RunState() {
    switch (state_) {
        case StateAppear:
            if (StepArrival(Appear, {2, 10, 24}) == 5) {
                Say(voice_, u"/Customers/Student/Appear/%02d", 5, 50, false);
            }
            break;
        case StateStay: {
            if (gotFood_) {
                // Served while content: the reaction starts halfway, at its frame 8.
                StartAnimation(GotFood, StateGotFood, 8);
                // The clock has to match the picture shown, or stepping would go back to frame 0:
                // at 6 ticks a frame, frame 8 begins at tick 48. It is set after StartAnimation,
                // once the new state has begun. The starting frame must stay below 17, where the
                // thanks are spoken.
                tick_ = 8 * TicksPerFrame(GotFood);
                break;
            }
            StayOrTurnToWait(StayToWait, kIdle, kStayOdds);
            break;
        }
        case StateStayAnim: {
            const int animation = kIdle[idleChoice_];
            const int frame = StepAnimation(animation, true);
            if (frame == FrameCount(animation)) {
                EnterState(StateStay);
            } else if ((animation == Think && frame == 16) || (animation == Page && frame == 8)) {
                // While he is talking the roll is not made at all, so a line already playing is
                // left to finish.
                if (!IsTalking() && Chance(10)) Say(voice_, kMiscLine, 1, 30, false);
            } else if ((animation == LookLeft || animation == LookRight) && frame == 8) {
                if (!IsTalking() && Chance(30)) {
                    Say(voice_, u"/Customers/Student/Greet/%02d", 3, 30, false);
                }
            }
            break;
        }
        case StateStayToWait: {
            const int frame = StepAnimation(StayToWait, true);
            if (frame == 10) Say(voice_, u"/Customers/Student/Wait/%02d", 2, 50, true);
            if (frame == FrameCount(StayToWait)) EnterState(StateWait);
            break;
        }
        case StateWait:
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ > kUneasyPatience) {
                // Frame 18 is the last of StayToWait's 19, so the turn is undone from where it
                // ended.
                StartAnimation(StayToWait, StateWaitToStay, 18);
            } else if (patience_ < kAngryPatience) {
                StartAnimation(WaitToAngry, StateToAngry);
                Say(voice_, u"/Customers/Student/Angry/%02d", 1, 50, true);
            } else {
                const int r = RandomRaw() % 40;
                // Below 5300, 10 rolls of 40, one in four, give Nonsense; from 5300 up he just
                // plays Wait.
                idleChoice_ = patience_ < 5300 && r < 10 ? 1 : 0;
                StartAnimation(kWaiting[idleChoice_], StateWaitAnim);
            }
            break;
        case StateWaitAnim:
            // idleChoice_ can hold up to 4 while he is content, but kWaiting has two entries, so
            // the index is forced to 0 or 1.
            StepInto(kWaiting[idleChoice_ == 1 ? 1 : 0], StateWait, true);
            break;
        case StateWaitToStay:
            // Food ends the backward turn at the next frame boundary. Going to Stay instead of
            // straight to GotFood gives him the shortened reaction that starts at frame 8.
            if (tick_ % TicksPerFrame(StayToWait) == 0 && gotFood_) {
                EnterState(StateStay);
            } else if (StepBackward(StayToWait, 18, false, false) == kBackDone) {
                EnterState(StateStay);
            }
            break;
        case StateToAngry:
            // Patience is not looked at during this turn, so a rise in the middle of it does not
            // stop him from becoming angry.
            StepInto(WaitToAngry, StateAngry, true);
            break;
        case StateAngry:
            // He does not calm down, whatever the patience does.
            if (gotFood_) {
                // Checked before patience, so food that arrives as patience runs out still counts.
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ <= 0) {
                StartAnimation(DisappearBad, StateDisappearBad);
            }
            break;
        case StateGotFood: {
            const int frame = StepAnimation(GotFood);
            // GotFood's frames run from 0 to 18, so the thanks come just before the end and carry
            // on into the pause before paying.
            if (frame == 17) {
                SayThanks(voice_, u"/Customers/Student/Good/%02d", u"/Customers/Student/Food/%02d",
                          4, 50);
            }
            if (frame == FrameCount(GotFood)) EnterState(StatePay);
            break;
        }
        default:
            // Takes the states without a case above, among them StatePay, which the reaction
            // enters when it ends.
            RunLeaving(kLeaving, voice_);
            break;
    }
}
