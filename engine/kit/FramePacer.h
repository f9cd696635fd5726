#pragma once
// The frame schedule of the kit's loop: game steps every 16 ms on a fixed timetable. A pure
// function of the clock readings it is given.
//
// Timer pacing (no vertical sync): each frame is one step and one picture. A late frame
// shortens the wait for the next, frames run back to back while behind, and when more than
// 60 ms behind one picture is skipped and 60 ms of the backlog are dropped.
//
// Display pacing (presenting waits for the display's refresh): the steps keep the same 16 ms
// timetable, each exactly 16 ms, and only the last step due at a clock reading draws a
// picture. The present's wait for the refresh paces the loop, so a refresh brings one step,
// two when the display is slower than the timetable (50 or 60 Hz), or none when it is faster
// (75 or 144 Hz: the picture of the last step stays up, no picture is drawn again). More than
// 60 ms behind, 60 ms of the backlog are dropped at a time rather than run as a burst of
// steps. Presents that do not wait after all leave the loop on the timetable all the same.

#include <cstdint>

class FramePacer {
  public:
    enum class Pacing { Timer, Display };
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

    FramePacer(std::uint64_t startMs, Pacing pacing);

    Decision Next(std::uint64_t nowMs);

    // Timer pacing: the milliseconds from the last frame to the next.
    std::int64_t Target() const { return target_; }
    // The first clock reading at which Next gives a frame.
    std::uint64_t Deadline() const { return last_ + std::uint64_t(target_ > 1 ? target_ : 1); }
    // Takes the other pacing from the next frame on, keeping the timetable.
    void SetPacing(Pacing pacing) { pacing_ = pacing; }
    Pacing GetPacing() const { return pacing_; }

  private:
    Decision NextTimed(std::uint64_t nowMs);
    Decision NextOnDisplay(std::uint64_t nowMs);

    std::uint64_t last_;  // the last frame's clock reading (display pacing: its due time)
    std::int64_t target_ = 16;
    Pacing pacing_;
};
