/*
 * Turns the host's messages and clock into frames: a pass handles one message, waits for the
 * pacer's deadline or runs one frame.
 */
#include "engine/kit/FrameLoop.h"

void RunFrameLoop(FrameLoopHost& host, FramePacer::Pacing pacing) {
    FramePacer pacer(host.NowMs(), pacing);
    while (!host.Finished()) {
        if (host.HandleOneMessage()) continue;
        host.Idle();
        pacer.SetPacing(host.PacingNow(pacer.GetPacing()));
        const FramePacer::Decision decision = pacer.Next(host.NowMs());
        if (decision.action != FramePacer::Action::Frame) {
            host.WaitUntil(pacer.Deadline());
            continue;
        }
        // While the window is inactive the loop keeps drawing but the game stands still.
        host.AdvanceClock(decision.step);
        // Frame is not called while inactive, so then only Finished can end the loop.
        const bool done = host.IsActive() && host.Frame();
        host.EndFrame();
        if (done) return;
        if (decision.render) host.Render();
    }
}
