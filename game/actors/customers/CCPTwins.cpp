/*
 * Plays two customers who share one figure, one order and two neighbouring seats. RunState steps
 * the visit by tick_, but besides gotFood_ and patience_ it compares ServedCount with servedSeen_,
 * so that a single dish already earns a reaction before the order is complete. servedSeen_ must be
 * brought up to date whenever a dish has been reacted to, or the same dish would set off the
 * clapping again. The placing, panning and hit test methods spread the pair over both seats and
 * also handle the parade position.
 */
#include "game/actors/customers/CCPTwins.h"

#include "engine/base/Random.h"
#include "engine/base/Screen.h"

// Indexed by the Animation enum, so both must keep the same order. The last two numbers are the
// picture's offset from the base position; PlaceFigure repeats those of Appear, 127 and 53.
const CustomerAnimation CCPTwins::kAnimations[AnimationCount] = {
    {u"/Customers/Twins/Appear", 13, 6, 127, 53},
    {u"/Customers/Twins/Blink", 13, 7, 129, 53},
    {u"/Customers/Twins/DisappearBad", 35, 6, 123, 59},
    {u"/Customers/Twins/DisappearGood", 7, 6, 115, 53},
    {u"/Customers/Twins/GotFood", 29, 5, 92, 21},
    {u"/Customers/Twins/Joke", 36, 6, 117, 52},
    {u"/Customers/Twins/Mirror", 37, 6, 102, 52},
    {u"/Customers/Twins/Stay", 13, 7, 127, 53},
    {u"/Customers/Twins/StayToWait", 10, 5, 127, 53},
    {u"/Customers/Twins/Wait", 37, 6, 118, 52},
    {u"/Customers/Twins/WaitToSad", 32, 5, 127, 52},
    {u"/Customers/Twins/WaitToStay", 22, 6, 127, 52},
};

namespace {

constexpr CustomerSeatPlaces kPlaces{{332, 500, 668}, {241, 235, 241}};
constexpr float kParadeX = 390;
constexpr float kParadeY = 245;
// Idle choices: 0 Stay, 1 Blink, 2 Joke, 3 Mirror.
constexpr int kIdle[4] = {CCPTwins::Stay, CCPTwins::Blink, CCPTwins::Joke, CCPTwins::Mirror};
// Out of 100: a blink often, a joke once patience dips, the mirror later.
constexpr CCClient::IdleOdds kStayOdds[] = {
    {0, 15, 10001, 1}, {15, 25, 9500, 2}, {25, 35, 8500, 3}};

// The parade position, the parts and the hit box all subtract this, so they move together when the
// screen is not wide.
float NarrowShift() {
    return WideMode ? 0.0f : 128.0f;
}

// Pay, then the two ways of leaving.
constexpr CCClient::Leaving kLeaving{
    .appear = CCPTwins::Appear,
    .good = CCPTwins::DisappearGood,
    .bad = CCPTwins::DisappearBad,
    .payPause = 15,
    .content = {0, 38},
    .angry = {25, 26},
    .badLineFrame = 5,
    .badLine = u"/Customers/Twins/Bad/%02d",
    .badLines = 1,
    .volume = 40,
    .badLineOnlyWhenSilent = false,
};

}  // namespace

CCPTwins::CCPTwins() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
    AddSound(&claps_);
    AddSound(&laugh0_);
    AddSound(&laugh1_);
}

// The claps are left out, so clapping does not hold back the laughter that StateStayAnim starts
// only in silence.
bool CCPTwins::IsTalking() {
    return voice_.IsPlaying() || laugh0_.IsPlaying() || laugh1_.IsPlaying();
}

// The base class goes first; then the figure is placed and the count of dishes starts again from
// none.
void CCPTwins::OnOpened() {
    CCClient::OnOpened();
    PlaceFigure();
    servedSeen_ = 0;
}

// At a seat the base position is used as it stands; only the parade replaces it.
void CCPTwins::PlaceFigure() {
    if (seat_ == kParadePosition) {
        baseX_ = kParadeX - NarrowShift();
        baseY_ = kParadeY;
    }
    figure_.SetPosition(baseX_ + 127, baseY_ + 53);
}

// A position outside the valid range leaves the parts where they were. For seat 1 on a wide screen
// the cloud's x is 490 + 168 = 658, the tray's 685 and the coin's 698; on a narrow one they are
// 128 less.
void CCPTwins::PlaceParts(std::int32_t position) {
    // Between their two seats; in the parade, at the same distance from the figure.
    if (position < 0 || position > kParadePosition) return;
    const float shift = NarrowShift();
    if (position == kParadePosition) {
        const float x = kParadeX - shift;
        cloud_.SetPosition(x + 158, 165);
        tray_.SetPosition(x + 185, 460);
        coin_.SetPosition(x + 198, 325);
        return;
    }
    const float p = static_cast<float>(position);
    cloud_.SetPosition(490 + 168 * p - shift, 165);
    tray_.SetPosition(516 + 169 * p - shift, 460);
    coin_.SetPosition(530 + 168 * p - shift, 325);
}

// The second laugh sits 50 to the right of the other sounds, so the two are heard apart: seat 0
// gives -25 and 25, seat 1 gives 25 and 75. The parade is panned like seat 1.
void CCPTwins::PanSounds(std::int32_t position) {
    const int p = position == kParadePosition ? 1 : position;
    voice_.SetPanning(p * 50 - 25);
    claps_.SetPanning(p * 50 - 25);
    laugh0_.SetPanning(p * 50 - 25);
    laugh1_.SetPanning(p * 50 + 25);
}

