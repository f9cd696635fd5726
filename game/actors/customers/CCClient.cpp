/*
 * Plays a customer's visit as a state machine driven by ticks. Update raises the tick, then hands
 * control to the character's RunState or to the wait for the coin. The step helpers turn the tick
 * into a frame and report its number or the end of the animation, and on that end the next state
 * is set. A content visit closes through Pay, DisappearGood and PayWait, an angry one through
 * DisappearBad; both set gone_ and leave the machine in Appear for the next visit.
 */
#include "game/actors/customers/CCClient.h"

#include <algorithm>

#include "engine/base/FormatString.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "game/actors/CCObject.h"
#include "game/shared/Cups.h"
#include "game/shared/SceneExchange.h"

namespace {

constexpr int kQuickServiceCup = 3;
constexpr int kBigOrderCup = 4;
constexpr std::int32_t kQuickServiceTicks = 210;

float NarrowShift() {
    return WideMode ? 0.0f : 128.0f;
}

bool IsSeat(std::int32_t seat) {
    return seat >= 0 && seat < kSeatCount;
}

// Asks for a two-layer cake and a drink with three additions each, both already served, and a
// spell on at least one of them.
bool IsBigOrder(const SeatOrder& order) {
    const Dish& cake = order.cake;
    const Dish& drink = order.drink;
    return cake.type == DishCake && cake.layerCount == 2 && cake.additionCount == 3 &&
           drink.type == DishDrink && drink.additionCount == 3 && order.cakeServed &&
           order.drinkServed && (cake.spell != SpellNone || drink.spell != SpellNone);
}

}  // namespace

CCClient::CCClient(const CustomerAnimation* animations, int animationCount,
                   const CustomerSeatPlaces& places)
    : animations_(animations), animationCount_(animationCount), places_(places) {
    // The arrays get their full size from the table here and are not resized later, so pointers
    // from AnimationFrame stay valid as long as the customer does.
    frames_.reserve(static_cast<std::size_t>(animationCount));
    for (int i = 0; i < animationCount; ++i) {
        frames_.push_back(
            std::make_unique<CKTexture[]>(static_cast<std::size_t>(animations[i].count)));
    }
}

CCClient::~CCClient() = default;

CKTexture* CCClient::AnimationFrame(int animation, int frame) {
    animation = std::clamp(animation, 0, animationCount_ - 1);
    frame = std::clamp(frame, 0, animations_[animation].count - 1);
    return &frames_[static_cast<std::size_t>(animation)][static_cast<std::size_t>(frame)];
}

void CCClient::Initialize() {
    // The order of these calls is the drawing order: extra images come right after the figure and
    // under the bubble.
    AddChild(&figure_);
    figure_.Show();
    AddExtraImages();
    AddChild(&cloud_);
    AddChild(&tray_);
    AddChild(&coin_);
    CKCFrame::Initialize();
    ResetCustomer();
    for (int i = 0; i < animationCount_; ++i) {
        CKTexture::LoadFromMultiResourcePath(frames_[static_cast<std::size_t>(i)].get(),
                                             animations_[i].path, animations_[i].count);
    }
}

bool CCClient::Open() {
    if (!CKCFrame::Open()) return false;
    SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    // Tray and coin stay hidden as children so that the ordinary Render skips them; RenderFront
    // shows each just long enough to draw it over the counter.
    tray_.Hide();
    coin_.Hide();
    ResetCustomer();
    OnOpened();
    return true;
}

void CCClient::OnOpened() {
    foodSaid_ = 0;
    ShowFrame(0, 0, false);
    figure_.SetAlpha(0);
    cloud_.SetAlpha(0);
    cloud_.SetShown(false);
}

bool CCClient::Close() {
    if (!CKCFrame::Close()) return false;
    for (CKSound* sound : sounds_)
        sound->Free(true);
    return true;
}

void CCClient::Update() {
    // An inactive customer is frozen: its children are not updated and its tick and state stand
    // still.
    if (!active_) return;
    CKCFrame::Update();
    ++tick_;
    OnTicked();
    // The coin wait is handled here for every character, so RunState is not called in PayWait.
    if (state_ == StatePayWait) {
        PayWaitRule();
    } else {
        RunState();
    }
}

void CCClient::Render() {
    if (active_) CKCFrame::Render();
}

bool CCClient::HitTest(float x, float y) {
    if (seat_ < 0) return false;
    // Seats are strips 168 wide: seat 1 covers x from 548 up to but not including 716 in the wide
    // layout, and 420 to 588 in the narrow one.
    const float left = 380.0f + 168.0f * static_cast<float>(seat_) - NarrowShift();
    return x >= left && x < left + 168.0f && y >= 165.0f && y < 510.0f;
}

