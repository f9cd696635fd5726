/*
 * Drives Neila from arrival to departure through RunState, which reads state_ and uses the base
 * class helpers to step animations and change state. Stay and Wait are the hubs: both check
 * gotFood_ and patience_, store an idle in idleChoice_ and hand over to an animation state that
 * comes back to its hub. Anger is reached through Wait and, if patience returns, leads back there.
 * Paying and leaving are described by kLeaving and run by RunLeaving.
 */
#include "game/actors/customers/CCPNeila.h"

#include "engine/base/Random.h"

// Rows are looked up by the Animation enum, so a row added or moved here needs the same change
// there. The frame counts also fix the starting pictures of the backward plays in RunState.
const CustomerAnimation CCPNeila::kAnimations[AnimationCount] = {
    {u"/Customers/Neila/Appear", 12, 6, 184, 55},
    {u"/Customers/Neila/Blink", 7, 5, 193, 55},
    {u"/Customers/Neila/DisappearBad", 20, 5, 174, 55},
    {u"/Customers/Neila/DisappearGood", 8, 6, 181, 55},
    {u"/Customers/Neila/GotFood", 5, 6, 0, 0},  // played in place
    {u"/Customers/Neila/Hair", 41, 5, 159, 55},
    {u"/Customers/Neila/LookLeft", 41, 5, 193, 55},
    {u"/Customers/Neila/LookRight", 41, 5, 190, 55},
    {u"/Customers/Neila/StayToWait", 21, 5, 173, 55},
    {u"/Customers/Neila/Stay", 26, 5, 193, 55},
    {u"/Customers/Neila/Wait", 26, 5, 183, 55},
    {u"/Customers/Neila/WaitAndTired", 54, 5, 172, 55},
    {u"/Customers/Neila/WaitToAngry", 20, 5, 169, 55},
};

namespace {

// The first three numbers are the seats' x, 168 apart; the second three are their y, with the
// middle seat 6 higher on screen.
constexpr CustomerSeatPlaces kPlaces{{217, 385, 553}, {226, 220, 226}};

// The idle animation of each idle choice: 0 Stay, 1 Blink, 2 Hair, 3 LookLeft, 4 LookRight.
constexpr int kIdle[5] = {CCPNeila::Stay, CCPNeila::Blink, CCPNeila::Hair, CCPNeila::LookLeft,
                          CCPNeila::LookRight};
// The wait animation of each choice: 0 Wait, 1 WaitAndTired.
constexpr int kWaiting[2] = {CCPNeila::Wait, CCPNeila::WaitAndTired};

// Out of 100: a blink or think often, a look round once patience dips, the third idle later.
constexpr CCClient::IdleOdds kStayOdds[] = {
    {0, 10, 10001, 1}, {10, 15, 9500, 3}, {15, 20, 9500, 4}, {20, 25, 8500, 2}};

// Pay, then the two ways of leaving.
constexpr CCClient::Leaving kLeaving{
    .appear = CCPNeila::Appear,
    .good = CCPNeila::DisappearGood,
    .bad = CCPNeila::DisappearBad,
    .payPause = 15,
    .content = {0, 34},
    .angry = {8, 22},
    .badLineFrame = 5,
    .badLine = u"/Customers/Neila/Bad/%02d",
    .badLines = 2,
    .volume = 40,
    .badLineOnlyWhenSilent = true,
};

}  // namespace

CCPNeila::CCPNeila() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
}

bool CCPNeila::IsTalking() {
    return voice_.IsPlaying();
}

void CCPNeila::OnSeated() {
    foodSaid_ = 0;
}

void CCPNeila::OnGotFood() {
    SayFoodLine(voice_, u"/Customers/Neila/Food/%02d", 3, 40);
}

