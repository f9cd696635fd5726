#include "game/actors/customers/CCPStudent.h"

#include "engine/base/Random.h"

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
constexpr int kWaiting[2] = {CCPStudent::Wait, CCPStudent::Nonsense};
constexpr char16_t kMiscLine[] = u"/Customers/Student/Misc/%02d";

}  // namespace

CCPStudent::CCPStudent() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
}

bool CCPStudent::IsTalking() {
    return voice_.IsPlaying();
}

void CCPStudent::OnOpened() {
    CCClient::OnOpened();
    food_ = 0;
}

void CCPStudent::OnSeated() {
    food_ = 0;
}

void CCPStudent::OnGotFood() {
    Say(voice_, u"/Customers/Student/Food/%02d", 3, 50, true);
    food_ = 1;
}

void CCPStudent::RunState() {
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
            if (frame == 5) Say(voice_, u"/Customers/Student/Appear/%02d", 5, 50, false);
            break;
        }
        case StateStay: {
            if (gotFood_) {
                // Served while content: the reaction starts halfway, at its frame 8.
                StartAnimation(GotFood, StateGotFood, 8);
                tick_ = 8 * TicksPerFrame(GotFood);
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
            } else if ((animation == Think && frame == 16) || (animation == Page && frame == 8)) {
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
            if (frame == FrameCount(StayToWait)) {
                state_ = StateWait;
                tick_ = 0;
            }
            break;
        }
        case StateWait:
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ > 6000) {
                StartAnimation(StayToWait, StateWaitToStay, 18);
            } else if (patience_ < 500) {
                StartAnimation(WaitToAngry, StateToAngry);
                Say(voice_, u"/Customers/Student/Angry/%02d", 1, 50, true);
            } else {
                const int r = RandomRaw() % 40;
                idleChoice_ = patience_ < 5300 && r < 10 ? 1 : 0;
                StartAnimation(kWaiting[idleChoice_], StateWaitAnim);
            }
            break;
        case StateWaitAnim: {
            const int animation = kWaiting[idleChoice_ == 1 ? 1 : 0];
            if (StepAnimation(animation, true) == FrameCount(animation)) {
                state_ = StateWait;
                tick_ = 0;
            }
            break;
        }
        case StateWaitToStay: {
            if (tick_ % TicksPerFrame(StayToWait) == 0 && gotFood_) {
                state_ = StateStay;
                tick_ = 0;
                break;
            }
            if (StepBackward(StayToWait, 18, false, false) == kBackDone) {
                state_ = StateStay;
                tick_ = 0;
            }
            break;
        }
        case StateToAngry:
            if (StepAnimation(WaitToAngry, true) == FrameCount(WaitToAngry)) {
                state_ = StateAngry;
                tick_ = 0;
            }
            break;
        case StateAngry:
            // He does not calm down, whatever the patience does.
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ <= 0) {
                StartAnimation(DisappearBad, StateDisappearBad);
            }
            break;
        case StateGotFood: {
            const int frame = StepAnimation(GotFood);
            if (frame == 17 && !IsTalking()) {
                const int k = food_ ? RandomU8(0, 4) : RandomU8(0, 8);
                if (k < 5) {
                    SayNumbered(voice_, u"/Customers/Student/Good/%02d", k, 50, false);
                } else {
                    SayNumbered(voice_, u"/Customers/Student/Food/%02d", k - 5, 50, false);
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
                figure_.SetAlpha(static_cast<std::uint8_t>(255 - 36 * frame));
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
            if (frame == 2) Say(voice_, u"/Customers/Student/Bad/%02d", 2, 50, true);
            const int alpha = frame >= 5 ? 255 - 31 * (frame - 4) : 255;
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