void CCClient::Dim() {
    DimFigure();
    DimCloud();
    DimTray();
}

void CCClient::Undim() {
    UndimFigure();
    UndimCloud();
    UndimTray();
}

void CCClient::DimFigure() {
    figure_.SetColor(DimTint);
}

void CCClient::UndimFigure() {
    figure_.SetColor(NormalTint);
}

void CCClient::RenderFront() {
    if (!active_) return;
    if (trayShown_) {
        tray_.Show();
        tray_.Render();
        tray_.Hide();
    }
    // The coin is drawn even when the tray is not, because PayAfter takes the tray away at the
    // moment it starts the coin.
    coin_.Show();
    coin_.Render();
    coin_.Hide();
}

void CCClient::SetPatience(std::int32_t value) {
    patience_ = std::clamp(value, 0, 10000);
    cloud_.SetPatience(patience_);
}

void CCClient::PlaceParts(std::int32_t seat) {
    // Outside the three seats the parts stay where they were.
    if (!IsSeat(seat)) return;
    const float shift = NarrowShift();
    const float s = static_cast<float>(seat);
    const bool middle = seat == 1;
    cloud_.SetPosition(380 + 168 * s - shift, middle ? 150 : 165);
    tray_.SetPosition(406 + 169 * s - shift, middle ? 458 : 476);
    coin_.SetPosition(420 + 168 * s - shift, middle ? 320 : 335);
}

void CCClient::SetSeat(std::int32_t seat) {
    seat_ = seat;
    coin_.SetSeat(seat);
    PlaceParts(seat);
    // A seat outside the three keeps the old base position, yet the figure is still placed and the
    // sounds are still panned for it.
    if (IsSeat(seat)) {
        baseX_ = places_.x[seat] - NarrowShift();
        baseY_ = places_.y[seat];
    }
    PlaceFigure();
    PanSounds(seat);
    OnSeated();
}

void CCClient::PlaceFigure() {
    figure_.SetPosition(baseX_ + animations_[0].dx, baseY_ + animations_[0].dy);
}

void CCClient::OnSeated() {}

void CCClient::PanSounds(std::int32_t seat) {
    for (CKSound* sound : sounds_)
        sound->SetPanning(seat * 50 - 50);
}

// Seat, active flag, tray flag and foodSaid_ are left alone; OnOpened and SetActive set the last
// three where needed.
void CCClient::ResetCustomer() {
    patience_ = 10000;
    state_ = StateAppear;
    tick_ = 0;
    gotFood_ = 0;
    gone_ = 0;
    ready_ = 0;
}

void CCClient::OnServed() {
    gotFood_ = 1;
    // The parade serves every character for show; nobody has earned a cup there.
    if (SceneMode == SceneModeParade) return;
    // The order is read live from the model, so its waiting time and both served flags must be up
    // to date before this call.
    const SeatOrder& order = Order();
    if (order.waited <= kQuickServiceTicks) AwardCup(kQuickServiceCup);
    if (IsBigOrder(order)) AwardCup(kBigOrderCup);
}

// Neither state_ nor tick_ changes here, so an activated customer goes on from where the machine
// stood.
void CCClient::SetActive(bool active) {
    active_ = active ? 1 : 0;
    if (active) {
        ready_ = 0;
        gone_ = 0;
        gotFood_ = 0;
        trayShown_ = 1;
    } else {
        trayShown_ = 0;
    }
}

void CCClient::ShowOrder(Dish cake, Dish drink, bool keepMood) {
    cloud_.ShowOrder(cake, drink, keepMood);
}

void CCClient::ShowTray(Dish cake, Dish drink, bool keepLayout) {
    tray_.SetContent(cake, drink, keepLayout);
}

void CCClient::CollectMoney() {
    // PayAfter starts the coin as it enters DisappearGood, so these two states are the ones in
    // which there can be a coin to collect.
    if (state_ == StateDisappearGood || state_ == StatePayWait) coin_.Collect();
}

bool CCClient::CanBeServed() {
    return state_ != StateDisappearGood && state_ != StateDisappearBad && state_ != StatePay &&
           state_ != StatePayWait;
}

const SeatOrder& CCClient::OrderOf(std::int32_t seat) {
    static const SeatOrder kNoOrder{};
    return IsSeat(seat) ? LevelModel::Seats[static_cast<std::size_t>(seat)] : kNoOrder;
}

const SeatOrder& CCClient::Order() const {
    return OrderOf(seat_);
}

void CCClient::ReleaseShown() {
    if (CKTexture* shown = figure_.GetTexture()) shown->Unload(true);
}

