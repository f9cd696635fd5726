/*
 * Plays the mage as a state machine: RunState looks at state_, draws or speaks for the current
 * tick_, and moves on through EnterState or StartAnimation. Serving and patience come in through
 * gotFood_ and patience_, which the resting states Stay, Wait and Angry test before choosing what
 * to play next. An idle picked there is kept in idleChoice_, and the animation states read it back
 * until it ends. Arrival, payment and both exits are timed here directly from tick_.
 */
#include "game/actors/customers/CCPMage.h"

#include "engine/base/Random.h"

// Rows are looked up by the Animation enum, so their order must match it. The first two numbers
// are the frame count and the ticks a frame stays up; the 12 and 18 frames of the first two rows
// must add up to kArrivalFrames.
const CustomerAnimation CCPMage::kAnimations[AnimationCount] = {
    {u"/Customers/Mage/Appear", 12, 5, 165, 1},     {u"/Customers/Mage/Appear2", 18, 5, 157, 4},
    {u"/Customers/Mage/StayAnim1", 12, 10, 166, 4}, {u"/Customers/Mage/StayAnim2", 55, 5, 162, 4},
    {u"/Customers/Mage/StayAnim3", 54, 5, 159, 4},  {u"/Customers/Mage/StayAnim4", 34, 5, 156, 4},
    {u"/Customers/Mage/GotFood", 20, 6, 164, 4},    {u"/Customers/Mage/WaitAnim1", 60, 5, 166, 4},
    {u"/Customers/Mage/WaitAnim2", 48, 5, 155, 4},  {u"/Customers/Mage/WaitToAngry", 21, 5, 89, 4},
    {u"/Customers/Mage/AngryAnim", 7, 5, 99, 5},
};

namespace {
constexpr CustomerSeatPlaces kPlaces{{212, 380, 548}, {221, 215, 221}};
constexpr char16_t kReadingLine[] = u"/Customers/Mage/Reading/%02d";
constexpr char16_t kWaitLine[] = u"/Customers/Mage/Wait/%02d";
// Idle choices 0..3 are the stay animations, 4 and 5 the wait animations, in table order.
int IdleAnimation(int choice) {
    // The extra 1 jumps over GotFood, which sits between the two groups in the enum: choice 3
    // gives 2 + 3 = 5, StayAnim4, while choice 4 gives 2 + 4 + 1 = 7, WaitAnim1.
    return CCPMage::StayAnim1 + choice + (choice >= 4 ? 1 : 0);
}
}  // namespace

CCPMage::CCPMage() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
    AddSound(&hit_);
}

bool CCPMage::IsTalking() {
    return voice_.IsPlaying() || hit_.IsPlaying();
}

void CCPMage::OnSeated() {
    foodSaid_ = 0;
}

// Alpha 0 keeps the first picture unseen until StateAppear raises it.
void CCPMage::PlaceFigure() {
    ShowFrame(Appear, 0, false);
    figure_.SetPosition(baseX_ + 160, baseY_ + 1);
    figure_.SetAlpha(0);
}

// Only speaks. The change of state is left to RunState, which finds gotFood_ set.
void CCPMage::OnGotFood() {
    SayFoodLine(voice_, u"/Customers/Mage/Food/%02d", 5, 40);
}

