/*
 * Runs a seated customer as a state machine: each RunState call advances the current animation,
 * and the two resting states, StateStay and StateWait, choose what plays next. Both look at served
 * food before patience, so a late delivery still wins over leaving. Idle looks come from comparing
 * LooksNow with the seen flags, which are filled at the end of the arrival and renewed at each
 * idle choice. Both ways out, paid or angry, end with cloud_ made transparent.
 */
#include "game/actors/customers/CCPWerewolf.h"

#include "engine/base/Random.h"

// Rows follow the order of enum Animation, because the states use those values to pick a row; a
// new animation goes at the same place in both.
const CustomerAnimation CCPWerewolf::kAnimations[AnimationCount] = {
    {u"/Customers/Werewolf/Appear", 22, 6, 199, 90},
    {u"/Customers/Werewolf/Blink", 30, 5, 199, 113},
    {u"/Customers/Werewolf/DisappearBad", 37, 6, 180, 98},
    {u"/Customers/Werewolf/DisappearGood", 9, 7, 184, 112},
    {u"/Customers/Werewolf/Flowers", 31, 4, 173, 91},
    {u"/Customers/Werewolf/LookAround", 30, 5, 199, 111},
    {u"/Customers/Werewolf/LookBottom", 30, 5, 199, 115},
    {u"/Customers/Werewolf/LookLeft", 30, 5, 199, 112},
    {u"/Customers/Werewolf/LookRight", 30, 5, 193, 111},
    {u"/Customers/Werewolf/Sad", 30, 5, 206, 158},
    {u"/Customers/Werewolf/Smile", 59, 5, 199, 108},
    {u"/Customers/Werewolf/Stay", 30, 6, 199, 113},
    {u"/Customers/Werewolf/StayToSad", 49, 6, 199, 115},
};

namespace {

constexpr CustomerSeatPlaces kPlaces{{212, 380, 548}, {201, 195, 201}};
// Idle choices: 0 Stay, 1 Blink, 2 Smile, 3 LookAround, 4 LookBottom, 5 LookRight, 6 LookLeft.
constexpr int kIdle[7] = {CCPWerewolf::Stay,       CCPWerewolf::Blink,      CCPWerewolf::Smile,
                          CCPWerewolf::LookAround, CCPWerewolf::LookBottom, CCPWerewolf::LookRight,
                          CCPWerewolf::LookLeft};
// A line is picked by its index here, not by the number in its path: index 1 is Food/02. The draw
// RandomU8(0, 4) is tied to these five rows, as RandomU8(0, 2) is to the three below.
constexpr const char16_t* kOwnItemLines[5] = {
    u"/Customers/Werewolf/Food/00", u"/Customers/Werewolf/Food/02", u"/Customers/Werewolf/Food/03",
    u"/Customers/Werewolf/Food/04", u"/Customers/Werewolf/Food/05"};
constexpr const char16_t* kNeighbourLines[3] = {
    u"/Customers/Werewolf/Food/00", u"/Customers/Werewolf/Food/01", u"/Customers/Werewolf/Food/03"};

}  // namespace

CCPWerewolf::CCPWerewolf() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
}

// StateStayAnim asks this before a remark, so that an idle line does not cut into one still
// playing; the sad, thankful and angry lines are started without asking.
bool CCPWerewolf::IsTalking() {
    return voice_.IsPlaying();
}

CCPWerewolf::Looks CCPWerewolf::LooksNow() const {
    // A served flag counts only if that kind of dish was ordered and the order is still waiting.
    auto served = [](std::int32_t seat) {
        const SeatOrder& order = OrderOf(seat);
        return order.state == SeatWaiting && ((order.cake.type == DishCake && order.cakeServed) ||
                                              (order.drink.type == DishDrink && order.drinkServed));
    };
    Looks looks;
    // The bounds are tested before the lookup, so the first seat does not ask for seat -1 nor the
    // last one for a seat past the end.
    looks.left = seat_ > 0 && served(seat_ - 1);
    looks.right = seat_ < kSeatCount - 1 && served(seat_ + 1);
    looks.own = served(seat_);
    return looks;
}