void CCClient::ShowFrame(int animation, int frame, bool keepGeometry) {
    // The release has to come before Initialize: when the same picture is shown again, the other
    // order would drop the copy just made.
    ReleaseShown();
    CKTexture* picture = AnimationFrame(animation, frame);
    picture->Initialize();
    if (keepGeometry) {
        figure_.ReplaceTexture(picture);
        return;
    }
    figure_.SetTexture(picture);
    const CustomerAnimation& a = animations_[std::clamp(animation, 0, animationCount_ - 1)];
    figure_.SetPosition(baseX_ + a.dx, baseY_ + a.dy);
}

void CCClient::StartAnimation(int animation, std::int32_t state, int frame) {
    // Update raises the tick before the state runs, so the first step sees tick 1 and the starting
    // frame stays for its full number of ticks.
    tick_ = 0;
    state_ = state;
    ShowFrame(animation, frame, false);
}

// With 8 frames of 3 ticks, tick 6 shows frame 2 and tick 24 returns 8, the end. If food arrives,
// the step at tick 6 moves the tick to 21 and shows frame 7, which still gets its 3 updates before
// the end. The jump never moves the tick backwards.
int CCClient::StepAnimation(int animation, bool food) {
    const CustomerAnimation& a = animations_[animation];
    if (tick_ % a.ticks != 0) return kNoStep;
    // A served customer leaves its animation within one step: the last frame shows now.
    if (food && gotFood_ && tick_ < (a.count - 1) * a.ticks) tick_ = (a.count - 1) * a.ticks;
    const int frame = tick_ / a.ticks;
    if (frame >= a.count) {
        ReleaseShown();
        return a.count;
    }
    ShowFrame(animation, frame, true);
    return frame;
}

int CCClient::StepBackward(int animation, int top, bool holdTop, bool foodJump) {
    const int ticks = animations_[animation].ticks;
    if (tick_ % ticks != 0) return kNoStep;
    // With a top of 4 and 3 ticks, tick 3 shows frame 3 and tick 12 frame 0, and tick 15 is done.
    // With holdTop, tick 3 shows frame 4 again, and everything after it comes 3 ticks later.
    const int last = holdTop ? top + 1 : top;  // steps until frame 0
    if (foodJump && gotFood_ && tick_ < last * ticks) tick_ = last * ticks;
    const int frame = (holdTop ? top + 1 : top) - tick_ / ticks;
    if (frame < 0) return kBackDone;
    ShowFrame(animation, std::min(frame, top), false);
    return std::min(frame, top);
}

bool CCClient::SayNumbered(CKSound& sound, const char16_t* format, int number, int volume,
                           bool onlyWhenSilent) {
    if (onlyWhenSilent && IsTalking()) return false;
    sound.Initialize(FormatText(format, number), SoundGroupEffects, false, volume, true);
    sound.Play();
    return true;
}

bool CCClient::Say(CKSound& sound, const char16_t* format, int maxNumber, int volume,
                   bool onlyWhenSilent) {
    if (onlyWhenSilent && IsTalking()) return false;
    // A line without a number in its format uses up no random draw.
    const bool numbered = WStringView(format).find(u'%') != WStringView::npos;
    const int number = numbered ? RandomU8(0, static_cast<std::uint8_t>(maxNumber)) : 0;
    sound.Initialize(FormatText(format, number), SoundGroupEffects, false, volume, true);
    sound.Play();
    return true;
}

// With a hold of 2 and a step of 30, frame 4 gets 255 - 60 = 195. The step times the frames after
// the hold must not exceed 255, since the result is cast to eight bits.
std::uint8_t CCClient::FadeAlpha(int frame, FadeOut fade) {
    return static_cast<std::uint8_t>(frame <= fade.hold ? 255
                                                        : 255 - fade.step * (frame - fade.hold));
}

int CCClient::ChooseIdle(int roll, std::span<const IdleOdds> odds) const {
    // Order matters where ranges overlap, as the first match wins. An entry whose roll fits but
    // whose patience limit does not is passed over, and later entries can still match.
    for (const IdleOdds& o : odds) {
        if (roll >= o.from && roll < o.to && patience_ < o.patienceBelow) return o.choice;
    }
    return 0;
}

void CCClient::StepInto(int animation, std::int32_t next, bool food) {
    // EnterState chooses no picture, so the next state has to show its own.
    if (StepAnimation(animation, food) == FrameCount(animation)) EnterState(next);
}

int CCClient::StepArrival(int animation, const Arrival& arrival) {
    const int frame = StepAnimation(animation);
    if (frame == kNoStep) return frame;
    if (frame == FrameCount(animation)) {
        EndAppear();
        return frame;
    }
    cloud_.SetShown(frame > arrival.cloudAfter);
    // With fadeFrames 5 and fadeStep 40, frame 5 has an alpha of 210 and frame 6 jumps to 255.
    const int alpha = frame <= arrival.fadeFrames ? arrival.fadeStep * frame + 10 : 255;
    figure_.SetAlpha(static_cast<std::uint8_t>(alpha));
    return frame;
}