// The box is two seats of 168 wide. For seat 0 on a wide screen it takes x from 380 up to but not
// including 716. Without a seat nothing is hit.
bool CCPTwins::HitTest(float x, float y) {
    if (seat_ < 0) return false;
    const float left = 380.0f + 168.0f * static_cast<float>(seat_) - NarrowShift();
    return x >= left && x < left + 336.0f && y >= 165.0f && y < 510.0f;
}

// Gives 0 to 2. A half that was not ordered has type DishNone and does not count, whatever its
// served flag says, so an order of cake alone stops at 1.
std::uint8_t CCPTwins::ServedCount() const {
    const SeatOrder& order = Order();
    return static_cast<std::uint8_t>((order.cakeServed && order.cake.type != DishNone ? 1 : 0) +
                                     (order.drinkServed && order.drink.type != DishNone ? 1 : 0));
}

void CCPTwins::RunState() {
    switch (state_) {
        case StateAppear: {
            const int frame = StepArrival(Appear, {2, 10, 24});
            // Dishes handed over during the arrival become the starting count, so Stay reacts only
            // to later ones or to gotFood_.
            if (frame == FrameCount(Appear)) {
                servedSeen_ = ServedCount();
            } else if (frame == 5) {
                Say(voice_, u"/Customers/Twins/Appear/%02d", 7, 40, false);
            }
            break;
        }
        case StateStay: {
            servedNow_ = ServedCount();
            // With a cake and a drink ordered, the first dish raises the count from 0 to 1 and
            // starts the clapping while gotFood_ is still false.
            if (gotFood_ || servedNow_ > servedSeen_) {
                servedSeen_ = servedNow_;
                StartAnimation(GotFood, StateGotFood);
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
            } else if (animation == Joke && frame == 25 && !IsTalking()) {
                Say(laugh0_, u"/Customers/Twins/Laugh/0_%d", 3, 30, false);
                Say(laugh1_, u"/Customers/Twins/Laugh/1_%d", 3, 30, false);
            }
            break;
        }
        case StateStayToWait:
            StepInto(StayToWait, StateWait);
            break;
        case StateWait:
        case StateWaitAnim: {
            // The tick test applies only while the animation runs, so a fresh StateWait acts at
            // once and a running one is cut only between frames.
            if (state_ == StateWaitAnim && tick_ % TicksPerFrame(Wait) != 0) break;
            servedNow_ = ServedCount();
            // A new dish cheers them up even if patience is still low. Stay then looks at patience
            // again and may turn them back to waiting.
            if (gotFood_ || patience_ > kUneasyPatience || servedNow_ > servedSeen_) {
                servedSeen_ = servedNow_;
                StartAnimation(WaitToStay, StateWaitToStay);
            } else if (patience_ < kAngryPatience) {
                StartAnimation(WaitToSad, StateToAngry);
            } else if (state_ == StateWait) {
                idleChoice_ = 0;
                StartAnimation(Wait, StateWaitAnim);
            } else {
                StepInto(Wait, StateWait);
            }
            break;
        }
        case StateWaitToStay: {
            const int frame = StepAnimation(WaitToStay);
            // Leaves before the gotFood_ test on ticks without a new frame; otherwise food would
            // cut the picture short.
            if (frame == kNoStep) break;
            if (frame == FrameCount(WaitToStay) || gotFood_) {
                // A complete order goes straight to paying, without the clapping.
                EnterState(gotFood_ ? StatePay : StateStay);
            }
            break;
        }
        case StateToAngry: {
            const int frame = StepAnimation(WaitToSad);
            if (frame == 5) Say(voice_, u"/Customers/Twins/Sad/%02d", 4, 40, true);
            if (frame == FrameCount(WaitToSad)) EnterState(StateAngry);
            break;
        }
        case StateAngry:
            // One dish out of two is not enough here; only a complete order or more patience lifts
            // them out of the sulk.
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ <= 0) {
                StartAnimation(DisappearBad, StateDisappearBad);
            } else if (patience_ > kAngryPatience) {
                // 31 is the last of WaitToSad's 32 frames.
                StartAnimation(WaitToSad, StateFromAngry, 31);
            }
            break;
        case StateFromAngry:
            // Back in Wait, the count is compared again, so a dish served while they were angry
            // gets noticed there.
            if (StepBackward(WaitToSad, 31, false, false) == kBackDone) EnterState(StateWait);
            break;
        case StateGotFood: {
            const int frame = StepAnimation(GotFood);
            if (frame == 5) Say(claps_, u"/Customers/Twins/Claps/%02d", 1, 40, false);
            // The claps play for a single dish too, but the thanks are kept for the complete
            // order.
            if (frame == 20 && gotFood_) Say(voice_, u"/Customers/Twins/Good/%02d", 6, 40, false);
            if (frame == FrameCount(GotFood)) {
                // Counted again at the end so that a dish arriving during the clapping does not
                // start a second round.
                servedSeen_ = ServedCount();
                EnterState(gotFood_ ? StatePay : StateStay);
            }
            break;
        }
        default:
            // Covers StatePay and both ways of leaving.
            RunLeaving(kLeaving, voice_);
            break;
    }
}
