/*
 * Runs the elf girl as a state machine: RunState looks at state_, steps the animation that belongs
 * to it through the helpers of CCClient, and moves on when it ends. From staying she goes to
 * waiting when patience runs low, and back once it recovers or she is served. Being served leads
 * through payment to the good exit, while patience used up in the waiting states leads to the bad
 * one. Spoken lines use voice_ and the other noises second_, so the two can overlap.
 */
#include "game/actors/customers/CCPElfGirl.h"

#include "engine/base/Random.h"

// The rows must keep the order of the Animation enum, which is used to look them up. Stay1 to
// Stay4 must also stay adjacent, because an idle is chosen as Stay1 plus an offset.
const CustomerAnimation CCPElfGirl::kAnimations[AnimationCount] = {
    {u"/Customers/ElfGirl/Appear", 13, 5, 140, 0},
    {u"/Customers/ElfGirl/DisappearBad", 18, 5, 112, 0},
    {u"/Customers/ElfGirl/DisappearGood", 21, 5, 157, 10},
    {u"/Customers/ElfGirl/Stay1", 26, 6, 181, 41},
    {u"/Customers/ElfGirl/Stay2", 26, 6, 192, 41},
    {u"/Customers/ElfGirl/Stay3", 50, 6, 187, 41},
    {u"/Customers/ElfGirl/Stay4", 50, 6, 187, 41},
    {u"/Customers/ElfGirl/StayToWait", 13, 6, 179, 41},
    {u"/Customers/ElfGirl/Wait", 51, 7, 179, 41},
};

namespace {
constexpr CustomerSeatPlaces kPlaces{{212, 380, 548}, {241, 235, 241}};
constexpr char16_t kFoodLine[] = u"/Customers/ElfGirl/Food/%02d";
}  // namespace

CCPElfGirl::CCPElfGirl() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
    AddSound(&second_);
}

bool CCPElfGirl::IsTalking() {
    return voice_.IsPlaying() || second_.IsPlaying();
}

void CCPElfGirl::OnGotFood() {
    Say(voice_, kFoodLine, 5, 60, true);
}

bool CCPElfGirl::LeaveWaiting() {
    // Going back needs patience above the limit, while StateStay leaves only below it. At exactly
    // the limit she keeps her present pose and does not flip between the two.
    if (gotFood_ || patience_ > kUneasyPatience) {
        // The transition starts at frame 12 because StateWaitToStay steps it backwards.
        StartAnimation(StayToWait, StateWaitToStay, 12);
        return true;
    }
    if (patience_ <= 0) {
        StartAnimation(DisappearBad, StateDisappearBad);
        return true;
    }
    return false;
}

void CCPElfGirl::RunState() {
    switch (state_) {
        case StateAppear:
            // She steps in opaque.
            if (StepArrival(Appear, {2, -1, 0}) == 5) {
                Say(voice_, u"/Customers/ElfGirl/Appear/%02d", 5, 60, false);
            }
            break;
        case StateStay: {
            // Served is tested before patience, so a low patience cannot send her off to wait once
            // the order is complete.
            if (gotFood_) {
                EnterState(StateGotFood);
                break;
            }
            if (patience_ < kUneasyPatience) {
                StartAnimation(StayToWait, StateStayToWait);
                break;
            }
            // About one pass in 120 starts an idle, with equal chances for the four. A value of 27
            // gives offset 2, which is Stay3.
            const int r = RandomRaw() % 4800;
            if (r < 40) {
                idleChoice_ = r / 10;
                StartAnimation(Stay1 + idleChoice_, StateStayAnim);
            }
            break;
        }
        case StateStayAnim:
            // This must name the same animation StateStay started, so idleChoice_ has to keep its
            // value until the idle ends.
            StepInto(Stay1 + idleChoice_, StateStay, true);
            break;
        case StateStayToWait: {
            const int frame = StepAnimation(StayToWait, true);
            if (frame == 5) Say(second_, u"/Customers/ElfGirl/Ball", 0, 40, false);
            if (frame == FrameCount(StayToWait)) EnterState(StateWait);
            break;
        }
        case StateWait:
            if (!LeaveWaiting()) {
                idleChoice_ = 0;
                StartAnimation(Wait, StateWaitAnim);
            }
            break;
        case StateWaitAnim:
            // LeaveWaiting changes the state itself, so the tick test must come first to limit it
            // to frame boundaries. When it returns true, another animation has been started and
            // the Wait step below must not run.
            if (tick_ % TicksPerFrame(Wait) != 0 || LeaveWaiting()) break;
            StepInto(Wait, StateWait);
            break;
        case StateWaitToStay:
            if (StepBackward(StayToWait, 12, false, false) == kBackDone) EnterState(StateStay);
            break;
        case StateGotFood:
            // Moving to StatePay at once keeps this state to a single pass, so the line is not
            // requested again on the next one.
            EnterState(StatePay);
            Say(voice_, kFoodLine, 5, 60, true);
            break;
        case StatePay:
            PayAfter(15, DisappearGood);
            break;
        case StateDisappearGood: {
            // She leaves opaque.
            const int frame =
                StepLeaveContent(DisappearGood, Appear, {FrameCount(DisappearGood), 0});
            if (frame == kNoStep || frame == FrameCount(DisappearGood)) break;
            // Ticks between frames have already left above with kNoStep, so this line is spoken
            // only if a frame falls on tick 10. It is kept for orders whose price is 0.
            if (tick_ == 10 && Order().price == 0) Say(voice_, kFoodLine, 5, 60, true);
            if (frame == 5) Say(second_, u"/Customers/ElfGirl/Good", 0, 60, false);
            break;
        }
        case StateDisappearBad: {
            const int frame = StepAnimation(DisappearBad);
            if (frame == kNoStep) break;
            // The end must be caught before the fade below. Frame 17 still gives 255 - 240 = 15,
            // but frame 18 would give -5, which wraps to 251 in the cast.
            if (frame == FrameCount(DisappearBad)) {
                EndDisappearBad(Appear, 255);
                break;
            }
            if (frame == 8) Say(second_, u"/Customers/ElfGirl/Bad", 0, 60, false);
            if (frame <= 5) {
                figure_.SetAlpha(255);
                cloud_.SetAlpha(255);
            } else {
                // Only the cloud fades from frame 6 on, starting at 235; her figure keeps its
                // opacity.
                cloud_.SetAlpha(static_cast<std::uint8_t>(255 - 20 * (frame - 5)));
            }
            break;
        }
        default:
            break;
    }
}