int CCClient::StepLeaveContent(int animation, int appearAnimation, FadeOut fade) {
    const int frame = StepAnimation(animation);
    // The end is tested first so that the alpha of 0 set by EndDisappearGood is not overwritten by
    // the fade.
    if (frame == FrameCount(animation)) {
        EndDisappearGood(appearAnimation);
    } else if (frame != kNoStep) {
        figure_.SetAlpha(FadeAlpha(frame, fade));
    }
    return frame;
}

int CCClient::StepLeaveAngry(int animation, int appearAnimation, FadeOut fade) {
    const int frame = StepAnimation(animation);
    if (frame == kNoStep) return frame;
    if (frame == FrameCount(animation)) {
        EndDisappearBad(appearAnimation, 0);
        return frame;
    }
    const std::uint8_t alpha = FadeAlpha(frame, fade);
    figure_.SetAlpha(alpha);
    cloud_.SetAlpha(alpha);
    return frame;
}

void CCClient::SayFoodLine(CKSound& voice, const char16_t* line, int maxNumber, int volume) {
    Say(voice, line, maxNumber, volume, true);
    // Set even when a playing voice kept the line from being said, so SayThanks then leaves out
    // the food lines too.
    foodSaid_ = 1;
}

void CCClient::SayThanks(CKSound& voice, const char16_t* goodLine, const char16_t* foodLine,
                         int foodLines, int volume) {
    if (IsTalking()) return;
    constexpr int kGoodLines = 5;
    const int k = foodSaid_ ? RandomU8(0, kGoodLines - 1)
                            : RandomU8(0, static_cast<std::uint8_t>(kGoodLines - 1 + foodLines));
    if (k < kGoodLines) {
        SayNumbered(voice, goodLine, k, volume, false);
    } else {
        SayNumbered(voice, foodLine, k - kGoodLines, volume, false);
    }
}

void CCClient::EndAppear() {
    figure_.SetAlpha(255);
    cloud_.SetShown(true);
    ready_ = 1;
    state_ = StateStay;
    tick_ = 0;
}

void CCClient::PayAfter(int pause, int leaveAnimation) {
    if (tick_ < pause) return;
    // The coin must be running before PayWait is reached, because PayWaitRule ends the visit as
    // soon as it finds the coin inactive. The price is taken from the seat's order at this moment.
    coin_.Start(Order().price, seat_);
    trayShown_ = 0;
    StartAnimation(leaveAnimation, StateDisappearGood);
}

void CCClient::EndDisappearGood(int appearAnimation) {
    StartAnimation(appearAnimation, StatePayWait);
    // Set after StartAnimation, which brings the figure back at full alpha.
    figure_.SetAlpha(0);
}

void CCClient::PayWaitRule() {
    if (coin_.IsActive()) return;
    // No picture is set, since EndDisappearGood already put the figure on its first arrival frame.
    state_ = StateAppear;
    tick_ = 0;
    gone_ = 1;
}

void CCClient::EndDisappearBad(int appearAnimation, std::uint8_t alpha) {
    StartAnimation(appearAnimation, StateAppear);
    figure_.SetAlpha(alpha);
    gone_ = 1;
}

void CCClient::StayOrTurnToWait(int stayToWait, std::span<const int> idle,
                                std::span<const IdleOdds> odds) {
    if (patience_ < kUneasyPatience) {
        StartAnimation(stayToWait, StateStayToWait);
        return;
    }
    // The roll is 0 to 99, so the ranges in odds read as percentages. idle needs an entry for each
    // choice odds can give, and for 0, the fallback.
    idleChoice_ = ChooseIdle(RandomRaw() % 100, odds);
    StartAnimation(idle[static_cast<std::size_t>(idleChoice_)], StateStayAnim);
}

bool CCClient::RunLeaving(const Leaving& leaving, CKSound& voice) {
    switch (state_) {
        case StatePay:
            PayAfter(leaving.payPause, leaving.good);
            return true;
        case StateDisappearGood:
            StepLeaveContent(leaving.good, leaving.appear, leaving.content);
            return true;
        case StateDisappearBad:
            // A frame number is returned only on the update that shows it, so the line is started
            // once and not on the updates in between.
            if (StepLeaveAngry(leaving.bad, leaving.appear, leaving.angry) ==
                leaving.badLineFrame) {
                Say(voice, leaving.badLine, leaving.badLines, leaving.volume,
                    leaving.badLineOnlyWhenSilent);
            }
            return true;
        default:
            return false;
    }
}