void CCPMage::RunState() {
    switch (state_) {
        case StateAppear: {
            // Two table rows make up one arrival, so the frame is worked out from tick_ by hand.
            // Frame 11 is Appear's last, frame 12 shows Appear2's picture 0, and frame 30 ends it.
            if (tick_ % TicksPerFrame(Appear) != 0) break;
            const int frame = tick_ / TicksPerFrame(Appear);
            if (frame >= kArrivalFrames) {
                EndAppear();
                break;
            }
            if (frame < FrameCount(Appear)) {
                ShowFrame(Appear, frame, false);
            } else {
                ShowFrame(Appear2, frame - FrameCount(Appear), false);
            }
            cloud_.SetShown(frame > 6);
            // 31 * 8 = 248 still fits in a byte; 31 * 9 = 279 would not, so from frame 9 on the
            // value is fixed at 255.
            figure_.SetAlpha(static_cast<std::uint8_t>(frame <= 8 ? 31 * frame : 255));
            if (frame == 10) Say(voice_, u"/Customers/Mage/Appear/%02d", 3, 40, false);
            break;
        }
        case StateStay: {
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
                break;
            }
            // Wait turns back only above kUneasyPatience, so a value exactly on the limit does not
            // make him flip between the two states.
            if (patience_ < kUneasyPatience) {
                EnterState(StateWait);
                break;
            }
            const int r = RandomRaw() % 100;
            // Out of 100 rolls, 0 to 9 give StayAnim2, 10 to 13 StayAnim3, 14 to 16 StayAnim4, and
            // the other 83 the plain StayAnim1.
            idleChoice_ = r < 10 ? 1 : r < 14 ? 2 : r < 17 ? 3 : 0;
            StartAnimation(IdleAnimation(idleChoice_), StateStayAnim);
            break;
        }
        case StateStayAnim:
        case StateWaitAnim: {
            // The animation is worked out afresh on each pass, so idleChoice_ must not change
            // while it plays.
            const int animation = IdleAnimation(idleChoice_);
            const int frame = StepAnimation(animation, true);
            if (frame == FrameCount(animation)) {
                EnterState(state_ == StateStayAnim ? StateStay : StateWait);
            } else if ((animation == StayAnim2 && frame == 32) ||
                       (animation == StayAnim4 && frame == 10)) {
                if (!IsTalking() && Chance(80)) Say(voice_, kReadingLine, 11, 20, false);
            } else if (animation == WaitAnim1 && frame == 38) {
                if (!IsTalking() && Chance(80)) Say(voice_, kWaitLine, 4, 30, false);
            }
            break;
        }
        case StateWait: {
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ < kAngryPatience) {
                StartAnimation(WaitToAngry, StateToAngry);
                Say(voice_, u"/Customers/Mage/Angry/%02d", 2, 40, true);
            } else if (patience_ > kUneasyPatience) {
                EnterState(StateWaitToStay);
            } else {
                // Out of 90 rolls, 10 go to each wait animation; 20 to 30 pick StayAnim2, 3 or 4,
                // and the remaining 59 StayAnim1.
                const int r = RandomRaw() % 90;
                if (r < 10) {
                    idleChoice_ = 4;
                } else if (r < 20) {
                    idleChoice_ = 5;
                } else {
                    idleChoice_ = r < 24 ? 1 : r < 28 ? 2 : r < 31 ? 3 : 0;
                }
                // A stay animation started here ends in Stay, which sends him back to Wait.
                StartAnimation(IdleAnimation(idleChoice_),
                               idleChoice_ >= 4 ? StateWaitAnim : StateStayAnim);
                if (idleChoice_ == 5) Say(voice_, kWaitLine, 4, 30, true);
            }
            break;
        }
        case StateWaitToStay:
            EnterState(StateStay);
            break;
        case StateToAngry: {
            // The tick test comes first so that food cuts the turn short only on a frame boundary.
            // StateAngry then sees gotFood_ and starts the reaction.
            if (tick_ % TicksPerFrame(WaitToAngry) != 0) break;
            if (gotFood_ || StepAnimation(WaitToAngry) == FrameCount(WaitToAngry)) {
                EnterState(StateAngry);
            }
            break;
        }
        case StateAngry:
            // Food is tested ahead of patience, so a mage served just as patience reaches 0 still
            // eats and pays.
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ <= 0) {
                StartAnimation(AngryAnim, StateDisappearBad);
                if (!IsTalking() && Chance(50)) {
                    Say(voice_, u"/Customers/Mage/Bad/%02d", 1, 40, false);
                }
            } else if (patience_ > kAngryPatience) {
                // WaitToAngry has 21 frames, so 20 is its last picture, from which StateFromAngry
                // plays it backwards.
                StartAnimation(WaitToAngry, StateFromAngry, 20);
            }
            break;
        case StateFromAngry:
            if (StepBackward(WaitToAngry, 20, false, false) == kBackDone) EnterState(StateWait);
            break;
        case StateGotFood: {
            const int frame = StepAnimation(GotFood);
            if (frame == 5 && !IsTalking()) {
                if (foodSaid_ == 0 && Chance(50)) {
                    Say(voice_, u"/Customers/Mage/Food/%02d", 5, 40, false);
                } else {
                    Say(voice_, u"/Customers/Mage/Good/%02d", 5, 40, false);
                }
            }
            if (frame == FrameCount(GotFood)) EnterState(StatePay);
            break;
        }
        case StatePay:
            // He leaves by fading the last picture of his reaction.
            if (tick_ < 30) break;
            coin_.Start(Order().price, seat_);
            trayShown_ = 0;
            EnterState(StateDisappearGood);
            break;
        case StateDisappearGood: {
            if (tick_ % 3 != 0) break;
            // A step lasts 3 ticks: steps 0 to 8 fade the figure, and step 9, at tick 27, ends the
            // visit.
            const int step = tick_ / 3;
            if (step >= 9) {
                EndDisappearGood(Appear);
                cloud_.SetAlpha(0);
                break;
            }
            figure_.SetAlpha(FadeAlpha(step, {0, 31}));
            break;
        }
        case StateDisappearBad: {
            if (tick_ % TicksPerFrame(AngryAnim) != 0) break;
            const int step = tick_ / TicksPerFrame(AngryAnim);
            if (step >= 10) {
                EndDisappearBad(Appear, 0);
                cloud_.SetAlpha(0);
                break;
            }
            // AngryAnim ends at picture 6, so steps 7 to 9 keep that picture up while the fade
            // goes on.
            if (step <= 6) ShowFrame(AngryAnim, step, true);
            if (step == 4) Say(hit_, u"/Customers/Mage/Hit", 0, 40, false);
            const std::uint8_t alpha = FadeAlpha(step, {4, 31});
            figure_.SetAlpha(alpha);
            cloud_.SetAlpha(alpha);
            break;
        }
        default:
            break;
    }
}
