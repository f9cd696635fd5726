#include "game/actors/customers/CCPNeila.h"

#include "engine/base/Random.h"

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

constexpr CustomerSeatPlaces kPlaces{{217, 385, 553}, {226, 220, 226}};

// The idle animation of each idle choice: 0 Stay, 1 Blink, 2 Hair, 3 LookLeft, 4 LookRight.
constexpr int kIdle[5] = {CCPNeila::Stay, CCPNeila::Blink, CCPNeila::Hair, CCPNeila::LookLeft,
                          CCPNeila::LookRight};
// The wait animation of each choice: 0 Wait, 1 WaitAndTired.
constexpr int kWaiting[2] = {CCPNeila::Wait, CCPNeila::WaitAndTired};

}  // namespace

CCPNeila::CCPNeila() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
}

bool CCPNeila::IsTalking() {
    return voice_.IsPlaying();
}

void CCPNeila::OnOpened() {
    CCClient::OnOpened();
    food_ = 0;
}

void CCPNeila::OnSeated() {
    food_ = 0;
}

void CCPNeila::OnGotFood() {
    Say(voice_, u"/Customers/Neila/Food/%02d", 3, 40, true);
    food_ = 1;
}

void CCPNeila::RunState() {
    switch (state_) {
        case StateAppear: {
            const int frame = StepAnimation(Appear);
            if (frame == kNoStep) break;
            if (frame == FrameCount(Appear)) {
                EndAppear();
                break;
            }
            cloud_.SetShown(frame > 2);
            figure_.SetAlpha(static_cast<std::uint8_t>(frame <= 10 ? 24 * frame + 10 : 255));
            if (frame == 5) Say(voice_, u"/Customers/Neila/Appear/%02d", 4, 40, false);
            break;
        }
        case StateStay: {
            if (gotFood_) {
                state_ = StateGotFood;
                tick_ = 0;
                break;
            }
            if (patience_ < 6000) {
                StartAnimation(StayToWait, StateStayToWait);
                break;
            }
            const int r = RandomRaw() % 100;
            if (r < 10) {
                idleChoice_ = 1;
            } else if (patience_ < 9500 && r < 15) {
                idleChoice_ = 3;
            } else if (patience_ < 9500 && r < 20) {
                idleChoice_ = 4;
            } else if (patience_ < 8500 && r >= 20 && r < 25) {
                idleChoice_ = 2;
            } else {
                idleChoice_ = 0;
            }
            StartAnimation(kIdle[idleChoice_], StateStayAnim);
            break;
        }
        case StateStayAnim: {
            const int animation = kIdle[idleChoice_];
            const int frame = StepAnimation(animation, true);
            if (frame == FrameCount(animation)) {
                state_ = StateStay;
                tick_ = 0;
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
            if (frame == FrameCount(StayToWait)) {
                state_ = StateWait;
                tick_ = 0;
            }
            break;
        }
        case StateWait: {
            if (gotFood_) {
                state_ = StateGotFood;
                tick_ = 0;
            } else if (patience_ < 500) {
                StartAnimation(WaitToAngry, StateToAngry);
                Say(voice_, u"/Customers/Neila/Angry/%02d", 2, 40, true);
            } else if (patience_ > 6000) {
                StartAnimation(StayToWait, StateWaitToStay, 20);
            } else {
                const int r = RandomRaw() % 60;
                idleChoice_ = patience_ < 5300 && r < 10 ? 1 : 0;
                StartAnimation(kWaiting[idleChoice_], StateWaitAnim);
            }
            break;
        }
        case StateWaitAnim: {
            const int animation = kWaiting[idleChoice_ == 1 ? 1 : 0];
            if (StepAnimation(animation, true) == FrameCount(animation)) {
                state_ = StateWait;
                tick_ = 0;
            }
            break;
        }
        case StateWaitToStay:
            if (StepBackward(StayToWait, 20, true, true) == kBackDone) {
                state_ = StateStay;
                tick_ = 0;
            }
            break;
        case StateToAngry:
            if (gotFood_ || StepAnimation(WaitToAngry) == FrameCount(WaitToAngry)) {
                state_ = StateAngry;
                tick_ = 0;
            }
            break;
        case StateAngry:
            if (gotFood_) {
                state_ = StateGotFood;
                tick_ = 0;
            } else if (patience_ <= 0) {
                StartAnimation(DisappearBad, StateDisappearBad);
            } else if (patience_ > 500) {
                StartAnimation(WaitToAngry, StateFromAngry, 19);
            }
            break;
        case StateFromAngry:
            if (StepBackward(WaitToAngry, 19, true, true) == kBackDone) {
                state_ = StateWait;
                tick_ = 0;
            }
            break;
        case StateGotFood: {
            // Played over the picture on screen, keeping its place and size.
            const int frame = StepAnimation(GotFood);
            if (frame == 2 && !IsTalking()) {
                const int k = food_ ? RandomU8(0, 4) : RandomU8(0, 8);
                if (k < 5) {
                    SayNumbered(voice_, u"/Customers/Neila/Good/%02d", k, 40, false);
                } else {
                    SayNumbered(voice_, u"/Customers/Neila/Food/%02d", k - 5, 40, false);
                }
            }
            if (frame == FrameCount(GotFood)) {
                state_ = StatePay;
                tick_ = 0;
            }
            break;
        }
        case StatePay:
            PayAfter(15, DisappearGood);
            break;
        case StateDisappearGood: {
            const int frame = StepAnimation(DisappearGood);
            if (frame == FrameCount(DisappearGood)) {
                EndDisappearGood(Appear);
            } else if (frame != kNoStep) {
                figure_.SetAlpha(static_cast<std::uint8_t>(255 - 34 * frame));
            }
            break;
        }
        case StateDisappearBad: {
            const int frame = StepAnimation(DisappearBad);
            if (frame == kNoStep) break;
            if (frame == FrameCount(DisappearBad)) {
                EndDisappearBad(Appear, 0);
                break;
            }
            if (frame == 5) Say(voice_, u"/Customers/Neila/Bad/%02d", 2, 40, true);
            const int alpha = frame >= 9 ? 255 - 22 * (frame - 8) : 255;
            figure_.SetAlpha(static_cast<std::uint8_t>(alpha));
            cloud_.SetAlpha(static_cast<std::uint8_t>(alpha));
            break;
        }
        case StatePayWait:
            PayWaitRule();
            break;
        default:
            break;
    }
}
