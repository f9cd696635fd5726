// The kit's loop against a scripted clock: when frames run, when pictures are drawn, and
// what an inactive window still does.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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
    RunFrameLoop(host, FramePacer::Pacing::Timer);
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
    RunFrameLoop(host, FramePacer::Pacing::Timer);
    EXPECT_EQ(host.frames, (std::vector<std::uint64_t>{16, 116, 117, 124, 140}));
    // 16 + 16 - 100 = -68 is past -60: the frame at 116 draws no picture, and only 8 ms of
    // the backlog are left to catch up.
    EXPECT_EQ(host.renders, (std::vector<std::uint64_t>{116, 117, 124, 140}));
}

TEST(FrameLoop, FrameThatEndsTheLoopDrawsNothingAndInactiveWindowsOnlyDraw) {
    ScriptedHost ending;
    ending.endAt = 2;
    RunFrameLoop(ending, FramePacer::Pacing::Timer);
    EXPECT_EQ(ending.frames.size(), 3u);
    EXPECT_EQ(ending.renders.size(), 2u);
    EXPECT_EQ(ending.endFrames, 3);  // the input is cleared after the last frame too

    ScriptedHost host;
    host.limit = 4;
    host.inactive = {{1, true}, {2, true}};
    RunFrameLoop(host, FramePacer::Pacing::Timer);
    EXPECT_EQ(host.frames, (std::vector<std::uint64_t>{16, 64}));
    EXPECT_EQ(host.inactiveFrames, (std::vector<std::uint64_t>{32, 48}));
    EXPECT_EQ(host.renders, (std::vector<std::uint64_t>{16, 32, 48, 64}));
    EXPECT_NEAR(host.clock, 0.064f, 1e-4f);  // the clock runs on while inactive
}

// A display refreshing at `hz` (0: presents return at once), a clock in microseconds. A
// frame costs 1 ms, drawing its picture 3 ms (or as given), and the present waits for the
// next refresh.
class DisplayHost : public FrameLoopHost {
  public:
    explicit DisplayHost(int hz, std::uint64_t drawUs = 3000) : hz_(hz), drawUs_(drawUs) {}
    std::uint64_t NowMs() override { return us / 1000; }
    void WaitUntil(std::uint64_t deadline) override {
        if (deadline * 1000 <= us) ++waitsDue;  // a wait that does not wait: a busy loop
        us = std::max(us, deadline * 1000);
    }
    bool HandleOneMessage() override { return false; }
    bool Finished() override { return us >= 10'000'000; }
    void Idle() override {}
    bool IsActive() override { return true; }
    void AdvanceClock(float step) override {
        stepSizes.insert(int(step * 1000 + 0.5f));
        gameSeconds += step;
    }
    bool Frame() override {
        ++steps;
        ++stepsShown;
        us += 1000;
        return false;
    }
    void EndFrame() override {}
    void Render() override {
        us += drawUs_;
        if (hz_ > 0 && PacingNow(FramePacer::Pacing::Display) == FramePacer::Pacing::Display) {
            const std::uint64_t hz = std::uint64_t(hz_);
            const std::uint64_t refresh = (us * hz + 999'999) / 1'000'000;  // the next one
            us = (refresh * 1'000'000 + hz - 1) / hz;
        }
        stepsPerPicture.insert(stepsShown);
        if (stepsShown == 2) ++twoStepPictures;
        stepsShown = 0;
        ++pictures;
    }

    // Full screen from switchAtUs to backAtUs: the host paces by the display meanwhile.
    FramePacer::Pacing PacingNow(FramePacer::Pacing current) override {
        if (switchAtUs == 0) return current;
        return us >= switchAtUs && us < backAtUs ? FramePacer::Pacing::Display
                                                 : FramePacer::Pacing::Timer;
    }

    std::uint64_t us = 0, switchAtUs = 0, backAtUs = 0;
    int steps = 0, stepsShown = 0, pictures = 0, twoStepPictures = 0, waitsDue = 0;
    std::set<int> stepSizes, stepsPerPicture;
    double gameSeconds = 0;

  private:
    int hz_;
    std::uint64_t drawUs_;
};

TEST(FrameLoop, DisplayPacingKeepsTheSixteenMillisecondStepsAtAnyRefreshRate) {
    struct Case {
        int hz;
        FramePacer::Pacing pacing;
        std::uint64_t drawUs;
        int pictures;  // in 10 s, +-2
        std::set<int> stepsPerPicture, stepSizes;
        int twoStepPictures;  // +-2
    };
    using P = FramePacer::Pacing;
    const Case cases[] = {
        // Every refresh shows a new picture; one in 24 carries two steps.
        {60, P::Display, 3000, 600, {1, 2}, {16}, 25},
        {50, P::Display, 3000, 500, {1, 2}, {16}, 124},
        // Faster displays: every step its own picture, refreshes without one between.
        {75, P::Display, 3000, 625, {1}, {16}, 0},
        {144, P::Display, 3000, 625, {1}, {16}, 0},
        // A picture that takes longer than a refresh: fewer pictures (the first shows its
        // one step), the steps keep time.
        {60, P::Display, 20000, 300, {1, 2, 3}, {16}, 274},
        // Vertical sync reported but presents that do not wait: the timetable still holds.
        {0, P::Display, 3000, 625, {1}, {16}, 0},
        // No vertical sync: the timer as ever, one step and one picture every 16 ms.
        {0, P::Timer, 3000, 625, {1}, {16}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, drawing " << c.drawUs << " us");
        DisplayHost host(c.hz, c.drawUs);
        RunFrameLoop(host, c.pacing);
        EXPECT_NEAR(host.steps, 625, 2);  // 62.5 steps a second whatever the display
        EXPECT_NEAR(host.pictures, c.pictures, 2);
        EXPECT_EQ(host.stepsPerPicture, c.stepsPerPicture);
        EXPECT_NEAR(host.twoStepPictures, c.twoStepPictures, 2);
        EXPECT_EQ(host.stepSizes, c.stepSizes);
        EXPECT_EQ(host.waitsDue, 0);
    }
}

// Going to full screen and back changes the pacing on the way; the game's clock keeps the
// real time (the timer's step after the switch back makes up for the display's lag).
TEST(FrameLoop, APacingThatChangesMidwayKeepsTheGamesTime) {
    DisplayHost host(60);
    host.switchAtUs = 3'000'000;
    host.backAtUs = 7'000'000;
    RunFrameLoop(host, FramePacer::Pacing::Timer);
    EXPECT_NEAR(host.steps, 625, 3);
    EXPECT_NEAR(host.gameSeconds, 10.0, 0.05);
    EXPECT_LE(*host.stepSizes.rbegin(), 32);
    EXPECT_EQ(host.stepsPerPicture, (std::set<int>{1, 2}));
    EXPECT_EQ(host.waitsDue, 0);
}

}  // namespace
