/*
 * Runs a timed oven as a state machine over OvenState and shows it through three child images for
 * the cake, the smoke and the lamp. PutContent starts a run by setting busy_, Update then advances
 * it one tick per call through UpdateLamp and StepState, and GetContent hands the cake over and
 * returns the oven to idle. StepState restarts tick_ at each change of state, so a duration is
 * counted from the start of its own state. Finishing and burning are also reported to LevelModel.
 * The three derived classes differ only in the OvenLayout they pass.
 */
#include "game/actors/CCOOven.h"

#include <algorithm>

#include "engine/base/Screen.h"
#include "game/rules/LevelModel.h"

namespace {

// These counts must match the sizes of the texture arrays in the class, which are written there as
// plain numbers, because frame indices run up to the count minus one.
constexpr int kFillFrames = 7;
constexpr int kCookFrames = 4;
constexpr int kBurnFrames = 3;
constexpr int kSmokeFrames = 6;
constexpr int kLampFrames = 5;
constexpr int kLampStepTicks = 5;
// From this level of play on (an index) a cake left too long burns.
constexpr int kFirstBurningLevel = 2;

// Puts the oven's own folder before the leaf: the circle oven fills from
// /Location/Objects/CircleRing/Fill/00. The smoke pictures are common to the three ovens and
// bypass this.
WString Path(const OvenLayout& layout, const char16_t* leaf) {
    return WString(u"/Location/Objects/") + layout.folder + leaf;
}

}  // namespace

void CCOOven::Initialize() {
    // The guard keeps a repeated Initialize from adding the same images as children again.
    if (!childrenAdded_) {
        AddChild(&work_);
        AddChild(&smoke_);
        AddChild(&lamp_);
        childrenAdded_ = true;
    }
    CCObject::Initialize();
    LoadFrameRun(fill_.data(), Path(layout_, u"/Fill/00"), kFillFrames);
    LoadFrameRun(cook_.data(), Path(layout_, u"/Cook/00"), kCookFrames);
    LoadFrameRun(burn_.data(), Path(layout_, u"/Burn/00"), kBurnFrames);
    LoadFrameRun(lampFrames_.data(), Path(layout_, u"/Lamp/00"), kLampFrames);
    LoadFrameRun(smokeFrames_.data(), u"/Location/Objects/Smoke/00", kSmokeFrames);
    SetRect(
        KRect(WideMode ? layout_.x : layout_.narrowX, layout_.y, layout_.width, layout_.height));
    LoadEffect(startSound_, u"/Sounds/Game/CakeStart", false, layout_.pan);
    LoadEffect(doneSound_, u"/Sounds/Game/CakeDone", false, layout_.pan);
    LoadEffect(firedSound_, u"/Sounds/Game/CakeFired", true, layout_.pan);
}

bool CCOOven::Open() {
    const bool opened = CCObject::Open();
    if (!opened) return false;
    work_.SetPosition(layout_.work.x, layout_.work.y);
    smoke_.SetPosition(layout_.smoke.x, layout_.smoke.y);
    lamp_.SetPosition(layout_.lamp.x, layout_.lamp.y);
    work_.Hide();
    smoke_.Hide();
    lamp_.Hide();
    return true;
}

bool CCOOven::Close() {
    startSound_.Stop();
    doneSound_.Stop();
    firedSound_.Stop();
    return CCObject::Close();
}

void CCOOven::Reset() {
    CCObject::Reset();
    state_ = OvenIdle;
    // The lamp is not hidden here. Frame 0 lets the idle branch of Update put it out on the fifth
    // update.
    lampTick_ = 0;
    lampFrame_ = 0;
    lampDirection_ = 0;
    content_ = EmptyDish();
    // An emptied oven shows no cake and no fire.
    work_.Hide();
    smoke_.Hide();
    firedSound_.Stop();
}

bool CCOOven::PutContent(Dish) {
    // busy_ stays set until GetContent takes the cake, so a waiting or burnt cake also blocks a
    // new run.
    if (level_ == 0 || busy_) return false;
    tick_ = 0;
    busy_ = 1;
    state_ = OvenFilling;
    work_.SetTexture(&fill_[0]);
    work_.Show();
    lamp_.SetTexture(&lampFrames_[0]);
    lamp_.Show();
    lampTick_ = 0;
    lampFrame_ = 0;
    lampDirection_ = 1;
    startSound_.Play();
    content_ = EmptyDish();
    return false;
}

Dish CCOOven::GetContent() {
    if (level_ == 0) return EmptyDish();
    switch (state_) {
        case OvenReady:
        case OvenBurning:
        case OvenBurnt: {
            work_.Hide();
            // This test must come before state_ is set to idle, as it tells a cake that caught
            // fire from one that is merely ready.
            if (state_ != OvenReady) {
                smoke_.Hide();
                firedSound_.Stop();
            }
            state_ = OvenIdle;
            tick_ = 0;
            busy_ = 0;
            const Dish cake = content_;
            content_ = EmptyDish();
            return cake;
        }
        case OvenIdle:
            Hint(55);
            return EmptyDish();
        default:
            Hint(0, {19, 46, 52});
            return EmptyDish();
    }
}

Dish CCOOven::PeekContent() {
    // A burning cake is shown and can be built on like a ready or burnt one.
    if (level_ == 0) return EmptyDish();
    // Depends on the order of OvenState: the states that hold a cake are the ones from OvenReady
    // up.
    return state_ >= OvenReady ? content_ : EmptyDish();
}

