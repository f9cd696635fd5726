#include "engine/kit/FramePacer.h"

namespace {

constexpr int kStepMs = 16;
constexpr int kBacklogDropMs = 60;

}  // namespace

FramePacer::FramePacer(std::uint64_t startMs, Pacing pacing) : last_(startMs), pacing_(pacing) {}

FramePacer::Decision FramePacer::Next(std::uint64_t nowMs) {
    return pacing_ == Pacing::Timer ? NextTimed(nowMs) : NextOnDisplay(nowMs);
}

FramePacer::Decision FramePacer::NextTimed(std::uint64_t nowMs) {
    Decision decision;
    // A clock that went backwards counts as no time passed.
    std::int64_t dt = nowMs > last_ ? std::int64_t(nowMs - last_) : 0;
    if (dt < 1) return decision;
    if (dt < target_) {
        if (dt + 3 < kStepMs) decision.action = Action::Sleep;
        return decision;
    }
    decision.action = Action::Frame;
    decision.step = float(dt) / 1000.0f;
    if (decision.step > 0.2f) decision.step = float(kStepMs) / 1000.0f;
    last_ = nowMs;
    target_ = target_ + kStepMs - dt;
    if (target_ < -kBacklogDropMs) {
        target_ += kBacklogDropMs;
        decision.render = false;
    } else {
        decision.render = true;
    }
    return decision;
}

FramePacer::Decision FramePacer::NextOnDisplay(std::uint64_t nowMs) {
    Decision decision;
    // The next step is due at last_ + target_; a late step's lateness is carried by the
    // timetable, not by the step.
    std::int64_t due = std::int64_t(last_) + target_;
    if (std::int64_t(nowMs) < due) return decision;
    while (std::int64_t(nowMs) - due > kBacklogDropMs)
        due += kBacklogDropMs;
    decision.action = Action::Frame;
    decision.step = float(kStepMs) / 1000.0f;
    last_ = std::uint64_t(due);
    target_ = kStepMs;
    // A further step already due draws the picture instead.
    decision.render = std::int64_t(nowMs) < due + kStepMs;
    return decision;
}