void CCPWerewolf::RunState() {
    switch (state_) {
        case StateAppear: {
            const int frame = StepArrival(Appear, {8, 15, 16});
            // What is already on the trays when he has sat down is taken as seen; otherwise his
            // first StateStay would react to food that came before him.
            if (frame == FrameCount(Appear)) {
                const Looks now = LooksNow();
                seenLeft_ = now.left;
                seenRight_ = now.right;
                seenOwn_ = now.own;
            } else if (frame == 6) {
                Say(voice_, u"/Customers/Werewolf/Appear/%02d", 6, 50, false);
            }
            break;
        }
        case StateStay: {
            if (gotFood_) {
                StartAnimation(Flowers, StateGotFood);
                break;
            }
            if (patience_ < kAngryPatience) {
                StartAnimation(StayToSad, StateStayToWait);
                break;
            }
            // One look at a time, his own tray first; the other news counts as seen.
            const Looks now = LooksNow();
            int look = -1;
            if (now.own && !seenOwn_) {
                look = 4;
            } else if (now.left && !seenLeft_) {
                look = 5;
            } else if (now.right && !seenRight_) {
                look = 6;
            }
            // Stored when false too: once a neighbour's order is over the flag drops, so the next
            // customer served there is news again.
            seenLeft_ = now.left;
            seenRight_ = now.right;
            seenOwn_ = now.own;
            if (look < 0) {
                // Of the values 0 to 99, 0-9 blink, 10-13 smile, 14-16 look around and the other
                // 83 just stay; the looks down and sideways come only from news.
                const int r = RandomRaw() % 100;
                look = r < 10 ? 1 : r < 14 ? 2 : r < 17 ? 3 : 0;
            }
            idleChoice_ = look;
            StartAnimation(kIdle[idleChoice_], StateStayAnim);
            break;
        }
        case StateStayAnim: {
            const int animation = kIdle[idleChoice_];
            const int frame = StepAnimation(animation, true);
            if (frame == FrameCount(animation)) {
                EnterState(StateStay);
            } else if (frame == 10 && animation == LookBottom && !IsTalking()) {
                SayNumbered(voice_, kOwnItemLines[RandomU8(0, 4)], 0, 50, false);
            } else if (frame == 10 && (animation == LookLeft || animation == LookRight)) {
                if (Chance(30) && !IsTalking()) {
                    SayNumbered(voice_, kNeighbourLines[RandomU8(0, 2)], 0, 40, false);
                }
            }
            break;
        }
        case StateStayToWait: {
            if (tick_ % TicksPerFrame(StayToSad) != 0) break;
            // Food cuts the turn to sadness short: the frame is taken as the end, 49, which leads
            // to StateWait, and that starts Flowers. The tick test above keeps the cut on a frame
            // boundary.
            const int frame = gotFood_ ? FrameCount(StayToSad) : StepAnimation(StayToSad);
            if (frame == 4) Say(voice_, u"/Customers/Werewolf/Food/%02d", 5, 50, true);
            if (frame == FrameCount(StayToSad)) EnterState(StateWait);
            break;
        }
        case StateWait:
            if (gotFood_) {
                StartAnimation(Flowers, StateGotFood);
            } else if (patience_ <= 0) {
                StartAnimation(DisappearBad, StateDisappearBad);
            } else if (patience_ > kUneasyPatience) {
                // Two limits keep him from wavering: at a patience of 3000 a content werewolf
                // stays content, since StateStay tests kAngryPatience, while a sad one stays sad
                // until he passes kUneasyPatience. 48 is the last of the 49 frames counted from 0,
                // where the backward run begins.
                StartAnimation(StayToSad, StateWaitToStay, 48);
            } else {
                idleChoice_ = 0;
                StartAnimation(Sad, StateWaitAnim);
            }
            break;
        case StateWaitAnim:
            StepInto(Sad, StateWait, true);
            break;
        case StateWaitToStay:
            if (StepBackward(StayToSad, 48, false, true) == kBackDone) EnterState(StateStay);
            break;
        case StateGotFood: {
            const int frame = StepAnimation(Flowers);
            if (frame == 17) Say(voice_, u"/Customers/Werewolf/Good/%02d", 7, 50, true);
            if (frame == FrameCount(Flowers)) EnterState(StatePay);
            break;
        }
        case StatePay:
            PayAfter(7, DisappearGood);
            break;
        case StateDisappearGood:
            if (StepLeaveContent(DisappearGood, Appear, {4, 50}) == FrameCount(DisappearGood)) {
                cloud_.SetAlpha(0);
            }
            break;
        case StateDisappearBad: {
            const int frame = StepAnimation(DisappearBad);
            if (frame == kNoStep) break;
            // The end is handled before the alpha line below, so the figure is not made opaque
            // again once the visit is over.
            if (frame == FrameCount(DisappearBad)) {
                EndDisappearBad(Appear, 0);
                cloud_.SetAlpha(0);
                break;
            }
            figure_.SetAlpha(255);
            if (frame == 19) Say(voice_, u"/Customers/Werewolf/Bad/00", 0, 50, true);
            break;
        }
        default:
            break;
    }
}