void CCOOven::Update() {
    // Without a run the lamp fades out, one frame every five updates, until a frame of -1 marks it
    // as out and ends the work.
    if (!busy_ || level_ == 0) {
        if (lampFrame_ < 0) return;
        if (++lampTick_ < kLampStepTicks) return;
        lampTick_ = 0;
        // During a run lampFrame_ counts on past the last picture, so it is clamped here. A value
        // of 65 gives min(64, 4), and the fade starts at frame 4.
        lampFrame_ = std::min(lampFrame_ - 1, kLampFrames - 1);
        if (lampFrame_ < 0) {
            lampDirection_ = 0;
            lamp_.Hide();
        } else {
            ShowFrame(lamp_, &lampFrames_[static_cast<std::size_t>(lampFrame_)]);
        }
        return;
    }
    UpdateLamp();
    StepState();
}

void CCOOven::UpdateLamp() {
    if (++lampTick_ < kLampStepTicks) return;
    lampTick_ = 0;
    // Up to the end of cooking the lamp climbs to its last frame and stays there, while lampFrame_
    // goes on counting without a new picture.
    if (state_ <= OvenCooking) {
        ++lampFrame_;
        if (lampFrame_ < kLampFrames) {
            ShowFrame(lamp_, &lampFrames_[static_cast<std::size_t>(lampFrame_)]);
        } else {
            lampDirection_ = 0;
        }
        return;
    }
    // Blinking starts downwards from the brightest end. The first step pulls the overgrown frame
    // number back to 4, then the lamp runs down to 0, turns at 1 and climbs again. Frame 4 is held
    // for two steps at the top, frame 0 for one.
    if (lampDirection_ == 0) lampDirection_ = -1;
    lampFrame_ += lampDirection_;
    if (lampFrame_ < 0) {
        lampFrame_ = 1;
        lampDirection_ = 1;
    } else if (lampFrame_ > kLampFrames - 1) {
        lampFrame_ = kLampFrames - 1;
        lampDirection_ = -1;
    }
    ShowFrame(lamp_, &lampFrames_[static_cast<std::size_t>(lampFrame_)]);
}

void CCOOven::StepState() {
    ++tick_;
    switch (state_) {
        case OvenFilling:
            // PutContent has already set frame 0, so tick 8 shows frame 1, tick 48 shows frame 6,
            // and tick 56 ends the filling with that last frame still in view.
            if (tick_ % 8 != 0) break;
            if (tick_ / 8 == kFillFrames) {
                state_ = OvenBaking;
                tick_ = 0;
            } else {
                ShowFrame(work_, &fill_[static_cast<std::size_t>(tick_ / 8)]);
            }
            break;
        case OvenBaking:
            // Level 1 bakes for 240 updates, level 3 for 120.
            if (tick_ >= 60 * (5 - level_)) {
                ShowFrame(work_, &cook_[0]);
                state_ = OvenCooking;
                tick_ = 0;
                doneSound_.Play();
            }
            break;
        case OvenCooking:
            if (tick_ % 8 != 0) break;
            if (tick_ / 8 == kCookFrames) {
                // The cake comes into being only here, after 32 ticks of cooking; until then
                // content_ is the empty dish set by PutContent.
                content_ = PlainCake(layout_.form);
                tick_ = 0;
                state_ = OvenReady;
                LevelModel::FinishWork(layout_.kind);
            } else {
                ShowFrame(work_, &cook_[static_cast<std::size_t>(tick_ / 8)]);
            }
            break;
        case OvenReady:
            // A higher upgrade level also shortens the wait before burning: 660 updates at level
            // 1, 540 at level 3. Before the first burning level the cake stays ready until taken.
            if (tick_ >= 60 * (12 - level_) && LevelModel::CurrentLevel >= kFirstBurningLevel) {
                ShowFrame(work_, &burn_[0]);
                state_ = OvenBurning;
                tick_ = 0;
                content_.dead = 1;
                // The model's cake burns with it, so the two never disagree on it.
                LevelModel::MarkDead(layout_.kind);
                firedSound_.Play();
            }
            break;
        case OvenBurning:
            if (tick_ % 8 != 0) break;
            if (tick_ / 8 == kBurnFrames) {
                smoke_.SetTexture(&smokeFrames_[0]);
                smoke_.Show();
                tick_ = 0;
                state_ = OvenBurnt;
            } else {
                ShowFrame(work_, &burn_[static_cast<std::size_t>(tick_ / 8)]);
            }
            break;
        case OvenBurnt:
            // tick_ runs on in this state, and the remainder loops the six smoke frames once every
            // 60 updates.
            if (tick_ % 10 == 0)
                ShowFrame(smoke_,
                          &smokeFrames_[static_cast<std::size_t>((tick_ / 10) % kSmokeFrames)]);
            break;
        default:
            break;
    }
}

// The values follow the field order of OvenLayout. In each of the three ovens narrowX is x less
// 128, so a moved oven needs both changed.
CCOCircle::CCOCircle()
    : CCOOven({FormRing,
               ObjectRingForm,
               u"CCOCircle",
               u"CircleRing",
               909,
               447,
               70,
               100,
               781,
               75,
               {11, 15},
               {-1, -28},
               {5, 41}}) {}

CCOStar::CCOStar()
    : CCOOven({FormStar,
               ObjectStarForm,
               u"CCOStar",
               u"StarRing",
               979,
               454,
               71,
               100,
               851,
               80,
               {0, 15},
               {-6, -26},
               {3, 43}}) {}

CCOWave::CCOWave()
    : CCOOven({FormWave,
               ObjectWaveForm,
               u"CCOWave",
               u"WaveRing",
               1050,
               462,
               72,
               100,
               922,
               85,
               {0, 15},
               {-5, -24},
               {7, 47}}) {}
