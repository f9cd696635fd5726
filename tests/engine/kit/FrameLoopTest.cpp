// The kit's loop against a scripted clock: when frames run, when pictures are drawn, and
// what an inactive window still does.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/kit/FrameLoop.h"

namespace {

// Time passes by waits, and by what a frame is scripted to cost.
class ScriptedHost : public FrameLoopHost {
  public:
    std::uint64_t NowMs() override { return now; }
    void WaitUntil(std::uint64_t deadline) override {
        waits.push_back(deadline);
        if (deadline > now) now = deadline;
        ++sleeps;
    }
    bool HandleOneMessage() override { return false; }
    bool Finished() override { return ticks >= limit; }
    void Idle() override {}
    bool IsActive() override { return inactive.count(ticks - 1) == 0; }
    void AdvanceClock(float step) override {
        clock += step;
        if (inactive.count(ticks++) != 0) inactiveFrames.push_back(now);
    }
    bool Frame() override {
        frames.push_back(now);
        int index = int(frames.size()) - 1;
        auto cost = costs.find(index);
        if (cost != costs.end()) now += std::uint64_t(cost->second);
        return index == endAt;
    }
    void EndFrame() override { ++endFrames; }
    void Render() override { renders.push_back(now); }

    std::uint64_t now = 0;
    int ticks = 0;  // frame times reached, active or not
    int limit = 8;
    int endAt = -1;
    std::map<int, int> costs;      // frame index -> milliseconds it takes
    std::map<int, bool> inactive;  // tick -> window inactive then
    std::vector<std::uint64_t> frames, renders, inactiveFrames, waits;
    int sleeps = 0, endFrames = 0;
    float clock = 0;
};

TEST(FrameLoop, LateFrameShortensTheNextWaitAndTheTimetableHolds) {
    ScriptedHost host;
    host.costs[2] = 40;  // the frame at 48 ms takes 40 ms
    RunFrameLoop(host, 16);
    // After the late frame the next one runs at once, the one after catches up, and the
    // rest are back on the 16 ms timetable.
    EXPECT_EQ(host.frames, (std::vector<std::uint64_t>{16, 32, 48, 88, 89, 96, 112, 128}));
    EXPECT_EQ(host.renders.size(), 8u);  // drawn after each frame, at its end
    EXPECT_EQ(host.renders[2], 88u);
    EXPECT_EQ(host.endFrames, 8);
    // Waiting sleeps once to each frame's time, rather than polling the clock; none before
    // the frames that are already due.
    EXPECT_EQ(host.waits, (std::vector<std::uint64_t>{16, 32, 48, 89, 96, 112, 128}));
    EXPECT_NEAR(host.clock, 0.128f, 1e-4f);  // the steps add up to the last frame time
}

TEST(FrameLoop, MoreThanSixtyMillisecondsBehindSkipsOnePicture) {
    ScriptedHost host;
    host.costs[0] = 100;  // the first frame (at 16 ms) takes 100 ms
    host.limit = 5;
    RunFrameLoop(host, 16);
    EXPECT_EQ(host.frames, (std::vector<std::uint64_t>{16, 116, 117, 124, 140}));
    // 16 + 16 - 100 = -68 is past -60: the frame at 116 draws no picture, and only 8 ms of
    // the backlog are left to catch up.
    EXPECT_EQ(host.renders, (std::vector<std::uint64_t>{116, 117, 124, 140}));
}

TEST(FrameLoop, FrameThatEndsTheLoopDrawsNothingAndInactiveWindowsOnlyDraw) {
    ScriptedHost ending;
    ending.endAt = 2;
    RunFrameLoop(ending, 16);
    EXPECT_EQ(ending.frames.size(), 3u);
    EXPECT_EQ(ending.renders.size(), 2u);
    EXPECT_EQ(ending.endFrames, 3);  // the input is cleared after the last frame too

    ScriptedHost host;
    host.limit = 4;
    host.inactive = {{1, true}, {2, true}};
    RunFrameLoop(host, 16);
    EXPECT_EQ(host.frames, (std::vector<std::uint64_t>{16, 64}));
    EXPECT_EQ(host.inactiveFrames, (std::vector<std::uint64_t>{32, 48}));
    EXPECT_EQ(host.renders, (std::vector<std::uint64_t>{16, 32, 48, 64}));
    EXPECT_NEAR(host.clock, 0.064f, 1e-4f);  // the clock runs on while inactive
}

}  // namespace
