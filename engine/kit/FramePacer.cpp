#include "engine/kit/FramePacer.h"

FramePacer::FramePacer(std::uint64_t startMs, int fixedDeltaMs)
    : last_(startMs), fixedDelta_(fixedDeltaMs) {}

FramePacer::Decision FramePacer::Next(std::uint64_t nowMs) {
    Decision decision;
    // A clock that went backwards counts as no time passed.
    std::int64_t dt = nowMs > last_ ? std::int64_t(nowMs - last_) : 0;
    if (dt < 1) return decision;
    if (dt < target_) {
        if (fixedDelta_ > 0 && dt + 3 < fixedDelta_) decision.action = Action::Sleep;
        return decision;
    }
    decision.action = Action::Frame;
    decision.step = float(dt) / 1000.0f;
    if (decision.step > 0.2f)
        decision.step = fixedDelta_ > 0 ? float(fixedDelta_) / 1000.0f : 0.01f;
    last_ = nowMs;
    target_ = target_ + 16 - dt;
    if (target_ < -60) {
        target_ += 60;
        decision.render = false;
    } else {
        decision.render = true;
    }
    return decision;
}