void CCPNeila::RunState() {
    switch (state_) {
        case StateAppear:
            if (StepArrival(Appear, {2, 10, 24}) == 5) {
                Say(voice_, u"/Customers/Neila/Appear/%02d", 4, 40, false);
            }
            break;
        case StateStay: {
            // Tested before a new idle is chosen, so a served Neila does not start another one.
            if (gotFood_) {
                // No StartAnimation here, as the reaction is drawn over the picture already on
                // screen.
                EnterState(StateGotFood);
                break;
            }
            StayOrTurnToWait(StayToWait, kIdle, kStayOdds);
            break;
        }
        case StateStayAnim: {
            // idleChoice_ indexes kIdle here but kWaiting in the wait states, so its meaning
            // depends on state_.
            const int animation = kIdle[idleChoice_];
            const int frame = StepAnimation(animation, true);
            if (frame == FrameCount(animation)) {
                EnterState(StateStay);
            } else if (animation == Hair && frame == 16) {
                if (!IsTalking() && Chance(10)) {
                    Say(voice_, u"/Customers/Neila/Misc/%02d", 1, 20, false);
                }
            } else if ((animation == LookLeft || animation == LookRight) && frame == 8) {
                if (Chance(30) && !IsTalking()) {
                    Say(voice_, u"/Customers/Neila/Greet/%02d", 3, 20, false);
                }
            }
            break;
        }
        case StateStayToWait: {
            const int frame = StepAnimation(StayToWait, true);
            if (frame == 10) Say(voice_, u"/Customers/Neila/Wait/%02d", 4, 40, true);
            if (frame == FrameCount(StayToWait)) EnterState(StateWait);
            break;
        }
        case StateWait: {
            if (gotFood_) {
                EnterState(StateGotFood);
            } else if (patience_ < kAngryPatience) {
                StartAnimation(WaitToAngry, StateToAngry);
                Say(voice_, u"/Customers/Neila/Angry/%02d", 2, 40, true);
            } else if (patience_ > kUneasyPatience) {
                // StayToWait has 21 frames; starting at 20, the last, lets the same pictures run
                // backwards as the way back to content.
                StartAnimation(StayToWait, StateWaitToStay, 20);
            } else {
                const int r = RandomRaw() % 60;
                // Below 5300, 10 rolls of 60, one in six, give the tired animation. At 5300 or
                // more the roll is ignored and she plays Wait.
                idleChoice_ = patience_ < 5300 && r < 10 ? 1 : 0;
                StartAnimation(kWaiting[idleChoice_], StateWaitAnim);
            }
            break;
        }
        case StateWaitAnim:
            // Mapping to 1 or 0 keeps the index inside the two entries of kWaiting, even for an
            // idle choice as high as 4.
            StepInto(kWaiting[idleChoice_ == 1 ? 1 : 0], StateWait, true);
            break;
        case StateWaitToStay:
            if (StepBackward(StayToWait, 20, true, true) == kBackDone) EnterState(StateStay);
            break;
        case StateToAngry:
            // Once food is there the turn is dropped without stepping it further. StateAngry,
            // entered next, passes her on to the reaction.
            if (gotFood_ || StepAnimation(WaitToAngry) == FrameCount(WaitToAngry)) {
                EnterState(StateAngry);
            }
            break;
        case StateAngry:
            // Food comes before the patience test, so being served at patience 0 still leads to
            // paying.
            if (gotFood_) {
                EnterState(StateGotFood);
            } else if (patience_ <= 0) {
                StartAnimation(DisappearBad, StateDisappearBad);
            } else if (patience_ > kAngryPatience) {
                // 19 is the last of WaitToAngry's 20 frames.
                StartAnimation(WaitToAngry, StateFromAngry, 19);
            }
            break;
        case StateFromAngry:
            // Goes back to Wait even if patience is already high; Wait then starts the turn to
            // Stay by itself.
            if (StepBackward(WaitToAngry, 19, true, true) == kBackDone) EnterState(StateWait);
            break;
        case StateGotFood: {
            // Played over the picture on screen, keeping its place and size.
            const int frame = StepAnimation(GotFood);
            if (frame == 2) {
                SayThanks(voice_, u"/Customers/Neila/Good/%02d", u"/Customers/Neila/Food/%02d", 4,
                          40);
            }
            if (frame == FrameCount(GotFood)) EnterState(StatePay);
            break;
        }
        default:
            // StatePay and the two disappearing states land here, and so would a new state that is
            // given no case of its own.
            RunLeaving(kLeaving, voice_);
            break;
    }
}
