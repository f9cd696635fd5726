/*
 * Runs the ghost as a state machine and adds its floating and flickering at drawing time. RunState
 * steps the animations, and after the arrival and after each idle ShowStill puts a single resting
 * picture back. There is no separate waiting state: StateStay itself starts the idles, the
 * reaction to food, or the departure when patience is gone. Render shifts and dims the figure only
 * while drawing, so RunState keeps working with the plain position and alpha.
 */
#include "game/actors/customers/CCPGhost.h"

#include <cmath>

#include "engine/base/Random.h"
#include "game/shared/Cups.h"
#include "game/shared/SceneExchange.h"

const CustomerAnimation CCPGhost::kAnimations[AnimationCount] = {
    {u"/Customers/Ghost/Appear", 13, 5, 164, 45},
    {u"/Customers/Ghost/DisappearGood", 13, 5, 144, 43},
    {u"/Customers/Ghost/GotFood", 21, 5, 144, 43},
    {u"/Customers/Ghost/Hello", 54, 6, 163, 45},
    {u"/Customers/Ghost/Joke", 51, 6, 163, 6},
    {u"/Customers/Ghost/Nails", 44, 6, 164, 40},
};

namespace {
constexpr CustomerSeatPlaces kPlaces{{212, 380, 548}, {206, 200, 206}};
constexpr int kPatientGhostCup = 8;
// Idle choices: 0 Hello, 1 Joke, 2 Nails.
constexpr int kIdle[3] = {CCPGhost::Hello, CCPGhost::Joke, CCPGhost::Nails};
}  // namespace

CCPGhost::CCPGhost() : CCClient(kAnimations, AnimationCount, kPlaces) {
    AddSound(&voice_);
}

void CCPGhost::Initialize() {
    still_.LoadFromResourcePath(GhostStillPath);
    CCClient::Initialize();
}

bool CCPGhost::IsTalking() {
    return voice_.IsPlaying();
}

void CCPGhost::OnSeated() {
    // Hovering starts from the sine's zero point, so a newly seated ghost is drawn at its true
    // height.
    hover_ = 0;
    foodSaid_ = 0;
}

void CCPGhost::PlaceFigure() {
    figure_.SetPosition(baseX_ + kStillX, baseY_ + kStillY);
}

void CCPGhost::OnGotFood() {
    SayFoodLine(voice_, u"/Customers/Ghost/Food/%02d", 3, 40);
}

bool CCPGhost::Resume() {
    if (!CCClient::Resume()) return false;
    still_.Initialize();
    return true;
}

void CCPGhost::Render() {
    if (!active_) return;
    // Only the figure floats and flickers; the bubble stays put.
    const float y = figure_.GetY();
    const std::uint8_t alpha = figure_.GetAlpha();
    // The figure swings 10 pixels either way, and a full swing takes about 628 counts of hover_.
    // At 157 the sine is close to 1, which gives nearly the full 10.
    figure_.SetY(y + std::sin(static_cast<float>(hover_) * 0.01f) * 10.0f);
    // The flicker is drawn afresh at each rendering and becomes much more frequent below
    // kAngryPatience. It cuts alpha to four fifths, for example from 255 to 204.
    if (patience_ < kUneasyPatience && Chance(patience_ < kAngryPatience ? 15.0f : 1.2f)) {
        figure_.SetAlpha(static_cast<std::uint8_t>(alpha * 4 / 5));
    }
    CKCFrame::Render();
    // The saved values go back right after drawing. Without this the sine offsets would add up and
    // the figure would drift and darken.
    figure_.SetAlpha(alpha);
    figure_.SetY(y);
}

void CCPGhost::ShowStill() {
    // The animation frame on show is released before the still picture takes its place. The
    // position is set again as well, since the still has its own offset from the base point.
    ReleaseShown();
    still_.Initialize();
    figure_.SetTexture(&still_);
    figure_.SetPosition(baseX_ + kStillX, baseY_ + kStillY);
}

