/*
 * Runs a seated customer through resting states that choose and playing states that animate, with
 * a second picture, item_, placed relative to the figure and driven by the same tick_. Content,
 * she goes between StateStay and StateStayAnim; once patience falls below kUneasyPatience she goes
 * between StateWait and StateWaitAnim, with no branch back. Each conjuring shows one item, and
 * EndConjuring releases its frames afterwards. The song has one closing helper too, used both at
 * its end and when food interrupts it.
 */
#include "game/actors/customers/CCPWitch.h"

#include "engine/base/Random.h"
#include "game/actors/CCObject.h"

// The four item rows must stay together and in the order of the enum, as a row is found by adding
// itemChoice_, 0 to 3, to ItemApple; each needs kItemFrames frames.
const CustomerAnimation CCPWitch::kAnimations[AnimationCount] = {
    {u"/Customers/Witch/Appear", 20, 6, 186, 18},
    {u"/Customers/Witch/Blink", 9, 5, 186, 20},
    {u"/Customers/Witch/DisappearBad", 39, 6, 53, 0},
    {u"/Customers/Witch/GotFood", 23, 6, 173, 18},
    {u"/Customers/Witch/Materialize", 45, 6, 154, 19},
    {u"/Customers/Witch/Rematerialize", 48, 6, 154, 19},
    {u"/Customers/Witch/Sing", 66, 6, 175, 16},
    {u"/Customers/Witch/Stay", 25, 6, 186, 19},
    {u"/Customers/Witch/Items/Apple", 51, 3, 0, 0},
    {u"/Customers/Witch/Items/Book", 51, 3, 0, 0},
    {u"/Customers/Witch/Items/Frog", 51, 3, 0, 0},
    {u"/Customers/Witch/Items/Pot", 51, 3, 0, 0},
};

namespace {
constexpr CustomerSeatPlaces kPlaces{{212, 380, 548}, {241, 235, 241}};
// Counted in steps of 3 ticks. Start 36 is tick 108, and the item's 51 steps end at step 87, tick
// 261, before Materialize's 45 frames of 6 ticks end at 270. For Rematerialize, 42 gives ticks 126
// to 279 of 288. A later start or a shorter animation could cut the item off.
constexpr int kMaterializeStart = 36;
constexpr int kRematerializeStart = 42;
// Idle choices: 0 Stay, 1 Blink, 2 Sing.
constexpr int kIdle[3] = {CCPWitch::Stay, CCPWitch::Blink, CCPWitch::Sing};
}  // namespace

CCPWitch::CCPWitch() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
    AddSound(&caw_);
}

bool CCPWitch::IsTalking() {
    return voice_.IsPlaying() || caw_.IsPlaying();
}

void CCPWitch::OnOpened() {
    CCClient::OnOpened();
    // Hidden after the base has opened, so that she arrives with nothing in the air.
    item_.Hide();
}

// The item is a picture of its own: without its tint it would stay bright beside a dimmed witch.
void CCPWitch::DimFigure() {
    figure_.SetColor(DimTint);
    item_.SetColor(DimTint);
}

void CCPWitch::UndimFigure() {
    figure_.SetColor(NormalTint);
    item_.SetColor(NormalTint);
}

void CCPWitch::OnGotFood() {
    SayFoodLine(voice_, u"/Customers/Witch/Food/%02d", 6, 40);
}

void CCPWitch::StepItem(int start) {
    if (tick_ % 3 != 0) return;
    const int step = tick_ / 3;
    if (step < start || step >= start + kItemFrames) {
        item_.Hide();
        return;
    }
    // Drawn once, on the first step, and kept: the later steps and EndConjuring find the frames by
    // the same choice.
    if (step == start) itemChoice_ = RandomU8(0, 3);
    item_.SetTexture(AnimationFrame(ItemApple + itemChoice_, step - start));
    item_.Show();
    // Alpha goes 0, 50, 100, 150, 200 over steps 0 to 4 of the window, holds at 200, then goes
    // 200, 150, 100, 50 over steps 47 to 50, and the next step hides the item.
    if (step < start + 5) {
        item_.SetAlpha(static_cast<std::uint8_t>(50 * (step - start)));
    } else if (step > start + 46) {
        item_.SetAlpha(static_cast<std::uint8_t>(50 * (start + kItemFrames - step)));
    }
    item_.SetPosition(figure_.GetX() + kItemX, figure_.GetY() + kItemY);
}

