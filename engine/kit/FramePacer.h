#pragma once
// The frame schedule of the kit's loop: frames every 16 ms on a fixed timetable. A late
// frame shortens the wait for the next, frames run back to back while behind, and when
// more than 60 ms behind one picture is skipped and 60 ms of the backlog are dropped.
// A pure function of the clock readings it is given.

#include <cstdint>

class FramePacer {
  public:
    // Wait and Sleep both say "not yet" (Sleep: more than 3 ms before a 16 ms frame); the
    // loop sleeps until Deadline() for either.
    enum class Action {
        Wait,
        Sleep,
        Frame,  // run a frame
    };
    struct Decision {
        Action action = Action::Wait;
        float step = 0;       // seconds to add to the clock (Frame)
        bool render = false;  // draw this frame's picture (Frame)
    };

    // fixedDeltaMs: 16 for the timer-driven loop, 0 when presentation waits for the display.
    FramePacer(std::uint64_t startMs, int fixedDeltaMs);

    Decision Next(std::uint64_t nowMs);

    std::int64_t Target() const { return target_; }
    // The first clock reading at which Next gives a frame.
    std::uint64_t Deadline() const { return last_ + std::uint64_t(target_ > 1 ? target_ : 1); }
    void SetFixedDelta(int fixedDeltaMs) { fixedDelta_ = fixedDeltaMs; }

  private:
    std::uint64_t last_;
    std::int64_t target_ = 16;
    int fixedDelta_;
};