void CCPGhost::RunState() {
    switch (state_) {
        case StateAppear: {
            // Between frame steps nothing happens, so the code below has a real frame number to
            // compute the alpha from.
            if (tick_ % TicksPerFrame(Appear) != 0) break;
            cloud_.SetShown(true);
            const int frame = StepAnimation(Appear);
            if (frame == FrameCount(Appear)) {
                ShowStill();
                EndAppear();
                break;
            }
            // Frame 1 gives 25 and frame 10 gives 250; from frame 11 on the figure is opaque.
            figure_.SetAlpha(static_cast<std::uint8_t>(frame <= 10 ? 25 * frame : 255));
            if (frame == 1) Say(voice_, u"/Customers/Ghost/Appear/%02d", 3, 40, false);
            break;
        }
        case StateStay: {
            // Food is tested before patience, so a served ghost goes on to pay even if its
            // patience has just run out.
            if (gotFood_) {
                StartAnimation(GotFood, StateGotFood);
                break;
            }
            if (patience_ <= 0) {
                // It leaves at once, its arrival played backwards.
                StartAnimation(Appear, StateDisappearBad, 12);
                Say(voice_, u"/Customers/Ghost/Bad/%02d", 2, 40, true);
                break;
            }
            // Two values in 1200 start an idle, on average one pass in 600. Hello is possible at
            // any patience, while the second value means Joke for a patient ghost and Nails for an
            // uneasy one.
            const int r = RandomRaw() % 1200;
            if (r == 0) {
                idleChoice_ = 0;
            } else if (r == 1) {
                idleChoice_ = patience_ >= kUneasyPatience ? 1 : 2;
            } else {
                break;
            }
            StartAnimation(kIdle[idleChoice_], StateStayAnim);
            break;
        }
        case StateStayAnim: {
            const int animation = kIdle[idleChoice_];
            if (tick_ % TicksPerFrame(animation) != 0) break;
            // Being served cuts the idle short by treating it as finished; StateStay then starts
            // GotFood on a later pass. Lost patience does not cut it short, so the ghost leaves
            // only after the idle has ended.
            const int frame = gotFood_ ? FrameCount(animation) : StepAnimation(animation);
            if (frame == FrameCount(animation)) {
                ShowStill();
                EnterState(StateStay);
            } else if (animation == Hello && frame == 9 && !IsTalking() && Chance(66.66667f)) {
                Say(voice_, u"/Customers/Ghost/Greet/%02d", 2, 20, false);
            }
            break;
        }
        case StateGotFood: {
            const int frame = StepAnimation(GotFood);
            // Tying the award to one frame grants it once per serving. Patience must still be
            // above the uneasy limit, and the parade scene gives no cup.
            if (frame == 9 && patience_ > kUneasyPatience && SceneMode != SceneModeParade) {
                AwardCup(kPatientGhostCup);
            }
            if (frame == 10) {
                // A food line is possible only while foodSaid_ is 0, and then by chance; otherwise
                // a line of praise is used.
                if (foodSaid_ == 0 && Chance(40)) {
                    Say(voice_, u"/Customers/Ghost/Food/%02d", 3, 40, false);
                } else {
                    Say(voice_, u"/Customers/Ghost/Good/%02d", 5, 40, false);
                }
            }
            if (frame == FrameCount(GotFood)) EnterState(StatePay);
            break;
        }
        case StatePay:
            PayAfter(30, DisappearGood);
            break;
        case StateDisappearGood:
            StepLeaveContent(DisappearGood, Appear, {2, 25});
            break;
        case StateDisappearBad: {
            if (tick_ % TicksPerFrame(Appear) != 0) break;
            const int step = tick_ / TicksPerFrame(Appear);
            // Stopping at step 13 keeps the frame number below from going negative. Step 1 shows
            // frame 11 and step 12 shows frame 0.
            if (step >= 13) {
                EndDisappearBad(Appear, 0);
                break;
            }
            ShowFrame(Appear, 12 - step, false);
            // One alpha serves both figure and cloud, so they vanish together.
            const std::uint8_t alpha = FadeAlpha(step, {2, 25});
            figure_.SetAlpha(alpha);
            cloud_.SetAlpha(alpha);
            break;
        }
        default:
            break;
    }
}
