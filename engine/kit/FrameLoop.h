#pragma once
// The kit's main loop on the 16 ms timetable of FramePacer, apart from the window system so
// that it runs against any clock. One pass handles one pending window message, or else
// looks at the clock: not yet time, it sleeps until the next frame is due (a precise sleep,
// not a poll: an idle game spends no processor on waiting); time for a frame, it calls the
// frame function (only while the window is active), clears the frame's input and draws the
// picture unless the pacer skips it. With display pacing the picture's present is what
// waits for the display's refresh.

#include <cstdint>

#include "engine/kit/FramePacer.h"

class FrameLoopHost {
  public:
    virtual ~FrameLoopHost() = default;
    virtual std::uint64_t NowMs() = 0;
    // Sleeps until the clock reads deadlineMs (at once when it does already).
    virtual void WaitUntil(std::uint64_t deadlineMs) = 0;
    // Handles one pending window message; false when none was waiting.
    virtual bool HandleOneMessage() = 0;
    // The window is gone: the loop ends.
    virtual bool Finished() = 0;
    // Between the messages and the clock: the pointer outside the window and the like.
    virtual void Idle() = 0;
    virtual bool IsActive() = 0;
    // Adds a frame's step, in seconds, to the kit's clock (also while inactive).
    virtual void AdvanceClock(float step) = 0;
    // The frame function; true ends the loop.
    virtual bool Frame() = 0;
    // Forgets the input that belongs to one frame (wheel, typed character).
    virtual void EndFrame() = 0;
    virtual void Render() = 0;
    // The pacing from this pass on (a switch to or from full screen may change it).
    virtual FramePacer::Pacing PacingNow(FramePacer::Pacing current) { return current; }
};

// Runs until the frame function returns true or the host is finished, starting with the
// pacing given: display pacing while the host's presents wait for the display's refresh,
// else timer pacing.
void RunFrameLoop(FrameLoopHost& host, FramePacer::Pacing pacing);