// Releases only the frames of the current choice, so it has to run before StepItem draws another
// one.
void CCPWitch::EndConjuring() {
    item_.Hide();
    EnterState(StateWait);
    for (int i = 0; i < kItemFrames; ++i)
        AnimationFrame(ItemApple + itemChoice_, i)->Unload(true);
}

// Goes to StateStay even when food has come: that state tests gotFood_ first and starts the
// reaction.
void CCPWitch::EndSong() {
    voice_.Stop();
    voice_.Free(true);
    EnterState(StateStay);
}

void CCPWitch::RunState() {
    switch (state_) {
        case StateAppear:
            if (StepArrival(Appear, {6, 10, 24}) == 8) {
                Say(voice_, u"/Customers/Witch/Appear/%02d", 5, 40, false);
            }
            break;
        case StateStay: {
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
                break;
            }
            if (patience_ < kUneasyPatience) {
                StartAnimation(Materialize, StateStayToWait);
                break;
            }
            const int r = RandomRaw() % 100;
            // Of 100 values, 10 blink, 5 sing and 85 stay.
            idleChoice_ = r < 10 ? 1 : r < 15 ? 2 : 0;
            StartAnimation(kIdle[idleChoice_], StateStayAnim);
            if (idleChoice_ == 2) {
                // Starts with 0 where her other lines pass 40; StateStayAnim then raises the
                // volume to 10, 20 and 30 on frames 1 to 3.
                Say(voice_, u"/Customers/Witch/Sing/%02d", 2, 0, false);
            }
            break;
        }
        case StateStayAnim: {
            const int animation = kIdle[idleChoice_];
            if (animation == Blink) {
                StepInto(Blink, StateStay, true);
                break;
            }
            if (tick_ % TicksPerFrame(animation) != 0) break;
            // Stay is left at the next frame, within 6 ticks, when food comes or patience falls,
            // instead of running through its 25 frames. Sing below gives way only to food; falling
            // patience waits until the song is over.
            if (animation == Stay) {
                if (gotFood_) {
                    StartAnimation(GotFood, StateGotFood);
                } else if (patience_ < kUneasyPatience) {
                    StartAnimation(Materialize, StateStayToWait);
                } else {
                    StepInto(Stay, StateStay);
                }
                break;
            }
            // The song fades in over its first frames and out over its last two.
            if (gotFood_) {
                EndSong();
                break;
            }
            const int frame = StepAnimation(Sing);
            if (frame == FrameCount(Sing)) {
                EndSong();
            } else if (frame >= 1 && frame <= 3) {
                voice_.SetVolume(10 * frame);
            } else if (frame == 64) {
                // These cues fit Sing's 66 frames: the volume holds at 30 until frame 64, and
                // frame 66 ends the song. Another frame count needs other cues.
                voice_.SetVolume(20);
            } else if (frame == 65) {
                voice_.SetVolume(10);
            }
            break;
        }
        case StateStayToWait:
        case StateWaitAnim: {
            const bool first = state_ == StateStayToWait;
            const int animation = first ? Materialize : Rematerialize;
            // The item is stepped first, so that EndConjuring has the last word and leaves it
            // hidden.
            StepItem(first ? kMaterializeStart : kRematerializeStart);
            if (StepAnimation(animation, true) == FrameCount(animation)) EndConjuring();
            break;
        }
        case StateWait:
            tick_ = 0;
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
            } else if (patience_ <= 0) {
                StartAnimation(DisappearBad, StateDisappearBad);
            } else {
                // She does not go back to being content while she waits.
                StartAnimation(Rematerialize, StateWaitAnim);
            }
            break;
        case StateGotFood: {
            const int frame = StepAnimation(GotFood);
            if (frame == 7) {
                SayThanks(voice_, u"/Customers/Witch/Good/%02d", u"/Customers/Witch/Food/%02d", 7,
                          40);
            }
            if (frame == FrameCount(GotFood)) EnterState(StatePay);
            break;
        }
        case StatePay:
            // She leaves by fading the last picture of her reaction.
            if (tick_ < 15) break;
            coin_.Start(Order().price, seat_);
            trayShown_ = 0;
            EnterState(StateDisappearGood);
            break;
        case StateDisappearGood:
            if (tick_ >= 60) {
                EndDisappearGood(Appear);
            } else {
                figure_.SetAlpha(FadeAlpha(tick_, {0, 4}));
            }
            break;
        case StateDisappearBad:
            if (StepLeaveAngry(DisappearBad, Appear, {30, 31}) == 14) {
                Say(caw_, u"/Customers/Witch/Caw", 0, 40, false);
            }
            break;
        default:
            break;
    }
}
